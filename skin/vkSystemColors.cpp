/*
 * Resolves system-colour constants to RGB through PlatformSysColor; ordinary colours pass
 * unchanged.
 */
#include "skin/vkSystemColors.h"

#include <cstdint>

namespace vk {

TColor ColorToRGB(TColor color) {
    if (color < 0 && (static_cast<std::uint32_t>(color) & 0x7FFFFF00u) == 0)
        return PlatformSysColor(color & 0xFF);
    return color;
}

} // namespace vk
