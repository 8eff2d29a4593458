#pragma once
// Painting parsed gradients: vertical and horizontal bands, the four-triangle
// fill from the corners and the centre, and bands mixed with a texture.

#include "paint/vkBitmap.h"
#include "paint/vkGradientTypes.h"
#include "paint/vkTypes.h"

namespace vk {

// The first piece's direction decides: 0 vertical, 1 horizontal, 2 triangles;
// any other direction paints nothing. rect is clamped to the bitmap.
void PaintGradient(TvkBitmap& bmp, TRect rect, const TsGradPieces& pieces);

// Bands (directions 0 and 1) mixed in one pass with a tiled texture:
// c = g + (t - g) * textureWeight / 256. An empty texture rect means the
// whole texture bitmap. 32-bit bitmaps only.
void PaintGradientWithTexture(TvkBitmap& bmp, TRect rect, const TsGradPieces& pieces, int textureWeight,
                              TRect textureRect, const TvkBitmap& texture);

// The five colours of the triangle fill, in platform colours: top-left,
// centre, top-right, bottom-right, bottom-left (a missing piece repeats the
// colour before it).
struct TTriangleColors {
    TColor Corner[5];
};
TTriangleColors TriangleColors(const TsGradPieces& pieces);

} // namespace vk
