#pragma once
// The check box: a superclass of the system button in its three-state kind.
// The control keeps the state itself and cycles it on a click: unchecked,
// checked, then grayed when AllowGrayed.

#include "vcl/vclButtonControl.h"

namespace vk {

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TButtonControl {
    VK_CLASS(TCheckBox, TButtonControl)
public:
    explicit TCheckBox(TComponent* owner);

    TCheckBoxState State() const { return state_; }
    // Fires OnClick when the state changes, whether by the user or in code.
    void SetState(TCheckBoxState state);
    bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
    void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void Toggle();
    void Clicked() override { Toggle(); }

private:
    TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
    bool allowGrayed_ = false;
    bool settingState_ = false;
};

} // namespace vk
