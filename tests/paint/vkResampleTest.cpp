/*
 * Checks resampling, stretching and the grey blur against fixed pixel expectations and against the
 * reference versions of the same routines. The resample tests cover refusal of one-pixel sources,
 * flat colour under each filter from rfBox to rfMitchell, box averaging and the fast path on
 * random sizes. The stretch tests cover whole-factor pixel picking and clipping, and the blur
 * tests cover agreement with the reference, symmetry and formats other than 8-bit. Solid, Noise,
 * Px and SamePixels come from the shared pixel fixtures.
 */
#include "paint/vkResample.h"

#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

TEST(Resample, SourcesOfOnePixelAreRefusedAndTheDestinationKept) {
    for (auto [w, h] : {std::pair{1, 8}, {8, 1}, {1, 1}}) {
        TvkBitmap src = Solid(w, h, 0xFFFFFFFF);
        TvkBitmap dst = Solid(3, 3, 0x01020304);
        try {
            ResampleBitmap(src, dst, 16, 16, rfTriangle);
            ADD_FAILURE() << w << " x " << h << " must be refused";
        } catch (const EResample& e) {
            EXPECT_STREQ(e.what(), "Source bitmap is too small");
        }
        // After the throw the destination must still be the 3 x 3 bitmap with its marker pixel, so
        // a refused call changes nothing.
        EXPECT_EQ(dst.Width(), 3);
        EXPECT_EQ(Px(dst, 2, 2), 0x01020304u);
    }
}

TEST(Resample, FlatPicturesStayFlatWithEveryFilter) {
    // Catches weights that do not sum to one, negative lobes leaking at the
    // edges and tails cut off at the borders.
    for (int filter = rfBox; filter <= rfMitchell; ++filter)
        for (auto [w, h] : {std::pair{31, 7}, {3, 40}, {200, 3}}) {
            TvkBitmap src = Solid(17, 9, 0x80C86432);
            TvkBitmap dst;
            ResampleBitmap(src, dst, w, h, filter);
            ASSERT_EQ(dst.Width(), w);
            ASSERT_EQ(dst.Height(), h);
            EXPECT_TRUE(SamePixels(dst, Solid(w, h, 0x80C86432))) << "filter " << filter << " to " << w << "x" << h;
        }
}

