// Natively there is no desktop to ask: the classic Windows scheme stands in.
#include "skin/vkSystemColors.h"

#include <array>

namespace vk {

TColor PlatformSysColor(int index) {
    static constexpr std::array<TColor, 31> kClassic{
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0x6A240A, 0xC8D0D4};
    if (index < 0 || index >= int(kClassic.size())) return 0;
    return kClassic[std::size_t(index)];
}

int PlatformSizingFrameWidth() { return 4; }

} // namespace vk
