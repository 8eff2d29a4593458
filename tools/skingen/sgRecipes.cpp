/*
 * Draws the skin's pictures as premultiplied TsgImage values: border and tab frames with their
 * interior masks, box, radio and check glyphs, title-bar buttons, grips, scroll thumbs, and glow
 * and shadow pictures. Each recipe builds shapes as signed-distance callables and fills them with
 * FillShape from back to front, and some then erase, blur or turn the result. Frame recipes make
 * one frame per entry of a state list and join the frames left to right with HStrip, returning the
 * outline strip together with the matching interior strip.
 */
#include "tools/skingen/sgRecipes.h"

#include <cmath>

namespace vk::skingen {

namespace {

constexpr float kPi = 3.14159265f;

// Removes the shape from the picture (coverage-weighted).
template <class Shape> void Erase(TsgImage& img, Shape&& shape) {
    for (int y = 0; y < img.Height(); ++y) {
        float* row = img.Row(y);
        for (int x = 0; x < img.Width(); ++x) {
            // keep is one minus the shape's coverage, computed the same way FillShape computes it,
            // so a pixel half inside keeps half of each premultiplied channel.
            const float keep = 1.f - std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.f, 1.f);
            for (int c = 0; c < 4; ++c) row[x * 4 + c] *= keep;
        }
    }
}

void ClearPixel(TsgImage& img, int x, int y) {
    float* p = img.Row(y) + x * 4;
    p[0] = p[1] = p[2] = p[3] = 0;
}

TsgImage OneBorderFrame(const TsgBorderShape& s, const TsgEdge& e) {
    const float n = float(s.Size);
    TsgImage f(s.Size, s.Size);
    // The outline is a band Width pixels thick, lying just inside a rounded square that covers the
    // whole frame.
    const auto outer = RoundRect(0, 0, n, n, s.Radius);
    FillShape(f, InnerStroke(outer, s.Width), Rgb(e.Outline, e.OutlineAlpha));
    if (e.InnerAlpha > 0) {
        const float w = s.Width;
        if (e.InnerTopOnly) {
            // A one-pixel line along the row just inside the outline, pulled in from each end by
            // 0.6 of the corner radius so it stops short of the curves.
            FillShape(f, Segment(w + s.Radius * 0.6f, w + 0.5f, n - w - s.Radius * 0.6f, w + 0.5f, 1.f),
                      Rgb(e.Inner, e.InnerAlpha));
        } else {
            // The inner ring follows the outline's inner edge; its radius shrinks by the outline
            // width but never goes below 0.
            const auto inner = RoundRect(w, w, n - w, n - w, std::max(s.Radius - w, 0.f));
            FillShape(f, InnerStroke(inner, 1.f), Rgb(e.Inner, e.InnerAlpha));
        }
    }
    if (s.CutCorners) {
        // Clears the four corner pixels outright after all drawing, whatever the radius left
        // there.
        ClearPixel(f, 0, 0);
        ClearPixel(f, s.Size - 1, 0);
        ClearPixel(f, 0, s.Size - 1);
        ClearPixel(f, s.Size - 1, s.Size - 1);
    }
    return f;
}

TsgImage Interior(const TsgBorderShape& s, int frames) {
    TsgImage one(s.Size, s.Size);
    // Opaque black in the outline's own shape, so the alpha of each copy marks which pixels lie
    // inside a frame; HStrip places the copies at the same offsets as the frames.
    FillShape(one, RoundRect(0, 0, float(s.Size), float(s.Size), s.Radius), Rgb(0));
    return HStrip(std::vector<TsgImage>(std::size_t(frames), one));
}

// The tab drawn open at the bottom, turned to face `side`.
TsgImage Turn(const TsgImage& top, TsgSide side) {
    // Only the width is read, so the picture must be square.
    const int n = top.Width();
    TsgImage out(n, n);
    for (int y = 0; y < n; ++y) {
        float* d = out.Row(y);
        for (int x = 0; x < n; ++x) {
            int sx = x, sy = y;
            switch (side) {
            case TsgSide::Top: break;
            case TsgSide::Bottom: sy = n - 1 - y; break;
            // Left transposes, so source row 0 (the closed side) becomes column 0; Right also
            // flips, putting that side at column n - 1; Bottom flips vertically.
            case TsgSide::Left: sx = y; sy = x; break;
            case TsgSide::Right: sx = y; sy = n - 1 - x; break;
            }
            const float* s = top.Row(sy) + sx * 4;
            for (int c = 0; c < 4; ++c) d[x * 4 + c] = s[c];
        }
    }
    return out;
}

} // namespace

TsgBorderPicture BorderFrames(const TsgBorderShape& shape, const std::vector<TsgEdge>& states) {
    std::vector<TsgImage> frames;
    for (const auto& e : states) frames.push_back(OneBorderFrame(shape, e));
    return {HStrip(frames), Interior(shape, int(states.size()))};
}

