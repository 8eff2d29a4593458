/*
 * A radio button whose messages and painting all go to the TsCheckLogic it owns. The button in
 * turn serves that logic as its IvkCheckHost, giving the check state and the skin glyph item and
 * handling a user toggle. The layout and glyph properties live in the logic's face, and the button
 * only passes them through.
 */
#pragma once
// The skinned radio button: the skin's round glyph beside its caption;
// checking one unchecks the radio buttons beside it.

#include "controls/checks/sCheckLogic.h"
#include "vcl/vclRadioButton.h"

namespace vk {

class TsRadioButton : public TsSkinned<TRadioButton>, private IvkCheckHost {
    VK_CLASS(TsRadioButton, TsSkinned<TRadioButton>)
public:
    explicit TsRadioButton(TComponent* owner);

    TvkAnimatEvents AnimatEvents() const { return logic_.AnimatEvents; }
    void SetAnimatEvents(TvkAnimatEvents value) { logic_.AnimatEvents = value; }
    TsDisabledKinds DisabledKind() const { return logic_.Face().DisabledKind; }
    // The face field is written directly, so the control is invalidated here to redraw in the new
    // disabled look.
    void SetDisabledKind(TsDisabledKinds value) {
        logic_.Face().DisabledKind = value;
        logic_.Invalidate();
    }
    bool AutoSize() const { return logic_.AutoSize(); }
    void SetAutoSize(bool value) { logic_.SetAutoSize(value); }
    int Margin() const { return logic_.Face().Margin(); }
    void SetMargin(int value) { logic_.Face().SetMargin(value); }
    int TextIndent() const { return logic_.Face().TextIndent(); }
    void SetTextIndent(int value) { logic_.Face().SetTextIndent(value); }
    bool ShowFocus() const { return logic_.Face().ShowFocus(); }
    void SetShowFocus(bool value) { logic_.Face().SetShowFocus(value); }
    bool ReadOnly() const { return logic_.ReadOnly(); }
    void SetReadOnly(bool value) { logic_.SetReadOnly(value); }
    TBitmap& GlyphChecked() { return logic_.Face().GlyphChecked(); }
    TBitmap& GlyphUnChecked() { return logic_.Face().GlyphUnChecked(); }

    bool Pressed() const { return logic_.Pressed(); }
    TRect GlyphRect() const { return logic_.Face().GlyphRect(); }
    TRect CaptionRect() const { return logic_.Face().CaptionRect(); }

    void WndProc(TMessage& message) override { logic_.WndProc(message); }

protected:
    int SkinState() const override { return logic_.SkinState(); }
    void PaintContent(TvkBitmap& cache, int state) override { logic_.PaintContent(cache, state); }
    void Loaded() override;
    void CreateWnd() override;
    TsCheckLogic& Logic() { return logic_; }

private:
    // Only two states exist here: 1 when checked and 0 otherwise.
    int CheckState() const override { return Checked() ? 1 : 0; }
    // A click: Clicked checks this button, or tells its group.
    void ToggleByUser() override { Clicked(); }
    int SkinGlyphItem(int checkState) const override;

    // As a member, logic_ is built after the base class, so the SkinData it receives in the
    // constructor already exists.
    TsCheckLogic logic_;
};

} // namespace vk
