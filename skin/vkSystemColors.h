#pragma once
// The platform's system colours and the one metric the skin model needs.
// Colours may be written as system-colour constants (high bit set, the index
// in the low byte); ColorToRGB turns them into plain 0x00BBGGRR values. The
// classic Windows defaults serve natively; on Windows the live values.

#include "paint/vkTypes.h"

namespace vk {

enum TSysColorIndex : int {
    COLOR_WINDOW_INDEX = 5,
    COLOR_WINDOWTEXT_INDEX = 8,
    COLOR_HIGHLIGHT_INDEX = 13,
    COLOR_HIGHLIGHTTEXT_INDEX = 14,
    COLOR_BTNFACE_INDEX = 15,
};

inline constexpr TColor SysColorConstant(int index) { return static_cast<TColor>(0x80000000u | unsigned(index)); }

// The platform's value for a system-colour index (0..30); black for others.
TColor PlatformSysColor(int index);
// Width of a sizeable window's frame in pixels.
int PlatformSizingFrameWidth();

// System-colour constants (high bit set) become their RGB value; others are
// returned unchanged.
TColor ColorToRGB(TColor color);

} // namespace vk
