/*
 * Tests the painters that cut pieces from a skin's master bitmap: nine-slice borders, masked
 * copies, glyphs, textures, section backgrounds and whole sections, the disabled look, nine parts,
 * glow pictures, key-pixel runs, restored corners, section parts and contoured text. The fixture
 * builds one section and two items in memory, with a master bitmap whose pixels encode slice and
 * frame, so a single pixel read tells which piece of which state landed where. Each test sets item
 * or state fields, paints a small Solid or Noise bitmap and compares pixels with values traced by
 * hand. The text test installs a global rasteriser and must set it back to null before it ends.
 */
#include "paint/sGraphUtils.h"

#include "skin/vkGradientText.h"
#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

// Pixel values of the test pictures: the state in the low nibble of blue, the
// slice in green (1 corner, 2 side, 3 centre), so one pixel tells what was drawn.
constexpr std::uint32_t Slice(int slice, int state) { return 0xFF000000u | std::uint32_t(slice) << 8 | std::uint32_t(state); }
// With Slice, kCorner in frame 1 gives 0xFF000101 and kCentre in frame 2 gives 0xFF000302.
constexpr std::uint32_t kCorner = 1, kSide = 2, kCentre = 3;

// A small skin built in memory: one master bitmap with a border item of three
// 6 x 6 frames (margins 2), a section that uses it, a texture and a glyph.
class SkinPainting : public testing::Test {
protected:
    void SetUp() override {
        skin.MasterBitmap = Solid(64, 32, 0xFF000000);
        // Border frames at (0, 0), three side by side.
        for (int s = 0; s < 3; ++s)
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) {
                    // With margins of 2 on a 6-wide frame, columns and rows 0, 1, 4 and 5 are
                    // edges: two edges make a corner, one makes a side, none the 2 x 2 centre.
                    const bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
                    // Frame s starts at column s * 6, so the three frames fill columns 0 to 17,
                    // which matches the item rectangle of 18 x 6 with three frames.
                    Px(skin.MasterBitmap, s * 6 + x, y) =
                        Slice(edgeX && edgeY ? kCorner : edgeX || edgeY ? kSide : kCentre, s);
                }
        // This runs after the loop so that the key pixel overwrites the corner value written
        // there.
        Px(skin.MasterBitmap, 0, 0) = kKeyPixel; // the outermost corner pixel of state 0 is transparent
        // Being the first item, the border gets index 0; FillMode is left at its default, and
        // tests that need a centre set it themselves.
        border = AddItem("BUTTON", "BORDERSMASK", Rect(0, 0, 18, 6), 3, 0, 2);
        // A 2 x 3 texture at (20, 0).
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                Px(skin.MasterBitmap, 20 + x, y) = 0xFF0000F0u + std::uint32_t(y * 2 + x);
        // Texture pixels are 0xFF0000F0 plus y * 2 + x, so (1, 2) reads 0xFF0000F5 and a tiled
        // pixel tells its source position.
        texture = AddItem("BUTTON", "PATTERN", Rect(20, 0, 22, 3), 1, 0, 0);
        skin.Masks[texture].ItemKind = ikTexture;
        // In this mode the texture covers only a band as high as the texture at the top; the rest
        // is left to the section colour.
        skin.Masks[texture].FillMode = fmTiledTop;

        TsGeneralData button;
        button.SectionName = "BUTTON";
        button.States = 3;
        // Pixels painted with these colours read 0xFFFF0000 and 0xFF00FF00, as the tests below
        // expect: red sits in the low byte here and in bits 16 to 23 of a pixel.
        button.StateValues[0].Color = 0x0000FF;
        button.StateValues[1].Color = 0x00FF00;
        button.BorderItem = border;
        skin.Sections.push_back(std::move(button));
        // The only section, so its index is 0.
        section = 0;
    }

    // Pushes the item and returns its index; ItemKind and FillMode keep their defaults.
    int AddItem(const char* section, const char* key, TRect r, int frames, int maskRows, int margin) {
        TsMaskData m;
        m.SectionName = section;
        m.KeyName = key;
        m.ItemRect = r;
        m.FrameCount = std::int16_t(frames);
        m.MaskRows = std::int16_t(maskRows);
        m.OwnerManager = &skin;
        m.WL = m.WT = m.WR = m.WB = std::int16_t(margin);
        skin.Masks.push_back(std::move(m));
        return int(skin.Masks.size()) - 1;
    }

    TsMaskData& Border() { return skin.Masks[border]; }
    TsGenState& Normal() { return skin.Sections[section].StateValues[0]; }

    TvkSkin skin;
    // Each index stays -1 until SetUp fills it in.
    int border = -1, texture = -1, section = -1;
};

