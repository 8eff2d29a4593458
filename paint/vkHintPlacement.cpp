#include "paint/vkHintPlacement.h"

#include <algorithm>
#include <cstdint>

namespace vk {

namespace {

// Keeps [start, start + length) inside [low, high) when it fits; a longer
// span starts at low.
int Inside(std::int64_t start, int length, int low, int high) {
    start = std::min<std::int64_t>(start, std::int64_t(high) - length);
    return SaturateInt(std::max<std::int64_t>(start, low));
}

// How far a hint drawn from a template rises over the pointer when it opens
// upwards or to the left, so that its pointer corner meets the cursor.
constexpr int kPointerLift = 16;

} // namespace

TRect HintRectAt(TPoint cursor, TSize size, int direction) {
    const std::int64_t left = HintOpensLeft(direction) ? std::int64_t(cursor.X) - size.cx : cursor.X;
    const std::int64_t top = HintOpensUp(direction) ? std::int64_t(cursor.Y) - size.cy : cursor.Y;
    return Bounds(SaturateInt(left), SaturateInt(top), size.cx, size.cy);
}

TvkHintPlace PlaceHint(TPoint cursor, TSize size, int direction, TRect monitor, bool fromTemplate) {
    const int w = std::max(0, size.cx), h = std::max(0, size.cy);
    TRect r = HintRectAt(cursor, TSize{w, h}, direction);
    std::int64_t left = r.Left, top = r.Top;
    bool up = HintOpensUp(direction), toLeft = HintOpensLeft(direction), turned = false, turnedUp = false;
    if (top + h > monitor.Bottom) {
        top = fromTemplate ? std::int64_t(cursor.Y) - h : std::int64_t(monitor.Bottom) - h;
        up = turned = turnedUp = true;
    }
    if (top < monitor.Top) {
        top = monitor.Top;
        up = false;
        turned = true;
    }
    if (left + w > monitor.Right) {
        if (fromTemplate) {
            left = std::int64_t(cursor.X) - w;
            // A hint that turned up keeps the place above the pointer.
            if (!turnedUp)
                top = std::int64_t(cursor.Y) - kPointerLift;
        } else {
            left = std::int64_t(monitor.Right) - w;
        }
        toLeft = turned = true;
    }
    if (left < monitor.Left) {
        left = monitor.Left;
        toLeft = false;
        turned = true;
    }
    if (turned)
        direction = HintDirection(up, toLeft);
    if (fromTemplate && HintOpensUp(direction))
        top -= kPointerLift;
    // Whatever the rules gave, nothing of the hint leaves the monitor.
    left = Inside(left, w, monitor.Left, monitor.Right);
    top = Inside(top, h, monitor.Top, monitor.Bottom);
    return {Bounds(int(left), int(top), w, h), direction};
}

} // namespace vk