TsgBorderPicture TabFrames(const TsgBorderShape& s, TsgSide side, const std::vector<TsgEdge>& states) {
    const float n = float(s.Size);
    std::vector<TsgImage> frames, inside;
    for (const auto& e : states) {
        TsgImage f(s.Size, s.Size);
        // Taller than the frame: the lower corners and the bottom line fall outside.
        const auto outer = RoundRect(0, 0, n, n + s.Radius + s.Width + 2, s.Radius);
        FillShape(f, InnerStroke(outer, s.Width), Rgb(e.Outline, e.OutlineAlpha));
        // The highlight is the same shortened top line that OneBorderFrame draws when InnerTopOnly
        // is set.
        if (e.InnerAlpha > 0)
            FillShape(f, Segment(s.Width + s.Radius * 0.6f, s.Width + 0.5f, n - s.Width - s.Radius * 0.6f,
                                 s.Width + 0.5f, 1.f),
                      Rgb(e.Inner, e.InnerAlpha));
        frames.push_back(Turn(f, side));
        TsgImage in(s.Size, s.Size);
        // The interior fills the same elongated shape and is turned the same way as its frame.
        FillShape(in, outer, Rgb(0));
        inside.push_back(Turn(in, side));
    }
    return {HStrip(frames), HStrip(inside)};
}

TsgImage ArrowGlyph(int w, int h, TsgArrow dir, TColor colour, float alpha) {
    TsgImage g(w, h);
    const float cx = w / 2.f, cy = h / 2.f;
    // a is the arrow's half-span. At 16 by 16, a = 4.48 and stroke = 2.24, so an Up arrow runs
    // from (3.52, 10.24) to the apex (8, 5.76) and on to (12.48, 10.24).
    const float a = std::min(w, h) * 0.28f;
    const float stroke = std::max(1.4f, std::min(w, h) * 0.14f);
    float x0, y0, x1, y1, x2, y2;
    switch (dir) {
    case TsgArrow::Up: x0 = cx - a; y0 = cy + a / 2; x1 = cx; y1 = cy - a / 2; x2 = cx + a; y2 = y0; break;
    case TsgArrow::Down: x0 = cx - a; y0 = cy - a / 2; x1 = cx; y1 = cy + a / 2; x2 = cx + a; y2 = y0; break;
    case TsgArrow::Left: x0 = cx + a / 2; y0 = cy - a; x1 = cx - a / 2; y1 = cy; x2 = x0; y2 = cy + a; break;
    default: x0 = cx - a / 2; y0 = cy - a; x1 = cx + a / 2; y1 = cy; x2 = x0; y2 = cy + a; break;
    }
    // Union joins the two strokes before filling, so the overlap at the apex is covered once and
    // gets no extra alpha.
    FillShape(g, Union(Segment(x0, y0, x1, y1, stroke), Segment(x1, y1, x2, y2, stroke)), Rgb(colour, alpha));
    return g;
}

TsgImage CheckBoxGlyph(int size, const TsgBoxLook& look, TsgMark mark, float radius) {
    TsgImage g(size, size);
    const float n = float(size);
    const auto box = RoundRect(0.5f, 0.5f, n - 0.5f, n - 0.5f, radius);
    FillShape(g, box, VerticalRamp(0, n, Rgb(look.FaceTop), Rgb(look.FaceBottom)));
    // The face ramp is painted first and the one-pixel frame band is drawn over it.
    FillShape(g, InnerStroke(box, 1.f), Rgb(look.Frame));
    switch (mark) {
    case TsgMark::Check: {
        const float w = std::max(1.6f, n * 0.13f);
        FillShape(g, Union(Segment(n * 0.26f, n * 0.52f, n * 0.43f, n * 0.69f, w),
                           Segment(n * 0.43f, n * 0.69f, n * 0.75f, n * 0.31f, w)),
                  Rgb(look.Mark));
        break;
    }
    case TsgMark::Grayed:
        FillShape(g, RoundRect(n * 0.28f, n * 0.28f, n * 0.72f, n * 0.72f, 1.5f), Rgb(look.Mark, 0.55f));
        break;
    case TsgMark::Dot: FillShape(g, Circle(n / 2, n / 2, n * 0.2f), Rgb(look.Mark)); break;
    case TsgMark::None: break;
    }
    return g;
}

TsgImage RadioGlyph(int size, const TsgBoxLook& look, bool checked) {
    TsgImage g(size, size);
    const float n = float(size);
    const auto disc = Circle(n / 2, n / 2, n / 2 - 0.5f);
    FillShape(g, disc, VerticalRamp(0, n, Rgb(look.FaceTop), Rgb(look.FaceBottom)));
    FillShape(g, InnerStroke(disc, 1.f), Rgb(look.Frame));
    if (checked) FillShape(g, Circle(n / 2, n / 2, n * 0.21f), Rgb(look.Mark));
    return g;
}

