// The library's raw-data pictures, as PNG:
//   VKHINT          the built-in hint template (a balloon with its shadow at the
//                   right and bottom; borders 7, 7, 15, 15 are stretched)
//   VKGL            the light that sweeps over gauges (stretched to 300 pixels)
//   MAGN, LENS      the magnifier's frames, transparent where the picture shows
//   SF SR SD SE SC  combo-edit button glyphs: three 16 x 16 states side by side
//                   (file, folder, date, ellipsis, calculator)
//   vkSHDA, vkSHDI  default form shadows for active and inactive forms, with
//                   the shadow 11, 10, 11, 12 pixels wide
#include "tools/skingen/sgSkinSet.h"

#include "paint/vkPicture.h"
#include "tools/skingen/sgPictures.h"
#include "tools/skingen/sgRecipes.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace vk::skingen {

namespace {

// Encodes the bitmap as PNG and writes it over any existing file; the stream is checked once,
// after the write, so a file that cannot be opened and a write that fails both end in a
// runtime_error that names the file.
void Save(const std::filesystem::path& file, const TvkBitmap& bmp) {
    const auto bytes = WritePng(bmp);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The body is inset to leave 8 pixels free at the right and bottom for the shadow. With w = 64 and
// h = 48 the body spans 1..55 by 1..39, while the shadow's rectangle spans 4..59 by 5..44, so it
// sits lower and to the right and is then blurred by 2. The shadow is drawn first so the body
// covers it; then come the fill, a one-pixel outline inside the body's edge and a light line along
// the top from x 7 to 49.
TsgImage HintTemplate() {
    const int w = 64, h = 48;
    TsgImage img(w, h);
    const auto body = RoundRect(1, 1, float(w - 9), float(h - 9), 6);
    TsgImage shadow(w, h);
    FillShape(shadow, RoundRect(4, 5, float(w - 5), float(h - 4), 7), Rgb(0, 0.45f));
    BoxBlur(shadow, 2);
    img.Draw(shadow, 0, 0);
    FillShape(img, body, VerticalRamp(1, float(h - 9), Rgb(Rgb3(255, 255, 246)), Rgb(Rgb3(250, 242, 206))));
    FillShape(img, InnerStroke(body, 1.f), Rgb(Rgb3(176, 160, 110)));
    FillShape(img, Segment(7, 2.5f, float(w - 15), 2.5f, 1.f), Rgb(0xFFFFFF, 0.8f));
    return img;
}

TsgImage GaugeLight() {
    constexpr int w = 96, h = 16;
    TsgImage img(w, h);
    // The colour stays white and only alpha changes with x, as 0.55 * sin²(pi * x / 96). Alpha is
    // 0 at both ends and 0.55 at x = 48; at x = 24, sin is about 0.707, which gives alpha 0.275.
    FillShape(img, RoundRect(0, 0, float(w), float(h), 0), [](float x, float) {
        const float s = std::sin(3.14159265f * x / float(w));
        return TsgRgba{1, 1, 1, 0.55f * s * s};
    });
    return img;
}

// The frame is the outer rounded rectangle minus an inner one inset by 11 pixels, so the middle
// stays fully transparent. Two one-pixel lines follow: a dark one on the outer edge and a faint
// white one just inside it.
TsgImage MagnifierFrame() {
    const int n = 280;
    TsgImage img(n, n);
    const auto outer = RoundRect(0.5f, 0.5f, n - 0.5f, n - 0.5f, 12);
    const auto inner = RoundRect(11, 11, n - 11.f, n - 11.f, 4);
    const auto frame = Subtract(outer, inner);
    FillShape(img, frame, VerticalRamp(0, float(n), Rgb(Rgb3(92, 98, 108)), Rgb(Rgb3(44, 48, 54))));
    FillShape(img, InnerStroke(outer, 1.f), Rgb(Rgb3(20, 22, 26)));
    FillShape(img, InnerStroke(RoundRect(1.5f, 1.5f, n - 1.5f, n - 1.5f, 11), 1.f), Rgb(0xFFFFFF, 0.25f));
    // A thin dark lip where the picture begins.
    FillShape(img, Subtract(RoundRect(10, 10, n - 10.f, n - 10.f, 5), inner), Rgb(Rgb3(16, 18, 20)));
    return img;
}

// The ring lies between radii c - 0.5 and c - 13; with c = 140 that is 139.5 down to 127, and the
// centre stays transparent.
TsgImage LensFrame() {
    const int n = 280;
    const float c = n / 2.f;
    TsgImage img(n, n);
    const auto ring = Subtract(Circle(c, c, c - 0.5f), Circle(c, c, c - 13));
    FillShape(img, ring, [c](float x, float y) {
        // Lit from the top left.
        const float t = std::clamp(((x - c) + (y - c)) / (2 * c) + 0.5f, 0.f, 1.f);
        // At the top-left corner, t = (-140 - 140) / 280 + 0.5 = -0.5, which is clamped to 0, so
        // the lighter colour is used. At the bottom-right corner t = 1.5, which is clamped to 1,
        // giving the darker colour. Along the other diagonal t is 0.5, a mix of the two.
        return Lerp(Rgb(Rgb3(150, 156, 166)), Rgb(Rgb3(40, 44, 50)), t);
    });
    // A dark lip between c - 12 and c - 13.5 overlaps the ring's inner edge, so the ring ends in a
    // dark line where the picture begins; the next line puts a dark line on its outer edge as
    // well.
    FillShape(img, Subtract(Circle(c, c, c - 12), Circle(c, c, c - 13.5f)), Rgb(Rgb3(16, 18, 20)));
    FillShape(img, Subtract(Circle(c, c, c - 0.5f), Circle(c, c, c - 1.5f)), Rgb(Rgb3(20, 22, 26)));
    return img;
}

enum class TsgEditGlyph { File, Folder, Date, Ellipsis, Calculator };

// Draws one 16 x 16 state of a combo-edit glyph, filled with the paper colour and outlined in ink.
// Coordinates ending in .5 centre the one-pixel strokes on pixel rows and columns. Every state of
// a glyph runs the same code, so only the two colours differ between frames.
TsgImage EditGlyphFrame(TsgEditGlyph kind, TColor ink, TColor paper) {
    TsgImage g(16, 16);
    const TsgRgba i = Rgb(ink), p = Rgb(paper);
    switch (kind) {
    case TsgEditGlyph::File: {
        const auto page = ConvexPolygon({{3.5f, 1.5f}, {9.5f, 1.5f}, {12.5f, 4.5f}, {12.5f, 14.5f}, {3.5f, 14.5f}});
        FillShape(g, page, p);
        FillShape(g, InnerStroke(page, 1.f), i);
        // These two segments trace the folded corner cut off by the polygon's diagonal edge. The
        // three lines below stand for text, drawn at 60% ink.
        FillShape(g, Union(Segment(9.5f, 1.5f, 9.5f, 4.5f, 1.f), Segment(9.5f, 4.5f, 12.5f, 4.5f, 1.f)), i);
        for (float y : {7.5f, 9.5f, 11.5f}) FillShape(g, Segment(5.5f, y, 10.5f, y, 1.f), Rgb(ink, 0.6f));
        break;
    }
    case TsgEditGlyph::Folder: {
        const auto back = RoundRect(1.5f, 3, 14.5f, 13.5f, 1.5f);
        // The tab is drawn before the folder's back, so the back covers its lower part and only
        // the top of the tab shows.
        FillShape(g, RoundRect(1.5f, 2, 7, 5, 1), i);
        FillShape(g, back, p);
        FillShape(g, InnerStroke(back, 1.f), i);
        FillShape(g, Segment(2, 6.5f, 14, 6.5f, 1.f), Rgb(ink, 0.7f));
        break;
    }
    case TsgEditGlyph::Date: {
        const auto sheet = RoundRect(1.5f, 2.5f, 14.5f, 14.5f, 1.5f);
        FillShape(g, sheet, p);
        // A solid ink header band is drawn over the top of the sheet, and then the outline goes
        // over both.
        FillShape(g, RoundRect(1.5f, 2.5f, 14.5f, 6, 1.5f), i);
        FillShape(g, InnerStroke(sheet, 1.f), i);
        FillShape(g, Segment(5, 1, 5, 4, 1.4f), i);
        FillShape(g, Segment(11, 1, 11, 4, 1.4f), i);
        // A grid of 2 rows by 3 columns of 2 x 2 cells, with the columns 3.5 pixels apart (x =
        // 3.5, 7, 10.5) and the rows 3 pixels apart.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                FillShape(g, RoundRect(3.5f + c * 3.5f, 7.5f + r * 3, 5.5f + c * 3.5f, 9.5f + r * 3, 0), Rgb(ink, 0.75f));
        break;
    }
    case TsgEditGlyph::Ellipsis:
        // Three dots at x 4, 8 and 12, set low in the frame at y 10.5 rather than centred.
        for (float x : {4.f, 8.f, 12.f}) FillShape(g, Circle(x, 10.5f, 1.3f), i);
        break;
    case TsgEditGlyph::Calculator: {
        const auto body = RoundRect(3, 1.5f, 13, 14.5f, 1.5f);
        FillShape(g, body, p);
        FillShape(g, InnerStroke(body, 1.f), i);
        FillShape(g, RoundRect(5, 3.5f, 11, 6, 0.5f), Rgb(ink, 0.8f));
        // A 3 x 3 keypad of keys 1.4 pixels square, spaced 2.2 pixels apart, below the display
        // drawn at 80% ink.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                FillShape(g, RoundRect(5 + c * 2.2f, 7.5f + r * 2.2f, 6.4f + c * 2.2f, 8.9f + r * 2.2f, 0), i);
        break;
    }
    }
    return g;
}

} // namespace

// Creates the folder if needed and returns the names of the files written, in the order they were
// written. Each picture is converted to straight alpha before it is encoded as PNG.
std::vector<std::string> WriteResources(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> written;
    auto save = [&](const std::string& name, const TvkBitmap& bmp) {
        Save(dir / (name + ".png"), bmp);
        written.push_back(name + ".png");
    };
    save("VKHINT", ToStraightAlpha(HintTemplate()));
    save("VKGL", ToStraightAlpha(GaugeLight()));
    save("MAGN", ToStraightAlpha(MagnifierFrame()));
    save("LENS", ToStraightAlpha(LensFrame()));
    const struct {
        const char* name;
        TsgEditGlyph kind;
    } glyphs[] = {{"SF", TsgEditGlyph::File},
                  {"SR", TsgEditGlyph::Folder},
                  {"SD", TsgEditGlyph::Date},
                  {"SE", TsgEditGlyph::Ellipsis},
                  {"SC", TsgEditGlyph::Calculator}};
    for (const auto& g : glyphs) {
        // Normal, hot, pressed.
        const TsgImage strip = HStrip({EditGlyphFrame(g.kind, Rgb3(70, 74, 82), Rgb3(250, 250, 250)),
                                       EditGlyphFrame(g.kind, Rgb3(30, 100, 200), Rgb3(236, 244, 255)),
                                       EditGlyphFrame(g.kind, Rgb3(16, 64, 140), Rgb3(214, 230, 250))});
        save(g.name, ToStraightAlpha(strip));
    }
    // Both shadows use the same 48 x 48 geometry, with edges 11, 10, 11 and 12 pixels wide and
    // radius 4; only the strength differs, 0.5 for active forms and 0.28 for inactive ones.
    save("vkSHDA", ToStraightAlpha(ShadowPicture(48, 48, 11, 10, 11, 12, 4, 0.5f)));
    save("vkSHDI", ToStraightAlpha(ShadowPicture(48, 48, 11, 10, 11, 12, 4, 0.28f)));
    return written;
}

} // namespace vk::skingen
