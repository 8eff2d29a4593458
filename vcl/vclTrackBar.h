#pragma once
// The track bar: a superclass of the system slider, horizontal or vertical,
// with automatic or manual ticks and an optional selection range.

#include "vcl/vclWinControl.h"

#include <vector>

namespace vk {

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl {
    VK_CLASS(TTrackBar, TWinControl)
public:
    explicit TTrackBar(TComponent* owner);
    void Dispatch(TMessage& message) override;

    int Min() const { return min_; }
    void SetMin(int value) { SetRange(value, max_); }
    int Max() const { return max_; }
    void SetMax(int value) { SetRange(min_, value); }
    // Min > Max is swapped; Min = Max leaves a thumb that cannot move.
    void SetRange(int min, int max);
    int Position();
    void SetPosition(int value);
    int Frequency() const { return frequency_; }
    void SetFrequency(int value);
    int LineSize() const { return lineSize_; }
    void SetLineSize(int value);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int value);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation value);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark value);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle value);
    // A tick at value, for tsManual. Kept across window recreation; a value
    // outside the range is ignored, as the window does, and a range set later
    // drops the ticks it leaves out.
    void SetTick(int value);
    // The ticks set with SetTick, in ascending order.
    const std::vector<int>& Ticks() const { return ticks_; }
    int SelStart() const { return selStart_; }
    int SelEnd() const { return selEnd_; }
    // Both 0 hides the selection.
    void SetSelection(int start, int end);
    bool SliderVisible() const { return sliderVisible_; }
    void SetSliderVisible(bool value);
    // The thumb's size across the bar, in pixels.
    int ThumbLength() const { return thumbLength_; }
    void SetThumbLength(int value);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void Changed();

private:
    int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, lineSize_ = 1, pageSize_ = 2;
    int selStart_ = 0, selEnd_ = 0;
    TTrackBarOrientation orientation_ = TTrackBarOrientation::trHorizontal;
    TTickMark tickMarks_ = TTickMark::tmBottomRight;
    TTickStyle tickStyle_ = TTickStyle::tsAuto;
    bool sliderVisible_ = true;
    int thumbLength_ = 20;
    std::vector<int> ticks_;
};

} // namespace vk
