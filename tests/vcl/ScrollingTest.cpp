// Scrolling containers: a tall form that scrolls its controls into view,
// bars that follow the range, and frames built in code, nested and placed
// in a scroll box.
#include "StdControlsFixture.h"

#include "vcl/vclPanel.h"
#include "vcl/vclScrollBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;

// Stays all false and zero when GetScrollInfo fails.
struct TBarInfo {
    bool shown = false;
    int max = 0, page = 0, pos = 0;
};

TBarInfo BarOf(HWND window, int bar) {
    TBarInfo out;
    // Whether the bar is shown comes from the window style bit, separate from the range and
    // position read below.
    out.shown = (GetWindowLongW(window, GWL_STYLE) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
    // cbSize must be set, and SIF_ALL asks for range, page and position together.
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    if (GetScrollInfo(window, bar, &info)) {
        out.max = info.nMax;
        out.page = int(info.nPage);
        out.pos = info.nPos;
    }
    return out;
}

// A form 2000 pixels high in content: an edit at the top, a panel at the bottom.
struct TTallForm : TForm {
    // These members are created after the TForm base is built, so `this` is already a form that
    // can own them.
    TEdit* top = new TEdit(this);
    TPanel* bottom = new TPanel(this);
    TTallForm() : TForm(nullptr) {
        SetBounds(30, 30, 400, 300);
        SetAutoScroll(true);
        top->SetParent(this);
        top->SetBounds(10, 10, 120, 21);
        bottom->SetParent(this);
        // 1900 + 100 puts the content's bottom at 2000, the range expected below.
        bottom->SetBounds(10, 1900, 200, 100);
        // Show and Pump create the window and let layout and the bars settle before the tests read
        // them.
        Show();
        Pump();
    }
};

TEST(ScrollingForm, ATallFormScrollsAControlIntoViewAndItsBarsFollowTheRange) {
    TTallForm form;
    // Width taken while the vertical bar takes room, compared at the end once it is gone.
    const int widthWithBar = form.ClientWidth();
    TControlScrollBar& vert = form.VertScrollBar();
    EXPECT_EQ(vert.Range(), 2000);
    EXPECT_TRUE(vert.IsScrollBarVisible());
    EXPECT_FALSE(form.HorzScrollBar().IsScrollBarVisible()) << "the content fits across";
    TBarInfo bar = BarOf(form.Handle(), SB_VERT);
    EXPECT_TRUE(bar.shown);
    // The window's bar runs 0 to range - 1 (1999), and its page is the client height.
    EXPECT_EQ(bar.max, 1999);
    EXPECT_EQ(bar.page, form.ClientHeight());

    form.ScrollInView(form.bottom);
    // Scrolling the panel into view puts its bottom edge at the bottom of the client area:
    // position = 2000 - ClientHeight.
    EXPECT_EQ(vert.Position(), 2000 - form.ClientHeight());
    EXPECT_EQ(form.bottom->Top() + form.bottom->Height(), form.ClientHeight()) << "its bottom edge shows";
    EXPECT_EQ(form.top->Top(), 10 - vert.Position()) << "everything moved with it";
    EXPECT_EQ(BarOf(form.Handle(), SB_VERT).pos, vert.Position());

    // The edit's top is at 10 in the content, so bringing its top edge to 0 sets the position to
    // 10.
    form.ScrollInView(form.top);
    EXPECT_EQ(form.top->Top(), 0) << "its top edge shows";
    EXPECT_EQ(vert.Position(), 10);

    // The bar's own messages.
    SendMessageW(form.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(vert.Position(), 10 + vert.Increment);
    SendMessageW(form.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(vert.Position(), vert.MaxPosition());
    // Position 0 in the high word of wParam; without Tracking the scroll is applied only when the
    // thumb is released.
    SendMessageW(form.Handle(), WM_VSCROLL, SB_THUMBTRACK, 0);
    EXPECT_EQ(vert.Position(), vert.MaxPosition()) << "without Tracking the thumb moves nothing until let go";
    vert.SetSmooth(true);
    SendMessageW(form.Handle(), WM_VSCROLL, SB_TOP, 0);
    SendMessageW(form.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    // With Smooth on, a line step is a tenth of the client height but at least 1. A client height
    // of 260 gives 26.
    EXPECT_EQ(vert.Position(), std::max(1, form.ClientHeight() / 10)) << "smooth steps are a tenth of the view";

    // The range follows the controls: the panel moves up to end at 1000.
    vert.SetPosition(0);
    // At position 0, Top is the content position, so the panel now ends at 900 + 100 = 1000.
    form.bottom->SetTop(900);
    EXPECT_EQ(vert.Range(), 1000);
    EXPECT_EQ(BarOf(form.Handle(), SB_VERT).max, 999);
    // Room for all: the bar goes and the content is back at the origin.
    vert.SetPosition(200);
    // Tops are client coordinates. At position 200, -100 is content position 100, so the content
    // ends at 200.
    form.bottom->SetTop(100 - 200);
    EXPECT_EQ(vert.Range(), 200);
    EXPECT_FALSE(vert.IsScrollBarVisible());
    EXPECT_FALSE(BarOf(form.Handle(), SB_VERT).shown);
    // The content now fits, so the bar hides and the position returns to 0, bringing the edit back
    // to 10.
    EXPECT_EQ(vert.Position(), 0);
    EXPECT_EQ(form.top->Top(), 10);
    EXPECT_GT(form.ClientWidth(), widthWithBar) << "the client area got the bar's room back";
}

TEST(ScrollingForm, FormsScrollOnlyWhenAskedTo) {
    TForm form(nullptr);
    form.SetBounds(30, 30, 300, 200);
    auto* distant = new TPanel(&form);
    distant->SetParent(&form);
    distant->SetBounds(0, 900, 50, 50);
    form.Show();
    Pump();
    // AutoScroll is off by default, so a control far below the view gives no range and no bar.
    EXPECT_FALSE(form.AutoScroll());
    EXPECT_EQ(form.VertScrollBar().Range(), 0);
    EXPECT_FALSE(BarOf(form.Handle(), SB_VERT).shown);
    // A wheel turn on a form that does not scroll goes on as before.
    SendMessageW(form.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    // The wheel message moved nothing.
    EXPECT_EQ(distant->Top(), 900);
    form.SetAutoScroll(true);
    // The panel's bottom, 900 + 50, sets the range.
    EXPECT_EQ(form.VertScrollBar().Range(), 950);
    SendMessageW(form.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    // One notch down (-WHEEL_DELTA) scrolls three increments.
    EXPECT_EQ(form.VertScrollBar().Position(), 3 * form.VertScrollBar().Increment);
    form.SetAutoScroll(false);
    EXPECT_EQ(form.VertScrollBar().Range(), 0);
    // Turning AutoScroll off scrolls the content back to its origin before dropping the range.
    EXPECT_EQ(distant->Top(), 900) << "back at the origin";
}

// ---- frames

std::vector<std::string>& LoadedLog() {
    // Shared by every frame test. Each test clears it first so only its own Loaded calls are seen.
    static std::vector<std::string> log;
    return log;
}

// A button that notes when it is told its form is built.
class TNotingButton : public TButton {
public:
    using TButton::TButton;

protected:
    // The base Loaded runs first, then the name is recorded, in the order the calls come.
    void Loaded() override {
        TButton::Loaded();
        LoadedLog().push_back(Name());
    }
};

class TInnerFrame : public TFrame {
public:
    TButton* deep;
    explicit TInnerFrame(TComponent* owner) : TFrame(owner) {
        // Between BeginLoading and EndLoading the tests expect no Loaded to reach the children;
        // EndLoading ends the bracket.
        BeginLoading();
        SetName("Inner");
        SetBounds(0, 300, 200, 200);
        deep = new TNotingButton(this);
        deep->SetName("Deep");
        deep->SetParent(this);
        // The frame sits at 300 inside its parent and the button at 150 inside the frame, so the
        // button ends at 300 + 150 + 25 = 475.
        deep->SetBounds(10, 150, 75, 25);
        EndLoading();
    }
};

class TOuterFrame : public TFrame {
public:
    TButton* shallow;
    TInnerFrame* inner;
    explicit TOuterFrame(TComponent* owner) : TFrame(owner) {
        BeginLoading();
        SetName("Outer");
        SetBounds(0, 0, 260, 500);
        shallow = new TNotingButton(this);
        shallow->SetName("Shallow");
        shallow->SetParent(this);
        shallow->SetBounds(10, 10, 75, 25);
        // The inner frame is owned by the outer one, so "Deep" belongs to "Inner", not to the
        // form.
        inner = new TInnerFrame(this);
        inner->SetParent(this);
        EndLoading();
    }
};

class TFramedForm : public TForm {
public:
    TScrollBox* box;
    TOuterFrame* outer;
    std::vector<std::string> loadedBeforeTheEnd;
    // The whole form is built inside one loading bracket that holds both frames.
    TFramedForm() : TForm(nullptr) {
        BeginLoading();
        SetName("Framed");
        SetBounds(40, 40, 360, 300);
        box = new TScrollBox(this);
        box->SetName("Box");
        box->SetParent(this);
        box->SetBounds(10, 10, 300, 200);
        outer = new TOuterFrame(this);
        outer->SetParent(box);
        // A copy of the log before EndLoading, which the test expects to be empty.
        loadedBeforeTheEnd = LoadedLog();
        EndLoading();
    }
};

// Every component under root, owners before what they own, as "Owner.Name".
void Walk(TComponent& root, std::vector<std::string>& out) {
    // Depth-first in ownership order: each component, then everything it owns, named "Owner.Name".
    for (int i = 0; i < root.ComponentCount(); ++i) {
        TComponent* c = root.Components(i);
        out.push_back(root.Name() + "." + c->Name());
        Walk(*c, out);
    }
}

TEST(Frames, NestedFramesLoadWithTheirFormAndScrollInsideAScrollBox) {
    LoadedLog().clear();
    TFramedForm form;
    EXPECT_TRUE(form.loadedBeforeTheEnd.empty()) << "nothing is loaded while the form is being built";
    // Each button logs exactly once, in creation order, when the form's own EndLoading runs.
    EXPECT_EQ(LoadedLog(), (std::vector<std::string>{"Shallow", "Deep"})) << "each once, at the form's end";
    EXPECT_FALSE(form.outer->inner->HasState(csLoading));
    EXPECT_TRUE(form.outer->HasState(csInline));
    EXPECT_TRUE(form.outer->InheritsFrom("TCustomFrame"));

    std::vector<std::string> walked;
    Walk(form, walked);
    EXPECT_EQ(walked, (std::vector<std::string>{"Framed.Box", "Framed.Outer", "Outer.Shallow", "Outer.Inner",
                                                 "Inner.Deep"}));
    // FindComponent looks only at the form's own components, and "Deep" is owned by "Inner".
    EXPECT_EQ(form.FindComponent("Deep"), nullptr) << "names belong to their owner";

    form.Show();
    Pump();
    // The box scrolls its frame, and a control deep inside it comes into view.
    TControlScrollBar& vert = form.box->VertScrollBar();
    // The outer frame's 500-pixel height sets the box's range.
    EXPECT_EQ(vert.Range(), 500);
    TButton* deep = form.outer->inner->deep;
    form.box->ScrollInView(deep);
    // The button's origin is mapped through the screen into the box's client coordinates to check
    // that it lies fully inside the visible area.
    const TPoint inBox = form.box->ScreenToClient(deep->ClientToScreen(TPoint{0, 0}));
    EXPECT_GE(inBox.Y, 0);
    EXPECT_LE(inBox.Y + deep->Height(), form.box->ClientHeight());
    // 475 is where the button ends in the box's content. Bringing that edge to the box's bottom
    // gives this position.
    EXPECT_EQ(vert.Position(), 300 + 150 + 25 - form.box->ClientHeight());
    // The frame moves up by exactly the scroll position.
    EXPECT_EQ(form.outer->Top(), -vert.Position());
}

TEST(Frames, AFrameBuiltOnItsOwnLoadsAtItsOwnEnd) {
    LoadedLog().clear();
    TForm host(nullptr);
    // With no loading owner, the frame's own EndLoading is the outermost one, so "Deep" logs as
    // soon as it is built.
    auto* frame = new TInnerFrame(&host);
    EXPECT_EQ(LoadedLog(), (std::vector<std::string>{"Deep"}));
    EXPECT_FALSE(frame->HasState(csLoading));
    frame->SetParent(&host);
    host.Show();
    Pump();
    // After the frame is parented to a shown form, its button has a visible window.
    EXPECT_TRUE(IsWindowVisible(frame->deep->Handle()));
}

} // namespace
