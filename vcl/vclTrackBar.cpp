/*
 * Keeps every setting in its own fields so the slider can be rebuilt whenever its window is
 * recreated. CreateParams turns orientation, tick marks, tick style and slider visibility into
 * creation styles, so their setters recreate the window. CreateWnd then replays the numeric
 * settings and the manual ticks onto the new window. The other setters clamp their value and send
 * it straight to the window when a handle exists. Position reads back from the window, and
 * Dispatch compares that with the cached value on each scroll notification so that OnChange fires
 * only for real moves.
 */
#include "vcl/vclTrackBar.h"

#include "vcl/vclCommonControls.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TTrackBar::CreateParams(TCreateParams& params) {
    InitCommonControl(ICC_BAR_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = TRACKBAR_CLASSW;
    params.Style |= orientation_ == TTrackBarOrientation::trVertical ? TBS_VERT : TBS_HORZ;
    // Indexed by the TTickMark order: tmBottomRight gives TBS_BOTTOM, tmTopLeft gives TBS_TOP and
    // tmBoth gives TBS_BOTH, so this table must follow the enum's order.
    static constexpr DWORD kMarks[] = {TBS_BOTTOM, TBS_TOP, TBS_BOTH};
    params.Style |= kMarks[int(tickMarks_)];
    // tsManual adds no style, so its only ticks are the ones in ticks_, which are sent with
    // TBM_SETTIC.
    static constexpr DWORD kTicks[] = {TBS_NOTICKS, TBS_AUTOTICKS, 0};
    params.Style |= kTicks[int(tickStyle_)];
    // A fixed length lets ThumbLength size the thumb.
    params.Style |= TBS_ENABLESELRANGE | TBS_FIXEDLENGTH;
    if (!sliderVisible_)
        params.Style |= TBS_NOTHUMB;
}

void TTrackBar::CreateWnd() {
    TWinControl::CreateWnd();
    HWND window = Handle();
    // The range is sent before the position, so TBM_SETPOS is checked against the final range and
    // not against the window's starting one.
    SendMessageW(window, TBM_SETRANGEMIN, FALSE, min_);
    SendMessageW(window, TBM_SETRANGEMAX, FALSE, max_);
    SendMessageW(window, TBM_SETTICFREQ, WPARAM(frequency_), 0);
    SendMessageW(window, TBM_SETLINESIZE, 0, lineSize_);
    SendMessageW(window, TBM_SETPAGESIZE, 0, pageSize_);
    SendMessageW(window, TBM_SETSEL, FALSE, MAKELPARAM(selStart_, selEnd_));
    SendMessageW(window, TBM_SETPOS, TRUE, position_);
    SendMessageW(window, TBM_SETTHUMBLENGTH, WPARAM(thumbLength_), 0);
    // Only ticks inside the current range are in ticks_, because SetRange drops the others.
    for (int tick : ticks_)
        SendMessageW(window, TBM_SETTIC, 0, tick);
}

void TTrackBar::SetRange(int min, int max) {
    // For example, SetRange(10, 0) stores Min 0 and Max 10.
    if (min > max)
        std::swap(min, max);
    min_ = min;
    max_ = max;
    // Ticks the new range leaves out go, in the window too.
    const auto outside = [&](int tick) { return tick < min_ || tick > max_; };
    // This has to be worked out before the erase, because after remove_if there is no way to tell
    // whether anything went.
    const bool dropped = std::any_of(ticks_.begin(), ticks_.end(), outside);
    ticks_.erase(std::remove_if(ticks_.begin(), ticks_.end(), outside), ticks_.end());
    if (HandleAllocated()) {
        SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, min_);
        SendMessageW(Handle(), TBM_SETRANGEMAX, TRUE, max_);
        if (dropped) {
            // The window cannot take away a single tick, so it clears them all without redrawing,
            // adds back the ones that remain, and then repaints the whole control.
            SendMessageW(Handle(), TBM_CLEARTICS, FALSE, 0);
            for (int tick : ticks_)
                SendMessageW(Handle(), TBM_SETTIC, 0, tick);
            InvalidateRect(Handle(), nullptr, TRUE);
        }
    }
    // Pulls the cached position into the new range: with a position of 8, SetRange(0, 5) leaves it
    // at 5 and moves the window's thumb to match.
    SetPosition(position_);
}

int TTrackBar::Position() {
    if (HandleAllocated())
        position_ = int(SendMessageW(Handle(), TBM_GETPOS, 0, 0));
    return position_;
}

void TTrackBar::SetPosition(int value) {
    // A move made in code does not notify: OnChange is for the user's moves.
    position_ = std::clamp(value, min_, max_);
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_SETPOS, TRUE, position_);
}

void TTrackBar::SetFrequency(int value) {
    // A frequency below 1 becomes 1.
    frequency_ = std::max(1, value);
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_SETTICFREQ, WPARAM(frequency_), 0);
}

void TTrackBar::SetLineSize(int value) {
    lineSize_ = std::max(0, value);
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_SETLINESIZE, 0, lineSize_);
}

void TTrackBar::SetPageSize(int value) {
    pageSize_ = std::max(0, value);
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_SETPAGESIZE, 0, pageSize_);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
    if (value == orientation_)
        return;
    orientation_ = value;
    // Swaps width and height, so the default 150 by 45 horizontal bar becomes 45 by 150 when it
    // turns vertical.
    SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TTrackBar::SetTickMarks(TTickMark value) {
    if (value == tickMarks_)
        return;
    tickMarks_ = value;
    RecreateWnd();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
    if (value == tickStyle_)
        return;
    tickStyle_ = value;
    RecreateWnd();
}

void TTrackBar::SetTick(int value) {
    if (value < min_ || value > max_)
        return;
    // ticks_ stays in ascending order. lower_bound gives the place to insert and also finds a tick
    // that is already there, so a duplicate call changes nothing.
    const auto at = std::lower_bound(ticks_.begin(), ticks_.end(), value);
    if (at != ticks_.end() && *at == value)
        return;
    ticks_.insert(at, value);
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_SETTIC, 0, value);
}

void TTrackBar::SetSelection(int start, int end) {
    if (start > end)
        std::swap(start, end);
    selStart_ = start;
    selEnd_ = end;
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_SETSEL, TRUE, MAKELPARAM(selStart_, selEnd_));
}

void TTrackBar::SetSliderVisible(bool value) {
    if (value == sliderVisible_)
        return;
    sliderVisible_ = value;
    RecreateWnd();
}

void TTrackBar::SetThumbLength(int value) {
    // The value is clamped before the comparison, so 0 and 1 both count as equal to a stored
    // length of 1.
    value = std::max(1, value);
    if (value == thumbLength_)
        return;
    thumbLength_ = value;
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_SETTHUMBLENGTH, WPARAM(value), 0);
}

void TTrackBar::Changed() {
    if (OnChange)
        OnChange(this);
}

void TTrackBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_HSCROLL:
    case CN_VSCROLL: {
        // Position() refreshes position_ from the window, so the next notification compares
        // against this value. A page-up that is already at Min moves nothing and raises no
        // OnChange.
        const int before = position_;
        if (Position() != before)
            Changed();
        message.Result = 0;
        return;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
