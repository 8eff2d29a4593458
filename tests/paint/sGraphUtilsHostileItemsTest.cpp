// Image items as a downloaded skin may describe them: outside their picture,
// upside-down, with negative margins, frame counts and mask rows, at int's
// limits. Every painter that cuts from an item's picture is run over them;
// the sanitizer build proves that no row is read or written outside a bitmap,
// and the pixel checks that what does lie inside is drawn in its place.
#include "paint/sGraphUtils.h"

#include "paint/vkSectionRender.h"
#include "skin/vkGradientText.h"
#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

constexpr int kPictureSide = 16;

struct TItemCase {
    const char* Name;
    TRect ItemRect;
    int Frames, MaskRows, Margin, FillMode;
};

// A skin of one section whose border, corners and texture are all one item,
// cut from a small master picture of seeded noise with a few key pixels.
class HostileItems : public testing::Test {
protected:
    void SetUp() override {
        skin.MasterBitmap = Noise(kPictureSide, kPictureSide, 5);
        for (TPoint key : {TPoint{0, 0}, TPoint{5, 5}, TPoint{15, 3}, TPoint{2, 14}})
            Px(skin.MasterBitmap, key.X, key.Y) = kKeyPixel;
        TsMaskData m;
        m.SectionName = "S";
        m.KeyName = "BORDERSMASK";
        m.OwnerManager = &skin;
        skin.Masks.push_back(std::move(m));
        TsGeneralData s;
        s.SectionName = "S";
        s.States = 2;
        s.StateValues[0].ImagePercent = 100;
        s.StateValues[1].ImagePercent = 50;
        s.StateValues[1].GradientPercent = 50;
        s.StateValues[1].GradientArray = TsGradArray(ParseGradient("255;65280;100;0;0;"));
        s.BorderItem = s.ImgTopLeft = s.ImgTopRight = s.ImgBtmLeft = s.ImgBtmRight = 0;
        skin.Sections.push_back(std::move(s));
    }

    TsMaskData& Item() { return skin.Masks[0]; }
    void Describe(const TItemCase& c) {
        TsMaskData& m = Item();
        m.ItemRect = c.ItemRect;
        m.FrameCount = std::int16_t(c.Frames);
        m.MaskRows = std::int16_t(c.MaskRows);
        m.WL = m.WT = m.WR = m.WB = std::int16_t(c.Margin);
        m.BorderWidth = std::int16_t(c.Margin);
        m.FillMode = std::int16_t(c.FillMode);
    }

    // Every painter that cuts from the item alone (no section background),
    // into bmp; key runs are collected into runs. Transparent parts show the
    // parent (which may be bmp itself: they stay as they are).
    void DrawItem(TvkBitmap& bmp, std::vector<TRect>& runs, const TCacheInfo& parent) {
        const TRect all = Rect(0, 0, bmp.Width(), bmp.Height());
        TsMaskData& m = Item();
        for (int state : {0, 1, 40}) {
            DrawSkinRect(bmp, all, parent, m, state, true);
            DrawSkinRect(bmp, Rect(-5, 2, 7, 9), EmptyCI, m, state, false);
            for (int mode : {1, 2}) {
                DrawSkinGlyph(bmp, TPoint{-3, 1}, state, MakeCacheInfo(bmp), m, mode);
                DrawSkinGlyph(bmp, TPoint{2, 2}, state, TCacheInfo{nullptr, 0, 0, 0x123456, false}, m, mode);
            }
            DrawSkinRectRegion(bmp, runs, true, state, m);
        }
        const int textureModes[] = {fmTiled,      fmStretched,   fmTiledTop,   fmTiledLeft,  fmStretchTop,
                                    fmStretchLeft, fmTiledBottom, fmTiledRight, fmTiledWhole, 12};
        for (int mode : textureModes) {
            TRect rest = all;
            FillTexture(bmp, rest, m, mode);
        }
        FillMaskedTexture(bmp, all, parent, fmTiledWhole, m);
        FillMaskedTexture(bmp, Rect(-4, -4, 9, 9), TCacheInfo{nullptr, 0, 0, 0x00FF00, false}, fmTiled, m);
        const TvkBitmap restored = Noise(6, 6, 9);
        for (int corner : {ckTopLeft, ckTopRight, ckBottomLeft, ckBottomRight})
            RestoreKeyedCorner(bmp, restored, all, corner, &skin, 0, Rect(-2, -2, 9, 9));
        CollectCornerKeyRuns(runs, bmp.Width(), m, false, 0);
        CollectCornerKeyRuns(runs, bmp.Width(), m, true, bmp.Height() - m.WB);
        CopyMaskedPiece(bmp, skin.MasterBitmap, m.ItemRect, m.ItemRect.Height() / 2, -1, -1, EmptyCI, false);
        TPoint origin;
        glow = MakeGlowPicture(m, TSize{20, 10}, Rect(3, 2, 20, 10), 1, origin);
    }

