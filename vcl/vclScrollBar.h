#pragma once
// The scroll bar control: a superclass of the system scroll bar. It moves
// its own thumb in answer to the scroll codes, after OnScroll had its say.

#include "vcl/vclScrollBox.h"

namespace vk {

enum class TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };

class TScrollBar : public TWinControl {
    VK_CLASS(TScrollBar, TWinControl)
public:
    explicit TScrollBar(TComponent* owner);
    void Dispatch(TMessage& message) override;

    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind value);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int PageSize() const { return pageSize_; }
    void SetMin(int value) { SetParams(position_, value, max_); }
    void SetMax(int value) { SetParams(position_, min_, value); }
    void SetPosition(int value) { SetParams(value, min_, max_); }
    void SetPageSize(int value);
    // Sets all three at once; Min > Max is swapped, Position is bounded by
    // Min..Max - PageSize + 1 (so the page fits), and OnChange fires on a move.
    void SetParams(int position, int min, int max);
    int SmallChange = 1;
    int LargeChange = 1;

    TNotifyEvent OnChange;
    std::function<void(TObject*, TScrollCode, int& scrollPos)> OnScroll;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Scroll(TScrollCode code, int& position);
    // After range, page or position reached the window: a descendant that
    // draws the bar itself shows them.
    virtual void ParamsApplied() {}

private:
    int MaxPosition() const;
    void Apply();

    TScrollBarKind kind_ = TScrollBarKind::sbHorizontal;
    int min_ = 0, max_ = 100, position_ = 0, pageSize_ = 0;
};

} // namespace vk
