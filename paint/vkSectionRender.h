#pragma once
// One section painted alone on a plain parent colour: what a control of that
// section shows before its caption, as a picture for tools and previews.

#include "paint/vkBitmap.h"
#include "skin/vkSkin.h"

namespace vk {

// A 32-bit picture of the given size; the parent's background is parentColor.
// Nothing but the parent colour when the section index is invalid.
TvkBitmap RenderSection(const TvkSkin& skin, int sectionIndex, TSize size, int state, TColor parentColor);

} // namespace vk
