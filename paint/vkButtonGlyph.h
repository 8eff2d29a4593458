#pragma once
// Classic button glyphs: a strip of frames side by side whose transparent
// colour is the colour of a frame's bottom-left pixel (glyphs without an
// alpha channel; 32-bit glyphs with alpha are drawn by the buttons themselves).

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

namespace vk {

// How a disabled glyph looks; bits of TButtonGlyphLook::DisabledKind.
using TsDisabledGlyphKinds = unsigned;
inline constexpr TsDisabledGlyphKinds dgBlended = 1u << 0;
inline constexpr TsDisabledGlyphKinds dgGrayed = 1u << 1;

struct TButtonGlyphLook {
    int Frames = 1;  // frames side by side in the glyph
    int State = 0;   // 0 normal, 1 hot, 2 pressed
    bool Down = false;
    bool Enabled = true;
    int Blend = 0;   // percent of the destination that shows through in the normal state
    TsDisabledGlyphKinds DisabledKind = 0;
    // The glyph came from a 16-colour picture: such strips have no hot frame.
    bool SixteenColours = false;
};

// The frame a look shows.
int ButtonGlyphFrame(const TButtonGlyphLook& look);

// Draws the frame for the look at dstRect's top-left corner.
void DrawButtonGlyph(const TvkBitmap& glyph, TvkBitmap& dst, TRect dstRect, const TButtonGlyphLook& look);

} // namespace vk
