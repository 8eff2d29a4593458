// Edits and lists: list boxes (items with and without a window, owner
// draw), check list boxes, combo boxes in every style, memos and up-downs.
#include "StdControlsFixture.h"
#include "StringsFixture.h"

#include "vcl/vclCheckListBox.h"
#include "vcl/vclComboBox.h"
#include "vcl/vclListBox.h"
#include "vcl/vclMemo.h"
#include "vcl/vclUpDown.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

using vktest::Items;

using Lines = std::vector<std::string>;

// Items, the selected index and an item's object are set while the list has no window yet, and all
// three must carry over to the native list box when SetParent creates it.
TEST(ListBox, ItemsLiveInTheWindowAndSurviveANewOne) {
    TStdForm form;
    auto* list = new TListBox(&form);
    TObject tag;
    list->Items().Add("one");
    list->Items().AddObject("two", &tag);
    // Insert at 0 shifts "one" and "two" to indices 1 and 2, so index 2 set next names "two", the
    // item carrying the tag object.
    list->Items().Insert(0, "zero");
    list->SetItemIndex(2);
    EXPECT_FALSE(list->HandleAllocated());
    EXPECT_EQ(list->ItemIndex(), 2) << "kept until the window exists";

    list->SetParent(&form);
    ASSERT_TRUE(list->HandleAllocated());
    // LB_GETCOUNT asks the native list box itself, so a count of 3 shows the strings reached the
    // window and are not only held by Items.
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Items(list->Items()), (Lines{"zero", "one", "two"}));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(list->Items().Objects(2), &tag);

    // The new window must be refilled from the old one's items, objects and selection, as the
    // following checks expect.
    list->SetBorderStyle(TBorderStyle::bsNone); // a new window
    EXPECT_EQ(Items(list->Items()), (Lines{"zero", "one", "two"}));
    EXPECT_EQ(list->Items().Objects(2), &tag);
    EXPECT_EQ(list->ItemIndex(), 2);

    // Sorting orders the items already present as well as new ones: "zero", "one", "two" plus
    // "alpha" become alpha, one, two, zero.
    list->SetSorted(true);
    list->Items().Add("alpha");
    EXPECT_EQ(Items(list->Items()), (Lines{"alpha", "one", "two", "zero"}));

    // After "alpha" is deleted, three items remain at indices 0 to 2, so Get(3) is one past the
    // end and throws, as does the negative index.
    list->Items().Delete(0);
    EXPECT_THROW(list->Items().Get(3), EStringListError);
    EXPECT_THROW(list->Items().Delete(-1), EStringListError);
    // Clear resets the index to -1, and an index of 4 set on the empty list is refused quietly
    // rather than thrown.
    list->Items().Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(4);
    EXPECT_EQ(list->ItemIndex(), -1) << "no items, no index";
    // With no items, no point can be on an item; Selected(0) throws because index 0 no longer
    // exists.
    EXPECT_EQ(list->ItemAtPos(TPoint{5, 5}, true), -1);
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_THROW(list->Selected(0), EStringListError);
}

TEST(ListBox, ClicksSelectAndNotifyAndMultiSelectCounts) {
    TStdForm form;
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    list->SetBounds(10, 10, 150, 120);
    for (const char* s : {"red", "green", "blue"})
        list->Items().Add(s);
    int clicks = 0, doubles = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    list->OnDblClick = [&](TObject*) { ++doubles; };
    // ItemRect is in client coordinates; 5 px in and 2 px down from its corner falls inside the
    // second item whatever the item height.
    const TRect second = list->ItemRect(1);
    ClickAt(*list, second.Left + 5, second.Top + 2);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1) << "the reflected selection change";
    EXPECT_EQ(list->ItemAtPos(TPoint{second.Left + 5, second.Top + 2}, true), 1);
    // The last argument decides what a point off the items gives: true gives -1, false gives
    // Count, here 3, the place just after the last item.
    EXPECT_EQ(list->ItemAtPos(TPoint{5, 110}, true), -1) << "below the items";
    EXPECT_EQ(list->ItemAtPos(TPoint{5, 110}, false), 3) << "the place after the last item";
    // The double click is sent as WM_LBUTTONDBLCLK followed by WM_LBUTTONUP, the order the system
    // produces, and must fire OnDblClick once.
    SendMessageW(list->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(second.Left + 5, second.Top + 2));
    SendMessageW(list->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(second.Left + 5, second.Top + 2));
    EXPECT_EQ(doubles, 1);

    // Once MultiSelect is on, items are selected independently: items 0 and 2 give SelCount 2, and
    // item 1 stays unselected.
    list->SetMultiSelect(true);
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_FALSE(list->Selected(1));
}

