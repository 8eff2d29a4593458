/*
 * Builds the pixels and window shape of a layered hint from 32-bit bitmaps whose top byte is
 * alpha. PaintHintTemplate cuts a template picture in nine parts over the target and answers the
 * text rectangle. KeyedShape records which pixels of a skin-painted picture are not the key
 * colour, both as a per-pixel flag array and as one-row runs; ApplyShape turns the flags into
 * alpha and RegionOfShape turns the runs into a window region. RestoreShapeAlpha puts back alpha
 * that text drawing disturbed, and PremultiplyInto makes the premultiplied copy.
 */
#include "hints/vkHintPicture.h"

#include "hints/vkHintTemplates.h"
#include "paint/sGraphUtils.h"

#include <algorithm>

namespace vk {

void ClearPicture(TvkBitmap& bmp) {
    // Every byte becomes 0, colour and alpha alike, so the picture is fully transparent; Row32
    // treats each pixel as 32 bits.
    for (int y = 0; y < bmp.Height(); ++y)
        std::fill_n(bmp.Row32(y), bmp.Width(), 0u);
}

TRect PaintHintTemplate(TvkBitmap& target, const TvkHintImage& image) {
    const TRect all = Rect(0, 0, target.Width(), target.Height());
    const TvkBordersSizes& margins = image.ClientMargins();
    // Worked out before the empty check, so an empty image still answers the inset rectangle.
    // Example: a 100x40 target with margins top 7, left 11, bottom 14, right 15 gives Rect(11, 7,
    // 85, 26).
    const TRect text = Rect(margins.Left(), margins.Top(), all.Right - margins.Right(), all.Bottom - margins.Bottom());
    if (image.Empty())
        return text;
    const TvkBordersSizes& borders = image.BordersWidths();
    const TvkBorderDrawModes& modes = image.BorderDrawModes;
    // Stretch maps to 1 and repeat to 0 in the nine-part modes.
    auto mode = [](TvkBorderDrawMode m) { return m == TvkBorderDrawMode::dmStretch ? 1 : 0; };
    TNinePartModes parts;
    parts.Centre = true;
    parts.CentreMode = mode(modes.Center);
    parts.Left = mode(modes.Left);
    parts.Top = mode(modes.Top);
    parts.Right = mode(modes.Right);
    parts.Bottom = mode(modes.Bottom);
    // Corners are plain rectangles of the border widths.
    parts.MarginLeft = parts.LimitLeft = borders.Left();
    parts.MarginTop = parts.LimitTop = borders.Top();
    parts.MarginRight = parts.LimitRight = borders.Right();
    parts.MarginBottom = parts.LimitBottom = borders.Bottom();
    // The source is the whole template picture.
    DrawNineParts(target, image.Image(), all, Rect(0, 0, image.ImageWidth(), image.ImageHeight()), parts);
    return text;
}

bool TvkHintShape::Whole() const {
    // True only with exactly one run per row spanning 0 to Width; a keyed pixel or a fully keyed
    // row breaks it. A 0x0 shape counts as whole.
    return int(Runs.size()) == Height &&
           std::all_of(Runs.begin(), Runs.end(), [&](const TRect& r) { return r.Left == 0 && r.Right == Width; });
}

TvkHintShape KeyedShape(const TvkBitmap& bmp) {
    TvkHintShape shape;
    shape.Width = bmp.Width();
    shape.Height = bmp.Height();
    // One flag byte per pixel, row after row.
    shape.Inside.assign(std::size_t(shape.Width) * std::size_t(shape.Height), 0);
    for (int y = 0; y < shape.Height; ++y) {
        const std::uint32_t* row = bmp.Row32(y);
        std::uint8_t* inside = shape.Inside.data() + std::size_t(y) * std::size_t(shape.Width);
        int start = -1;
        // The extra step at x == Width counts as outside, which closes a run touching the right
        // edge. Example: width 5 with the key at x=2 gives runs [0,2) and [3,5).
        for (int x = 0; x <= shape.Width; ++x) {
            // Alpha is masked off; only the RGB value is compared with the key colour.
            const bool in = x < shape.Width && (row[x] & 0xFFFFFF) != 0xFF00FF;
            if (in)
                inside[x] = 1;
            if (in && start < 0) {
                start = x;
            } else if (!in && start >= 0) {
                shape.Runs.push_back(Rect(start, y, x, y + 1));
                start = -1;
            }
        }
    }
    return shape;
}

void ApplyShape(TvkBitmap& bmp, const TvkHintShape& shape) {
    // Only the overlap of bitmap and shape is touched; other pixels keep their values.
    const int w = std::min(bmp.Width(), shape.Width), h = std::min(bmp.Height(), shape.Height);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = bmp.Row32(y);
        const std::uint8_t* in = shape.Inside.data() + std::size_t(y) * std::size_t(shape.Width);
        for (int x = 0; x < w; ++x)
            row[x] = in[x] ? row[x] | 0xFF000000u : 0u;
    }
}

HRGN RegionOfShape(const TvkHintShape& shape) {
    // No region leaves the window rectangular.
    if (shape.Whole())
        return nullptr;
    // RGNDATA is a header followed directly by the rectangles, one per run.
    std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + shape.Runs.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = DWORD(shape.Runs.size());
    header->nRgnSize = DWORD(shape.Runs.size() * sizeof(RECT));
    header->rcBound = RECT{0, 0, shape.Width, shape.Height};
    auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    for (const TRect& r : shape.Runs)
        *rects++ = RECT{r.Left, r.Top, r.Right, r.Bottom};
    // The returned region handle belongs to the caller.
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
}

void RestoreShapeAlpha(TvkBitmap& image, const TvkBitmap& before, bool pictured) {
    const int w = std::min(image.Width(), before.Width()), h = std::min(image.Height(), before.Height());
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = image.Row32(y);
        const std::uint32_t* was = before.Row32(y);
        for (int x = 0; x < w; ++x) {
            const bool changed = (row[x] & 0xFFFFFF) != (was[x] & 0xFFFFFF);
            // With pictured true every pixel takes before's alpha. Without it, a pixel whose RGB
            // differs from before becomes opaque: a transparent pixel the text turned black ends
            // up 0xFF000000.
            const std::uint32_t alpha = !pictured && changed ? 0xFF000000u : was[x] & 0xFF000000u;
            row[x] = (row[x] & 0xFFFFFF) | alpha;
        }
    }
}

void PremultiplyInto(TvkBitmap& dst, const TvkBitmap& src) {
    // dst is reallocated only when its size differs from src.
    if (dst.Width() != src.Width() || dst.Height() != src.Height())
        dst = TvkBitmap(src.Width(), src.Height(), TPixelFormat::pf32bit);
    for (int y = 0; y < src.Height(); ++y) {
        const std::uint32_t* from = src.Row32(y);
        std::uint32_t* to = dst.Row32(y);
        for (int x = 0; x < src.Width(); ++x) {
            const std::uint32_t p = from[x], a = p >> 24;
            // Each channel c becomes (c*a+127)/255, rounded to nearest. Example: c=200, a=128
            // gives 25727/255 = 100.
            auto channel = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
            to[x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

} // namespace vk
