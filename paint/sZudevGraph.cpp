/*
 * Low-level pixel work on 32-bit bitmaps: creating and rotating them, filling rectangles and
 * frames, setting alpha, blending colours and bitmaps, copying with a key colour that is skipped
 * or replaced, moving single channels between 32-bit and 8-bit bitmaps, graying, and collecting
 * one-row runs of a colour. Colours arrive as TColor, with blue at bit 16 and red in the low byte.
 * They are put into pixel byte order with SwapRB before any compare or write. Most functions
 * return without work unless their bitmaps are 32-bit and non-empty, and they clip rectangles
 * first through ClipTo or ClipCopy. TvkFast32 and TvkFastSum32 must be attached before use: Attach
 * refuses bitmaps under 2x2 and throws EBitmapFormat on any other pixel format.
 */
#include "paint/sZudevGraph.h"

#include "paint/vkClip.h"
#include "paint/vkPixelKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vk {
namespace {

// Every loop here reads rows as 32-bit words, so an empty or non-32-bit bitmap makes its callers
// return early.
bool Is32(const TvkBitmap& bmp) { return !bmp.Empty() && bmp.PixelFormat() == TPixelFormat::pf32bit; }

std::uint8_t ClampByte(long v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
// Rounds to nearest, then clamps into 0..255; e.g. 255.6 rounds to 256 and is clamped to 255, and
// -0.4 gives 0.
std::uint8_t RoundByte(double v) { return ClampByte(std::lround(v)); }

// The part of r that lies inside a bitmap of the given size.
TRect ClipTo(TRect r, int width, int height) {
    // Each edge is only clamped, so a rectangle wholly outside comes back with Left >= Right or
    // Top >= Bottom; callers then test it as empty or run zero passes.
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, width);
    r.Bottom = std::min(r.Bottom, height);
    return r;
}

// Shift 0 gives red, 8 green and 16 blue, which is why the blends index the shifts 16, 8, 0 for
// pixel bytes 0, 1, 2.
std::uint8_t Channel(TColor c, int shift) { return std::uint8_t((std::uint32_t(c) >> shift) & 0xFF); }

} // namespace

// Wraps bmp with the offset (x, y) that CopyKeyedRect adds to destination coordinates when it
// fetches parent pixels.
TCacheInfo MakeCacheInfo(TvkBitmap& bmp, int x, int y) { return TCacheInfo{&bmp, x, y, clKeyColor, true}; }

// ---------------------------------------------------------------- creation

TvkBitmap NewBitmap32(int width, int height) { return TvkBitmap(width, height, TPixelFormat::pf32bit); }

// Only the size and format are taken from source.
TvkBitmap NewBitmapLike(const TvkBitmap& source) {
    return TvkBitmap(source.Width(), source.Height(), source.PixelFormat());
}

// Width and height swap. Clockwise, source pixel (x, y) goes to column h-1-y of row x; e.g. in a
// 3x2 source, (0,0) lands at (1,0) of the 2x3 result, its top-right. Counter-clockwise, it goes to
// column y of row w-1-x.
TvkBitmap RotateBitmap32(const TvkBitmap& source, bool clockwise) {
    if (!Is32(source))
        return {};
    const int w = source.Width(), h = source.Height();
    TvkBitmap out = NewBitmap32(h, w);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = source.Row32(y);
        if (clockwise)
            for (int x = 0; x < w; ++x)
                out.Row32(x)[h - 1 - y] = s[x];
        else
            for (int x = 0; x < w; ++x)
                out.Row32(w - 1 - x)[y] = s[x];
    }
    return out;
}

// ---------------------------------------------------------------- accessors

bool TvkFast32::Attach(TvkBitmap& bmp) {
    // Width is zeroed first so that after a failed Attach, FillRect clips every rectangle to
    // nothing.
    Width = 0;
    // Bitmaps under 2x2 are refused quietly; a large enough bitmap in the wrong format throws
    // instead.
    if (bmp.Width() < 2 || bmp.Height() < 2)
        return false;
    if (bmp.PixelFormat() != TPixelFormat::pf32bit)
        throw EBitmapFormat();
    Width = bmp.Width();
    Height = bmp.Height();
    Row0 = bmp.ScanLine(0);
    Stride = bmp.Stride();
    return true;
}

