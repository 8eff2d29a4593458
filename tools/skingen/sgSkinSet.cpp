// The skin set:
//   Daylight  light and flat, one-pixel keyed outlines, colours and gradients (the default);
//   Obsidian  dark and glossy: soft masks with a mask row, glows, fades;
//   Walnut    textured: tiled and stretched textures in every fill mode, corner
//             pictures, own PNG items, a large JPEG backdrop and a small JPEG grain;
//   Horizon   extended borders: a shadow picture around forms, translucent
//             sections over a textured form;
//   Bare      a few sections, no GLOBALINFO: what the fallbacks must cope with.
#include "tools/skingen/sgSkinSet.h"

#include "paint/vkPicture.h"
#include "skin/vkSkinPack.h"
#include "tools/skingen/sgPictures.h"
#include "tools/skingen/sgRecipes.h"
#include "tools/skingen/sgTheme.h"

#include <cmath>

namespace vk::skingen {

namespace {

// The period of one full sine wave, used so that sin(kTau * u) repeats each time u grows by 1.
constexpr float kTau = 6.2831853f;

// ---------------------------------------------------------------- Daylight
TsgTheme DaylightTheme() {
    // Only fills in values on a fresh theme; FullSkin turns it into a skin. Daylight sets Masked
    // to false and does not touch Gloss, Fades or Glows. Here Glow reuses the accent colour, while
    // the other themes give it a colour of its own.
    TsgTheme t;
    t.Name = "Daylight";
    t.Author = "Vesperkit";
    t.Description = "Light and flat: one-pixel outlines, quiet gradients";
    TsgPalette& p = t.P;
    p.Face = Rgb3(243, 244, 246);      p.Text = Rgb3(32, 34, 38);
    p.FaceLight = Rgb3(252, 252, 253); p.FaceDark = Rgb3(226, 228, 232); p.Disabled = Rgb3(150, 152, 156);
    p.Window = Rgb3(255, 255, 255);    p.WindowText = Rgb3(24, 26, 30);
    p.Border = Rgb3(188, 192, 198);    p.BorderHot = Rgb3(120, 164, 222); p.BorderFocus = Rgb3(43, 120, 228);
    p.Accent = Rgb3(43, 120, 228);     p.AccentText = Rgb3(255, 255, 255);
    p.Button1 = Rgb3(253, 253, 254);   p.Button2 = Rgb3(238, 239, 242); p.ButtonText = Rgb3(32, 34, 38);
    p.Hot1 = Rgb3(240, 246, 254);      p.Hot2 = Rgb3(222, 235, 252);    p.HotText = Rgb3(16, 60, 130);
    p.Down1 = Rgb3(204, 226, 250);     p.Down2 = Rgb3(214, 232, 252);
    p.Title1 = Rgb3(236, 240, 246);    p.Title2 = Rgb3(224, 230, 239);  p.TitleText = Rgb3(28, 34, 46);
    p.Idle1 = Rgb3(246, 247, 249);     p.Idle2 = Rgb3(238, 240, 243);   p.IdleText = Rgb3(130, 134, 142);
    p.Menu = Rgb3(252, 252, 253);      p.MenuText = Rgb3(32, 34, 38);   p.MenuBar = Rgb3(246, 247, 249);
    p.Bar1 = Rgb3(233, 237, 243);      p.Bar2 = Rgb3(243, 245, 248);    p.BarText = Rgb3(32, 34, 38);
    p.Progress1 = Rgb3(86, 156, 240);  p.Progress2 = Rgb3(43, 120, 228);
    p.Hint = Rgb3(255, 253, 240);      p.HintText = Rgb3(50, 46, 30);
    p.Link = Rgb3(30, 100, 200);       p.LinkHot = Rgb3(220, 90, 20);
    p.CloseHot = Rgb3(222, 56, 48);    p.Glow = p.Accent;
    t.Masked = false;
    t.Radius = 2;
    t.TitleHeight = 28;
    t.BorderWidth = 4;
    return t;
}

// ---------------------------------------------------------------- Obsidian
TsgTheme ObsidianTheme() {
    // Masked, Gloss, Fades and Glows are all set to true here, and the title and border are larger
    // than Daylight's (30 and 5 against 28 and 4).
    TsgTheme t;
    t.Name = "Obsidian";
    t.Author = "Vesperkit";
    t.Description = "Dark and glossy: soft edges, glowing buttons, fading states";
    TsgPalette& p = t.P;
    p.Face = Rgb3(40, 42, 47);         p.Text = Rgb3(226, 229, 234);
    p.FaceLight = Rgb3(64, 67, 74);    p.FaceDark = Rgb3(28, 29, 33);   p.Disabled = Rgb3(110, 114, 120);
    p.Window = Rgb3(24, 25, 29);       p.WindowText = Rgb3(232, 234, 238);
    p.Border = Rgb3(12, 12, 14);       p.BorderHot = Rgb3(0, 150, 190); p.BorderFocus = Rgb3(0, 178, 220);
    p.Accent = Rgb3(0, 150, 196);      p.AccentText = Rgb3(255, 255, 255);
    p.Button1 = Rgb3(76, 80, 88);      p.Button2 = Rgb3(50, 53, 59);    p.ButtonText = Rgb3(230, 232, 236);
    p.Hot1 = Rgb3(86, 100, 112);       p.Hot2 = Rgb3(56, 68, 78);       p.HotText = Rgb3(255, 255, 255);
    p.Down1 = Rgb3(28, 60, 74);        p.Down2 = Rgb3(36, 78, 96);
    p.Title1 = Rgb3(58, 61, 68);       p.Title2 = Rgb3(34, 36, 40);     p.TitleText = Rgb3(236, 238, 242);
    p.Idle1 = Rgb3(46, 48, 53);        p.Idle2 = Rgb3(36, 38, 42);      p.IdleText = Rgb3(130, 134, 142);
    p.Menu = Rgb3(34, 36, 40);         p.MenuText = Rgb3(226, 229, 234); p.MenuBar = Rgb3(44, 46, 51);
    p.Bar1 = Rgb3(30, 32, 36);         p.Bar2 = Rgb3(44, 47, 52);       p.BarText = Rgb3(210, 214, 220);
    p.Progress1 = Rgb3(0, 190, 230);   p.Progress2 = Rgb3(0, 120, 170);
    p.Hint = Rgb3(50, 53, 60);         p.HintText = Rgb3(236, 238, 242);
    p.Link = Rgb3(80, 200, 240);       p.LinkHot = Rgb3(255, 190, 80);
    p.CloseHot = Rgb3(200, 44, 44);    p.Glow = Rgb3(0, 190, 240);
    t.Masked = true;
    t.Radius = 4;
    t.Gloss = true;
    t.Fades = true;
    t.Glows = true;
    t.TitleHeight = 30;
    t.BorderWidth = 5;
    return t;
}

// ---------------------------------------------------------------- Walnut
TsgTheme WalnutTheme() {
    // Gloss is set to false explicitly. The textures that give this theme its look are added
    // afterwards, in BuildSkinSet, by AddWalnutTextures.
    TsgTheme t;
    t.Name = "Walnut";
    t.Author = "Vesperkit";
    t.Description = "Textured: paper and wood, brass corners";
    TsgPalette& p = t.P;
    p.Face = Rgb3(232, 222, 202);      p.Text = Rgb3(52, 38, 24);
    p.FaceLight = Rgb3(246, 240, 226); p.FaceDark = Rgb3(206, 192, 166); p.Disabled = Rgb3(150, 136, 116);
    p.Window = Rgb3(252, 249, 241);    p.WindowText = Rgb3(40, 30, 20);
    p.Border = Rgb3(120, 88, 58);      p.BorderHot = Rgb3(176, 118, 48); p.BorderFocus = Rgb3(150, 84, 28);
    p.Accent = Rgb3(150, 84, 28);      p.AccentText = Rgb3(255, 248, 236);
    p.Button1 = Rgb3(240, 228, 204);   p.Button2 = Rgb3(214, 194, 160); p.ButtonText = Rgb3(52, 38, 24);
    p.Hot1 = Rgb3(250, 234, 200);      p.Hot2 = Rgb3(232, 202, 150);    p.HotText = Rgb3(70, 40, 10);
    p.Down1 = Rgb3(206, 178, 136);     p.Down2 = Rgb3(222, 198, 160);
    p.Title1 = Rgb3(112, 74, 44);      p.Title2 = Rgb3(84, 54, 30);     p.TitleText = Rgb3(250, 240, 222);
    p.Idle1 = Rgb3(128, 98, 72);       p.Idle2 = Rgb3(110, 84, 60);     p.IdleText = Rgb3(226, 212, 192);
    p.Menu = Rgb3(248, 242, 228);      p.MenuText = Rgb3(52, 38, 24);   p.MenuBar = Rgb3(226, 212, 186);
    p.Bar1 = Rgb3(98, 64, 38);         p.Bar2 = Rgb3(124, 86, 54);      p.BarText = Rgb3(248, 236, 214);
    p.Progress1 = Rgb3(196, 140, 60);  p.Progress2 = Rgb3(150, 96, 36);
    p.Hint = Rgb3(252, 244, 222);      p.HintText = Rgb3(60, 40, 20);
    p.Link = Rgb3(150, 70, 20);        p.LinkHot = Rgb3(168, 78, 8);
    p.CloseHot = Rgb3(190, 60, 40);    p.Glow = Rgb3(255, 184, 80);
    t.Masked = true;
    t.Radius = 3;
    t.Gloss = false;
    t.Fades = true;
    t.Glows = true;
    t.TitleHeight = 30;
    t.BorderWidth = 5;
    return t;
}

// Wood with grain running along x; wraps at the picture's size.
TsgImage WoodTile(int w, int h, TColor dark, TColor light, std::uint32_t seed, int rings) {
    // Each band follows g = 0.5 + 0.5 * sin(tau * (rings * y / h + 1.6 * warp)). With rings = 3
    // and h = 32, a band repeats every 32 / 3, about 10.7 rows, and the fractal warp bends the
    // bands as x moves along. Because rings * y / h reaches a whole number at y = h, the bands
    // line up across the vertical seam. Every pixel is written fully opaque.
    TsgImage img(w, h);
    const TsgNoise noise(seed, w, h);
    for (int y = 0; y < h; ++y) {
        float* row = img.Row(y);
        for (int x = 0; x < w; ++x) {
            const float warp = noise.Fractal(float(x), float(y), float(std::min(w, h)) / 2, 3);
            const float g = 0.5f + 0.5f * std::sin(kTau * (float(rings) * float(y) / float(h) + 1.6f * warp));
            const float fine = noise.At(float(x), float(y), 2.f);
            // The mix is 80% band and 20% fine noise. The result is clamped to the 0..1 range
            // before the colour is picked between dark and light.
            const TsgRgba c = Lerp(Rgb(dark), Rgb(light), std::clamp(g * 0.8f + fine * 0.2f, 0.f, 1.f));
            float* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 1;
        }
    }
    return img;
}

// Paper: soft clouds, fibres and a faint weave; wraps at the picture's size.
TvkBitmap PaperPicture(int w, int h, TColor base, std::uint32_t seed, float clouds) {
    // Builds a 24-bit bitmap directly, writing each pixel's bytes in blue, green, red order. Each
    // pixel is the base colour scaled by a factor k near 1.
    TvkBitmap out(w, h, TPixelFormat::pf24bit);
    const TsgNoise noise(seed, w, h);
    const TsgRgba b = Rgb(base);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* d = out.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const float cloud = noise.Fractal(float(x), float(y), float(std::min(w, h)) / 4, 4) - 0.5f;
            const float fibre = noise.At(float(x), float(y), 4.f) - 0.5f;
            const float weave = 0.5f * std::sin(kTau * float(x) / 4.f) * std::sin(kTau * float(y) / 4.f);
            // With clouds = 0.35, a cloud value of ±0.5 changes brightness by up to ±17.5%. Fibre
            // adds up to ±3% and the weave up to ±1.25%. The weave has a period of 4 pixels, which
            // divides 1200, 800 and 128, so it tiles without a seam.
            const float k = 1.f + clouds * cloud + 0.06f * fibre + 0.025f * weave;
            // The result is rounded and clamped to 0..255, since k above 1 on a light base would
            // otherwise overflow a byte.
            d[x * 3 + 0] = std::uint8_t(std::clamp(int(std::lround(b.b * k * 255.f)), 0, 255));
            d[x * 3 + 1] = std::uint8_t(std::clamp(int(std::lround(b.g * k * 255.f)), 0, 255));
            d[x * 3 + 2] = std::uint8_t(std::clamp(int(std::lround(b.r * k * 255.f)), 0, 255));
        }
    }
    return out;
}

