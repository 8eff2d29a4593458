// List views sorting: by caption, by data, by both, by the program's own
// comparison; re-sorting on change; the window's rows in the same order as
// the items, with their selection and checks; arrows on column headers.
#include "ListViewFixture.h"

#include "vcl/vclListView.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::MakeReport;
using vktest::TStdForm;

// Stores an integer in an item's void* data, so items carry numbers to sort by without allocating
// anything.
void* DataOf(std::intptr_t value) { return reinterpret_cast<void*>(value); }

// Compares two data pointers by their integer values and returns -1, 1 or 0. OnCompare below
// passes its arguments swapped to get a descending order.
int DataOrder(const void* a, const void* b) {
    const auto x = reinterpret_cast<std::intptr_t>(a), y = reinterpret_cast<std::intptr_t>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}


// "cherry" 1, "apple" 3, "banana" 2, "apple" 0: two equal captions, data apart.
void AddFruit(TListView& view) {
    // Added in the order cherry 1, apple 3, banana 2, apple 0. Sorting by caption alone leaves
    // apple 3 before apple 0, while sorting by caption then data reverses them.
    const std::pair<const char*, int> fruit[] = {{"cherry", 1}, {"apple", 3}, {"banana", 2}, {"apple", 0}};
    for (const auto& [caption, data] : fruit)
        view.AddItem(caption).SetData(DataOf(data));
}

// The rows as "caption:data", from our items.
std::vector<std::string> Rows(TListView& view) {
    std::vector<std::string> rows;
    for (int i = 0; i < view.ItemCount(); ++i)
        rows.push_back(view.Items(i).Caption() + ":" +
                       std::to_string(reinterpret_cast<std::intptr_t>(view.Items(i).Data())));
    return rows;
}

// Whether row i of the window is our item i, text and all.
void ExpectWindowInOurOrder(TListView& view) {
    // A count mismatch stops the test here, before the loop reads rows the window does not have.
    ASSERT_EQ(SendMessageW(view.Handle(), LVM_GETITEMCOUNT, 0, 0), view.ItemCount());
    for (int i = 0; i < view.ItemCount(); ++i) {
        wchar_t text[64] = {};
        LVITEMW item{};
        // LVIF_PARAM asks for the row's lParam, which the check expects to be the TListItem
        // pointer for that row.
        item.mask = LVIF_PARAM | LVIF_TEXT;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = 64;
        ASSERT_TRUE(SendMessageW(view.Handle(), LVM_GETITEMW, 0, LPARAM(&item)));
        // The row's lParam must be the view's item at the same index, so the window's rows are in
        // the same order as the view's items.
        EXPECT_EQ(reinterpret_cast<TListItem*>(item.lParam), &view.Items(i)) << "row " << i;
        EXPECT_EQ(Narrow(text), view.Items(i).Caption()) << "row " << i;
    }
}

// Sorting by text orders by caption and keeps the added order among equal captions. Sorting by
// data orders by 0 to 3. Sorting by both orders by caption, then by data.
TEST(ListViewSort, SortTypesOrderItemsAndWindowAlike) {
    struct Case {
        TSortType type;
        std::vector<std::string> rows;
    } cases[] = {
        // Equal captions keep the order they were added in.
        {TSortType::stText, {"apple:3", "apple:0", "banana:2", "cherry:1"}},
        {TSortType::stData, {"apple:0", "cherry:1", "banana:2", "apple:3"}},
        {TSortType::stBoth, {"apple:0", "apple:3", "banana:2", "cherry:1"}},
    };
    for (const Case& c : cases) {
        // Failures are labelled with the sort type's numeric value.
        SCOPED_TRACE(int(c.type));
        TStdForm form;
        TListView* view = MakeReport(form);
        AddFruit(*view);
        // The items exist before a sort type is set, so setting it has to sort them.
        view->SetSortType(c.type);
        EXPECT_EQ(Rows(*view), c.rows);
        ExpectWindowInOurOrder(*view);
    }
    // Captions sort as people read them, not by character codes.
    TStdForm form;
    TListView* view = MakeReport(form);
    for (const char* caption : {"cherry", "Banana", "apple", "Apricot"})
        view->AddItem(caption);
    // The expected order ignores case: apple, Apricot, Banana, cherry. Comparing character codes
    // would put Apricot and Banana first. These items have no data, so each row ends in ":0".
    view->AlphaSort();
    EXPECT_EQ(Rows(*view), (std::vector<std::string>{"apple:0", "Apricot:0", "Banana:0", "cherry:0"}));
}

