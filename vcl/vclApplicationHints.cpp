// The application's hints: which control's hint to show, when, and where.
#include "vcl/vclApplication.h"

#include "vcl/vclHintWindow.h"
#include "vcl/vclWinControl.h"

namespace vk {

namespace {

// The control whose hint covers control: itself or the nearest parent that
// shows hints and has one.
TControl* FindHintControl(TControl* control) {
    // Walks up the parent chain. A control counts only when its ShowHint is on and the short part
    // of its Hint is not empty, so a null result means no control on the path has a hint to show.
    while (control && !(control->ShowHint() && !GetShortHint(control->Hint()).empty()))
        control = control->Parent();
    return control;
}

bool IsOurWindowAt(POINT screen) {
    // The point counts as ours only when TWinControl::FindControl maps the window under it to one
    // of the library's controls.
    HWND window = WindowFromPoint(screen);
    return window && TWinControl::FindControl(window) != nullptr;
}

} // namespace

void TApplication::SetShowHint(bool value) {
    if (value == showHint_)
        return;
    showHint_ = value;
    // Turning hints off also frees the hint window, so the next hint after turning them back on
    // gets a new one.
    if (!value) {
        CancelHint();
        hintWindow_.reset();
    }
}

void TApplication::SetHintWindowClass(THintWindowFactory factory) {
    // The current window came from the old factory, so it is dropped; ActivateHint calls the new
    // factory when the next hint shows.
    CancelHint();
    hintWindow_.reset();
    hintWindowClass_ = std::move(factory);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The pointer is cleared before HideHint runs, so nothing later reads a freed control.
    if (operation == TOperation::opRemove && component == hintControl_) {
        hintControl_ = nullptr;
        HideHint();
    }
}

void TApplication::SetHintControl(TControl* control) {
    if (control == hintControl_)
        return;
    // Moves the free notification from the old control to the new one, so at most one control is
    // watched.
    if (hintControl_)
        RemoveFreeNotification(hintControl_);
    hintControl_ = control;
    if (hintControl_)
        FreeNotification(hintControl_);
}

void TApplication::HideHint() {
    // Both timers are killed, so neither can fire once the hint is gone. The window object is kept
    // and only its handle is released.
    KillTimer(handle_, kHintShowTimer);
    KillTimer(handle_, kHintHideTimer);
    if (hintWindow_)
        hintWindow_->ReleaseHandle();
    hintActive_ = false;
}

void TApplication::CancelHint() {
    HideHint();
    SetHintControl(nullptr);
}

void TApplication::HintMouseMessage(TControl* control, TMessage& message) {
    if (!showHint_ || (hintWindow_ && control == hintWindow_.get()))
        return;
    switch (message.Msg) {
    case WM_MOUSEMOVE: {
        TControl* target = FindHintControl(control);
        if (target == hintControl_)
            return;
        // Moving from one hint to the next shows the next one almost at once.
        const bool wasShowing = hintActive_;
        HideHint();
        SetHintControl(target);
        if (target)
            SetTimer(handle_, kHintShowTimer, UINT(wasShowing ? HintShortPause : HintPause), nullptr);
        return;
    }
    case CM_MOUSELEAVE: {
        // Leaving for another of our controls is handled by its mouse move.
        POINT cursor{};
        // If the cursor position cannot be read, the hint is cancelled as if the mouse had left
        // our windows.
        if (hintControl_ && (!GetCursorPos(&cursor) || !IsOurWindowAt(cursor)))
            CancelHint();
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL: CancelHint(); return;
    default: return;
    }
}

void TApplication::OnHintTimer(UINT_PTR id) {
    KillTimer(handle_, id);
    if (id == kHintHideTimer) {
        HideHint(); // the control stays: resting on it does not bring the hint back
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ActivateHint(TPoint{cursor.x, cursor.y});
}

void TApplication::ActivateHint(TPoint cursorPos) {
    if (!showHint_ || !hintControl_)
        return;
    THintInfo info;
    info.HintControl = hintControl_;
    // The handler gets client coordinates, while cursorPos stays in screen coordinates for placing
    // the window.
    info.CursorPos = hintControl_->ScreenToClient(cursorPos);
    info.CursorRect = hintControl_->ClientRect();
    info.HintMaxWidth = Screen().Width();
    info.HideTimeout = HintHidePause;
    info.HintColor = clInfoBk;
    info.HintStr = GetShortHint(hintControl_->Hint());
    bool canShow = true;
    if (OnShowHint)
        OnShowHint(info.HintStr, canShow, info);
    if (!canShow || info.HintStr.empty()) {
        HideHint();
        return;
    }
    if (!hintWindow_)
        hintWindow_ = hintWindowClass_ ? hintWindowClass_() : std::make_unique<THintWindow>(nullptr);
    if (!hintWindow_)
        return;
    hintWindow_->SetColor(info.HintColor);
    TRect rect = hintWindow_->CalcHintRect(info.HintMaxWidth, info.HintStr);
    // Below the mouse pointer, clear of the arrow.
    const int below = GetSystemMetrics(SM_CYCURSOR) * 5 / 8;
    rect = Bounds(cursorPos.X, cursorPos.Y + below, rect.Width(), rect.Height());
    hintWindow_->ActivateHint(rect, info.HintStr);
    hintActive_ = true;
    // With a timeout of 0 or less no hide timer is set, so the hint stays until a move or a click
    // ends it.
    if (info.HideTimeout > 0)
        SetTimer(handle_, kHintHideTimer, UINT(info.HideTimeout), nullptr);
}

} // namespace vk
