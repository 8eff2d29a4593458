/*
 * A base for check boxes and radio buttons built on the system "BUTTON" class. CreateParams turns
 * caption side and wrapping into style bits, so changing either recreates the window. Dispatch
 * turns a reflected click and a caption accelerator into one call to Clicked, which each subclass
 * implements.
 */
#include "vcl/vclButtonControl.h"

#include "vcl/vclText.h"

namespace vk {

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetColor(clBtnFace);
}

void TButtonControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = L"BUTTON";
    // Right of the box is the system default, so only a left caption needs a bit.
    if (alignment_ == TAlignment::taLeftJustify)
        params.Style |= BS_LEFTTEXT;
    if (wordWrap_)
        params.Style |= BS_MULTILINE;
}

void TButtonControl::SetAlignment(TAlignment value) {
    // taCenter is ignored, since a box has only two sides to put its caption on.
    if (value == TAlignment::taCenter || value == alignment_)
        return;
    alignment_ = value;
    // The side is a creation style, so the window is rebuilt to take it.
    RecreateWnd();
}

void TButtonControl::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    RecreateWnd();
}

void TButtonControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // BN_DOUBLECLICKED is left alone: the mouse message already made the double click.
        if (HIWORD(message.WParam) == BN_CLICKED)
            Clicked();
        return;
    case CM_DIALOGCHAR: {
        // "&Name" acts on Alt+N.
        if (IsAccel(unsigned(message.WParam), Caption()) && CanFocus()) {
            SetFocus();
            // SetFocus can be refused, so Clicked runs only once the focus has landed. Result 1
            // marks the key as taken.
            if (Focused())
                Clicked();
            message.Result = 1;
            return;
        }
        break;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
