#include "vcl/vclCheckBox.h"

#include <cwctype>

namespace vk {

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TCheckBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = L"BUTTON";
    // Not the automatic kind: the control decides the next state (AllowGrayed).
    params.Style |= BS_3STATE;
    if (alignment_ == TAlignment::taLeftJustify)
        params.Style |= BS_LEFTTEXT;
    if (wordWrap_)
        params.Style |= BS_MULTILINE;
}

void TCheckBox::CreateWnd() {
    TWinControl::CreateWnd();
    SendMessageW(Handle(), BM_SETCHECK, WPARAM(state_), 0);
}

void TCheckBox::SetState(TCheckBoxState state) {
    if (state == state_)
        return;
    state_ = state;
    if (HandleAllocated())
        SendMessageW(Handle(), BM_SETCHECK, WPARAM(state_), 0);
    if (!settingState_)
        Click();
}

void TCheckBox::Toggle() {
    switch (state_) {
    case TCheckBoxState::cbUnchecked:
        SetState(allowGrayed_ ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
    }
}

void TCheckBox::SetAlignment(TAlignment value) {
    if (value == TAlignment::taCenter || value == alignment_)
        return;
    alignment_ = value;
    RecreateWnd();
}

void TCheckBox::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    RecreateWnd();
}

void TCheckBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // BN_DOUBLECLICKED is left alone: the mouse message already made the double click.
        if (HIWORD(message.WParam) == BN_CLICKED)
            Toggle();
        return;
    case CM_DIALOGCHAR: {
        // "&Name" toggles the box on Alt+N.
        const std::string caption = Caption();
        const std::size_t amp = caption.find('&');
        if (amp != std::string::npos && amp + 1 < caption.size() && CanFocus() &&
            std::towupper(wint_t(message.WParam)) ==
                std::towupper(wint_t(static_cast<unsigned char>(caption[amp + 1])))) {
            SetFocus();
            if (Focused())
                Toggle();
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
