#include "paint/vkSoftFrame.h"

#include "paint/sZudevGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vk {
namespace {

// The columns [Left, Right) of row y that a rounded rectangle of size w x h,
// inset by `inset` on each side, covers (coordinates relative to the rect).
struct TSpan {
    int Left = 0;
    int Right = 0;
};

TSpan RoundedRowSpan(int w, int h, int inset, int radius, int y) {
    const int left = inset, top = inset, right = w - inset, bottom = h - inset;
    if (y < top || y >= bottom || right <= left)
        return {};
    radius = std::min({radius, (right - left) / 2, (bottom - top) / 2});
    if (radius <= 0)
        return {left, right};
    // Distance of the row's middle from the corner circles' centre line.
    const double middle = y + 0.5;
    double dy = 0;
    if (middle < top + radius)
        dy = top + radius - middle;
    else if (middle > bottom - radius)
        dy = middle - (bottom - radius);
    const double cut = radius - std::sqrt(std::max(0.0, double(radius) * radius - dy * dy));
    const int shrink = int(std::lround(cut));
    return {left + shrink, right - shrink};
}

} // namespace

void DrawSoftFrame(TvkBitmap& bmp, TRect rect, int intensity, int roundness, int thickness, TColor color) {
    if (bmp.Empty() || bmp.PixelFormat() != TPixelFormat::pf32bit || rect.IsEmpty() || thickness <= 0)
        return;
    const TRect area = Rect(std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, bmp.Width()),
                            std::min(rect.Bottom, bmp.Height()));
    if (area.IsEmpty())
        return;
    const int w = rect.Width(), h = rect.Height();
    thickness = std::min(thickness, (std::min(w, h) + 1) / 2);
    const int innerLevel = std::clamp(intensity, 0, 100) * 255 / 100;

    // The mask covers the visible part only; levels deepen ring by ring inwards.
    TvkBitmap mask = NewBitmap32(area.Width(), area.Height());
    for (int y = 0; y < mask.Height(); ++y)
        std::fill_n(mask.Row32(y), mask.Width(), 0x00FFFFFFu);
    for (int ring = 0; ring < thickness; ++ring) {
        const std::uint32_t level = std::uint32_t(255 - (255 - innerLevel) * (ring + 1) / thickness);
        const int radius = std::max(0, roundness - ring);
        for (int y = 0; y < mask.Height(); ++y) {
            const TSpan span = RoundedRowSpan(w, h, ring, radius, y + area.Top - rect.Top);
            const int from = std::max(span.Left + rect.Left, area.Left) - area.Left;
            const int to = std::min(span.Right + rect.Left, area.Right) - area.Left;
            if (from < to)
                std::fill(mask.Row32(y) + from, mask.Row32(y) + to, level * 0x010101u);
        }
    }

    TvkBitmap tinted = NewBitmap32(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y)
        std::copy_n(bmp.Row32(area.Top + y) + area.Left, area.Width(), tinted.Row32(y));
    TintThroughMask(tinted, mask, color);
    // White in the mask means outside the halo: those pixels stay exactly as they were.
    for (int y = 0; y < area.Height(); ++y) {
        const std::uint32_t* m = mask.Row32(y);
        const std::uint32_t* t = tinted.Row32(y);
        std::uint32_t* d = bmp.Row32(area.Top + y) + area.Left;
        for (int x = 0; x < area.Width(); ++x)
            if (m[x] != 0x00FFFFFFu)
                d[x] = t[x];
    }
}

} // namespace vk