// A brass corner bracket, drawn for the top-left corner and mirrored.
TsgImage BrassCorner(int n, bool flipX, bool flipY) {
    // Both arms are described in top-left coordinates and passed through mx and my; the min and
    // max calls keep each rectangle's left below its right and its top above its bottom after
    // mirroring. The horizontal arm spans 1..n-1 by 1..4.5 and the vertical arm 1..4.5 by 1..n-1,
    // with a rivet at (3, 3). The ramp itself is not mirrored, so the lighter brass stays at the
    // top in all four corners.
    TsgImage c(n, n);
    const float f = float(n);
    auto mx = [&](float x) { return flipX ? f - x : x; };
    auto my = [&](float y) { return flipY ? f - y : y; };
    const TsgRgba brass1 = Rgb(Rgb3(236, 200, 120)), brass2 = Rgb(Rgb3(160, 112, 44));
    const auto armH = RoundRect(std::min(mx(1), mx(f - 1)), std::min(my(1), my(4.5f)), std::max(mx(1), mx(f - 1)),
                                std::max(my(1), my(4.5f)), 1.5f);
    const auto armV = RoundRect(std::min(mx(1), mx(4.5f)), std::min(my(1), my(f - 1)), std::max(mx(1), mx(4.5f)),
                                std::max(my(1), my(f - 1)), 1.5f);
    const auto shape = Union(armH, armV);
    FillShape(c, shape, VerticalRamp(0, f, brass1, brass2));
    FillShape(c, InnerStroke(shape, 1.f), Rgb(Rgb3(110, 74, 26)));
    FillShape(c, Circle(mx(3), my(3), 1.2f), Rgb(Rgb3(90, 60, 20)));
    return c;
}

