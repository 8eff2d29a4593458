#pragma once
// The drag engine: one drag at a time in the program, from a control's
// BeginDrag until its drop or cancel. While a drag waits for the threshold
// or runs, every mouse message a control receives, and every message to the
// engine's own capture window, comes here first. The engine finds the
// control under the mouse (windowed or graphic), asks it whether it takes
// the drop, shows the drag or no-drop cursor, and sends the enter, move and
// leave steps, the drop and the end. Esc (wherever the keyboard focus is),
// a right press or a lost capture cancel the drag.

#include "vcl/vclControl.h"
#include "vcl/vclGdi.h"

namespace vk {

// A picture that follows the mouse while a drag runs: a pop-up of its own
// above every window, which the mouse passes through, so targets under it are
// found and repaint under it without leaving traces.
class TDragImage {
public:
    // Takes picture (size pixels); hotSpot is the point of the picture that
    // stays under the mouse. Nothing shows until the first MoveTo.
    TDragImage(TBitmapHandle picture, TSize size, TPoint hotSpot);
    ~TDragImage();
    TDragImage(const TDragImage&) = delete;
    TDragImage& operator=(const TDragImage&) = delete;
    // Shows the picture with its hot spot at this screen point.
    void MoveTo(TPoint screen);
    HWND Handle() const { return window_; }
    TSize Size() const { return size_; }
    TPoint HotSpot() const { return hotSpot_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint();
    TBitmapHandle picture_;
    TSize size_;
    TPoint hotSpot_;
    HWND window_ = nullptr;
};

// The drag cursor: an arrow carrying a small box, destroyed with its owner.
class TDragCursor {
public:
    TDragCursor();
    ~TDragCursor();
    TDragCursor(const TDragCursor&) = delete;
    TDragCursor& operator=(const TDragCursor&) = delete;
    HCURSOR Handle() const { return handle_; }

private:
    HCURSOR handle_;
};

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
