#include "framework/vkSmallCheckBox.h"

#include "../paint/sZudevGraphFixtures.h"
#include "TextSkinFixture.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;
using namespace vk::testing_pixels;

namespace {

constexpr std::uint32_t kParentPixel = 0xFF336699u;
constexpr std::uint32_t kUnder = 0x00010203u;

TEST(SmallCheckBox, SkinGlyphsAreDrawnCentredForEachState) {
    TTextSkin skin;
    ASSERT_TRUE(skin.Shown.empty()) << skin.Shown;
    const struct {
        int State;
        TColor Block;
    } cases[] = {{scUnchecked, kUncheckedBlock}, {scChecked, kCheckedBlock}, {scGrayed, kGrayedBlock}};
    for (const auto& c : cases) {
        TvkBitmap bmp = Solid(20, 21, kUnder);
        // The 8 x 9 glyph in a 20 x 21 rect at (0, 0): at (6, 6).
        DrawSmallCheckBox(Rect(0, 0, 20, 21), c.State, true, skin.Manager.get(), EmptyCI, bmp);
        EXPECT_EQ(Px(bmp, 6, 6) & 0xFFFFFF, PixelOf(c.Block)) << "state " << c.State;
        EXPECT_EQ(Px(bmp, 13, 14) & 0xFFFFFF, PixelOf(c.Block));
        EXPECT_EQ(Px(bmp, 5, 6), kUnder);
        EXPECT_EQ(Px(bmp, 14, 6), kUnder);
        EXPECT_EQ(Px(bmp, 6, 15), kUnder);
    }
    EXPECT_EQ(SmallCheckBoxSize(skin.Manager.get()), (TSize{8 + 2, 9}));
    skin.Manager->SetActive(false);
    EXPECT_EQ(SmallCheckBoxSize(skin.Manager.get()), PlatformCheckBoxSize()) << "an inactive manager";
}

TEST(SmallCheckBox, WithoutGlyphsThePlatformBoxSitsOnTheBackground) {
    const TSize box = PlatformCheckBoxSize();
    ASSERT_GT(box.cx, 4);
    ASSERT_GT(box.cy, 4);
    EXPECT_EQ(SmallCheckBoxSize(nullptr), box);
    const int width = box.cx + 2, height = box.cy + 6;
    // The parent's image: its pixels at the offset are the background of the column.
    TvkBitmap parent = Solid(width + 10, height + 10, kParentPixel);
    Px(parent, 5, 7) = 0xFF010101u; // lands on the column's top-left corner
    TCacheInfo fromParent = MakeCacheInfo(parent, 5, 7);
    TCacheInfo filled;
    filled.FillColor = 0x00FF00;
    for (int state : {scUnchecked, scChecked, scGrayed}) {
        TvkBitmap onParent = Solid(width, height, kUnder);
        DrawSmallCheckBox(Rect(0, 0, width, height), state, true, nullptr, fromParent, onParent);
        EXPECT_EQ(Px(onParent, 0, 0), 0xFF010101u) << "state " << state;
        EXPECT_EQ(Px(onParent, width - 1, height - 1), kParentPixel);
        TvkBitmap onColour = Solid(width, height, kUnder);
        DrawSmallCheckBox(Rect(0, 0, width, height), state, false, nullptr, filled, onColour);
        EXPECT_EQ(Px(onColour, 0, 0), 0xFF00FF00u) << "the fill colour, opaque";
        // The box itself is drawn opaque in the middle of the column.
        const int top = (height - box.cy) / 2;
        EXPECT_EQ(Px(onParent, 1, top) >> 24, 0xFFu);
        EXPECT_NE(Px(onParent, 1, top), kParentPixel) << "the box's frame";
    }
    // Checked and unchecked boxes differ inside; a disabled one differs from an enabled one.
    auto inside = [&](int state, bool enabled) {
        TvkBitmap bmp = Solid(width, height, kUnder);
        DrawSmallCheckBox(Rect(0, 0, width, height), state, enabled, nullptr, fromParent, bmp);
        return bmp;
    };
    EXPECT_FALSE(SamePixels(inside(scUnchecked, true), inside(scChecked, true)));
    EXPECT_FALSE(SamePixels(inside(scChecked, true), inside(scGrayed, true)));
    EXPECT_FALSE(SamePixels(inside(scChecked, true), inside(scChecked, false)));
    // Neither a parent image nor a fill colour: the column keeps what it had.
    TvkBitmap untouched = Solid(width, height, kUnder);
    DrawSmallCheckBox(Rect(0, 0, width, height), scUnchecked, true, nullptr, EmptyCI, untouched);
    EXPECT_EQ(Px(untouched, 0, 0), kUnder);
}

} // namespace
