/*
 * Builds a flat skin at run time, plus the helpers tests use to read back what wrappers paint.
 * WrapperMaster draws the master bitmap, and WrapperSkinOptions composes the options text that
 * names it and gives each section its colours. TWrapperSkins writes both into a temporary folder
 * twice, the second copy with another edit colour, then makes a default manager serving the first
 * with the demonstration class lists. Pump drains the thread's message queue; Printed has a window
 * paint itself into a fresh 32-bit bitmap, and Pixel reads one pixel of it back as a colour
 * comparable with the constants below.
 */
#pragma once
// A flat skin for wrapped windows, written at run time: every section,
// state, border and glyph has a colour of its own, so one pixel of what a
// wrapper painted tells which part it is. A manager serving it knows the
// standard controls as the demonstration program lists them.

#include "../../skin/vkSkinTestFolder.h"
#include "paint/sZudevGraph.h"
#include "paint/vkPicture.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"

#include <windows.h>

#include <memory>
#include <string>

namespace vk::test {

// Colours as 0x00BBGGRR.
inline constexpr TColor kEditColor = 0x30E0E0, kEditHot = 0x20F0F0, kEdgeNormal = 0x503010, kEdgeHot = 0x603020,
                        kCheckColor = 0x406080, kChecked[3] = {0x0000A0, 0x0000B0, 0x0000C0},
                        kUnchecked[3] = {0x00A000, 0x00B000, 0x00C000}, kGroupColor = 0x705030,
                        kGroupFrame = 0x102030, kPaneColor = 0x808040, kTabColor = 0x409040, kTabSelected = 0x40C040,
                        kStatusColor = 0x604060, kPanelFrame = 0x203040, kBar1 = 0x901010, kBar2 = 0x109010,
                        kThumb = 0x101090, kThumbHot = 0x2020A0, kArrowUp = 0x909000, kArrowUpHot = 0xA0A000,
                        kArrowDown = 0x009090, kDialogColor = 0x507090, kButtonColor = 0x8080C0,
                        kButtonHot = 0x9090D0, kGlobalColor = 0x777777, kPanelColor = 0x665544,
                        kTabFrame = 0x305070;

// A 100 x 40 bitmap in the key colour, with frame cells at x 0, 12 and 24 on rows 0 and 12, and
// check glyph strips at x 40 to 78: checked on rows 0 to 12, unchecked on rows 13 to 25.
inline std::string WrapperMaster() {
    TvkBitmap bmp = NewBitmap32(100, 40);
    FillPixels(bmp, Rect(0, 0, 100, 40), kKeyPixel);
    const auto frame = [&](int x, int y, TColor c) { // 12 x 12, margins 3, the centre see-through
        FillPixels(bmp, Bounds(x, y, 12, 12), c);
        FillPixels(bmp, Bounds(x + 3, y + 3, 6, 6), kKeyPixel);
    };
    frame(0, 0, kEdgeNormal);
    frame(12, 0, kEdgeHot);
    frame(0, 12, kGroupFrame);
    frame(24, 0, kPanelFrame);
    // A tab's frame whose last row is the key colour: that edge belongs under the pane.
    frame(24, 12, kTabFrame);
    // Row 23 is this frame's last row: the frame at y 12 covers rows 12 to 23.
    FillPixels(bmp, Bounds(24, 23, 12, 1), kKeyPixel);
    // Three glyph frames per state, each 13 pixels wide: f = 2 starts at 40 + 26 = 66 and ends at
    // 78.
    for (int f = 0; f < 3; ++f) {
        FillPixels(bmp, Bounds(40 + f * 13, 0, 13, 13), kChecked[f]);
        FillPixels(bmp, Bounds(40 + f * 13, 13, 13, 13), kUnchecked[f]);
    }
    // The BMP's bytes go back as a string, the same form as the options text written beside them.
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

// The edit argument changes only the EDIT section's COLOR; COMBOBOX keeps kEditColor, so the
// second skin differs from the first in that one value.
inline std::string WrapperSkinOptions(TColor edit = kEditColor) {
    const auto n = [](TColor c) { return std::to_string(c); };
    // Each section gets STATES (three unless given), COLOR, HOTCOLOR and font colours 1 and 2,
    // followed by more exactly as given; more must end in \r\n because the next section's header
    // is appended directly after it.
    const auto section = [&](const char* name, TColor color, TColor hot, const char* more = "", int states = 3) {
        return std::string("[") + name + "]\r\nSTATES=" + std::to_string(states) + "\r\nCOLOR=" + n(color) + "\r\nHOTCOLOR=" + n(hot) +
               "\r\nFONTCOLOR=1\r\nHOTFONTCOLOR=2\r\n" + more;
    };
    // n writes colours in decimal: kGlobalColor, 0x777777, becomes 7829367.
    return "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kGlobalColor) +
           "\r\nFONTCOLOR=0\r\nBORDERCOLOR=16711935\r\n"
           "BOXCHECKED=@0040@0000@0079@0013@3@0\r\nBOXUNCHECKED=@0040@0013@0079@0026@3@0\r\n"
           "RADIOCHECKED=@0040@0000@0079@0013@3@0\r\nRADIOUNCHECKED=@0040@0013@0079@0026@3@0\r\n" +
           "[EDIT]\r\nSTATES=2\r\nCOLOR=" + n(edit) + "\r\nHOTCOLOR=" + n(kEditHot) +
           "\r\nFONTCOLOR=128\r\nHOTFONTCOLOR=129\r\nBORDERSMASK=^0000^0000^0024^0012^0003^0003^0003^0003^2^0^0^0\r\n" +
           section("CHECKBOX", kCheckColor, kCheckColor) + "TRANSPARENCY=100\r\nHOTTRANSPARENCY=100\r\n" +
           section("GROUPBOX", kGroupColor, kGroupColor,
                   "BORDERSMASK=^0000^0012^0012^0024^0003^0003^0003^0003^1^0^0^0\r\n") +
           section("PAGECONTROL", kPaneColor, kPaneColor) + section("TABTOP", kTabColor, kTabSelected,
                   "BORDERSMASK=^0024^0012^0036^0024^0003^0003^0003^0003^1^0^0^0\r\n") +
           section("STATUSBAR", kStatusColor, kStatusColor,
                   "STATUSPANELMASK=^0024^0000^0036^0012^0003^0003^0003^0003^1^0^0^0\r\n") +
           section("SCROLLBAR1V", kBar1, kBar1) + section("SCROLLBAR2V", kBar2, kBar2) +
           section("SCROLLBAR1H", kBar1, kBar1) + section("SCROLLBAR2H", kBar2, kBar2) +
           section("SCROLLSLIDERV", kThumb, kThumbHot) + section("SCROLLSLIDERH", kThumb, kThumbHot) +
           section("SCROLLBTNTOP", kArrowUp, kArrowUpHot, "", 2) + section("SCROLLBTNBOTTOM", kArrowDown, kArrowDown) +
           section("SCROLLBTNLEFT", kArrowUp, kArrowUpHot) + section("SCROLLBTNRIGHT", kArrowDown, kArrowDown) +
           section("DIALOG", kDialogColor, kDialogColor) + section("FORM", kDialogColor, kDialogColor) +
           section("BUTTON", kButtonColor, kButtonHot) + section("PANEL", kPanelColor, kPanelColor) +
           section("COMBOBOX", kEditColor, kEditHot) + section("TRACKBAR", kGlobalColor, kGlobalColor) +
           section("TOOLBAR", kGlobalColor, kGlobalColor) + section("SPEEDBUTTON", kButtonColor, kButtonHot) +
           section("SPEEDBUTTON_SMALL", kButtonColor, kButtonHot);
}

// The class lists of the demonstration program.
inline ThirdPartyList DemoClassLists() {
    // Each list is one text of class names separated by newlines, so a test adds a class by
    // appending "\n" and its name.
    ThirdPartyList lists;
    lists.Texts[tkEdits] = "TEdit\nTMemo\nTMaskEdit\nTLabeledEdit\nTHotKey\nTListBox\nTCheckListBox\nTRichEdit";
    lists.Texts[tkButtons] = "TButton";
    lists.Texts[tkBitBtns] = "TBitBtn";
    lists.Texts[tkCheckBoxes] = "TCheckBox\nTRadioButton\nTGroupButton";
    lists.Texts[tkComboBoxes] = "TComboBox\nTColorBox";
    lists.Texts[tkGrids] = "TStringGrid\nTDrawGrid";
    lists.Texts[tkGroupBoxes] = "TGroupBox\nTRadioGroup";
    lists.Texts[tkListViews] = "TListView";
    lists.Texts[tkPanels] = "TPanel";
    lists.Texts[tkTreeViews] = "TTreeView";
    lists.Texts[tkPageControl] = "TPageControl";
    lists.Texts[tkTabControl] = "TTabControl";
    lists.Texts[tkToolBar] = "TToolBar";
    lists.Texts[tkStatusBar] = "TStatusBar";
    lists.Texts[tkSpeedButton] = "TSpeedButton";
    return lists;
}

// Two flat skins (the second with another edit colour) and a default
// manager serving the first.
struct TWrapperSkins {
    // Declared before manager, the folder outlives it, since members are destroyed in reverse
    // order.
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TWrapperSkins() {
        tmp.Write("skins/Flat/Options.dat", WrapperSkinOptions());
        tmp.Write("skins/Flat/MASTER.BMP", WrapperMaster());
        tmp.Write("skins/Other/Options.dat", WrapperSkinOptions(0x224466));
        tmp.Write("skins/Other/MASTER.BMP", WrapperMaster());
        // Made with no owner, the manager lives as long as this object's unique_ptr.
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetThirdParty(DemoClassLists());
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Flat");
        manager->SetIsDefault(true);
    }
};

// Each round empties the queue until PeekMessageW finds nothing; the next round looks again for
// messages that arrived meanwhile.
inline void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// What a window paints of itself into a context: the whole window with
// WM_PRINT, or the client area with WM_PRINTCLIENT.
inline TvkBitmap Printed(HWND window, bool whole) {
    RECT r{};
    // Moved to the origin, the window rectangle gives the full size; the client rectangle already
    // starts at 0, 0.
    if (whole)
        GetWindowRect(window, &r), OffsetRect(&r, -r.left, -r.top);
    else
        GetClientRect(window, &r);
    // At least 1 x 1, so a window of zero width or height still gets a bitmap.
    TvkBitmap shot = NewBitmap32(std::max(1L, r.right), std::max(1L, r.bottom));
    {
        // The context lives only in this block, so it is gone before the bitmap is flushed and
        // returned.
        TvkMemoryDC dc(shot);
        SendMessageW(window, whole ? WM_PRINT : WM_PRINTCLIENT, WPARAM(dc.Handle()),
                     whole ? PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND : PRF_CLIENT | PRF_ERASEBKGND);
    }
    // GDI may batch drawing; flushing makes it reach the bitmap before a test reads pixels.
    GdiFlush();
    return shot;
}

// The stored pixel passes through SwapRB and loses its top byte, giving a value that is compared
// directly with the 0x00BBGGRR constants above.
inline TColor Pixel(const TvkBitmap& b, int x, int y) { return TColor(SwapRB(b.Row32(y)[x]) & 0xFFFFFF); }

} // namespace vk::test
