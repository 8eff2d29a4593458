#pragma once
// Anti-aliased text on 32-bit work bitmaps. The glyphs come from the
// platform's text renderer through TvkTextRasteriser (GDI on Windows, set at
// start-up); the blending of its coverage into the bitmap is ours. Without a
// rasteriser the text functions draw nothing.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

#include <string>
#include <string_view>

namespace vk {

// Text layout flags; the values are the platform's text-format flags.
enum : unsigned {
    tfLeft = 0x0,
    tfCenter = 0x1,
    tfRight = 0x2,
    tfVCenter = 0x4,
    tfBottom = 0x8,
    tfWordBreak = 0x10,
    tfSingleLine = 0x20,
    tfNoPrefix = 0x800,
    tfEndEllipsis = 0x8000,
};

struct TvkFont {
    std::string Name = "Tahoma";
    int Height = -11; // negative: character height in pixels, as the platform takes it
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clBlack;
    friend bool operator==(const TvkFont&, const TvkFont&) = default;
};

class TvkTextRasteriser {
public:
    virtual ~TvkTextRasteriser() = default;
    // Draws text in black, with a clear background, into rect of a 32-bit
    // surface (which may extend beyond the surface).
    virtual void RenderText(TvkBitmap& surface, TRect rect, std::string_view text, const TvkFont& font,
                          unsigned flags) = 0;
};

// The process's text renderer; the platform layer sets it at start-up (nullptr: none).
void SetTextRasteriser(TvkTextRasteriser* rasteriser);
TvkTextRasteriser* TextRasteriser();

// Text in a colour: each destination channel becomes c + (d - c) * i / 256,
// i the renderer's gray level, and alpha 255 where the text touches.
void TextOnBitmap32(TvkBitmap& bmp, std::string_view text, TRect rect, const TvkFont& font, unsigned flags,
                    TColor color);

// Text with a one-pixel contour: each contour colour that is not -1 drawn at
// rect shifted left, up, right and down, then the text in textColor.
void ContouredTextOnBitmap32(TvkBitmap& bmp, std::string_view text, TRect rect, const TvkFont& font,
                             unsigned flags, TColor textColor, const TColor contour[4]);

// A blurred halo of the text in glowColor under the text area. mask is kept by
// the caller and re-rendered only when the inflated rect's size changes.
// contourFlags bits 1, 2, 4, 8 add the text shifted left, up, right, down.
void TextGlowOnBitmap32(TvkBitmap& bmp, std::string_view text, TRect rect, TvkBitmap& mask, TColor glowColor,
                        int glowSize, unsigned contourFlags, unsigned flags, const TvkFont& font);

} // namespace vk
