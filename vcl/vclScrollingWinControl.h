#pragma once
// Containers whose children may lie beyond the client area: their scroll
// bars move the children. With AutoScroll the ranges follow the children's
// extent after every layout change. Forms, frames and scroll boxes are such
// containers.

#include "vcl/vclWinControl.h"

namespace vk {

enum class TScrollBarKind { sbHorizontal, sbVertical };

class TScrollingWinControl;

// One scroll bar of a scrolling container: Range is the scrolled extent,
// Position the offset of the children (0..Range - client size).
class TControlScrollBar {
public:
    TControlScrollBar(TScrollingWinControl& owner, TScrollBarKind kind) : owner_(owner), kind_(kind) {}
    TScrollBarKind Kind() const { return kind_; }
    int Range() const { return range_; }
    void SetRange(int value);
    int Position() const { return position_; }
    void SetPosition(int value);
    // The step of the bar's arrows (with Smooth: a tenth of the client size).
    int Increment = 8;
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Whether the children follow the thumb while it is dragged, or only where it is let go.
    bool Tracking() const { return tracking_; }
    void SetTracking(bool value) { tracking_ = value; }
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value) { smooth_ = value; }
    // The step an arrow moves now.
    int LineStep() const;
    // Whether the bar shows now: visible and the range exceeds the client size.
    bool IsScrollBarVisible() const;
    // The largest position for the current range and client size.
    int MaxPosition() const;

private:
    friend class TScrollingWinControl;
    int ClientSize() const;
    void Update();
    void ScrollMessage(WPARAM code);

    TScrollingWinControl& owner_;
    TScrollBarKind kind_;
    int range_ = 0;
    int position_ = 0;
    bool visible_ = true;
    bool tracking_ = false;
    bool smooth_ = false;
};

class TScrollingWinControl : public TWinControl {
    VK_CLASS(TScrollingWinControl, TWinControl)
public:
    explicit TScrollingWinControl(TComponent* owner);
    void Dispatch(TMessage& message) override;
    // The wheel scrolls the vertical bar when it shows, three lines a notch.
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

    TControlScrollBar& HorzScrollBar() { return horz_; }
    TControlScrollBar& VertScrollBar() { return vert_; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    // Scrolls so that control (a child or any control inside one) lies
    // inside the client area, its top left first when it does not fit.
    void ScrollInView(TControl* control);
    // Moves the children that are not aligned by (dx, dy).
    void ScrollBy(int dx, int dy);

protected:
    friend class TControlScrollBar;
    void CreateWnd() override;
    void AlignControls(TControl* changed, TRect& rect) override;
    void UpdateScrollBars();
    void CalcAutoRange();

private:
    TControlScrollBar horz_{*this, TScrollBarKind::sbHorizontal};
    TControlScrollBar vert_{*this, TScrollBarKind::sbVertical};
    bool autoScroll_ = false;
    int updating_ = 0;
};

} // namespace vk