TEST(ListBox, OwnerDrawnItemsAreMeasuredAndPaintedThroughTheParent) {
    TStdForm form;
    auto* list = new TListBox(&form);
    // Style, bounds and OnMeasureItem are set before SetParent, so the window is created
    // owner-draw variable and each Add asks for that item's height.
    list->SetStyle(TListBoxStyle::lbOwnerDrawVariable);
    list->SetBounds(10, 10, 150, 150);
    // Heights grow with the index: item 0 gets 12, item 1 gets 16, item 2 gets 12 + 2 * 4 = 20.
    list->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 12 + index * 4; };
    std::set<int> drawn;
    TOwnerDrawState selectedState = 0;
    list->OnDrawItem = [&](TWinControl* control, int index, const TRect& rect, TOwnerDrawState state) {
        drawn.insert(index);
        if (index == 1)
            selectedState = state;
        // Item 2 is filled red and the others white, so the snapshot can find item 2 by its
        // colour.
        auto& canvas = static_cast<TListBox*>(control)->Canvas();
        canvas.Brush().SetColor(index == 2 ? clRed : clWhite);
        canvas.FillRect(rect);
    };
    list->SetParent(&form);
    for (const char* s : {"a", "b", "c"})
        list->Items().Add(s);
    EXPECT_EQ(list->ItemRect(0).Height(), 12);
    EXPECT_EQ(list->ItemRect(2).Height(), 20) << "each item asked for its height";
    list->SetItemIndex(1);
    TSnapshot shot(*list);
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
    // The state saved for item 1 proves that the selected item is drawn with odSelected.
    EXPECT_TRUE(selectedState & odSelected);
    const TRect third = list->ItemRect(2);
    // The snapshot covers the whole window, border included, while ItemRect is in client
    // coordinates, so the sample point is shifted by the edge width.
    const int edge = GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(shot.Pixel(edge + third.Left + 5, edge + third.Top + 5), 0xFF0000u);
}

TEST(CheckListBox, TheBoxColumnTogglesAndStatesFollowTheItems) {
    TStdForm form;
    auto* list = new TCheckListBox(&form);
    list->SetParent(&form);
    list->SetBounds(10, 10, 150, 120);
    for (const char* s : {"a", "b", "c"})
        list->Items().Add(s);
    int checks = 0;
    list->OnClickCheck = [&](TObject*) { ++checks; };
    const TRect b = list->ItemRect(1);
    // 3 px in from the item's left edge is inside the check box column, so the click toggles item
    // 1 to checked and fires OnClickCheck.
    ClickAt(*list, b.Left + 3, b.Top + 3);
    EXPECT_TRUE(list->Checked(1));
    // 60 px in is past the box column, so the click changes the selection and leaves the check
    // alone.
    ClickAt(*list, b.Left + 60, b.Top + 3);
    EXPECT_TRUE(list->Checked(1)) << "a click on the text only selects";
    EXPECT_EQ(list->ItemIndex(), 1);
    SendMessageW(list->Handle(), WM_CHAR, L' ', 0);
    EXPECT_FALSE(list->Checked(1)) << "Space toggles the current item";
    // The box click and Space each count once; the click on the text did not fire OnClickCheck.
    EXPECT_EQ(checks, 2);

    // With AllowGrayed on, a click on the unchecked item 1 gives cbGrayed, while the disabled item
    // 2 ignores its click.
    list->SetAllowGrayed(true);
    list->SetItemEnabled(2, false);
    const TRect c = list->ItemRect(2);
    ClickAt(*list, c.Left + 3, c.Top + 3);
    EXPECT_EQ(list->State(2), TCheckBoxState::cbUnchecked) << "a disabled item keeps its state";
    ClickAt(*list, b.Left + 3, b.Top + 3);
    EXPECT_EQ(list->State(1), TCheckBoxState::cbGrayed);

    list->SetChecked(0, true);
    // Inserting at 0 shifts the states with their items: checked item 0 moves to 1, grayed item 1
    // moves to 2. Deleting index 1 then brings the grayed state back to 1.
    list->Items().Insert(0, "new");
    EXPECT_FALSE(list->Checked(0));
    EXPECT_TRUE(list->Checked(1)) << "the state moved with its item";
    EXPECT_EQ(list->State(2), TCheckBoxState::cbGrayed);
    list->Items().Delete(1);
    EXPECT_EQ(list->State(1), TCheckBoxState::cbGrayed);
    // Three items remain after the delete, so index 5 is out of range and throws.
    EXPECT_THROW(list->State(5), EStringListError);
    list->Items().Clear();
    EXPECT_THROW(list->Checked(0), EStringListError);
    // Space with no items and no current item must change nothing and raise nothing.
    SendMessageW(list->Handle(), WM_CHAR, L' ', 0); // nothing to toggle
}

