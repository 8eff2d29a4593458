/*
 * Draws text through one process-wide rasteriser: it paints black glyphs onto white scratch
 * bitmaps, and the gray left behind is read as coverage to blend a colour into the destination.
 * The contoured variant is four shifted plain calls followed by the text itself. The glow variant
 * turns the text into a blurred 8-bit mask that the caller keeps, then blends the glow colour
 * through it. SetTextRasteriser must come first; without a rasteriser, only a glow whose mask is
 * already built still draws.
 */
#include "paint/vkTextRaster.h"

#include "paint/sZudevGraph.h"
#include "paint/vkResample.h"

#include <algorithm>

namespace vk {
namespace {
// Not owned here; whoever calls SetTextRasteriser keeps the object alive for as long as text is
// drawn.
TvkTextRasteriser* gRasteriser = nullptr;

// With red in the lowest byte, shifts 16, 8 and 0 give blue, green and red, which is the order of
// a pixel's bytes.
std::uint8_t ByteOf(TColor c, int shift) { return std::uint8_t((std::uint32_t(c) >> shift) & 0xFF); }
} // namespace

void SetTextRasteriser(TvkTextRasteriser* rasteriser) { gRasteriser = rasteriser; }
TvkTextRasteriser* TextRasteriser() { return gRasteriser; }

void TextOnBitmap32(TvkBitmap& bmp, std::string_view text, TRect rect, const TvkFont& font, unsigned flags,
                    TColor color) {
    if (!gRasteriser || text.empty() || rect.IsEmpty() || bmp.Empty() || bmp.PixelFormat() != TPixelFormat::pf32bit ||
        rect.Width() > kMaxBitmapSide || rect.Height() > kMaxBitmapSide ||
        std::int64_t(rect.Width()) * rect.Height() * 4 > kMaxBitmapBytes)
        return;
    // White with alpha 0 marks the pixels the rasteriser leaves untouched, so the blend below can
    // skip them.
    TvkBitmap work = NewBitmap32(rect.Width(), rect.Height());
    for (int y = 0; y < work.Height(); ++y)
        std::fill_n(work.Row32(y), work.Width(), 0x00FFFFFFu);
    gRasteriser->RenderText(work, Rect(0, 0, work.Width(), work.Height()), text, font, flags);
    const int c[3] = {ByteOf(color, 16), ByteOf(color, 8), ByteOf(color, 0)};
    // Rows and columns left of or above the bitmap are skipped.
    const int x0 = std::max(0, -rect.Left), y0 = std::max(0, -rect.Top);
    const int x1 = std::min(work.Width(), bmp.Width() - rect.Left);
    const int y1 = std::min(work.Height(), bmp.Height() - rect.Top);
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* t = work.Row32(y);
        std::uint8_t* d = bmp.ScanLine(rect.Top + y) + 4 * rect.Left;
        for (int x = x0; x < x1; ++x) {
            if (t[x] == 0x00FFFFFFu || t[x] == 0xFFFFFFFFu)
                continue;
            // i is the average gray: 0 where a glyph covers fully, rising towards 255 at its
            // edges. Example: colour channel 200, destination 0 and i 128 give 200 + (0 - 200) *
            // 128 / 256 = 100.
            const int i = int((t[x] & 0xFF) + ((t[x] >> 8) & 0xFF) + ((t[x] >> 16) & 0xFF)) / 3;
            std::uint8_t* px = d + 4 * x;
            for (int ch = 0; ch < 3; ++ch)
                px[ch] = std::uint8_t(c[ch] + (px[ch] - c[ch]) * i / 256);
            px[3] = 255;
        }
    }
}

void ContouredTextOnBitmap32(TvkBitmap& bmp, std::string_view text, TRect rect, const TvkFont& font,
                             unsigned flags, TColor textColor, const TColor contour[4]) {
    static constexpr int shift[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    // The contour goes first so the text in textColor ends up on top of it.
    for (int i = 0; i < 4; ++i)
        if (contour[i] != -1)
            TextOnBitmap32(bmp, text,
                           Rect(rect.Left + shift[i][0], rect.Top + shift[i][1], rect.Right + shift[i][0],
                                rect.Bottom + shift[i][1]),
                           font, flags, contour[i]);
    TextOnBitmap32(bmp, text, rect, font, flags, textColor);
}

void TextGlowOnBitmap32(TvkBitmap& bmp, std::string_view text, TRect rect, TvkBitmap& mask, TColor glowColor,
                        int glowSize, unsigned contourFlags, unsigned flags, const TvkFont& font) {
    if (bmp.Empty() || bmp.PixelFormat() != TPixelFormat::pf32bit || rect.IsEmpty() || glowSize < 0)
        return;
    const int inflate = glowSize + 4;
    const TRect area = Rect(rect.Left - inflate, rect.Top - inflate, rect.Right + inflate, rect.Bottom + inflate);
    if (area.Width() > kMaxBitmapSide || area.Height() > kMaxBitmapSide ||
        std::int64_t(area.Width()) * area.Height() * 4 > kMaxBitmapBytes)
        return;
    // Only size and format decide here: a mask of the right size is reused even when text, font or
    // flags have changed.
    if (mask.Width() != area.Width() || mask.Height() != area.Height() ||
        mask.PixelFormat() != TPixelFormat::pf8bit) {
        if (!gRasteriser)
            return;
        // Rendered on a 32-bit surface, then one channel becomes the mask.
        TvkBitmap surface = NewBitmap32(area.Width(), area.Height());
        for (int y = 0; y < surface.Height(); ++y)
            std::fill_n(surface.Row32(y), surface.Width(), 0xFFFFFFFFu);
        const TRect at = Bounds(inflate, inflate, rect.Width(), rect.Height());
        gRasteriser->RenderText(surface, at, text, font, flags);
        static constexpr int shift[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (int i = 0; i < 4; ++i)
            if (contourFlags & (1u << i))
                gRasteriser->RenderText(surface,
                                      Rect(at.Left + shift[i][0], at.Top + shift[i][1], at.Right + shift[i][0],
                                           at.Bottom + shift[i][1]),
                                      text, font, flags);
        mask.SetSize(area.Width(), area.Height(), TPixelFormat::pf8bit);
        // One channel of the opaque white surface becomes the mask, 255 where no glyph fell and
        // darker under the text, and it is then blurred by glowSize.
        ExtractChannel(surface, mask, 1);
        BlurGray8(mask, glowSize);
    }
    const int c[3] = {ByteOf(glowColor, 16), ByteOf(glowColor, 8), ByteOf(glowColor, 0)};
    const int x0 = std::max(0, -area.Left), y0 = std::max(0, -area.Top);
    const int x1 = std::min(mask.Width(), bmp.Width() - area.Left);
    const int y1 = std::min(mask.Height(), bmp.Height() - area.Top);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* m = mask.ScanLine(y);
        std::uint8_t* d = bmp.ScanLine(area.Top + y) + 4 * area.Left;
        for (int x = x0; x < x1; ++x) {
            if (m[x] == 255)
                continue;
            std::uint8_t* px = d + 4 * x;
            for (int ch = 0; ch < 3; ++ch)
                px[ch] = std::uint8_t(c[ch] + (px[ch] - c[ch]) * m[x] / 255);
            // Alpha rises towards 255 with the glow's strength: alpha 0 under mask 128 becomes 127
            // * 255 / 255 = 127, and under mask 0 it becomes 255.
            px[3] = std::uint8_t(px[3] + (255 - m[x]) * (255 - px[3]) / 255);
        }
    }
}

} // namespace vk
