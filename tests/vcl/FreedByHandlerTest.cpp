// Controls and forms freed by their own event handlers: the message that ran
// the handler must not touch them afterwards. The objects under test leave
// their memory poisoned instead of freeing it, so a late access crashes or
// misbehaves at once instead of reading stale but plausible data.
#include "StdControlsFixture.h"

#include "vcl/vclGridEdit.h"
#include "vcl/vclGrids.h"
#include "vcl/vclLabel.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclPanel.h"
#include "vcl/vclSpeedButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The poisoned objects' own allocation functions are a matching pair, but
// the compiler sees through the inlined allocation to malloc and pairs that
// with the class's delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::ClickControl;
using vktest::PressKey;
using vktest::Pump;
using vktest::TStdForm;

// Memory of poisoned objects, given back when the test ends.
std::vector<void*>& Graveyard() {
    // A function-local static, so it exists before any poisoned object is deleted; TearDown frees
    // every block collected here.
    static std::vector<void*> blocks;
    return blocks;
}

// Counts how many times a TPoisoned destructor has run; it is reset in SetUp and again before each
// case.
int& FreedCount() {
    static int count = 0;
    return count;
}

// Wraps a control or form class. Its destructor counts, and its own operator new and delete take
// memory from malloc; on delete the memory is filled with one fixed byte and kept instead of
// freed, so the address is not reused during the test and any later read through it sees the fill.
template <class Base>
class TPoisoned : public Base {
public:
    using Base::Base;
    ~TPoisoned() override { ++FreedCount(); }
    static void* operator new(std::size_t size) {
        if (void* block = std::malloc(size))
            return block;
        // A class's operator new may not return null, so a failed malloc becomes std::bad_alloc.
        throw std::bad_alloc();
    }
    // The sized form receives the object's size, so the whole object is overwritten; keeping the
    // block in the graveyard keeps the overwritten bytes in place.
    static void operator delete(void* block, std::size_t size) {
        std::memset(block, 0xA5, size);
        Graveyard().push_back(block);
    }
};

class FreedByHandler : public ::testing::Test {
protected:
    void SetUp() override { FreedCount() = 0; }
    // The blocks are freed only after the test, when nothing under test can still reach them.
    void TearDown() override {
        for (void* block : Graveyard())
            std::free(block);
        Graveyard().clear();
    }
};