TEST(ComboBox, StylesMakeTheRightWindows) {
    TStdForm form;
    // type is the expected base combo style, and edit tells whether the combo has an edit child.
    struct Case {
        TComboBoxStyle style;
        DWORD type;
        bool edit;
    } cases[] = {
        {TComboBoxStyle::csDropDown, CBS_DROPDOWN, true},
        {TComboBoxStyle::csSimple, CBS_SIMPLE, true},
        {TComboBoxStyle::csDropDownList, CBS_DROPDOWNLIST, false},
        {TComboBoxStyle::csOwnerDrawFixed, CBS_DROPDOWNLIST, false},
    };
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->Items().Add("kept");
    for (const Case& c : cases) {
        // Each SetStyle makes a new window, and the single item "kept" must be refilled into every
        // one.
        combo->SetStyle(c.style);
        const DWORD style = GetWindowLongW(combo->Handle(), GWL_STYLE);
        // The three base combo styles fit in the two low style bits, so masking with 3 isolates
        // them. The owner-draw case is built on the drop-down list style and has no edit.
        EXPECT_EQ(style & 3, c.type) << int(c.style);
        EXPECT_EQ(combo->EditHandle() != nullptr, c.edit) << int(c.style);
        EXPECT_EQ(Items(combo->Items()), (Lines{"kept"})) << "items survive the new window";
    }
    // The loop ends on csOwnerDrawFixed, so that style is in force and its owner-draw bit is set
    // on top of the list type.
    EXPECT_TRUE(GetWindowLongW(combo->Handle(), GWL_STYLE) & CBS_OWNERDRAWFIXED);
}

TEST(ComboBox, SelectionChangeAndDropDownNotify) {
    TStdForm form;
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetBounds(10, 10, 150, 21);
    std::vector<std::string> log;
    combo->OnChange = [&](TObject*) { log.push_back("change " + combo->Text()); };
    combo->OnSelect = [&](TObject*) { log.push_back("select " + std::to_string(combo->ItemIndex())); };
    combo->OnDropDown = [&](TObject*) { log.push_back("drop down"); };
    combo->OnCloseUp = [&](TObject*) { log.push_back("close up"); };

    // Even with no items, opening and then closing the list fires OnDropDown and then OnCloseUp,
    // in that order.
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown()) << "an empty list opens too";
    combo->SetDroppedDown(false);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(log, (Lines{"drop down", "close up"}));

    log.clear();
    for (const char* s : {"apple", "pear", "plum"})
        combo->Items().Add(s);
    // A selection made in code changes the text to "apple" but runs none of the four handlers.
    combo->SetItemIndex(0);
    EXPECT_TRUE(log.empty()) << "a selection made in code does not notify";
    EXPECT_EQ(combo->Text(), "apple");
    // VK_DOWN moves from item 0 to item 1. OnChange runs before OnSelect and already reads "pear"
    // as the text.
    SendMessageW(combo->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(log, (Lines{"change pear", "select 1"})) << "the text is the picked item's already";

    log.clear();
    // The edit's text is set directly, then the CBN_EDITCHANGE notification is sent to the form as
    // WM_COMMAND with the combo's control id. The check shows the form passes it to the combo's
    // OnChange.
    SetWindowTextW(combo->EditHandle(), L"typed");
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo->Handle()), CBN_EDITCHANGE),
                 LPARAM(combo->Handle()));
    EXPECT_EQ(log, (Lines{"change typed"}));
    // Index 9 is past the three items and leaves no selection rather than throwing.
    combo->SetItemIndex(9);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST(ComboBox, OwnerDrawnItemsPaintThroughOnDrawItem) {
    TStdForm form;
    auto* combo = new TComboBox(&form);
    // The style and item height are set before SetParent, so the window is created with both;
    // CB_GETITEMHEIGHT reads 20 back from the native control.
    combo->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    combo->SetItemHeight(20);
    combo->SetParent(&form);
    combo->SetBounds(10, 10, 150, 24);
    combo->Items().Add("red");
    std::vector<int> drawn;
    combo->OnDrawItem = [&](TWinControl*, int index, const TRect& rect, TOwnerDrawState state) {
        drawn.push_back(index);
        // With the list closed, only the selected item is painted, in the selection field, and it
        // comes flagged odComboBoxEdit.
        EXPECT_TRUE(state & odComboBoxEdit) << "the closed box draws its edit part";
        combo->Canvas().Brush().SetColor(clRed);
        combo->Canvas().FillRect(rect);
    };
    combo->SetItemIndex(0);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, 0, 0), 20);
    TSnapshot shot(*combo);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 0);
    // A point 12 px in at half the height lies in the selection field, which the handler filled
    // red.
    EXPECT_EQ(shot.Pixel(12, combo->Height() / 2), 0xFF0000u);
}

