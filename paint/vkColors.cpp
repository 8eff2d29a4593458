#include "paint/vkColors.h"

#include "paint/vkBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vk {

namespace {

constexpr int Red(TColor c) { return c & 0xFF; }
constexpr int Green(TColor c) { return (c >> 8) & 0xFF; }
constexpr int Blue(TColor c) { return (c >> 16) & 0xFF; }
constexpr std::uint32_t TopByte(TColor c) { return static_cast<std::uint32_t>(c) & 0xFF000000u; }

constexpr TColor MakeColor(int r, int g, int b, std::uint32_t top = 0) {
    return static_cast<TColor>(top | std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16));
}

int RoundClamp(double x) {
    const long v = std::lround(x);
    return static_cast<int>(std::clamp(v, 0L, 255L));
}

} // namespace

TColor MixColors(TColor a, TColor b, double w) {
    const auto mix = [w](int x, int y) { return RoundClamp(x * w + y * (1.0 - w)); };
    return MakeColor(mix(Red(a), Red(b)), mix(Green(a), Green(b)), mix(Blue(a), Blue(b)), TopByte(a));
}

TColor AverageColors(TColor a, TColor b) {
    const auto avg = [](int x, int y) { return y + (x - y) * 127 / 256; };
    return MakeColor(avg(Red(a), Red(b)), avg(Green(a), Green(b)), avg(Blue(a), Blue(b)));
}

THsv ColorToHsv(TColor color) {
    const int r = Red(color), g = Green(color), b = Blue(color);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    THsv hsv;
    hsv.Value = mx / 255.0;
    hsv.Saturation = mx == 0 ? 0.0 : double(mx - mn) / mx;
    if (hsv.Saturation == 0) return hsv;
    const double d = mx - mn;
    double h;
    if (r == mx)
        h = 60.0 * (g - b) / d;
    else if (g == mx)
        h = 120.0 + 60.0 * (b - r) / d;
    else
        h = 240.0 + 60.0 * (r - g) / d;
    if (h < 0) h += 360.0;
    // A hue just below 360 rounds up to the same angle as 0.
    hsv.Hue = static_cast<int>(std::lround(h)) % 360;
    return hsv;
}

TColor HsvToColor(double value, double saturation, double hue) {
    if (saturation == 0) {
        const int c = RoundClamp(value * 255.0);
        return MakeColor(c, c, c);
    }
    if (hue >= 360.0) hue = 0;
    const double sectorReal = hue / 60.0;
    const int sector = static_cast<int>(sectorReal);
    const double f = sectorReal - sector;
    const double v = value * 255.0;
    const int iv = RoundClamp(v);
    const int p = RoundClamp(v * (1.0 - saturation));
    const int q = RoundClamp(v * (1.0 - saturation * f));
    const int t = RoundClamp(v * (1.0 - saturation * (1.0 - f)));
    switch (sector) {
    case 0: return MakeColor(iv, t, p);
    case 1: return MakeColor(q, iv, p);
    case 2: return MakeColor(p, iv, t);
    case 3: return MakeColor(p, q, iv);
    case 4: return MakeColor(t, p, iv);
    default: return MakeColor(iv, p, q);
    }
}

TColor RotateHue(int delta, TColor color) {
    if (delta == 0) return color;
    const THsv hsv = ColorToHsv(color);
    if (hsv.Saturation == 0) return color;
    int hue = (hsv.Hue + delta % 360) % 360;
    if (hue < 0) hue += 360;
    const TColor rotated = HsvToColor(hsv.Value, hsv.Saturation, hue);
    return static_cast<TColor>(TopByte(color) | static_cast<std::uint32_t>(rotated));
}

TColor ShiftSaturation(int amount, TColor color) {
    if (amount == 0) return color;
    const int r = Red(color), g = Green(color), b = Blue(color);
    const double avg = (r + g + b) / 3.0;
    const auto shift = [&](int x) { return RoundClamp(x - (avg - x) * amount / 100.0); };
    return MakeColor(shift(r), shift(g), shift(b), TopByte(color));
}

namespace {

// Pixels are B, G, R, A in memory, i.e. SwapRedBlue of a platform colour with
// alpha on top. Runs of equal pixels are common in skin pictures (flat fills),
// so the last result is remembered.
template <typename ColorOp>
void RecolourPixels(TvkBitmap& bitmap, ColorOp op) {
    if (bitmap.PixelFormat() != TPixelFormat::pf32bit) return;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    std::uint32_t lastIn = 0x00FF00FFu, lastOut = 0x00FF00FFu;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = bitmap.Row32(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t px = row[x];
            if (px == lastIn) {
                row[x] = lastOut;
                continue;
            }
            const std::uint32_t b = px & 0xFF, g = (px >> 8) & 0xFF, r = (px >> 16) & 0xFF;
            std::uint32_t out = px;
            if (px != 0x00FF00FFu && !(r == g && g == b)) {
                const TColor c = static_cast<TColor>(r | (g << 8) | (b << 16));
                const auto res = static_cast<std::uint32_t>(op(c));
                out = (px & 0xFF000000u) | ((res & 0xFF) << 16) | (res & 0xFF00) | ((res >> 16) & 0xFF);
            }
            lastIn = px;
            lastOut = out;
            row[x] = out;
        }
    }
}

} // namespace

void RotateHueOfBitmap(TvkBitmap& bitmap, int delta) {
    if (delta == 0) return;
    RecolourPixels(bitmap, [delta](TColor c) { return RotateHue(delta, c); });
}

void ShiftSaturationOfBitmap(TvkBitmap& bitmap, int amount) {
    if (amount == 0) return;
    RecolourPixels(bitmap, [amount](TColor c) { return ShiftSaturation(amount, c); });
}

} // namespace vk