// An own PNG glyph: the frames above their mask row, with real alpha (the
// key where nothing is drawn, opaque elsewhere).
TvkBitmap MaskedPng(const TsgImage& img) {
    // Only the frame rows (y < h) are changed; the mask row that ToMasked adds below them is left
    // untouched. In those rows a pixel whose RGB is the key colour gets its top byte cleared and
    // keeps the key's RGB.
    TvkBitmap b = ToMasked(img);
    const int h = img.Height();
    for (int y = 0; y < b.Height(); ++y) {
        std::uint32_t* row = b.Row32(y);
        for (int x = 0; x < b.Width(); ++x)
            if (y < h && (row[x] & 0xFFFFFF) == 0xFF00FF) row[x] = 0x00FF00FF;
    }
    return b;
}

// The numbers in the comments below are the fill mode passed to AddTexture, and each texture is
// paired with section values that divide the paint between image and gradient, such as 55 and 45.
void AddWalnutTextures(TsgSkinWriter& w, const TsgTheme& t) {
    const TsgPalette& p = t.P;
    // The form's backdrop: a large JPEG held as a pattern picture.
    w.AddJpeg("FORM", "PATTERN", "BACKDROP.JPG", EncodeJpeg(PaperPicture(1200, 800, p.Face, 7, 0.35f), 72));
    TsgSection(w, "FORM").V("IMAGEPERCENT", 100).V("HOTPATTERN", "BACKDROP.JPG").V("HOTIMAGEPERCENT", 100);
    // Panels: a small JPEG grain, which becomes an ordinary texture.
    w.AddJpeg("PANEL", "PATTERN", "GRAIN.JPG", EncodeJpeg(PaperPicture(128, 128, Lighter(p.Face, 0.25f), 11, 0.05f), 80));
    TsgSection(w, "PANEL").V("IMAGEPERCENT", 100);

    const TColor honey1 = Rgb3(214, 170, 112), honey2 = Rgb3(236, 204, 150);
    // 0, tiled: the tool bar's wood under a vertical gradient (painted in one pass).
    w.AddTexture("TOOLBAR", "PATTERN", ToKeyed(WoodTile(128, 32, honey1, honey2, 3, 3)), 0, 0);
    TsgSection(w, "TOOLBAR").V("IMAGEPERCENT", 55).Grad(VerticalGradient(Rgb3(250, 236, 206), Rgb3(210, 176, 126)), 45);
    // 0 on the hot state: buttons warm up with a lighter wood.
    w.AddTexture("BUTTON", "HOTPATTERN", ToKeyed(WoodTile(96, 24, honey2, Rgb3(250, 228, 186), 5, 2)), 0, 0);
    TsgSection(w, "BUTTON").V("HOTIMAGEPERCENT", 35).V("HOTGRADIENTPERCENT", 65);
    // 1, stretched: a soft light in the middle of the bar's panels.
    {
        TsgImage v(32, 32);
        // The rectangle reaches past the 32 x 32 picture on every side, so it covers every pixel.
        // The distance from the centre is divided by 22: the centre gets the lighter brown, and
        // the corners, about 22.6 away, clamp to 1 and get the darker one.
        FillShape(v, RoundRect(-8, -8, 40, 40, 20), [](float x, float y) {
            const float d = std::hypot(x - 16.f, y - 16.f) / 22.f;
            return Lerp(Rgb(Rgb3(142, 102, 68)), Rgb(Rgb3(96, 62, 36)), std::clamp(d, 0.f, 1.f));
        });
        w.AddTexture("BARPANEL", "PATTERN", ToKeyed(v), 1, 0);
        TsgSection(w, "BARPANEL").V("IMAGEPERCENT", 100).Color(Rgb3(120, 82, 52)).Font(p.BarText);
    }
    // 7, along the right: the bar's edge falls into shade.
    {
        TsgImage s(8, 16);
        FillShape(s, RoundRect(0, 0, 8, 16, 0),
                  [&](float x, float) { return Lerp(Rgb(p.Bar2), Rgb(Darker(p.Bar1, 0.35f)), x / 8.f); });
        w.AddTexture("BAR", "PATTERN", ToKeyed(s), 7, 0);
        TsgSection(w, "BAR").V("IMAGEPERCENT", 40).V("GRADIENTPERCENT", 60);
    }
    // 2, along the top: a stitched band over the page.
    {
        TsgImage s(12, 7);
        FillShape(s, RoundRect(0, 0, 12, 7, 0), Rgb(MixRgb(p.FaceLight, p.Face, 0.5f)));
        // A dash from x 2 to 8 in a 12-pixel tile leaves a gap of 6 pixels each time it repeats,
        // which reads as stitching; the darker line on the last row marks the band's lower edge.
        FillShape(s, Segment(2, 3.5f, 8, 3.5f, 1.2f), Rgb(p.Border, 0.55f));
        FillShape(s, Segment(0, 6.5f, 12, 6.5f, 1.f), Rgb(p.FaceDark));
        w.AddTexture("PAGECONTROL", "PATTERN", ToKeyed(s), 2, 0);
        TsgSection(w, "PAGECONTROL").V("IMAGEPERCENT", 100);
    }
    // 3, along the left: the menus' icon column in leather.
    w.AddTexture("ICOLINE", "PATTERN", ToKeyed(WoodTile(24, 48, Rgb3(196, 160, 118), Rgb3(214, 184, 146), 9, 2)), 3, 0);
    TsgSection(w, "ICOLINE").V("IMAGEPERCENT", 70).V("GRADIENTPERCENT", 30);
    // 4, stretched along the top: a sheen over the active title.
    {
        TsgImage s(64, 10);
        // Ramps from a warm brown at the top to the theme's Title1 at the bottom, so the sheen
        // blends into the title's own colour.
        FillShape(s, RoundRect(0, 0, 64, 10, 0), VerticalRamp(0, 10, Rgb(Rgb3(160, 116, 78)), Rgb(p.Title1)));
        w.AddTexture("FORMTITLE", "HOTPATTERN", ToKeyed(s), 4, 0);
        TsgSection(w, "FORMTITLE").V("HOTIMAGEPERCENT", 35).V("HOTGRADIENTPERCENT", 65);
    }
    // 5, stretched along the left: the menus' extra line gets a darker spine.
    {
        TsgImage s(10, 64);
        // Darkens from the left edge: Title2 darkened by 0.3 at x = 0, plain Title2 at x = 10.
        FillShape(s, RoundRect(0, 0, 10, 64, 0), [&](float x, float) {
            return Lerp(Rgb(Darker(p.Title2, 0.3f)), Rgb(p.Title2), x / 10.f);
        });
        w.AddTexture("EXTRALINE", "PATTERN", ToKeyed(s), 5, 0);
        TsgSection(w, "EXTRALINE").V("IMAGEPERCENT", 50).V("GRADIENTPERCENT", 50);
    }
    // 6, along the bottom: a ridge under the status bar.
    {
        TsgImage s(8, 4);
        // A 4-pixel ridge ramping from FaceDark down to FaceDark darkened by 0.3.
        FillShape(s, RoundRect(0, 0, 8, 4, 0), VerticalRamp(0, 4, Rgb(p.FaceDark), Rgb(Darker(p.FaceDark, 0.3f))));
        w.AddTexture("STATUSBAR", "PATTERN", ToKeyed(s), 6, 0);
        TsgSection(w, "STATUSBAR").V("IMAGEPERCENT", 30).V("GRADIENTPERCENT", 70);
    }
    // 10 with a mask row: a fine dotted weave laid over sunken panels.
    {
        // A single faint dot in a 6 x 6 tile, which repeats as a dotted weave; ToMasked keeps the
        // mask row, and the last argument to AddTexture is 1 here where the other textures pass 0.
        TsgImage s(6, 6);
        FillShape(s, Circle(3, 3, 0.9f), Rgb(p.Border, 0.35f));
        w.AddTexture("PANEL_LOW", "PATTERN", ToMasked(s), 10, 1);
    }
    // Brass corners on group boxes, as own PNG pictures with a mask row.
    const struct {
        const char* key;
        const char* file;
        bool fx, fy;
    } corners[] = {{"IMGTOPLEFT", "CORNERTL.PNG", false, false},
                   {"IMGTOPRIGHT", "CORNERTR.PNG", true, false},
                   {"IMGBTMLEFT", "CORNERBL.PNG", false, true},
                   {"IMGBTMRIGHT", "CORNERBR.PNG", true, true}};
    // Each corner is a 12-pixel bracket mirrored by its fx and fy flags and saved under its own
    // file name for its own key.
    for (const auto& c : corners)
        w.AddOwnPicture("GROUPBOX", c.key, c.file, MaskedPng(BrassCorner(12, c.fx, c.fy)), 1, 1, 2, TsgMargins{},
                        0);
}

