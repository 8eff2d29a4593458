/*
 * Makes a panel-like container that accepts child controls, scrolls automatically and draws a
 * sunken edge when its border style is single.
 */
#include "vcl/vclScrollBox.h"

namespace vk {

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetTabStop(false);
    SetAutoScroll(true);
}

void TScrollBox::CreateParams(TCreateParams& params) {
    TScrollingWinControl::CreateParams(params);
    // Keeps the box from painting over its child controls.
    params.Style |= WS_CLIPCHILDREN;
    if (borderStyle_ == TBorderStyle::bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    // The edge is an extended style set at creation, so the window is rebuilt to show the change.
    RecreateWnd();
}

} // namespace vk
