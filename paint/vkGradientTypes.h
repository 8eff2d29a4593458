#pragma once
// The parsed form of a gradient text: pieces in the order written.

#include "paint/vkTypes.h"

#include <cstdint>
#include <vector>

namespace vk {

struct TsGradPiece {
    TColor Color1 = 0;
    TColor Color2 = 0;
    std::uint8_t Percent = 0; // share of the whole extent, 0..100
    std::int32_t Mode = 0;    // 0 vertical, 1 horizontal, 2 triangles (first piece decides)
    std::int32_t Reserved = 0;
    friend bool operator==(const TsGradPiece&, const TsGradPiece&) = default;
};

using TsGradPieces = std::vector<TsGradPiece>;

} // namespace vk
