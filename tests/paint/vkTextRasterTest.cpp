/*
 * Tests the routines that put text on 32-bit bitmaps by drawing through a fake rasteriser whose
 * output is known: full coverage at the rect's top-left and half coverage beside it. The fixture
 * installs the fake in SetUp and removes it in TearDown, so each TEST_F draws through it, while
 * the last test runs with no renderer at all. The checks cover colour and alpha taken from
 * coverage, rects partly off the bitmap, contour passes drawn before the text, and a glow mask
 * kept between calls of the same size.
 */
#include "paint/vkTextRaster.h"

#include "paint/sZudevGraph.h"
#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

// A renderer whose "glyphs" are known: a black pixel at the rect's top-left
// and a mid-gray one beside it, and it records what it was asked to draw.
class TFakeRasteriser : public TvkTextRasteriser {
public:
    void RenderText(TvkBitmap& surface, TRect rect, std::string_view text, const TvkFont&, unsigned) override {
        // Every call is recorded, so the tests can count passes and see where each one was drawn.
        calls.push_back(rect);
        lastText = std::string(text);
        put(surface, rect.Left, rect.Top, 0xFF000000u);
        put(surface, rect.Left + 1, rect.Top, 0xFF808080u);
    }
    std::vector<TRect> calls;
    std::string lastText;

private:
    static void put(TvkBitmap& s, int x, int y, std::uint32_t v) {
        // Skipping pixels off the surface is what lets a rect starting at x -1 or y -1 lose only
        // its cut-off pixel.
        if (x >= 0 && y >= 0 && x < s.Width() && y < s.Height())
            s.Row32(y)[x] = v;
    }
};

class TextRaster : public testing::Test {
protected:
    void SetUp() override { SetTextRasteriser(&fake); }
    // Clearing the pointer keeps the global rasteriser from outliving the fake it points to.
    void TearDown() override { SetTextRasteriser(nullptr); }
    TFakeRasteriser fake;
};

TEST_F(TextRaster, CoverageBlendsTheColourAndSetsAlpha) {
    TvkBitmap bmp = Solid(6, 3, 0x00FFFFFF);
    TextOnBitmap32(bmp, "A", Rect(2, 1, 6, 3), TvkFont{}, tfSingleLine, 0x0000FF);
    EXPECT_EQ(Px(bmp, 2, 1), 0xFFFF0000u) << "full coverage: the colour";
    // i = 128: blue/green 0 + 255 * 128 / 256 = 127; red stays 255.
    EXPECT_EQ(Px(bmp, 3, 1), 0xFFFF7F7Fu);
    // Only pixels with coverage take alpha 255; x 4 is inside the rect but got none.
    EXPECT_EQ(Px(bmp, 4, 1), 0x00FFFFFFu) << "untouched background keeps its alpha";
    EXPECT_EQ(fake.lastText, "A");
}

TEST_F(TextRaster, RectsLeftOfOrAboveTheBitmapDrawOnlyTheVisiblePart) {
    TvkBitmap bmp = Solid(4, 4, 0x00FFFFFF);
    TextOnBitmap32(bmp, "A", Rect(-1, 0, 3, 2), TvkFont{}, 0, 0x000000);
    EXPECT_EQ(Px(bmp, 0, 0), 0xFF7F7F7Fu) << "the gray pixel lands at x 0; the black one is cut";
    TextOnBitmap32(bmp, "A", Rect(0, -1, 3, 2), TvkFont{}, 0, 0x000000);
    EXPECT_EQ(Px(bmp, 1, 0), 0x00FFFFFFu);
}

TEST_F(TextRaster, ContourDrawsEachSetColourShiftedThenTheText) {
    TvkBitmap bmp = Solid(8, 8, 0x00FFFFFF);
    // Index 1 is -1, so that pass is skipped: three passes, each one pixel off the text's rect,
    // then the text itself.
    const TColor contour[4] = {0x0000FF, -1, 0x00FF00, 0xFF0000};
    ContouredTextOnBitmap32(bmp, "A", Rect(3, 3, 7, 7), TvkFont{}, 0, 0x000000, contour);
    const std::vector<TRect> expected = {Rect(2, 3, 6, 7), Rect(4, 3, 8, 7), Rect(3, 4, 7, 8), Rect(3, 3, 7, 7)};
    EXPECT_EQ(fake.calls.size(), 4u);
    EXPECT_EQ(Px(bmp, 2, 3), 0xFFFF0000u) << "left contour in red";
    EXPECT_EQ(Px(bmp, 3, 4), 0xFF0000FFu) << "bottom contour in blue";
    EXPECT_EQ(Px(bmp, 3, 3), 0xFF000000u) << "the text last, on top";
}

TEST_F(TextRaster, GlowMaskIsReusedWhileTheSizeHolds) {
    TvkBitmap bmp = Solid(40, 30, 0x00000000);
    TvkBitmap mask;
    // For these arguments the mask is the text rect widened by 7 pixels on each side, kept in
    // 8-bit format.
    TextGlowOnBitmap32(bmp, "A", Rect(10, 10, 20, 16), mask, 0x00FFFF, 3, 0x1 | 0x4, 0, TvkFont{});
    ASSERT_EQ(mask.Width(), 10 + 2 * 7);
    ASSERT_EQ(mask.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(fake.calls.size(), 3u) << "text plus the left and right shifted copies";
    // The halo is strongest at the text's origin: yellow, alpha raised.
    const std::uint32_t atText = Px(bmp, 10, 10);
    EXPECT_GT((atText >> 16) & 0xFF, 0u) << "red byte pulled towards the glow colour";
    EXPECT_EQ((atText >> 16) & 0xFF, (atText >> 8) & 0xFF) << "green as far as red";
    EXPECT_EQ(atText & 0xFF, 0u) << "blue is not in the glow colour";
    EXPECT_GT(atText >> 24, 0u);
    EXPECT_EQ(Px(bmp, 39, 29), 0u) << "far away nothing";
    // A rect of the same 10 x 6 size gives the same widened size, so the mask passed back in is
    // reused without asking the fake to draw again.
    TextGlowOnBitmap32(bmp, "A", Rect(0, 0, 10, 6), mask, 0x00FFFF, 3, 0, 0, TvkFont{});
    EXPECT_EQ(fake.calls.size(), 3u) << "same inflated size: no new rendering";
}

TEST(TextRasterAbsent, NothingIsDrawnWithoutARenderer) {
    TvkBitmap bmp = Solid(4, 4, 0x00FFFFFF);
    TextOnBitmap32(bmp, "A", Rect(0, 0, 4, 4), TvkFont{}, 0, 0);
    EXPECT_TRUE(SamePixels(bmp, Solid(4, 4, 0x00FFFFFF)));
}

} // namespace
