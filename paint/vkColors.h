#pragma once
// Colour arithmetic on single platform colours (0x00BBGGRR) and the two
// whole-bitmap recolouring effects built on it. The arithmetic is exact as the
// skin format defines it: skins recoloured here must match the same skins
// recoloured by every other tool that reads the format.

#include "paint/vkTypes.h"

#include <cstdint>

namespace vk {

class TvkBitmap;

struct THsv {
    int Hue = 0;           // 0..359
    double Saturation = 0; // 0..1
    double Value = 0;      // 0..1
};

// Exchanges bytes 0 and 2 (platform colour <-> pixel order), keeps bytes 1 and 3.
constexpr TColor SwapRedBlue(TColor c) {
    const auto u = static_cast<std::uint32_t>(c);
    return static_cast<TColor>((u & 0xFF00FF00u) | ((u & 0xFFu) << 16) | ((u >> 16) & 0xFFu));
}

// Each channel round(a * w + b * (1 - w)); the top byte is that of a.
TColor MixColors(TColor a, TColor b, double w);
// Each channel b + (a - b) * 127 / 256 (integer division); top byte 0.
TColor AverageColors(TColor a, TColor b);

THsv ColorToHsv(TColor color);
// value and saturation 0..1, hue in degrees (360 counts as 0). Top byte 0.
TColor HsvToColor(double value, double saturation, double hue);

// Hue moved by delta degrees (modulo 360); grey colours and delta 0 unchanged.
// The top byte is kept.
TColor RotateHue(int delta, TColor color);
// Every channel x - (avg - x) * amount / 100, rounded and clamped; amount 0
// returns the colour unchanged. The top byte is kept.
TColor ShiftSaturation(int amount, TColor color);

// The same two on a pixel-order colour (blue in byte 0, green in byte 1, red
// in byte 2, byte 3 zero), in integer arithmetic: byte for byte what the two
// above give, at a fraction of their cost (the recolouring effects use them).
std::uint32_t RotateHueOfBgr(int delta, std::uint32_t bgr);
std::uint32_t ShiftSaturationOfBgr(int amount, std::uint32_t bgr);

// RotateHue / ShiftSaturation on every pixel of a 32-bit bitmap except the key
// pixel 0x00FF00FF (whole value) and grey pixels (three equal channels).
// Other formats are left alone.
void RotateHueOfBitmap(TvkBitmap& bitmap, int delta);
void ShiftSaturationOfBitmap(TvkBitmap& bitmap, int amount);
// The same, pixel by pixel through the real-valued colour functions: what the
// two above must match byte for byte.
void RotateHueOfBitmapReference(TvkBitmap& bitmap, int delta);
void ShiftSaturationOfBitmapReference(TvkBitmap& bitmap, int amount);

} // namespace vk
