#pragma once
// The progress bar: a superclass of the system progress bar, horizontal or
// vertical, in blocks or smooth, or as a marquee that runs without a position.

#include "vcl/vclWinControl.h"

namespace vk {

enum class TProgressBarOrientation { pbHorizontal, pbVertical };
enum class TProgressBarStyle { pbstNormal, pbstMarquee };

class TProgressBar : public TWinControl {
    VK_CLASS(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    void SetMin(int value) { SetRange(value, max_); }
    int Max() const { return max_; }
    void SetMax(int value) { SetRange(min_, value); }
    // Min > Max is swapped; Min = Max is a bar with nothing to show.
    void SetRange(int min, int max);
    int Position();
    void SetPosition(int value);
    int Step() const { return step_; }
    void SetStep(int value);
    void StepIt() { SetPosition(Position() + step_); }
    void StepBy(int delta) { SetPosition(Position() + delta); }
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value);
    TProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TProgressBarOrientation value);
    TProgressBarStyle Style() const { return style_; }
    void SetStyle(TProgressBarStyle value);
    int MarqueeInterval() const { return marqueeInterval_; }
    void SetMarqueeInterval(int value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
    bool smooth_ = false;
    TProgressBarOrientation orientation_ = TProgressBarOrientation::pbHorizontal;
    TProgressBarStyle style_ = TProgressBarStyle::pbstNormal;
    int marqueeInterval_ = 10;
};

} // namespace vk
