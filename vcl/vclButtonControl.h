#pragma once
// What check boxes and radio buttons share: a system button whose caption
// stands beside its box (right or left, on one line or wrapped), that reacts
// to a click and to its caption's accelerator in the same way.

#include "vcl/vclLabel.h"
#include "vcl/vclWinControl.h"

namespace vk {

class TButtonControl : public TWinControl {
    VK_CLASS(TButtonControl, TWinControl)
public:
    explicit TButtonControl(TComponent* owner);
    void Dispatch(TMessage& message) override;

    // taRightJustify puts the caption right of the box; taLeftJustify left of it.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

protected:
    // The "BUTTON" class with the caption's side and wrapping; the kind of box is the caller's.
    void CreateParams(TCreateParams& params) override;
    // A click, or Alt with the caption's accelerator once focused.
    virtual void Clicked() = 0;

private:
    TAlignment alignment_ = TAlignment::taRightJustify;
    bool wordWrap_ = false;
};

} // namespace vk
