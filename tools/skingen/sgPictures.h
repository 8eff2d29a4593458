#pragma once
// Turning drawn pictures into the pixel forms a skin stores:
//  - keyed: one row of frames, transparent pixels in the key colour;
//  - masked: the frames above a second row of the same height whose grey
//    value is how much of the destination shows through (255 = all of it),
//    the form that gives soft edges;
//  - straight or premultiplied alpha for PNG files (premultiplied where the
//    picture goes to a layered window, as glows and shadows do);
//  - opaque pictures for JPEG textures.

#include "paint/vkBitmap.h"
#include "tools/skingen/sgRaster.h"

#include <cstdint>
#include <vector>

namespace vk::skingen {

// Pixels under half coverage become the key colour.
TvkBitmap ToKeyed(const TsgImage& img);
// Frames above their mask row. `interior` (same size, may be null) marks the
// pixels that lie inside the element: where the picture is transparent they
// keep the element's own background (mask 255) instead of becoming the key,
// which lets the parent show through.
TvkBitmap ToMasked(const TsgImage& img, const TsgImage* interior = nullptr);
TvkBitmap ToStraightAlpha(const TsgImage& img);
TvkBitmap ToPremultiplied(const TsgImage& img);
// Composited over `matte`, 24-bit.
TvkBitmap ToOpaque24(const TsgImage& img, TColor matte);

// 24-bit copy of a 32-bit bitmap (alpha dropped), as the master picture is stored.
TvkBitmap To24(const TvkBitmap& bmp32);

// Baseline JPEG of a 24-bit bitmap; deterministic for a given libjpeg.
std::vector<std::uint8_t> EncodeJpeg(const TvkBitmap& bmp24, int quality);

} // namespace vk::skingen
