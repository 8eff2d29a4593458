#include "paint/vkZudevDraw.h"

#include "paint/sZudevGraph.h"
#include "paint/vkClip.h"

#include <algorithm>
#include <cmath>

namespace vk {
namespace {

// The colour a source pixel is drawn with, in pixel byte order.
struct TDrawColor {
    bool Gray;
    bool Tinted;
    int Tint[3]; // blue, green, red

    void Apply(const std::uint8_t* s, int out[3]) const {
        if (!Gray) {
            out[0] = s[0], out[1] = s[1], out[2] = s[2];
            return;
        }
        const int gray = (s[0] + s[1] + s[2]) / 3;
        for (int ch = 0; ch < 3; ++ch)
            out[ch] = Tinted ? std::clamp(int(std::lround(gray * Tint[ch] / 255.0)), 0, 255) : gray;
    }
};

void Mix(std::uint8_t* d, const int c[3], int a) {
    for (int ch = 0; ch < 3; ++ch)
        d[ch] = std::uint8_t(d[ch] + (c[ch] - d[ch]) * a / 256);
}

} // namespace

void ZudevDraw(TRect dstRect, TRect srcRect, TvkBitmap& dst, const TvkBitmap& src, const TZudevDrawOptions& o) {
    if (dst.Empty() || src.Empty() || dst.PixelFormat() != TPixelFormat::pf32bit ||
        src.PixelFormat() != TPixelFormat::pf32bit)
        return;
    // Cut the pair to both bitmaps; a cut on one side moves the other. Rows
    // below the destination still count, as the reflection starts after them;
    // a picture's height further down can no longer show.
    const TBlockPlace from = PlaceIn(src, srcRect.Left, srcRect.Top);
    const TBlockPlace to{dstRect.Left, dstRect.Top, dst.Width(), std::int64_t(dst.Height()) + src.Height()};
    const TBlockCut cut = CutBlock(std::min(Rect64(dstRect).Width(), Rect64(srcRect).Width()),
                                   std::min(Rect64(dstRect).Height(), Rect64(srcRect).Height()), {from, to});
    if (cut.Empty())
        return;
    const int w = cut.Width, h = cut.Height;
    const int dx = cut.X(to), dy = cut.Y(to), sx = cut.X(from), sy = cut.Y(from);
    const int blend = std::clamp(o.BlendPercent, 0, 100);
    const std::uint32_t tint = SwapRB(std::uint32_t(o.Tint));
    // A tint colours the gray picture, so it implies the gray look.
    const bool tinted = o.Tint != clNone;
    const TDrawColor color{o.Grayed || tinted, tinted,
                           {int(tint & 0xFF), int((tint >> 8) & 0xFF), int((tint >> 16) & 0xFF)}};
    int c[3];
    const int visibleRows = std::min(h, dst.Height() - dy);
    for (int row = 0; row < visibleRows; ++row) {
        const std::uint8_t* s = src.ScanLine(sy + row) + 4 * sx;
        std::uint8_t* d = dst.ScanLine(dy + row) + 4 * dx;
        for (int x = 0; x < w; ++x, s += 4, d += 4) {
            if (*reinterpret_cast<const std::uint32_t*>(s) == kKeyPixel)
                continue;
            color.Apply(s, c);
            Mix(d, c, (100 - blend) * s[3] / 100);
        }
    }
    if (!o.Reflection)
        return;
    // The mirror: the picture's last rows upwards, fading out over half its height.
    const int half = h / 2;
    if (half <= 0)
        return;
    for (int i = 0; i < half; ++i) {
        const int y = dy + h + i;
        if (y >= dst.Height())
            break;
        const int fade = 255 - i * 255 / half;
        const std::uint8_t* s = src.ScanLine(sy + h - 1 - i) + 4 * sx;
        std::uint8_t* d = dst.ScanLine(y) + 4 * dx;
        for (int x = 0; x < w; ++x, s += 4, d += 4) {
            if (*reinterpret_cast<const std::uint32_t*>(s) == kKeyPixel)
                continue;
            color.Apply(s, c);
            Mix(d, c, (100 - blend) * s[3] / 300 * fade / 255);
        }
    }
}

} // namespace vk
