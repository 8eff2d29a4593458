#pragma once
// The arithmetic of the colour dialog's pickers: the hue and saturation
// field, the brightness gradient beside it (white, the base colour at the
// middle, black) and the six-digit texts of its palettes and hex edit.

#include "paint/vkTypes.h"

#include <string>

namespace vk {

// The field's colour at (x, y) of a w x h field: hue x*360/w, saturation
// 1 - y/h, brightness 1 - y/(3h).
TColor ColorFieldColor(int x, int y, int width, int height);
// The gradient's colour at row of a gradient of height rows for base. Rows
// in the upper half fall from white to base, the lower half on to black;
// components below 3 snap to 0 and above 253 to 255.
TColor GradientColor(TColor base, int row, int height);
// The first row whose colour lies within 2 of color in every component, or 0.
int GradientRowOf(TColor base, TColor color, int height);
// "RRGGBB" of a platform colour, and back; false for a text that is not
// six hexadecimal digits (blanks ignored).
std::string ColorToHexText(TColor color);
bool HexTextToColor(const std::string& text, TColor& color);

} // namespace vk