TsgImage CheckMarkGlyph(int w, int h, TColor colour) {
    TsgImage g(w, h);
    const float s = float(std::min(w, h));
    // The mark is drawn in the centred square of the smaller side, so a wide picture leaves equal
    // space on the left and right.
    const float ox = (w - s) / 2, oy = (h - s) / 2;
    const float st = std::max(1.6f, s * 0.14f);
    FillShape(g, Union(Segment(ox + s * 0.2f, oy + s * 0.52f, ox + s * 0.42f, oy + s * 0.74f, st),
                       Segment(ox + s * 0.42f, oy + s * 0.74f, ox + s * 0.82f, oy + s * 0.26f, st)),
              Rgb(colour));
    return g;
}

TsgImage TitleButtonFrame(int w, int h, float radius, TsgTitleIcon icon, const TsgTitleLook& look) {
    TsgImage g(w, h);
    const float fw = float(w), fh = float(h);
    const auto plate = RoundRect(0.5f, 0.5f, fw - 0.5f, fh - 0.5f, radius);
    // Back and outline are optional: an alpha of 0 skips each fill.
    if (look.BackAlpha > 0)
        FillShape(g, plate,
                  VerticalRamp(0, fh, Rgb(look.Back, look.BackAlpha), Rgb(look.BackBottom, look.BackAlpha)));
    if (look.OutlineAlpha > 0) FillShape(g, InnerStroke(plate, 1.f), Rgb(look.Outline, look.OutlineAlpha));
    const float cx = fw / 2, cy = fh / 2;
    // a is the icon's half-size and st its stroke width, both taken from the button's smaller
    // side; st never drops below 1.3 pixels.
    const float a = std::min(fw, fh) * 0.2f;
    const float st = std::max(1.3f, std::min(fw, fh) * 0.085f);
    const TsgRgba ink = Rgb(look.Ink, look.InkAlpha);
    // The icon on a layer of its own, so cutting the restore icon's back window leaves the plate whole.
    TsgImage layer(w, h);
    switch (icon) {
    case TsgTitleIcon::Close:
        FillShape(layer, Union(Segment(cx - a, cy - a, cx + a, cy + a, st), Segment(cx - a, cy + a, cx + a, cy - a, st)),
                  ink);
        break;
    case TsgTitleIcon::Maximize:
        FillShape(layer, InnerStroke(RoundRect(cx - a - 0.5f, cy - a - 0.5f, cx + a + 0.5f, cy + a + 0.5f, 1.f), st),
                  ink);
        // A second stroke along the top edge thickens the title bar of the maximize square.
        FillShape(layer, Segment(cx - a, cy - a + st * 0.5f, cx + a, cy - a + st * 0.5f, st), ink);
        break;
    case TsgTitleIcon::Restore: {
        // Restore draws two squares of half-size b: the back one shifted right and up by d, the
        // front one left and down.
        const float b = a * 0.8f, d = a * 0.45f;
        FillShape(layer, InnerStroke(RoundRect(cx - b - 0.5f + d, cy - b - 0.5f - d, cx + b + 0.5f + d, cy + b + 0.5f - d, 1.f), st * 0.9f), ink);
        const auto front = RoundRect(cx - b - 0.5f - d, cy - b - 0.5f + d, cx + b + 0.5f - d, cy + b + 0.5f + d, 1.f);
        // The front window hides the back one's lines behind it.
        Erase(layer, front);
        // The front outline is stroked after the erase, so it stays whole.
        FillShape(layer, InnerStroke(front, st), ink);
        break;
    }
    case TsgTitleIcon::Minimize: FillShape(layer, Segment(cx - a, cy + a * 0.7f, cx + a, cy + a * 0.7f, st), ink); break;
    case TsgTitleIcon::Help: {
        const float r = a * 0.62f, c0 = cy - a + r * 0.9f;
        std::vector<TsgPoint> pts;
        for (int i = 0; i <= 10; ++i) {
            // The hook is an arc of 11 points running from angle pi (left) over the top and round
            // to -0.9 radians, followed by a short downward stem. Consecutive points are joined
            // with segments, and a dot sits below.
            const float t = kPi - (kPi + 0.9f) * float(i) / 10.f;
            pts.push_back({cx + r * std::cos(t), c0 - r * std::sin(t)});
        }
        pts.push_back({cx, c0 + r * 1.15f});
        pts.push_back({cx, c0 + r * 1.45f});
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            FillShape(layer, Segment(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, st), ink);
        FillShape(layer, Circle(cx, c0 + r * 2.25f, st * 0.75f), ink);
        break;
    }
    case TsgTitleIcon::Dot: break;
    }
    // The finished layer is composited over the plate only at the end.
    g.Draw(layer, 0, 0);
    return g;
}