void TvkFast32::FillRect(TRect r, TColor c) {
    r = ClipTo(r, Width, Height);
    if (r.IsEmpty())
        return;
    // The colour goes to pixel order and the alpha byte is forced to 255, so filled pixels are
    // opaque.
    const std::uint32_t v = SwapRB(std::uint32_t(c)) | 0xFF000000u;
    for (int y = r.Top; y < r.Bottom; ++y)
        kernels::FillRow32(Address(r.Left, y), std::size_t(r.Width()), v);
}

// By default the blend covers the top-left area common to both bitmaps. A caller may narrow
// DstRect and SrcRect after attaching, as BlendAreas does.
bool TvkFastSum32::Attach(TvkBitmap& source, TvkBitmap& destination) {
    if (source.Width() < 2 || source.Height() < 2 || destination.Width() < 2 || destination.Height() < 2)
        return false;
    if (source.PixelFormat() != TPixelFormat::pf32bit || destination.PixelFormat() != TPixelFormat::pf32bit)
        throw EBitmapFormat();
    Src = &source;
    Dst = &destination;
    Width = std::min(source.Width(), destination.Width());
    Height = std::min(source.Height(), destination.Height());
    DstRect = Rect(0, 0, Width, Height);
    SrcRect = DstRect;
    return true;
}

void TvkFastSum32::Blend() {
    // Src and Dst are set only by a successful Attach.
    if (!Src || !Dst)
        return;
    // Keep both rectangles inside their bitmaps whatever a caller set.
    const TClippedCopy c = ClipCopy(DstRect.Left, DstRect.Top,
                                    Bounds64(SrcRect.Left, SrcRect.Top, DstRect.Width(), DstRect.Height()), *Src, *Dst);
    if (c.Empty())
        return;
    // Rows go bottom-up. The kernel gets 4 bytes per pixel, alpha byte included, for each clipped
    // row.
    for (int row = c.Height; row-- > 0;)
        kernels::BlendBytes(Dst->ScanLine(c.DstY + row) + 4 * c.DstX, Src->ScanLine(c.SrcY + row) + 4 * c.SrcX,
                            std::size_t(c.Width) * 4, Alpha);
}

// ---------------------------------------------------------------- fills

void FillPixels(TvkBitmap& bmp, TRect r, TColor color) {
    // Does nothing on bitmaps under 2x2; a non-32-bit bitmap throws from Attach.
    TvkFast32 f;
    if (f.Attach(bmp))
        f.FillRect(r, color);
}

// Fills four bands: the full-width top, the left side below it, the bottom minus the left band,
// and the right side between top and bottom. E.g. r (0,0,10,10) with all widths 1 fills rows 0 and
// 9 and columns 0 and 9, with no pixel filled twice.
void FillFramePixels(TvkBitmap& bmp, TRect r, TColor color, int left, int top, int right, int bottom) {
    FillPixels(bmp, Rect(r.Left, r.Top, r.Right, r.Top + top), color);
    FillPixels(bmp, Rect(r.Left, r.Top + top, r.Left + left, r.Bottom), color);
    FillPixels(bmp, Rect(r.Left + left, r.Bottom - bottom, r.Right, r.Bottom), color);
    FillPixels(bmp, Rect(r.Right - right, r.Top + top, r.Right, r.Bottom - bottom), color);
}

// Only the alpha byte changes. With skipKey, a pixel equal to kKeyPixel as a whole 32-bit word
// keeps its alpha.
void SetZudevInRect(TvkBitmap& bmp, TRect r, std::uint8_t alpha, bool skipKey) {
    if (!Is32(bmp))
        return;
    r = ClipTo(r, bmp.Width(), bmp.Height());
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint32_t* row = bmp.Row32(y);
        for (int x = r.Left; x < r.Right; ++x)
            if (!(skipKey && row[x] == kKeyPixel))
                row[x] = (row[x] & 0x00FFFFFFu) | (std::uint32_t(alpha) << 24);
    }
}

