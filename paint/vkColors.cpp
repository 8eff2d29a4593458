#include "paint/vkColors.h"

#include "paint/vkBitmap.h"
#include "paint/vkRecolour.h"

#include <algorithm>
#include <array>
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

// Clamped before rounding: a far-out value would not fit lround's long, which
// is 32 bits on Windows.
int RoundClamp(double x) { return static_cast<int>(std::lround(std::clamp(x, 0.0, 255.0))); }

// The real-valued steps of the colour functions below, shared with their
// integer twins, which need them where the exact result lies halfway between
// two integers: there lround's choice depends on how these steps round.
double HsvValueOf(int mx) { return mx / 255.0; }
double HsvSaturationOf(int mx, int mn) { return mx == 0 ? 0.0 : double(mx - mn) / mx; }
// The fraction of the way through the hue's sector of 60 degrees.
double SectorFraction(double hue, int sector) { return hue / 60.0 - sector; }
// The two ramps of a sector before rounding: falling v(1 - s f), rising v(1 - s(1 - f)).
double FallingChannel(double value, double saturation, double f) { return value * 255.0 * (1.0 - saturation * f); }
double RisingChannel(double value, double saturation, double f) {
    return value * 255.0 * (1.0 - saturation * (1.0 - f));
}
double ChannelAverage(int r, int g, int b) { return (r + g + b) / 3.0; }
double ShiftedChannel(int x, double avg, int amount) { return x - (avg - x) * amount / 100.0; }

// lround of a real-valued result whose exact value is lower + 0.5.
int RoundHalfway(double real, int lower) { return real >= lower + 0.5 ? lower + 1 : lower; }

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
    hsv.Value = HsvValueOf(mx);
    hsv.Saturation = HsvSaturationOf(mx, mn);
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
    const int sector = static_cast<int>(hue / 60.0);
    const double f = SectorFraction(hue, sector);
    const double v = value * 255.0;
    const int iv = RoundClamp(v);
    const int p = RoundClamp(v * (1.0 - saturation));
    const int q = RoundClamp(FallingChannel(value, saturation, f));
    const int t = RoundClamp(RisingChannel(value, saturation, f));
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
    const double avg = ChannelAverage(r, g, b);
    const auto shift = [&](int x) { return RoundClamp(ShiftedChannel(x, avg, amount)); };
    return MakeColor(shift(r), shift(g), shift(b), TopByte(color));
}

// ------------------------------------------------------------------ integer twins
//
// Why integers give the same bytes. Every quantity the real-valued functions
// round is a fraction with a small denominator: the hue 60 n / d with
// d = max - min <= 255; the ramps v(1 - s f) = max - d k / 60 and
// v(1 - s(1 - f)) = min + d k / 60 with k = hue mod 60 (v s is d, v(1 - s) is
// min, v is max); a shifted channel (300 x - (sum - 3 x) amount) / 300. A
// fraction that is not exactly halfway between two integers lies at least
// 1/510 from the rounding boundary, far beyond the error of a few double
// operations (~1e-13), so rounding the exact fraction gives the same integer.
// Halfway hues are exact in doubles (x.5 is representable) and round up as
// lround does. Halfway ramps and channels depend on how the real-valued steps
// round, so those are computed with the very same steps.

namespace {

// Pixel order: blue in byte 0, green in byte 1, red in byte 2.
constexpr std::uint32_t Bgr(int r, int g, int b) {
    return std::uint32_t(b) | std::uint32_t(g) << 8 | std::uint32_t(r) << 16;
}

// ceil(2^32 / 2d) for d = 1..255: floor(x * m / 2^32) is x / 2d exactly for
// every x below 2^32 / 510 (the rounding excess of m, below 2d, times x stays
// under 2^32), and hues need x <= 2 * 360 * 255 + 255.
constexpr auto kHalfReciprocals = [] {
    std::array<std::uint64_t, 256> m{};
    for (std::uint64_t d = 1; d < 256; ++d) m[d] = ((std::uint64_t(1) << 32) + 2 * d - 1) / (2 * d);
    return m;
}();

// Where each sector puts the value (max), the floor (min) and its ramp: bit
// offsets in a pixel-order colour. Sectors 0..5 are (v, t, p), (q, v, p),
// (p, v, t), (p, q, v), (t, p, v), (v, p, q) as (r, g, b).
constexpr int kValueShift[6] = {16, 8, 8, 0, 0, 16};
constexpr int kFloorShift[6] = {0, 0, 16, 16, 8, 8};
constexpr int kRampShift[6] = {8, 16, 0, 8, 16, 0};

} // namespace

