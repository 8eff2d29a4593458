#pragma once
// The scroll box: a container whose children may lie beyond its client
// area; its scroll bars move them. With AutoScroll the ranges follow the
// children's extent after every layout change.

#include "vcl/vclEdit.h"
#include "vcl/vclWinControl.h"

namespace vk {

enum class TScrollBarKind { sbHorizontal, sbVertical };

class TScrollBox;

// One scroll bar of a scroll box: Range is the scrolled extent, Position the
// offset of the children (0..Range - client size).
class TControlScrollBar {
public:
    TControlScrollBar(TScrollBox& box, TScrollBarKind kind) : box_(box), kind_(kind) {}
    TScrollBarKind Kind() const { return kind_; }
    int Range() const { return range_; }
    void SetRange(int value);
    int Position() const { return position_; }
    void SetPosition(int value);
    int Increment = 8;
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Whether the bar shows now: visible and the range exceeds the client size.
    bool IsScrollBarVisible() const;
    // The largest position for the current range and client size.
    int MaxPosition() const;

private:
    friend class TScrollBox;
    int ClientSize() const;
    void Update();
    void ScrollMessage(WPARAM code);

    TScrollBox& box_;
    TScrollBarKind kind_;
    int range_ = 0;
    int position_ = 0;
    bool visible_ = true;
};

class TScrollBox : public TWinControl {
    VK_CLASS(TScrollBox, TWinControl)
public:
    explicit TScrollBox(TComponent* owner);
    void Dispatch(TMessage& message) override;

    TControlScrollBar& HorzScrollBar() { return horz_; }
    TControlScrollBar& VertScrollBar() { return vert_; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // Scrolls so that control lies inside the client area.
    void ScrollInView(TControl* control);

protected:
    friend class TControlScrollBar;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void AlignControls(TControl* changed, TRect& rect) override;
    // Moves the children by (dx, dy) and the window's pixels with them.
    void ScrollBy(int dx, int dy);
    void UpdateScrollBars();
    void CalcAutoRange();

private:
    TControlScrollBar horz_{*this, TScrollBarKind::sbHorizontal};
    TControlScrollBar vert_{*this, TScrollBarKind::sbVertical};
    bool autoScroll_ = true;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    int updating_ = 0;
};

} // namespace vk