// ---------------------------------------------------------------- nine slices

TEST_F(SkinPainting, NineSlicesPutCornersSidesAndCentreInPlace) {
    // Without this bit the centre slice is not drawn, as the region test below expects for the
    // default mode.
    Border().FillMode = dmFillCentre;
    TvkBitmap bmp = Solid(12, 9, 0);
    // The 10 x 7 rect minus margins of 2 on every side leaves a 6 x 3 centre, which is the block
    // of M in the picture; state 1 selects frame 1.
    DrawSkinRect(bmp, Rect(1, 1, 11, 8), EmptyCI, Border(), 1, false);
    const char* expected[] = {"            ",
                              " CCSSSSSSCC ",
                              " CCSSSSSSCC ",
                              " SSMMMMMMSS ",
                              " SSMMMMMMSS ",
                              " SSMMMMMMSS ",
                              " CCSSSSSSCC ",
                              " CCSSSSSSCC ",
                              "            "};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            const char c = expected[y][x];
            // A space expects 0, the untouched background; any other letter expects a slice of
            // frame 1.
            const std::uint32_t want = c == ' ' ? 0 : Slice(c == 'C' ? kCorner : c == 'S' ? kSide : kCentre, 1);
            ASSERT_EQ(Px(bmp, x, y), want) << x << "," << y;
        }
}

// The expected columns show the left slice taking source columns 0 to 4 and the right slice the
// last four, 10 to 13: margins of 6 and 6 do not fit into 9, and the shrink takes one more pixel
// from the right than from the left.
TEST_F(SkinPainting, SmallRectsShrinkTheMarginsOddWidthsFromTheRight) {
    // Frames of 14 with margins 6: on a width of 9, e = 1, l = 5, r = 4.
    skin.MasterBitmap = Solid(14, 6, 0);
    // The low byte of each pixel holds its source column, so masking the result with 0xFF reads
    // back which column was copied.
    for (int x = 0; x < 14; ++x)
        for (int y = 0; y < 6; ++y)
            Px(skin.MasterBitmap, x, y) = 0xFF000000u | std::uint32_t(x);
    // The item is reset to its defaults so that fields set earlier do not change how it is drawn.
    Border() = TsMaskData{};
    Border().ItemRect = Rect(0, 0, 14, 6);
    Border().FrameCount = 1;
    Border().OwnerManager = &skin;
    Border().WL = Border().WR = 6;
    // Top and bottom margins of 2 on a height of 6 fit, so only the width shrinks.
    Border().WT = Border().WB = 2;
    TvkBitmap bmp = Solid(9, 6, 0);
    DrawSkinRect(bmp, Rect(0, 0, 9, 6), EmptyCI, Border(), 0, false);
    const std::uint32_t columns[9] = {0, 1, 2, 3, 4, 10, 11, 12, 13}; // l = 5 from the left, r = 4 from the right
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(Px(bmp, x, 0) & 0xFF, columns[x]) << "column " << x;
}

// Each case paints a fresh black 8 x 8 bitmap and reads the top side at (2, 0); an expected 0
// means nothing was drawn. State 5 with three frames draws frame 2, and a rect one pixel wide or
// high draws nothing.
TEST_F(SkinPainting, StatesModesAndDegenerateRects) {
    struct Case {
        const char* name;
        int fillMode, state;
        TRect rect;
        std::uint32_t sideAt2x0; // the top side pixel at (2, 0)
    } cases[] = {
        {"state beyond the frames draws the last", 0, 5, Rect(0, 0, 8, 8), Slice(kSide, 2)},
        {"skip bit: state 0 draws nothing", dmStretch | dmSkipState0, 0, Rect(0, 0, 8, 8), 0},
        {"skip bit: state 1 is drawn", dmStretch | dmSkipState0, 1, Rect(0, 0, 8, 8), Slice(kSide, 1)},
        {"one pixel wide draws nothing", 0, 1, Rect(2, 0, 3, 8), 0},
        {"one pixel high draws nothing", 0, 1, Rect(0, 0, 8, 1), 0},
    };
    for (const auto& c : cases) {
        // Every case sets the fill mode, because the fixture leaves it at its default and earlier
        // cases change it.
        Border().FillMode = std::int16_t(c.fillMode);
        TvkBitmap bmp = Solid(8, 8, 0);
        DrawSkinRect(bmp, c.rect, EmptyCI, Border(), c.state, false);
        EXPECT_EQ(Px(bmp, 2, 0), c.sideAt2x0) << c.name;
    }
}

