#pragma once
// Moving and sizing a form by an inverted frame drawn on the desktop: the
// form stays where it is while the mouse moves, and gets the final
// rectangle once, when the button is released.

#include "paint/vkTypes.h"

#include <windows.h>

namespace vk {

// The rectangle a drag of delta makes of start: HTCAPTION moves it; the
// sizing codes (HTLEFT .. HTBOTTOMRIGHT) move their edges, never making it
// smaller than minSize (the opposite edges stay).
TRect TrackedRect(TRect start, int hitCode, TPoint delta, TSize minSize);

class TvkFrameTracker {
public:
    TvkFrameTracker() = default;
    ~TvkFrameTracker() { Cancel(); }
    TvkFrameTracker(const TvkFrameTracker&) = delete;
    TvkFrameTracker& operator=(const TvkFrameTracker&) = delete;

    bool Active() const { return desktop_ != nullptr; }
    // Takes the desktop's DC and draws the first frame.
    void Start(TRect windowRect, int hitCode, TPoint cursor, TSize minSize);
    // The frame follows the cursor (screen coordinates).
    void Follow(TPoint cursor);
    // Erases the frame and gives the DC back; the rectangle to apply, or an
    // empty one when nothing is to change.
    TRect Finish();
    void Cancel();

private:
    void Draw(const TRect& r);
    HDC desktop_ = nullptr;
    int saved_ = 0;
    TRect start_, current_;
    int code_ = 0;
    TPoint origin_;
    TSize min_;
    bool moved_ = false;
};

} // namespace vk
