/*
 * Drives a skinned check control's behaviour. Each message goes either to skin-command handling,
 * to the system button's own handling when unskinned, or to the skinned press, release, hover,
 * focus and enable handling here. Press sets pressed_. A left-button or Space release then toggles
 * through IvkCheckHost and fires the host's mouse-up or key-up event. Face changes call AdjustSize
 * and then Invalidate. TFreeWatch checks after each user handler, so nothing touches a freed host.
 */
#include "controls/checks/sCheckLogic.h"

#include "framework/sVclUtils.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

TsCheckLogic::TsCheckLogic(TButtonControl& host, TsCtrlSkinData& data, IvkCheckHost& checks, TInherited inherited)
    : host_(host), data_(data), checks_(checks), inherited_(std::move(inherited)),
      face_(host, data, checks, [this] {
          AdjustSize();
          Invalidate();
      }) {}

TsCheckLogic::~TsCheckLogic() { StopFade(); }

// ------------------------------------------------------------------ state and size

void TsCheckLogic::Invalidate() {
    // The skin repaints from its cache. Unskinned, the system window must be invalidated as well.
    data_.BackgroundChanged = true;
    data_.RequestRepaint();
    if (!Skinned())
        host_.Invalidate();
}

void TsCheckLogic::SetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    AdjustSize();
}

void TsCheckLogic::SetReadOnly(bool value) {
    if (value == readOnly_)
        return;
    readOnly_ = value;
    // Clearing pressed_ means a press already under way does not toggle on release, since Release
    // does nothing without it.
    pressed_ = false;
    Invalidate();
}

int TsCheckLogic::SkinState() const {
    const TsGeneralData* section = data_.Section();
    // Without a section, two states are assumed. The hot state 1 needs an active, editable
    // control, and a single-state section always gives 0.
    const int states = section ? std::max(1, int(section->States)) : 2;
    return std::min(data_.IsActive() && !readOnly_ ? 1 : 0, states - 1);
}

// Frames follow the strip order: 0 normal, 1 hot (active and editable), 2 pressed.
int TsCheckLogic::GlyphFrame() const { return pressed_ ? 2 : data_.IsActive() && !readOnly_ ? 1 : 0; }

void TsCheckLogic::PaintContent(TvkBitmap& cache, int state) {
    // A read-only control never gets the hot caption colours.
    face_.Paint(cache, GlyphFrame(), state > 0 && !readOnly_);
}

void TsCheckLogic::AdjustSize() {
    // adjusting_ stops a nested call in case SetBounds leads back here. Loading, reading and
    // destroying controls keep their bounds.
    if (!autoSize_ || adjusting_ || host_.HasState(csLoading | csReading | csDestroying))
        return;
    adjusting_ = true;
    const TSize size = face_.NaturalSize(Skinned());
    if (size.cx != host_.Width() || size.cy != host_.Height())
        host_.SetBounds(host_.Left(), host_.Top(), size.cx, size.cy);
    adjusting_ = false;
}

// ------------------------------------------------------------------ input

void TsCheckLogic::StopFade() {
    if (data_.FadeTimer)
        EndFade(data_.FadeTimer, data_);
}

