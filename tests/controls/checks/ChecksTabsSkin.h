#pragma once
// A flat skin for check boxes, radio buttons, group boxes and tabs: every
// section and state its own colour, the box glyphs and the close button
// items of "GLOBALINFO" a colour per item and frame, so that one pixel of a
// cached image tells which section, item and state was painted.

#include "../../framework/SkinnedProbes.h"

#include <cstdio>
#include <string>

namespace vk::test {

// Section colours (0x00BBGGRR).
inline constexpr TColor kCheckNormal = 0x103050, kCheckHot = 0x105030, kCheckFont = 0x000001,
                        kCheckHotFont = 0x000002, kRadioNormal = 0x203040, kRadioHot = 0x204030,
                        kGroupColor = 0x304050, kPage = 0x406070, kPageBottom = 0x406071, kPageLeft = 0x406072,
                        kPageRight = 0x406073, kTabNormal = 0x507080, kTabHot = 0x508070, kButtonTab = 0x608090,
                        kPanelBack = 0x70A0B0, kArrows = 0x6090A1, kArrowsHot = 0x6090A2;

// The glyph items in the master picture's second row, three 16 x 16 frames each.
enum TGlyphItem { giBoxChecked, giBoxUnchecked, giBoxGrayed, giRadioChecked, giRadioUnchecked, giClose, giCount };

// The colour of a frame of a glyph item.
constexpr TColor GlyphColor(int item, int frame) { return TColor(0x200000 + item * 0x2000 + frame * 0x20 + 0x11); }

inline std::string ChecksTabsMaster() {
    TvkBitmap bmp = NewBitmap32(6 * 48, 32);
    FillPixels(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), 0x777777);
    // The three-frame border of the flat probe skin at the top left.
    const TColor frames[3] = {kBorder0, kBorder1, 0x606060};
    for (int f = 0; f < 3; ++f) {
        FillPixels(bmp, Bounds(f * 12, 0, 12, 12), frames[f]);
        for (int y : {0, 1, 10, 11})
            for (int x : {0, 1, 10, 11})
                bmp.Row32(y)[f * 12 + x] = kKeyPixel;
    }
    for (int item = 0; item < giCount; ++item)
        for (int f = 0; f < 3; ++f)
            FillPixels(bmp, Bounds(item * 48 + f * 16, 16, 16, 16), GlyphColor(item, f));
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string GlyphItem(int item) {
    char text[32];
    std::snprintf(text, sizeof(text), "@%04d@0016@%04d@0032@3@0", item * 48, item * 48 + 48);
    return text;
}

// withGlyphs false leaves the box, radio and close items out.
inline std::string ChecksTabsOptions(bool withGlyphs = true, bool withSidePages = true) {
    const auto n = [](TColor c) { return std::to_string(c); };
    const std::string border = "BORDERSMASK=^0000^0000^0036^0012^0004^0004^0004^0004^3^0^0^0\r\n";
    std::string s = "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kGlobal) + "\r\n";
    if (withGlyphs)
        s += "BOXCHECKED=" + GlyphItem(giBoxChecked) + "\r\nBOXUNCHECKED=" + GlyphItem(giBoxUnchecked) +
             "\r\nBOXGRAYED=" + GlyphItem(giBoxGrayed) + "\r\nRADIOCHECKED=" + GlyphItem(giRadioChecked) +
             "\r\nRADIOUNCHECKED=" + GlyphItem(giRadioUnchecked) + "\r\nSICONCLOSE=" + GlyphItem(giClose) + "\r\n";
    s += "[CHECKBOX]\r\nSTATES=2\r\nCOLOR=" + n(kCheckNormal) + "\r\nHOTCOLOR=" + n(kCheckHot) +
         "\r\nFONTCOLOR=" + n(kCheckFont) + "\r\nHOTFONTCOLOR=" + n(kCheckHotFont) + "\r\n";
    s += "[RADIOBUTTON]\r\nSTATES=2\r\nCOLOR=" + n(kRadioNormal) + "\r\nHOTCOLOR=" + n(kRadioHot) +
         "\r\nFONTCOLOR=" + n(kCheckFont) + "\r\nHOTFONTCOLOR=" + n(kCheckHotFont) + "\r\n";
    s += "[GROUPBOX]\r\nSTATES=1\r\nCOLOR=" + n(kGroupColor) + "\r\nFONTCOLOR=" + n(kCheckFont) + "\r\n" + border;
    s += "[PAGECONTROL]\r\nSTATES=1\r\nCOLOR=" + n(kPage) + "\r\nFONTCOLOR=" + n(kCheckFont) + "\r\n";
    if (withSidePages) // the scroll arrows of tabs; the bare skin leaves them to "BUTTON"
        s += "[UPDOWNBTN]\r\nSTATES=3\r\nCOLOR=" + n(kArrows) + "\r\nHOTCOLOR=" + n(kArrowsHot) + "\r\n";
    if (withSidePages)
        s += "[PAGECONTROLBOTTOM]\r\nSTATES=1\r\nCOLOR=" + n(kPageBottom) + "\r\n[PAGECONTROLLEFT]\r\nSTATES=1\r\nCOLOR=" +
             n(kPageLeft) + "\r\n[PAGECONTROLRIGHT]\r\nSTATES=1\r\nCOLOR=" + n(kPageRight) + "\r\n";
    for (const char* tab : {"TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT"})
        s += std::string("[") + tab + "]\r\nSTATES=3\r\nCOLOR=" + n(kTabNormal) + "\r\nHOTCOLOR=" + n(kTabHot) +
             "\r\nFONTCOLOR=" + n(kCheckFont) + "\r\nHOTFONTCOLOR=" + n(kCheckHotFont) + "\r\n" + border;
    s += "[BUTTON]\r\nSTATES=3\r\nCOLOR=" + n(kButtonTab) + "\r\nHOTCOLOR=" + n(kButtonTab) +
         "\r\nFONTCOLOR=1\r\nHOTFONTCOLOR=2\r\n" + border;
    s += "[PANEL]\r\nSTATES=1\r\nCOLOR=" + n(kPanelBack) + "\r\n";
    return s;
}

// The skin (and a second of other colours to switch to, and one without
// glyph items) and a default manager showing it.
struct TChecksTabsSkins {
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TChecksTabsSkins() {
        tmp.Write("skins/Checks/Options.dat", ChecksTabsOptions());
        tmp.Write("skins/Checks/MASTER.BMP", ChecksTabsMaster());
        tmp.Write("skins/Bare/Options.dat", ChecksTabsOptions(false, false));
        tmp.Write("skins/Bare/MASTER.BMP", ChecksTabsMaster());
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Checks");
        manager->SetIsDefault(true);
    }
};

} // namespace vk::test
