#pragma once
// Spin edits: a skinned edit with a pair of repeating up and down buttons at
// its right edge, stepped also by the arrow keys and the mouse wheel. The
// integer, decimal and time kinds differ in what a step does to the text.

#include "controls/buttons/sSpeedButton.h"
#include "controls/edits/sEdit.h"
#include "controls/edits/vkEditRules.h"
#include "vcl/vclDateUtils.h"

#include <cmath>

namespace vk {

// The pair of buttons: the up one over the upper half, the down one below.
class TsSpinButton : public TCustomControl {
    VK_CLASS(TsSpinButton, TCustomControl)
public:
    explicit TsSpinButton(TComponent* owner);

    spin::TsTimerSpeedButton* UpButton() const { return up_; }
    spin::TsTimerSpeedButton* DownButton() const { return down_; }
    TNotifyEvent OnUpClick, OnDownClick;

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Paint() override;

private:
    void Arrange();
    spin::TsTimerSpeedButton* MakeButton(bool up);

    spin::TsTimerSpeedButton* up_ = nullptr;   // child components
    spin::TsTimerSpeedButton* down_ = nullptr;
};

class TsBaseSpinEdit : public TsEdit {
    VK_CLASS(TsBaseSpinEdit, TsEdit)
public:
    explicit TsBaseSpinEdit(TComponent* owner);

    static constexpr int kButtonWidth = 18;

    TsSpinButton* Button() const { return button_; }
    // False: the text is not typed, only stepped.
    bool EditorEnabled = true;
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // Replace the step of the kind.
    TNotifyEvent OnUpClick, OnDownClick;

    // A step up or down as the buttons, the arrow keys and the wheel make it:
    // a beep when read-only, else the handler, else the kind's own step.
    void UpClick();
    void DownClick();

    void WndProc(TMessage& message) override;
    bool DoKeyDown(TMessage& message) override;
    bool DoKeyPress(TMessage& message) override;

protected:
    // The kind's own step: one Increment up (+1) or down (-1), times count.
    virtual void Step(int direction) = 0;
    // Whether a typed character goes in.
    virtual TCharVerdict CharVerdict(char c);
    // The text made good when the edit is left.
    virtual void TidyOnExit() {}
    // Beep on a step refused.
    virtual bool BeepsWhenReadOnly() const { return true; }
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void UpdateLayout();

private:
    void Click(int direction);

    TsSpinButton* button_ = nullptr; // a child component
    TAlignment alignment_ = TAlignment::taLeftJustify;
};

class TsSpinEdit : public TsBaseSpinEdit {
    VK_CLASS(TsSpinEdit, TsBaseSpinEdit)
public:
    explicit TsSpinEdit(TComponent* owner);

    long long Increment = 1;
    long long MinValue = 0;
    long long MaxValue = 0;
    // The text's number; MinValue when it is empty or not a number.
    long long Value() const;
    // Written held to the bounds (both 0: none; a MaxValue of 0: no upper one).
    void SetValue(long long value);

protected:
    void Step(int direction) override;
    TCharVerdict CharVerdict(char c) override;
    void TidyOnExit() override;
};

class TsDecimalSpinEdit : public TsBaseSpinEdit {
    VK_CLASS(TsDecimalSpinEdit, TsBaseSpinEdit)
public:
    explicit TsDecimalSpinEdit(TComponent* owner);

    double Increment = 1;
    double MinValue = 0;
    double MaxValue = 0;
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int value);
    double Value() const;
    void SetValue(double value);

protected:
    void Step(int direction) override;
    TCharVerdict CharVerdict(char c) override;
    void TidyOnExit() override;

private:
    int decimalPlaces_ = 2;
};

class TsTimePicker : public TsBaseSpinEdit {
    VK_CLASS(TsTimePicker, TsBaseSpinEdit)
public:
    explicit TsTimePicker(TComponent* owner);

    bool ShowSeconds() const { return showSeconds_; }
    void SetShowSeconds(bool value);
    bool Use12Hour = false;
    // Read-only steps beep only with DoBeep.
    bool DoBeep = false;
    // The day (whole part) and the time of the text.
    TDateTime Date() const { return date_; }
    void SetDate(TDateTime value) { date_ = std::floor(value); }
    TDateTime Time() const;
    void SetTime(TDateTime value);
    TDateTime Value() const { return date_ + Time(); }
    void SetValue(TDateTime value);

protected:
    void Step(int direction) override;
    TCharVerdict CharVerdict(char c) override;
    bool BeepsWhenReadOnly() const override { return DoBeep; }
    void TidyOnExit() override;

private:
    void ShowParts(const TTimeParts& parts);

    bool showSeconds_ = true;
    TDateTime date_ = 0;
};

} // namespace vk
