#include "paint/vkRangeGeometry.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vk;

namespace {

TEST(RangeGeometry, PercentAndShareAreRoundedBoundedAndSafeOnEmptyRanges) {
    struct Case {
        int value, min, max, parts, share;
    };
    const Case cases[] = {
        {47, 0, 200, 100, 24},          // 23.5 rounds up
        {0, 0, 100, 100, 0},
        {50, 0, 100, 100, 50},
        {100, 0, 100, 100, 100},
        {5, 5, 5, 100, 0},              // an empty range shows empty
        {0, 0, 0, 9, 0},
        {150, 0, 100, 100, 100},        // beyond the range: full, not more
        {-7, 0, 100, 100, 0},
        {INT_MAX, INT_MIN, INT_MAX, 100, 100}, // the widest range does not overflow
        {0, -INT_MAX, INT_MAX, 100, 50},
        {50, 0, 100, 9, 5},             // 4.5 blocks round up
        {51, 0, 100, 9, 5},
        {62, 0, 100, 9, 6},
        {50, 0, 100, 0, 0},             // nothing to share
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeShare(c.value, c.min, c.max, c.parts), c.share)
            << c.value << " in " << c.min << ".." << c.max << " of " << c.parts;
    EXPECT_EQ(RangePercent(47, 0, 200), 24);
    EXPECT_EQ(RangePercent(3, 3, 3), 0);
}

TEST(RangeGeometry, ProgressBlocksFitWithTwoPixelGaps) {
    EXPECT_EQ(ProgressBlockCount(100, 8), 9);
    EXPECT_EQ(ProgressBlockCount(12, 8), 1);
    EXPECT_EQ(ProgressBlockCount(11, 8), 0);
    EXPECT_EQ(ProgressBlockCount(0, 8), 0);
    EXPECT_EQ(ProgressBlockCount(-40, 8), 0);
    // A block of no size counts as one pixel.
    EXPECT_EQ(ProgressBlockCount(32, 0), 10);
}

TEST(RangeGeometry, ScrollControlThumbFollowsPageAndPosition) {
    struct Case {
        int length, arrow;
        TvkScrollRange range;
        int arrowOut, thumbStart, thumbSize;
        bool hasThumb;
    };
    const Case cases[] = {
        {200, 17, {0, 100, 0, 0}, 17, 17, 14, true},     // no page: 14 pixels
        {200, 17, {0, 100, 0, 100}, 17, 169, 14, true},  // the last position ends at the second arrow
        {200, 17, {0, 100, 0, 50}, 17, 93, 14, true},
        {200, 17, {0, 100, 10, 50}, 17, 99, 16, true},   // 166 x 10 / 101; highest position 91
        {200, 17, {0, 100, 10, 91}, 17, 167, 16, true},
        {200, 17, {0, 100, 10, 100}, 17, 167, 16, true}, // past the highest position: kept at it
        {200, 17, {0, 100, 1, 0}, 17, 17, 14, true},     // a small page still gives 14 pixels
        {200, 17, {-50, 50, 0, 0}, 17, 93, 14, true},
        {200, 17, {5, 5, 0, 5}, 17, 17, 14, true},       // Max = Min: the thumb rests at the start
        {200, 17, {0, 10, 50, 5}, 17, 17, 166, false},   // a page beyond the range fills the track
        {20, 17, {0, 100, 0, 50}, 10, 10, 0, false},     // too short: half arrows, no thumb
        {0, 17, {0, 100, 0, 50}, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const TvkBarGeometry g = ScrollControlGeometry(c.length, c.arrow, c.range);
        SCOPED_TRACE(testing::Message() << c.length << " px, " << c.range.Min << ".." << c.range.Max << " page "
                                        << c.range.Page << " at " << c.range.Pos);
        EXPECT_EQ(g.Arrow, c.arrowOut);
        EXPECT_EQ(g.ThumbSize, c.thumbSize);
        EXPECT_EQ(g.ThumbStart, c.thumbStart);
        EXPECT_EQ(g.HasThumb(), c.hasThumb);
    }
}

TEST(RangeGeometry, ValueUnderTheMouseIsTheInverseOfTheThumbPlace) {
    const TvkScrollRange range{0, 100, 10, 0};
    EXPECT_EQ(ScrollControlHighest(range), 91);
    for (int pos : {0, 13, 45, 91}) {
        TvkScrollRange at = range;
        at.Pos = pos;
        const TvkBarGeometry g = ScrollControlGeometry(200, 17, at);
        EXPECT_EQ(ScrollControlValueAt(g, range, g.ThumbStart + g.ThumbSize / 2), pos);
    }
    const TvkBarGeometry g = ScrollControlGeometry(200, 17, range);
    EXPECT_EQ(ScrollControlValueAt(g, range, -500), 0);
    EXPECT_EQ(ScrollControlValueAt(g, range, 5000), 91);
    // Nothing to move in: the value is Min, not a division by zero.
    const TvkScrollRange empty{7, 7, 0, 7};
    EXPECT_EQ(ScrollControlValueAt(ScrollControlGeometry(200, 17, empty), empty, 120), 7);
    const TvkScrollRange paged{0, 10, 50, 0};
    EXPECT_EQ(ScrollControlValueAt(ScrollControlGeometry(200, 17, paged), paged, 120), 0);
}

} // namespace
