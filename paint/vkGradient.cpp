/*
 * Paints gradient pieces into a 24- or 32-bit bitmap. Ramp turns the pieces into one colour per
 * pixel along the band direction, converting each piece's platform colour (red in the lowest byte)
 * into a pixel with red in bits 16 to 23, and marks which pixels any piece reached. PaintVertical,
 * PaintHorizontal and PaintGradientWithTexture write those colours and skip unmarked pixels, while
 * PaintTriangles interpolates the five TriangleColors over four triangles. Both painting entries
 * clamp the rect to the bitmap before anything is written.
 */
#include "paint/vkGradient.h"

#include "paint/sZudevGraph.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vk {
namespace {

enum : int { gdVertical = 0, gdHorizontal = 1, gdTriangles = 2 };

// Colours along one direction of the rect, in pixel order with alpha 255;
// Written[i] is false where no piece reached.
struct TRamp {
    std::vector<std::uint32_t> Color;
    // Pixels left unmarked keep whatever the bitmap already held there.
    std::vector<std::uint8_t> Written;
};

std::uint32_t PixelOf(double r, double g, double b) {
    auto byte = [](double v) { return std::uint32_t(std::clamp<long>(std::lround(v), 0, 255)); };
    // Each channel is rounded and held to 0..255 before packing, so interpolation drift cannot
    // spill into a neighbouring byte.
    return 0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

// from..limit inclusive is the extent; the last piece always ends at limit.
// Vertical bands measure their ends in integers, horizontal ones round.
TRamp Ramp(const TsGradPieces& pieces, int from, int limit, bool roundEnds) {
    TRamp ramp;
    const int extent = limit - from + 1;
    ramp.Color.assign(std::size_t(std::max(extent, 0)), 0);
    ramp.Written.assign(ramp.Color.size(), 0);
    int start = from;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TsGradPiece& p = pieces[i];
        // Worked: extent 7 and Percent 50 end at start + 3 for vertical bands (7 * 50 / 100) but
        // at start + 4 for horizontal ones (lround of 3.5).
        int end = roundEnds ? int(std::lround(p.Percent * double(extent) / 100.0 + start))
                            : extent * p.Percent / 100 + start;
        // The last piece is stretched or cut to reach limit whatever the percentages add up to;
        // earlier pieces only stop at limit.
        end = i + 1 == pieces.size() ? limit : std::min(end, limit);
        // Ends are inclusive, so the pixel at a piece boundary takes the next piece's first
        // colour. A zero-length piece writes nothing, and with a one-pixel extent even the last
        // piece has end equal to start.
        if (end > start) {
            const std::uint32_t c1 = std::uint32_t(p.Color1), c2 = std::uint32_t(p.Color2);
            const double r1 = c1 & 0xFF, g1 = (c1 >> 8) & 0xFF, b1 = (c1 >> 16) & 0xFF;
            const double n = end - start;
            // Steps are per pixel, so k = n lands exactly on Color2: 0 to 255 over 5 pixels steps
            // by 51.
            const double dr = ((c2 & 0xFF) - r1) / n, dg = (((c2 >> 8) & 0xFF) - g1) / n,
                         db = (((c2 >> 16) & 0xFF) - b1) / n;
            for (int k = 0; k <= end - start; ++k) {
                ramp.Color[start - from + k] = PixelOf(r1 + dr * k, g1 + dg * k, b1 + db * k);
                ramp.Written[start - from + k] = 1;
            }
        }
        start = std::max(start, end);
    }
    return ramp;
}

void StorePixel(std::uint8_t* row, int x, int bpp, std::uint32_t pixel) {
    if (bpp == 4) {
        // 32-bit rows take the pixel as one word; 24-bit rows take its low three bytes, lowest
        // first.
        reinterpret_cast<std::uint32_t*>(row)[x] = pixel;
    } else {
        row[x * 3] = std::uint8_t(pixel);
        row[x * 3 + 1] = std::uint8_t(pixel >> 8);
        row[x * 3 + 2] = std::uint8_t(pixel >> 16);
    }
}

bool Paintable(const TvkBitmap& bmp) {
    return !bmp.Empty() && (bmp.PixelFormat() == TPixelFormat::pf32bit || bmp.PixelFormat() == TPixelFormat::pf24bit);
}

TRect ClampToBitmap(TRect r, const TvkBitmap& bmp) {
    return Rect(std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, bmp.Width()),
                std::min(r.Bottom, bmp.Height()));
}

