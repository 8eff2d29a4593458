#pragma once
// The parts of a skinned scroll bar painted into a bitmap: the track in two
// pieces around the thumb, the two arrow buttons with their glyphs and the
// thumb, each in its own state. The scroll bars of wrapped windows and the
// skinned scroll-bar control both paint through it, so the two look alike.

#include "paint/sZudevGraph.h"
#include "paint/vkScrollGeometry.h"

namespace vk {

class TvkSkin;

struct TvkScrollBarLook {
    const TvkSkin* Skin = nullptr;
    TvkBitmap* Target = nullptr;
    // What shows through transparent parts, and the target's place in it.
    TCacheInfo Parent{};
    TPoint ParentOffset{};
    bool Horizontal = true;
    // The parts along the bar; Origin is the target's first pixel in the
    // same coordinates.
    TvkBarGeometry Geometry{};
    int Origin = 0;
    // States (0 normal, 1 hot, 2 pressed) by part: first arrow, second
    // arrow, track before the thumb, track after it, thumb.
    int FirstArrow = 0, SecondArrow = 0, PageBefore = 0, PageAfter = 0, Thumb = 0;
    // Colours of a part the skin has no section for.
    TColor Color = 0, HotColor = 0;
};

void PaintScrollBarParts(const TvkScrollBarLook& look);

} // namespace vk
