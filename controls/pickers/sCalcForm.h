#pragma once
// The calculator edit's drop-down: a display, a memory mark and the
// calculator's buttons over a skinned panel. Keys typed in the edit while
// it shows are the calculator's; "=" (or Enter on a shown result) writes
// the value back into the edit.

#include "controls/edits/sCurrEdit.h"
#include "controls/pickers/vkCalculator.h"

#include <vector>

namespace vk {

class TsPanel;
class TsDragBar;
class TsSpeedButton;

class TsCalcForm : public TvkCalcPopup {
    VK_CLASS(TsCalcForm, TvkCalcPopup)
public:
    explicit TsCalcForm(TsCustomComboEdit& edit);

    TvkCalculator& Calculator() { return calculator_; }
    bool BeepOnError = true;
    // The buttons in their order: "<-", "C", "MC", "7" ... "+", "=".
    const std::vector<TsSpeedButton*>& Buttons() const { return buttons_; }
    TsSpeedButton* ButtonOf(const std::string& caption) const;
    TsPanel& Display() const { return *display_; }
    TsPanel& MemoryPanel() const { return *memory_; }

    // A button pressed, by its caption.
    void Press(const std::string& caption);
    bool PopupKey(TMessage& message) override;
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void Refused();
    void ShowDisplay();
    void CopyDisplay();
    void PasteDisplay();

    TvkCalculator calculator_{16};
    TsPanel* main_ = nullptr;
    TsDragBar* title_ = nullptr;
    TsPanel* display_ = nullptr;
    TsPanel* memory_ = nullptr;
    std::vector<TsSpeedButton*> buttons_;
};

} // namespace vk
