/*
 * Paints skin items into 32-bit bitmaps: nine-slice frames, glyphs with key colours and mask
 * bands, tiled or stretched textures, whole section backgrounds with transparency over a parent,
 * and cropped glow pictures. An item's pixels come from its own picture or its manager's master
 * bitmap, a state picks a frame column, and a masked item keeps its mask rows below the image.
 * Geometry from skin values is worked out in 64 bits, and each piece is cut with ClipCopy or
 * CutBlock against every bitmap it touches before any row is read. PaintSection paints the
 * background, then the four corner glyphs, then the border item. TCacheInfo carries the parent's
 * bitmap, offset and fill colour, and it is shifted by each offset as calls nest.
 */
#include "paint/sGraphUtils.h"

#include "paint/vkClip.h"
#include "paint/vkColors.h"
#include "paint/vkGradient.h"
#include "paint/vkResample.h"

#include <algorithm>
#include <cstring>

namespace vk {
namespace {

// Every row below is read through Row32 at four bytes a pixel, so an empty bitmap or one in
// another format is skipped rather than read.
bool Is32(const TvkBitmap& bmp) { return !bmp.Empty() && bmp.PixelFormat() == TPixelFormat::pf32bit; }

// The item's own picture wins over its manager's master bitmap; with neither present the result is
// null, and callers take that as nothing to paint.
const TvkBitmap* ItemPicture(const TsMaskData& item) {
    if (item.OwnPicture)
        return item.OwnPicture.get();
    return item.OwnerManager ? &item.OwnerManager->MasterBitmap : nullptr;
}

// Item geometry is made from skin values (any 32-bit coordinate, negative
// margins, upside-down rectangles), so it is worked out in 64 bits and every
// piece is cut to the pictures it touches before a row is read.

// A margin below 0 describes nothing.
int MarginOf(std::int16_t w) { return std::max<int>(w, 0); }

// The left edge of a state's frame.
std::int64_t FrameLeft(const TsMaskData& item, int state, std::int64_t frameWidth) {
    // Frames lie side by side, so state 2 with a frame width of 30 and Left 10 starts at 70; the
    // product is taken in 64 bits.
    return item.ItemRect.Left + state * frameWidth;
}

// Plain copy of srcRect to (x, y), cut to both bitmaps.
void CopyPlain(TvkBitmap& dst, const TvkBitmap& src, const TRect64& s, std::int64_t x, std::int64_t y) {
    // A bitmap that is not 32-bit makes the whole copy a silent no-op.
    if (!Is32(dst) || !Is32(src))
        return;
    // The clipped result gives matching start points in both bitmaps and the rows and columns they
    // share; each row is Width times 4 bytes.
    const TClippedCopy c = ClipCopy(x, y, s, src, dst);
    for (int row = 0; row < c.Height; ++row)
        std::memcpy(dst.Row32(c.DstY + row) + c.DstX, src.Row32(c.SrcY + row) + c.SrcX, std::size_t(c.Width) * 4);
}

// The keyed copy of a piece made from skin values: cut to both pictures
// first, so every pixel keeps its place whatever part lies outside.
void CopyKeyedPiece(TvkBitmap& dst, const TvkBitmap& src, std::int64_t x, std::int64_t y, bool takeParent,
                    const TCacheInfo& ci, const TRect64& s) {
    // CopyKeyedRect takes an inclusive rectangle, hence the -1 on right and bottom: a 4x3 cut
    // whose source starts at (5,7) becomes Rect(5,7,8,9).
    const TClippedCopy c = ClipCopy(x, y, s, src, dst);
    if (!c.Empty())
        CopyKeyedRect(dst, src, c.DstX, c.DstY, takeParent, ci, clKeyColor,
                      Rect(c.SrcX, c.SrcY, c.SrcX + c.Width - 1, c.SrcY + c.Height - 1));
}

// Places pieces of a slice over area from its top-left: whole pieces, then
// the last column and row cut to what is left. Only pieces that reach into
// the bitmap are placed, so a huge area costs no more than the bitmap.
template <class Copy>
void Tile(const TRect64& area, std::int64_t sliceW, std::int64_t sliceH, const TvkBitmap& bmp, Copy copy) {
    // A zero or negative slice would never advance the loops, and an empty area has nothing to
    // cover.
    if (sliceW <= 0 || sliceH <= 0 || area.IsEmpty())
        return;
    // A start above or left of 0 skips whole slices, which keeps the tiling phase: with from -25
    // and slice 10 the first piece starts at -5 and covers -5 to 5.
    const auto firstPiece = [](std::int64_t from, std::int64_t slice) {
        return from < 0 ? from + -from / slice * slice : from;
    };
    // The loops stop at the bitmap's edge as well as the area's, so pieces beyond the bitmap are
    // never placed.
    const std::int64_t right = std::min<std::int64_t>(area.Right, bmp.Width());
    const std::int64_t bottom = std::min<std::int64_t>(area.Bottom, bmp.Height());
    for (std::int64_t y = firstPiece(area.Top, sliceH); y < bottom; y += sliceH)
        for (std::int64_t x = firstPiece(area.Left, sliceW); x < right; x += sliceW)
            copy(x, y, std::min(sliceW, area.Right - x), std::min(sliceH, area.Bottom - y));
}

// Nine-slice margins shrunk for a rect smaller than the two of them.
void ShrinkMargins(int& a, int& b, int size) {
    // Margins that already fit are left as they are.
    if (size >= a + b)
        return;
    // The excess is split between the two sides: a=10, b=10, size 15 gives e=2, so a=8 and b=8,
    // and the odd size then takes b to 7.
    const int e = (a + b - size) / 2;
    a -= e;
    b -= e;
    if (size % 2 != 0)
        --b;
    // Uneven margins can pass zero: a=1, b=20, size 5 gives e=8, so a=-7 and b=11, and a is then
    // raised to 0.
    a = std::max(a, 0);
    b = std::max(b, 0);
}

// Keeps a state within 0 to count-1; a count of 0 or less still yields 0.
int ClampState(int state, int count) { return std::max(0, std::min(state, count - 1)); }

// Sizes that skin values produce are checked before a bitmap is made, so a
// damaged skin paints nothing instead of failing.
bool FitsBitmap(std::int64_t w, std::int64_t h) {
    // The stride is computed only after both side checks have passed, and the byte check uses the
    // 32-bit stride.
    return w > 0 && h > 0 && w <= kMaxBitmapSide && h <= kMaxBitmapSide &&
           std::int64_t(TvkBitmap::StrideFor(int(w), TPixelFormat::pf32bit)) * h <= kMaxBitmapBytes;
}

// Any pixel of the item's rectangle inside its picture.
bool ShowsPixels(const TsMaskData& item, const TvkBitmap& picture) {
    // The item's rectangle is placed in its picture at its own top-left; any non-empty cut means
    // at least one pixel lies inside.
    const TRect64 r = Rect64(item.ItemRect);
    return !CutBlock(r.Width(), r.Height(), {PlaceIn(picture, r.Left, r.Top)}).Empty();
}

// The masked blend rule on the three colour bytes of a pixel; alpha is left alone.
inline void BlendMaskedPixel(std::uint32_t* d, const std::uint32_t* s, const std::uint32_t* m) {
    // Bytes 0 to 2 of each 32-bit pixel are the colour channels, and byte 3 is never written here.
    std::uint8_t* dp = reinterpret_cast<std::uint8_t*>(d);
    const std::uint8_t* sp = reinterpret_cast<const std::uint8_t*>(s);
    const std::uint8_t* mp = reinterpret_cast<const std::uint8_t*>(m);
    for (int ch = 0; ch < 3; ++ch)
        dp[ch] = MaskedBlend(sp[ch], dp[ch], mp[ch]);
}

// What a masked copy makes of key pixels of the image.
enum class TKeyPixels { Blend, Leave, Fill, FromParent };

// The masked copy of a piece; the mask lies maskRows below the image.
void CopyMaskedPiece64(TvkBitmap& dst, const TvkBitmap& src, const TRect64& s, std::int64_t maskRows,
                       std::int64_t x, std::int64_t y, const TCacheInfo& ci, bool takeParent) {
    // A bitmap in another format makes the call a no-op.
    if (!Is32(dst) || !Is32(src))
        return;
    const TBlockPlace image = PlaceIn(src, s.Left, s.Top), mask = PlaceIn(src, s.Left, s.Top + maskRows),
                      to = PlaceIn(dst, x, y);
    // Image, mask and destination are cut together, so one width and height serve all three and
    // each keeps its offset.
    const TBlockCut cut = CutBlock(s.Width(), s.Height(), {image, mask, to});
    if (cut.Empty())
        return;
    // The parent is usable only when the cache is ready, takeParent is set and its bitmap is
    // present and 32-bit.
    const bool parent = ci.Ready && takeParent && ci.Bmp && Is32(*ci.Bmp);
    // A ready cache without takeParent blends key pixels like any other. takeParent with a usable
    // parent copies the parent pixel, and takeParent without a ready cache fills FillColor. Every
    // other case leaves the destination pixel as it was.
    const TKeyPixels keys = ci.Ready && !takeParent ? TKeyPixels::Blend
                            : parent                ? TKeyPixels::FromParent
                            : !ci.Ready && takeParent ? TKeyPixels::Fill
                                                      : TKeyPixels::Leave;
    // FillColor goes through SwapRB before it is stored, because it is written straight into the
    // pixel.
    const std::uint32_t fill = SwapRB(std::uint32_t(ci.FillColor));
    const int w = cut.Width, h = cut.Height, dx = cut.X(to), dy = cut.Y(to);
    const int ix = cut.X(image), iy = cut.Y(image), mx = cut.X(mask), my = cut.Y(mask);
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* img = src.Row32(iy + row) + ix;
        const std::uint32_t* m = src.Row32(my + row) + mx;
        std::uint32_t* d = dst.Row32(dy + row) + dx;
        for (int i = 0; i < w; ++i) {
            // Pixels that are not key pixels always blend through the mask; in Blend mode key
            // pixels blend too.
            if (img[i] != kKeyPixel || keys == TKeyPixels::Blend) {
                BlendMaskedPixel(d + i, img + i, m + i);
                // Over a usable parent a blended pixel gets alpha 255, matching the parent pixels
                // written below.
                if (parent)
                    reinterpret_cast<std::uint8_t*>(d + i)[3] = 255;
            } else if (keys == TKeyPixels::Fill) {
                d[i] = fill;
            } else if (keys == TKeyPixels::FromParent) {
                // The parent pixel sits at the destination position plus the cache offset: dx 3, i
                // 2 and ci.X 10 read column 15.
                const std::int64_t px = std::int64_t(dx) + i + ci.X, py = std::int64_t(dy) + row + ci.Y;
                const bool inside = px >= 0 && py >= 0 && px < ci.Bmp->Width() && py < ci.Bmp->Height();
                // Outside the parent bitmap the destination pixel is kept, but it still gets full
                // alpha.
                d[i] = (inside ? ci.Bmp->Row32(int(py))[px] : d[i]) | 0xFF000000u;
            }
        }
    }
}

} // namespace

