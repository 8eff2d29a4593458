/*
 * Converts between pixel positions in the colour dialog's pickers and colours, and between colours
 * and hex text. The field maps x to hue and y to both saturation and brightness through
 * HsvToColor. GradientRowOf searches the rows that GradientColor produces to find where a colour
 * lies.
 */
#include "paint/vkColorPick.h"

#include "paint/vkColors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vk {

namespace {

int Red(TColor c) { return int(c & 0xFF); }
int Green(TColor c) { return int((c >> 8) & 0xFF); }
int Blue(TColor c) { return int((c >> 16) & 0xFF); }
TColor Rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// Rounds and clamps to 0..255 before snapping, so near-black and near-white components land
// exactly on 0 and 255.
int Snap(double component) {
    const int value = std::clamp(int(std::lround(component)), 0, 255);
    return value < 3 ? 0 : value > 253 ? 255 : value;
}

} // namespace

TColor ColorFieldColor(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    const double hue = double(x) * 360.0 / width;
    const double saturation = 1.0 - double(y) / height;
    const double value = 1.0 - double(y) / (3.0 * height);
    return HsvToColor(std::clamp(value, 0.0, 1.0), std::clamp(saturation, 0.0, 1.0), std::fmod(hue, 360.0));
}

TColor GradientColor(TColor base, int row, int height) {
    if (height < 2)
        return base;
    const double half = height / 2.0;
    const int c[3] = {Red(base), Green(base), Blue(base)};
    int out[3];
    for (int i = 0; i < 3; ++i) {
        // With height 10, half is 5; a component of 100 becomes 193 at row 2 (255 - 155 / 5 * 2)
        // and 60 at row 7 (100 - 100 / 5 * 2).
        if (row < half)
            out[i] = Snap(255.0 - (255.0 - c[i]) / half * row);
        else
            out[i] = Snap(c[i] - c[i] / half * (row - half));
    }
    return Rgb(out[0], out[1], out[2]);
}

int GradientRowOf(TColor base, TColor color, int height) {
    for (int row = 0; row < height; ++row) {
        const TColor at = GradientColor(base, row, height);
        if (std::abs(Red(at) - Red(color)) <= 2 && std::abs(Green(at) - Green(color)) <= 2 &&
            std::abs(Blue(at) - Blue(color)) <= 2)
            return row;
    }
    // No row matched, which is also the result for a height of 0 or less.
    return 0;
}

std::string ColorToHexText(TColor color) {
    char text[8];
    std::snprintf(text, sizeof(text), "%02X%02X%02X", Red(color), Green(color), Blue(color));
    return text;
}

bool HexTextToColor(const std::string& text, TColor& color) {
    std::string digits;
    for (const char c : text)
        if (c != ' ')
            digits += c;
    if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    // Six checked hex digits always fit; the first two are red, which Rgb puts in the low byte.
    const unsigned long value = std::strtoul(digits.c_str(), nullptr, 16);
    color = Rgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
    return true;
}

} // namespace vk
