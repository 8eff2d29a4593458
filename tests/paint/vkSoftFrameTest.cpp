/*
 * Checks DrawSoftFrame, which tints a rect towards a colour in rings that grow stronger inwards,
 * rounds off its corners, keeps each pixel's alpha and leaves the rest of the bitmap alone. Each
 * test paints a Solid gray bitmap, then checks single pixels with Px or whole bitmaps with
 * SamePixels.
 */
#include "paint/vkSoftFrame.h"

#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

constexpr std::uint32_t kGray = 0x7F808080u; // alpha 127 shows that alpha is kept
// A TColor keeps red in its low byte, so this red reads back as 0x..FF0000 in the 0xAARRGGBB
// pixels.
constexpr TColor kRed = 0x0000FF;

TEST(DrawSoftFrame, TintsRingByRingTowardsTheColourInsideRoundedCorners) {
    TvkBitmap bmp = Solid(12, 12, kGray);
    DrawSoftFrame(bmp, Rect(1, 1, 11, 11), 0, 3, 3, kRed);
    // Mask levels 170, 85, 0 from the outer ring in; channel c + (x - c) * m / 256.
    EXPECT_EQ(Px(bmp, 1, 6), 0x7FAB5555u) << "outer ring: red 171, green and blue 85";
    EXPECT_EQ(Px(bmp, 2, 6), 0x7FD52A2Au) << "middle ring: 213, 42";
    EXPECT_EQ(Px(bmp, 3, 6), 0x7FFF0000u) << "inner ring: the colour";
    EXPECT_EQ(Px(bmp, 6, 6), 0x7FFF0000u) << "inside the inner ring: the colour";
    // Right and Bottom are exclusive: with Right 11 the last column painted is x 10, and x 11 lies
    // outside.
    EXPECT_EQ(Px(bmp, 10, 6), 0x7FAB5555u) << "the right edge is inside the rect";
    EXPECT_EQ(Px(bmp, 1, 1), kGray) << "the rounded corner leaves the rect's corner pixel";
    EXPECT_EQ(Px(bmp, 2, 1), 0x7FAB5555u);
    EXPECT_EQ(Px(bmp, 0, 6), kGray) << "outside the rect";
    EXPECT_EQ(Px(bmp, 11, 11), kGray);
}

TEST(DrawSoftFrame, IntensityIsWhatTheInsideKeeps) {
    TvkBitmap full = Solid(8, 8, kGray);
    DrawSoftFrame(full, Rect(0, 0, 8, 8), 100, 2, 2, kRed);
    EXPECT_TRUE(SamePixels(full, Solid(8, 8, kGray))) << "intensity 100 keeps everything";
    TvkBitmap half = Solid(8, 8, kGray);
    DrawSoftFrame(half, Rect(0, 0, 8, 8), 50, 0, 1, kRed);
    // One ring at level 127: red 255 - 127 * 127 / 256 = 192, green 128 * 127 / 256 = 63.
    EXPECT_EQ(Px(half, 0, 0), 0x7FC03F3Fu) << "radius 0: square corners";
    EXPECT_EQ(Px(half, 4, 4), 0x7FC03F3Fu);
}

TEST(DrawSoftFrame, ARectBeyondTheBitmapKeepsItsShape) {
    TvkBitmap bmp = Solid(8, 8, kGray);
    // Rings are measured from the rect's own edges, not from the part left after clipping, so x 5,
    // the rect's last column, gets the outer ring while (0, 0) lies three rings deep.
    DrawSoftFrame(bmp, Rect(-5, -5, 6, 6), 0, 3, 3, kRed);
    EXPECT_EQ(Px(bmp, 0, 0), 0x7FFF0000u) << "the middle of the rect, deep inside the rings";
    EXPECT_EQ(Px(bmp, 5, 0), 0x7FAB5555u) << "its right edge: the outer ring";
    EXPECT_EQ(Px(bmp, 6, 0), kGray);
    // Nothing drawable: no fault, nothing changes.
    TvkBitmap untouched = Solid(4, 4, kGray);
    DrawSoftFrame(untouched, Rect(10, 10, 20, 20), 0, 3, 3, kRed);
    DrawSoftFrame(untouched, Rect(0, 0, 4, 4), 0, 3, 0, kRed);
    DrawSoftFrame(untouched, Rect(3, 3, 1, 1), 0, 3, 2, kRed);
    EXPECT_TRUE(SamePixels(untouched, Solid(4, 4, kGray)));
}

} // namespace
