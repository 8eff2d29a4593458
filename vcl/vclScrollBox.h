#pragma once
// The scroll box: a scrolling container with a border, scrolling its
// children by itself (AutoScroll on).

#include "vcl/vclEdit.h"
#include "vcl/vclScrollingWinControl.h"

namespace vk {

class TScrollBox : public TScrollingWinControl {
    VK_CLASS(TScrollBox, TScrollingWinControl)
public:
    explicit TScrollBox(TComponent* owner);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

} // namespace vk