    // The painters that put a section around the item: background with the
    // item as texture, corners and border, parts, the tools' render.
    void PaintSections(TvkBitmap& bmp) {
        const TRect all = Rect(0, 0, bmp.Width(), bmp.Height());
        TvkBitmap parent = Noise(6, 6, 9);
        for (int state : {0, 1}) {
            PaintSectionBackground(&skin, 0, MakeCacheInfo(parent, 1, 2), clKeyColor, 0, 0, bmp, TPoint{}, all, state);
            PaintSection(&skin, 0, TCacheInfo{nullptr, 0, 0, 0x808080, false}, -1, 0, bmp, TPoint{}, all, state, true);
            PaintSectionPart(&skin, 0, bmp.Width() + 7, bmp.Height() + 3, bmp, TPoint{-1, 1}, Rect(2, 1, 9, 9), state,
                             true, MakeCacheInfo(parent), 0);
            TvkBitmap rendered = RenderSection(skin, 0, TSize{bmp.Width(), bmp.Height()}, state, 0x404040);
            BlendAreas(bmp, rendered, 128, TPoint{}, all);
        }
    }

    TvkSkin skin;
    TvkBitmap glow; // the item's glow picture, made by DrawItem
};

// Items none of whose pixels lie in the picture, whatever their frames.
const TItemCase kNothingInside[] = {
    {"beyond the picture", Rect(40, 40, 60, 60), 1, 0, 2, dmFillCentre},
    {"beyond, with a mask", Rect(20, 0, 40, 16), 2, 1, 2, dmFillCentre},
    {"upside-down", Rect(12, 12, 2, 2), 1, 1, 2, dmFillCentre | dmStretch},
    {"empty", Rect(4, 4, 4, 4), 1, 0, 0, dmFillCentre},
    {"upside-down at int's limits", Rect(INT_MAX, 0, -1, 10), 1, 0, 1, 1},
    {"far left of and above it", Rect(INT_MIN, INT_MIN, INT_MIN + 8, INT_MIN + 8), 1, 1, 2, dmFillCentre},
    {"far right of and below it", Rect(INT_MAX - 8, INT_MAX - 8, INT_MAX, INT_MAX), 2, 0, 2, dmFillCentre},
};

TEST_F(HostileItems, ItemsWithNoPixelsInTheirPicturePaintNothing) {
    for (const TItemCase& c : kNothingInside) {
        Describe(c);
        for (TSize size : {TSize{2, 2}, TSize{9, 7}, TSize{24, 20}}) {
            TvkBitmap bmp = Noise(size.cx, size.cy, 3);
            const TvkBitmap before = bmp.Clone();
            std::vector<TRect> runs;
            DrawItem(bmp, runs, MakeCacheInfo(bmp));
            EXPECT_TRUE(SamePixels(bmp, before)) << c.Name << " on " << size.cx << "x" << size.cy;
            EXPECT_TRUE(runs.empty()) << c.Name;
            for (int y = 0; y < glow.Height(); ++y)
                for (int x = 0; x < glow.Width(); ++x)
                    ASSERT_EQ(Px(glow, x, y), 0u) << c.Name << ": the glow picture stays black";
        }
    }
}

