#pragma once
// The splitter: an aligned graphic control that resizes the control it sits
// against (the one before it along its edge) while the mouse drags it.

#include "vcl/vclControl.h"

namespace vk {

class TSplitter : public TGraphicControl {
    VK_CLASS(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* owner);
    void SetBounds(int left, int top, int width, int height) override;

    // The smallest size of the resized control and of what is left beyond the splitter.
    int MinSize() const { return minSize_; }
    void SetMinSize(int value) { minSize_ = value < 1 ? 1 : value; }
    // The control the splitter resizes now, or nullptr.
    TControl* FindControl() const;

    // Asked with the wanted new size; change it or clear accept.
    std::function<void(TObject*, int& newSize, bool& accept)> OnCanResize;
    TNotifyEvent OnMoved;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool Vertical() const;
    // The new size for a drag delta, bounded by MinSize on both sides.
    int BoundedSize(int delta) const;

    int minSize_ = 30;
    TControl* control_ = nullptr;
    TPoint downAt_{};
    int startSize_ = 0;
    int maxSize_ = 0;
};

} // namespace vk