// ---------------------------------------------------------------- masked pieces

void CopyMaskedPiece(TvkBitmap& dst, const TvkBitmap& src, TRect s, int maskRows, int x, int y,
                     const TCacheInfo& ci, bool takeParent) {
    // The int rectangle and offsets are widened to 64 bits for the shared routine.
    CopyMaskedPiece64(dst, src, Rect64(s), maskRows, x, y, ci, takeParent);
}

// ---------------------------------------------------------------- nine slices

void DrawSkinRect(TvkBitmap& bmp, TRect rect, const TCacheInfo& ci, const TsMaskData& item, int state,
                  bool takeParent) {
    // Nothing is drawn in a rect under 2x2, for an item without frames or a manager, or in state 0
    // when the item sets dmSkipState0.
    if ((state == 0 && (item.FillMode & dmSkipState0)) || rect.Width() < 2 || rect.Height() < 2 ||
        !item.OwnerManager || !Is32(bmp) || item.FrameCount <= 0)
        return;
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture))
        return;
    // Negative skin margins count as 0.
    int l = MarginOf(item.WL), r = MarginOf(item.WR), t = MarginOf(item.WT), b = MarginOf(item.WB);
    // The shrunk margins also size the slices taken from the picture below, so on a small rect the
    // corner slices shrink and the centre slices widen.
    ShrinkMargins(l, r, rect.Width());
    ShrinkMargins(t, b, rect.Height());
    state = ClampState(state, item.FrameCount);
    // The frame size comes from the item; the state's frame starts at x0 below.
    const std::int64_t w = MaskFrameWidth(item), h = MaskFrameHeight(item);
    const std::int64_t cw = w - l - r, ch = h - t - b;
    // A frame narrower or lower than its own margins has no centre slice, and the call draws
    // nothing.
    if (cw < 0 || ch < 0)
        return;
    const std::int64_t x0 = FrameLeft(item, state, w), top = item.ItemRect.Top;
    const TvkBitmap& src = *picture;
    // Masked pieces read their mask half the item rectangle's height below the image.
    const std::int64_t maskRows = Rect64(item.ItemRect).Height() / 2;
    // Any non-zero MaskRows selects masked drawing here.
    const bool masked = item.MaskRows != 0;

    // Corner pieces go through key-colour handling; side pieces are tiled or stretched.
    struct TPiece {
        TRect64 Src;  // the slice in the picture
        TRect64 Area; // where it goes
        bool Corner;
    };
    const TRect64 R = Rect64(rect);
    // The order of drawing matters where pieces overlap on small rects.
    const TPiece pieces[] = {
        {Bounds64(x0, top, l, t), Bounds64(R.Left, R.Top, l, t), true},
        {Bounds64(x0, top + t, l, ch), {R.Left, R.Top + t, R.Left + l, R.Bottom - b}, false},
        {Bounds64(x0 + l, top, cw, t), {R.Left + l, R.Top, R.Right - r, R.Top + t}, false},
        {Bounds64(x0, top + h - b, l, b), Bounds64(R.Left, R.Bottom - b, l, b), true},
        {Bounds64(x0 + l, top + h - b, cw, b), {R.Left + l, R.Bottom - b, R.Right - r, R.Bottom}, false},
        {Bounds64(x0 + w - r, top + h - b, r, b), Bounds64(R.Right - r, R.Bottom - b, r, b), true},
        {Bounds64(x0 + w - r, top, r, t), Bounds64(R.Right - r, R.Top, r, t), true},
        {Bounds64(x0 + w - r, top + t, r, ch), {R.Right - r, R.Top + t, R.Right, R.Bottom - b}, false},
    };
    // A piece with an empty slice or area, such as one with a zero margin, is skipped.
    auto drawPiece = [&](const TPiece& p) {
        if (p.Src.IsEmpty() || p.Area.IsEmpty())
            return;
        if (masked) {
            // Only corners see the parent cache and takeParent; sides get EmptyCI and no
            // takeParent.
            const TCacheInfo& pieceCI = p.Corner ? ci : EmptyCI;
            const bool pieceParent = p.Corner && takeParent;
            // In masked mode even corners go through Tile; since a corner's area and slice are
            // both l by t (or r by b), this is one piece.
            Tile(p.Area, p.Src.Width(), p.Src.Height(), bmp,
                 [&](std::int64_t x, std::int64_t y, std::int64_t pw, std::int64_t ph) {
                     CopyMaskedPiece64(bmp, src, Bounds64(p.Src.Left, p.Src.Top, pw, ph), maskRows, x, y, pieceCI,
                                       pieceParent);
                 });
        } else if (p.Corner) {
            // An unmasked corner is copied once at its area's top-left with key-colour handling
            // against the parent.
            CopyKeyedPiece(bmp, src, p.Area.Left, p.Area.Top, takeParent, ci, p.Src);
        } else if (item.FillMode & dmStretch) {
            // With dmStretch a side slice is stretched over its whole area instead of repeated.
            StretchColorOnColor(bmp, p.Area, src, p.Src);
        } else {
            Tile(p.Area, p.Src.Width(), p.Src.Height(), bmp,
                 [&](std::int64_t x, std::int64_t y, std::int64_t pw, std::int64_t ph) {
                     CopyPlain(bmp, src, Bounds64(p.Src.Left, p.Src.Top, pw, ph), x, y);
                 });
        }
    };
    // The pieces are drawn in array order, so where areas overlap on a small rect the later piece
    // wins.
    for (const TPiece& p : pieces)
        drawPiece(p);
    // The centre is drawn only with dmFillCentre, after every frame piece.
    if (item.FillMode & dmFillCentre)
        drawPiece({Bounds64(x0 + l, top + t, cw, ch), {R.Left + l, R.Top + t, R.Right - r, R.Bottom - b}, false});
}

