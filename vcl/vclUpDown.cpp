/*
 * Wraps the system up-down (spin) control as a windowed control that keeps its range, position,
 * step and style flags in fields, so they hold even while no window exists. CreateParams turns the
 * flags into window styles, and CreateWnd pushes the range, step, position and buddy into each new
 * window. Setters either send the same messages to a live window or, for flags taken from
 * CreateParams, call RecreateWnd. Position reads the live window back into the cache, and Dispatch
 * answers the reflected notify and scroll messages by raising OnChanging and OnClick.
 */
#include "vcl/vclUpDown.h"

#include "vcl/vclCommonControls.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csCaptureMouse | csDoubleClicks);
    SetBounds(0, 0, 17, 25);
    SetColor(clBtnFace);
}

void TUpDown::CreateParams(TCreateParams& params) {
    // The common-controls class must be loaded before RegisterWindowClass asks the system for
    // UPDOWN_CLASSW to superclass it.
    InitCommonControl(ICC_UPDOWN_CLASS);
    TWinControl::CreateParams(params);
    params.BaseClassName = UPDOWN_CLASSW;
    // UDS_SETBUDDYINT makes the control write its position as text into the buddy window.
    params.Style |= UDS_SETBUDDYINT;
    // Alignment styles matter only with a buddy, so they are added only while Associate is set.
    if (associate_)
        params.Style |= alignButton_ == TUDAlignButton::udRight ? UDS_ALIGNRIGHT : UDS_ALIGNLEFT;
    if (orientation_ == TUDOrientation::udHorizontal)
        params.Style |= UDS_HORZ;
    if (arrowKeys_)
        params.Style |= UDS_ARROWKEYS;
    // Thousands true leaves separators on; only false adds UDS_NOTHOUSANDS.
    if (!thousands_)
        params.Style |= UDS_NOTHOUSANDS;
    if (wrap_)
        params.Style |= UDS_WRAP;
}

void TUpDown::CreateWnd() {
    TWinControl::CreateWnd();
    // Range, step and position kept in fields while no window existed are copied into the new
    // window here.
    SendMessageW(Handle(), UDM_SETRANGE32, WPARAM(min_), LPARAM(max_));
    // One acceleration entry starting at zero seconds, so every step moves by Increment.
    UDACCEL accel{0, UINT(increment_)};
    SendMessageW(Handle(), UDM_SETACCEL, 1, LPARAM(&accel));
    SendMessageW(Handle(), UDM_SETPOS32, 0, LPARAM(position_));
    if (associate_)
        SendMessageW(Handle(), UDM_SETBUDDY, WPARAM(associate_->Handle()), 0);
}

void TUpDown::SetMin(int value) {
    if (value == min_)
        return;
    min_ = value;
    if (HandleAllocated())
        SendMessageW(Handle(), UDM_SETRANGE32, WPARAM(min_), LPARAM(max_));
    // Re-applying the position clamps it into the new range, and Position() first reads the window
    // so a user's change is kept. Example: range 0..100, position 80, SetMax(50) gives position
    // 50.
    SetPosition(Position());
}

void TUpDown::SetMax(int value) {
    if (value == max_)
        return;
    max_ = value;
    if (HandleAllocated())
        SendMessageW(Handle(), UDM_SETRANGE32, WPARAM(min_), LPARAM(max_));
    SetPosition(Position());
}

int TUpDown::Position() {
    if (HandleAllocated()) {
        BOOL failed = FALSE;
        // UDM_GETPOS32 reports failure through failed; then the cached position_ stays the answer.
        const int value = int(SendMessageW(Handle(), UDM_GETPOS32, 0, LPARAM(&failed)));
        if (!failed)
            position_ = value;
    }
    return position_;
}

void TUpDown::SetPosition(int value) {
    // A range may run backwards (Min > Max); Min = Max leaves one value.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    position_ = value;
    if (HandleAllocated())
        SendMessageW(Handle(), UDM_SETPOS32, 0, LPARAM(value));
}

void TUpDown::SetIncrement(int value) {
    // Zero is ignored, so Increment never becomes 0.
    if (value == increment_ || value == 0)
        return;
    increment_ = value;
    if (HandleAllocated()) {
        // The window gets the magnitude of the step.
        UDACCEL accel{0, UINT(std::abs(increment_))};
        SendMessageW(Handle(), UDM_SETACCEL, 1, LPARAM(&accel));
    }
}

void TUpDown::SetOrientation(TUDOrientation value) {
    if (value == orientation_)
        return;
    orientation_ = value;
    // Width and height swap so the buttons keep their shape, e.g. 17×25 becomes 25×17.
    SetBounds(Left(), Top(), Height(), Width());
    // The style flags come only from CreateParams, so a new window is needed for the change to
    // apply.
    RecreateWnd();
}

void TUpDown::SetAlignButton(TUDAlignButton value) {
    if (value == alignButton_)
        return;
    alignButton_ = value;
    RecreateWnd();
}

void TUpDown::SetWrap(bool value) {
    if (value == wrap_)
        return;
    wrap_ = value;
    RecreateWnd();
}

void TUpDown::SetArrowKeys(bool value) {
    if (value == arrowKeys_)
        return;
    arrowKeys_ = value;
    RecreateWnd();
}

void TUpDown::SetThousands(bool value) {
    if (value == thousands_)
        return;
    thousands_ = value;
    RecreateWnd();
}

void TUpDown::SetAssociate(TWinControl* control) {
    // An up-down can't be its own buddy.
    if (control == this)
        return;
    if (associate_)
        associate_->RemoveFreeNotification(this);
    associate_ = control;
    if (control)
        control->FreeNotification(this);
    if (!HandleAllocated())
        return;
    // The alignment style is read when the buddy is set: make the window anew.
    RecreateWnd();
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // A destroyed buddy is forgotten, and the window is told to drop it unless this control is
    // itself being destroyed.
    if (operation == TOperation::opRemove && component == associate_) {
        associate_ = nullptr;
        if (HandleAllocated() && !HasState(csDestroying))
            SendMessageW(Handle(), UDM_SETBUDDY, 0, 0);
    }
}

void TUpDown::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        // UDN_DELTAPOS comes before the position changes; a result of 1 refuses the change.
        if (header->code == UDN_DELTAPOS) {
            bool allow = true;
            if (OnChanging)
                OnChanging(this, allow);
            message.Result = allow ? 0 : 1;
            return;
        }
        break;
    }
    case CN_HSCROLL:
    case CN_VSCROLL:
        // Only SB_THUMBPOSITION raises OnClick; the direction comes from comparing the cached
        // position with the window's. Example: cache 4, window 5 gives btNext.
        if (LOWORD(message.WParam) == SB_THUMBPOSITION) {
            const int old = position_;
            const int now = Position();
            if (OnClick && now != old)
                OnClick(this, now > old ? TUDBtnType::btNext : TUDBtnType::btPrev);
        }
        // Reflected scroll messages end here and never reach TWinControl::Dispatch.
        message.Result = 0;
        return;
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
