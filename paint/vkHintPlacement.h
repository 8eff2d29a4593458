#pragma once
// Where a hint opens around the mouse pointer and which way it points.
// Directions: 0 below and right of the pointer, 1 above-right, 2 below-left,
// 3 above-left. A hint that would cross the monitor's edge turns to the
// other side; one drawn from a template opens with its pointer corner at the
// cursor, one drawn from skin data is pushed against the edge instead.

#include "paint/vkTypes.h"

namespace vk {

inline constexpr bool HintOpensUp(int direction) { return direction == 1 || direction == 3; }
inline constexpr bool HintOpensLeft(int direction) { return direction == 2 || direction == 3; }
inline constexpr int HintDirection(bool up, bool left) { return up ? (left ? 3 : 1) : (left ? 2 : 0); }

// The rectangle of a hint of size opening from cursor in direction.
TRect HintRectAt(TPoint cursor, TSize size, int direction);

struct TvkHintPlace {
    TRect Rect;
    int Direction = 0;
};

// The edge rules on the monitor (the one nearest the initial rectangle's
// top-left corner), then, whatever the rules gave, the hint is kept inside
// the monitor as far as its size allows.
TvkHintPlace PlaceHint(TPoint cursor, TSize size, int direction, TRect monitor, bool fromTemplate);

} // namespace vk