TEST(ListViewSort, AddedAndChangedItemsFindTheirPlace) {
    TStdForm form;
    TListView* view = MakeReport(form);
    view->SetSortType(TSortType::stText);
    AddFruit(*view);
    view->AddItem("aardvark");
    EXPECT_EQ(view->Items(0).Caption(), "aardvark") << "an added item is sorted in";
    // Items(0) is "aardvark". Renamed to "zebra", it has to move to the last place.
    view->Items(0).SetCaption("zebra");
    EXPECT_EQ(view->Items(view->ItemCount() - 1).Caption(), "zebra") << "a renamed item moves";
    ExpectWindowInOurOrder(*view);
    // Items(0) is now "apple" with data 3, the first apple added. New data leaves its place as it
    // was.
    view->Items(0).SetData(DataOf(99));
    EXPECT_EQ(view->Items(0).Caption(), "apple") << "data does not move a text-sorted item";

    view->SetSortType(TSortType::stData);
    TListItem& moved = view->Items(0);
    // Data 1000 is larger than any other item's, so whichever item is first moves to the end.
    moved.SetData(DataOf(1000));
    EXPECT_EQ(&view->Items(view->ItemCount() - 1), &moved) << "new data moves a data-sorted item";
    moved.SetCaption("aaa");
    EXPECT_EQ(&view->Items(view->ItemCount() - 1), &moved) << "a caption does not move a data-sorted item";
    ExpectWindowInOurOrder(*view);

    // Inside an update the list sorts once, at the end.
    int compared = 0;
    view->SetSortType(TSortType::stText);
    // Counts the calls, so the test can see when sorting actually happens. The comparison is by
    // character code, so "a-side" comes before "aaa" because '-' has a lower code than 'a'.
    view->OnCompare = [&](TObject*, TListItem* a, TListItem* b, LPARAM, int& compare) {
        ++compared;
        compare = a->Caption().compare(b->Caption());
    };
    view->BeginUpdate();
    // The updates are nested twice, so only the second EndUpdate may sort.
    view->BeginUpdate();
    view->AddItem("b-side");
    view->AddItem("a-side");
    view->EndUpdate();
    EXPECT_EQ(compared, 0) << "not before the last EndUpdate";
    // "a-side" was added last and stays at the end, because no sort has run yet.
    EXPECT_EQ(view->Items(view->ItemCount() - 1).Caption(), "a-side");
    view->EndUpdate();
    EXPECT_GT(compared, 0);
    EXPECT_EQ(view->Items(0).Caption(), "a-side");
    ExpectWindowInOurOrder(*view);
    view->EndUpdate(); // unbalanced: ignored
    view->OnCompare = nullptr;

    // With no sort type, new items are no longer sorted in.
    view->SetSortType(TSortType::stNone);
    view->AddItem("0 first?");
    EXPECT_EQ(view->Items(view->ItemCount() - 1).Caption(), "0 first?") << "no sort: added at the end";
}

TEST(ListViewSort, RowsKeepTheirItemsSelectionAndChecks) {
    TStdForm form;
    TListView* view = MakeReport(form);
    view->SetCheckboxes(true);
    AddFruit(*view);
    TListItem& banana = view->Items(2);
    TListItem& cherry = view->Items(0);
    banana.SubItems().Add("yellow");
    cherry.SetChecked(true);
    // Index 2 is banana, and cherry (index 0) is checked. After the sort, both the selection and
    // the check have to stay with the same objects, not with the same places.
    view->SetItemIndex(2);
    view->AlphaSort();
    EXPECT_EQ(view->Selected(), &banana);
    EXPECT_EQ(view->ItemIndex(), banana.Index());
    EXPECT_TRUE(cherry.Checked());
    EXPECT_FALSE(banana.Checked());
    EXPECT_EQ(banana.SubItems().Get(0), "yellow");
    // Data stays with its item: cherry still carries 1.
    EXPECT_EQ(DataOf(1), cherry.Data());
    ExpectWindowInOurOrder(*view);

    // And before the window exists: a window made later shows the sorted list.
    TListView* early = new TListView(&form);
    early->SetViewStyle(TViewStyle::vsReport);
    AddFruit(*early);
    early->SetSortType(TSortType::stData);
    early->SetParent(&form);
    ExpectWindowInOurOrder(*early);
    // Sorting by data puts apple with data 0 first.
    EXPECT_EQ(early->Items(0).Data(), DataOf(0));
}

