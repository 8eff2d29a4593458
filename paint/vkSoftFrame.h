#pragma once
// A soft rounded halo inside a rectangle of a 32-bit bitmap, used to mark
// focus or selection without a hard line.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

namespace vk {

// thickness nested rounded rectangles, the outermost with corner radius
// roundness, tint the pixels towards colour, ring by ring more strongly: the
// innermost ring and everything inside it keep intensity percent of their
// own colour, what lies outside the outermost ring keeps all of it. Alpha is kept.
void DrawSoftFrame(TvkBitmap& bmp, TRect rect, int intensity, int roundness, int thickness, TColor color);

} // namespace vk