// The top side spans columns 2 to 6 of the 9-wide rect: the two source columns repeat from the
// left as AA BB AA BB AA, and the last tile is cut where the right corner starts.
TEST_F(SkinPainting, SidesAreTiledFromTheNearEdgeAndCutAtTheFar) {
    // Give the top side slice two distinct columns: x 2 and 3 of frame 0.
    Px(skin.MasterBitmap, 2, 0) = 0xFF0000AA;
    Px(skin.MasterBitmap, 3, 0) = 0xFF0000BB;
    TvkBitmap bmp = Solid(9, 6, 0);
    DrawSkinRect(bmp, Rect(0, 0, 9, 6), EmptyCI, Border(), 0, false);
    const std::uint32_t expected[5] = {0xFF0000AA, 0xFF0000BB, 0xFF0000AA, 0xFF0000BB, 0xFF0000AA};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Px(bmp, 2 + i, 0), expected[i]) << "side pixel " << i;
}

TEST_F(SkinPainting, KeyedCornersTakeTheParentThroughTheCacheInfo) {
    TvkBitmap parent = Solid(20, 20, 0x00445566);
    TvkBitmap bmp = Solid(8, 8, 0);
    // The parent's cache offset of (3, 3) puts bitmap pixel (0, 0) over parent pixel (3, 3), and
    // the keyed corner pixel takes that colour, made opaque.
    DrawSkinRect(bmp, Rect(0, 0, 8, 8), MakeCacheInfo(parent, 3, 3), Border(), 0, true);
    EXPECT_EQ(Px(bmp, 0, 0), 0xFF445566u);
    // This second call paints over the first result, so the key colour at (0, 0) comes from this
    // call alone.
    DrawSkinRect(bmp, Rect(0, 0, 8, 8), EmptyCI, Border(), 0, false);
    EXPECT_EQ(Px(bmp, 0, 0), 0xFFFF00FFu) << "no parent known: the key colour shows, opaque";
}

// The fourth argument places the mask that many rows below the image, here row 1. Black in the
// mask keeps the image, white keeps the destination and grey blends the two.
TEST(MaskedPiece, MaskChannelsDecideBetweenImageAndDestination) {
    // Image row 0, mask row 1: left pixel opaque, middle transparent, right half.
    TvkBitmap src = Solid(3, 2, 0xFF204060);
    Px(src, 0, 1) = 0x00000000;
    Px(src, 1, 1) = 0x00FFFFFF;
    Px(src, 2, 1) = 0x00808080;
    TvkBitmap dst = Solid(3, 1, 0x00A0A0A0);
    CopyMaskedPiece(dst, src, Rect(0, 0, 3, 1), 1, 0, 0, EmptyCI, false);
    EXPECT_EQ(Px(dst, 0, 0), 0x00204060u);
    // 0xA0 * 255 / 256 is 159.375, truncated to 0x9F, so a white mask keeps slightly less than the
    // whole destination.
    EXPECT_EQ(Px(dst, 1, 0), 0x009F9F9Fu) << "255 / 256 of the destination";
    // 0x60 + (0xA0 - 0x60) * 128 / 256 = 0x80
    EXPECT_EQ(Byte(dst, 2, 0, 0), 0x80);
}

// ---------------------------------------------------------------- glyphs and textures

TEST_F(SkinPainting, GlyphAtANegativePointDrawsItsVisiblePart) {
    TvkBitmap bmp = Solid(4, 4, 0);
    TCacheInfo none = EmptyCI;
    none.Ready = true; // ready without a bitmap: key pixels are skipped
    // The point (-2, -1) puts frame pixel (2, 1) at (0, 0); state 2 picks the frame at column 12.
    DrawSkinGlyph(bmp, TPoint{-2, -1}, 2, none, Border(), 1);
    EXPECT_EQ(Px(bmp, 0, 0), Slice(kSide, 2)) << "frame pixel (2, 1) of state 2";
    // Frame pixel (5, 4) has x and y in the far margins, so it is a corner.
    EXPECT_EQ(Px(bmp, 3, 3), Slice(kCorner, 2)) << "frame pixel (5, 4)";
    EXPECT_EQ(Px(bmp, 2, 2), Slice(kSide, 2));
}

