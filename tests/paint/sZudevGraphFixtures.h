/*
 * Builds small test bitmaps and reads their pixels back. Solid writes the low bytes of one 32-bit
 * value into each pixel, lowest byte first. Noise fills every row byte from a Mersenne Twister
 * seeded by the caller, so a seed always gives the same picture. SamePixels compares size, format
 * and the bytes each row uses, and skips row padding.
 */
#pragma once
// Small pictures for the pixel tests: solid fills, seeded noise, raw pixels.

#include "paint/vkBitmap.h"

#include <cstdint>
#include <random>

namespace vk::testing_pixels {

inline TvkBitmap Solid(int w, int h, std::uint32_t pixel, TPixelFormat f = TPixelFormat::pf32bit) {
    TvkBitmap bmp(w, h, f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * bmp.BytesPerPixel(); ++x)
            bmp.ScanLine(y)[x] = std::uint8_t(pixel >> (8 * (x % bmp.BytesPerPixel())));
    return bmp;
}

inline TvkBitmap Noise(int w, int h, std::uint32_t seed, TPixelFormat f = TPixelFormat::pf32bit) {
    TvkBitmap bmp(w, h, f);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * bmp.BytesPerPixel(); ++x)
            bmp.ScanLine(y)[x] = std::uint8_t(rng());
    return bmp;
}

inline std::uint32_t& Px(TvkBitmap& bmp, int x, int y) { return bmp.Row32(y)[x]; }
inline std::uint32_t Px(const TvkBitmap& bmp, int x, int y) { return bmp.Row32(y)[x]; }
// Byte counts four bytes per pixel, so it reads the intended channel only in 32-bit bitmaps.
inline std::uint8_t Byte(const TvkBitmap& bmp, int x, int y, int ch) { return bmp.ScanLine(y)[4 * x + ch]; }

inline bool SamePixels(const TvkBitmap& a, const TvkBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width() * a.BytesPerPixel(); ++x)
            if (a.ScanLine(y)[x] != b.ScanLine(y)[x])
                return false;
    return true;
}

} // namespace vk::testing_pixels
