/*
 * Checks colour arithmetic on single TColor values: channel swap, mixing and averaging, HSV
 * conversion and round trips, hue rotation and saturation shift. It then checks the bitmap
 * versions that apply the hue and saturation functions pixel by pixel. A TColor holds red in its
 * low byte, while a 32-bit bitmap pixel holds blue there, so the per-pixel reference swaps red and
 * blue before and after calling the colour function. Recolouring is expected to skip the exact
 * value 0x00FF00FF and pixels with three equal channels, to keep each pixel's top byte, and to
 * leave formats other than 32-bit unchanged.
 */
#include "paint/vkColors.h"

#include "paint/vkBitmap.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace vk;

namespace {

// TColor order: red is the low byte and blue the third byte.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

TEST(ColorArithmetic, SwapRedBlueExchangesBytesZeroAndTwoOnly) {
    // Bytes 0x44 and 0x22 trade places while the top byte 0x11 and the middle byte 0x33 stay put.
    EXPECT_EQ(SwapRedBlue(0x11223344), 0x11443322);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x7A123456)), 0x7A123456);
}

TEST(ColorArithmetic, MixAndAverageFollowTheirIntegerRules) {
    // round(a*w + b*(1-w)) per channel; top byte from a.
    EXPECT_EQ(MixColors(0x5A0000FF, 0x000000, 0.5), 0x5A000080); // 127.5 rounds up
    // With weight 1.0 the result is a itself.
    EXPECT_EQ(MixColors(kRed, kBlue, 1.0), kRed);
    // b + (a - b) * 127 / 256, truncating towards zero for a < b.
    EXPECT_EQ(AverageColors(0xFF, 0x00), 0x7E);                  // 255*127/256 = 126.5 -> 126
    EXPECT_EQ(AverageColors(0x00, 0xFF), 0x81);                  // 255 - 126
}

struct HsvCase {
    TColor color;
    int hue;
    double saturation;
    double value;
};

class ColorToHsvTable : public testing::TestWithParam<HsvCase> {};

// Hue is an integer and must match exactly. Saturation and value are doubles compared to within
// EXPECT_DOUBLE_EQ's few units of rounding.
TEST_P(ColorToHsvTable, Converts) {
    const auto& c = GetParam();
    const THsv hsv = ColorToHsv(c.color);
    EXPECT_EQ(hsv.Hue, c.hue);
    EXPECT_DOUBLE_EQ(hsv.Saturation, c.saturation);
    EXPECT_DOUBLE_EQ(hsv.Value, c.value);
}

// In 0x0100FF, red is 255 and blue is 1, so the hue is 360 - 60 / 255, about 359.8. That rounds to
// 360 and wraps to 0.
INSTANTIATE_TEST_SUITE_P(Primaries, ColorToHsvTable,
                         testing::Values(HsvCase{kRed, 0, 1, 1}, HsvCase{kGreen, 120, 1, 1},
                                         HsvCase{kBlue, 240, 1, 1}, HsvCase{0x808080, 0, 0, 128 / 255.0},
                                         HsvCase{0, 0, 0, 0},
                                         // magenta-ish red: hue just below 360 wraps to 0
                                         HsvCase{0x0100FF, 0, 1, 1},
                                         HsvCase{0xFF00FF, 300, 1, 1}));

// Each colour goes to HSV and back, and every channel must land within 3 of where it started.
TEST(ColorArithmetic, HsvRoundTripsEverySixthOfTheWheel) {
    for (TColor c : {kRed, kGreen, kBlue, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0x336699, 0x7F0010}) {
        const THsv hsv = ColorToHsv(c);
        const TColor back = HsvToColor(hsv.Value, hsv.Saturation, hsv.Hue);
        // The hue is an integer, so channels may move by a step of rounding.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR((back >> shift) & 0xFF, (c >> shift) & 0xFF, 3) << std::hex << c;
    }
    // Saturation 0 gives grey at value times 255: 0.5 * 255 = 127.5 comes out as 0x80 whatever the
    // hue.
    EXPECT_EQ(HsvToColor(0.5, 0, 123), 0x808080);
}

TEST(ColorArithmetic, RotateHue) {
    // Red sits at hue 0, so +120 reaches green's 120 and -120 reaches blue's 240.
    EXPECT_EQ(RotateHue(120, kRed), kGreen);
    EXPECT_EQ(RotateHue(-120, kRed), kBlue);
    EXPECT_EQ(RotateHue(360, 0x336699), 0x336699);
    EXPECT_EQ(RotateHue(0, 0x12345678), 0x12345678);
    EXPECT_EQ(RotateHue(77, 0x808080), 0x808080);         // grey stays
    EXPECT_EQ(RotateHue(120, 0x7F0000FF), 0x7F00FF00);     // top byte kept
    // -480 + 720 = 240, so a negative sum is brought back into 0 to 359 before use.
    EXPECT_EQ(RotateHue(-480, kRed), RotateHue(240, kRed)); // modulo, negative sums included
}

