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

// The caption of skinData's host in rect (flags: the platform's text-format
// flags). Without skin, or with a custom font while enabled, the canvas
// draws it as it is. The canvas's font, brush and clipping are as before
// afterwards. Returns 0.
int WriteControlText(TCanvas& canvas, const std::string& text, bool enabled, bool hot, TsCommonData& skinData,
                     unsigned flags, TRect rect);

// Text in the font colour of a section of manager (nullptr: the default
// manager) for the state, its contour drawn first; disabled, in the font
// colour mixed 40 % into the section's colour. Nothing for empty text or an
// invalid section.
void WriteSectionText(TCanvas& canvas, const std::string& text, bool enabled, const RoZiroVudediz* manager, bool hot,
                      int sectionIndex, unsigned flags, TRect rect);

} // namespace vk
