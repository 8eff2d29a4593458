// The colour dialog's arithmetic: the gradient from white through the base
// colour to black, finding a colour's row again, the field's corners and the
// six-digit texts.
#include "paint/vkColorPick.h"
#include "paint/vkColors.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vk;

namespace {

// Checks the three 8-bit channels at shifts 0, 8 and 16 and ignores any bits above them. For
// example, 0x2080F0 and 0x2183F0 differ by at most 3 in every channel, so they are near at
// tolerance 3.
bool Near(TColor a, TColor b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

TEST(ColorPick, TheGradientRunsFromWhiteThroughTheBaseToBlack) {
    const struct {
        TColor base;
        int height;
    } cases[] = {{0x2080F0, 190}, {0x0000FF, 100}, {0xFFFFFF, 51}, {0x000000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(GradientColor(c.base, 0, c.height), TColor(0xFFFFFF));
        // Integer division picks the middle row, for example row 25 of 51 and row 1 of 2.
        EXPECT_TRUE(Near(GradientColor(c.base, c.height / 2, c.height), c.base, 3));
        EXPECT_EQ(GradientColor(c.base, c.height, c.height), TColor(0));
    }
    // Every row's colour is found at that row again (or an earlier row of the same colour).
    const TColor base = 0x30A0E0;
    // The rows checked are 0, 7, ..., 189, which is 28 rows. Where several rows share one colour,
    // the lookup may return an earlier row, so only found <= row is required.
    for (int row = 0; row < 190; row += 7) {
        const TColor at = GradientColor(base, row, 190);
        const int found = GradientRowOf(base, at, 190);
        EXPECT_LE(found, row);
        EXPECT_TRUE(Near(GradientColor(base, found, 190), at, 2));
    }
    // For a colour that is on no row, the lookup falls back to row 0.
    EXPECT_EQ(GradientRowOf(0x0000FF, 0x00FF00, 190), 0) << "a colour off the gradient";
}

TEST(ColorPick, TheFieldHasHueAcrossAndSaturationDown) {
    // Red is in the low byte, so 0x0000FF is red, as the hex text check below also shows.
    EXPECT_EQ(ColorFieldColor(0, 0, 200, 190), TColor(0x0000FF)) << "red at full saturation";
    const THsv middle = ColorToHsv(ColorFieldColor(100, 95, 200, 190));
    EXPECT_NEAR(middle.Hue, 180, 2);
    EXPECT_NEAR(middle.Saturation, 0.5, 0.02);
    // A zero-sized field yields 0 instead of dividing by its size.
    EXPECT_EQ(ColorFieldColor(5, 5, 0, 0), TColor(0)) << "no field, no colour";
}

TEST(ColorPick, HexTextsRoundTripAndRefuseWhatIsNoColour) {
    for (const TColor color : {TColor(0), TColor(0x34AB12), TColor(0xFFFFFF)}) {
        TColor back = -1;
        ASSERT_TRUE(HexTextToColor(ColorToHexText(color), back));
        EXPECT_EQ(back, color);
    }
    // The text is written red, green, blue: 0x34AB12 gives "12AB34".
    EXPECT_EQ(ColorToHexText(0x34AB12), "12AB34") << "red first";
    TColor color = 7;
    // A leading space and lowercase digits are still accepted.
    EXPECT_TRUE(HexTextToColor(" 12ab34", color));
    EXPECT_EQ(color, TColor(0x34AB12));
    // The parser refuses empty text, five or seven digits and a non-hex G, and in each case the
    // output keeps its old value of 7.
    for (const char* bad : {"", "12AB3", "12AB345", "12AG34"}) {
        color = 7;
        EXPECT_FALSE(HexTextToColor(bad, color)) << bad;
        EXPECT_EQ(color, 7);
    }
}

} // namespace
