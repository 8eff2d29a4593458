#pragma once
// What the gauge and the progress bar paint alike: the filled part from the
// progress section of the skin.

#include "framework/sCommonData.h"
#include "paint/sZudevGraph.h"

#include <string>

namespace vk {

// The section for the filled part: the control's own choice, else
// "PROGRESSV" for vertical bars and "PROGRESSH" for the rest; -1: none.
int ProgressSectionIndex(const TsCommonData& data, const std::string& progressSkin, bool vertical);

// The filled part over rect of the cached image; without a progress section
// it is filled with fallback.
void PaintProgressPart(const TsCommonData& data, TvkBitmap& cache, const std::string& progressSkin, bool vertical,
                       TRect rect, TColor fallback);

// The inner rectangle of a range control: inside its section's border.
TRect RangeInnerRect(const TsCommonData& data, int width, int height);

} // namespace vk
