#pragma once
// Drawing a picture with per-pixel alpha onto a work bitmap, optionally
// faded, grayed, tinted and with a mirrored reflection below it.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

namespace vk {

struct TZudevDrawOptions {
    int BlendPercent = 0;     // 0 full alpha .. 100 invisible
    TColor Tint = clNone;     // clNone: no tint
    bool Grayed = false;
    bool Reflection = false;  // adds half the picture's height mirrored below it
};

// Draws srcRect of a 32-bit picture with alpha into dstRect (clipped to both
// bitmaps); key pixels 0x00FF00FF are skipped. The destination's alpha bytes
// stay as they are.
void ZudevDraw(TRect dstRect, TRect srcRect, TvkBitmap& dst, const TvkBitmap& src, const TZudevDrawOptions& options);

} // namespace vk