// The 2 x 3 texture on a 5 x 8 rect: the top and bottom bands are 3 rows high and the left band 2
// columns wide. Pixel (0, 4) tiles from texture row 4 % 3 = 1, column 0, which gives 0xFF0000F2.
TEST_F(SkinPainting, TextureModesCoverTheirBandAndReturnTheRest) {
    struct Case {
        int mode;
        TRect uncovered;
        std::uint32_t at0x4; // pixel (0, 4): inside a 3-high band only for whole-area modes
    } cases[] = {
        {fmTiled, TRect{}, 0xFF0000F2u},
        {fmTiledTop, Rect(0, 3, 5, 8), 0u},
        {fmTiledLeft, Rect(2, 0, 5, 8), 0xFF0000F2u},
        {fmTiledBottom, Rect(0, 0, 5, 5), 0u},
        {fmTiledWhole, TRect{}, 0xFF0000F2u},
    };
    for (const auto& c : cases) {
        TvkBitmap bmp = Solid(5, 8, 0);
        TRect rect = Rect(0, 0, 5, 8);
        FillTexture(bmp, rect, skin.Masks[texture], c.mode);
        // The rect is passed in and out: it is cut down to the part left uncovered, and the
        // whole-area modes leave it empty.
        EXPECT_EQ(rect, c.uncovered) << "mode " << c.mode;
        EXPECT_EQ(Px(bmp, 0, 4), c.at0x4) << "mode " << c.mode;
    }
    TvkBitmap whole = Solid(5, 8, 0);
    TRect rect = Rect(0, 0, 5, 8);
    FillTexture(whole, rect, skin.Masks[texture], fmTiledWhole);
    // Pixel (4, 5) takes texture column 4 % 2 = 0 and row 5 % 3 = 2, which gives 0xFF0000F4. Only
    // two whole tiles of 3 rows fit into 8 rows, so rows 6 and 7 stay as they were.
    EXPECT_EQ(Px(whole, 4, 5), 0xFF0000F4u) << "last column cut, rows of whole tiles";
    EXPECT_EQ(Px(whole, 0, 6), 0u) << "the strip below the last whole row stays";
}

// ---------------------------------------------------------------- sections

TEST_F(SkinPainting, BackgroundMixesColourGradientAndTransparency) {
    Normal().GradientArray = TsGradArray(ParseGradient("16711680;16711680;100;0;0;"));
    struct Case {
        const char* name;
        int transparency, gradientPercent;
        TCacheInfo ci;
        std::uint32_t expected;
    } cases[] = {
        {"plain colour", 0, 0, EmptyCI, 0xFFFF0000u},
        {"gradient", 0, 100, EmptyCI, 0xFF0000FFu},
        {"half gradient, half colour", 0, 50, EmptyCI, 0xFF800080u},
        {"half see-through over a fill colour", 50, 0, TCacheInfo{nullptr, 0, 0, 0x000000, false}, 0xFF800000u},
        {"transparency without a known parent is opaque", 50, 0, EmptyCI, 0xFFFF0000u},
    };
    for (const auto& c : cases) {
        Normal().Transparency = c.transparency;
        Normal().GradientPercent = c.gradientPercent;
        TvkBitmap bmp = Solid(6, 6, 0);
        PaintSectionBackground(&skin, section, c.ci, clKeyColor, -1, -1, bmp, TPoint{}, Rect(1, 1, 5, 5), 0);
        EXPECT_EQ(Px(bmp, 2, 2), c.expected) << c.name;
        // The painted rect starts at (1, 1), so the corner pixel must stay 0.
        EXPECT_EQ(Px(bmp, 0, 0), 0u) << c.name << ": outside rect";
    }
}

TEST_F(SkinPainting, FullTransparencyWithAReadyParentCopiesOnlyTheParent) {
    Normal().Transparency = 100;
    // This bit stops the border from drawing in state 0, so only the background is tested.
    Border().FillMode = dmSkipState0;
    TvkBitmap parent = Noise(10, 10, 21);
    TvkBitmap bmp = Solid(6, 6, 0);
    // Cache offset (2, 3): each bitmap pixel must equal the parent pixel shifted by that offset.
    PaintSection(&skin, section, MakeCacheInfo(parent, 2, 3), -1, -1, bmp, TPoint{}, Rect(0, 0, 6, 6), 0, true);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(Px(bmp, x, y), Px(parent, x + 2, y + 3)) << x << "," << y;
}