// ---------------------------------------------------------------- Horizon
TsgTheme HorizonTheme() {
    // Sets Glows to false while keeping Masked, Gloss and Fades; AddHorizonExtras adds the shadow
    // and the translucent sections after the full build.
    TsgTheme t;
    t.Name = "Horizon";
    t.Author = "Vesperkit";
    t.Description = "Extended borders: shadowed frames, translucent panels over a soft sky";
    TsgPalette& p = t.P;
    p.Face = Rgb3(226, 234, 244);      p.Text = Rgb3(22, 36, 58);
    p.FaceLight = Rgb3(244, 248, 252); p.FaceDark = Rgb3(198, 212, 230); p.Disabled = Rgb3(130, 144, 164);
    p.Window = Rgb3(252, 253, 255);    p.WindowText = Rgb3(18, 30, 50);
    p.Border = Rgb3(112, 136, 170);    p.BorderHot = Rgb3(60, 130, 210); p.BorderFocus = Rgb3(30, 96, 190);
    p.Accent = Rgb3(40, 104, 196);     p.AccentText = Rgb3(255, 255, 255);
    p.Button1 = Rgb3(250, 252, 255);   p.Button2 = Rgb3(214, 226, 242); p.ButtonText = Rgb3(22, 36, 58);
    p.Hot1 = Rgb3(236, 246, 255);      p.Hot2 = Rgb3(188, 218, 250);    p.HotText = Rgb3(10, 40, 90);
    p.Down1 = Rgb3(170, 204, 242);     p.Down2 = Rgb3(198, 222, 250);
    p.Title1 = Rgb3(52, 92, 152);      p.Title2 = Rgb3(30, 58, 106);    p.TitleText = Rgb3(255, 255, 255);
    p.Idle1 = Rgb3(100, 122, 156);     p.Idle2 = Rgb3(84, 104, 138);   p.IdleText = Rgb3(226, 234, 244);
    p.Menu = Rgb3(248, 250, 253);      p.MenuText = Rgb3(22, 36, 58);   p.MenuBar = Rgb3(214, 226, 242);
    p.Bar1 = Rgb3(196, 214, 238);      p.Bar2 = Rgb3(226, 236, 248);    p.BarText = Rgb3(22, 36, 58);
    p.Progress1 = Rgb3(96, 178, 110);  p.Progress2 = Rgb3(52, 138, 70);
    p.Hint = Rgb3(252, 253, 255);      p.HintText = Rgb3(22, 36, 58);
    p.Link = Rgb3(30, 90, 180);        p.LinkHot = Rgb3(210, 80, 30);
    p.CloseHot = Rgb3(214, 58, 48);    p.Glow = Rgb3(90, 160, 240);
    t.Masked = true;
    t.Radius = 3;
    t.Gloss = true;
    t.Fades = true;
    t.Glows = false;
    t.TitleHeight = 30;
    t.BorderWidth = 5;
    return t;
}

