#pragma once
// Takes a colour from the screen: the monitor is copied and shown in a
// borderless window over it, a small panel over the dialog's colour shape
// shows the pixel under the cursor; a click takes it, Escape takes nothing.

#include "vcl/vclForm.h"

namespace vk {

// True with color set when the user clicked a pixel; owner's monitor is copied.
bool PickScreenColor(HWND owner, TRect shapeOnScreen, TColor& color);

} // namespace vk
