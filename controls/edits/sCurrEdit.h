#pragma once
// Numeric combo edits: the text is a number, typed plainly while the edit
// has the focus and shown in DisplayFormat otherwise, held to MinValue ..
// MaxValue. The calculator edit's button drops down a calculator popup,
// which MakeCalculator supplies; the currency edit has no button.

#include "controls/edits/sCustomComboEdit.h"

namespace vk {

// What a calculator popup is given and gives back.
class TvkCalcPopup : public TvkComboPopup {
    VK_CLASS(TvkCalcPopup, TvkComboPopup)
public:
    using TvkComboPopup::TvkComboPopup;
    double Value = 0; // shown as the popup opens, read when it is accepted
};

class TsCustomNumEdit : public TsCustomComboEdit {
    VK_CLASS(TsCustomNumEdit, TsCustomComboEdit)
public:
    explicit TsCustomNumEdit(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool BeepOnError = true;
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int value);
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const std::string& value);
    // Equal bounds set none.
    double MinValue = 0;
    double MaxValue = 0;
    // Leaving the edit holds its number to the bounds.
    bool CheckOnExit = false;
    double Value() const;
    void SetValue(double value);
    // The text the value shows as while the edit has no focus.
    std::string DisplayText() const;

    bool DoKeyPress(TMessage& message) override;
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void PreparePopup() override;
    void AcceptPopup() override;
    // The text for the value: plain while editing, formatted otherwise.
    void ShowValue(double value);

private:
    bool Editing();

    TAlignment alignment_ = TAlignment::taRightJustify;
    int decimalPlaces_ = 2;
    std::string displayFormat_ = "### ### ##0.00;-### ### ##0.00;0";
    double value_ = 0;
};

class TsCalcEdit : public TsCustomNumEdit {
    VK_CLASS(TsCalcEdit, TsCustomNumEdit)
public:
    explicit TsCalcEdit(TComponent* owner);

protected:
    // The calculator popup, made on first use: null until a calculator plugs in.
    virtual TvkCalcPopup* MakeCalculator();
    TvkComboPopup* MakePopup() override { return MakeCalculator(); }
};

class TsCurrencyEdit : public TsCustomNumEdit {
    VK_CLASS(TsCurrencyEdit, TsCustomNumEdit)
public:
    explicit TsCurrencyEdit(TComponent* owner);
};

} // namespace vk
