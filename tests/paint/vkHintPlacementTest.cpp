// Where hints open: the edge rules for hints drawn from templates and from
// skin data, the direction they end up pointing, and that no hint leaves the
// monitor near any edge or corner.
#include "paint/vkHintPlacement.h"

#include <gtest/gtest.h>

namespace {

using namespace vk;

// The monitor is given by its edges (left, top, right, bottom), while Bounds in the cases below
// takes left, top, width and height, so Bounds(500, 1024 - 40, 120, 40) ends exactly at the bottom
// edge.
const TRect kMonitor = Rect(0, 0, 1280, 1024);
const TSize kSize{120, 40};

// One placement: the cursor, the direction left by an earlier hint, whether the hint comes from a
// template, and the rectangle and direction expected back.
struct TPlaceCase {
    const char* Name;
    TPoint Cursor;
    int Direction;
    bool Template;
    TRect Expected;
    int ExpectedDirection;
};

// Template and skin hints differ only near edges. Example: the cursor at y 1000 leaves 24 pixels
// below it, fewer than the 40 the hint needs. A template hint then goes above, lifted 16 more, to
// top 1000 - 40 - 16 = 944. A skin hint is pushed against the edge, to top 984. Both come back
// with direction 1.
TEST(HintPlacement, EdgeRules) {
    const TPlaceCase cases[] = {
        {"middle: below-right at the cursor", {500, 500}, 0, true, Bounds(500, 500, 120, 40), 0},
        {"middle keeps an earlier upward direction, lifted", {500, 500}, 1, true, Bounds(500, 500 - 40 - 16, 120, 40), 1},
        {"bottom edge: above, lifted (template)", {500, 1000}, 0, true, Bounds(500, 1000 - 40 - 16, 120, 40), 1},
        {"bottom edge: against it (skin)", {500, 1000}, 0, false, Bounds(500, 1024 - 40, 120, 40), 1},
        {"right edge: left of the cursor, raised (template)", {1250, 500}, 0, true, Bounds(1250 - 120, 500 - 16, 120, 40), 2},
        {"right edge: against it (skin)", {1250, 500}, 0, false, Bounds(1280 - 120, 500, 120, 40), 2},
        {"bottom-right corner: above-left (template)", {1250, 1000}, 0, true, Bounds(1250 - 120, 1000 - 40 - 16, 120, 40), 3},
        {"bottom-right corner (skin)", {1250, 1000}, 0, false, Bounds(1160, 984, 120, 40), 3},
        {"top-left after an above-left hint: against the corner, below-right", {5, 5}, 3, true, Bounds(0, 0, 120, 40), 0},
        {"top edge, upward: against the top", {500, 10}, 1, false, Bounds(500, 0, 120, 40), 0},
    };
    // The failure message prints the placed corner, so a wrong case shows where the hint actually
    // went.
    for (const auto& c : cases) {
        const TvkHintPlace place = PlaceHint(c.Cursor, kSize, c.Direction, kMonitor, c.Template);
        EXPECT_EQ(place.Rect, c.Expected) << c.Name << ": " << place.Rect.Left << "," << place.Rect.Top;
        EXPECT_EQ(place.Direction, c.ExpectedDirection) << c.Name;
    }
}

TEST(HintPlacement, NeverLeavesTheMonitorNearAnyEdge) {
    // Its left edge is negative and its top is not zero, so the placement cannot rely on a monitor
    // at the origin.
    const TRect monitor = Rect(-1280, 100, 0, 900); // a second monitor left of the first
    // That makes 2 sources × 4 directions × 5 × 5 cursors, 200 placements. Each cursor lies on an
    // edge, 3 pixels inside one, or in the middle.
    for (bool fromTemplate : {true, false})
        for (int direction = 0; direction < 4; ++direction)
            for (int x : {monitor.Left, monitor.Left + 3, -640, monitor.Right - 3, monitor.Right - 1})
                for (int y : {monitor.Top, monitor.Top + 3, 500, monitor.Bottom - 3, monitor.Bottom - 1}) {
                    const TvkHintPlace place = PlaceHint(TPoint{x, y}, kSize, direction, monitor, fromTemplate);
                    const TRect& r = place.Rect;
                    // ASSERT stops at the first escape, and the message names the cursor,
                    // direction and source that caused it.
                    ASSERT_GE(r.Left, monitor.Left) << x << "," << y << " d" << direction << " t" << fromTemplate;
                    ASSERT_GE(r.Top, monitor.Top) << x << "," << y << " d" << direction << " t" << fromTemplate;
                    ASSERT_LE(r.Right, monitor.Right) << x << "," << y << " d" << direction << " t" << fromTemplate;
                    ASSERT_LE(r.Bottom, monitor.Bottom) << x << "," << y << " d" << direction << " t" << fromTemplate;
                    // Keeping the hint inside must move it, never shrink it.
                    ASSERT_EQ(r.Width(), kSize.cx);
                    ASSERT_EQ(r.Height(), kSize.cy);
                }
    // Larger than the monitor: it starts at the monitor's corner.
    const TvkHintPlace huge = PlaceHint(TPoint{10, 10}, TSize{5000, 5000}, 0, kMonitor, true);
    // Only the top-left corner is checked, since a 5000-pixel hint cannot end inside a 1280 × 1024
    // monitor.
    EXPECT_EQ(huge.Rect.Left, 0);
    EXPECT_EQ(huge.Rect.Top, 0);
}

} // namespace