void AddHorizonExtras(TsgSkinWriter& w, const TsgTheme& t) {
    const TsgPalette& p = t.P;
    // The form: a sky texture under a four-triangle gradient.
    {
        TsgImage sky(96, 96);
        const TsgNoise n(21, 96, 96);
        for (int y = 0; y < 96; ++y) {
            float* row = sky.Row(y);
            for (int x = 0; x < 96; ++x) {
                // A noise value v is stretched by v * 1.4 - 0.2 and clamped: v = 0.5 stays at 0.5,
                // v up to about 0.14 gives plain Face, and v from about 0.86 up gives plain
                // FaceLight.
                const float v = n.Fractal(float(x), float(y), 48.f, 4);
                const TsgRgba c = Lerp(Rgb(p.Face), Rgb(p.FaceLight), std::clamp(v * 1.4f - 0.2f, 0.f, 1.f));
                float* q = row + x * 4;
                q[0] = c.r;
                q[1] = c.g;
                q[2] = c.b;
                q[3] = 1;
            }
        }
        w.AddTexture("FORM", "PATTERN", ToKeyed(sky), 0, 0);
        // The hot state names the same sky picture as the normal one, so the form looks the same
        // in both.
        w.Reuse("FORM", "HOTPATTERN", "FORM", "PATTERN");
        const std::string triangles = TriangleGradient(Rgb3(236, 242, 250), Rgb3(214, 226, 242), Rgb3(226, 236, 250),
                                                       Rgb3(196, 212, 236), Rgb3(210, 222, 240));
        // Both states split their paint evenly between the sky and the same five-colour triangle
        // gradient.
        TsgSection(w, "FORM").V("IMAGEPERCENT", 50).Grad(triangles, 50).V("HOTIMAGEPERCENT", 50).HotGrad(triangles, 50);
    }
    // Translucent sections over it.
    TsgSection(w, "PANEL").Transparent(40);
    TsgSection(w, "BARPANEL").Transparent(30);
    TsgSection(w, "BAR").Transparent(25);
    TsgSection(w, "TOOLBAR").Transparent(50);
    TsgSection(w, "STATUSBAR").Transparent(35);
    TsgSection(w, "TABSHEET").Transparent(20);
    TsgSection(w, "PAGECONTROL").Transparent(15);
    TsgSection(w, "MENULINE").Transparent(30, 30);
    TsgSection(w, "HINT").Transparent(10);
    TsgSection(w, "CAPTION").Transparent(70, 60).Color(p.Title2).Hot(p.Title2);

    // Older rectangle form for the dock bar and the splitter.
    {
        // Two 10 x 10 rounded outlines, Idle2 and Title2 each darkened by 0.3, with a faint white
        // line along the top. The matching 20 x 10 interior picture gives the mask for each frame.
        std::vector<TsgImage> frames;
        for (TColor c : {p.Idle2, p.Title2}) {
            TsgImage f(10, 10);
            FillShape(f, InnerStroke(RoundRect(0, 0, 10, 10, 3), 1.f), Rgb(Darker(c, 0.3f)));
            FillShape(f, Segment(2.5f, 1.5f, 7.5f, 1.5f, 1.f), Rgb(0xFFFFFF, 0.3f));
            frames.push_back(std::move(f));
        }
        TsgImage inside(20, 10);
        FillShape(inside, RoundRect(0, 0, 10, 10, 3), Rgb(0));
        FillShape(inside, RoundRect(10, 0, 20, 10, 3), Rgb(0));
        w.AddOlderRect("DRAGBAR", "BORDERSMASK", ToMasked(HStrip(frames), &inside), 2, 1, 4, 0);
    }
    {
        // In the hot frame the dot grows from radius 1.2 to 1.4 and changes from the translucent
        // border colour to solid accent.
        TsgImage f(6, 6);
        FillShape(f, Circle(3, 3, 1.2f), Rgb(p.Border, 0.7f));
        TsgImage hot(6, 6);
        FillShape(hot, Circle(3, 3, 1.4f), Rgb(p.Accent));
        w.AddOlderRect("SPLITTER", "GLYPHMASK", ToMasked(HStrip({f, hot})), 2, 1, 0, 1);
    }

    // The shadow around forms: inactive, active.
    TsgSection g(w, "GLOBALINFO");
    // m = 14 + 4 = 18 and size = 2 * 14 + 16 = 44, so each frame is 44 x 44 around a 16-pixel
    // body, and the margins of 18 cover the shadow plus the offset. The corner radius is t.Radius
    // + 2, which is 5 here.
    const int shadow = 14, offset = 4, body = 16;
    const int m = shadow + offset, size = 2 * shadow + body;
    std::vector<TsgImage> frames;
    // The inactive frame (0.32) comes first and the active frame (0.55) second, joined side by
    // side and stored premultiplied.
    for (float strength : {0.32f, 0.55f})
        frames.push_back(ShadowPicture(size, size, shadow, shadow, shadow, shadow, float(t.Radius + 2), strength));
    w.AddOwnPicture("GLOBALINFO", "EXBORDER", "EXBORDER.PNG", ToPremultiplied(HStrip(frames)), 2, 0, 0,
                    TsgMargins::All(m), 0);
    g.V("FORMOFFSET", offset).V("BORDERMODE", 0).V("ALIGNOFFSET", 2).V("CENTEROFFSET", 1);
}