// ---------------------------------------------------------------- glyphs

void DrawSkinGlyph(TvkBitmap& bmp, TPoint p, int state, const TCacheInfo& ci, const TsMaskData& item, int mode) {
    // An empty or non-32-bit target, or an item without frames, draws nothing.
    if (!Is32(bmp) || item.FrameCount <= 0)
        return;
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture))
        return;
    state = ClampState(state, item.FrameCount);
    const std::int64_t w = MaskFrameWidth(item), h = MaskFrameHeight(item);
    const TRect64 src = Bounds64(FrameLeft(item, state, w), item.ItemRect.Top, w, h);
    // When the item has its own picture, a picture smaller than the item rectangle draws nothing;
    // the master bitmap is left to clipping instead.
    if (item.OwnPicture &&
        (picture->Width() < item.ItemRect.Right || picture->Height() < item.ItemRect.Bottom))
        return;
    // Without mask rows the glyph is a keyed copy, and there is no mask band to read.
    if (item.MaskRows <= 0) {
        // Cut first: a point left of or above the bitmap skips the hidden
        // columns and rows, and a frame partly outside its picture keeps the
        // pixels it has in place.
        const TClippedCopy c = ClipCopy(p.X, p.Y, src, *picture, bmp);
        if (c.Empty())
            return;
        const TRect cut = Bounds(c.SrcX, c.SrcY, c.Width, c.Height);
        // An own picture copies the pixels that are not key colour; mode 1 copies against the
        // parent cache with an inclusive rect; any other mode blends the keyed pixels at 0.5.
        if (item.OwnPicture)
            CopyOpaquePixels(bmp, *picture, c.DstX, c.DstY, clKeyColor, cut);
        else if (mode == 1)
            CopyKeyedRect(bmp, *picture, c.DstX, c.DstY, true, ci, clKeyColor,
                          Rect(cut.Left, cut.Top, cut.Right - 1, cut.Bottom - 1));
        else
            BlendKeyedRect(bmp, c.DstX, c.DstY, clKeyColor, 0.5, cut, *picture);
        return;
    }
    // The mask band height is the item height divided by MaskRows+1: with one mask row and height
    // 40 the mask starts 20 rows below the image.
    const std::int64_t maskRows = Rect64(item.ItemRect).Height() / (item.MaskRows + 1);
    const TBlockPlace image = PlaceIn(*picture, src.Left, src.Top),
                      mask = PlaceIn(*picture, src.Left, src.Top + maskRows), to = PlaceIn(bmp, p.X, p.Y);
    const TBlockCut cut = CutBlock(w, h, {image, mask, to});
    if (cut.Empty())
        return;
    // Outside mode 1 each mask byte is raised by 100 and capped at 255, so a mask byte of 120
    // becomes 220.
    const int raise = mode == 1 ? 0 : 100;
    for (int row = 0; row < cut.Height; ++row) {
        const std::uint32_t* img = picture->Row32(cut.Y(image) + row) + cut.X(image);
        const std::uint8_t* maskRow = picture->ScanLine(cut.Y(mask) + row) + 4 * cut.X(mask);
        std::uint8_t* d = bmp.ScanLine(cut.Y(to) + row) + 4 * cut.X(to);
        for (int i = 0; i < cut.Width; ++i, d += 4) {
            const std::uint8_t* m = maskRow + 4 * i;
            // Key pixels, and pixels whose mask has 255 in its third byte, leave the destination
            // untouched.
            if (img[i] == kKeyPixel || m[2] == 255)
                continue;
            const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(img + i);
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = MaskedBlend(s[ch], d[ch], std::min(255, m[ch] + raise));
            // The new alpha is d + (255 - m2) * (255 - d) / 255: d=0 with m2=55 gives 200, and
            // d=100 gives 221, so the result never passes 255.
            d[3] = std::uint8_t(d[3] + (255 - m[2]) * (255 - d[3]) / 255);
        }
    }
}

// ---------------------------------------------------------------- textures

void FillTextureFrom(TvkBitmap& bmp, TRect& rect, const TvkBitmap& tile, TRect tileRect, int mode) {
    // On return rect holds the part the mode left for the caller; early exits leave it unchanged.
    if (!Is32(bmp) || !Is32(tile) || rect.IsEmpty())
        return;
    const TRect64 area = Rect64(rect);
    // The tile rectangle is cut to the tile bitmap; an empty result paints nothing.
    tileRect = Rect(std::max(tileRect.Left, 0), std::max(tileRect.Top, 0), std::min(tileRect.Right, tile.Width()),
                    std::min(tileRect.Bottom, tile.Height()));
    const std::int64_t w = tileRect.Width(), h = tileRect.Height();
    if (w <= 0 || h <= 0)
        return;
    const TRect64 from = Rect64(tileRect);
    // Every tiled band repeats tileRect from its top-left, with partial pieces at the band's right
    // and bottom.
    auto tileOver = [&](const TRect64& r) {
        Tile(r, w, h, bmp, [&](std::int64_t x, std::int64_t y, std::int64_t pw, std::int64_t ph) {
            CopyPlain(bmp, tile, Bounds64(from.Left, from.Top, pw, ph), x, y);
        });
    };
    // The inner edges of the bands along each side; they lie inside rect.
    const std::int64_t topBand = std::min(area.Bottom, area.Top + h), leftBand = std::min(area.Right, area.Left + w);
    // Each band is at most one tile deep and never leaves rect, so a rect shorter than a tile gets
    // a band of its own height.
    const std::int64_t bottomBand = std::max(area.Top, area.Bottom - h), rightBand = std::max(area.Left, area.Right - w);
    // Modes that set no uncovered part return an empty rect.
    TRect64 uncovered{};
    switch (mode) {
    case fmStretched:
        StretchColorOnColor(bmp, area, tile, from);
        break;
    case fmTiledTop:
        // With area height 50 and tile height 20, the top band is 20 rows and the 30 rows below
        // are returned.
        tileOver({area.Left, area.Top, area.Right, topBand});
        uncovered = {area.Left, topBand, area.Right, area.Bottom};
        break;
    case fmTiledLeft:
        tileOver({area.Left, area.Top, leftBand, area.Bottom});
        uncovered = {leftBand, area.Top, area.Right, area.Bottom};
        break;
    case fmStretchTop:
        StretchColorOnColor(bmp, TRect64{area.Left, area.Top, area.Right, area.Top + h}, tile, from);
        uncovered = {area.Left, topBand, area.Right, area.Bottom};
        break;
    case fmStretchLeft:
        StretchColorOnColor(bmp, TRect64{area.Left, area.Top, area.Left + w, area.Bottom}, tile, from);
        uncovered = {leftBand, area.Top, area.Right, area.Bottom};
        break;
    case fmTiledBottom:
        tileOver({area.Left, bottomBand, area.Right, area.Bottom});
        uncovered = {area.Left, area.Top, area.Right, bottomBand};
        break;
    case fmTiledRight:
        tileOver({rightBand, area.Top, area.Right, area.Bottom});
        uncovered = {area.Left, area.Top, rightBand, area.Bottom};
        break;
    // With area height 50 and tile height 20, 40 rows are painted and the rect comes back empty.
    case fmTiledWhole:
        // Whole rows only; the strip below the last whole row is not painted.
        tileOver({area.Left, area.Top, area.Right, area.Top + area.Height() / h * h});
        break;
    default: // 0, and the modes no skin uses
        tileOver(area);
        break;
    }
    // Every edge of uncovered comes from rect's own int values, so the narrowing keeps them
    // intact.
    rect = Rect(int(uncovered.Left), int(uncovered.Top), int(uncovered.Right), int(uncovered.Bottom));
}