void PaintHorizontal(TvkBitmap& bmp, TRect r, const TsGradPieces& pieces) {
    const TRamp ramp = Ramp(pieces, r.Left, r.Right - 1, true);
    const int bpp = bmp.BytesPerPixel();
    std::uint8_t* first = bmp.ScanLine(r.Top);
    for (int x = r.Left; x < r.Right; ++x)
        if (ramp.Written[x - r.Left])
            StorePixel(first, x, bpp, ramp.Color[x - r.Left]);
    // Every further row is the first one again.
    const std::size_t from = std::size_t(r.Left) * bpp, bytes = std::size_t(r.Width()) * bpp;
    // The whole span of the first row is copied, unmarked pixels included, so those repeat
    // whatever the first row held.
    for (int y = r.Top + 1; y < r.Bottom; ++y)
        std::copy_n(first + from, bytes, bmp.ScanLine(y) + from);
}

void PaintVertical(TvkBitmap& bmp, TRect r, const TsGradPieces& pieces) {
    const TRamp ramp = Ramp(pieces, r.Top, r.Bottom - 1, false);
    const int bpp = bmp.BytesPerPixel();
    for (int y = r.Top; y < r.Bottom; ++y) {
        if (!ramp.Written[y - r.Top])
            continue;
        std::uint8_t* row = bmp.ScanLine(y);
        if (bpp == 4) {
            // One fill per row for 32-bit rows; 24-bit rows go pixel by pixel.
            std::fill_n(reinterpret_cast<std::uint32_t*>(row) + r.Left, r.Width(), ramp.Color[y - r.Top]);
        } else {
            for (int x = r.Left; x < r.Right; ++x)
                StorePixel(row, x, bpp, ramp.Color[y - r.Top]);
        }
    }
}

// Colour-interpolating rasteriser for the four triangles that meet in the
// rect's centre. Vertices sit on the outer pixels, so every corner pixel
// carries its corner colour exactly.
void PaintTriangles(TvkBitmap& bmp, TRect r, const TsGradPieces& pieces) {
    const TTriangleColors colors = TriangleColors(pieces);
    struct TVertex {
        double X, Y, R, G, B;
    };
    auto vertex = [&](double x, double y, int i) {
        const std::uint32_t c = std::uint32_t(colors.Corner[i]);
        return TVertex{x, y, double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)};
    };
    const double left = r.Left, top = r.Top, right = r.Right - 1, bottom = r.Bottom - 1;
    // Colour indices follow TriangleColors: 0 top-left, 1 centre, 2 top-right, 3 bottom-right, 4
    // bottom-left. The triangles below are top, right, left and bottom.
    const TVertex tl = vertex(left, top, 0), centre = vertex((left + right) / 2, (top + bottom) / 2, 1),
                  tr = vertex(right, top, 2), br = vertex(right, bottom, 3), bl = vertex(left, bottom, 4);
    const TVertex triangles[4][3] = {{tl, centre, tr}, {centre, tr, br}, {tl, centre, bl}, {bl, centre, br}};
    const int bpp = bmp.BytesPerPixel();
    // Barycentric weights down to this small negative value count as inside, so pixels exactly on
    // an edge shared by two triangles are not lost to rounding.
    constexpr double kInside = -1e-9;
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        for (int x = r.Left; x < r.Right; ++x) {
            for (const auto& t : triangles) {
                const double det = (t[1].Y - t[2].Y) * (t[0].X - t[2].X) + (t[2].X - t[1].X) * (t[0].Y - t[2].Y);
                // A rect one pixel wide or high makes every triangle collinear, so nothing is
                // painted there.
                if (std::fabs(det) < 1e-12)
                    continue;
                const double l0 = ((t[1].Y - t[2].Y) * (x - t[2].X) + (t[2].X - t[1].X) * (y - t[2].Y)) / det;
                const double l1 = ((t[2].Y - t[0].Y) * (x - t[2].X) + (t[0].X - t[2].X) * (y - t[2].Y)) / det;
                const double l2 = 1.0 - l0 - l1;
                if (l0 < kInside || l1 < kInside || l2 < kInside)
                    continue;
                StorePixel(row, x, bpp,
                           PixelOf(l0 * t[0].R + l1 * t[1].R + l2 * t[2].R, l0 * t[0].G + l1 * t[1].G + l2 * t[2].G,
                                   l0 * t[0].B + l1 * t[1].B + l2 * t[2].B));
                // The first triangle holding the pixel paints it; pixels on shared edges take the
                // earlier triangle's blend.
                break;
            }
        }
    }
}

} // namespace

