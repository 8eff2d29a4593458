#pragma once
// The paint box: a graphic control whose painting is its OnPaint handler,
// drawing on Canvas.

#include "vcl/vclControl.h"

namespace vk {

class TPaintBox : public TGraphicControl {
    VK_CLASS(TPaintBox, TGraphicControl)
public:
    explicit TPaintBox(TComponent* owner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

} // namespace vk
