#pragma once
// The speed button: a graphic control (no window, no focus) with a glyph.
// Buttons of one parent that share a non-zero GroupIndex act as a group:
// pressing one releases the others; AllowAllUp lets the pressed one rise.

#include "vcl/vclButtonGlyph.h"
#include "vcl/vclControl.h"

namespace vk {

class TSpeedButton : public TGraphicControl {
    VK_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* owner);
    void Dispatch(TMessage& message) override;
    void Click() override;

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool Down() const { return down_; }
    void SetDown(bool value);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    TBitmap& Glyph() { return glyph_.Glyph(); }
    void SetGlyph(const TBitmap* bitmap) { glyph_.SetGlyph(bitmap); }
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int value) { glyph_.SetNumGlyphs(value); }
    TButtonLayout Layout() const { return glyph_.Layout(); }
    void SetLayout(TButtonLayout value) { glyph_.SetLayout(value); }
    int Margin() const { return glyph_.Margin(); }
    void SetMargin(int value) { glyph_.SetMargin(value); }
    int Spacing() const { return glyph_.Spacing(); }
    void SetSpacing(int value) { glyph_.SetSpacing(value); }

    // What the face shows now: up, down (held or Down), exclusive (Down in a
    // group) or disabled; and whether the mouse is over a flat button.
    TButtonState State() const { return state_; }
    bool MouseInControl() const { return mouseIn_; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void UpdateExclusive();
    void RestState();

    TButtonGlyph glyph_;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    TButtonState state_ = TButtonState::bsUp;
    bool dragging_ = false;
    bool mouseIn_ = false;
};

} // namespace vk