TEST(ColorArithmetic, ShiftSaturation) {
    // Channels (255, 0, 0) average 85 = 0x55, and -100 pulls every channel all the way to that
    // average.
    EXPECT_EQ(ShiftSaturation(-100, 0x0000FF), 0x555555); // grey at the average
    EXPECT_EQ(ShiftSaturation(0, 0x12345678), 0x12345678);
    // x - (avg - x) * 50 / 100 with avg 85: 255 -> 340 clamps, 0 -> -42.5 clamps.
    EXPECT_EQ(ShiftSaturation(50, 0x0000FF), 0x0000FF);
    // avg of (100, 50, 0) = 50: 100 -> 125, 50 -> 50, 0 -> -25 -> 0.
    EXPECT_EQ(ShiftSaturation(50, 0x003264), 0x00327D);
    // Far-out amounts give channels beyond any integer type: still clamped.
    EXPECT_EQ(ShiftSaturation(std::numeric_limits<int>::min(), 0x3AD2D2), 0xFF0000);
    EXPECT_EQ(ShiftSaturation(std::numeric_limits<int>::max(), 0x3AD2D2), 0x00FFFF);
}

// Each of three fixed values (the exact key, a grey with alpha 0x80, and one repeated colour)
// takes the pixels whose random value is 0, 1 or 2 mod 5. The remaining two fifths keep their
// random value.
TvkBitmap RandomBitmap(int w, int h, unsigned seed) {
    TvkBitmap bmp(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = rng();
            switch (v % 5) {
            case 0: v = 0x00FF00FF; break;             // key
            case 1: v = 0x80000000u | 0x404040u; break; // grey with alpha
            case 2: v = 0xFF0000FFu; break;            // runs of one colour
            default: break;
            }
            bmp.Row32(y)[x] = v;
        }
    return bmp;
}

// Reference: the colour function on every pixel, converted to pixel order.
template <typename Op>
void ExpectEachPixel(const TvkBitmap& before, const TvkBitmap& after, Op op) {
    // A pixel that is the key, or whose three channels are equal, must come back unchanged. Any
    // other pixel gets the colour function's result in the low three bytes and keeps its own top
    // byte.
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x) {
            const std::uint32_t px = before.Row32(y)[x];
            const int b = px & 0xFF, g = (px >> 8) & 0xFF, r = (px >> 16) & 0xFF;
            std::uint32_t want = px;
            if (px != 0x00FF00FFu && !(r == g && g == b))
                want = (px & 0xFF000000u) |
                       (static_cast<std::uint32_t>(SwapRedBlue(op(SwapRedBlue(TColor(px & 0xFFFFFF))))) & 0xFFFFFF);
            // ASSERT returns from this helper at the first wrong pixel, so one failing bitmap
            // reports a single position instead of every pixel.
            ASSERT_EQ(after.Row32(y)[x], want) << x << "," << y;
        }
}

TEST(BitmapRecolour, MatchesTheColourFunctionPixelByPixelAndKeepsKeyAndGrey) {
    // Three sizes and seeds, from a single pixel up to a 33 x 17 bitmap.
    for (auto [w, h, seed] : {std::tuple{1, 1, 1u}, {7, 3, 2u}, {33, 17, 3u}}) {
        const TvkBitmap src = RandomBitmap(w, h, seed);
        TvkBitmap hue = src.Clone();
        RotateHueOfBitmap(hue, 75);
        ExpectEachPixel(src, hue, [](TColor c) { return RotateHue(75, c); });
        TvkBitmap sat = src.Clone();
        ShiftSaturationOfBitmap(sat, -40);
        ExpectEachPixel(src, sat, [](TColor c) { return ShiftSaturation(-40, c); });
    }
}

TEST(BitmapRecolour, KeyWithAlphaIsNotTheKey) {
    // Only the whole value 0x00FF00FF is skipped; magenta with alpha is a colour.
    TvkBitmap bmp(2, 1);
    bmp.Row32(0)[0] = 0x00FF00FF;
    bmp.Row32(0)[1] = 0xFFFF00FF;
    RotateHueOfBitmap(bmp, 60);
    EXPECT_EQ(bmp.Row32(0)[0], 0x00FF00FFu);
    EXPECT_NE(bmp.Row32(0)[1], 0xFFFF00FFu);
}

// Four 24-bit pixels take 12 bytes, filled with 0, 20, ..., 220; every byte must still hold its
// value afterwards.
TEST(BitmapRecolour, OtherFormatsAreLeftAlone) {
    TvkBitmap bmp(4, 1, TPixelFormat::pf24bit);
    for (int i = 0; i < 12; ++i) bmp.ScanLine(0)[i] = std::uint8_t(i * 20);
    RotateHueOfBitmap(bmp, 90);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(bmp.ScanLine(0)[i], i * 20);
}

} // namespace