// ---------------------------------------------------------------- blends

void BlendColorIntoRect(TvkBitmap& bmp, TRect r, int keepPercent, TColor color) {
    if (!Is32(bmp))
        return;
    // Right and Bottom are inclusive here: they are clamped to the last column and row, and the
    // loops run up to them.
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, bmp.Width() - 1);
    r.Bottom = std::min(r.Bottom, bmp.Height() - 1);
    // keepPercent is the old pixel's share; e.g. 75 with a channel of 200 and a colour channel of
    // 0 gives (75*200 + 0 + 50)/100 = 150. The +50 rounds to nearest. Alpha is untouched.
    const int p = std::clamp(keepPercent, 0, 100);
    // Per byte index in pixel order: blue, green, red.
    const int add[3] = {(100 - p) * Channel(color, 16), (100 - p) * Channel(color, 8), (100 - p) * Channel(color, 0)};
    for (int y = r.Top; y <= r.Bottom; ++y) {
        std::uint8_t* px = bmp.ScanLine(y) + 4 * r.Left;
        for (int x = r.Left; x <= r.Right; ++x, px += 4)
            for (int c = 0; c < 3; ++c)
                px[c] = std::uint8_t((p * px[c] + add[c] + 50) / 100);
    }
}

// opacity weighs the destination, d' = s - (s - d) * opacity, so 0 copies the source and 1 keeps
// the destination; e.g. s 200, d 100, opacity 0.25 gives 175. Source words equal to the key are
// skipped, and alpha is untouched.
void BlendKeyedRect(TvkBitmap& dst, int x, int y, TColor key, double opacity, TRect srcRect, const TvkBitmap& src) {
    if (!Is32(dst) || !Is32(src))
        return;
    const TClippedCopy c = ClipCopy(x, y, Rect64(srcRect), src, dst);
    if (c.Empty())
        return;
    const std::uint32_t keyPixel = SwapRB(std::uint32_t(key));
    for (int row = 0; row < c.Height; ++row) {
        const std::uint32_t* s = src.Row32(c.SrcY + row) + c.SrcX;
        std::uint8_t* d = dst.ScanLine(c.DstY + row) + 4 * c.DstX;
        const std::uint8_t* sb = reinterpret_cast<const std::uint8_t*>(s);
        for (int i = 0; i < c.Width; ++i, d += 4, sb += 4) {
            if (s[i] == keyPixel)
                continue;
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = RoundByte(sb[ch] - (double(sb[ch]) - d[ch]) * opacity);
        }
    }
}

void CrossFade(TvkBitmap& dst, TvkBitmap& src, std::uint8_t alpha) {
    // Sizes must match exactly; Attach then also returns quietly under 2x2 and throws on other
    // formats.
    if (dst.Width() != src.Width() || dst.Height() != src.Height())
        return;
    TvkFastSum32 sum;
    if (!sum.Attach(src, dst))
        return;
    sum.Alpha = alpha;
    sum.Blend();
}

// first and second must match in size. The area is their top-left part shared with dst and, when
// given, the mask. The kernel mixes each row with weight and the mask row, or null without a mask.
void MixBitmaps(TvkBitmap& dst, const TvkBitmap& first, const TvkBitmap& second, std::uint8_t weight,
                const TvkBitmap* mask) {
    if (!Is32(dst) || !Is32(first) || !Is32(second))
        return;
    if (first.Width() != second.Width() || first.Height() != second.Height())
        return;
    int w = std::min(dst.Width(), first.Width());
    int h = std::min(dst.Height(), first.Height());
    if (mask) {
        if (!Is32(*mask))
            return;
        w = std::min(w, mask->Width());
        h = std::min(h, mask->Height());
    }
    for (int y = 0; y < h; ++y)
        kernels::MixPixels(dst.ScanLine(y), first.ScanLine(y), second.ScanLine(y),
                           mask ? mask->ScanLine(y) : nullptr, weight, std::size_t(w));
}