TEST_F(FreedByHandler, AControlFreedByItsOwnHandlerIsNotTouchedAgain) {
    struct Case {
        const char* what;
        std::function<TControl*(TForm&)> make;
        // Sets the handler that frees the control, then makes it run.
        std::function<void(TControl*, TNotifyEvent)> freeThrough;
    } cases[] = {
        {"graphic control, OnClick",
         [](TForm& f) -> TControl* { return new TPoisoned<TLabel>(&f); },
         [](TControl* c, TNotifyEvent free) {
             c->OnClick = free;
             ClickControl(*c);
         }},
        {"speed button, OnClick",
         [](TForm& f) -> TControl* { return new TPoisoned<TSpeedButton>(&f); },
         [](TControl* c, TNotifyEvent free) {
             c->OnClick = free;
             ClickControl(*c);
         }},
        {"graphic control, OnMouseDown",
         [](TForm& f) -> TControl* { return new TPoisoned<TSpeedButton>(&f); },
         [](TControl* c, TNotifyEvent free) {
             // Mouse handlers take more arguments than TNotifyEvent, so the lambda passes only the
             // sender on to the freeing function.
             c->OnMouseDown = [free](TObject* s, TMouseButton, TShiftState, int, int) { free(s); };
             ClickControl(*c);
         }},
        {"graphic control, OnDblClick",
         [](TForm& f) -> TControl* { return new TPoisoned<TLabel>(&f); },
         [](TControl* c, TNotifyEvent free) {
             c->OnDblClick = free;
             // A label has no window of its own, so the double-click goes to its parent's window
             // at a point 2 pixels inside the label's bounds, given in the parent's coordinates.
             const LPARAM at = MAKELPARAM(c->Left() + 2, c->Top() + 2);
             SendMessageW(c->Parent()->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
         }},
        {"windowed control, OnClick",
         [](TForm& f) -> TControl* { return new TPoisoned<TPanel>(&f); },
         [](TControl* c, TNotifyEvent free) {
             c->OnClick = free;
             ClickAt(*static_cast<TWinControl*>(c), 5, 5);
         }},
        {"windowed control, OnMouseUp",
         [](TForm& f) -> TControl* { return new TPoisoned<TPanel>(&f); },
         [](TControl* c, TNotifyEvent free) {
             c->OnMouseUp = [free](TObject* s, TMouseButton, TShiftState, int, int) { free(s); };
             ClickAt(*static_cast<TWinControl*>(c), 5, 5);
         }},
        {"windowed control, OnMouseMove",
         [](TForm& f) -> TControl* { return new TPoisoned<TPanel>(&f); },
         [](TControl* c, TNotifyEvent free) {
             c->OnMouseMove = [free](TObject* s, TShiftState, int, int) { free(s); };
             SendMessageW(static_cast<TWinControl*>(c)->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
         }},
        {"push button, mouse click",
         [](TForm& f) -> TControl* { return new TPoisoned<TButton>(&f); },
         [](TControl* c, TNotifyEvent free) {
             c->OnClick = free;
             ClickAt(*static_cast<TWinControl*>(c), 5, 5);
         }},
        {"default push button, Enter",
         [](TForm& f) -> TControl* { return new TPoisoned<TButton>(&f); },
         [](TControl* c, TNotifyEvent free) {
             auto* button = static_cast<TButton*>(c);
             // As the default button it is clicked by Enter once it has the focus, which is set
             // and pumped before the key is pressed.
             button->SetDefault(true);
             button->OnClick = free;
             button->SetFocus();
             Pump();
             PressKey(VK_RETURN);
         }},
        {"edit, OnKeyDown",
         [](TForm& f) -> TControl* { return new TPoisoned<TEdit>(&f); },
         [](TControl* c, TNotifyEvent free) {
             auto* edit = static_cast<TEdit*>(c);
             edit->OnKeyDown = [free](TObject* s, WORD&, TShiftState) { free(s); };
             edit->SetFocus();
             Pump();
             PressKey('A');
         }},
        {"edit, OnKeyPress",
         [](TForm& f) -> TControl* { return new TPoisoned<TEdit>(&f); },
         [](TControl* c, TNotifyEvent free) {
             auto* edit = static_cast<TEdit*>(c);
             edit->OnKeyPress = [free](TObject* s, wchar_t&) { free(s); };
             edit->SetFocus();
             Pump();
             PressKey('A');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreedCount() = 0;
        TStdForm form;
        TControl* control = c.make(form);
        control->SetParent(&form);
        control->SetBounds(20, 20, 80, 30);
        form.Update();
        Pump();
        // The freeing function deletes its sender, so the control is destroyed while its own
        // message or event is still running.
        c.freeThrough(control, [](TObject* sender) { delete sender; });
        Pump();
        // The destructor ran exactly once, the form no longer lists the control, and MouseControl
        // no longer points at it.
        EXPECT_EQ(FreedCount(), 1);
        EXPECT_EQ(form.ControlCount(), 0);
        EXPECT_EQ(MouseControl(), nullptr);
        // The form goes on working: it takes clicks and paints.
        int formClicks = 0;
        form.OnClick = [&](TObject*) { ++formClicks; };
        // The point 30,30 lay inside the freed control (20..100 by 20..50); that area is now
        // empty, so the click must reach the form and raise exactly one OnClick.
        ClickAt(form, 30, 30);
        RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(formClicks, 1);
    }
}

TEST_F(FreedByHandler, AFormFreesItsControlsInItsMouseUp) {
    TStdForm form;
    auto* label = new TPoisoned<TLabel>(&form);
    label->SetParent(&form);
    label->SetBounds(20, 20, 80, 30);
    auto* panel = new TPoisoned<TPanel>(&form);
    panel->SetParent(&form);
    panel->SetBounds(20, 60, 80, 30);
    // The mouse was last over the label: it is the control the mouse is in.
    SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    // The mouse move over the label makes it the MouseControl, which freeing it from the form's
    // handler then has to clear.
    ASSERT_EQ(MouseControl(), label);
    int formUps = 0;
    form.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        ++formUps;
        delete label;
        delete panel;
    };
    // 200,150 lies outside both controls, so the form itself gets the mouse-up and its handler
    // frees both.
    ClickAt(form, 200, 150);
    Pump();
    EXPECT_EQ(formUps, 1);
    EXPECT_EQ(FreedCount(), 2);
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_EQ(MouseControl(), nullptr);
    SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    // A fresh move over the place where the label was now reports the form.
    EXPECT_EQ(MouseControl(), &form);
}

TEST_F(FreedByHandler, ATabSheetClosedFromAButtonOnIt) {
    TStdForm form;
    auto* pages = new TPageControl(&form);
    pages->SetParent(&form);
    pages->SetBounds(10, 10, 300, 200);
    auto* first = new TPoisoned<TTabSheet>(&form);
    first->SetCaption("First");
    first->SetPageControl(pages);
    auto* second = new TTabSheet(&form);
    second->SetCaption("Second");
    second->SetPageControl(pages);
    pages->SetActivePage(first);
    // Owned by its sheet, as a closable page's controls are: they go with it.
    auto* close = new TPoisoned<TButton>(first);
    // The button is owned by the first sheet, so deleting the sheet also frees the button, which
    // is why two objects are counted.
    close->SetParent(first);
    close->SetCaption("Close");
    close->SetBounds(10, 10, 75, 25);
    // The handler deletes the button's own parent and owner, so the button is destroyed in the
    // middle of its own OnClick.
    close->OnClick = [first](TObject*) { delete first; };
    Pump();
    ClickAt(*close, 5, 5);
    Pump();
    EXPECT_EQ(FreedCount(), 2) << "the sheet and its button";
    // One page remains, the second sheet becomes active, and the native tab control also holds a
    // single tab.
    ASSERT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(TabCtrl_GetItemCount(pages->Handle()), 1);
}

TEST_F(FreedByHandler, AFormClosedWithCaFreeGoesOnceTheMessageHasUnwound) {
    auto* form = new TPoisoned<TForm>(nullptr);
    form->Show();
    Pump();
    // Taken after Show, so closing the form must bring the count down by one.
    const int forms = Screen().FormCount();
    form->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caFree; };
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(FreedCount(), 0) << "not inside the message that closed it";
    Pump();
    EXPECT_EQ(FreedCount(), 1);
    EXPECT_EQ(Screen().FormCount(), forms - 1);
}

TEST_F(FreedByHandler, AFormFreedInsideItsCloseHandlers) {
    struct Case {
        const char* what;
        std::function<void(TForm*)> arm;
    } cases[] = {
        {"OnClose", [](TForm* f) { f->OnClose = [f](TObject*, TCloseAction&) { delete f; }; }},
        {"OnCloseQuery", [](TForm* f) { f->OnCloseQuery = [f](TObject*, bool&) { delete f; }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreedCount() = 0;
        auto* form = new TPoisoned<TForm>(nullptr);
        form->Show();
        Pump();
        const int forms = Screen().FormCount();
        // Here the handler deletes the form directly, inside WM_CLOSE, instead of asking for
        // caFree.
        c.arm(form);
        SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(FreedCount(), 1);
        EXPECT_EQ(Screen().FormCount(), forms - 1);
    }
}

TEST_F(FreedByHandler, AGridFreedByItsEditHandlers) {
    using TFree = std::function<void()>;
    struct Case {
        const char* what;
        TGridOptions options;
        // Sets the handler that frees the grid, then makes it run.
        std::function<void(TStringGrid*, TFree, TEdit* other)> freeThrough;
    } cases[] = {
        {"OnSetEditText, Enter", goEditing,
         [](TStringGrid* g, TFree free, TEdit*) {
             // F2 opens the grid's editor and Enter commits it, which calls OnSetEditText; the
             // handler frees the grid inside that commit.
             g->OnSetEditText = [free](TObject*, int, int, const std::string&) { free(); };
             PressKey(VK_F2);
             PressKey(VK_RETURN);
         }},
        {"OnSetEditText, Down", goEditing,
         [](TStringGrid* g, TFree free, TEdit*) {
             g->OnSetEditText = [free](TObject*, int, int, const std::string&) { free(); };
             PressKey(VK_F2);
             PressKey(VK_DOWN);
         }},
        {"OnSetEditText, Tab", goEditing | goTabs,
         [](TStringGrid* g, TFree free, TEdit*) {
             g->OnSetEditText = [free](TObject*, int, int, const std::string&) { free(); };
             PressKey(VK_F2);
             PressKey(VK_TAB);
         }},
        {"OnSetEditText, a click on another cell", goEditing,
         [](TStringGrid* g, TFree free, TEdit*) {
             g->OnSetEditText = [free](TObject*, int, int, const std::string&) { free(); };
             PressKey(VK_F2);
             const TRect r = g->CellRect(2, 2);
             ClickAt(*g, r.Left + 3, r.Top + 3);
         }},
        {"OnSetEditText, the focus leaving", goEditing,
         [](TStringGrid* g, TFree free, TEdit* other) {
             g->OnSetEditText = [free](TObject*, int, int, const std::string&) { free(); };
             PressKey(VK_F2);
             other->SetFocus();
         }},
        {"OnSetEditText, the editor always shown", goEditing | goAlwaysShowEditor,
         [](TStringGrid* g, TFree free, TEdit*) {
             g->OnSetEditText = [free](TObject*, int, int, const std::string&) { free(); };
             PressKey(VK_RETURN);
         }},
        {"OnGetEditText, a typed character", goEditing,
         [](TStringGrid* g, TFree free, TEdit*) {
             g->OnGetEditText = [free](TObject*, int, int, std::string&) { free(); };
             // Posted and pumped rather than sent, so the character arrives through the message
             // loop; a typed character opening the editor calls OnGetEditText.
             PostMessageW(g->Handle(), WM_CHAR, L'x', 1);
             Pump();
         }},
        {"OnSelectCell after the commit", goEditing,
         [](TStringGrid* g, TFree free, TEdit*) {
             g->OnSelectCell = [free](TObject*, int, int, bool&) { free(); };
             PressKey(VK_F2);
             PressKey(VK_DOWN);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreedCount() = 0;
        TStdForm form;
        auto* other = new TEdit(&form);
        other->SetParent(&form);
        other->SetBounds(10, 200, 100, 21);
        auto* grid = new TPoisoned<TStringGrid>(&form);
        grid->SetParent(&form);
        grid->SetBounds(10, 10, 300, 150);
        grid->SetOptions(grid->Options() | c.options);
        grid->SetFocus();
        Pump();
        bool freed = false;
        // The freed flag makes sure that a handler which runs again deletes the grid only once.
        c.freeThrough(grid, [&freed, grid] {
            if (!freed) {
                freed = true;
                delete grid;
            }
        }, other);
        Pump();
        EXPECT_TRUE(freed);
        EXPECT_EQ(FreedCount(), 1);
        // Only the other edit is left on the form.
        EXPECT_EQ(form.ControlCount(), 1) << "only the other edit is left";
        // The form goes on working with the keyboard.
        other->SetFocus();
        // Typing into the other edit after the grid is gone must leave the focus with it.
        PressKey('A');
        EXPECT_EQ(GetFocus(), other->Handle());
    }
}

} // namespace
