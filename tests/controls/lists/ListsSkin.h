#pragma once
// A flat skin for the lists: the range controls' skin with an "EDIT"
// section, a two-state "SELECTION", column headers, the box glyphs of
// "GLOBALINFO" and the scroll buttons' arrows, each its own colour. A second
// skin leaves "SELECTION" and "COLHEADER" out.

#include "../ranges/RangesSkin.h"

namespace vk::test {

inline constexpr TColor kEditColor = 0x20E0E0, kEditFont = 0x000080, kSelection = 0xA04020, kSelectionHot = 0xA04021,
                        kSelectionFont = 0x000003, kHeader = 0x5080A0, kHeaderHot = 0x5080A1, kHeaderPressed = 0x5080A2,
                        kButtonColor = 0x6090B0, kBareSelection = 0x30C060,
                        kHeaderFrame = 0x406070;

// Items of the list master picture's third row: three 16 x 16 frames each.
enum TListGlyph { lgBoxChecked, lgBoxUnchecked, lgBoxGrayed, lgArrowDown, lgArrowUp, lgCount };

constexpr TColor ListGlyphColor(int item, int frame) { return TColor(0x700000 + item * 0x2000 + frame * 0x20 + 0x13); }

inline std::string ListsMaster() {
    TvkBitmap bmp = NewBitmap32(std::max(int(riCount), int(lgCount)) * 48, 64);
    FillPixels(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), 0x777777);
    for (int item = 0; item < riCount; ++item)
        for (int f = 0; f < 3; ++f)
            FillPixels(bmp, Bounds(item * 48 + f * 16, 16, 16, 16), RangeItemColor(item, f));
    FillPixels(bmp, Bounds(0, 40, 8, 8), kProgressH);
    // The column headers' frame: its outer row and column are the key colour.
    FillPixels(bmp, Bounds(0, 0, 12, 12), kHeaderFrame);
    FillPixels(bmp, Bounds(3, 3, 6, 6), kKeyPixel);
    FillPixels(bmp, Bounds(0, 11, 12, 1), kKeyPixel);
    FillPixels(bmp, Bounds(11, 0, 1, 12), kKeyPixel);
    for (int item = 0; item < lgCount; ++item)
        for (int f = 0; f < 3; ++f)
            FillPixels(bmp, Bounds(item * 48 + f * 16, 48, 16, 16), ListGlyphColor(item, f));
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string ListGlyph(int item) {
    char text[64];
    std::snprintf(text, sizeof(text), "@%04d@0048@%04d@0064@3@0", item * 48, item * 48 + 48);
    return text;
}

inline std::string ListsOptions(bool withSelection = true, TColor shift = 0) {
    const auto n = [&](TColor c) { return std::to_string(c ^ shift); };
    std::string s = RangesOptions(true, true, shift,
                                  "BOXCHECKED=" + ListGlyph(lgBoxChecked) + "\r\nBOXUNCHECKED=" +
                                      ListGlyph(lgBoxUnchecked) + "\r\nBOXGRAYED=" + ListGlyph(lgBoxGrayed) + "\r\n");
    // Without "SELECTION" the selection takes the menu items' hot colour.
    s += "[MENUITEM]\r\nSTATES=2\r\nCOLOR=" + n(kEditColor) + "\r\nHOTCOLOR=" + n(kBareSelection) +
         "\r\nHOTFONTCOLOR=" + n(kSelectionFont) + "\r\n";
    s += "[EDIT]\r\nSTATES=2\r\nCOLOR=" + n(kEditColor) + "\r\nHOTCOLOR=" + n(kEditColor) + "\r\nFONTCOLOR=" +
         n(kEditFont) + "\r\nHOTFONTCOLOR=" + n(kEditFont) + "\r\n";
    s += "[BUTTON]\r\nSTATES=3\r\nCOLOR=" + n(kButtonColor) + "\r\nHOTCOLOR=" + n(kButtonColor) + "\r\n";
    if (withSelection) {
        s += "[SELECTION]\r\nSTATES=2\r\nCOLOR=" + n(kSelection) + "\r\nHOTCOLOR=" + n(kSelectionHot) +
             "\r\nFONTCOLOR=" + n(kSelectionFont) + "\r\nHOTFONTCOLOR=" + n(kSelectionFont) + "\r\n";
        s += "[COLHEADER]\r\nSTATES=3\r\nCOLOR=" + n(kHeader) + "\r\nHOTCOLOR=" + n(kHeaderHot) + "\r\nFONTCOLOR=" +
             n(kEditFont) + "\r\nBORDERSMASK=^0000^0000^0012^0012^0003^0003^0003^0003^1^0^0^0\r\n";
    }
    // The scroll buttons' sections exist already: their arrows go in there.
    const auto addTo = [&](const std::string& section, const std::string& line) {
        const std::string header = "[" + section + "]\r\n";
        s.insert(s.find(header) + header.size(), line + "\r\n");
    };
    addTo("SCROLLBTNBOTTOM", "GLYPHMASK=" + ListGlyph(lgArrowDown));
    addTo("SCROLLBTNTOP", "GLYPHMASK=" + ListGlyph(lgArrowUp));
    return s;
}

struct TListsSkins {
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TListsSkins() {
        const auto put = [&](const std::string& name, const std::string& options) {
            tmp.Write("skins/" + name + "/Options.dat", options);
            tmp.Write("skins/" + name + "/MASTER.BMP", ListsMaster());
        };
        put("Lists", ListsOptions());
        put("Bare", ListsOptions(false));
        put("Other", ListsOptions(true, 0x000100));
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Lists");
        manager->SetIsDefault(true);
    }
};

} // namespace vk::test