TEST_F(SkinPainting, TextureOnTheTopBandLeavesTheRestToTheColour) {
    Normal().ImagePercent = 100;
    TvkBitmap bmp = Solid(4, 8, 0);
    PaintSectionBackground(&skin, section, EmptyCI, clKeyColor, -1, -1, bmp, TPoint{}, Rect(0, 0, 4, 8), 0);
    // Texture position (1, 2) holds 0xFF0000F5; state 0's colour fills from row 3 down.
    EXPECT_EQ(Px(bmp, 1, 2), 0xFF0000F5u) << "texture band, 3 high";
    EXPECT_EQ(Px(bmp, 1, 3), 0xFFFF0000u) << "below it the section colour";
}

TEST_F(SkinPainting, SectionChecksItsRectAndPaintsBorderOverBackground) {
    TvkBitmap bmp = Solid(8, 8, 0x01010101);
    // These calls use a rect that leaves the 8 x 8 bitmap on the left, one that leaves it on the
    // right, a section index with no section, and a null skin; each is expected to paint nothing.
    PaintSection(&skin, section, EmptyCI, -1, -1, bmp, TPoint{}, Rect(-1, 0, 6, 6), 0, false);
    PaintSection(&skin, section, EmptyCI, -1, -1, bmp, TPoint{}, Rect(0, 0, 9, 6), 0, false);
    PaintSection(&skin, 7, EmptyCI, -1, -1, bmp, TPoint{}, Rect(0, 0, 6, 6), 0, false);
    PaintSection(nullptr, section, EmptyCI, -1, -1, bmp, TPoint{}, Rect(0, 0, 6, 6), 0, false);
    EXPECT_TRUE(SamePixels(bmp, Solid(8, 8, 0x01010101))) << "rects outside the bitmap, bad index, no skin";
    // The first name matches no section, and the returned index is that of BUTTON.
    EXPECT_EQ(PaintSectionByName(bmp, "NOSUCH", "BUTTON", 0x000000, &skin, 9), section);
    // State 9 is cut down to the last state, 2, so the top side comes from frame 2.
    EXPECT_EQ(Px(bmp, 3, 0), Slice(kSide, 2)) << "state 9 reduced to States - 1";
    EXPECT_EQ(Px(bmp, 4, 4), 0xFF00FF00u) << "hot colour in the middle";
}

TEST(DisabledLook, GrayOrHalfwayToTheBackground) {
    // dkBlended halfway to black: 0xC8 = 200 becomes 100 = 0x64.
    TvkBitmap bmp = Solid(3, 3, 0x00C80000);
    PaintDisabledLook(bmp, dkBlended, 0x000000, TPoint{}, EmptyCI);
    EXPECT_EQ(Px(bmp, 2, 2), 0x00640000u);
    TvkBitmap parent = Solid(10, 10, 0x00000000);
    TvkBitmap faded = Solid(3, 3, 0x00C8C8C8);
    // The point (1, 1) plus the cache offset (2, 2) reads the parent from (3, 3).
    PaintDisabledLook(faded, dkBlended, 0, TPoint{1, 1}, MakeCacheInfo(parent, 2, 2));
    // The parent drawn over at opacity 0.4: 0 - (0 - 200) * 0.4 = 80.
    EXPECT_EQ(Px(faded, 0, 0), 0x00505050u);
    // The pixel is already grey, with equal channels, so greying keeps 0x50.
    PaintDisabledLook(faded, dkGrayed, 0, TPoint{}, EmptyCI);
    EXPECT_EQ(Px(faded, 1, 1), 0x00505050u);
}

// ---------------------------------------------------------------- nine parts and glow