// Without a picture nothing is painted and rect is left as it was.
void FillTexture(TvkBitmap& bmp, TRect& rect, const TsMaskData& item, int mode) {
    const TvkBitmap* picture = ItemPicture(item);
    if (picture)
        FillTextureFrom(bmp, rect, *picture, item.ItemRect, mode);
}

// Only fmTiled and fmTiledWhole paint; any other mode does nothing.
void FillMaskedTexture(TvkBitmap& bmp, TRect rect, const TCacheInfo& ci, int mode, const TsMaskData& item) {
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(bmp) || rect.IsEmpty() || (mode != fmTiled && mode != fmTiledWhole))
        return;
    // The image is the top half of the item rectangle, one frame wide; the mask is the half below
    // it.
    const std::int64_t w = MaskFrameWidth(item), h = Rect64(item.ItemRect).Height() / 2;
    if (w <= 0 || h <= 0)
        return;
    const TRect64 src = Bounds64(item.ItemRect.Left, item.ItemRect.Top, w, h);
    const TRect64 all = Rect64(rect);
    TRect64 area = all;
    // Only whole tiles are drawn: width 100 with a tile width of 30 covers 90 columns and leaves a
    // strip 10 wide.
    if (mode == fmTiledWhole) {
        area.Right = area.Left + area.Width() / w * w;
        area.Bottom = area.Top + area.Height() / h * h;
        // What whole tiles leave uncovered shows the parent.
        for (const TRect64& strip : {TRect64{area.Right, all.Top, all.Right, all.Bottom},
                                     TRect64{all.Left, area.Bottom, area.Right, all.Bottom}}) {
            if (strip.IsEmpty())
                continue;
            // A strip takes the parent's pixels at the cache offset unless the parent is bmp
            // itself; a cache that is not ready fills it instead; a ready cache without a bitmap
            // leaves it as it is.
            if (ci.Ready && ci.Bmp && ci.Bmp != &bmp)
                CopyPlain(bmp, *ci.Bmp, Bounds64(strip.Left + ci.X, strip.Top + ci.Y, strip.Width(), strip.Height()),
                          strip.Left, strip.Top);
            else if (!ci.Ready)
                FillPixels(bmp, Rect(int(strip.Left), int(strip.Top), int(strip.Right), int(strip.Bottom)), ci.FillColor);
        }
    }
    // The mask lies h rows below the image; takeParent is false, so a ready cache blends key
    // pixels and any other cache leaves them.
    Tile(area, w, h, bmp, [&](std::int64_t x, std::int64_t y, std::int64_t pw, std::int64_t ph) {
        CopyMaskedPiece64(bmp, *picture, Bounds64(src.Left, src.Top, pw, ph), h, x, y, ci, false);
    });
}

// ---------------------------------------------------------------- section backgrounds

namespace {

// Weights are percentages clamped to 0 to 100; the pointers point into the skin and live as long
// as it does.
struct TBackground {
    TColor Color = 0;
    int Transparency = 0;
    int ImagePercent = 0;
    int GradientPercent = 0;
    const TsGradPieces* Pieces = nullptr;
    const TsMaskData* TextureItem = nullptr;
    const TvkBitmap* Pattern = nullptr;

    // A texture counts only with a positive weight and either a mask item or a pattern.
    bool HasTexture() const { return ImagePercent > 0 && (TextureItem || Pattern); }
    bool HasGradient() const { return GradientPercent > 0 && Pieces && !Pieces->empty(); }
};

// A custom colour returns that colour alone with every weight at 0, so it is painted as a solid
// fill.
TBackground ReadBackground(const TvkSkin& skin, int sectionIndex, TColor customColor, int hotTextureIndex,
                           int textureIndex, int state) {
    const TsGeneralData& s = skin.Sections[std::size_t(sectionIndex)];
    TBackground bg;
    if (customColor != clKeyColor) {
        bg.Color = customColor;
        return bg;
    }
    // Any state above 0 reads the hot values at index 1.
    const TsGenState& v = s.StateValues[std::min(state, 1)];
    bg.Color = v.Color;
    bg.Transparency = std::clamp(int(v.Transparency), 0, 100);
    // A fully transparent state reads no texture or gradient, because only the parent will show.
    if (bg.Transparency == 100)
        return bg;
    bg.ImagePercent = std::clamp(int(v.ImagePercent), 0, 100);
    bg.GradientPercent = std::clamp(int(v.GradientPercent), 0, 100);
    bg.Pieces = &v.GradientArray.Pieces();
    const char* key = state > 0 ? "HOTPATTERN" : "PATTERN";
    const int given = state > 0 ? hotTextureIndex : textureIndex;
    // A valid index given by the caller wins over the named lookup; a masked item given this way
    // sets no texture and falls through to the pattern lookup.
    if (skin.IsValidMaskIndex(given)) {
        // A texture with a mask part is drawn over the background, not as it.
        if (skin.Masks[std::size_t(given)].MaskRows < 1)
            bg.TextureItem = &skin.Masks[std::size_t(given)];
    } else {
        const int item = skin.MaskIndexOf(sectionIndex, s.SectionName, key);
        if (item >= 0)
            bg.TextureItem = &skin.Masks[std::size_t(item)];
    }
    // A pattern is used only when no texture item was found.
    if (!bg.TextureItem) {
        const int pattern = skin.PatternIndexOf(sectionIndex, s.SectionName, key);
        if (pattern >= 0 && skin.Patterns[std::size_t(pattern)].Picture)
            bg.Pattern = skin.Patterns[std::size_t(pattern)].Picture.get();
    }
    return bg;
}

// Gradient pieces, when present, replace the flat colour.
void PaintGradientOrColor(TvkBitmap& bmp, TRect r, const TBackground& bg) {
    if (bg.Pieces && !bg.Pieces->empty())
        PaintGradient(bmp, r, *bg.Pieces);
    else
        FillPixels(bmp, r, bg.Color);
}

// Painting order: the texture at weight I, then the gradient blended over it, then the colour
// mixed in when I+G stays below 100.
void PaintOpaqueBackground(TvkBitmap& bmp, TRect r, const TBackground& bg, const TCacheInfo& ci) {
    const int I = bg.ImagePercent, G = bg.GradientPercent;
    // Only a gradient whose first piece has mode 0 or 1 can take the combined path below.
    const bool firstIsBands = bg.Pieces && !bg.Pieces->empty() && ((*bg.Pieces)[0].Mode == 0 || (*bg.Pieces)[0].Mode == 1);
    // The combined path applies when the weights sum to 100 and a tiled texture meets such a
    // gradient. Its texture weight is I*255/100, so I=40 gives 102.
    if (I + G == 100 && I > 0 && I < 100 && bg.TextureItem && bg.TextureItem->FillMode == fmTiled && firstIsBands) {
        // An item with no pixels in its picture would paint the whole picture.
        const TvkBitmap* picture = ItemPicture(*bg.TextureItem);
        if (picture && ShowsPixels(*bg.TextureItem, *picture)) {
            PaintGradientWithTexture(bmp, r, *bg.Pieces, I * 255 / 100, bg.TextureItem->ItemRect, *picture);
            return;
        }
    }
    bool textured = false;
    if (I > 0) {
        TRect rest = r;
        if (bg.Pattern) {
            // A pattern tiles from its full bitmap; whatever FillTextureFrom leaves in rest is
            // filled with the colour below.
            FillTextureFrom(bmp, rest, *bg.Pattern, Rect(0, 0, bg.Pattern->Width(), bg.Pattern->Height()), fmTiled);
            textured = true;
        } else if (bg.TextureItem) {
            // A masked texture lies over the colour across the whole rect, so no part is left for
            // the later fill.
            if (bg.TextureItem->MaskRows >= 1) {
                FillPixels(bmp, r, bg.Color);
                FillMaskedTexture(bmp, r, ci, bg.TextureItem->FillMode, *bg.TextureItem);
                rest = TRect{};
            } else {
                FillTexture(bmp, rest, *bg.TextureItem, bg.TextureItem->FillMode);
            }
            textured = true;
        }
        if (!rest.IsEmpty())
            FillPixels(bmp, rest, bg.Color);
    }
    if (G > 0) {
        if (textured) {
            // With a texture underneath, the gradient is painted on a separate layer and blended
            // in with the factor I*255/100; I=30 gives 76.
            TvkBitmap layer = NewBitmap32(r.Width(), r.Height());
            PaintGradientOrColor(layer, Rect(0, 0, r.Width(), r.Height()), bg);
            BlendAreas(bmp, layer, std::uint8_t(std::clamp(I * 255 / 100, 0, 255)), TPoint{r.Left, r.Top},
                       Rect(0, 0, r.Width(), r.Height()));
        } else {
            PaintGradientOrColor(bmp, r, bg);
        }
    }
    // Zero weights give a plain fill. Below 100, bg.Color is mixed in with I+G as the percentage
    // argument over an inclusive rect.
    if (I + G == 0)
        FillPixels(bmp, r, bg.Color);
    else if (I + G < 100)
        BlendColorIntoRect(bmp, Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1), I + G, bg.Color);
}