TsgImage GripGlyph(int size, TColor dark, TColor light) {
    TsgImage g(size, size);
    const float step = size / 4.f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Only the six grid spots with i + j ≥ 2 get dots, which fills the lower-right
            // triangle of a 3 by 3 grid.
            if (i + j < 2) continue;
            const float x = step * (float(i) + 0.9f), y = step * (float(j) + 0.9f);
            // Each light dot sits 0.8 pixels down and right, under its dark dot, as a highlight.
            FillShape(g, Circle(x + 0.8f, y + 0.8f, 1.0f), Rgb(light, 0.9f));
            FillShape(g, Circle(x, y, 1.0f), Rgb(dark, 0.9f));
        }
    return g;
}

TsgImage ThumbGlyph(int w, int h, bool vertical, TColor top, TColor bottom, TColor outline) {
    // Drawn pointing down into a (len across) x (len along) box, then turned.
    const int across = vertical ? h : w, along = vertical ? w : h;
    const float fa = float(across), fl = float(along);
    TsgImage d(across, along);
    const auto body = Union(RoundRect(0.5f, 0.5f, fa - 0.5f, fl * 0.72f, 2.5f),
                            ConvexPolygon({{0.5f, fl * 0.55f}, {fa - 0.5f, fl * 0.55f}, {fa / 2, fl - 0.5f}}));
    FillShape(d, body, VerticalRamp(0, fl, Rgb(top), Rgb(bottom)));
    FillShape(d, InnerStroke(body, 1.f), Rgb(outline));
    if (!vertical) return d;
    TsgImage t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Output (x, y) reads the drawn picture at column y, row x, a transpose, so the point
            // that faced down now faces right.
            const float* s = d.Row(x) + y * 4;
            float* q = t.Row(y) + x * 4;
            for (int c = 0; c < 4; ++c) q[c] = s[c];
        }
    return t;
}

TsgImage GripLinesGlyph(int w, int h, bool vertical, TColor dark, TColor light) {
    TsgImage g(w, h);
    const float cx = w / 2.f, cy = h / 2.f;
    const float len = (vertical ? w : h) * 0.5f;
    for (int i = -1; i <= 1; ++i) {
        const float o = float(i) * 3.f;
        if (vertical) {
            FillShape(g, Segment(cx - len / 2, cy + o + 1, cx + len / 2, cy + o + 1, 1.f), Rgb(light, 0.8f));
            FillShape(g, Segment(cx - len / 2, cy + o, cx + len / 2, cy + o, 1.f), Rgb(dark, 0.9f));
        } else {
            FillShape(g, Segment(cx + o + 1, cy - len / 2, cx + o + 1, cy + len / 2, 1.f), Rgb(light, 0.8f));
            FillShape(g, Segment(cx + o, cy - len / 2, cx + o, cy + len / 2, 1.f), Rgb(dark, 0.9f));
        }
    }
    return g;
}

TsgImage GlowPicture(int reach, int inner, float radius, TColor colour, float strength) {
    // The picture is inner plus reach on each side, and the filled square extends one pixel past
    // the inner area on each side. For example, reach 9 and inner 10 give a 28-pixel picture, a
    // square from 8 to 20 and a blur radius of 3.
    const int n = 2 * reach + inner;
    TsgImage g(n, n);
    const float r0 = float(reach) - 1.f, r1 = float(n - reach) + 1.f;
    FillShape(g, RoundRect(r0, r0, r1, r1, radius + 1.f), Rgb(colour, strength));
    // Three box passes of radius reach / 3 spread the colour by at most about reach pixels, which
    // keeps it within the margin.
    BoxBlur(g, std::max(1, reach / 3));
    return g;
}

TsgImage ShadowPicture(int width, int height, int left, int top, int right, int bottom, float radius,
                       float strength) {
    TsgImage g(width, height);
    const float l = float(left), t = float(top), r = float(width - right), b = float(height - bottom);
    // The blur radius comes from the narrowest margin, so the three passes spread no farther than
    // that margin.
    const int reach = std::min(std::min(left, right), std::min(top, bottom));
    // The shadow falls a little down and is cast by the body's outline.
    FillShape(g, RoundRect(l - 1, t, r + 1, b + 2, radius + 1), Rgb(0, strength));
    BoxBlur(g, std::max(1, reach / 3));
    // Erasing the body afterwards leaves the shadow only outside it, with the body's own area
    // transparent.
    Erase(g, RoundRect(l, t, r, b, radius));
    return g;
}

} // namespace vk::skingen
