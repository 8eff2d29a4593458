// List views: views, columns and sub-items, items kept across a new window,
// owner data (with type-ahead, find requests, cache hints and state
// changes), selection and check notifications.
#include "ListViewFixture.h"

#include "vcl/vclImageList.h"
#include "vcl/vclListView.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

// Reads one cell's text from the window: row item, column sub. The 64-character buffer cuts off
// any longer text.
std::wstring CellText(TListView& view, int item, int sub) {
    wchar_t text[64] = {};
    LVITEMW info{};
    info.iSubItem = sub;
    info.pszText = text;
    info.cchTextMax = 64;
    SendMessageW(view.Handle(), LVM_GETITEMTEXTW, WPARAM(item), LPARAM(&info));
    return text;
}

// A report with "Name" and a right-aligned "Size" column.
TListView* MakeTwoColumnReport(TStdForm& form) {
    TListView* view = vktest::MakeReport(form);
    // AddColumn returns the new column, so its alignment can be set in the same statement.
    view->AddColumn("Size", 60).SetAlignment(TAlignment::taRightJustify);
    return view;
}

TEST(ListView, ReportColumnsAndItemsSurviveANewWindow) {
    TStdForm form;
    TListView* view = MakeTwoColumnReport(form);
    EXPECT_EQ(view->ItemIndex(), -1);
    EXPECT_EQ(view->Selected(), nullptr);
    // The list is empty, so even index 0 is out of range and throws.
    EXPECT_THROW(view->Items(0), EStringListError);
    TListItem& a = view->AddItem("alpha");
    a.SubItems().Add("10 KB");
    TListItem& c = view->AddItem("charlie");
    // bravo goes in at index 1 and pushes charlie to index 2. Its sub-item lands in the window's
    // column 1.
    view->InsertItem(1, "bravo").SubItems().Add("2 KB");
    EXPECT_EQ(c.Index(), 2);
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(CellText(*view, 1, 0), L"bravo");
    EXPECT_EQ(CellText(*view, 1, 1), L"2 KB");
    // Put(0) replaces the first sub-item, which the window shows in column 1.
    a.SubItems().Put(0, "11 KB");
    EXPECT_EQ(CellText(*view, 0, 1), L"11 KB") << "sub-item changes reach the window";

    view->SetMultiSelect(true); // a new window
    // Once multi-select is on, the new window must not have the single-selection style.
    EXPECT_FALSE(GetWindowLongW(view->Handle(), GWL_STYLE) & LVS_SINGLESEL);
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(CellText(*view, 0, 1), L"11 KB");
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_FMT;
    ASSERT_TRUE(SendMessageW(view->Handle(), LVM_GETCOLUMNW, 1, LPARAM(&column)));
    EXPECT_EQ(column.cx, 60);
    // The new window keeps the width and the right alignment of the "Size" column.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);

    std::vector<std::string> selected;
    view->OnSelectItem = [&](TObject*, TListItem* item, bool on) {
        // Only selections are logged, so an item losing its selection adds nothing.
        if (on)
            selected.push_back(item->Caption());
    };
    view->SetItemIndex(2);
    EXPECT_EQ(view->ItemIndex(), 2);
    EXPECT_EQ(view->Selected(), &c);
    EXPECT_EQ(selected, (std::vector<std::string>{"charlie"}));
    const TRect r = c.DisplayRect();
    // A point 5 pixels inside the item's left edge, halfway down its rectangle, has to hit index
    // 2.
    EXPECT_EQ(view->GetItemAt(r.Left + 5, (r.Top + r.Bottom) / 2), 2);

    // Deleting alpha moves bravo to row 0 and charlie to index 1.
    view->DeleteItem(0);
    EXPECT_EQ(c.Index(), 1);
    EXPECT_EQ(CellText(*view, 0, 0), L"bravo");
    view->ClearItems();
    EXPECT_EQ(view->ItemCount(), 0);
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST(ListView, ViewStylesChangeInPlace) {
    TStdForm form;
    TListView* view = MakeTwoColumnReport(form);
    view->AddItem("kept");
    // The handle is saved so that every view change can be checked against the same window.
    const HWND window = view->Handle();
    struct Case {
        TViewStyle style;
        DWORD bits;
    } cases[] = {{TViewStyle::vsIcon, LVS_ICON}, {TViewStyle::vsSmallIcon, LVS_SMALLICON},
                 {TViewStyle::vsList, LVS_LIST}, {TViewStyle::vsReport, LVS_REPORT}};
    for (const Case& c : cases) {
        view->SetViewStyle(c.style);
        // LVS_TYPEMASK keeps only the view bits of the style.
        EXPECT_EQ(GetWindowLongW(view->Handle(), GWL_STYLE) & LVS_TYPEMASK, c.bits);
    }
    EXPECT_EQ(view->Handle(), window) << "no new window for a view";
    EXPECT_EQ(CellText(*view, 0, 0), L"kept");
}

TEST(ListView, OwnerDataAsksForWhatItShows) {
    TStdForm form;
    TListView* view = MakeTwoColumnReport(form);
    view->SetOwnerData(true);
    EXPECT_TRUE(GetWindowLongW(view->Handle(), GWL_STYLE) & LVS_OWNERDATA);
    int asked = 0;
    // The handler fills in each item the window asks for, and counts the requests.
    view->OnData = [&](TObject*, TListItem& item) {
        ++asked;
        item.SetCaption("Item");
        item.SubItems().Add("sub");
    };
    // The window reports 100000 rows without the view holding any items.
    view->SetItemCount(100000);
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETITEMCOUNT, 0, 0), 100000);
    EXPECT_EQ(CellText(*view, 5000, 0), L"Item");
    EXPECT_EQ(CellText(*view, 5000, 1), L"sub");
    // Only one sub-item is filled in, so column 2 has no text.
    EXPECT_EQ(CellText(*view, 5000, 2), L"") << "no third column data";
    // At least two requests were made, one for each of the two cell reads above.
    EXPECT_GE(asked, 2);
    // The last row is 99999, so index 100000 is out of range.
    EXPECT_THROW(view->Items(100000), EStringListError);
    // A negative count is taken as zero rows, which leaves nothing selected.
    view->SetItemCount(-4);
    EXPECT_EQ(view->ItemCount(), 0);
    EXPECT_EQ(view->Selected(), nullptr);
}

