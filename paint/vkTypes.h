#pragma once
// Plain value types shared by the whole core: colours, points, sizes, rectangles.

#include <cstdint>
#include <limits>

namespace vk {

// A platform colour value: red in the lowest byte, then green, then blue; the
// top byte is alpha where an operation says so. Skin files write them in decimal.
using TColor = std::int32_t;

// Marks transparent pixels in skin pictures and work bitmaps (magenta, alpha 0).
inline constexpr TColor clKeyColor = 0x00FF00FF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// A 64-bit result held to int's range. Coordinates read from skins take any
// 32-bit value, so their sums and differences are made in 64 bits.
constexpr int SaturateInt(std::int64_t v) {
    return v < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
           : v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : int(v);
}

// Right and bottom are exclusive unless an operation says otherwise.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return SaturateInt(std::int64_t(Right) - Left); }
    int Height() const { return SaturateInt(std::int64_t(Bottom) - Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    void Offset(int dx, int dy) {
        Left += dx, Right += dx;
        Top += dy, Bottom += dy;
    }
    // Some pixel lies in both.
    bool Intersects(const TRect& r) const {
        return !IsEmpty() && !r.IsEmpty() && Left < r.Right && r.Left < Right && Top < r.Bottom && r.Top < Bottom;
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) {
    return TRect{left, top, SaturateInt(std::int64_t(left) + width), SaturateInt(std::int64_t(top) + height)};
}

} // namespace vk
