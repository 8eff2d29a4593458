/*
 * Drives a windowless push button through a small state machine: the mouse handlers move state_
 * between up, down and exclusive while dragging_ is set, and Paint draws the frame and hands the
 * face rectangle and state to the glyph. Group behaviour travels as a CM_BUTTONPRESSED broadcast
 * through the parent. A button that goes down broadcasts its group index and itself, and each
 * sibling with the same index rises and copies the sender's AllowAllUp. The group thus keeps one
 * pressed button and one shared setting. State changes only invalidate, and the drawing happens
 * later in Paint.
 */
#include "vcl/vclSpeedButton.h"

#include "vcl/vclWinControl.h"

#include <algorithm>

namespace vk {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 23, 22);
    SetControlStyle(csCaptureMouse | csDoubleClicks);
    SetParentFont(true);
    // Any change the glyph reports repaints the button.
    glyph_.OnChange = [this](TObject*) { Invalidate(); };
}

// Recomputes the resting face from Enabled and Down alone, dropping a held bsDown; it runs after a
// click ends and when the enabled state changes.
void TSpeedButton::RestState() {
    if (!Enabled())
        state_ = TButtonState::bsDisabled;
    else if (down_)
        state_ = TButtonState::bsExclusive;
    else
        state_ = TButtonState::bsUp;
}

void TSpeedButton::SetGroupIndex(int value) {
    if (value == groupIndex_)
        return;
    groupIndex_ = value;
    // Announcing under the new index lets the new group adopt this button's AllowAllUp and, when
    // this button is down, raise its down members.
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool value) {
    // Only a grouped button stays down.
    if (groupIndex_ == 0)
        value = false;
    if (value == down_)
        return;
    // The only pressed button of a group that may not be all up stays pressed.
    if (down_ && !allowAllUp_)
        return;
    down_ = value;
    if (value) {
        // Only an up face needs repainting here; a face already shown pressed looks the same when
        // it turns exclusive.
        if (state_ == TButtonState::bsUp)
            Invalidate();
        state_ = TButtonState::bsExclusive;
    } else {
        state_ = TButtonState::bsUp;
        Repaint();
    }
    // Only going down releases the siblings; rising needs no broadcast.
    if (value)
        UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool value) {
    if (value == allowAllUp_)
        return;
    allowAllUp_ = value;
    UpdateExclusive();
}

void TSpeedButton::SetFlat(bool value) {
    if (value == flat_)
        return;
    flat_ = value;
    Invalidate();
}

// Tells the siblings of the group that this one went down (or changed its
// AllowAllUp), so they rise and share the setting.
void TSpeedButton::UpdateExclusive() {
    if (groupIndex_ == 0 || !Parent())
        return;
    // WParam carries the group and LParam the sender, which receivers cast back to TSpeedButton.
    TMessage message{CM_BUTTONPRESSED, WPARAM(groupIndex_), LPARAM(this), 0};
    Parent()->Broadcast(message);
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The base handler may run user events that free this button; when Freed reports that, the
    // method returns before touching any member.
    const TFreeWatch watch(*this);
    TGraphicControl::MouseDown(button, shift, x, y);
    if (watch.Freed())
        return;
    if (button != TMouseButton::mbLeft || !Enabled())
        return;
    // A button already Down keeps its exclusive face while pressed; an up one shows bsDown at
    // once.
    if (!down_) {
        state_ = TButtonState::bsDown;
        Invalidate();
    }
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    const TFreeWatch watch(*this);
    TGraphicControl::MouseMove(shift, x, y);
    if (watch.Freed())
        return;
    if (!dragging_)
        return;
    const bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight();
    const TButtonState held = down_ ? TButtonState::bsExclusive : TButtonState::bsUp;
    // While the left button is held, leaving the client area shows the resting face and coming
    // back shows it pressed: an up button dragged to x = -1 shows bsUp, and back at x = 5 it shows
    // bsDown.
    const TButtonState wanted = inside ? TButtonState::bsDown : held;
    if (wanted != state_) {
        state_ = wanted;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const TFreeWatch watch(*this);
    TGraphicControl::MouseUp(button, shift, x, y);
    if (watch.Freed())
        return;
    if (!dragging_)
        return;
    dragging_ = false;
    const bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight();
    // An ungrouped button never stays down: it rises, and it clicks only when released over
    // itself.
    if (groupIndex_ == 0) {
        state_ = TButtonState::bsUp;
        Invalidate();
        if (inside)
            Click();
        return;
    }
    // A grouped button toggles on release inside. SetDown refuses to raise the last pressed one
    // when AllowAllUp is off, and RestState then shows whatever Down now is.
    if (inside)
        SetDown(!down_);
    RestState();
    Invalidate();
    if (inside)
        Click();
}

void TSpeedButton::Paint() {
    TCanvas& canvas = Canvas();
    HDC dc = canvas.Handle();
    const TRect client = ClientRect();
    RECT r{client.Left, client.Top, client.Right, client.Bottom};
    const bool pressed = state_ == TButtonState::bsDown || state_ == TButtonState::bsExclusive;
    if (flat_) {
        // Flat buttons show a frame only while the mouse is over them or they are pressed.
        if (pressed || (mouseIn_ && Enabled()))
            DrawEdge(dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0));
    }
    if (state_ == TButtonState::bsExclusive && !flat_) {
        // The checked look: a dithered face.
        RECT inner{client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2};
        FillRect(dc, &inner, GetSysColorBrush(COLOR_3DLIGHT));
    }
    // The glyph area is the client rect inset by 2; a pressed face shifts it one pixel right and
    // down, keeping its size.
    TRect face = Rect(client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2);
    if (pressed)
        face = Rect(face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1);
    canvas.Font().Assign(&Font());
    // A disabled button always draws the disabled glyph, whatever state_ holds.
    TButtonState shown = Enabled() ? state_ : TButtonState::bsDisabled;
    glyph_.Draw(canvas, face, Caption(), shown);
}

void TSpeedButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_BUTTONPRESSED: {
        auto* sender = reinterpret_cast<TSpeedButton*>(message.LParam);
        // Only siblings in the sender's group react, and the sender itself is skipped.
        if (int(message.WParam) == groupIndex_ && sender != this) {
            if (sender->Down() && down_) {
                down_ = false;
                state_ = TButtonState::bsUp;
                Invalidate();
            }
            allowAllUp_ = sender->AllowAllUp();
        }
        // The message is consumed here and never reaches the base class.
        return;
    }
    case CM_ENABLEDCHANGED:
        // Enabling or disabling changes the resting state, so it is recomputed.
        RestState();
        Invalidate();
        break;
    case CM_MOUSEENTER:
        mouseIn_ = true;
        if (flat_ && Enabled())
            Invalidate();
        break;
    case CM_MOUSELEAVE:
        mouseIn_ = false;
        if (flat_ && Enabled())
            Invalidate();
        break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED: Invalidate(); break;
    default: break;
    }
    TGraphicControl::Dispatch(message);
}

} // namespace vk
