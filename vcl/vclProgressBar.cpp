/*
 * Wraps the system progress bar. Range, step, position and marquee interval live in fields and are
 * sent to the window whenever it exists, so CreateWnd sends them again for values set before the
 * window is made or kept across RecreateWnd. Smoothness, orientation and style are window styles
 * chosen in CreateParams, so changing any of them rebuilds the window.
 */
#include "vcl/vclProgressBar.h"

#include "vcl/vclCommonControls.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 16);
    SetColor(clBtnFace);
}

void TProgressBar::CreateParams(TCreateParams& params) {
    // The control class is readied before the class name below is used.
    InitCommonControl(ICC_PROGRESS_CLASS);
    TWinControl::CreateParams(params);
    params.BaseClassName = PROGRESS_CLASSW;
    if (smooth_)
        params.Style |= PBS_SMOOTH;
    if (orientation_ == TProgressBarOrientation::pbVertical)
        params.Style |= PBS_VERTICAL;
    if (style_ == TProgressBarStyle::pbstMarquee)
        params.Style |= PBS_MARQUEE;
}

void TProgressBar::CreateWnd() {
    TWinControl::CreateWnd();
    // The range goes before the position so that the position is not clipped by the old range.
    SendMessageW(Handle(), PBM_SETRANGE32, WPARAM(min_), LPARAM(max_));
    SendMessageW(Handle(), PBM_SETSTEP, WPARAM(step_), 0);
    SendMessageW(Handle(), PBM_SETPOS, WPARAM(position_), 0);
    if (style_ == TProgressBarStyle::pbstMarquee)
        SendMessageW(Handle(), PBM_SETMARQUEE, TRUE, LPARAM(marqueeInterval_));
}

void TProgressBar::SetRange(int min, int max) {
    // SetRange(50, 10) gives 10 to 50, and a position of 0 is clamped to 10.
    if (min > max)
        std::swap(min, max);
    min_ = min;
    max_ = max;
    position_ = std::clamp(position_, min_, max_);
    if (HandleAllocated()) {
        SendMessageW(Handle(), PBM_SETRANGE32, WPARAM(min_), LPARAM(max_));
        SendMessageW(Handle(), PBM_SETPOS, WPARAM(position_), 0);
    }
}

int TProgressBar::Position() {
    // Reads back the window's position in the normal style; a marquee keeps the stored field.
    if (HandleAllocated() && style_ == TProgressBarStyle::pbstNormal)
        position_ = int(SendMessageW(Handle(), PBM_GETPOS, 0, 0));
    return position_;
}

void TProgressBar::SetPosition(int value) {
    position_ = std::clamp(value, min_, max_);
    if (HandleAllocated())
        SendMessageW(Handle(), PBM_SETPOS, WPARAM(position_), 0);
}

void TProgressBar::SetStep(int value) {
    step_ = value;
    if (HandleAllocated())
        SendMessageW(Handle(), PBM_SETSTEP, WPARAM(step_), 0);
}

void TProgressBar::SetSmooth(bool value) {
    if (value == smooth_)
        return;
    smooth_ = value;
    RecreateWnd();
}

void TProgressBar::SetOrientation(TProgressBarOrientation value) {
    if (value == orientation_)
        return;
    orientation_ = value;
    RecreateWnd();
}

void TProgressBar::SetStyle(TProgressBarStyle value) {
    if (value == style_)
        return;
    style_ = value;
    RecreateWnd();
}

void TProgressBar::SetMarqueeInterval(int value) {
    // The interval is at least 1.
    marqueeInterval_ = std::max(1, value);
    if (HandleAllocated() && style_ == TProgressBarStyle::pbstMarquee)
        SendMessageW(Handle(), PBM_SETMARQUEE, TRUE, LPARAM(marqueeInterval_));
}

} // namespace vk