// The parent's background into rect: from the ready CacheInfo's bitmap at
// source, or the fill colour.
void PutParentBackground(TvkBitmap& bmp, TRect r, const TCacheInfo& ci, TPoint source) {
    // A ready cache with a bitmap copies from it at source, but only when it is a different 32-bit
    // bitmap; otherwise the pixels stay. A cache that is not ready fills its colour.
    if (ci.Ready && ci.Bmp) {
        if (ci.Bmp != &bmp && Is32(*ci.Bmp))
            CopyPlain(bmp, *ci.Bmp, Bounds64(source.X, source.Y, r.Width(), r.Height()), r.Left, r.Top);
    } else {
        FillPixels(bmp, r, ci.FillColor);
    }
}

bool ValidSection(const TvkSkin* skin, int index) { return skin && skin->IsValidSectionIndex(index); }

} // namespace

void PaintSectionBackground(const TvkSkin* skin, int sectionIndex, const TCacheInfo& ci, TColor customColor,
                            int hotTextureIndex, int textureIndex, TvkBitmap& bmp, TPoint offset, TRect rect,
                            int state) {
    if (!ValidSection(skin, sectionIndex) || !Is32(bmp) || rect.IsEmpty())
        return;
    const TsGeneralData& section = skin->Sections[std::size_t(sectionIndex)];
    // A section without states paints nothing.
    if (section.States < 1)
        return;
    state = ClampState(state, section.States);
    const TBackground bg = ReadBackground(*skin, sectionIndex, customColor, hotTextureIndex, textureIndex, state);
    // The parent is known when the cache is ready or carries a fill colour other than the key
    // colour.
    const bool parentKnown = ci.Ready || ci.FillColor != clKeyColor;
    const TPoint parentAt{ci.X + offset.X, ci.Y + offset.Y};
    // With no known parent, transparency is ignored and the background is painted opaque.
    if (!parentKnown || bg.Transparency == 0) {
        PaintOpaqueBackground(bmp, rect, bg, ci);
    } else if (bg.Transparency == 100) {
        PutParentBackground(bmp, rect, ci, parentAt);
    } else if (bg.HasTexture() || bg.HasGradient() || ci.Ready) {
        TvkBitmap layer = NewBitmap32(rect.Width(), rect.Height());
        PaintOpaqueBackground(layer, Rect(0, 0, rect.Width(), rect.Height()), bg, EmptyCI);
        PutParentBackground(bmp, rect, ci, parentAt);
        BlendAreas(bmp, layer, std::uint8_t(std::clamp(bg.Transparency * 255 / 100, 0, 255)),
                   TPoint{rect.Left, rect.Top}, Rect(0, 0, rect.Width(), rect.Height()));
    } else {
        // A flat colour over a parent with no bitmap is mixed directly with the factor
        // Transparency/100.
        FillPixels(bmp, rect, MixColors(ci.FillColor, bg.Color, bg.Transparency / 100.0));
    }
    // In state 0 a masked whole-tile texture is drawn over the finished background, since
    // ReadBackground never takes a masked item as its texture.
    if (state == 0) {
        // The normal texture index is preferred, and the hot one is used only when it is negative.
        const int index = textureIndex >= 0 ? textureIndex : hotTextureIndex;
        if (skin->IsValidMaskIndex(index)) {
            const TsMaskData& item = skin->Masks[std::size_t(index)];
            if (item.MaskRows >= 1 && item.FillMode == fmTiledWhole) {
                // The cache is moved by offset so the strips the texture leaves read the parent at
                // the right place.
                TCacheInfo moved = ci;
                moved.X += offset.X;
                moved.Y += offset.Y;
                FillMaskedTexture(bmp, rect, moved, fmTiledWhole, item);
            }
        }
    }
}

bool PaintSection(const TvkSectionPaint& request) {
    const TvkSkin* skin = request.Skin;
    if (!request.Target)
        return false;
    TvkBitmap& bmp = *request.Target;
    // An empty Rect in the request means the whole bitmap.
    const TRect rect = request.Rect.IsEmpty() ? Rect(0, 0, bmp.Width(), bmp.Height()) : request.Rect;
    // The rect must lie inside the bitmap; anything else returns false before painting.
    if (!Is32(bmp) || rect.IsEmpty() || !ValidSection(skin, request.Section) || rect.Left < 0 || rect.Top < 0 ||
        rect.Right > bmp.Width() || rect.Bottom > bmp.Height())
        return false;
    const TsGeneralData& section = skin->Sections[std::size_t(request.Section)];
    if (section.States < 1)
        return false;
    const int state = ClampState(request.State, section.States);
    PaintSectionBackground(skin, request.Section, request.Parent, request.CustomColor, request.HotTexture,
                           request.Texture, bmp, request.Offset, rect, state);
    // Corner glyphs take the target bitmap itself as their parent.
    const TCacheInfo self = MakeCacheInfo(bmp, 0, 0);
    auto corner = [&](int index, auto place) {
        if (!skin->IsValidMaskIndex(index))
            return;
        const TsMaskData& item = skin->Masks[std::size_t(index)];
        DrawSkinGlyph(bmp, place(item), state, self, item, 1);
    };
    corner(section.ImgTopLeft, [&](const TsMaskData&) { return TPoint{rect.Left, rect.Top}; });
    // The right corners line up by frame size: rect.Right 200 and a frame width of 16 put the
    // glyph at x 184.
    corner(section.ImgTopRight, [&](const TsMaskData& m) { return TPoint{rect.Right - MaskFrameWidth(m), rect.Top}; });
    corner(section.ImgBtmLeft, [&](const TsMaskData& m) { return TPoint{rect.Left, rect.Bottom - MaskFrameHeight(m)}; });
    corner(section.ImgBtmRight, [&](const TsMaskData& m) {
        return TPoint{rect.Right - MaskFrameWidth(m), rect.Bottom - MaskFrameHeight(m)};
    });
    // The result is true only when the border was drawn; background and corners may already be
    // painted when it is false.
    if (!skin->IsValidMaskIndex(section.BorderItem))
        return false;
    const TsMaskData& border = skin->Masks[std::size_t(section.BorderItem)];
    if ((state == 0 && (border.FillMode & dmSkipState0)) || rect.Width() < 2 || rect.Height() < 2)
        return false;
    // The border's parent lookups are shifted by the request offset, the same as the background's.
    TCacheInfo moved = request.Parent;
    moved.X += request.Offset.X;
    moved.Y += request.Offset.Y;
    DrawSkinRect(bmp, rect, moved, border, state, request.TakeParent);
    return true;
}

