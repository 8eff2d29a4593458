#pragma once
// The picture of bit and speed buttons: their glyph (frames side by side)
// or, without one, a picture of their image list; drawn into the cached
// image with alpha, blended, grayed or mirrored as the button says.

#include "paint/vkButtonGlyph.h"
#include "vcl/vclBitmap.h"

namespace vk {

class TCustomImageList;

struct TsGlyphSource {
    TBitmap* Glyph = nullptr; // wins when not empty
    int NumGlyphs = 1;
    TCustomImageList* Images = nullptr;
    int ImageIndex = -1;
};

struct TsGlyphLook {
    int State = 0; // 0 normal, 1 hot, 2 pressed
    bool Enabled = true;
    int Blend = 0; // percent of what lies under that shows through, in the normal state
    bool Grayed = false;
    TsDisabledGlyphKinds DisabledKind = dgBlended;
    bool Reflected = false;
    bool Down = false;
};

// One frame's size; 0 x 0 when there is nothing to show.
TSize ButtonGlyphSize(const TsGlyphSource& source);
// Draws the frame for the look with its top-left corner at at.
void PaintButtonGlyph(TvkBitmap& target, TPoint at, const TsGlyphSource& source, const TsGlyphLook& look);

} // namespace vk