// Clips srcRect against both bitmaps at dstPoint, then narrows the attached rectangles to the
// clipped area so that Blend works only there.
void BlendAreas(TvkBitmap& dst, TvkBitmap& src, std::uint8_t alpha, TPoint dstPoint, TRect srcRect) {
    TvkFastSum32 sum;
    if (!sum.Attach(src, dst))
        return;
    const TClippedCopy c = ClipCopy(dstPoint.X, dstPoint.Y, Rect64(srcRect), src, dst);
    if (c.Empty())
        return;
    sum.Alpha = alpha;
    sum.DstRect = Bounds(c.DstX, c.DstY, c.Width, c.Height);
    sum.SrcRect = Bounds(c.SrcX, c.SrcY, c.Width, c.Height);
    sum.Blend();
}

// factor scales each channel's distance from the colour: 1 keeps the pixel and 0 gives the colour;
// e.g. 200 towards 0 with factor 0.5 gives 100. A factor above 1 pushes channels away from the
// colour, and RoundByte clamps the result. Key words are skipped.
void FadeTowardsColor(TvkBitmap& bmp, TColor color, double factor) {
    if (!Is32(bmp))
        return;
    const double c[3] = {double(Channel(color, 16)), double(Channel(color, 8)), double(Channel(color, 0))};
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint32_t* row = bmp.Row32(y);
        for (int x = 0; x < bmp.Width(); ++x) {
            if (row[x] == kKeyPixel)
                continue;
            std::uint8_t* px = reinterpret_cast<std::uint8_t*>(row + x);
            for (int ch = 0; ch < 3; ++ch)
                px[ch] = RoundByte(c[ch] + factor * (px[ch] - c[ch]));
        }
    }
}

// Follows MaskedBlend with the colour as s: each mask channel weighs the pixel against the colour.
// E.g. colour 0, pixel 200 and mask 128 give 100; mask 255 gives 200*255/256 = 199.
void TintThroughMask(TvkBitmap& bmp, const TvkBitmap& mask, TColor color) {
    if (!Is32(bmp) || !Is32(mask) || bmp.Width() != mask.Width() || bmp.Height() != mask.Height())
        return;
    const int c[3] = {Channel(color, 16), Channel(color, 8), Channel(color, 0)};
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint8_t* px = bmp.ScanLine(y);
        const std::uint8_t* m = mask.ScanLine(y);
        for (int x = 0; x < bmp.Width(); ++x, px += 4, m += 4)
            for (int ch = 0; ch < 3; ++ch)
                px[ch] = std::uint8_t(c[ch] + (px[ch] - c[ch]) * m[ch] / 256);
    }
}

// ---------------------------------------------------------------- keyed copies

void CopyKeyedRect(TvkBitmap& dst, const TvkBitmap& src, int x, int y, bool takeParent, const TCacheInfo& ci,
                   TColor key, TRect r) {
    if (!Is32(dst) || !Is32(src))
        return;
    // r includes its Right and Bottom: it is clamped to src's last column and row, then widened by
    // one for ClipCopy, so r (0,0,9,9) copies 10x10 pixels.
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, src.Width() - 1);
    r.Bottom = std::min(r.Bottom, src.Height() - 1);
    const TClippedCopy c = ClipCopy(x, y, TRect64{r.Left, r.Top, std::int64_t(r.Right) + 1, std::int64_t(r.Bottom) + 1},
                                    src, dst);
    if (c.Empty())
        return;
    const std::uint32_t keyPixel = SwapRB(std::uint32_t(key));
    // Key pixels have three outcomes. With takeParent and a ready cache bitmap, they take the
    // parent pixel at the shifted place. They stay unchanged if that place lies outside the
    // parent, or the parent is dst itself or not 32-bit. With a ready cache but no parent they
    // keep the destination; otherwise they get the opaque fill colour.
    const bool fromParent = takeParent && ci.Ready && ci.Bmp;
    const bool parentIsDst = fromParent && ci.Bmp == &dst;
    const bool parentUsable = fromParent && !parentIsDst && Is32(*ci.Bmp);
    const std::uint32_t fill = SwapRB(std::uint32_t(ci.FillColor)) | 0xFF000000u;
    for (int row = 0; row < c.Height; ++row) {
        const int dy = c.DstY + row;
        const std::uint32_t* s = src.Row32(c.SrcY + row) + c.SrcX;
        std::uint32_t* d = dst.Row32(dy) + c.DstX;
        if (fromParent) {
            // The parent row is fetched once per destination row; the offset sums are done in 64
            // bits.
            const std::int64_t py = std::int64_t(dy) + ci.Y;
            const std::uint32_t* parentRow =
                parentUsable && py >= 0 && py < ci.Bmp->Height() ? ci.Bmp->Row32(int(py)) : nullptr;
            for (int i = 0; i < c.Width; ++i) {
                if (s[i] != keyPixel) {
                    // Only this branch forces copied pixels opaque; the other branches copy alpha
                    // as it is.
                    d[i] = s[i] | 0xFF000000u;
                } else if (parentRow) {
                    const std::int64_t px = std::int64_t(c.DstX) + i + ci.X;
                    if (px >= 0 && px < ci.Bmp->Width())
                        d[i] = parentRow[px] | 0xFF000000u;
                }
            }
        } else if (ci.Ready) {
            for (int i = 0; i < c.Width; ++i)
                if (s[i] != keyPixel)
                    d[i] = s[i];
        } else {
            for (int i = 0; i < c.Width; ++i)
                d[i] = s[i] != keyPixel ? s[i] : fill;
        }
    }
}