TEST(ListView, CheckBoxesAndColumnClicks) {
    TStdForm form;
    TListView* view = MakeTwoColumnReport(form);
    view->SetCheckboxes(true);
    TListItem& a = view->AddItem("a");
    view->AddItem("b");
    std::vector<std::string> checked;
    view->OnItemChecked = [&](TObject*, TListItem& item) { checked.push_back(item.Caption()); };
    // Setting the check from code fires OnItemChecked once, for "a".
    a.SetChecked(true);
    EXPECT_TRUE(a.Checked());
    EXPECT_EQ(checked, (std::vector<std::string>{"a"}));
    view->SetMultiSelect(true);
    EXPECT_TRUE(a.Checked()) << "the check survives a new window";

    std::vector<std::string> clicks;
    view->OnColumnClick = [&](TObject*, TListColumn& column) { clicks.push_back(column.Caption()); };
    HWND header = reinterpret_cast<HWND>(SendMessageW(view->Handle(), LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    // x = 150 lies in "Size", which spans 120 to 180 after the 120-pixel "Name" column.
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 5));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(150, 5));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Size"}));
}

TEST(ListView, ImageListsAndAFreedList) {
    TStdForm form;
    TListView* view = MakeTwoColumnReport(form);
    // Both image lists are owned by the form, so the form frees them unless they are deleted
    // earlier.
    auto* large = new TImageList(&form);
    auto* small = new TImageList(&form);
    view->SetLargeImages(large);
    view->SetSmallImages(small);
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETIMAGELIST, LVSIL_NORMAL, 0), LRESULT(large->Handle()));
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), LRESULT(small->Handle()));
    view->AddItem("pictured").SetImageIndex(1);
    // The zeroed struct asks about row 0, the only item, "pictured".
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    SendMessageW(view->Handle(), LVM_GETITEMW, 0, LPARAM(&item));
    EXPECT_EQ(item.iImage, 1);
    // Freeing the small list clears the view's reference to it and the window's small list, but
    // leaves the large list in place.
    delete small;
    EXPECT_EQ(view->SmallImages(), nullptr);
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
    EXPECT_EQ(view->LargeImages(), large);
    view->SetMultiSelect(true); // a new window takes the list again
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_GETIMAGELIST, LVSIL_NORMAL, 0), LRESULT(large->Handle()));
}

