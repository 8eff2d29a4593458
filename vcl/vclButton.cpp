#include "vcl/vclButton.h"

namespace vk {

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = L"BUTTON";
    params.Style |= (active_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TButton::CreateWnd() {
    TWinControl::CreateWnd();
    active_ = default_;
    SetButtonStyle(active_);
}

void TButton::SetButtonStyle(bool asDefault) {
    if (!HandleAllocated())
        return;
    const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
    const LONG type = style & BS_TYPEMASK;
    // Owner-drawn and other kinds keep their type; only push buttons show the default frame.
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
        return;
    const LONG wanted = asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (type != wanted)
        SendMessageW(Handle(), BM_SETSTYLE, wanted, TRUE);
}

void TButton::SetDefault(bool value) {
    default_ = value;
    if (!HandleAllocated())
        return;
    // Recompute as if the focus had just moved to the focused control.
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    auto* focusedButton = dynamic_cast<TButton*>(focused);
    active_ = focusedButton ? focusedButton == this : value;
    SetButtonStyle(active_);
}

void TButton::Click() {
    if (TCustomForm* form = GetParentForm(this))
        form->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == BN_CLICKED)
            Click();
        return;
    case CM_DIALOGKEY: {
        const bool enter = message.WParam == VK_RETURN && active_;
        const bool escape = message.WParam == VK_ESCAPE && cancel_;
        if ((enter || escape) && (KeyDataToShiftState(message.LParam) & (ssShift | ssCtrl | ssAlt)) == 0 &&
            CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
        break;
    }
    case CM_FOCUSCHANGED: {
        auto* focused = dynamic_cast<TButton*>(reinterpret_cast<TWinControl*>(message.LParam));
        active_ = focused ? focused == this : default_;
        SetButtonStyle(active_);
        return;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
