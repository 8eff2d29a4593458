#pragma once
// The skinned gauge: a graphic control showing a value as text, a bar, a
// pie or a needle over its section, with a light that sweeps along the
// filled part of a bar. Without a skin it is the classic gauge: a border,
// two colours and the text inverted over the filled part.

#include "controls/buttons/sPushButton.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclTimer.h"

#include <string>

namespace vk {

enum class TsGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };

class TsGauge : public TsSkinned<TGraphicControl> {
    VK_CLASS(TsGauge, TsSkinned<TGraphicControl>)
public:
    explicit TsGauge(TComponent* owner);
    ~TsGauge() override;

    TsGaugeKind Kind() const { return kind_; }
    void SetKind(TsGaugeKind value);
    int MinValue() const { return min_; }
    // Above MaxValue: EInvalidOperation "Value must be between %d and %d".
    void SetMinValue(int value);
    int MaxValue() const { return max_; }
    // Below MinValue: the same error.
    void SetMaxValue(int value);
    int Progress() const { return progress_; }
    // Kept in MinValue..MaxValue.
    void SetProgress(int value);
    void AddProgress(int value) { SetProgress(progress_ + value); }
    bool CalcPercents() const { return calcPercents_; }
    void SetCalcPercents(bool value);
    bool ShowText() const { return showText_; }
    void SetShowText(bool value);
    const std::string& Suffix() const { return suffix_; }
    void SetSuffix(const std::string& value);
    bool BorderSingle() const { return borderSingle_; }
    void SetBorderSingle(bool value);
    bool Animated() const { return animated_; }
    void SetAnimated(bool value);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor value);
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor value);
    const std::string& ProgressSkin() const { return progressSkin_; }
    void SetProgressSkin(const std::string& value);
    TNotifyEvent OnChange;

    // The value shown: the percentage of the range (0 for an empty range)
    // or the progress itself; and with the suffix.
    int ShownValue() const;
    std::string Text() const;
    // The filled part in client coordinates (empty for text, pie and needle).
    TRect FilledRect() const;

    // One 22 ms step of the light; where the light starts along the bar.
    void AnimationStep();
    int LightPosition() const { return lightPos_; }
    bool LightShown() const;

    void WndProc(TMessage& message) override;

protected:
    void PaintContent(TvkBitmap& cache, int state) override;
    void Paint() override;

private:
    bool Vertical() const { return kind_ == TsGaugeKind::gkVerticalBar; }
    int BarLength() const;
    void Changed();
    void FollowAnimation();
    void PaintFigure(TCanvas& canvas, TRect rect, TColor color);
    void PrepareLight();

    TsGaugeKind kind_ = TsGaugeKind::gkHorizontalBar;
    int min_ = 0, max_ = 100, progress_ = 47;
    bool calcPercents_ = true, showText_ = true, borderSingle_ = true, animated_ = true;
    std::string suffix_ = "%";
    TColor backColor_ = clWhite, foreColor_ = clBlack;
    std::string progressSkin_;
    TTimer* timer_ = nullptr;
    TvkBitmap light_;
    TSize lightFor_{};
    int lightPos_ = -300;
    int elapsed_ = 0;
    TCanvas canvas_;
};

} // namespace vk