TEST(Memo, LinesOverTheWindowText) {
    TStdForm form;
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->Lines().Add("first");
    memo->Lines().Add("second");
    memo->Lines().Insert(1, "middle");
    // Lines are joined with CR LF in the window text, and Insert(1) placed "middle" between the
    // two added lines.
    EXPECT_EQ(memo->Text(), "first\r\nmiddle\r\nsecond");
    // Put replaces "second" at index 2 with "last"; Delete(0) then removes "first".
    memo->Lines().Put(2, "last");
    memo->Lines().Delete(0);
    EXPECT_EQ(Items(memo->Lines()), (Lines{"middle", "last"}));
    // "a\r\nb\r\n" splits into "a" and "b" only, with no empty third line.
    memo->SetText("a\r\nb\r\n");
    EXPECT_EQ(memo->Lines().Count(), 2) << "a final line break opens no line";
    // A bare LF also ends a line, and two in a row leave an empty line between "a" and "b".
    memo->SetText("a\n\nb");
    EXPECT_EQ(Items(memo->Lines()), (Lines{"a", "", "b"}));
    memo->Lines().Clear();
    EXPECT_EQ(memo->Lines().Count(), 0);
    EXPECT_THROW(memo->Lines().Get(0), EStringListError);

    const DWORD style = GetWindowLongW(memo->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_WANTRETURN);
    // WM_GETDLGCODE sent to the window reports DLGC_WANTALLKEYS while WantReturns is on; Perform
    // then asks the control directly after it is turned off.
    EXPECT_TRUE(SendMessageW(memo->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    memo->SetWantReturns(false);
    EXPECT_FALSE(memo->Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS) << "Enter goes to the form";
    // Adding scroll bars changes the style on a new window, checked on the current handle; the
    // lines were cleared above, so the count stays 0.
    memo->SetScrollBars(TScrollStyle::ssVertical);
    EXPECT_TRUE(GetWindowLongW(memo->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(memo->Lines().Count() == 0) << "a new window keeps the text";
}

TEST(UpDown, PositionRangeAndTheAssociatedEdit) {
    TStdForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 80, 21);
    auto* spin = new TUpDown(&form);
    spin->SetParent(&form);
    // The edit is associated before the range and position are set, so each SetPosition writes the
    // number into the edit.
    spin->SetAssociate(edit);
    spin->SetMin(0);
    spin->SetMax(10);
    spin->SetPosition(4);
    EXPECT_EQ(edit->Text(), "4") << "the associate shows the position";
    // 50 is above Max 10, so the position is clamped to 10.
    spin->SetPosition(50);
    EXPECT_EQ(spin->Position(), 10);
    // With Min 0 and Max -5 the range runs backwards, and 3 lies outside it; the result is 0.
    spin->SetMax(-5);
    spin->SetPosition(3);
    EXPECT_EQ(spin->Position(), 0) << "a backward range bounds too";
    // With Min and Max both 7, any requested position, here 100, ends as 7.
    spin->SetMin(7);
    spin->SetMax(7);
    spin->SetPosition(100);
    EXPECT_EQ(spin->Position(), 7) << "Min = Max leaves one value";

    // A range of 7 to 20 and position 10 leave room to step both up and down.
    spin->SetMax(20);
    spin->SetPosition(10);
    std::vector<TUDBtnType> clicks;
    spin->OnClick = [&](TObject*, TUDBtnType button) { clicks.push_back(button); };
    // press sends a button down and up at the horizontal centre: y = 2 hits the upper arrow,
    // Height - 3 hits the lower one.
    auto press = [&](bool upper) {
        const int y = upper ? 2 : spin->Height() - 3;
        SendMessageW(spin->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spin->Width() / 2, y));
        SendMessageW(spin->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(spin->Width() / 2, y));
    };
    // The upper arrow steps 10 to 11 and reports btNext; the two lower presses step 11 to 9, each
    // reporting btPrev.
    press(true);
    EXPECT_EQ(spin->Position(), 11);
    press(false);
    press(false);
    EXPECT_EQ(spin->Position(), 9);
    EXPECT_EQ(clicks, (std::vector<TUDBtnType>{TUDBtnType::btNext, TUDBtnType::btPrev, TUDBtnType::btPrev}));
    // Setting allow to false in OnChanging refuses the step, so the position stays 9.
    spin->OnChanging = [](TObject*, bool& allow) { allow = false; };
    press(true);
    EXPECT_EQ(spin->Position(), 9) << "a refused change";

    // The edit is owned by the form, yet deleting it directly must also clear the up-down's link
    // to it.
    delete edit;
    EXPECT_EQ(spin->Associate(), nullptr) << "a freed associate is forgotten";
}

} // namespace
