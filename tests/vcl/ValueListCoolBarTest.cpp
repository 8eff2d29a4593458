// The value list editor over the string grid, and the cool bar over the
// system's rebar with its bands as a collection.
#include "StdControlsFixture.h"

#include "vcl/vclCoolBar.h"
#include "vcl/vclEdit.h"
#include "vcl/vclValueListEditor.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

// The grid shows a title row at row 0 above one row per line of Strings, so line n sits at grid
// row n+1. With three lines the row count is 4. Keys maps a grid row back to a line's key and
// gives an empty string for the title row and for rows past the last line.
TEST(ValueListEditor, LinesShowAsKeysAndValuesUnderTheTitles) {
    TStdForm form;
    auto* list = new TValueListEditor(&form);
    list->SetParent(&form);
    EXPECT_STREQ(list->ClassName(), "TValueListEditor");
    EXPECT_EQ(list->RowCount(), 2) << "titles and one empty row";
    EXPECT_EQ(list->Cells(0, 0), "Key");
    EXPECT_EQ(list->Cells(1, 0), "Value");
    int changes = 0;
    list->OnStringsChange = [&](TObject*) { ++changes; };
    // Setting the whole text must raise OnStringsChange at least once; the trailing "Empty=" line
    // gives a key whose value is an empty string.
    list->Strings().SetText("Name=Vesperkit\r\nVersion=7.31\r\nEmpty=\r\n");
    EXPECT_GE(changes, 1);
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->Cells(0, 1), "Name");
    EXPECT_EQ(list->Cells(1, 2), "7.31");
    EXPECT_EQ(list->Keys(3), "Empty");
    EXPECT_EQ(list->Keys(0), "") << "the title row has no key";
    EXPECT_EQ(list->Keys(9), "");
    // Lookup by key matches "version" to the "Version" line, so Values and SetValues find keys
    // whatever their case.
    EXPECT_EQ(list->Values("version"), "7.31") << "keys ignore case";
    // SetValues replaces the value of an existing key in place and appends a new "key=value" line
    // for an unknown key, which then shows at grid row 4 (line index 3 plus the title row).
    list->SetValues("Version", "8.0");
    list->SetValues("Added", "yes");
    EXPECT_EQ(list->Strings().Text(), "Name=Vesperkit\r\nVersion=8.0\r\nEmpty=\r\nAdded=yes\r\n");
    EXPECT_EQ(list->Cells(1, 4), "yes");
    list->SetKeys(1, "Title");
    EXPECT_EQ(list->Strings()[0], "Title=Vesperkit");

    int row = 0;
    ASSERT_TRUE(list->FindRow("Empty", row));
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(list->FindRow("Missing", row));
    // TitleCaptions feeds the fixed title row, so changing entry 0 relabels the key column's
    // heading.
    list->TitleCaptions().Put(0, "Property");
    EXPECT_EQ(list->Cells(0, 0), "Property");

    // Without titles the lines start at row 0.
    list->SetDisplayOptions(doAutoColResize);
    EXPECT_EQ(list->FixedRows(), 0);
    EXPECT_EQ(list->Cells(0, 0), "Title");
    ASSERT_TRUE(list->FindRow("Empty", row));
    EXPECT_EQ(row, 2);
    // With auto column resizing, the two column widths plus two grid lines add up exactly to the
    // client width.
    EXPECT_EQ(list->ColWidths(0) + list->ColWidths(1) + 2 * list->GridLineWidth(), list->ClientWidth())
        << "the two columns share the width";
}

