/*
 * A three-state check box whose state lives in the control, not the window. SetState copies the
 * state to the window when one exists and fires Click. A click or accelerator arrives through
 * Clicked and Toggle and advances the state.
 */
#include "vcl/vclCheckBox.h"

namespace vk {

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    // Not the automatic kind: the control decides the next state (AllowGrayed).
    params.Style |= BS_3STATE;
}

void TCheckBox::CreateWnd() {
    TButtonControl::CreateWnd();
    // A recreated window starts unchecked, so the kept state is sent again. The enum's order
    // matches the unchecked, checked, indeterminate values.
    SendMessageW(Handle(), BM_SETCHECK, WPARAM(state_), 0);
}

void TCheckBox::SetState(TCheckBoxState state) {
    // Setting the current state changes nothing and fires no Click.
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
        // With AllowGrayed the cycle is unchecked, grayed, checked.
        SetState(allowGrayed_ ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
    }
}

} // namespace vk
