/*
 * Checks an item's rectangle, frame count, mask rows and margins against a picture size, and
 * returns a message for the first rule the item breaks. Later checks divide by values that earlier
 * checks bound, so their order matters.
 */
#include "skin/vkItemCheck.h"

#include <algorithm>
#include <cstdint>

namespace vk {

std::optional<std::string> ItemGeometryFault(const TsMaskData& item, int pictureWidth, int pictureHeight) {
    const TRect& r = item.ItemRect;
    // 64-bit, so that no hostile coordinate overflows while it is checked.
    const std::int64_t width = std::int64_t(r.Right) - r.Left, height = std::int64_t(r.Bottom) - r.Top;
    const auto rect = [&] {
        return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " +
               std::to_string(r.Bottom) + ")";
    };
    // Right may equal pictureWidth, since the width is Right - Left; a 120-pixel picture takes
    // Right = 120.
    if (r.Left < 0 || r.Top < 0 || r.Right > pictureWidth || r.Bottom > pictureHeight)
        return "rectangle " + rect() + " leaves its picture of " + std::to_string(pictureWidth) + " x " +
               std::to_string(pictureHeight) + " pixels";
    if (width <= 0 || height <= 0) return "rectangle " + rect() + " is empty";
    // Allowing no more frames than pixels of width keeps every frame at least one pixel wide.
    if (item.FrameCount < 1 || item.FrameCount > width)
        return std::to_string(item.FrameCount) + " frames in " + std::to_string(width) + " pixels";
    if (item.MaskRows < 0 || item.MaskRows + 1 > height)
        return std::to_string(item.MaskRows) + " mask rows in " + std::to_string(height) + " pixels";
    // Both divisors are at least 1 by this point. A rectangle (0, 0, 120, 40) with 4 frames and 1
    // mask row gives frames of 30 x 20, and margins are then bounded by those sizes.
    const std::int64_t frameWidth = width / item.FrameCount, frameHeight = height / (item.MaskRows + 1);
    if (item.WL < 0 || item.WT < 0 || item.WR < 0 || item.WB < 0 || item.BorderWidth < 0)
        return "negative margins";
    // Each margin within one frame; margins that overlap are painted over
    // each other, which reads nothing outside the frame.
    if (std::max({item.WL, item.WR, item.BorderWidth}) > frameWidth ||
        std::max({item.WT, item.WB, item.BorderWidth}) > frameHeight)
        return "margins larger than a frame of " + std::to_string(frameWidth) + " x " + std::to_string(frameHeight);
    return std::nullopt;
}

} // namespace vk
