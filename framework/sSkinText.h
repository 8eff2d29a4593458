#pragma once
// Text in skin colours: a control's caption in its section's font colour for
// the state, with the section's one-pixel contour and text glow, dimmed when
// disabled; and the same for a bare section of a manager.

#include "paint/vkTypes.h"

#include <string>

namespace vk {

class TCanvas;
class TsCommonData;
class RoZiroVudediz;

// Text in the font colour of a section of manager (nullptr: the default
// manager) for the state, its contour drawn first; disabled, in the font
// colour mixed 40 % into the section's colour. Nothing for empty text or an
// invalid section.
void WriteSectionText(TCanvas& canvas, const std::string& text, bool enabled, const RoZiroVudediz* manager, bool hot,
                      int sectionIndex, unsigned flags, TRect rect);

} // namespace vk