void TsCheckLogic::RepaintNow() {
    data_.BackgroundChanged = true;
    // RDW_UPDATENOW paints at once rather than waiting for the next paint message.
    if (host_.HandleAllocated())
        RedrawWindow(host_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TsCheckLogic::Animate(TvkAnimatEvent event, bool half) {
    // When animation is allowed for this event, the change fades; otherwise the control repaints
    // immediately.
    if (AnimationAllowed(event, AnimatEvents, data_.SkinManager())) {
        ChangeStateAnimated(data_.FadeTimer, data_, half, 1);
        return;
    }
    RepaintNow();
}

void TsCheckLogic::Press() {
    pressed_ = true;
    Animate(aeMouseDown, true);
}

void TsCheckLogic::Release(TMessage& message, bool byKey) {
    // A release with no matching press, for example one that began elsewhere, neither toggles nor
    // fires events.
    if (!pressed_) {
        message.Result = 0;
        return;
    }
    pressed_ = false;
    const TFreeWatch watch(host_);
    // The toggle runs the program's click handler, which may free the control.
    checks_.ToggleByUser();
    if (watch.Freed())
        return;
    // A key release reports no shift state.
    const TShiftState shift = byKey ? 0 : KeysToShiftState(message.WParam);
    if (byKey) {
        WORD key = WORD(message.WParam);
        if (host_.OnKeyUp)
            host_.OnKeyUp(&host_, key, shift);
    } else if (host_.OnMouseUp) {
        host_.OnMouseUp(&host_, TMouseButton::mbLeft, shift, GET_X_LPARAM(message.LParam),
                        GET_Y_LPARAM(message.LParam));
    }
    if (watch.Freed())
        return;
    // A fade started from a cache of another size cannot blend into this one.
    if (data_.FadeTimer && data_.FadeTimer->FromImage().Width() != host_.Width()) {
        StopFade();
        RepaintNow();
    } else if (!data_.FadeTimer) {
        RepaintNow(); // the pressed look goes, whether the state changed or not
    }
    message.Result = 0;
}

void TsCheckLogic::FocusChange(TMessage& message) {
    const bool gained = message.Msg == WM_SETFOCUS;
    // Losing focus ends any fade before the inherited handling.
    if (!gained)
        StopFade();
    // When the inherited step returns false, nothing more is done.
    if (!InheritWithoutDrawing(host_, inherited_, message))
        return;
    data_.BackgroundChanged = true;
    // Losing focus also drops hover and pressed, so a pending press cannot toggle later.
    if (!gained) {
        data_.HasFocus = false;
        data_.MouseOver = false;
        pressed_ = false;
    }
    // A running fade is left to draw the change.
    if (!data_.FadeTimer)
        InvalidateRect(host_.Handle(), nullptr, FALSE);
}

void TsCheckLogic::SkinCommandMessage(TMessage& message) {
    const SkinCommand command = CommandOf(message);
    switch (command) {
    case SkinCommand::SetNewSkin:
    case SkinCommand::RemoveSkin:
    case SkinCommand::RefreshSkin:
    case SkinCommand::StopFade:
        // These commands end any fade before the inherited handler changes the skin under it.
        StopFade();
        break;
    default: break;
    }
    const TFreeWatch watch(host_);
    inherited_(message);
    if (watch.Freed() || !AcceptSkinCommand(message))
        return;
    // Commands from another skin manager are ignored.
    const bool ours = reinterpret_cast<RoZiroVudediz*>(message.LParam) == data_.SkinManager();
    if (!ours)
        return;
    if (command == SkinCommand::SetNewSkin || command == SkinCommand::RefreshSkin) {
        if (host_.HandleAllocated() && Skinned())
            SetThemeOf(host_.Handle(), false);
        AdjustSize();
    } else if (command == SkinCommand::RemoveSkin && host_.HandleAllocated()) {
        SetThemeOf(host_.Handle(), true);
        // The system's button shows the state again, which it was not told while skinned.
        SendMessageW(host_.Handle(), BM_SETCHECK, WPARAM(checks_.CheckState()), 0);
        AdjustSize();
        host_.Invalidate();
    }
}

// Without a skin the system's button does the work; ReadOnly keeps it from
// toggling by swallowing double clicks and the release of a press.
void TsCheckLogic::UnskinnedMessage(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDBLCLK:
        if (readOnly_) {
            message.Result = 0;
            return;
        }
        break;
    case WM_LBUTTONDOWN:
        pressed_ = true;
        break;
    case WM_LBUTTONUP:
    case WM_KEYUP:
        // Key-ups other than Space pass straight through.
        if (message.Msg == WM_KEYUP && message.WParam != VK_SPACE)
            break;
        pressed_ = false;
        // Read-only swallows the release that would complete the system button's click.
        if (readOnly_) {
            // The system's press ends without its click.
            if (host_.HandleAllocated())
                SendMessageW(host_.Handle(), BM_SETSTATE, FALSE, 0);
            if (GetCapture() == (host_.HandleAllocated() ? host_.Handle() : nullptr))
                ReleaseCapture();
            message.Result = 0;
            return;
        }
        break;
    case WM_KEYDOWN:
        if (message.WParam == VK_SPACE)
            pressed_ = true;
        break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // The caption or font is applied first, then the size is fitted to it.
        inherited_(message);
        AdjustSize();
        return;
    default: break;
    }
    inherited_(message);
}

void TsCheckLogic::WndProc(TMessage& message) {
    // During destruction every message goes straight to the inherited handler.
    if (host_.HasState(csDestroying)) {
        inherited_(message);
        return;
    }
    if (IsSkinMessage(message)) {
        SkinCommandMessage(message);
        return;
    }
    if (!Skinned()) {
        UnskinnedMessage(message);
        return;
    }
    const bool designing = host_.HasState(csDesigning);
    switch (message.Msg) {
    // While skinned, these are swallowed so the system does not draw its own look.
    case WM_ENABLE:
    case WM_NCPAINT:
        message.Result = 0;
        return;
    case WM_UPDATEUISTATE:
        // A UI-state update switches the theme off again.
        if (host_.HandleAllocated())
            SetThemeOf(host_.Handle(), false);
        break;
    case BM_SETCHECK:
        // The system's button is not told while skinned: it would draw itself
        // over the skin. The new state fades in instead.
        StopFade();
        message.Result = 0;
        if (!designing)
            Animate(aeMouseUp, true);
        else
            Invalidate();
        return;
    case BM_SETSTATE:
        message.Result = 0;
        return;
    case CM_MOUSEENTER: {
        const bool wasAbove = data_.MouseOver;
        const TFreeWatch watch(host_);
        inherited_(message);
        if (!watch.Freed() && host_.Enabled() && !designing && !wasAbove)
            Animate(aeMouseEnter, false);
        return;
    }
    case CM_MOUSELEAVE: {
        const TFreeWatch watch(host_);
        inherited_(message);
        if (watch.Freed())
            return;
        pressed_ = false;
        if (host_.Enabled() && !designing)
            Animate(aeMouseLeave, false);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Disabled controls, design time and automatic dragging leave the click to the inherited
        // handler.
        if (!host_.Enabled() || designing || host_.DragMode() != TDragMode::dmManual)
            break;
        message.Result = 0;
        // Read-only swallows the press completely, so no focus change and no events happen.
        if (readOnly_)
            return;
        Press();
        const TFreeWatch watch(host_);
        if (host_.CanFocus())
            host_.SetFocus();
        if (watch.Freed())
            return;
        // A double click counts as a press too, so a fast second click also toggles on release.
        if (message.Msg == WM_LBUTTONDBLCLK) {
            if (host_.OnDblClick)
                host_.OnDblClick(&host_);
        } else if (host_.OnMouseDown) {
            host_.OnMouseDown(&host_, TMouseButton::mbLeft, KeysToShiftState(message.WParam),
                              GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        }
        return;
    }
    case WM_LBUTTONUP:
        if (!host_.Enabled() || designing)
            break;
        message.Result = 0;
        if (!readOnly_)
            Release(message, false);
        return;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        if (message.WParam != VK_SPACE)
            break;
        message.Result = 0;
        if (readOnly_)
            return;
        if (message.Msg == WM_KEYUP) {
            Release(message, true);
            return;
        }
        if (message.LParam & (1 << 30)) // held down: the press is already on
            return;
        pressed_ = true;
        const TFreeWatch watch(host_);
        if (host_.CanFocus() && !host_.Focused())
            host_.SetFocus();
        if (watch.Freed())
            return;
        RepaintNow();
        // OnKeyDown takes the key by reference, hence the local variable.
        WORD key = VK_SPACE;
        if (host_.OnKeyDown)
            host_.OnKeyDown(&host_, key, 0);
        return;
    }
    case WM_CHAR:
        // Space is handled on key down and key up; its character message is swallowed.
        if (message.WParam == L' ') {
            message.Result = 0;
            return;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Without a handle, focus messages take the inherited path.
        if (host_.HandleAllocated()) {
            FocusChange(message);
            return;
        }
        break;
    case CM_ENABLEDCHANGED: {
        inherited_(message);
        // Disabling ends any fade. A press is dropped either way.
        if (!host_.Enabled())
            StopFade();
        pressed_ = false;
        Invalidate();
        return;
    }
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        inherited_(message);
        // A new caption or font may change the natural size, so the size is fitted before the
        // repaint.
        AdjustSize();
        Invalidate();
        return;
    case WM_SETTEXT:
        // The skin paints the new caption again.
        InheritWithoutDrawing(host_, inherited_, message);
        return;
    default: break;
    }
    inherited_(message);
}

} // namespace vk