// InsertRow returns the grid row of the new line, with the title at row 0; a third argument of
// true appends after the last line, false inserts before the current row.
TEST(ValueListEditor, InsertingAndDeletingRowsFollowTheKeyRules) {
    TStdForm form;
    auto* list = new TValueListEditor(&form);
    list->SetParent(&form);
    list->Strings().SetText("A=1\r\nB=2\r\n");
    // With A and B at rows 1 and 2, appending C lands at row 3.
    EXPECT_EQ(list->InsertRow("C", "3", true), 3);
    list->SetRow(1);
    EXPECT_EQ(list->InsertRow("Z", "0", false), 1) << "before the current row";
    EXPECT_EQ(list->Strings().CommaText(), "Z=0,A=1,B=2,C=3");
    // Appending after four lines gives row 5, and a second "A" key is accepted while keyUnique is
    // off.
    EXPECT_EQ(list->InsertRow("A", "again", true), 5) << "duplicates are allowed without keyUnique";
    list->SetKeyOptions(keyUnique);
    // Once keyUnique is set, a key equal to an existing one when case is ignored ("b" against "B")
    // throws EValueListError, and so does renaming a row's key to one already in use.
    EXPECT_THROW(list->InsertRow("b", "x", true), EValueListError);
    EXPECT_THROW(list->SetKeys(1, "C"), EValueListError);
    // DeleteRow takes grid rows: row 5 removes "A=again", then row 1 removes "Z=0"; the title row
    // and rows past the lines are ignored.
    list->DeleteRow(5);
    list->DeleteRow(1);
    list->DeleteRow(0);  // the title row: nothing
    list->DeleteRow(42); // past the lines: nothing
    EXPECT_EQ(list->Strings().CommaText(), "A=1,B=2,C=3");

    // The user's keys: Insert adds, Ctrl+Delete removes, only as the options allow.
    list->SetFocus();
    list->SetRow(2);
    // The Insert key-down goes straight to the grid window; the count stays at 3 because adding is
    // not allowed yet.
    SendMessageW(list->Handle(), WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(list->Strings().Count(), 3) << "keyAdd is off";
    list->SetKeyOptions(keyAdd | keyDelete);
    // Setting keyAdd and keyDelete also turns on keyEdit, because an added row has to be editable.
    EXPECT_TRUE(list->KeyOptions() & keyEdit) << "adding needs editing";
    // With the current row at 2 (line "B=2"), Insert puts an empty "=" line before it, and that
    // new row becomes current.
    SendMessageW(list->Handle(), WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(list->Strings().CommaText(), "A=1,=,B=2,C=3");
    EXPECT_EQ(list->Row(), 2);
    // Ctrl is pressed only in this thread's keyboard state, with high bit 0x80 set before Delete
    // is sent and cleared right after. The key-down therefore arrives as Ctrl+Delete and removes
    // the empty line at the current row.
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(list->Handle(), WM_KEYDOWN, VK_DELETE, 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(list->Strings().CommaText(), "A=1,B=2,C=3");

    // ItemProps keeps one object per key: asking again for "B" gives the same reference, and a key
    // that was never given a pick list reports none.
    TItemProp& prop = list->ItemProps("B");
    prop.EditStyle = TEditStyle::esPickList;
    prop.PickList().Add("2");
    prop.PickList().Add("22");
    EXPECT_EQ(&list->ItemProps("B"), &prop) << "one set of properties per key";
    EXPECT_TRUE(list->ItemProps("B").HasPickList());
    EXPECT_FALSE(list->ItemProps("A").HasPickList());
}

// Reads the fields chosen by the mask for one band straight from the rebar window, so the checks
// see what the control holds rather than what the band objects report.
REBARBANDINFOW BandInfo(TCoolBar& bar, int index, UINT mask) {
    REBARBANDINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    SendMessageW(bar.Handle(), RB_GETBANDINFOW, WPARAM(index), LPARAM(&info));
    return info;
}

// Text has to be read into the caller's buffer: lpText points at a zeroed 64-character array and
// cch gives its size. The result is whatever the rebar copied there, or empty when the band shows
// no text.
std::wstring BandText(TCoolBar& bar, int index) {
    wchar_t text[64]{};
    REBARBANDINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_TEXT;
    info.lpText = text;
    info.cch = 64;
    SendMessageW(bar.Handle(), RB_GETBANDINFOW, WPARAM(index), LPARAM(&info));
    return text;
}

TEST(CoolBar, BandsFollowTheCollection) {
    TStdForm form;
    auto* bar = new TCoolBar(&form);
    bar->SetParent(&form);
    vktest::TPictures pictures;
    bar->SetImages(&pictures.list);
    auto* edit = new TEdit(&form);
    // Adding to the collection creates a band in the rebar, and setting a band's control makes the
    // bar its parent, both as a component and as a window.
    TCoolBand* first = bar->Bands().Add();
    first->SetText("Address");
    first->SetControl(edit);
    first->SetImageIndex(1);
    first->SetMinWidth(40);
    TCoolBand* second = bar->Bands().Add();
    second->SetText("Links");
    second->SetBreak(false);
    second->SetMinHeight(30);
    ASSERT_EQ(bar->WindowBandCount(), 2);
    EXPECT_EQ(edit->Parent(), bar);
    EXPECT_EQ(GetParent(edit->Handle()), bar->Handle());
    EXPECT_EQ(BandText(*bar, 0), L"Address");
    REBARBANDINFOW info = BandInfo(*bar, 0, RBBIM_CHILD | RBBIM_IMAGE | RBBIM_CHILDSIZE | RBBIM_STYLE);
    EXPECT_EQ(info.hwndChild, edit->Handle());
    EXPECT_EQ(info.iImage, 1);
    EXPECT_EQ(info.cxMinChild, 40u);
    // The first band was never given SetBreak yet has RBBS_BREAK, so new bands start with a break;
    // the second band cleared it, which puts both on one row.
    EXPECT_TRUE(info.fStyle & RBBS_BREAK);
    info = BandInfo(*bar, 1, RBBIM_STYLE | RBBIM_CHILDSIZE);
    EXPECT_FALSE(info.fStyle & RBBS_BREAK);
    EXPECT_EQ(info.cyMinChild, 30u);
    EXPECT_EQ(SendMessageW(bar->Handle(), RB_GETROWCOUNT, 0, 0), 1) << "both bands on one row";
    EXPECT_TRUE(IsWindowVisible(edit->Handle()));
    EXPECT_GT(first->Width(), 40);

    // Each case changes the second band and lists the style bits that must then be set and the
    // bits that must be clear. The cases run in order on the same band, so "hidden" still expects
    // the fixed size from the case before it, and "shown" checks only that RBBS_HIDDEN is gone.
    struct Case {
        const char* what;
        std::function<void()> change;
        UINT styleOn, styleOff;
    } cases[] = {
        {"fixed size", [&] { second->SetFixedSize(true); }, RBBS_FIXEDSIZE, 0},
        {"hidden", [&] { second->SetVisible(false); }, RBBS_HIDDEN | RBBS_FIXEDSIZE, 0},
        {"shown", [&] { second->SetVisible(true); }, 0, RBBS_HIDDEN},
        {"break", [&] { second->SetBreak(true); }, RBBS_BREAK, 0},
    };
    for (const Case& c : cases) {
        c.change();
        const UINT style = BandInfo(*bar, 1, RBBIM_STYLE).fStyle;
        EXPECT_EQ(style & c.styleOn, c.styleOn) << c.what;
        EXPECT_EQ(style & c.styleOff, 0u) << c.what;
    }

    // Order, insertion and deletion.
    second->SetIndex(0);
    // Moving the second band to index 0 reorders the rebar too, and the edit's band follows to
    // index 1.
    EXPECT_EQ(BandText(*bar, 0), L"Links");
    EXPECT_EQ(BandInfo(*bar, 1, RBBIM_CHILD).hwndChild, edit->Handle());
    // Insert at 1 places the new band between the two and pushes "Address" to index 2; deleting
    // index 0 ("Links") then leaves Middle followed by Address.
    TCoolBand* middle = static_cast<TCoolBand*>(bar->Bands().Insert(1));
    middle->SetText("Middle");
    EXPECT_EQ(BandText(*bar, 1), L"Middle");
    EXPECT_EQ(BandText(*bar, 2), L"Address");
    bar->Bands().Delete(0);
    ASSERT_EQ(bar->WindowBandCount(), 2);
    EXPECT_EQ(BandText(*bar, 0), L"Middle");

    // With ShowText off, the rebar bands hold no text when read back through the band info;
    // turning it back on restores it.
    bar->SetShowText(false);
    EXPECT_EQ(BandText(*bar, 1), L"");
    bar->SetShowText(true);

    // Bar styles, and the bands in a new window.
    bar->SetFixedOrder(true);
    // Fixed order sets RBS_FIXEDORDER, and the none border style clears RBS_BANDBORDERS. After
    // these style changes the rebar still holds both bands, with the edit at index 1.
    bar->SetBandBorderStyle(TCoolBandBorderStyle::bsNone);
    const DWORD style = DWORD(GetWindowLongPtrW(bar->Handle(), GWL_STYLE));
    EXPECT_TRUE(style & RBS_FIXEDORDER);
    EXPECT_FALSE(style & RBS_BANDBORDERS);
    ASSERT_EQ(bar->WindowBandCount(), 2);
    EXPECT_EQ(BandInfo(*bar, 1, RBBIM_CHILD).hwndChild, edit->Handle());

    // A freed control leaves its band; a freed list leaves the bar.
    delete edit;
    // Deleting the edit clears both the band's Control and the rebar band's child handle.
    EXPECT_EQ(first->Control(), nullptr);
    EXPECT_EQ(BandInfo(*bar, 1, RBBIM_CHILD).hwndChild, nullptr);
}

TEST(CoolBar, AutoSizeVerticalAndTheUsersMoves) {
    TStdForm form;
    auto* bar = new TCoolBar(&form);
    bar->SetParent(&form);
    bar->SetAutoSize(true);
    // A band's least height counts where it holds a control.
    auto* a = bar->Bands().Add();
    a->SetText("One");
    // With AutoSize on, the bar's height has to cover this band's minimum height of 24 once the
    // band holds an edit.
    a->SetMinHeight(24);
    a->SetControl(new TEdit(&form));
    const int oneRow = bar->Height();
    EXPECT_GE(oneRow, 24);
    auto* b = bar->Bands().Add();
    b->SetText("Two");
    b->SetMinHeight(24);
    b->SetControl(new TEdit(&form));
    // The second band breaks by default, so it starts a second row; the auto-sized bar grows and
    // matches the rebar's own bar height.
    EXPECT_GT(bar->Height(), oneRow) << "a second row of bands";
    EXPECT_EQ(bar->Height(), int(SendMessageW(bar->Handle(), RB_GETBARHEIGHT, 0, 0)));

    // The user moves a band in front of the other: the collection follows and OnChange fires.
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    // RB_MOVEBAND moves band 1 to index 0 in the rebar only. The collection catches up when the
    // form receives RBN_LAYOUTCHANGED, built here by hand with the bar's control id. It then
    // reorders its items to match the rebar and fires OnChange once.
    SendMessageW(bar->Handle(), RB_MOVEBAND, 1, 0);
    NMHDR header{bar->Handle(), UINT_PTR(GetDlgCtrlID(bar->Handle())), UINT(RBN_LAYOUTCHANGED)};
    SendMessageW(form.Handle(), WM_NOTIFY, header.idFrom, LPARAM(&header));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar->Bands().Items(0), b);
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(BandText(*bar, 0), L"Two");
    // After the reorder, the moved-back band's Width reads as positive.
    EXPECT_GT(a->Width(), 0);

    // SetVertical sets CCS_VERT on the bar's window, and the rebar still holds both bands
    // afterwards.
    bar->SetVertical(true);
    EXPECT_TRUE(GetWindowLongPtrW(bar->Handle(), GWL_STYLE) & CCS_VERT);
    EXPECT_EQ(bar->WindowBandCount(), 2);
}

// Bands that wrap on a narrow bar go back to their row when it grows (a
// bar made while its page is not laid out yet starts narrow).
TEST(CoolBar, WrappedBandsReturnToTheirRowWhenTheBarGrows) {
    TStdForm form;
    auto* panel = new TWinControl(&form);
    // The panel is 60 wide, less than the first band's minimum of 120, so the second band wraps to
    // a second row even though its break is off.
    panel->SetBounds(0, 0, 60, 100);
    panel->SetParent(&form);
    auto* bar = new TCoolBar(&form);
    bar->SetParent(panel);
    bar->SetAutoSize(true);
    TCoolBand* a = bar->Bands().Add();
    a->SetText("Address");
    a->SetControl(new TEdit(&form));
    a->SetMinWidth(120);
    TCoolBand* b = bar->Bands().Add();
    b->SetText("Zoom");
    b->SetControl(new TEdit(&form));
    b->SetBreak(false);
    EXPECT_EQ(SendMessageW(bar->Handle(), RB_GETROWCOUNT, 0, 0), 2) << "no room on one row";
    const int twoRows = bar->Height();
    // Widening the panel to 700 widens the bar, and both bands go back to one row. The second band
    // still has no break style, the auto-sized bar gets shorter, and Break stays false.
    panel->SetWidth(700);
    EXPECT_EQ(SendMessageW(bar->Handle(), RB_GETROWCOUNT, 0, 0), 1);
    EXPECT_FALSE(BandInfo(*bar, 1, RBBIM_STYLE).fStyle & RBBS_BREAK);
    EXPECT_LT(bar->Height(), twoRows);
    EXPECT_FALSE(b->Break());
}

} // namespace