// Copies every source word except the key; the destination keeps its own pixel there.
void CopyOpaquePixels(TvkBitmap& dst, const TvkBitmap& src, int x, int y, TColor key, TRect srcRect) {
    if (!Is32(dst) || !Is32(src))
        return;
    const TClippedCopy c = ClipCopy(x, y, Rect64(srcRect), src, dst);
    const std::uint32_t keyPixel = SwapRB(std::uint32_t(key));
    for (int row = 0; row < c.Height; ++row) {
        const std::uint32_t* s = src.Row32(c.SrcY + row) + c.SrcX;
        std::uint32_t* d = dst.Row32(c.DstY + row) + c.DstX;
        for (int i = 0; i < c.Width; ++i)
            if (s[i] != keyPixel)
                d[i] = s[i];
    }
}

// The key test is on the destination, ignoring its alpha byte, and a keyed destination pixel takes
// the source pixel at the matching place; srcOrigin pairs with dstRect's top-left.
void ReplaceKeyedPixels(TvkBitmap& dst, TRect dstRect, const TvkBitmap& src, TPoint srcOrigin) {
    if (!Is32(dst) || !Is32(src))
        return;
    const TClippedCopy c = ClipCopy(dstRect.Left, dstRect.Top,
                                    Bounds64(srcOrigin.X, srcOrigin.Y, dstRect.Width(), dstRect.Height()), src, dst);
    for (int row = 0; row < c.Height; ++row) {
        const std::uint32_t* s = src.Row32(c.SrcY + row) + c.SrcX;
        std::uint32_t* d = dst.Row32(c.DstY + row) + c.DstX;
        for (int i = 0; i < c.Width; ++i)
            if ((d[i] & 0x00FFFFFFu) == kKeyPixel)
                d[i] = s[i];
    }
}

// Copies the clipped area row by row, alpha included, with no key test.
void CopyPixels(TvkBitmap& dst, TRect dstRect, const TvkBitmap& src, TPoint srcOrigin) {
    if (!Is32(dst) || !Is32(src))
        return;
    const TClippedCopy c = ClipCopy(dstRect.Left, dstRect.Top,
                                    Bounds64(srcOrigin.X, srcOrigin.Y, dstRect.Width(), dstRect.Height()), src, dst);
    for (int row = 0; row < c.Height; ++row)
        std::memcpy(dst.Row32(c.DstY + row) + c.DstX, src.Row32(c.SrcY + row) + c.SrcX,
                    std::size_t(c.Width) * sizeof(std::uint32_t));
}

