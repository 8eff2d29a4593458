#pragma once
// Cutting a block of pixels to every picture it touches. Item geometry comes
// from downloaded skins: origins far outside a picture, upside-down
// rectangles, sizes beyond int. Everything here is 64-bit, and what a cut
// leaves lies inside each picture it was made against, so a painter that cuts
// first walks its rows and spans without further checks.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace vk {

// A rectangle made from skin values: sums of item coordinates, frame widths
// and margins stay exact here (right and bottom exclusive).
struct TRect64 {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;

    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

inline TRect64 Rect64(const TRect& r) { return TRect64{r.Left, r.Top, r.Right, r.Bottom}; }
inline TRect64 Bounds64(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    return TRect64{left, top, left + width, top + height};
}

// Where a block lies in one area (a picture, or a window of that size): the
// block's origin there and the area's size.
struct TBlockPlace {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
};

inline TBlockPlace PlaceIn(const TvkBitmap& bmp, std::int64_t x, std::int64_t y) {
    return TBlockPlace{x, y, bmp.Width(), bmp.Height()};
}

// The part of a block that lies inside every place: it begins SkipX columns
// and SkipY rows into the block.
struct TBlockCut {
    std::int64_t SkipX = 0;
    std::int64_t SkipY = 0;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    // The first pixel left, in a place's own coordinates (inside it).
    int X(const TBlockPlace& p) const { return int(p.X + SkipX); }
    int Y(const TBlockPlace& p) const { return int(p.Y + SkipY); }
};

inline TBlockCut CutBlock(std::int64_t width, std::int64_t height, std::initializer_list<TBlockPlace> places) {
    std::int64_t x0 = 0, y0 = 0, x1 = width, y1 = height;
    for (const TBlockPlace& p : places) {
        x0 = std::max(x0, -p.X);
        y0 = std::max(y0, -p.Y);
        x1 = std::min(x1, p.Width - p.X);
        y1 = std::min(y1, p.Height - p.Y);
    }
    if (x1 <= x0 || y1 <= y0)
        return TBlockCut{};
    return TBlockCut{x0, y0, SaturateInt(x1 - x0), SaturateInt(y1 - y0)};
}

// A copy of a source rectangle to (x, y) in a destination, cut to both
// pictures: a cut on one side moves the other the same way.
struct TClippedCopy {
    int DstX = 0, DstY = 0, SrcX = 0, SrcY = 0, Width = 0, Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

inline TClippedCopy ClipCopy(std::int64_t x, std::int64_t y, const TRect64& src, const TvkBitmap& from,
                             const TvkBitmap& to) {
    const TBlockPlace s = PlaceIn(from, src.Left, src.Top), d = PlaceIn(to, x, y);
    const TBlockCut c = CutBlock(src.Width(), src.Height(), {s, d});
    if (c.Empty())
        return TClippedCopy{};
    return TClippedCopy{c.X(d), c.Y(d), c.X(s), c.Y(s), c.Width, c.Height};
}

} // namespace vk
