#include "vcl/vclRadioButton.h"

#include <cwctype>

namespace vk {

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 113, 17);
    SetColor(clBtnFace);
}

void TRadioButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = L"BUTTON";
    // Not the automatic kind: siblings are unchecked by the control, which
    // knows its parent's list, not by the system's dialog-group walk.
    params.Style |= BS_RADIOBUTTON;
    if (alignment_ == TAlignment::taLeftJustify)
        params.Style |= BS_LEFTTEXT;
    if (wordWrap_)
        params.Style |= BS_MULTILINE;
}

void TRadioButton::CreateWnd() {
    TWinControl::CreateWnd();
    SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    // Only the checked one is a tab stop, as in a dialog's radio group.
    SetTabStop(value);
    if (HandleAllocated())
        SendMessageW(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!value)
        return;
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i)); sibling && sibling != this)
                sibling->SetChecked(false);
    Click();
}

void TRadioButton::SetAlignment(TAlignment value) {
    if (value == TAlignment::taCenter || value == alignment_)
        return;
    alignment_ = value;
    RecreateWnd();
}

void TRadioButton::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    RecreateWnd();
}

void TRadioButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // BN_DOUBLECLICKED is left alone: the mouse message already made the double click.
        if (HIWORD(message.WParam) == BN_CLICKED)
            SetChecked(true);
        return;
    case CM_DIALOGCHAR: {
        const std::string caption = Caption();
        const std::size_t amp = caption.find('&');
        if (amp != std::string::npos && amp + 1 < caption.size() && CanFocus() &&
            std::towupper(wint_t(message.WParam)) ==
                std::towupper(wint_t(static_cast<unsigned char>(caption[amp + 1])))) {
            SetFocus();
            if (Focused())
                SetChecked(true);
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