TEST(NineParts, LimitsOfOneKeepOnlyTheOuterEdgeOfEachCorner) {
    TvkBitmap src = Noise(6, 6, 8);
    TvkBitmap dst = Solid(10, 10, 0);
    TNinePartModes m;
    // Margins of 2 with limits of 1 draw only the outermost row and column of each corner, and
    // side mode 9 draws no sides.
    m.MarginLeft = m.MarginTop = m.MarginRight = m.MarginBottom = 2;
    m.LimitLeft = m.LimitTop = m.LimitRight = m.LimitBottom = 1;
    m.Centre = false;
    m.Left = m.Top = m.Right = m.Bottom = 9; // sides: nothing
    DrawNineParts(dst, src, Rect(0, 0, 10, 10), Rect(0, 0, 6, 6), m);
    EXPECT_EQ(Px(dst, 1, 0), Px(src, 1, 0)) << "outer row of the top-left corner";
    EXPECT_EQ(Px(dst, 0, 1), Px(src, 0, 1)) << "outer column";
    EXPECT_EQ(Px(dst, 1, 1), 0u) << "inside the corner stays";
    // Bitmap pixel (9, 9) is the outer pixel of the bottom-right corner, source (5, 5).
    EXPECT_EQ(Px(dst, 9, 9), Px(src, 5, 5));
    EXPECT_EQ(Px(dst, 4, 0), 0u) << "no sides";
    // A limit of 255 is larger than the margins, so whole corners are drawn; Top = 1 stretches the
    // top side and CentreMode 0 tiles the centre.
    m.LimitLeft = m.LimitTop = m.LimitRight = m.LimitBottom = 255;
    m.Top = 1;
    m.Centre = true;
    m.CentreMode = 0;
    DrawNineParts(dst, src, Rect(0, 0, 10, 10), Rect(0, 0, 6, 6), m);
    EXPECT_EQ(Px(dst, 1, 1), Px(src, 1, 1));
    // The destination side runs over x 2 to 7, six pixels, from two source pixels: x 4 maps to 2 +
    // 2 * 2 / 6 = 2.
    EXPECT_EQ(Px(dst, 4, 0), Px(src, 2 + (4 - 2) * 2 / 6, 0)) << "stretched top side";
    EXPECT_EQ(Px(dst, 7, 7), Px(src, 3, 3)) << "centre tiles of 2 x 2 from (2, 2): 7 is the second of the third tile";
}

TEST_F(SkinPainting, GlowPictureSizeFromMarginsAndCroppedOnTheHiddenSide) {
    Border().FillMode = dmFillCentre;
    TPoint origin;
    // The glow margin of 1 is taken from each side: 20 + 2 + 2 - 2 = 22 wide, and origin = 1 -
    // margin 2 = -1.
    TvkBitmap full = MakeGlowPicture(Border(), TSize{20, 10}, Rect(0, 0, 20, 10), 1, origin);
    EXPECT_EQ(full.Width(), 20 + 2 + 2 - 2);
    EXPECT_EQ(full.Height(), 10 + 2 + 2 - 2);
    EXPECT_EQ(origin, (TPoint{-1, -1}));
    EXPECT_EQ(Px(full, 0, 0), 0xFFFF00FFu) << "state 0 on black, the key pixel made opaque";
    // The left 5 columns of the control are scrolled away.
    TvkBitmap cropped = MakeGlowPicture(Border(), TSize{20, 10}, Rect(5, 0, 20, 10), 1, origin);
    // Hiding 5 columns of the control drops those columns along with the left margin, less the
    // glow margin of 1, so 22 - 6 = 16 remain.
    EXPECT_EQ(cropped.Width(), 22 - (2 + 5 - 1));
    EXPECT_EQ(cropped.Height(), 12);
    EXPECT_EQ(origin, (TPoint{5, -1}));
    EXPECT_EQ(Px(cropped, cropped.Width() - 1, 0), Px(full, 21, 0)) << "the right side is kept";
}

// ---------------------------------------------------------------- regions, corners, parts

TEST_F(SkinPainting, RegionSlicesCutTheKeyRunsOfTheCorners) {
    // With (0, 0), this gives frame 0 a run of two key pixels in its top-left corner.
    Px(skin.MasterBitmap, 1, 0) = kKeyPixel; // with (0, 0): a run of two
    Px(skin.MasterBitmap, 5, 5) = kKeyPixel; // the bottom-right corner's last pixel
    TvkBitmap bmp = Solid(10, 7, 0x01010101);
    std::vector<TRect> removed;
    DrawSkinRectRegion(bmp, removed, true, 0, Border());
    // The corner run lands at (0, 0) to (2, 1), and the bottom-right key pixel lands at the
    // bitmap's last pixel (9, 6).
    const std::vector<TRect> expected = {Rect(0, 0, 2, 1), Rect(9, 6, 10, 7)};
    EXPECT_EQ(removed, expected);
    EXPECT_EQ(Px(bmp, 0, 0), 0x01010101u) << "key pixels leave the bitmap alone";
    EXPECT_EQ(Px(bmp, 2, 0), Slice(kSide, 0));
    EXPECT_EQ(Px(bmp, 8, 6), Slice(kCorner, 0));
    // FillMode is still at its default, without dmFillCentre.
    EXPECT_EQ(Px(bmp, 5, 3), 0x01010101u) << "no centre without its draw-mode bit";
    std::vector<TRect> none;
    TvkBitmap line = Solid(10, 1, 0);
    // A bitmap one pixel high is lower than the margins and gives no runs.
    DrawSkinRectRegion(line, none, true, 0, Border());
    EXPECT_TRUE(none.empty());
}

