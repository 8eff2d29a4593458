#pragma once
// The text form of a gradient ("GRADIENTDATA"): five ";"-terminated integers
// per piece — colour 1, colour 2, percent, direction, reserved.

#include "paint/vkGradientTypes.h"

#include <string>
#include <string_view>

namespace vk {

// Empty words are skipped; every complete group of five words makes one piece
// (an incomplete last group is dropped). Words 1..4 must be integers: bad text
// raises EConvertError "'<word>' is not a valid integer value". Negative
// colours read as 0, the percent is limited to 0..100, word 5 is not read.
TsGradPieces ParseGradient(std::string_view text);

// Number of non-empty ";"-separated words of a gradient text.
int GradientWordCount(std::string_view text);

// Each piece as "c1;c2;percent;mode;reserved;".
std::string FormatGradient(const TsGradPieces& pieces);

} // namespace vk
