#pragma once
// The skinned check box: its box glyph from the skin's global items (or the
// program's own pictures) beside its caption in the skin's text colours, a
// toggle that may cycle through grayed, and a read-only mode.

#include "controls/checks/sCheckLogic.h"
#include "vcl/vclCheckBox.h"

namespace vk {

class TsCheckBox : public TsSkinned<TCheckBox>, private IvkCheckHost {
    VK_CLASS(TsCheckBox, TsSkinned<TCheckBox>)
public:
    explicit TsCheckBox(TComponent* owner);

    TvkAnimatEvents AnimatEvents() const { return logic_.AnimatEvents; }
    void SetAnimatEvents(TvkAnimatEvents value) { logic_.AnimatEvents = value; }
    TsDisabledKinds DisabledKind() const { return logic_.Face().DisabledKind; }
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
    // Frames side by side, square: normal, hot, pressed.
    TBitmap& GlyphChecked() { return logic_.Face().GlyphChecked(); }
    TBitmap& GlyphUnChecked() { return logic_.Face().GlyphUnChecked(); }
    TCustomImageList* Images() const { return logic_.Face().Images(); }
    void SetImages(TCustomImageList* list) { logic_.Face().SetImages(list); }
    int ImgChecked() const { return logic_.Face().ImgChecked(); }
    void SetImgChecked(int value) { logic_.Face().SetImgChecked(value); }
    int ImgUnchecked() const { return logic_.Face().ImgUnchecked(); }
    void SetImgUnchecked(int value) { logic_.Face().SetImgUnchecked(value); }

    bool Pressed() const { return logic_.Pressed(); }
    // Where the box and the caption go at the control's size now.
    TRect GlyphRect() const { return logic_.Face().GlyphRect(); }
    TRect CaptionRect() const { return logic_.Face().CaptionRect(); }
    int GlyphFrame() const { return logic_.GlyphFrame(); }

    void WndProc(TMessage& message) override { logic_.WndProc(message); }

protected:
    int SkinState() const override { return logic_.SkinState(); }
    void PaintContent(TvkBitmap& cache, int state) override { logic_.PaintContent(cache, state); }
    void Loaded() override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Skinned, an accelerator toggles in the skinned order as a click does.
    void Toggle() override;

private:
    int CheckState() const override { return int(State()); }
    void ToggleByUser() override;
    int SkinGlyphItem(int checkState) const override;

    TsCheckLogic logic_;
};

} // namespace vk