TTriangleColors TriangleColors(const TsGradPieces& pieces) {
    TTriangleColors out{};
    // Two pieces give corners 0 and 1 from them and corners 2 to 4 repeating piece 1's Color1;
    // with no pieces every corner is 0.
    for (int i = 0; i < 5; ++i)
        out.Corner[i] = i < int(pieces.size()) ? pieces[i].Color1 : i > 0 ? out.Corner[i - 1] : 0;
    return out;
}

void PaintGradient(TvkBitmap& bmp, TRect rect, const TsGradPieces& pieces) {
    if (pieces.empty() || rect.IsEmpty() || !Paintable(bmp))
        return;
    const TRect r = ClampToBitmap(rect, bmp);
    if (r.IsEmpty())
        return;
    // Directions other than 0, 1 and 2 reach default and paint nothing.
    switch (pieces[0].Mode) {
    case gdVertical:
        PaintVertical(bmp, r, pieces);
        break;
    case gdHorizontal:
        PaintHorizontal(bmp, r, pieces);
        break;
    case gdTriangles:
        PaintTriangles(bmp, r, pieces);
        break;
    default:
        break;
    }
}

void PaintGradientWithTexture(TvkBitmap& bmp, TRect rect, const TsGradPieces& pieces, int textureWeight,
                              TRect textureRect, const TvkBitmap& texture) {
    if (pieces.empty() || rect.IsEmpty() || bmp.Empty() || bmp.PixelFormat() != TPixelFormat::pf32bit ||
        texture.Empty() || texture.PixelFormat() != TPixelFormat::pf32bit)
        return;
    if (pieces[0].Mode != gdVertical && pieces[0].Mode != gdHorizontal)
        return;
    if (textureRect.IsEmpty())
        textureRect = Rect(0, 0, texture.Width(), texture.Height());
    textureRect = ClampToBitmap(textureRect, texture);
    const TRect r = ClampToBitmap(rect, bmp);
    if (r.IsEmpty() || textureRect.IsEmpty())
        return;
    const int w = std::clamp(textureWeight, 0, 255);
    const int tw = textureRect.Width(), th = textureRect.Height();
    const bool horizontal = pieces[0].Mode == gdHorizontal;
    // The same ramps as PaintHorizontal and PaintVertical, so bands line up with those painters.
    const TRamp ramp = horizontal ? Ramp(pieces, r.Left, r.Right - 1, true) : Ramp(pieces, r.Top, r.Bottom - 1, false);
    for (int y = r.Top; y < r.Bottom; ++y) {
        if (!horizontal && !ramp.Written[y - r.Top])
            continue;
        // The texture tiles from the bitmap's origin, not the rect's: row y uses texture row y mod
        // th, and column r.Left starts at texture column r.Left mod tw.
        const std::uint8_t* tRow = texture.ScanLine(y % th + textureRect.Top) + 4 * textureRect.Left;
        std::uint8_t* d = bmp.ScanLine(y) + 4 * r.Left;
        int tx = r.Left % tw;
        for (int x = r.Left; x < r.Right; ++x, d += 4) {
            const int i = horizontal ? x - r.Left : y - r.Top;
            if (ramp.Written[i]) {
                const std::uint32_t g = ramp.Color[i];
                const std::uint8_t* t = tRow + 4 * tx;
                for (int ch = 0; ch < 3; ++ch) {
                    // Worked: gradient 100, texture 200 and weight 128 give 100 + 100 * 128 / 256
                    // = 150; weight 255 gives 199, not 200, since the divisor is 256.
                    const int gc = int((g >> (8 * ch)) & 0xFF);
                    d[ch] = std::uint8_t(gc + (t[ch] - gc) * w / 256);
                }
                // Alpha is made opaque whatever the texture held.
                d[3] = 255;
            }
            // The texture column advances over unmarked pixels too, so the tiling stays aligned.
            if (++tx == tw)
                tx = 0;
        }
    }
}

} // namespace vk