TEST(Resample, BoxHalvingAveragesPairs) {
    TvkBitmap src = Solid(4, 2, 0, TPixelFormat::pf24bit);
    const std::uint8_t values[2][4] = {{10, 20, 100, 201}, {30, 40, 0, 0}};
    // Only the first byte of each three-byte pixel is written; the other channels stay 0 from
    // Solid.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            src.ScanLine(y)[3 * x] = values[y][x];
    TvkBitmap dst;
    ResampleBitmap(src, dst, 2, 1, rfBox);
    ASSERT_EQ(dst.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(dst.ScanLine(0)[0], 25); // (10 + 20 + 30 + 40) / 4
    EXPECT_EQ(dst.ScanLine(0)[3], 76); // (100 + 201) / 2 rounded, then halved with 0
}

TEST(Resample, FastPathMatchesTheReferenceOnRandomSizes) {
    std::mt19937 rng(4242);
    for (int round = 0; round < 60; ++round) {
        const TPixelFormat f = round % 2 ? TPixelFormat::pf24bit : TPixelFormat::pf32bit;
        // Sizes start at 2, so no source is ever refused as a one-pixel picture.
        const int w = int(rng() % 37) + 2, h = int(rng() % 23) + 2;
        const int nw = int(rng() % 50) + 1, nh = int(rng() % 50) + 1;
        const int filter = int(rng() % 7);
        TvkBitmap src = Noise(w, h, rng(), f);
        TvkBitmap fast, ref;
        ResampleBitmap(src, fast, nw, nh, filter);
        ResampleBitmapReference(src, ref, nw, nh, filter);
        ASSERT_TRUE(SamePixels(fast, ref)) << w << "x" << h << " -> " << nw << "x" << nh << " filter " << filter;
    }
}

TEST(Stretch, IntegerFactorsRepeatAndPickWholePixels) {
    TvkBitmap src = Noise(3, 2, 9);
    TvkBitmap big = Solid(8, 5, 0);
    // Rect(1, 1, 7, 5) covers 6 x 4 pixels for a 3 x 2 source, a factor of 2 both ways, so
    // destination offset x takes source column x / 2; pixels outside the rect stay 0.
    StretchColorOnColor(big, Rect(1, 1, 7, 5), src, Rect(0, 0, 3, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(Px(big, x + 1, y + 1), Px(src, x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(Px(big, 0, 0), 0u);
    EXPECT_EQ(Px(big, 7, 4), 0u);

    TvkBitmap wide = Noise(9, 6, 3);
    TvkBitmap small = Solid(3, 2, 0);
    // A factor of 3 down: for x = 1 the expected source column is 5, and for y = 1 the expected
    // row is 3.
    StretchColorOnColor(small, Rect(0, 0, 3, 2), wide, Rect(0, 0, 9, 6));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Px(small, x, y), Px(wide, 3 * x + 2, 3 * y)) << "last column, first row of each group";
}

TEST(Stretch, DestinationOutsideTheBitmapIsClipped) {
    TvkBitmap src = Noise(2, 2, 1);
    TvkBitmap dst = Solid(3, 3, 0);
    // The rect spans 4 x 4 from -2, a factor of 2, so bitmap pixels 0 and 1 fall on source offsets
    // 2 and 3, both from source pixel (1, 1); pixel (2, 2) lies outside the rect.
    StretchColorOnColor(dst, Rect(-2, -2, 2, 2), src, Rect(0, 0, 2, 2));
    EXPECT_EQ(Px(dst, 0, 0), Px(src, 1, 1));
    EXPECT_EQ(Px(dst, 1, 1), Px(src, 1, 1));
    EXPECT_EQ(Px(dst, 2, 2), 0u);
}

TEST(Blur, FastPathMatchesTheReferenceAndFlatStaysFlat) {
    std::mt19937 rng(77);
    for (int round = 0; round < 40; ++round) {
        const int w = int(rng() % 45) + 1, h = int(rng() % 30) + 1;
        // Radii run from 0.3 to 12.2 in steps of a tenth.
        const double radius = 0.3 + (rng() % 120) / 10.0;
        TvkBitmap fast = Noise(w, h, rng(), TPixelFormat::pf8bit);
        TvkBitmap ref = fast.Clone();
        BlurGray8(fast, radius);
        BlurGray8Reference(ref, radius);
        ASSERT_TRUE(SamePixels(fast, ref)) << w << "x" << h << " radius " << radius;
    }
    TvkBitmap flat = Solid(20, 9, 0x90, TPixelFormat::pf8bit);
    BlurGray8(flat, 6);
    EXPECT_TRUE(SamePixels(flat, Solid(20, 9, 0x90, TPixelFormat::pf8bit)));
}

TEST(Blur, ADotSpreadsEvenlyAndOtherFormatsAreLeftAlone) {
    TvkBitmap dot = Solid(21, 21, 255, TPixelFormat::pf8bit);
    // One black pixel in white: blurring lightens it but not fully, and spreads its darkness
    // equally to the four neighbours.
    dot.ScanLine(10)[10] = 0;
    BlurGray8(dot, 2);
    const int centre = dot.ScanLine(10)[10];
    EXPECT_GT(centre, 200);
    EXPECT_LT(centre, 255);
    for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}})
        EXPECT_EQ(dot.ScanLine(10 + dy)[10 + dx], dot.ScanLine(11)[10]) << "symmetric";
    EXPECT_GT(dot.ScanLine(11)[10], centre);
    EXPECT_EQ(dot.ScanLine(0)[0], 255) << "the kernel was cut where it no longer counts";

    // A 32-bit bitmap is not 8-bit grey, so BlurGray8 must leave its black pixel untouched.
    TvkBitmap color = Solid(5, 5, 0x00FFFFFF);
    Px(color, 2, 2) = 0;
    BlurGray8(color, 2);
    EXPECT_EQ(Px(color, 2, 2), 0u);
}

} // namespace
