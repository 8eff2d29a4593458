#include "paint/vkScrollGeometry.h"

#include <climits>
#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(ScrollGeometry, ThumbSizeAndPlaceFollowPageAndPosition) {
    const struct {
        int length, arrow;
        TvkScrollRange range;
        int thumbStart, thumbSize;
    } cases[] = {
        // 200 long, arrows 16: the track is 168.
        {200, 16, {0, 99, 0, 0}, 16, 16},    // no page: as long as an arrow
        {200, 16, {0, 99, 10, 0}, 16, 17},   // 10 of 100 over 168
        {200, 16, {0, 99, 10, 90}, 167, 17}, // last position: at the track's end
        {200, 16, {0, 99, 10, 45}, 92, 17},  // half way
        {200, 16, {0, 99, 1, 0}, 16, 10},    // at least the minimum
        {200, 16, {0, 99, 500, 0}, 16, 168}, // page beyond the range: fills the track
        {200, 16, {0, 99, 10, 1000}, 167, 17}, // a position past the end stays at it
        {200, 16, {5, 4, 10, 0}, 16, 0},     // negative range: nothing
        {200, 16, {INT_MIN, INT_MAX, 10, 0}, 16, 0}, // a range beyond int: nothing
    };
    for (const auto& c : cases) {
        const TvkBarGeometry bar = ComputeBarGeometry(0, c.length, c.arrow, 10, c.range);
        SCOPED_TRACE("page " + std::to_string(c.range.Page) + " pos " + std::to_string(c.range.Pos));
        EXPECT_EQ(bar.ThumbStart, c.thumbStart);
        EXPECT_EQ(bar.ThumbSize, c.thumbSize);
    }
}

TEST(ScrollGeometry, ShortBarHasHalfArrowsAndNoThumb) {
    const TvkBarGeometry bar = ComputeBarGeometry(10, 30, 16, 10, {0, 99, 10, 50});
    EXPECT_EQ(bar.Arrow, 15);
    EXPECT_FALSE(bar.HasThumb());
    EXPECT_EQ(BarPartAt(bar, 10), bpFirstArrow);
    EXPECT_EQ(BarPartAt(bar, 24), bpFirstArrow);
    EXPECT_EQ(BarPartAt(bar, 25), bpSecondArrow);
    EXPECT_EQ(BarPartAt(bar, 40), bpNone);
}

TEST(ScrollGeometry, HitTestFindsArrowsPagesAndThumb) {
    const TvkBarGeometry bar = ComputeBarGeometry(0, 200, 16, 10, {0, 99, 10, 45}); // thumb 92..108
    const struct {
        int at, part;
    } cases[] = {{-1, bpNone}, {0, bpFirstArrow},  {15, bpFirstArrow}, {16, bpPageBefore}, {91, bpPageBefore},
                 {92, bpThumb}, {108, bpThumb},    {109, bpPageAfter}, {183, bpPageAfter}, {184, bpSecondArrow},
                 {199, bpSecondArrow}, {200, bpNone}};
    for (const auto& c : cases)
        EXPECT_EQ(BarPartAt(bar, c.at), c.part) << c.at;
    // A page beyond the range leaves no page parts to press.
    const TvkBarGeometry full = ComputeBarGeometry(0, 200, 16, 10, {0, 99, 500, 0});
    EXPECT_EQ(BarPartAt(full, 100), bpNone);
}

TEST(ScrollGeometry, DraggedThumbStandsForPositionsUpToTheLastPage) {
    const TvkScrollRange range{0, 99, 10, 0};
    const TvkBarGeometry bar = ComputeBarGeometry(0, 200, 16, 10, range);
    EXPECT_EQ(PositionOfThumbStart(bar, range, bar.TrackStart()), 0);
    EXPECT_EQ(PositionOfThumbStart(bar, range, -500), 0);
    EXPECT_EQ(PositionOfThumbStart(bar, range, 5000), 90); // beyond the end: the last position
    EXPECT_EQ(ClampThumbStart(bar, 5000), 184 - 17);
    // Every position maps back to itself through its thumb's place.
    for (int pos = 0; pos <= 90; ++pos) {
        const TvkBarGeometry at = ComputeBarGeometry(0, 200, 16, 10, {0, 99, 10, pos});
        EXPECT_NEAR(PositionOfThumbStart(bar, range, at.ThumbStart), pos, 1) << pos;
    }
    const TvkScrollRange noPage{-20, 20, 0, 0};
    const TvkBarGeometry plain = ComputeBarGeometry(0, 100, 16, 10, noPage);
    EXPECT_EQ(PositionOfThumbStart(plain, noPage, 5000), 20);
}

TEST(ScrollGeometry, BarEnabledByFlagsAndRange) {
    const TvkScrollRange scrolls{0, 99, 10, 0}, still{0, 9, 10, 0};
    EXPECT_TRUE(BarEnabled(sbfHasStyle, scrolls));
    EXPECT_TRUE(BarEnabled(sbfHasStyle | sbfFirstArrowOff, scrolls));
    EXPECT_FALSE(BarEnabled(sbfHasStyle | sbfFirstArrowOff | sbfSecondArrowOff, scrolls));
    EXPECT_TRUE(BarEnabled(sbfHasStyle | sbfBarOff, scrolls));
    EXPECT_FALSE(BarEnabled(sbfHasStyle | sbfBarOff, still));
    EXPECT_FALSE(BarEnabled(0, scrolls));
}

TEST(ScrollGeometry, MulDivRoundsLikeThePlatform) {
    EXPECT_EQ(MulDivRound(10, 168, 100), 17);
    EXPECT_EQ(MulDivRound(-3, 1, 2), -2);
    EXPECT_EQ(MulDivRound(1, 1, 0), -1);
    EXPECT_EQ(MulDivRound(INT_MAX, INT_MAX, 1), -1);
}

} // namespace
} // namespace vk
