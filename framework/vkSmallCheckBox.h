#pragma once
// The small check box drawn inside lists: the skin's small check glyphs when
// the manager has them, the platform's check box otherwise.

#include "paint/sZudevGraph.h"
#include "paint/vkTypes.h"

namespace vk {

class RoZiroVudediz;

enum TSmallCheckState : int { scUnchecked = 0, scChecked = 1, scGrayed = 2 };

// The glyph's frame width + 2 by its height when the manager is active and
// has a checked glyph; else the platform's check-box size.
TSize SmallCheckBoxSize(const RoZiroVudediz* manager);
// The platform's check-box size: a quarter of the width and a third of the
// height of its check-box bitmap, read on first use.
TSize PlatformCheckBoxSize();

// The glyph for the state centred in rect; without one, the check column
// gets the background from ci and the platform's check box centred in it.
void DrawSmallCheckBox(TRect rect, int checkState, bool enabled, const RoZiroVudediz* manager, const TCacheInfo& ci,
                       TvkBitmap& bmp);

} // namespace vk
