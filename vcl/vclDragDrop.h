#pragma once
// The drag engine: one drag at a time in the program, from a control's
// BeginDrag until its drop or cancel. While a drag waits for the threshold
// or runs, every mouse message a control receives, and every message to the
// engine's own capture window, comes here first. The engine finds the
// control under the mouse (windowed or graphic), asks it whether it takes
// the drop, shows the drag or no-drop cursor, and sends the enter, move and
// leave steps, the drop and the end. Esc, a right press or a lost capture
// cancel the drag.

#include "vcl/vclControl.h"

namespace vk {

// The control being dragged (also while waiting for the threshold), or nullptr.
TControl* DragControl();
// Starts a drag of source; start is the screen point the threshold counts
// from. A drag already running is cancelled first.
void StartDrag(TControl& source, TPoint start, bool immediate, int threshold);
// Ends the current drag, if any: dropped on the target under the mouse when
// drop is true and the target accepts, cancelled otherwise.
void FinishDrag(bool drop);
// The control a drag at this screen point is over: the enabled windowed
// control or its graphic child under the point; local gets the point in its
// client area.
TControl* FindDragTarget(TPoint screen, TPoint* local = nullptr);
// A message a control received while a drag is on: true when the drag used
// it and the control must not handle it.
bool DragHandlesMessage(TControl& receiver, TMessage& message);
// A control being destroyed leaves the drag; a dragged one cancels it.
void DragControlDestroyed(TControl& control);
// The distance the mouse must move with the button down before a drag starts.
TSize DefaultDragThreshold();

} // namespace vk