// byteIndex 0 is blue, 1 green, 2 red and 3 alpha; e.g. 3 moves only src's alpha into dst. Sizes
// must match exactly.
void CopyChannel(TvkBitmap& dst, const TvkBitmap& src, int byteIndex) {
    if (!Is32(dst) || !Is32(src) || dst.Width() != src.Width() || dst.Height() != src.Height() || byteIndex < 0 ||
        byteIndex > 3)
        return;
    for (int y = 0; y < dst.Height(); ++y) {
        std::uint8_t* d = dst.ScanLine(y) + byteIndex;
        const std::uint8_t* s = src.ScanLine(y) + byteIndex;
        for (int x = 0; x < dst.Width(); ++x)
            d[4 * x] = s[4 * x];
    }
}

// The 8-bit bitmap gets one byte per pixel from the chosen channel, over the area common to both;
// InsertChannel writes such bytes back the same way.
void ExtractChannel(const TvkBitmap& bmp32, TvkBitmap& bmp8, int byteIndex) {
    if (!Is32(bmp32) || bmp8.Empty() || bmp8.PixelFormat() != TPixelFormat::pf8bit || byteIndex < 0 || byteIndex > 3)
        return;
    const int w = std::min(bmp32.Width(), bmp8.Width()), h = std::min(bmp32.Height(), bmp8.Height());
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = bmp32.ScanLine(y) + byteIndex;
        std::uint8_t* d = bmp8.ScanLine(y);
        for (int x = 0; x < w; ++x)
            d[x] = s[4 * x];
    }
}

void InsertChannel(TvkBitmap& bmp32, const TvkBitmap& bmp8, int byteIndex) {
    if (!Is32(bmp32) || bmp8.Empty() || bmp8.PixelFormat() != TPixelFormat::pf8bit || byteIndex < 0 || byteIndex > 3)
        return;
    const int w = std::min(bmp32.Width(), bmp8.Width()), h = std::min(bmp32.Height(), bmp8.Height());
    for (int y = 0; y < h; ++y) {
        std::uint8_t* d = bmp32.ScanLine(y) + byteIndex;
        const std::uint8_t* s = bmp8.ScanLine(y);
        for (int x = 0; x < w; ++x)
            d[4 * x] = s[x];
    }
}

// ---------------------------------------------------------------- effects and regions

namespace {
// Each pixel gets the plain average of its three colour bytes, and alpha is kept; e.g. (30, 60,
// 90) becomes 60 in all three. With skip, words equal to keyPixel are left alone.
void GrayscaleImpl(TvkBitmap& bmp, bool skip, std::uint32_t keyPixel) {
    if (!Is32(bmp))
        return;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint32_t* row = bmp.Row32(y);
        for (int x = 0; x < bmp.Width(); ++x) {
            if (skip && row[x] == keyPixel)
                continue;
            const std::uint32_t p = row[x];
            const std::uint32_t g = ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3;
            row[x] = (p & 0xFF000000u) | (g << 16) | (g << 8) | g;
        }
    }
}
} // namespace

void Grayscale(TvkBitmap& bmp) { GrayscaleImpl(bmp, false, 0); }
void GrayscaleExcept(TvkBitmap& bmp, TColor key) { GrayscaleImpl(bmp, true, SwapRB(std::uint32_t(key))); }

// Each longest horizontal run of pixels whose colour bytes match, alpha ignored, becomes a one-row
// rectangle appended to runs. E.g. a row y=4 of pixels A A B A adds (0,4,2,5) and (3,4,4,5). runs
// is never cleared, and bitmaps under 2x2 add nothing.
void CollectColorRuns(TvkBitmap& bmp, TColor color, std::vector<TRect>& runs) {
    TvkFast32 f;
    if (!f.Attach(bmp))
        return;
    const std::uint32_t wanted = SwapRB(std::uint32_t(color)) & 0x00FFFFFFu;
    for (int y = 0; y < f.Height; ++y) {
        const std::uint32_t* row = bmp.Row32(y);
        int x = 0;
        while (x < f.Width) {
            if ((row[x] & 0x00FFFFFFu) != wanted) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < f.Width && (row[x] & 0x00FFFFFFu) == wanted)
                ++x;
            runs.push_back(Rect(start, y, x, y + 1));
        }
    }
}

} // namespace vk