TEST_F(SkinPainting, KeyedCornersAreRestoredFromTheSource) {
    TvkBitmap src = Noise(8, 8, 4);
    TvkBitmap dst = Solid(8, 8, 0x00FF00FF);
    Px(dst, 1, 1) = 0x00123456;
    // With item index -1, the destination's own key-colour pixels are replaced from source rect
    // (4, 4) to (6, 6).
    RestoreKeyedCorner(dst, src, Rect(0, 0, 2, 2), ckTopLeft, &skin, -1, Rect(4, 4, 6, 6));
    EXPECT_EQ(Px(dst, 0, 0), Px(src, 4, 4));
    EXPECT_EQ(Px(dst, 1, 1), 0x00123456u) << "only key pixels are replaced";
    TvkBitmap dst2 = Solid(8, 8, 0);
    // With the border item, only the item's key pixels, here just (0, 0), pick which pixels are
    // restored.
    RestoreKeyedCorner(dst2, src, Rect(6, 0, 8, 2), ckTopLeft, &skin, border, Rect(0, 0, 2, 2));
    EXPECT_EQ(Px(dst2, 6, 0), Px(src, 0, 0)) << "the item's top-left key pixel";
    EXPECT_EQ(Px(dst2, 7, 0), 0u);

    std::vector<TRect> runs;
    Px(skin.MasterBitmap, 4, 5) = kKeyPixel; // bottom-right corner band of frame 0
    // The top call puts frame row 0 at y 3. The bottom call puts corner row 5 at 10 + 5 - 4 = 11,
    // and corner column 4 at the right corner's start, 20 - 2 = 18.
    CollectCornerKeyRuns(runs, 20, Border(), false, 3);
    CollectCornerKeyRuns(runs, 20, Border(), true, 10);
    const std::vector<TRect> expected = {Rect(0, 3, 1, 4), Rect(18, 11, 19, 12)};
    EXPECT_EQ(runs, expected);
}

TEST_F(SkinPainting, SectionPartsContinueTheFullSizeGradient) {
    Normal().GradientArray = TsGradArray(ParseGradient("0;16711680;100;0;0;"));
    Normal().GradientPercent = 100;
    TvkBitmap full = Solid(10, 40, 0);
    PaintSectionBackground(&skin, section, EmptyCI, clKeyColor, -1, -1, full, TPoint{}, Rect(0, 0, 10, 40), 0);
    TvkBitmap part = Solid(10, 10, 0);
    // The part is told the full size, 10 x 40, and its window starts at row 25, so the gradient is
    // worked out over 40 rows and must match the full paint row for row.
    PaintSectionPart(&skin, section, 10, 40, part, TPoint{0, 0}, Rect(0, 25, 10, 35), 0, false, EmptyCI, -1);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(Px(part, 3, y), Px(full, 3, 25 + y)) << "row " << y;
}

