#pragma once
// What shows through a skinned control: its parent's cached image or plain
// colour, asked for with GetBackground and GetBackgroundColor. Requests pass
// up through fully transparent containers; answers are valid only while the
// requester paints (a bitmap in an answer belongs to the container).

#include "framework/sMessages.h"
#include "paint/sZudevGraph.h"

#include <windows.h>

namespace vk {

class TControl;
class TsCommonData;

// Asks a parent control; true when it answered. With drawInto the
// background is drawn into info.DrawDC at info.R instead.
bool RequestControlBackground(TvkBackgroundInfo& info, TControl* parent, bool drawInto);
// The same for a parent window we know nothing of.
bool RequestWindowBackground(TvkBackgroundInfo& info, HWND parent, bool drawInto);

TCacheInfo InfoToCacheInfo(const TvkBackgroundInfo& info);
// What shows through the host of data, ready for painting.
TCacheInfo ParentCacheInfo(const TsCommonData& data);
TCacheInfo WindowParentCacheInfo(HWND window);

// A container's answer to a child's GetBackground.
void AnswerBackground(const TsCommonData& data, TvkBackgroundInfo& info, int state, HWND window);
// The colour of the host's background in a state.
TColor BackgroundColor(const TsCommonData& data, int state, HWND window = nullptr);
// A container's answer to GetBackgroundColor (for control hosts).
TColor AnswerBackgroundColor(const TsCommonData& data);

// clKeyColor for none.
TColor ControlBackgroundColor(TControl* control);
TColor WindowBackgroundColor(HWND window);
// The colour of an unskinned host.
TColor FallbackColor(const TsCommonData& data);

} // namespace vk
