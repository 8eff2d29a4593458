#pragma once
// Where a button's glyph and caption go: the rules the bit and speed
// buttons (and the families built on them) share. Pure arithmetic.

#include "paint/vkTypes.h"

namespace vk {

enum class TvkGlyphLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };
enum class TvkBlockAlignment { Left, Right, Center };

struct TButtonLayoutInput {
    TRect Client;
    TSize Glyph;   // 0 x 0 without a glyph
    TSize Caption; // the measured caption
    bool RightToLeft = false;
    TvkGlyphLayout Layout = TvkGlyphLayout::GlyphLeft;
    int Margin = -1;  // -1: worked out from the free room
    int Spacing = 4;  // -1: worked out from the free room
    TvkBlockAlignment Alignment = TvkBlockAlignment::Center;
};

struct TButtonPlaces {
    TPoint GlyphPos;
    TRect CaptionRect;
};

TButtonPlaces CalcButtonLayout(const TButtonLayoutInput& in);

} // namespace vk