TEST_F(HostileItems, ItemsWithoutFramesDrawNoGlyphOrBorder) {
    const TItemCase cases[] = {
        {"no frames", Rect(0, 0, 12, 12), 0, 0, 2, dmFillCentre},
        {"frame count -1 (65535 narrowed)", Rect(0, 0, 12, 12), -1, 0, 2, dmFillCentre},
        {"more frames than columns", Rect(0, 0, 12, 12), 32767, 1, 2, dmFillCentre},
        {"no height", Rect(0, 0, 12, 12), 1, -1, 0, dmFillCentre},
        {"negative mask rows", Rect(0, 0, 12, 12), 1, -99, 2, dmFillCentre},
        {"more parts than rows", Rect(0, 0, 12, 12), 1, 32767, 0, dmFillCentre},
    };
    for (const TItemCase& c : cases) {
        Describe(c);
        TvkBitmap bmp = Noise(10, 10, 3);
        const TvkBitmap before = bmp.Clone();
        for (int state : {0, 1, 9}) {
            DrawSkinRect(bmp, Rect(0, 0, 10, 10), EmptyCI, Item(), state, false);
            for (int mode : {1, 2})
                DrawSkinGlyph(bmp, TPoint{1, 1}, state, MakeCacheInfo(bmp), Item(), mode);
        }
        EXPECT_TRUE(SamePixels(bmp, before)) << c.Name;
    }
}

TEST_F(HostileItems, EveryPainterStaysInsideItsBitmaps) {
    const TItemCase cases[] = {
        {"negative left and top", Rect(-3, -2, 9, 8), 2, 0, 2, dmFillCentre},
        {"negative left and top, masked", Rect(-5, -7, 9, 13), 2, 1, 3, dmFillCentre},
        {"partly right of and below", Rect(10, 10, 22, 30), 2, 1, 2, dmFillCentre | dmStretch},
        {"negative margins", Rect(0, 0, 12, 8), 1, 0, -99, dmFillCentre | dmStretch},
        {"negative margins, masked", Rect(0, 0, 12, 16), 2, 1, -99, dmFillCentre},
        {"margins beyond the frame", Rect(0, 0, 12, 8), 1, 0, 32767, dmFillCentre},
        {"negative mask rows", Rect(0, 0, 12, 8), 1, -99, 2, dmFillCentre},
        {"huge mask rows", Rect(0, 0, 16, 16), 1, 32767, 2, dmFillCentre},
        {"three parts over the bottom", Rect(0, 8, 16, 40), 1, 2, 1, dmFillCentre},
        {"frame count 0", Rect(0, 0, 16, 16), 0, 1, 2, dmFillCentre},
        {"frame count -1", Rect(0, 0, 16, 16), -1, 0, 0, dmFillCentre},
        {"widest rectangle", Rect(INT_MIN, 0, INT_MAX, 10), 1, 0, 1, dmFillCentre | dmStretch},
        {"widest rectangle, two frames", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 2, 1, 4, dmFillCentre},
        {"the issue's corner", Rect(INT_MAX, 0, -1, 10), -1, 0, 1, 1},
        {"upside-down with negative margins", Rect(0, 0, 60, -40), 3, 1, -99, dmFillCentre},
    };
    for (const TItemCase& c : cases) {
        Describe(c);
        for (TSize size : {TSize{1, 1}, TSize{2, 2}, TSize{7, 3}, TSize{30, 24}}) {
            std::vector<TRect> runs;
            TvkBitmap parent = Noise(6, 6, 9);
            TvkBitmap first = Noise(size.cx, size.cy, 3);
            DrawItem(first, runs, MakeCacheInfo(parent, -2, 3));
            PaintSections(first);
            for (const TRect& r : runs)
                EXPECT_TRUE(r.Left >= 0 && r.Left < r.Right && r.Right <= size.cx) << c.Name << ": runs stay in the window";
            // Pixels read from outside a bitmap would differ between two runs
            // once other blocks lie around the bitmaps.
            std::vector<TvkBitmap> ballast;
            ballast.push_back(Noise(size.cx, size.cy, 11));
            TvkBitmap second = Noise(size.cx, size.cy, 3);
            ballast.push_back(Noise(size.cx, size.cy, 12));
            std::vector<TRect> again;
            DrawItem(second, again, MakeCacheInfo(parent, -2, 3));
            PaintSections(second);
            EXPECT_TRUE(SamePixels(first, second)) << c.Name << " on " << size.cx << "x" << size.cy;
            EXPECT_EQ(runs, again) << c.Name;
        }
    }
}

