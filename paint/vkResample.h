#pragma once
// Resizing pictures: separable filtered resampling, the nearest-neighbour
// ("colour-on-colour") stretch of skin slices, and the Gaussian blur of 8-bit
// masks used by text glow.

#include "paint/vkBitmap.h"
#include "paint/vkClip.h"
#include "paint/vkTypes.h"

#include <stdexcept>

namespace vk {

class EResample : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TResampleFilter : int {
    rfBox = 0,
    rfTriangle = 1,
    rfHermite = 2,
    rfBell = 3,
    rfBSpline = 4,
    rfLanczos3 = 5,
    rfMitchell = 6,
};

// Resamples a 24- or 32-bit source into destination (new width x new height,
// the source's format). EResample("Source bitmap is too small") for a source
// of one pixel or less in either direction; the destination is then untouched.
void ResampleBitmap(const TvkBitmap& source, TvkBitmap& destination, int newWidth, int newHeight, int filter);

// The same with the plain, unhurried loops; the tests hold the fast one to it.
void ResampleBitmapReference(const TvkBitmap& source, TvkBitmap& destination, int newWidth, int newHeight,
                             int filter);

// Copies srcRect onto dstRect of a 32-bit destination by picking whole source
// pixels as the platform's colour-on-colour stretch does; clipped to both.
void StretchColorOnColor(TvkBitmap& dst, TRect dstRect, const TvkBitmap& src, TRect srcRect);
// The same for rectangles made from skin values.
void StretchColorOnColor(TvkBitmap& dst, const TRect64& dstRect, const TvkBitmap& src, const TRect64& srcRect);

// Gaussian blur of an 8-bit bitmap: rows first, then columns, indices outside
// clamped to the edges. Does nothing for other formats or a radius <= 0.
void BlurGray8(TvkBitmap& bmp, double radius);
void BlurGray8Reference(TvkBitmap& bmp, double radius);

} // namespace vk
