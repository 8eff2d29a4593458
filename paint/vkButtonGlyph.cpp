#include "paint/vkButtonGlyph.h"

#include "paint/sZudevGraph.h"
#include "paint/vkClip.h"

#include <algorithm>

namespace vk {
namespace {

// The glyph in 32 bits. Pictures without alpha get alpha 0, as the platform
// gives them when it widens a bitmap, so key comparisons see one value.
TvkBitmap Copy32(const TvkBitmap& glyph) {
    if (glyph.PixelFormat() == TPixelFormat::pf32bit)
        return glyph.Clone();
    TvkBitmap copy = NewBitmap32(glyph.Width(), glyph.Height());
    const int bytes = glyph.BytesPerPixel();
    for (int y = 0; y < glyph.Height(); ++y) {
        const std::uint8_t* s = glyph.ScanLine(y);
        std::uint32_t* d = copy.Row32(y);
        for (int x = 0; x < glyph.Width(); ++x, s += bytes)
            d[x] = bytes == 1 ? std::uint32_t(s[0]) * 0x010101u
                              : std::uint32_t(s[0]) | std::uint32_t(s[1]) << 8 | std::uint32_t(s[2]) << 16;
    }
    return copy;
}

std::uint32_t BottomLeft(const TvkBitmap& bmp, int x) { return bmp.Row32(bmp.Height() - 1)[x]; }

// Pixels of frame that differ from key go to (x, y) with alpha 255.
void CopyUnlike(TvkBitmap& dst, int x, int y, const TvkBitmap& src, TRect frame, std::uint32_t key) {
    const TBlockPlace from = PlaceIn(src, frame.Left, frame.Top), to = PlaceIn(dst, x, y);
    const TBlockCut cut = CutBlock(frame.Width(), frame.Height(), {from, to});
    if (cut.Empty())
        return;
    for (int row = 0; row < cut.Height; ++row) {
        const std::uint32_t* s = src.Row32(cut.Y(from) + row) + cut.X(from);
        std::uint32_t* d = dst.Row32(cut.Y(to) + row) + cut.X(to);
        for (int i = 0; i < cut.Width; ++i)
            if (s[i] != key)
                d[i] = s[i] | 0xFF000000u;
    }
}

// The glyph's own transparent colour is the key of its blends as well: a
// fixed magenta key would lay the background of any other glyph over the
// button as a tinted box.
void BlendFrame(TvkBitmap& dst, int x, int y, const TvkBitmap& src, TRect frame, std::uint32_t key, double kept) {
    BlendKeyedRect(dst, x, y, TColor(SwapRB(key)), kept, frame, src);
}

} // namespace

int ButtonGlyphFrame(const TButtonGlyphLook& look) {
    if (!look.Enabled || look.Frames <= 1)
        return 0;
    switch (look.State) {
    case 1:
        return look.SixteenColours ? 0 : 1;
    case 2: {
        const int pressed = 2 + (look.Down ? 1 : 0);
        if (pressed < look.Frames)
            return pressed;
        return look.SixteenColours ? 0 : std::min(1, look.Frames - 1);
    }
    default:
        return 0;
    }
}

void DrawButtonGlyph(const TvkBitmap& glyph, TvkBitmap& dst, TRect dstRect, const TButtonGlyphLook& look) {
    if (glyph.Empty() || dst.Empty() || dst.PixelFormat() != TPixelFormat::pf32bit)
        return;
    const int frames = std::max(1, look.Frames);
    const int frameWidth = glyph.Width() / frames;
    if (frameWidth <= 0)
        return;
    TvkBitmap copy = Copy32(glyph);
    const int x = dstRect.Left, y = dstRect.Top;
    const TRect firstFrame = Rect(0, 0, frameWidth, copy.Height());
    const double blendKept = look.Blend / 100.0;
    std::uint32_t key = BottomLeft(copy, 0);

    if (frames == 1) {
        if (!look.Enabled) {
            if (look.DisabledKind & dgGrayed) {
                Grayscale(copy);
                key = BottomLeft(copy, 0);
            }
            if (look.DisabledKind & dgBlended)
                BlendFrame(dst, x, y, copy, firstFrame, key, 0.5);
            else
                CopyUnlike(dst, x, y, copy, firstFrame, key);
        } else if (look.State == 0 && look.Blend > 0) {
            BlendFrame(dst, x, y, copy, firstFrame, key, blendKept);
        } else {
            CopyUnlike(dst, x, y, copy, firstFrame, key);
        }
        return;
    }

    if (look.Enabled) {
        const int left = ButtonGlyphFrame(look) * frameWidth;
        CopyUnlike(dst, x, y, copy, Bounds(left, 0, frameWidth, copy.Height()), BottomLeft(copy, left));
    } else if (look.State == 0 && look.Blend > 0) {
        BlendFrame(dst, x, y, copy, firstFrame, key, blendKept);
    } else {
        CopyUnlike(dst, x, y, copy, firstFrame, key);
    }
}

} // namespace vk