std::uint32_t RotateHueOfBgr(int delta, std::uint32_t bgr) {
    const int b = int(bgr & 0xFF), g = int((bgr >> 8) & 0xFF), r = int((bgr >> 16) & 0xFF);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    const int d = mx - mn;
    if (delta == 0 || d == 0) return bgr;
    // hue * d, a negative red hue first brought up by 360 as ColorToHsv does.
    // All three are formed so the choice needs no jump (photos pick at random).
    const int redScaled = 60 * (g - b) + (g < b ? 360 * d : 0);
    const int greenScaled = 120 * d + 60 * (b - r);
    const int blueScaled = 240 * d + 60 * (r - g);
    const int scaled = r == mx ? redScaled : g == mx ? greenScaled : blueScaled;
    const auto hue = unsigned((std::uint64_t(2 * scaled + d) * kHalfReciprocals[std::size_t(d)]) >> 32); // 0..360
    int turn = delta % 360;
    if (turn < 0) turn += 360;
    unsigned rotated = hue + unsigned(turn); // a hue of 360 counts as 0
    if (rotated >= 360) rotated -= 360;
    const unsigned sector = rotated / 60;
    const unsigned dk = unsigned(d) * (rotated - 60 * sector);
    const unsigned x = (dk + 30) / 60; // d k / 60 rounded half up
    const bool falling = (sector & 1) != 0;
    int ramp = falling ? mx - int(x) : mn + int(x);
    if (60 * x == dk + 30) {
        const double value = HsvValueOf(mx), saturation = HsvSaturationOf(mx, mn);
        const double f = SectorFraction(rotated, int(sector));
        ramp = falling ? RoundHalfway(FallingChannel(value, saturation, f), mx - int(x))
                       : RoundHalfway(RisingChannel(value, saturation, f), mn + int(x) - 1);
    }
    return std::uint32_t(mx) << kValueShift[sector] | std::uint32_t(mn) << kFloorShift[sector] |
           std::uint32_t(ramp) << kRampShift[sector];
}

std::uint32_t ShiftSaturationOfBgr(int amount, std::uint32_t bgr) {
    const int b = int(bgr & 0xFF), g = int((bgr >> 8) & 0xFF), r = int((bgr >> 16) & 0xFF);
    const int sum = r + g + b;
    // 300 times the exact channel, clamped to 0..255 first (the bounds are
    // never halfway, and clamping after rounding gives the same bytes).
    const auto scaledOf = [&](int x) {
        const std::int64_t scaled = 300 * std::int64_t(x) - std::int64_t(sum - 3 * x) * amount;
        return std::uint32_t(std::clamp<std::int64_t>(scaled, 0, 255 * 300));
    };
    const std::uint32_t sr = scaledOf(r), sg = scaledOf(g), sb = scaledOf(b);
    const auto rounded = [](std::uint32_t scaled) { return int((scaled + 150) / 300); }; // half up
    const auto halfway = [](std::uint32_t scaled) { return (scaled + 150) % 300 == 0; };
    if (!(halfway(sr) || halfway(sg) || halfway(sb))) return Bgr(rounded(sr), rounded(sg), rounded(sb));
    const double avg = ChannelAverage(r, g, b);
    const auto settle = [&](int x, std::uint32_t scaled) {
        return halfway(scaled) ? RoundHalfway(ShiftedChannel(x, avg, amount), rounded(scaled) - 1) : rounded(scaled);
    };
    return Bgr(settle(r, sr), settle(g, sg), settle(b, sb));
}

namespace {

// Pixels are B, G, R, A in memory, i.e. SwapRedBlue of a platform colour with
// alpha on top. Runs of equal pixels are common in skin pictures (flat fills),
// so the last result is remembered.
template <typename ColorOp>
void RecolourBitmapReference(TvkBitmap& bitmap, ColorOp op) {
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

void RecolourBitmap(TvkBitmap& bitmap, kernels::TColourMap map, int amount) {
    if (bitmap.PixelFormat() != TPixelFormat::pf32bit || bitmap.Empty()) return;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    kernels::TRecolourMemo memo(map, amount, std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        kernels::RecolourPixels(bitmap.Row32(y), std::size_t(w), memo);
}

} // namespace

void RotateHueOfBitmap(TvkBitmap& bitmap, int delta) {
    if (delta == 0) return;
    RecolourBitmap(bitmap, RotateHueOfBgr, delta);
}

void ShiftSaturationOfBitmap(TvkBitmap& bitmap, int amount) {
    if (amount == 0) return;
    RecolourBitmap(bitmap, ShiftSaturationOfBgr, amount);
}

void RotateHueOfBitmapReference(TvkBitmap& bitmap, int delta) {
    if (delta == 0) return;
    RecolourBitmapReference(bitmap, [delta](TColor c) { return RotateHue(delta, c); });
}

void ShiftSaturationOfBitmapReference(TvkBitmap& bitmap, int amount) {
    if (amount == 0) return;
    RecolourBitmapReference(bitmap, [amount](TColor c) { return ShiftSaturation(amount, c); });
}

} // namespace vk