// ---------------------------------------------------------------- Bare
// A few sections in colours, two older-form bitmaps, no GLOBALINFO and no
// master picture: every lookup the library makes for a missing name falls back.
std::unique_ptr<TsgSkinWriter> BuildBare() {
    // The master picture name is left empty, and only the sections listed below are written.
    auto w = std::make_unique<TsgSkinWriter>("Bare", "");
    const TColor face = Rgb3(236, 233, 228), text = Rgb3(40, 38, 34), window = Rgb3(255, 255, 255);
    const TColor border = Rgb3(150, 144, 134), accent = Rgb3(60, 120, 90);
    TsgSection(*w, "FORM").States(1).Color(face).Font(text);
    TsgSection(*w, "PANEL").States(1).Color(face).Font(text);
    TsgSection button(*w, "BUTTON");
    button.States(3).Color(Rgb3(246, 244, 240)).Hot(Rgb3(226, 240, 230)).Font(text).HotFont(Rgb3(20, 70, 44));
    button.Grad(VerticalGradient(Rgb3(250, 249, 246), Rgb3(230, 226, 218)));
    // The older bitmap form: three 18 x 18 frames above their mask row.
    auto frames = [](const std::vector<TsgEdge>& edges) {
        TsgBorderShape s;
        s.Size = 18;
        s.Radius = 4;
        const TsgBorderPicture pic = BorderFrames(s, edges);
        return ToMasked(pic.Frames, &pic.Interior);
    };
    w->AddOlderBitmap("BUTTON", "BORDERSMASK", "BUTTON.BMP",
                      frames({TsgEdge{border}, TsgEdge{accent}, TsgEdge{Darker(accent, 0.3f)}}));
    TsgSection edit(*w, "EDIT");
    edit.States(2).Color(window).Hot(window).Font(text).HotFont(text);
    w->AddOlderBitmap("EDIT", "BORDERSMASK", "EDIT.BMP",
                      frames({TsgEdge{border}, TsgEdge{accent}, TsgEdge{accent}}));
    // The checkbox section gets 100 for both of its transparency values.
    TsgSection(*w, "CHECKBOX").States(2).Transparent(100, 100).Font(text).HotFont(accent);
    TsgSection(*w, "SELECTION").States(2).Color(Rgb3(200, 224, 208)).Hot(accent).Font(text).HotFont(window);
    TsgSection(*w, "MENUITEM").States(2).Color(window).Hot(accent).Font(text).HotFont(window);
    TsgSection(*w, "HINT").States(1).Color(Rgb3(255, 252, 236)).Font(text);
    return w;
}

