#pragma once
// Where a glyph and a caption go in a button-like area: pure arithmetic over
// sizes, shared by every control that shows a picture beside its text.

#include "paint/vkTypes.h"

namespace vk {

// Where the glyph stands relative to the text.
enum TGlyphPlacement : int { gpLeftOfText = 0, gpRightOfText = 1, gpAboveText = 2, gpBelowText = 3 };
// How the pair is aligned along a horizontal layout.
enum TGlyphTextAlignment : int { gaLeft = 0, gaRight = 1, gaCenter = 2 };

struct TGlyphTextPlaces {
    TRect TextRect;
    TPoint GlyphPos;
};

// margin and spacing of -1 are computed from the free room along the layout
// direction (see the .cpp). rightToLeft exchanges left and right placements.
// Vertical placements centre the pair vertically and each part horizontally;
// margin and alignment do not apply to them.
TGlyphTextPlaces ArrangeGlyphAndText(TRect client, TSize glyph, TSize text, bool rightToLeft, int spacing, int margin,
                                     int alignment, int placement);

} // namespace vk
