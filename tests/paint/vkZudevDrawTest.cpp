/*
 * Tests ZudevDraw, which draws a rect of one 32-bit bitmap into a rect of another: each colour
 * byte is scaled by an opacity built from the blend percentage and the source alpha, the
 * destination's alpha byte stays as it was, and the key pixel is skipped. Options gray the source,
 * tint it, or add a fading mirror image below it.
 */
#include "paint/vkZudevDraw.h"

#include "paint/sZudevGraph.h"
#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

TEST(ZudevDraw, OpacityComesFromBlendAndTheSourceAlpha) {
    struct Case {
        int blend;
        std::uint32_t srcPixel, expected;
    } cases[] = {
        {100, 0xFFFFFFFFu, 0x11000000u}, // invisible
        {0, 0xFFFFFFFFu, 0x11FEFEFEu},   // 255 * 255 / 256
        {50, 0xFFC86400u, 0x11633100u},  // a = 127: 200 * 127 / 256 = 99, 100 * 127 / 256 = 49
        {0, 0x80FFFFFFu, 0x117F7F7Fu},   // a = 128: 255 * 128 / 256
        {0, kKeyPixel, 0x11000000u},     // the key is never drawn
    };
    // Each case draws onto a black destination whose alpha 0x11 must come through unchanged.
    for (const auto& c : cases) {
        TvkBitmap src = Solid(2, 2, c.srcPixel);
        TvkBitmap dst = Solid(2, 2, 0x11000000);
        ZudevDraw(Rect(0, 0, 2, 2), Rect(0, 0, 2, 2), dst, src, {c.blend});
        EXPECT_EQ(Px(dst, 1, 1), c.expected) << "blend " << c.blend << " source " << std::hex << c.srcPixel;
    }
}

TEST(ZudevDraw, GrayAndTintChangeTheColourDrawn) {
    TvkBitmap src = Solid(2, 2, 0xFF3060F0); // gray (0xF0 + 0x60 + 0x30) / 3 = 0x80
    TvkBitmap dst = Solid(2, 2, 0);
    // Gray 0x80 at full opacity 255 gives 128 * 255 / 256 = 127.
    ZudevDraw(Rect(0, 0, 2, 2), Rect(0, 0, 2, 2), dst, src, {.Grayed = true});
    EXPECT_EQ(Px(dst, 0, 0), 0x007F7F7Fu);
    dst = Solid(2, 2, 0);
    ZudevDraw(Rect(0, 0, 2, 2), Rect(0, 0, 2, 2), dst, src, {.Tint = 0x0000FF});
    EXPECT_EQ(Px(dst, 0, 0), 0x007F0000u) << "gray times the tint: red only";
}

// The source is one column, black except its two lowest rows, drawn into the top half of an
// eight-row destination so the mirror image has room below.
TEST(ZudevDraw, ReflectionMirrorsTheLastRowsAndFades) {
    TvkBitmap src = Solid(1, 4, 0xFF000000);
    src.Row32(3)[0] = 0xFFFFFFFF; // last row white
    src.Row32(2)[0] = 0xFF969696;
    TvkBitmap dst = Solid(1, 8, 0);
    ZudevDraw(Rect(0, 0, 1, 4), Rect(0, 0, 1, 4), dst, src, {.Reflection = true});
    // Row 4 mirrors row 3 at (100 * 255 / 300) * 255 / 255 = 85: 255 * 85 / 256 = 84.
    EXPECT_EQ(Px(dst, 0, 4), 0x00545454u);
    // Row 5 mirrors row 2 with the fade at 255 - 127 = 128: 85 * 128 / 255 = 42; 150 * 42 / 256 = 24.
    EXPECT_EQ(Px(dst, 0, 5), 0x00181818u);
    EXPECT_EQ(Px(dst, 0, 6), 0u) << "half the height only";
}

TEST(ZudevDraw, ClipsToBothBitmaps) {
    TvkBitmap src = Noise(4, 4, 3);
    SetZudevInRect(src, Rect(0, 0, 4, 4), 255, false);
    TvkBitmap dst = Solid(4, 4, 0);
    // The destination rect starts at (-1, -1), so destination (0, 0) takes source (1, 1) and the
    // last column and row drawn are x 2 and y 2.
    ZudevDraw(Rect(-1, -1, 3, 3), Rect(0, 0, 4, 4), dst, src, {});
    EXPECT_EQ(Px(dst, 0, 0) & 0xFF, (src.Row32(1)[1] & 0xFF) * 255 / 256);
    EXPECT_EQ(Px(dst, 2, 2) & 0xFF, (src.Row32(3)[3] & 0xFF) * 255 / 256);
    EXPECT_EQ(Px(dst, 3, 3), 0u) << "outside the rect drawn from (-1, -1)";
}

} // namespace