void PaintSection(const TvkSkin* skin, int sectionIndex, const TCacheInfo& ci, int hotTextureIndex,
                  int textureIndex, TvkBitmap& bmp, TPoint offset, TRect rect, int state, bool takeParent) {
    // Checked here because an empty Rect in the request would mean the whole bitmap.
    if (rect.IsEmpty())
        return;
    TvkSectionPaint request;
    request.Skin = skin;
    request.Section = sectionIndex;
    request.Target = &bmp;
    request.Rect = rect;
    request.State = state;
    request.Parent = ci;
    request.Offset = offset;
    request.TakeParent = takeParent;
    request.Texture = textureIndex;
    request.HotTexture = hotTextureIndex;
    PaintSection(request);
}

int PaintSectionByName(TvkBitmap& bmp, std::string_view section, std::string_view fallback, TColor color,
                       const TvkSkin* skin, int state) {
    // The fallback name is tried only when the first is not found; -1 means nothing was painted.
    int index = SectionIndexOf(skin, section);
    if (index < 0)
        index = SectionIndexOf(skin, fallback);
    if (index < 0)
        return -1;
    // The cache carries only the given colour as its fill, with takeParent set, so border key
    // pixels take that colour when the cache is not ready.
    TCacheInfo ci;
    ci.FillColor = color;
    PaintSection(skin, index, ci, -1, -1, bmp, TPoint{}, Rect(0, 0, bmp.Width(), bmp.Height()), state, true);
    return index;
}

void PaintDisabledLook(TvkBitmap& bmp, TsDisabledKind kind, TColor backgroundColor, TPoint point,
                       const TCacheInfo& ci) {
    if (!Is32(bmp))
        return;
    // The grayed look only turns the bitmap grey and ignores the parent.
    if (kind == dkGrayed) {
        Grayscale(bmp);
        return;
    }
    // Otherwise the parent's pixels under the bitmap are blended in at 0.4 through the key colour,
    // or, without a parent bitmap, a colour at 50: the fill colour, or backgroundColor when the
    // fill is the key colour.
    if (ci.Ready && ci.Bmp) {
        const int x = point.X + ci.X, y = point.Y + ci.Y;
        BlendKeyedRect(bmp, 0, 0, clKeyColor, 0.4, Bounds(x, y, bmp.Width(), bmp.Height()), *ci.Bmp);
    } else {
        BlendColorIntoRect(bmp, Rect(0, 0, bmp.Width() - 1, bmp.Height() - 1), 50,
                           ci.FillColor != clKeyColor ? ci.FillColor : backgroundColor);
    }
}

// ---------------------------------------------------------------- nine parts

void DrawNineParts(TvkBitmap& dst, const TvkBitmap& src, TRect dstRect, TRect srcRect, const TNinePartModes& m) {
    if (!Is32(dst) || !Is32(src) || dstRect.IsEmpty() || srcRect.IsEmpty())
        return;
    const TRect64 d = Rect64(dstRect), s = Rect64(srcRect);
    const std::int64_t l = m.MarginLeft, t = m.MarginTop, r = m.MarginRight, b = m.MarginBottom;
    // The limits cap how far each corner band reaches inward; the outer edges always use the full
    // margins.
    const std::int64_t L = std::min<std::int64_t>(l, m.LimitLeft), T = std::min<std::int64_t>(t, m.LimitTop),
                       R = std::min<std::int64_t>(r, m.LimitRight), B = std::min<std::int64_t>(b, m.LimitBottom);
    // The centre size uses the full margins and never goes below zero.
    const std::int64_t cx = std::max<std::int64_t>(0, s.Width() - l - r), cy = std::max<std::int64_t>(0, s.Height() - t - b);
    auto copy = [&](const TRect64& from, std::int64_t x, std::int64_t y) { CopyPlain(dst, src, from, x, y); };
    // Corners as L-shaped bands: full margin along the outer edge, limited inside.
    copy(Bounds64(s.Left, s.Top, l, T), d.Left, d.Top);
    // With top margin 10 and top limit 4, the corner is a full-width strip 4 rows high plus a
    // column L wide and 6 rows high below it.
    if (T < t) copy(Bounds64(s.Left, s.Top + T, L, t - T), d.Left, d.Top + T);
    copy(Bounds64(s.Left, s.Bottom - B, l, B), d.Left, d.Bottom - B);
    if (B < b) copy(Bounds64(s.Left, s.Bottom - b, L, b - B), d.Left, d.Bottom - b);
    copy(Bounds64(s.Right - r, s.Top, r, T), d.Right - r, d.Top);
    if (T < t) copy(Bounds64(s.Right - R, s.Top + T, R, t - T), d.Right - R, d.Top + T);
    copy(Bounds64(s.Right - r, s.Bottom - B, r, B), d.Right - r, d.Bottom - B);
    if (B < b) copy(Bounds64(s.Right - R, s.Bottom - b, R, b - B), d.Right - R, d.Bottom - b);

    // Mode 1 stretches the slice; mode 0 tiles it only when it has width or height to repeat; any
    // other mode leaves the area alone.
    auto part = [&](int mode, const TRect64& area, const TRect64& slice, bool repeatable) {
        if (area.IsEmpty() || slice.Width() < 0 || slice.Height() < 0)
            return;
        if (mode == 1) {
            StretchColorOnColor(dst, area, src, slice);
        } else if (mode == 0 && repeatable) {
            Tile(area, slice.Width(), slice.Height(), dst,
                 [&](std::int64_t x, std::int64_t y, std::int64_t pw, std::int64_t ph) {
                     copy(Bounds64(slice.Left, slice.Top, pw, ph), x, y);
                 });
        }
    };
    // Side bands are L, T, R or B thick and run between the full margins of the neighbouring
    // sides.
    part(m.Left, {d.Left, d.Top + t, d.Left + L, d.Bottom - b}, Bounds64(s.Left, s.Top + t, L, cy), cy > 0);
    part(m.Top, {d.Left + l, d.Top, d.Right - r, d.Top + T}, Bounds64(s.Left + l, s.Top, cx, T), cx > 0);
    part(m.Right, {d.Right - R, d.Top + t, d.Right, d.Bottom - b}, Bounds64(s.Right - R, s.Top + t, R, cy), cy > 0);
    part(m.Bottom, {d.Left + l, d.Bottom - B, d.Right - r, d.Bottom}, Bounds64(s.Left + l, s.Bottom - B, cx, B), cx > 0);
    // The centre is drawn only when asked for, with its own mode.
    if (m.Centre)
        part(m.CentreMode, {d.Left + l, d.Top + t, d.Right - r, d.Bottom - b}, Bounds64(s.Left + l, s.Top + t, cx, cy),
             cx > 0 && cy > 0);
}

// ---------------------------------------------------------------- glow picture

