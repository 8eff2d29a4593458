#pragma once
// A small skin for the text and check-box painters: sections with distinct
// font and contour colours per state, the global colour, and three small
// check glyphs cut from a master picture of flat blocks. Also a 32-bit
// picture with a canvas to paint on, and pixel counts by colour.

#include "../skin/vkSkinTestFolder.h"
#include "paint/sZudevGraph.h"
#include "paint/vkPicture.h"
#include "skin/win32/sSkinManager.h"
#include "skin/win32/vkManagerMessages.h"
#include "vcl/vclBitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vk::test {

// Colours of the skin (platform colours, 0x00BBGGRR).
inline constexpr TColor kTextGlobal = 0xE0C0A0;
inline constexpr TColor kLabelColor = 0xF0F0F0;
inline constexpr TColor kFont = 0x200080, kHotFont = 0x008020;
inline constexpr TColor kLeft = 0x0000FF, kTop = 0x00FF00, kRight = 0xFF0000, kBottom = 0x00FFFF;
inline constexpr TColor kHotLeft = 0xFF00FF;
inline constexpr TColor kGlowColor = 0x00C0FF;
inline constexpr TColor kGiverFont = 0x604000; // the font colour a panel gives to what lies on it
// The small check glyphs: flat 8 x 9 blocks side by side in the master picture.
inline constexpr TColor kUncheckedBlock = 0x4040C0, kCheckedBlock = 0x40C040, kGrayedBlock = 0xC04040;

inline std::string TextSkinOptions() {
    auto n = [](TColor c) { return std::to_string(c); };
    return "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kTextGlobal) +
           "\r\nSMALLUNCHECKED=@0000@0000@0008@0009@1@0\r\nSMALLCHECKED=@0008@0000@0016@0009@1@0\r\n"
           "SMALLGRAYED=@0016@0000@0024@0009@1@0\r\n"
           // Plain text: no contour in either state.
           "\r\n[PLAINTEXT]\r\nSTATES=2\r\nCOLOR=" + n(kLabelColor) + "\r\nFONTCOLOR=" + n(kFont) +
           "\r\nHOTFONTCOLOR=" + n(kHotFont) +
           // Contoured: four sides in the normal state, the left one only when hot.
           "\r\n\r\n[CONTOURED]\r\nSTATES=2\r\nCOLOR=" + n(kLabelColor) + "\r\nFONTCOLOR=" + n(kFont) +
           "\r\nTCLEFT=" + n(kLeft) + "\r\nTCTOP=" + n(kTop) + "\r\nTCRIGHT=" + n(kRight) + "\r\nTCBOTTOM=" +
           n(kBottom) + "\r\nHOTFONTCOLOR=" + n(kHotFont) + "\r\nHOTTCLEFT=" + n(kHotLeft) +
           // Glowing text, and a web link.
           "\r\n\r\n[GLOWING]\r\nSTATES=1\r\nFONTCOLOR=" + n(kFont) + "\r\nGCOL=" + n(kGlowColor) +
           "\r\nGSIZE=3\r\n"
           "\r\n[WEBBUTTON]\r\nSTATES=2\r\nFONTCOLOR=" + n(kFont) + "\r\nHOTFONTCOLOR=" + n(kHotFont) +
           // A panel that gives its font, and a see-through section to lie on it.
           "\r\n\r\n[GIVER]\r\nSTATES=1\r\nCOLOR=" + n(kLabelColor) + "\r\nFONTCOLOR=" + n(kGiverFont) +
           "\r\nGIVEOWNFONT=1\r\n"
           "\r\n[SEETHROUGH]\r\nSTATES=2\r\nTRANSPARENCY=50\r\nHOTTRANSPARENCY=0\r\nFONTCOLOR=" + n(kFont) +
           "\r\nHOTFONTCOLOR=" + n(kHotFont) + "\r\n";
}

inline std::uint32_t PixelOf(TColor c) { return SwapRB(std::uint32_t(c) & 0xFFFFFF); }

// A manager with the text skin loaded from a temporary folder.
class TTextSkin {
public:
    TTextSkin() {
        previousHook_ = SetSkinMessageHook([this](const std::string& text, TvkMessageKind) { Shown += text; });
        TvkBitmap master = NewBitmap32(24, 9);
        const TColor blocks[3] = {kUncheckedBlock, kCheckedBlock, kGrayedBlock};
        for (int i = 0; i < 3; ++i)
            FillPixels(master, Bounds(8 * i, 0, 8, 9), blocks[i]);
        const std::vector<std::uint8_t> bmp = WriteBmp(master);
        folder_.Write("skins/Text/MASTER.BMP", std::string(bmp.begin(), bmp.end()));
        folder_.Write("skins/Text/Options.dat", TextSkinOptions());
        Manager = std::make_unique<RoZiroVudediz>(nullptr);
        Manager->SetSkinDirectory(PathToUtf8(folder_ / "skins"));
        Manager->SetSkinName("Text");
    }
    ~TTextSkin() {
        Manager.reset();
        SetSkinMessageHook(previousHook_);
    }
    int Section(const char* name) const { return Manager->Skin().SectionIndexOf(name); }

    std::unique_ptr<RoZiroVudediz> Manager;
    std::string Shown;

private:
    TTempFolder folder_;
    TvkMessageHook previousHook_;
};

// A white 32-bit picture with a big bold font on its canvas.
inline std::unique_ptr<TBitmap> TextPicture(int width, int height) {
    auto picture = std::make_unique<TBitmap>(width, height);
    FillPixels(picture->Image(), Rect(0, 0, width, height), clWhite);
    TFont& font = picture->Canvas().Font();
    font.SetName("Tahoma");
    font.SetHeight(-28);
    font.SetStyle(fsBold);
    return picture;
}

inline int CountPixels(const TvkBitmap& bmp, TColor color, TRect area) {
    const std::uint32_t wanted = PixelOf(color);
    int n = 0;
    for (int y = std::max(area.Top, 0); y < std::min(area.Bottom, bmp.Height()); ++y)
        for (int x = std::max(area.Left, 0); x < std::min(area.Right, bmp.Width()); ++x)
            n += (bmp.Row32(y)[x] & 0xFFFFFF) == wanted;
    return n;
}
inline int CountPixels(const TvkBitmap& bmp, TColor color) {
    return CountPixels(bmp, color, Rect(0, 0, bmp.Width(), bmp.Height()));
}

} // namespace vk::test
