#pragma once
// The generator's drawing surface: a floating-point RGBA picture with
// premultiplied colours, and shapes given as signed distance functions
// (negative inside, in pixels). Coverage of a pixel is read from the distance
// at its centre, which gives one pixel of anti-aliasing on every edge — the
// same softness at any size, so a recipe drawn at 12 or 40 pixels looks alike.
//
// Shapes and paints are plain callables passed as template arguments: the
// inner loops stay free of indirect calls.

#include "paint/vkTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vk::skingen {

struct TsgRgba {
    float r = 0, g = 0, b = 0, a = 0; // straight (not premultiplied) in paints
};

// A platform colour (0x00BBGGRR) from its red, green and blue parts.
constexpr TColor Rgb3(int r, int g, int b) { return TColor(r | g << 8 | b << 16); }

// 0x00BBGGRR, opaque.
inline TsgRgba Rgb(TColor c, float alpha = 1.f) {
    return {float(c & 0xFF) / 255.f, float((c >> 8) & 0xFF) / 255.f, float((c >> 16) & 0xFF) / 255.f, alpha};
}
inline TsgRgba Lerp(TsgRgba x, TsgRgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// Colour helpers on platform colours.
TColor MixRgb(TColor a, TColor b, float weightOfA);
inline TColor Lighter(TColor c, float amount) { return MixRgb(0xFFFFFF, c, amount); }
inline TColor Darker(TColor c, float amount) { return MixRgb(0x000000, c, amount); }
// Contrast ratio of two colours by their relative luminance (1 to 21).
float ContrastRatio(TColor a, TColor b);
// Of the candidates, the one that reads best on `back`.
TColor ReadableOn(TColor back, std::initializer_list<TColor> candidates);

class TsgImage {
public:
    TsgImage() = default;
    TsgImage(int width, int height) : w_(width), h_(height), px_(std::size_t(width) * height * 4, 0.f) {}

    int Width() const { return w_; }
    int Height() const { return h_; }
    float* Row(int y) { return px_.data() + std::size_t(y) * w_ * 4; }
    const float* Row(int y) const { return px_.data() + std::size_t(y) * w_ * 4; }

    // Source-over of one straight colour at coverage `cov`.
    static void Over(float* p, TsgRgba c, float cov) {
        const float a = c.a * cov;
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }
    // Places `src` with its top-left at (x, y), source-over.
    void Draw(const TsgImage& src, int x, int y);
    // Scales every pixel's alpha (and colour) by the factor.
    void Fade(float factor);

private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_;
};

// Fills the shape with the paint (x, y -> TsgRgba), clipped to `clip`.
template <class Shape, class Paint>
void FillShape(TsgImage& img, Shape&& shape, Paint&& paint, TRect clip) {
    clip.Left = std::max(clip.Left, 0);
    clip.Top = std::max(clip.Top, 0);
    clip.Right = std::min(clip.Right, img.Width());
    clip.Bottom = std::min(clip.Bottom, img.Height());
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        float* row = img.Row(y);
        for (int x = clip.Left; x < clip.Right; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float cov = std::clamp(0.5f - shape(fx, fy), 0.f, 1.f);
            if (cov > 0.f) TsgImage::Over(row + x * 4, paint(fx, fy), cov);
        }
    }
}
template <class Shape, class Paint>
void FillShape(TsgImage& img, Shape&& shape, Paint&& paint) {
    FillShape(img, shape, paint, TRect{0, 0, img.Width(), img.Height()});
}
template <class Shape>
void FillShape(TsgImage& img, Shape&& shape, TsgRgba colour) {
    FillShape(img, shape, [colour](float, float) { return colour; });
}

// ---- shapes (distance in pixels, negative inside)
inline auto RoundRect(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
    };
}
inline auto Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// A line from a to b with round caps, `width` thick.
inline auto Segment(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
        return std::hypot(px - dx * t, py - dy * t) - width / 2;
    };
}
struct TsgPoint {
    float x, y;
};
// Boolean combinators.
template <class A, class B> auto Union(A a, B b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
template <class A, class B> auto Subtract(A a, B b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// The band of width `w` just inside the outline of `a`.
template <class A> auto InnerStroke(A a, float w) {
    return [=](float x, float y) {
        const float d = a(x, y);
        return std::max(d, -(d + w));
    };
}

// A convex polygon given clockwise on screen (y down).
inline auto ConvexPolygon(std::vector<TsgPoint> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float d = -1e9f;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const TsgPoint a = pts[i], b = pts[(i + 1) % pts.size()];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float len = std::hypot(ex, ey);
            if (len <= 0) continue;
            // Outward normal of a clockwise edge in y-down coordinates.
            d = std::max(d, ((x - a.x) * ey - (y - a.y) * ex) / len);
        }
        return d;
    };
}

// ---- paints
inline auto Solid(TsgRgba c) {
    return [c](float, float) { return c; };
}
inline auto VerticalRamp(float y0, float y1, TsgRgba top, TsgRgba bottom) {
    return [=](float, float y) { return Lerp(top, bottom, std::clamp((y - y0) / std::max(y1 - y0, 1.f), 0.f, 1.f)); };
}

// ---- whole-picture operations
// Gaussian-like blur of all four channels (three box passes), in place.
void BoxBlur(TsgImage& img, int radius);
// Deterministic value noise in 0..1 on an integer lattice of `cell` pixels,
// wrapping at the picture's size so textures tile seamlessly (as long as the
// cell, and each halved cell of Fractal, divides both periods).
class TsgNoise {
public:
    TsgNoise(std::uint32_t seed, int periodX, int periodY);
    float At(float x, float y, float cell) const;
    // Sum of octaves, normalised to 0..1.
    float Fractal(float x, float y, float cell, int octaves) const;

private:
    float Lattice(int x, int y, int px, int py) const;
    std::uint32_t seed_;
    int periodX_, periodY_;
};

// Appends frames side by side (all the same height).
TsgImage HStrip(const std::vector<TsgImage>& frames);
// Stacks pictures vertically (widths may differ; narrower ones are padded).
TsgImage VStack(const std::vector<TsgImage>& parts);

} // namespace vk::skingen