TvkBitmap MakeGlowPicture(const TsMaskData& glowItem, TSize control, TRect visible, int margin, TPoint& origin) {
    // Margins of a hostile item reach int's limits: sizes are made in 64 bits
    // and checked before any bitmap is.
    const std::int64_t ml = MaskMarginLeft(glowItem), mt = MaskMarginTop(glowItem), mr = MaskMarginRight(glowItem),
                       mb = MaskMarginBottom(glowItem);
    // The origin shifts the picture by the item's margins less the caller's margin.
    origin = TPoint{SaturateInt(margin - ml), SaturateInt(margin - mt)};
    // Margins wider or higher than the glow's frame (or its picture) cut no
    // slices from it: there is no glow to show, and a damaged skin must not
    // make every control allocate a picture of its margins' size.
    const TvkBitmap* source = ItemPicture(glowItem);
    // Margins that eat the whole frame or picture leave no glow, and an empty bitmap is returned
    // before any size is computed.
    if (!source || ml + mr > std::min(MaskFrameWidth(glowItem), source->Width()) ||
        mt + mb > std::min(MaskFrameHeight(glowItem), source->Height()))
        return {};
    // Control width 100, margins 12 and 12, and margin 4 give w = 100 + 24 - 8 = 116.
    const std::int64_t w = control.cx + ml + mr - 2 * std::int64_t(margin);
    const std::int64_t h = control.cy + mt + mb - 2 * std::int64_t(margin);
    if (!FitsBitmap(w, h))
        return {};
    TvkBitmap picture = NewBitmap32(int(w), int(h));
    // Every byte starts at zero, alpha included, so pixels the frame leaves unpainted stay zero.
    for (int y = 0; y < h; ++y)
        std::memset(picture.ScanLine(y), 0, std::size_t(w) * 4);
    // The glow frame is drawn in state 0 with no parent.
    DrawSkinRect(picture, Rect(0, 0, int(w), int(h)), EmptyCI, glowItem, 0, false);
    // A fully visible control needs no crop.
    if (visible == Rect(0, 0, control.cx, control.cy))
        return picture;
    // Crop to the part of the control that can be seen.
    const std::int64_t leftCut = visible.Left != 0 ? ml + visible.Left - margin : 0;
    const std::int64_t topCut = visible.Top != 0 ? mt + visible.Top - margin : 0;
    std::int64_t rightCut = 0, bottomCut = 0;
    // With visible.Left 0 and Right 80 on that 116-wide picture, rightCut = 100 + 12 - 80 - 4 =
    // 28, which leaves 88 columns.
    if (visible.Right != control.cx)
        rightCut = leftCut != 0 ? w - leftCut - visible.Width() : control.cx + mr - visible.Width() - margin;
    if (visible.Bottom != control.cy)
        bottomCut = topCut != 0 ? h - topCut - visible.Height() : control.cy + mb - visible.Height() - margin;
    const std::int64_t cw = w - leftCut - rightCut, chh = h - topCut - bottomCut;
    // A negative cut or a size outside the limits returns an empty bitmap.
    if (!FitsBitmap(cw, chh) || leftCut < 0 || topCut < 0)
        return {};
    TvkBitmap cropped = NewBitmap32(int(cw), int(chh));
    CopyPlain(cropped, picture, Bounds64(leftCut, topCut, cw, chh), 0, 0);
    // The origin moves by the part cut off at the left and top.
    origin.X = SaturateInt(origin.X + leftCut);
    origin.Y = SaturateInt(origin.Y + topCut);
    return cropped;
}

} // namespace vk

namespace vk {

// ---------------------------------------------------------------- regions of nine slices

namespace {

// Copies (or blends through the mask maskRows below) a piece without key test.
void CopyPieceNoKey(TvkBitmap& dst, const TvkBitmap& src, const TRect64& s, std::int64_t x, std::int64_t y,
                    std::int64_t maskRows, bool masked) {
    // Unmasked pieces are plain copies, so key pixels are copied as they are.
    if (!masked) {
        CopyPlain(dst, src, s, x, y);
        return;
    }
    // takeParent is false here, so a ready cache makes key pixels blend through the mask like any
    // other pixel.
    CopyMaskedPiece64(dst, src, s, maskRows, x, y, TCacheInfo{nullptr, 0, 0, clKeyColor, true}, false);
}

// A corner copied pixel by pixel: key pixels stay and become removed runs.
void CopyCorner(TvkBitmap& dst, const TvkBitmap& src, const TRect64& s, int x, int y, std::int64_t maskRows,
                bool masked, std::vector<TRect>& removed) {
    // Without a mask the mask place repeats the image place, so the cut is the same as with two
    // places.
    const TBlockPlace to = PlaceIn(dst, x, y), image = PlaceIn(src, s.Left, s.Top),
                      mask = masked ? PlaceIn(src, s.Left, s.Top + maskRows) : image;
    const TBlockCut cut = CutBlock(s.Width(), s.Height(), {to, image, mask});
    if (cut.Empty())
        return;
    const int dx = cut.X(to);
    for (int row = 0; row < cut.Height; ++row) {
        const int dy = cut.Y(to) + row;
        const std::uint32_t* img = src.Row32(cut.Y(image) + row) + cut.X(image);
        const std::uint32_t* m = src.Row32(cut.Y(mask) + row) + cut.X(mask);
        std::uint32_t* d = dst.Row32(dy) + dx;
        int runStart = -1;
        // The loop runs one step past the width so a run that reaches the row's end is still
        // closed.
        for (int i = 0; i <= cut.Width; ++i) {
            const bool key = i < cut.Width && img[i] == kKeyPixel;
            if (key && runStart < 0)
                runStart = i;
            if (!key && runStart >= 0) {
                // Runs are one row high in destination coordinates: keys at i 2 to 4 with dx 10
                // and dy 5 give Rect(12,5,15,6).
                removed.push_back(Rect(dx + runStart, dy, dx + i, dy + 1));
                runStart = -1;
            }
            if (i == cut.Width || key)
                continue;
            if (masked)
                BlendMaskedPixel(d + i, img + i, m + i);
            else
                d[i] = img[i];
        }
    }
}

} // namespace

// Corners are copied pixel by pixel and report their key runs in removed; sides and the centre are
// copied without a key test.
void DrawSkinRectRegion(TvkBitmap& bmp, std::vector<TRect>& removed, bool centre, int state, const TsMaskData& item) {
    if (bmp.Width() < 2 || bmp.Height() < 2 || !Is32(bmp) || !item.OwnerManager)
        return;
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture))
        return;
    const int W = bmp.Width(), H = bmp.Height();
    const int WL = MarginOf(item.WL), WT = MarginOf(item.WT), WR = MarginOf(item.WR), WB = MarginOf(item.WB);
    int l = WL, r = WR, t = WT, b = WB;
    ShrinkMargins(l, r, W);
    ShrinkMargins(t, b, H);
    // An item without frames counts as one frame covering its whole picture.
    const int count = item.FrameCount < 1 ? 1 : item.FrameCount;
    const TRect64 itemRect = Rect64(item.FrameCount < 1 ? Rect(0, 0, picture->Width(), picture->Height()) : item.ItemRect);
    // An empty or upside-down item has no corners to cut.
    if (itemRect.IsEmpty())
        return;
    state = ClampState(state, count);
    // Negative MaskRows count as 0; only exactly one mask row selects masked copies, but any count
    // divides the frame height.
    const int K = std::max<int>(item.MaskRows, 0);
    const std::int64_t w = std::max<std::int64_t>(0, itemRect.Width() / count);
    const std::int64_t h = std::max<std::int64_t>(0, itemRect.Height() / (K + 1));
    // Side slices are sized and placed with the unshrunk margins, while corners and the areas they
    // fill use the shrunk ones.
    const std::int64_t cw = std::max<std::int64_t>(0, w - WL - WR), ch = std::max<std::int64_t>(0, h - WT - WB);
    const std::int64_t x0 = itemRect.Left + state * w, top = itemRect.Top;
    const bool masked = K == 1;
    const std::int64_t maskRows = itemRect.Height() / 2;
    const TvkBitmap& src = *picture;

    // Left corners come first, then the sides, then the right corners, so the right corners are
    // drawn last where pieces overlap.
    CopyCorner(bmp, src, Bounds64(x0, top, l, t), 0, 0, maskRows, masked, removed);
    CopyCorner(bmp, src, Bounds64(x0, top + h - b, l, b), 0, H - b, maskRows, masked, removed);
    auto side = [&](const TRect64& slice, const TRect64& area) {
        if (slice.Width() <= 0 || slice.Height() <= 0 || area.IsEmpty())
            return;
        // Stretching applies only without a mask; masked sides are always tiled.
        if ((item.FillMode & dmStretch) && K != 1) {
            StretchColorOnColor(bmp, area, src, slice);
        } else {
            Tile(area, slice.Width(), slice.Height(), bmp,
                 [&](std::int64_t x, std::int64_t y, std::int64_t pw, std::int64_t ph) {
                     CopyPieceNoKey(bmp, src, Bounds64(slice.Left, slice.Top, pw, ph), x, y, maskRows, masked);
                 });
        }
    };
    side(Bounds64(x0, top + WT, l, ch), {0, t, l, H - b});
    side(Bounds64(x0 + WL, top, cw, t), {l, 0, W - r, t});
    side(Bounds64(x0 + WL, top + h - b, cw, b), {l, H - b, W - r, H});
    side(Bounds64(x0 + w - r, top + WT, r, ch), {W - r, t, W, H - b});
    CopyCorner(bmp, src, Bounds64(x0 + w - r, top + h - b, r, b), W - r, H - b, maskRows, masked, removed);
    CopyCorner(bmp, src, Bounds64(x0 + w - r, top, r, t), W - r, 0, maskRows, masked, removed);
    // The centre needs both the caller's centre flag and dmFillCentre.
    if (centre && (item.FillMode & dmFillCentre))
        side(Bounds64(x0 + WL, top + WT, cw, ch), {l, t, W - r, H - b});
}

