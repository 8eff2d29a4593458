// List views editing captions in place: the window's edit ended by Enter,
// by Esc and by the program; refusals by OnEditing and by ReadOnly.
#include "ListViewFixture.h"

#include "vcl/vclListView.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

// A report of "alpha", "bravo" and "charlie".
TListView* MakeFilledReport(TStdForm& form) {
    // The fixture makes a report view with one "Name" column, so the three captions below fill
    // that column in the order listed, at indexes 0, 1 and 2.
    TListView* view = vktest::MakeReport(form);
    for (const char* caption : {"alpha", "bravo", "charlie"})
        view->AddItem(caption);
    return view;
}

// Reads the caption from the window itself rather than from the TListItem, so a check sees what
// the control shows. The zeroed LVITEMW asks for sub-item 0, and the 64-character buffer cuts off
// any longer text.
std::wstring WindowCaption(TListView& view, int index) {
    wchar_t text[64] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(view.Handle(), LVM_GETITEMTEXTW, WPARAM(index), LPARAM(&item));
    return text;
}

// LVM_GETEDITCONTROL gives the edit box the control opened for in-place editing, or null when no
// edit is open.
HWND EditWindow(TListView& view) { return reinterpret_cast<HWND>(SendMessageW(view.Handle(), LVM_GETEDITCONTROL, 0, 0)); }

// Types text into the open edit and ends it with a key.
void TypeAndPress(TListView& view, const wchar_t* text, WPARAM key) {
    HWND edit = EditWindow(view);
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, text);
    // The key goes straight to the edit box. Pump then lets the messages that end the edit run
    // before the caller checks anything.
    SendMessageW(edit, WM_KEYDOWN, key, 0);
    Pump();
}

// Logs each start of an edit by caption and each end as "old->typed". It also appends "!" to the
// text, so a test can tell whether the handler's text or the typed text became the caption.
struct TEditLog {
    std::vector<std::string> editing, edited;
    void Attach(TListView& view) {
        // The allow flag is left as it is, so this log never refuses an edit.
        view.OnEditing = [this](TObject*, TListItem* item, bool&) { editing.push_back(item->Caption()); };
        view.OnEdited = [this](TObject*, TListItem* item, std::string& text) {
            edited.push_back(item->Caption() + "->" + text);
            text += "!";
        };
    }
};

TEST(ListViewEdit, EnterKeepsTheHandlersTextEscKeepsTheOld) {
    TStdForm form;
    TListView* view = MakeFilledReport(form);
    TEditLog log;
    log.Attach(*view);
    TListItem& bravo = view->Items(1);

    ASSERT_TRUE(bravo.EditCaption());
    EXPECT_TRUE(view->IsEditing());
    TypeAndPress(*view, L"beta", VK_RETURN);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(log.editing, (std::vector<std::string>{"bravo"}));
    EXPECT_EQ(log.edited, (std::vector<std::string>{"bravo->beta"}));
    // "beta" was typed and the handler turned it into "beta!", which is the caption that has to
    // stick.
    EXPECT_EQ(bravo.Caption(), "beta!") << "the handler's text is the caption";
    EXPECT_EQ(WindowCaption(*view, 1), L"beta!");

    // Esc: OnEditing was told, OnEdited is not, and nothing changes.
    ASSERT_TRUE(bravo.EditCaption());
    TypeAndPress(*view, L"gamma", VK_ESCAPE);
    EXPECT_FALSE(view->IsEditing());
    // Two starts are logged: bravo before Enter and bravo again before Esc.
    EXPECT_EQ(log.editing.size(), 2u);
    EXPECT_EQ(log.edited.size(), 1u) << "a cancelled edit fires no OnEdited";
    EXPECT_EQ(bravo.Caption(), "beta!");
    EXPECT_EQ(WindowCaption(*view, 1), L"beta!");

    // The focus moving away ends the edit keeping the text, as Enter does.
    ASSERT_TRUE(view->Items(0).EditCaption());
    SetWindowTextW(EditWindow(*view), L"omega");
    // Handing focus to the form takes it away from the edit box. Pump then lets the resulting
    // messages end the edit.
    SetFocus(form.Handle());
    Pump();
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(view->Items(0).Caption(), "omega!");
    // The log records the caption as it was before the change ("alpha") and the typed text without
    // the handler's "!".
    EXPECT_EQ(log.edited.back(), "alpha->omega");
}

TEST(ListViewEdit, RefusedByTheHandlerOrReadOnly) {
    TStdForm form;
    TListView* view = MakeFilledReport(form);
    int asked = 0;
    view->OnEditing = [&](TObject*, TListItem* item, bool& allow) {
        ++asked;
        // Refuses only the item captioned "alpha"; any other item may be edited.
        allow = item->Caption() != "alpha";
    };
    EXPECT_FALSE(view->Items(0).EditCaption());
    EXPECT_FALSE(view->IsEditing());
    // A count of one shows that the refusal came from the handler, not from the view.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(view->Items(2).EditCaption());
    EXPECT_TRUE(view->IsEditing());
    // Esc with the text unchanged closes the edit, so no edit is still open when ReadOnly is
    // tested.
    TypeAndPress(*view, L"charlie", VK_ESCAPE);

    view->SetReadOnly(true);
    EXPECT_FALSE(view->Items(2).EditCaption());
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(asked, 2) << "read only refuses before the handler is asked";
}

TEST(ListViewEdit, AnEditedCaptionIsSortedIn) {
    TStdForm form;
    TListView* view = MakeFilledReport(form);
    // With text sorting, the items stay in the order alpha, bravo, charlie, because they were
    // added in that order.
    view->SetSortType(TSortType::stText);
    TListItem& alpha = view->Items(0);
    ASSERT_TRUE(alpha.EditCaption());
    TypeAndPress(*view, L"zulu", VK_RETURN);
    EXPECT_EQ(alpha.Caption(), "zulu");
    // "zulu" sorts after "bravo" and "charlie", so the same TListItem moves from index 0 to index
    // 2, and the reference named alpha still points at it.
    EXPECT_EQ(alpha.Index(), 2);
    EXPECT_EQ(WindowCaption(*view, 2), L"zulu");
    EXPECT_EQ(WindowCaption(*view, 0), L"bravo");
}

} // namespace