TEST(ListView, OwnerDataFindsByTypingAndAnswersFindRequests) {
    TStdForm form;
    TListView* view = MakeTwoColumnReport(form);
    view->SetOwnerData(true);
    // Every row the window asks for is captioned "row".
    view->OnData = [](TObject*, TListItem& item) { item.SetCaption("row"); };
    view->SetItemCount(100);
    // Each find request the handler receives is copied here, so it can be checked after the
    // handler returns.
    struct TRequest {
        TItemFind kind;
        std::string text;
        TPoint point;
        void* data;
        int start;
        TSearchDirection direction;
        bool wrap;
    };
    std::vector<TRequest> requests;
    int answer = 42;
    view->OnDataFind = [&](TObject*, TItemFind kind, const std::string& text, const TPoint& point, void* data,
                           int start, TSearchDirection direction, bool wrap, int& index) {
        requests.push_back({kind, text, point, data, start, direction, wrap});
        // The handler's answer is the row index the find returns.
        index = answer;
    };
    view->SetFocus();
    // A typed character starts type-ahead. In owner data, that becomes a partial-string find sent
    // to OnDataFind.
    SendMessageW(view->Handle(), WM_CHAR, L'q', 1);
    ASSERT_FALSE(requests.empty()) << "type-ahead asks the program";
    EXPECT_EQ(requests.back().kind, TItemFind::ifPartialString);
    EXPECT_EQ(requests.back().text, "q");
    EXPECT_EQ(view->ItemIndex(), 42) << "and goes to its answer";

    // Find requests of each kind reach the handler as such.
    struct Case {
        UINT flags;
        TItemFind kind;
        std::string text;
        TSearchDirection direction;
    } cases[] = {
        {LVFI_STRING, TItemFind::ifExactString, "Row 7", TSearchDirection::sdAll},
        {LVFI_PARTIAL | LVFI_STRING | LVFI_WRAP, TItemFind::ifPartialString, "Row 7", TSearchDirection::sdAll},
        {LVFI_PARAM, TItemFind::ifData, "", TSearchDirection::sdAll},
        {LVFI_NEARESTXY, TItemFind::ifNearest, "", TSearchDirection::sdBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        requests.clear();
        answer = 7;
        LVFINDINFOW find{};
        find.flags = c.flags;
        find.psz = L"Row 7";
        find.lParam = 1234;
        find.pt = POINT{3, 40};
        find.vkDirection = VK_DOWN;
        // WPARAM 5 is the row the search starts from, and the handler's answer of 7 is what the
        // window returns.
        EXPECT_EQ(SendMessageW(view->Handle(), LVM_FINDITEMW, WPARAM(5), LPARAM(&find)), 7);
        ASSERT_EQ(requests.size(), 1u);
        const TRequest& r = requests[0];
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.direction, c.direction);
        EXPECT_EQ(r.wrap, (c.flags & LVFI_WRAP) != 0);
        // The lParam 1234 reaches the handler as data for every kind of request, not only
        // LVFI_PARAM.
        EXPECT_EQ(r.data, reinterpret_cast<void*>(1234));
        if (c.kind == TItemFind::ifNearest) {
            EXPECT_EQ(r.point.X, 3);
            EXPECT_EQ(r.point.Y, 40);
        }
    }
    // An answer outside the list is no answer.
    answer = 100;
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = L"x";
    EXPECT_EQ(SendMessageW(view->Handle(), LVM_FINDITEMW, WPARAM(-1), LPARAM(&find)), -1);
}

TEST(ListView, OwnerDataHintsAndStateChanges) {
    TStdForm form;
    TListView* view = MakeTwoColumnReport(form);
    view->SetOwnerData(true);
    view->SetMultiSelect(true);
    view->SetItemCount(50);
    std::vector<std::pair<int, int>> hints;
    view->OnDataHint = [&](TObject*, int from, int to) { hints.emplace_back(from, to); };
    std::vector<std::pair<TItemStates, TItemStates>> states;
    view->OnDataStateChange = [&](TObject*, int from, int to, TItemStates before, TItemStates after) {
        EXPECT_LE(from, to);
        states.emplace_back(before, after);
    };
    // Both reach the handlers as the window reports them.
    NMLVCACHEHINT hint{};
    hint.hdr.hwndFrom = view->Handle();
    hint.hdr.code = UINT(LVN_ODCACHEHINT);
    hint.iFrom = 3;
    hint.iTo = 9;
    // Perform hands the notification to the view the way a forwarded parent notification would
    // arrive, without the window having to send it.
    view->Perform(CN_NOTIFY, 0, LPARAM(&hint));
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), std::make_pair(3, 9));
    NMLVODSTATECHANGE change{};
    change.hdr.hwndFrom = view->Handle();
    change.hdr.code = UINT(LVN_ODSTATECHANGED);
    change.iFrom = 2;
    change.iTo = 4;
    change.uOldState = LVIS_FOCUSED;
    change.uNewState = LVIS_SELECTED | LVIS_FOCUSED;
    view->Perform(CN_NOTIFY, 0, LPARAM(&change));
    ASSERT_FALSE(states.empty());
    // The window's LVIS bits map to the matching item states: focused before, selected and focused
    // after.
    EXPECT_EQ(states.back(), std::make_pair(TItemStates(isFocused), TItemStates(isSelected | isFocused)));
}

} // namespace
