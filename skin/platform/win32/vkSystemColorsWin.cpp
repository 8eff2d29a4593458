/*
 * Reads colours and the sizing-frame width from the running Windows system; indices outside 0..30
 * give 0.
 */
#include "skin/vkSystemColors.h"

#include <windows.h>

namespace vk {

TColor PlatformSysColor(int index) {
    if (index < 0 || index > 30) return 0;
    return static_cast<TColor>(GetSysColor(index));
}

int PlatformSizingFrameWidth() { return GetSystemMetrics(SM_CXFRAME); }

} // namespace vk