void RestoreKeyedCorner(TvkBitmap& dst, const TvkBitmap& src, TRect rect, int corner, const TvkSkin* skin,
                        int itemIndex, TRect srcRect) {
    if (!Is32(dst) || !Is32(src) || rect.IsEmpty())
        return;
    // Index -1 restores the keyed pixels of dst from src at srcRect's top-left, with no item
    // involved.
    if (itemIndex == -1) {
        ReplaceKeyedPixels(dst, rect, src, TPoint{srcRect.Left, srcRect.Top});
        return;
    }
    if (!skin || !skin->IsValidMaskIndex(itemIndex))
        return;
    const TsMaskData& item = skin->Masks[std::size_t(itemIndex)];
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture) || item.ItemRect.IsEmpty())
        return;
    const bool right = corner == ckTopRight || corner == ckBottomRight;
    const bool bottom = corner == ckBottomLeft || corner == ckBottomRight;
    // The key pattern comes from the item's corner: right corners start at the frame width less
    // the right margin.
    const std::int64_t kx = item.ItemRect.Left + (right ? std::int64_t(MaskFrameWidth(item)) - MarginOf(item.WR) : 0);
    const std::int64_t ky = item.ItemRect.Top + (bottom ? std::int64_t(MaskFrameHeight(item)) - MarginOf(item.WB) : 0);
    const TBlockPlace to = PlaceIn(dst, rect.Left, rect.Top), from = PlaceIn(src, srcRect.Left, srcRect.Top),
                      keys = PlaceIn(*picture, kx, ky);
    const TRect64 r = Rect64(rect);
    // Destination, source and key picture are cut together, so one width and height fit all three.
    const TBlockCut cut = CutBlock(r.Width(), r.Height(), {to, from, keys});
    for (int row = 0; row < cut.Height; ++row) {
        const std::uint32_t* k = picture->Row32(cut.Y(keys) + row) + cut.X(keys);
        const std::uint32_t* s = src.Row32(cut.Y(from) + row) + cut.X(from);
        std::uint32_t* d = dst.Row32(cut.Y(to) + row) + cut.X(to);
        for (int i = 0; i < cut.Width; ++i)
            if ((k[i] & 0x00FFFFFFu) == kKeyPixel)
                d[i] = s[i];
    }
}

void CollectCornerKeyRuns(std::vector<TRect>& runs, int width, const TsMaskData& item, bool bottom, int rowOffset) {
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture) || item.FrameCount <= 0 || item.ItemRect.IsEmpty() || width <= 0)
        return;
    const std::int64_t fw = MaskFrameWidth(item), fh = MaskFrameHeight(item);
    // Negative margins count as 0; band is the bottom margin for a bottom edge and the top margin
    // otherwise.
    const int WL = MarginOf(item.WL), WR = MarginOf(item.WR), band = MarginOf(bottom ? item.WB : item.WT);
    const std::int64_t y0 = item.ItemRect.Top + (bottom ? fh - band : 0);
    // The two corners of the band, each cut to the picture and to the window's width.
    struct TCorner {
        TBlockPlace From, Window;
        TBlockCut Cut;
    } corners[2] = {{PlaceIn(*picture, item.ItemRect.Left, y0), TBlockPlace{0, 0, width, band}, {}},
                    {PlaceIn(*picture, item.ItemRect.Left + fw - WR, y0), TBlockPlace{std::int64_t(width) - WR, 0, width, band}, {}}};
    // The left corner goes to window column 0 and the right one to width-WR, each cut to the
    // picture and the window.
    corners[0].Cut = CutBlock(WL, band, {corners[0].From, corners[0].Window});
    corners[1].Cut = CutBlock(WR, band, {corners[1].From, corners[1].Window});
    for (int row = 0; row < band; ++row) {
        // Run rows are placed at row plus rowOffset.
        const int y = SaturateInt(std::int64_t(row) + rowOffset);
        for (const TCorner& c : corners) {
            // The row within each corner's cut, using its SkipY; rows cut away at the top are
            // skipped.
            const std::int64_t cutRow = row - c.Cut.SkipY;
            if (c.Cut.Empty() || cutRow < 0 || cutRow >= c.Cut.Height)
                continue;
            const std::uint32_t* k = picture->Row32(c.Cut.Y(c.From) + int(cutRow)) + c.Cut.X(c.From);
            const int x = c.Cut.X(c.Window);
            int start = -1;
            for (int i = 0; i <= c.Cut.Width; ++i) {
                const bool key = i < c.Cut.Width && (k[i] & 0x00FFFFFFu) == kKeyPixel;
                if (key && start < 0)
                    start = i;
                if (!key && start >= 0) {
                    runs.push_back(Rect(x + start, y, x + i, SaturateInt(std::int64_t(y) + 1)));
                    start = -1;
                }
            }
        }
    }
}

// The whole section is painted at full size, then only partRect is copied out to origin.
void PaintSectionPart(const TvkSkin* skin, int sectionIndex, int fullWidth, int fullHeight, TvkBitmap& bmp,
                      TPoint origin, TRect partRect, int state, bool takeParent, const TCacheInfo& ci,
                      int borderIndex) {
    // Sizes outside the bitmap limits paint nothing.
    if (!ValidSection(skin, sectionIndex) || !Is32(bmp) || partRect.IsEmpty() || !FitsBitmap(fullWidth, fullHeight))
        return;
    // The whole is painted once, so gradients and textures run over the full size.
    TvkBitmap whole = NewBitmap32(fullWidth, fullHeight);
    TCacheInfo shifted = ci;
    // A pixel (px,py) of the whole lands at origin plus (px - partRect.Left, py - partRect.Top),
    // so the parent lookups are shifted by the same amount.
    shifted.X += origin.X - partRect.Left;
    shifted.Y += origin.Y - partRect.Top;
    PaintSectionBackground(skin, sectionIndex, shifted, clKeyColor, -1, -1, whole, TPoint{},
                           Rect(0, 0, fullWidth, fullHeight), state);
    if (skin->IsValidMaskIndex(borderIndex))
        DrawSkinRect(whole, Rect(0, 0, fullWidth, fullHeight), shifted, skin->Masks[std::size_t(borderIndex)], state,
                     takeParent);
    CopyPlain(bmp, whole, Rect64(partRect), origin.X, origin.Y);
}

void ContouredTextOnBitmap32(const TvkSkin* skin, int sectionIndex, bool hot, bool contour, TvkBitmap& bmp,
                             std::string_view text, TRect rect, const TvkFont& font, unsigned flags) {
    // -1 in all four contour slots is the value passed when no contour is wanted.
    const TColor noContour[4] = {-1, -1, -1, -1};
    // Without a valid section the text uses the font's own colour and has no contour.
    if (!ValidSection(skin, sectionIndex)) {
        ContouredTextOnBitmap32(bmp, text, rect, font, flags, font.Color, noContour);
        return;
    }
    const TsGeneralData& s = skin->Sections[std::size_t(sectionIndex)];
    // Hot colours are used only when the section has more than one state; entry 0 is the text
    // colour and entries 1 to 4 the contour.
    const TsFontColors& colors = hot && s.States > 1 ? s.HotFontColor : s.FontColor;
    const TColor around[4] = {colors[1], colors[2], colors[3], colors[4]};
    ContouredTextOnBitmap32(bmp, text, rect, font, flags, colors[0], contour ? around : noContour);
}

} // namespace vk