// Only the run bounds are checked here; whether reads and writes stay inside the bitmaps is left
// to the sanitizer build.
TEST_F(SkinPainting, HostileItemsPaintWithinTheBitmapsOnly) {
    // Items as a damaged skin may describe them; the sanitizer build checks
    // that no read or write leaves a bitmap.
    struct Case {
        TRect itemRect;
        int frames, maskRows, margin, fillMode;
    } cases[] = {
        {Rect(60, 28, 200, 90), 3, 1, 2, dmFillCentre},
        {Rect(-40, -40, 10, 10), 2, 0, 4, dmStretch | dmFillCentre},
        {Rect(0, 0, 64, 32), 1000, 1, 30000, dmFillCentre},
        {Rect(0, 0, 64, 32), 1, 5, -7, dmFillCentre},
        {Rect(10, 10, 0, 0), 1, 0, 1, dmStretch},
        {Rect(0, 0, 64, 32), -3, -5, 1, 7},
    };
    for (const auto& c : cases) {
        TsMaskData& m = Border();
        m.ItemRect = c.itemRect;
        m.FrameCount = std::int16_t(c.frames);
        m.MaskRows = std::int16_t(c.maskRows);
        m.WL = m.WT = m.WR = m.WB = std::int16_t(c.margin);
        m.FillMode = std::int16_t(c.fillMode);
        for (TSize size : {TSize{1, 1}, TSize{2, 2}, TSize{7, 3}, TSize{40, 30}}) {
            TvkBitmap bmp = Solid(size.cx, size.cy, 0);
            TvkBitmap parent = Solid(5, 5, 0);
            std::vector<TRect> runs;
            PaintSection(&skin, section, MakeCacheInfo(parent, -3, 2), -1, -1, bmp, TPoint{}, Rect(0, 0, size.cx, size.cy), 1, true);
            DrawSkinGlyph(bmp, TPoint{-3, 1}, 7, MakeCacheInfo(parent, 9, 9), m, 2);
            DrawSkinRectRegion(bmp, runs, true, 3, m);
            TRect rest = Rect(0, 0, size.cx, size.cy);
            FillTexture(bmp, rest, m, fmTiledWhole);
            FillMaskedTexture(bmp, Rect(0, 0, size.cx, size.cy), MakeCacheInfo(parent, 1, 1), fmTiledWhole, m);
            RestoreKeyedCorner(bmp, parent, Rect(0, 0, size.cx, size.cy), ckBottomRight, &skin, border, Rect(-2, -2, 9, 9));
            CollectCornerKeyRuns(runs, size.cx, m, true, 0);
            TPoint origin;
            MakeGlowPicture(m, size, Rect(1, 1, size.cx, size.cy), 3, origin);
            for (const TRect& r : runs)
                EXPECT_TRUE(r.Left >= 0 && r.Right <= size.cx) << "runs stay inside the window width";
        }
    }
}

class TDotRasteriser : public TvkTextRasteriser {
public:
    void RenderText(TvkBitmap& surface, TRect rect, std::string_view, const TvkFont&, unsigned) override {
        // Rects that start outside the surface are ignored, so the contour offsets cannot write
        // out of bounds.
        if (rect.Left >= 0 && rect.Top >= 0 && rect.Left < surface.Width() && rect.Top < surface.Height())
            surface.Row32(rect.Top)[rect.Left] = 0xFF000000u;
    }
};

TEST_F(SkinPainting, SectionTextColoursAndContourFollowTheState) {
    TDotRasteriser dots;
    // The rasteriser is global and points to a local object, so it is set back to null at the end
    // of the test.
    SetTextRasteriser(&dots);
    // The first entry colours the text and the second the contour; -1 leaves that part undrawn.
    skin.Sections[section].FontColor = {0x0000FF, 0xFF0000, -1, -1, -1};
    skin.Sections[section].HotFontColor = {0x00FF00, -1, -1, -1, -1};
    TvkBitmap bmp = Solid(6, 3, 0x00FFFFFF);
    ContouredTextOnBitmap32(&skin, section, false, true, bmp, "A", Rect(2, 1, 6, 3), TvkFont{}, 0);
    EXPECT_EQ(Px(bmp, 2, 1), 0xFFFF0000u) << "text in the normal font colour";
    EXPECT_EQ(Px(bmp, 1, 1), 0xFF0000FFu) << "left contour";
    // With more than one state, the hot colours are used; their contour is -1, so (3, 0) keeps
    // white.
    ContouredTextOnBitmap32(&skin, section, true, true, bmp, "A", Rect(4, 0, 6, 3), TvkFont{}, 0);
    EXPECT_EQ(Px(bmp, 4, 0), 0xFF00FF00u) << "hot colour: the section has more than one state";
    EXPECT_EQ(Px(bmp, 3, 0), 0x00FFFFFFu) << "no hot contour";
    TvkFont own;
    own.Color = 0x808080;
    // Section 99 does not exist, so the font's own colour is used.
    ContouredTextOnBitmap32(&skin, 99, false, true, bmp, "A", Rect(0, 2, 6, 3), own, 0);
    EXPECT_EQ(Px(bmp, 0, 2), 0xFF808080u) << "no section: the font's colour";
    SetTextRasteriser(nullptr);
}

} // namespace