TEST(ListViewSort, CustomComparisonsAndOnCompare) {
    TStdForm form;
    TListView* view = MakeReport(form);
    AddFruit(*view);
    LPARAM seen = 0;
    // Descending by caption, through CustomSort with its own data.
    EXPECT_TRUE(view->CustomSort(
        [&](TListItem* a, TListItem* b, LPARAM data) {
            // Each call receives the LPARAM given to CustomSort, here 7.
            seen = data;
            // The result is negated, giving descending captions. The two apples compare equal and
            // keep their order, apple 3 before apple 0.
            return -a->Caption().compare(b->Caption());
        },
        7));
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(Rows(*view), (std::vector<std::string>{"cherry:1", "banana:2", "apple:3", "apple:0"}));
    ExpectWindowInOurOrder(*view);

    // OnCompare serves AlphaSort and a CustomSort without a function, with its data.
    view->OnCompare = [&](TObject* sender, TListItem* a, TListItem* b, LPARAM data, int& compare) {
        EXPECT_EQ(sender, view);
        seen = data;
        // The arguments are passed swapped, giving descending data: 3, 2, 1, 0.
        compare = DataOrder(b->Data(), a->Data());
    };
    // With an empty function, CustomSort falls back to OnCompare and passes on its data, 42.
    EXPECT_TRUE(view->CustomSort({}, 42));
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(Rows(*view), (std::vector<std::string>{"apple:3", "banana:2", "cherry:1", "apple:0"}));
    // Every pair compares equal, so the current order is kept even though text sorting is then
    // switched on.
    view->OnCompare = [](TObject*, TListItem*, TListItem*, LPARAM, int& compare) { compare = 0; };
    view->SetSortType(TSortType::stText);
    EXPECT_EQ(Rows(*view), (std::vector<std::string>{"apple:3", "banana:2", "cherry:1", "apple:0"}))
        << "OnCompare decides over the sort type; all equal keeps the order";
    view->OnCompare = nullptr;

    // A comparison that is no order at all still keeps every item once.
    int calls = 0;
    // The results cycle 0, 1, -1 no matter which items are compared. The rows are sorted
    // afterwards, so the check compares only which items are present.
    view->CustomSort([&](TListItem*, TListItem*, LPARAM) { return (++calls % 3) - 1; });
    std::vector<std::string> rows = Rows(*view);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"apple:0", "apple:3", "banana:2", "cherry:1"}));
    ExpectWindowInOurOrder(*view);

    // A comparison that throws leaves the list as it was.
    const std::vector<std::string> before = Rows(*view);
    // The exception passes out of CustomSort to the caller.
    EXPECT_THROW(view->CustomSort([](TListItem*, TListItem*, LPARAM) -> int { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_EQ(Rows(*view), before);
    // Sorting by caption then by data gives apple 0, apple 3, banana, cherry.
    view->SetSortType(TSortType::stBoth);
    EXPECT_EQ(Rows(*view), (std::vector<std::string>{"apple:0", "apple:3", "banana:2", "cherry:1"}))
        << "and the next sort runs";
    view->SetSortType(TSortType::stNone);
    view->AddItem("after a throw").SetData(DataOf(5));
    EXPECT_EQ(view->Items(view->ItemCount() - 1).Caption(), "after a throw");

    // With owner data the view holds no items to order, so AlphaSort returns false.
    view->SetOwnerData(true);
    EXPECT_FALSE(view->AlphaSort()) << "owner data is the program's to order";
}

TEST(ListViewSort, ColumnHeadersShowSortArrows) {
    TStdForm form;
    TListView* view = MakeReport(form);
    view->AddColumn("Size", 60);
    auto headerFormat = [&](int index) {
        // The header control belongs to the list view. Only the two arrow bits of a column's
        // format are kept.
        auto header = reinterpret_cast<HWND>(SendMessageW(view->Handle(), LVM_GETHEADER, 0, 0));
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, WPARAM(index), LPARAM(&item));
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    };
    struct Case {
        TSortArrow arrow;
        int format;
    } cases[] = {{TSortArrow::saUp, HDF_SORTUP}, {TSortArrow::saDown, HDF_SORTDOWN}, {TSortArrow::saNone, 0}};
    for (const Case& c : cases) {
        // Only column 1 is changed; column 0 has to stay without an arrow.
        view->Columns(1).SetSortArrow(c.arrow);
        EXPECT_EQ(headerFormat(1), c.format);
        EXPECT_EQ(headerFormat(0), 0) << "other columns keep no arrow";
    }
    // The usual pattern: a click on a column sorts by it and flips its arrow.
    view->OnColumnClick = [](TObject* sender, TListColumn& column) {
        // The sender is the list view itself. The cast goes through TComponent to reach it.
        auto& list = static_cast<TListView&>(*static_cast<TComponent*>(sender));
        for (int i = 0; i < list.ColumnCount(); ++i)
            if (&list.Columns(i) != &column)
                list.Columns(i).SetSortArrow(TSortArrow::saNone);
        // An arrow that is none or down becomes up, and an up arrow becomes down.
        column.SetSortArrow(column.SortArrow() == TSortArrow::saUp ? TSortArrow::saDown : TSortArrow::saUp);
    };
    auto header = reinterpret_cast<HWND>(SendMessageW(view->Handle(), LVM_GETHEADER, 0, 0));
    // Column 0 is 120 pixels wide and "Size" takes the next 60, so x = 150 lands on column 1.
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 5));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(150, 5));
    // The loop left column 1 with no arrow, so the first click sets it to up.
    EXPECT_EQ(headerFormat(1), HDF_SORTUP);
    view->Columns(1).SetCaption("Bytes");
    view->Columns(1).SetAlignment(TAlignment::taRightJustify);
    EXPECT_EQ(headerFormat(1), HDF_SORTUP) << "a caption or alignment keeps the arrow";
    view->SetMultiSelect(true); // a new window
    EXPECT_EQ(headerFormat(1), HDF_SORTUP) << "a new window shows the arrow again";
}

} // namespace