TEST_F(HostileItems, GlowMarginsBeyondTheFrameMakeNoPicture) {
    struct Case {
        TItemCase item;
        int width, height; // of the glow picture for a 20 x 10 control, margin 1; 0: none
    } cases[] = {
        {{"margins inside the frame", Rect(0, 0, 12, 8), 2, 0, 3, 0}, 20 + 6 - 2, 10 + 6 - 2},
        {{"margins filling the frame", Rect(0, 0, 12, 6), 2, 0, 3, 0}, 24, 14},
        {{"margins wider than the frame", Rect(0, 0, 12, 16), 2, 0, 4, 0}, 0, 0},
        {{"margins of a damaged skin", Rect(0, 0, 20, 20), 8, 8, 8888, 0}, 0, 0},
        {{"a frame wider than its picture", Rect(0, 0, 40, 16), 1, 0, 10, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        Describe(c.item);
        TPoint origin;
        const TvkBitmap glow = MakeGlowPicture(Item(), TSize{20, 10}, Rect(0, 0, 20, 10), 1, origin);
        EXPECT_EQ(glow.Width(), c.width) << c.item.Name;
        EXPECT_EQ(glow.Height(), c.height) << c.item.Name;
        EXPECT_EQ(origin, (TPoint{1 - c.item.Margin, 1 - c.item.Margin})) << c.item.Name;
    }
}

// The same item drawn from the small picture and from a larger one that holds
// the small one inside a frame of key pixels: what lies inside the small
// picture must land on the same pixels, and the outside shows nothing.
TEST_F(HostileItems, PartlyOutsideItemsDrawTheirInsidePartInPlace) {
    constexpr int kPad = 12;
    TvkSkin padded;
    padded.MasterBitmap = Solid(kPictureSide + 2 * kPad, kPictureSide + 2 * kPad, kKeyPixel);
    for (int y = 0; y < kPictureSide; ++y)
        for (int x = 0; x < kPictureSide; ++x)
            Px(padded.MasterBitmap, x + kPad, y + kPad) = Px(skin.MasterBitmap, x, y);

    const TItemCase items[] = {
        {"glyphs left of and above", Rect(-3, -2, 9, 8), 2, 0, 2, 0},
        {"masked, right of and above", Rect(10, -4, 20, 12), 1, 1, 3, dmFillCentre},
        {"masked, left of", Rect(-8, 2, 10, 14), 3, 1, 2, dmFillCentre},
        {"three parts, right of", Rect(12, 0, 18, 15), 1, 2, 1, 0},
    };
    struct TPainter {
        const char* Name;
        void (*Paint)(TvkBitmap&, const TsMaskData&, int state);
    } painters[] = {
        {"glyph", [](TvkBitmap& b, const TsMaskData& m, int s) { DrawSkinGlyph(b, TPoint{1, 2}, s, MakeCacheInfo(b), m, 1); }},
        {"faded glyph", [](TvkBitmap& b, const TsMaskData& m, int s) { DrawSkinGlyph(b, TPoint{4, 0}, s, EmptyCI, m, 2); }},
        {"glyph at a negative point",
         [](TvkBitmap& b, const TsMaskData& m, int s) { DrawSkinGlyph(b, TPoint{-3, -1}, s, MakeCacheInfo(b), m, 1); }},
        {"masked nine slices", [](TvkBitmap& b, const TsMaskData& m, int s) {
             if (m.MaskRows == 1)
                 DrawSkinRect(b, Rect(1, 1, 19, 15), EmptyCI, m, s, false);
         }},
        {"masked texture", [](TvkBitmap& b, const TsMaskData& m, int) {
             if (m.MaskRows == 1)
                 FillMaskedTexture(b, Rect(-2, 1, 20, 16), EmptyCI, fmTiled, m);
         }},
    };
    for (const TItemCase& c : items) {
        Describe(c);
        TsMaskData shifted;
        shifted.ItemRect = Bounds(c.ItemRect.Left + kPad, c.ItemRect.Top + kPad, c.ItemRect.Width(), c.ItemRect.Height());
        shifted.FrameCount = Item().FrameCount;
        shifted.MaskRows = Item().MaskRows;
        shifted.WL = shifted.WT = shifted.WR = shifted.WB = Item().WL;
        shifted.FillMode = Item().FillMode;
        shifted.OwnerManager = &padded;
        for (const TPainter& p : painters) {
            for (int state : {0, 1, 5}) {
                TvkBitmap small = Noise(20, 16, 7), large = Noise(20, 16, 7);
                const TvkBitmap before = small.Clone();
                p.Paint(small, Item(), state);
                p.Paint(large, shifted, state);
                EXPECT_TRUE(SamePixels(small, large)) << c.Name << ", " << p.Name << ", state " << state;
                if (std::string(p.Name) == "glyph" && state == 1) {
                    EXPECT_FALSE(SamePixels(small, before)) << c.Name << ": the inside part was drawn";
                }
            }
        }
    }
}

TEST_F(HostileItems, InsideParts) {
    // Two frames over int's whole range: the second begins at x = -1, so
    // drawn at (0, 0) its column 1 is the picture's column 0.
    Describe({"widest", Rect(INT_MIN, 0, INT_MAX, 10), 2, 0, 0, 0});
    TvkBitmap bmp = Solid(6, 4, 0x01020304);
    DrawSkinGlyph(bmp, TPoint{0, 0}, 1, MakeCacheInfo(bmp), Item(), 1);
    EXPECT_EQ(Px(bmp, 0, 1), 0x01020304u) << "column -1 lies outside the picture";
    EXPECT_EQ(Px(bmp, 3, 1), Px(skin.MasterBitmap, 2, 1) | 0xFF000000u);
    EXPECT_EQ(Px(bmp, 1, 0), 0x01020304u) << "the key pixel at (0, 0) stays transparent";

    // Drawn at int's lowest point, nothing reaches the bitmap (and nothing overflows).
    Describe({"from int's lowest point", Rect(0, 0, 8, 8), 1, 0, 0, 0});
    TvkBitmap far = Solid(4, 4, 0);
    DrawSkinGlyph(far, TPoint{INT_MIN, 1}, 0, MakeCacheInfo(far), Item(), 1);
    EXPECT_TRUE(SamePixels(far, Solid(4, 4, 0)));

    // A mask that runs past the picture's bottom: only the rows whose mask
    // lies inside are drawn.
    Describe({"mask below the bottom", Rect(0, 10, 4, 18), 1, 1, 0, 0});
    for (int x = 0; x < 4; ++x)
        for (int y = 14; y < 16; ++y)
            Px(skin.MasterBitmap, x, y) = 0; // opaque mask: the image shows as it is
    TvkBitmap masked = Solid(4, 4, 0x00ABCDEF);
    DrawSkinGlyph(masked, TPoint{0, 0}, 0, EmptyCI, Item(), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t image = Px(skin.MasterBitmap, x, 10 + y);
            const bool drawn = y < 2 && image != kKeyPixel;
            EXPECT_EQ(Px(masked, x, y) & 0x00FFFFFFu, drawn ? image & 0x00FFFFFFu : 0x00ABCDEFu) << x << "," << y;
        }

    // Nine slices without a mask from a frame whose right part lies outside:
    // the left corners and sides are drawn, the right ones keep the bitmap.
    Describe({"right half outside", Rect(12, 0, 20, 8), 1, 0, 2, 0});
    TvkBitmap border = Solid(8, 8, 0x00ABCDEF);
    DrawSkinRect(border, Rect(0, 0, 8, 8), EmptyCI, Item(), 0, false);
    EXPECT_EQ(Px(border, 1, 1), Px(skin.MasterBitmap, 13, 1)) << "top-left corner";
    EXPECT_EQ(Px(border, 0, 3), Px(skin.MasterBitmap, 12, 3)) << "left side";
    EXPECT_EQ(Px(border, 6, 0), 0x00ABCDEFu) << "top-right corner: source column 18";
    EXPECT_EQ(Px(border, 7, 4), 0x00ABCDEFu) << "right side: source column 19";
}

} // namespace
