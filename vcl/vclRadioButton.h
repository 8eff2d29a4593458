#pragma once
// The radio button: a superclass of the system radio button. Checking one
// unchecks the radio buttons beside it in the same parent.

#include "vcl/vclButtonControl.h"

namespace vk {

class TRadioButton : public TButtonControl {
    VK_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* owner);

    bool Checked() const { return checked_; }
    // Checking fires OnClick and unchecks the siblings.
    virtual void SetChecked(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Clicked() override { SetChecked(true); }

private:
    bool checked_ = false;
};

} // namespace vk
