#pragma once
// The dotted focus frame of skinned captions.

#include "paint/vkTypes.h"

namespace vk {

class TCanvas;

// Along each edge of rect (the right and bottom edges one pixel inside),
// counted from the edge's start: every third position gets colorA, the
// position before each of those colorB, the one after stays as it is.
void DrawDottedFrame(TCanvas& canvas, TRect rect, TColor colorB, TColor colorA);

} // namespace vk
