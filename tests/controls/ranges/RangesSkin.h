/*
 * Generates a flat skin for the range controls and installs it in a temporary folder for the
 * tests. A master bitmap is drawn in code, with a grey ground, a row of 16 by 16 frames per item
 * and an 8 by 8 progress block. An Options.dat text gives every section its own colour and points
 * the track bar items at the frames. TRangesSkins writes four variants of the skin and points a
 * RoZiroVudediz at them, so tests can switch between skins by name.
 */
#pragma once
// A flat skin for the range controls: every section, item and state its own
// colour, so that one pixel of a cached image tells which part was painted.

#include "../../framework/SkinnedProbes.h"

#include <cstdio>
#include <string>

namespace vk::test {

// Section colours (0x00BBGGRR).
inline constexpr TColor kTrackColor = 0x102030, kTrackHot = 0x102031, kGaugeColor = 0x203040,
                        kGaugeFont = 0x000001, kProgressH = 0x00A000, kProgressV = 0x00A010,
                        kBar1H = 0x301010, kBar2H = 0x302020, kSliderH = 0x303030, kSliderHHot = 0x303031,
                        kBtnLeft = 0x304040, kBtnRight = 0x305050, kBar1V = 0x401010, kBar2V = 0x402020,
                        kSliderV = 0x403030, kBtnTop = 0x404040, kBtnBottom = 0x405050, kHotPart = 0x00F0F0;

// Items of the master picture's second row: three 16 x 16 frames each.
enum TRangeItem { riThumb, riThumbV, riTick, riChannel, riCount };

// Each item steps by 0x2000 and each frame by 0x20. For example riTick (2) frame 1 gives 0x600000
// + 0x4000 + 0x20 + 0x11 = 0x604031, so every item/frame pair below riCount has its own colour.
constexpr TColor RangeItemColor(int item, int frame) { return TColor(0x600000 + item * 0x2000 + frame * 0x20 + 0x11); }

// The bitmap is riCount * 48 = 192 wide and 48 high. Item i's three frames sit at y 16..31,
// starting at x = i * 48 + f * 16, so the progress block at y 40 never overlaps them.
inline std::string RangesMaster() {
    TvkBitmap bmp = NewBitmap32(riCount * 48, 48);
    FillPixels(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), 0x777777);
    for (int item = 0; item < riCount; ++item)
        for (int f = 0; f < 3; ++f)
            FillPixels(bmp, Bounds(item * 48 + f * 16, 16, 16, 16), RangeItemColor(item, f));
    // The progress blocks' picture: one 8 x 8 frame.
    FillPixels(bmp, Bounds(0, 40, 8, 8), kProgressH);
    // The BMP bytes go into a std::string so they can be written as file contents like the options
    // text.
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

// Writes the item's strip, from x item * 48 to item * 48 + 48 and y 16 to 32, as four-digit
// fields. The '^' form adds further fields and is used for the channel. For item 3 the x values
// are 0144 and 0192; the 64-byte buffer holds the longer '^' form with room to spare.
inline std::string RangeItem(int item, char kind = '@') {
    char text[64];
    if (kind == '^')
        std::snprintf(text, sizeof(text), "^%04d^0016^%04d^0032^0002^0002^0002^0002^3^0^0^0", item * 48, item * 48 + 48);
    else
        std::snprintf(text, sizeof(text), "@%04d@0016@%04d@0032@3@0", item * 48, item * 48 + 48);
    return text;
}

// withTrackItems false: a "TRACKBAR" section of colours alone; withThumbV
// false leaves the vertical thumb out.
// extraGlobal: more keys of "GLOBALINFO".
inline std::string RangesOptions(bool withTrackItems = true, bool withThumbV = true, TColor shift = 0,
                                 const std::string& extraGlobal = "") {
    // Every colour is XORed with shift. The "Other" skin, with shift 0x000100, therefore differs
    // from "Ranges" in the green byte of each colour while keeping the same sections.
    const auto n = [&](TColor c) { return std::to_string(c ^ shift); };
    const auto flat = [&](const char* name, TColor color, TColor hot) {
        return std::string("[") + name + "]\r\nSTATES=3\r\nCOLOR=" + n(color) + "\r\nHOTCOLOR=" + n(hot) + "\r\n";
    };
    std::string s = "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kGlobal) + "\r\n" +
                    extraGlobal;
    s += "[TRACKBAR]\r\nSTATES=2\r\nCOLOR=" + n(kTrackColor) + "\r\nHOTCOLOR=" + n(kTrackHot) + "\r\n";
    if (withTrackItems) {
        s += "SLIDERMASK=" + RangeItem(riThumb) + "\r\nTICKHORZ=" + RangeItem(riTick) + "\r\nTICKVERT=" +
             RangeItem(riTick) + "\r\nSLIDERCHANNEL=" + RangeItem(riChannel, '^') + "\r\n";
        if (withThumbV)
            s += "SLIDERVMASK=" + RangeItem(riThumbV) + "\r\n";
    }
    s += "[GAUGE]\r\nSTATES=1\r\nCOLOR=" + n(kGaugeColor) + "\r\nFONTCOLOR=" + n(kGaugeFont) + "\r\n";
    // The border mask points at the 8 by 8 block at (0, 40) drawn by RangesMaster.
    s += "[PROGRESSH]\r\nSTATES=1\r\nCOLOR=" + n(kProgressH) +
         "\r\nBORDERSMASK=^0000^0040^0008^0048^0002^0002^0002^0002^1^0^0^0\r\n";
    s += "[PROGRESSV]\r\nSTATES=1\r\nCOLOR=" + n(kProgressV) + "\r\n";
    // Scroll parts have three states and share kHotPart as their hot colour; only the horizontal
    // slider has its own hot colour.
    s += flat("SCROLLBAR1H", kBar1H, kHotPart) + flat("SCROLLBAR2H", kBar2H, kHotPart) +
         flat("SCROLLSLIDERH", kSliderH, kSliderHHot) + flat("SCROLLBTNLEFT", kBtnLeft, kHotPart) +
         flat("SCROLLBTNRIGHT", kBtnRight, kHotPart) + flat("SCROLLBAR1V", kBar1V, kHotPart) +
         flat("SCROLLBAR2V", kBar2V, kHotPart) + flat("SCROLLSLIDERV", kSliderV, kHotPart) +
         flat("SCROLLBTNTOP", kBtnTop, kHotPart) + flat("SCROLLBTNBOTTOM", kBtnBottom, kHotPart);
    s += "[PANEL]\r\nSTATES=1\r\nCOLOR=" + n(0x70A0B0) + "\r\n";
    return s;
}

// tmp is declared before manager, so manager is destroyed first while the skin files still exist.
// All four skins share one master bitmap. "Ranges" is selected and made the default.
struct TRangesSkins {
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TRangesSkins() {
        const auto put = [&](const std::string& name, const std::string& options) {
            tmp.Write("skins/" + name + "/Options.dat", options);
            tmp.Write("skins/" + name + "/MASTER.BMP", RangesMaster());
        };
        put("Ranges", RangesOptions());
        put("NoTrackItems", RangesOptions(false));
        put("NoThumbV", RangesOptions(true, false));
        put("Other", RangesOptions(true, true, 0x000100));
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Ranges");
        manager->SetIsDefault(true);
    }
};

} // namespace vk::test