std::unique_ptr<TsgSkinWriter> FullSkin(const TsgTheme& t) {
    // The writer is named after the theme and given MASTER.BMP as its master picture;
    // BuildFullSkin then fills it from the theme.
    auto w = std::make_unique<TsgSkinWriter>(t.Name, "MASTER.BMP");
    BuildFullSkin(*w, t);
    return w;
}

} // namespace

// Builds the skins in a fixed order: Daylight, Obsidian, Walnut, Horizon, Bare. Walnut and Horizon
// keep their theme in a local so the same palette serves both the full build and the extras added
// after it.
std::vector<std::unique_ptr<TsgSkinWriter>> BuildSkinSet() {
    std::vector<std::unique_ptr<TsgSkinWriter>> set;
    set.push_back(FullSkin(DaylightTheme()));
    set.push_back(FullSkin(ObsidianTheme()));
    {
        const TsgTheme t = WalnutTheme();
        auto w = FullSkin(t);
        AddWalnutTextures(*w, t);
        set.push_back(std::move(w));
    }
    {
        const TsgTheme t = HorizonTheme();
        auto w = FullSkin(t);
        AddHorizonExtras(*w, t);
        set.push_back(std::move(w));
    }
    set.push_back(BuildBare());
    return set;
}

std::vector<std::string> WriteSkinSet(const std::filesystem::path& dir) {
    std::vector<std::string> written;
    // Each skin is written to a folder named after it, then packed into a .vkz archive of the same
    // name beside that folder. The returned list holds the folder files as paths relative to dir,
    // followed by the archive's name.
    for (const auto& skin : BuildSkinSet()) {
        const auto folder = dir / skin->Name();
        // A stale picture from an earlier run would be packed too.
        std::filesystem::remove_all(folder);
        for (const auto& f : skin->WriteFolder(folder)) written.push_back(skin->Name() + "/" + f);
        // Packing happens after WriteFolder, so the archive holds only the files written in this
        // run.
        PackFolder(folder, dir / (skin->Name() + ".vkz"));
        written.push_back(skin->Name() + ".vkz");
    }
    return written;
}

} // namespace vk::skingen
