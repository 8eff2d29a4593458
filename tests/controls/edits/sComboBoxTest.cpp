// Skinned combo boxes: the closed face (section, current item, the skin's
// button in its three states), the drop-down list drawn in the skin and
// selecting, read-only boxes, the inner edit kept from painting, and the
// colour, filter, font and extended boxes.
#include "controls/edits/sColorBox.h"
#include "controls/edits/sComboBox.h"
#include "controls/edits/sComboBoxEx.h"
#include "controls/edits/sFilterComboBox.h"
#include "controls/edits/sFontComboBox.h"

#include "../../vcl/LaterAction.h"
#include "EditSkins.h"
#include "windows/wrappers/vkScrollBar.h"
#include "vcl/vclApplication.h"
#include "vcl/vclButton.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vk;
using namespace vk::test;

namespace {

// The fixture's form is 420 x 320. The helpers build boxes, repaint them synchronously and read
// pixels from the skin cache or from the screen.
class ComboBoxTest : public TEditFormTest {
protected:
    ComboBoxTest() : TEditFormTest(420, 320) {}

    // Make adds the four sample items only when the box is still empty. Types that fill their own
    // list, such as the colour box with its colours or the filter box with its default entry, keep
    // theirs. HandleNeeded creates the window so that later messages reach a real control.
    template <class T = TsComboBox>
    T* Make(TComboBoxStyle style, int y = 20) {
        auto* box = new T(form.get());
        box->SetParent(form.get());
        box->SetBounds(20, y, 160, 22);
        box->SetStyle(style);
        if (box->Items().Count() == 0)
            for (const char* item : {"Alpha", "Beta", "Gamma", "Delta"})
                box->Items().Add(item);
        box->HandleNeeded();
        return box;
    }
    template <class T>
    static void Paint(T& box) {
        // This flags the background as changed so the skin cache is rebuilt rather than reused,
        // and only then redraws the box and its children.
        box.SkinData()->BackgroundChanged = true;
        RedrawWindow(box.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Application().ProcessMessages();
    }
    static TColor CacheAt(const TsCommonData& data, int x, int y) {
        // GDI may batch drawing calls, so they are flushed before the cache bitmap's pixels are
        // read.
        GdiFlush();
        return PixelAt(*data.Cache(), x, y);
    }
    // The area is clipped to the cache's size, and the scan stops at the first pixel of the
    // colour. An area lying wholly outside the cache returns false. For Rect(3, 3, button.Left -
    // 1, 19) on a 22-high cache, rows 3 to 18 are scanned.
    static bool CacheHolds(const TsCommonData& data, TRect area, TColor colour) {
        GdiFlush();
        const TvkBitmap& cache = *data.Cache();
        for (int y = std::max(0, area.Top); y < std::min(cache.Height(), area.Bottom); ++y)
            for (int x = std::max(0, area.Left); x < std::min(cache.Width(), area.Right); ++x)
                if (PixelAt(cache, x, y) == colour)
                    return true;
        return false;
    }
    // An item of an open list near its right end, as the screen shows it.
    static TColor ListPixel(HWND list, int index) {
        RECT r{};
        SendMessageW(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
        HDC dc = GetDC(list);
        // The sample is 3 pixels in from the item's right edge at mid-height, where the item's
        // background shows rather than its text. The mask keeps only the RGB bytes of GetPixel's
        // result.
        const TColor c = TColor(GetPixel(dc, r.right - 3, (r.top + r.bottom) / 2) & 0xFFFFFF);
        ReleaseDC(list, dc);
        return c;
    }
    // The pixel just inside the button's top-left corner is matched against the three border
    // colours. The index found is the state shown (the tests use 1 for hot and 2 for dropped
    // down). The method returns -1 when none matches.
    static int ButtonStateShown(TsCustomComboBox& box) {
        const TRect b = box.ButtonRect();
        const TColor c = CacheAt(*box.SkinData(), b.Left + 1, b.Top + 1);
        for (int s = 0; s < 3; ++s)
            if (c == kButtonBorder[s])
                return s;
        return -1;
    }
};

TEST_F(ComboBoxTest, TheFaceShowsSectionItemAndButtonInItsStates) {
    auto* box = Make(TComboBoxStyle::csDropDownList);
    box->SetItemIndex(1);
    Paint(*box);
    ASSERT_TRUE(box->SkinData()->IsSkinnedNow());
    // The box's own colour follows the skin's combo section.
    EXPECT_EQ(box->Color(), kComboBack);
    EXPECT_EQ(CacheAt(*box->SkinData(), 0, 10), kComboFrame0) << "the section's border";
    const TRect button = box->ButtonRect();
    // The button is as wide as the system's vertical scroll bar. Its right edge sits 2 pixels
    // inside the 160-wide box, inside the frame.
    EXPECT_EQ(button.Width(), GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(button.Right, 160 - 2);
    EXPECT_EQ(ButtonStateShown(*box), 0);
    EXPECT_TRUE(CacheHolds(*box->SkinData(), Rect(3, 3, button.Left - 1, 19), kComboText))
        << "the current item in the section's font colour";

    // Mouse entry turns both the button and the frame to their hot colours. The leave message
    // resets this before the dropped-down check, so the two states don't mix.
    box->Perform(CM_MOUSEENTER);
    Paint(*box);
    EXPECT_EQ(ButtonStateShown(*box), 1) << "hot";
    EXPECT_EQ(CacheAt(*box->SkinData(), 0, 10), kComboFrame1);
    box->Perform(CM_MOUSELEAVE);

    // While the list is dropped down the button shows state 2, and closing the list brings it back
    // to state 0.
    box->SetDroppedDown(true);
    Paint(*box);
    EXPECT_EQ(ButtonStateShown(*box), 2) << "pressed while dropped down";
    box->SetDroppedDown(false);
    Paint(*box);
    EXPECT_EQ(ButtonStateShown(*box), 0);

    box->SetFocus();
    Paint(*box);
    EXPECT_TRUE(CacheHolds(*box->SkinData(), Rect(3, 3, button.Left - 1, 19), kSelection))
        << "focused: the item in the selection's section";

    // On the screen as in the cache.
    HDC dc = GetDC(box->Handle());
    // After focusing, the screen is expected to show the hot border (index 1) at the same point
    // the cache was read.
    EXPECT_EQ(TColor(GetPixel(dc, button.Left + 1, button.Top + 1) & 0xFFFFFF), kButtonBorder[1]);
    ReleaseDC(box->Handle(), dc);
}

TEST_F(ComboBoxTest, TheDropDownListIsDrawnInTheSkinAndSelects) {
    auto* box = Make(TComboBoxStyle::csDropDownList);
    box->SetItemIndex(0);
    int selects = 0;
    // The selection event is only checked as a lower bound, at least once.
    box->OnSelect = [&](TObject*) { ++selects; };
    box->SetFocus();
    box->SetDroppedDown(true);
    Application().ProcessMessages();
    HWND list = box->ListHandle();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(IsWindowVisible(list));
    // Two Down keys in the open list move the highlight from item 0 to item 2. The list is redrawn
    // with erase before sampling, so the pixels reflect the new selection.
    SendMessageW(box->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(box->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(ListPixel(list, 2), kSelection) << "the selected item in the selection's section";
    EXPECT_EQ(ListPixel(list, 3), kComboBack) << "the others on the section's colour";
    // Enter closes the list and commits item 2 as the box's index.
    SendMessageW(box->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Application().ProcessMessages();
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_GE(selects, 1);
    // The drop-down count is never set in this test, so this checks its default of 16.
    EXPECT_EQ(box->DropDownCount(), 16);
}

TEST_F(ComboBoxTest, TheOpenListsScrollBarIsTheSkinsAndScrolls) {
    auto* box = Make(TComboBoxStyle::csDropDownList);
    // The 4 sample items plus 40 more give 44 items, and only 8 are visible, so the open list
    // needs a vertical scroll bar.
    for (int i = 0; i < 40; ++i)
        box->Items().Add("Item " + std::to_string(i));
    box->SetDropDownCount(8);
    box->SetItemIndex(0);
    // The fake scroll input is installed so the press below reads input.cursor. It is removed
    // again before the skin is switched off.
    TScrollInputFake input;
    SetScrollInput(&input);
    box->SetFocus();
    box->SetDroppedDown(true);
    Application().ProcessMessages();
    HWND list = box->ListHandle();
    ASSERT_TRUE(list && IsWindowVisible(list));
    // The open list's window must map to a TvkScrollWnd, and the box's ListWrapper must return
    // that same object.
    auto* bars = dynamic_cast<TvkScrollWnd*>(TvkMainWnd::Find(list));
    ASSERT_NE(bars, nullptr) << "the list is wrapped";
    EXPECT_EQ(box->ListWrapper(), bars);
    const TRect bar = bars->BarRect(SB_VERT);
    ASSERT_FALSE(bar.IsEmpty());
    // RDW_FRAME repaints the non-client area where the bar lives. GetWindowDC reads in window
    // coordinates, the same ones BarRect uses.
    RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetWindowDC(list);
    const int middle = (bar.Left + bar.Right) / 2;
    EXPECT_EQ(TColor(GetPixel(dc, middle, bar.Top + 3) & 0xFFFFFF), kScrollArrow) << "the upper arrow";
    EXPECT_EQ(TColor(GetPixel(dc, middle, bar.Bottom - 3) & 0xFFFFFF), kScrollArrow) << "the lower arrow";
    // The track is sampled just above the lower arrow, at Bottom - Width - 3. This assumes the
    // arrow button is as tall as the bar is wide.
    EXPECT_EQ(TColor(GetPixel(dc, middle, bar.Bottom - bar.Width() - 3) & 0xFFFFFF), kScrollTrack) << "the track";
    ReleaseDC(list, dc);

    // A press on the lower arrow scrolls the list by a line.
    RECT window{};
    GetWindowRect(list, &window);
    // The cursor is set in screen coordinates over the lower arrow, and the same point goes with
    // the non-client press. After the release, the top index must have moved by exactly one.
    input.cursor = POINT{window.left + middle, window.top + bar.Bottom - 3};
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    SendMessageW(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(input.cursor.x, input.cursor.y));
    SendMessageW(list, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top + 1);
    box->SetDroppedDown(false);
    SetScrollInput(nullptr);

    // Without a skin the list is the platform's again.
    skins.manager->SetActive(false);
    Application().ProcessMessages();
    EXPECT_EQ(TvkMainWnd::Find(list), nullptr);
    skins.manager->SetActive(true);
}

TEST_F(ComboBoxTest, AReadOnlyBoxDropsDownButIgnoresTypingAndPaste) {
    auto* list = Make(TComboBoxStyle::csDropDownList);
    list->SetItemIndex(0);
    list->SetReadOnly(true);
    list->SetFocus();
    // Down, and a 'G' that would jump to Gamma, must both leave the read-only box at index 0.
    SendMessageW(list->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(list->Handle(), WM_CHAR, 'G', 0);
    EXPECT_EQ(list->ItemIndex(), 0) << "keys change nothing";
    const TRect button = list->ButtonRect();
    // A press and release 3 pixels into the button still drops the list down while the box is
    // read-only.
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.Left + 3, 8));
    SendMessageW(list->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(button.Left + 3, 8));
    Application().ProcessMessages();
    EXPECT_TRUE(list->DroppedDown()) << "the mouse still drops it down";
    list->SetDroppedDown(false);

    auto* editable = Make(TComboBoxStyle::csDropDown, 60);
    editable->SetTextValue("Beta");
    editable->SetReadOnly(true);
    HWND edit = editable->EditHandle();
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    SendMessageW(edit, WM_CHAR, 'x', 0);
    // "pasted" goes on the clipboard as CF_UNICODETEXT: 14 bytes, which is 7 wide characters
    // including the terminator, in a 16-byte block. The same clipboard contents are pasted again
    // once the box is writable.
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 16);
    std::memcpy(GlobalLock(memory), L"pasted", 14);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(editable->Text(), "Beta") << "neither typing nor paste";
    editable->SetReadOnly(false);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_NE(editable->Text(), "Beta") << "writable again: the paste goes in";
}

TEST_F(ComboBoxTest, TheInnerEditPaintsOnlyWhileFocusedAndWritable) {
    auto* box = Make(TComboBoxStyle::csDropDown);
    box->SetTextValue("Gamma");
    Paint(*box);
    // Without focus, the text comes from the cached face image. The inner edit is suppressed again
    // when the box is read-only or disabled, even after it had the focus.
    EXPECT_TRUE(box->InnerEditSuppressed()) << "no focus: the skin's image shows the text";
    EXPECT_TRUE(CacheHolds(*box->SkinData(), Rect(3, 3, box->ButtonRect().Left - 1, 19), kComboText));
    SetFocus(box->EditHandle());
    Application().ProcessMessages();
    EXPECT_FALSE(box->InnerEditSuppressed());
    box->SetReadOnly(true);
    EXPECT_TRUE(box->InnerEditSuppressed());
    box->SetReadOnly(false);
    box->SetEnabled(false);
    EXPECT_TRUE(box->InnerEditSuppressed());
}

TEST_F(ComboBoxTest, TheColourBoxListsItsStyleAndShowsTheSwatch) {
    auto* colours = Make<TsColorBox>(TComboBoxStyle::csOwnerDrawFixed);
    // The default style lists 16 standard, 4 extended and 25 system colours, named by their cl
    // identifiers.
    EXPECT_EQ(colours->ColorCount(), 16 + 4 + 25) << "standard, extended and system colours";
    EXPECT_EQ(colours->ColorNames(0), "clBlack");
    // With the custom, none and default entries and only the standard colours, the list holds 3 +
    // 16 = 19 entries. The special entries come first, in the order Custom, None, Default, and
    // pretty names replace the cl identifiers.
    colours->SetColorStyle(cbStandardColors | cbIncludeNone | cbIncludeDefault | cbPrettyNames | cbCustomColor);
    ASSERT_EQ(colours->ColorCount(), 3 + 16);
    EXPECT_EQ(colours->ColorNames(0), "Custom...");
    EXPECT_EQ(colours->ColorNames(1), "None");
    EXPECT_EQ(colours->ColorNames(2), "Default");
    EXPECT_EQ(colours->ColorNames(3), "Black");
    colours->SetSelected(clNavy);
    EXPECT_EQ(colours->Selected(), clNavy);
    EXPECT_EQ(colours->ColorNames(colours->ItemIndex()), "Navy");
    Paint(*colours);
    EXPECT_TRUE(CacheHolds(*colours->SkinData(), Rect(3, 3, 40, 19), clNavy)) << "the swatch";
    // A colour that is not listed selects index 0, the custom entry, while Selected still returns
    // the exact colour.
    colours->SetSelected(0x123456);
    EXPECT_EQ(colours->ItemIndex(), 0) << "an unlisted colour is the custom one";
    EXPECT_EQ(colours->Selected(), TColor(0x123456));

    // Choosing the custom entry asks the colour dialog.
    {
        // The scheduled action returns false while no system dialog is showing. Once one appears,
        // it fills in three of the dialog's fields and confirms with OK.
        vktest::TLater choose([] {
            HWND dialog = vktest::ShowingSystemDialog();
            if (!dialog)
                return false;
            SetDlgItemInt(dialog, 706, 1, FALSE);
            SetDlgItemInt(dialog, 707, 2, FALSE);
            SetDlgItemInt(dialog, 708, 3, FALSE);
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        // clRed is selected first so that the colour chosen in the dialog is visibly different.
        colours->SetSelected(clRed);
        colours->SetFocus();
        // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is delivered by hand as CN_COMMAND.
        // That is what makes the custom entry open the colour dialog.
        SendMessageW(colours->Handle(), CB_SETCURSEL, 0, 0);
        colours->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), LPARAM(colours->Handle()));
    }
    EXPECT_EQ(colours->Selected(), TColor(RGB(1, 2, 3)));
}

TEST_F(ComboBoxTest, TheFilterBoxMakesOneItemPerPair) {
    auto* filter = Make<TsFilterComboBox>(TComboBoxStyle::csDropDownList);
    // With no filter set, the box holds one "All files (*.*)" item and its mask is "*.*".
    EXPECT_EQ(filter->Items().Count(), 1);
    EXPECT_EQ(filter->Items().Get(0), "All files (*.*)");
    EXPECT_EQ(filter->Mask(), "*.*");
    // The filter is read pairwise as description|mask. "Broken" with a blank mask still makes an
    // item, which puts "Pictures" third (index 2). The trailing "Dangling", which has no mask,
    // makes no item.
    filter->SetFilter("Skins (*.vkz)|*.vkz|Broken|  |Pictures|*.png;*.jpg|Dangling");
    ASSERT_EQ(filter->Items().Count(), 3);
    EXPECT_EQ(filter->Items().Get(2), "Pictures");
    filter->SetItemIndex(2);
    EXPECT_EQ(filter->Mask(), "*.png;*.jpg");
    // An empty filter leaves no items, and the mask falls back to "*.*".
    filter->SetFilter("");
    EXPECT_EQ(filter->Items().Count(), 0);
    EXPECT_EQ(filter->Mask(), "*.*");
}

TEST_F(ComboBoxTest, TheFontBoxListsTheSystemsFamilies) {
    auto* fonts = Make<TsFontComboBox>(TComboBoxStyle::csDropDownList);
    fonts->Items().Clear(); // the fixture's own items out
    // Reset refills the list with the system's font families, and that count is the baseline.
    fonts->Reset();
    const int all = fonts->Items().Count();
    ASSERT_GT(all, 0);
    const std::string first = fonts->Items().Get(0);
    // The validation event refuses the first family, so the next Reset lists one family fewer and
    // that name is gone.
    fonts->OnValidateFont = [&](TObject*, const std::string& name, bool& accept) { accept = name != first; };
    fonts->Reset();
    EXPECT_EQ(fonts->Items().Count(), all - 1);
    EXPECT_EQ(fonts->Items().IndexOf(first), -1);
    // With filter options of 0, no kind of font qualifies.
    fonts->SetFilterOptions(0);
    EXPECT_EQ(fonts->Items().Count(), 0) << "no kind wanted, none listed";
}

TEST_F(ComboBoxTest, TheExtendedBoxPaintsItsFaceFromTheSkin) {
    auto* box = new TsComboBoxEx(form.get());
    box->SetParent(form.get());
    box->SetBounds(20, 100, 160, 22);
    box->SetStyle(TComboBoxExStyle::csExDropDownList);
    box->AddItem("First");
    box->AddItem("Second");
    box->SetItemIndex(1);
    box->HandleNeeded();
    Paint(*box);
    ASSERT_TRUE(box->SkinData()->IsSkinnedNow());
    EXPECT_EQ(CacheAt(*box->SkinData(), 0, 10), kComboFrame0);
    const TRect button = box->ButtonRect();
    EXPECT_EQ(CacheAt(*box->SkinData(), button.Left + 1, button.Top + 1), kButtonBorder[0]);
    // The text area left of the button is drawn on the skin's edit background.
    EXPECT_TRUE(CacheHolds(*box->SkinData(), Rect(3, 3, button.Left - 1, 19), kEditBack)) << "the text area";
    // The inner combo shows the box's image.
    HWND combo = box->ComboHandle();
    // The test reads the box's button coordinates in the inner combo's DC. This expects the inner
    // combo to share the box's origin and to show the same image.
    RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(combo);
    EXPECT_EQ(TColor(GetPixel(dc, button.Left + 1, button.Top + 1) & 0xFFFFFF), kButtonBorder[0]);
    ReleaseDC(combo, dc);
}

TEST_F(ComboBoxTest, TheExtendedBoxsListIsDrawnInTheSkinAndSelects) {
    auto* box = new TsComboBoxEx(form.get());
    box->SetParent(form.get());
    box->SetBounds(20, 100, 160, 22);
    box->SetStyle(TComboBoxExStyle::csExDropDownList);
    for (const char* item : {"Alpha", "Beta", "Gamma", "Delta"})
        box->AddItem(item);
    box->SetItemIndex(0);
    box->HandleNeeded();
    Paint(*box);
    HWND combo = box->ComboHandle();
    SetFocus(combo);
    // The list is opened on the inner combo, and its list window is found through GetComboBoxInfo.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Application().ProcessMessages();
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    HWND list = info.hwndList;
    ASSERT_TRUE(list && IsWindowVisible(list));
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(ListPixel(list, 2), kSelection) << "the selected item in the selection's section";
    // Unlike the plain box, the other items lie on the box's own colour, converted to RGB in case
    // it is a system colour.
    EXPECT_EQ(ListPixel(list, 3), ColorToRGB(box->Color())) << "the others on the box's colour";
    RECT other{};
    SendMessageW(list, LB_GETITEMRECT, 3, LPARAM(&other));
    HDC dc = GetDC(list);
    int ink = 0; // the other item's caption in the box's font colour
    for (int y = other.top; y < other.bottom; ++y)
        for (int x = other.left; x < other.right; ++x)
            ink += TColor(GetPixel(dc, x, y) & 0xFFFFFF) == ColorToRGB(box->Font().Color());
    ReleaseDC(list, dc);
    EXPECT_GT(ink, 0);
    // Enter on the inner combo closes the list, and the extended box reports the committed index
    // 2.
    SendMessageW(combo, WM_KEYDOWN, VK_RETURN, 0);
    Application().ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(box->ItemIndex(), 2);
}

} // namespace
