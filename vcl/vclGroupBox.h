#pragma once
// The group box: a container that paints an etched frame with its caption
// in the top edge; its client area starts below the caption.

#include "vcl/vclWinControl.h"

namespace vk {

class TGroupBox : public TCustomControl {
    VK_CLASS(TGroupBox, TCustomControl)
public:
    explicit TGroupBox(TComponent* owner);
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    TRect AdjustClientRect(TRect rect) const override;
    // The caption's height in the control's font.
    int CaptionHeight() const;
};

} // namespace vk
