#pragma once
// The radio button: a superclass of the system radio button. Checking one
// unchecks the radio buttons beside it in the same parent.

#include "vcl/vclLabel.h"
#include "vcl/vclWinControl.h"

namespace vk {

class TRadioButton : public TWinControl {
    VK_CLASS(TRadioButton, TWinControl)
public:
    explicit TRadioButton(TComponent* owner);
    void Dispatch(TMessage& message) override;

    bool Checked() const { return checked_; }
    // Checking fires OnClick and unchecks the siblings.
    virtual void SetChecked(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    bool checked_ = false;
    TAlignment alignment_ = TAlignment::taRightJustify;
    bool wordWrap_ = false;
};

} // namespace vk
