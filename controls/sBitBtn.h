#pragma once
// The skinned bit button: a push button whose glyph (or image-list picture)
// and caption are placed by the shared button layout, with blend, gray and
// reflection of the glyph, and a paint event on each rebuilt image.

#include "controls/sGlyphFace.h"
#include "controls/sPushButton.h"
#include "vcl/vclBitBtn.h"

namespace vk {

class TCustomImageList;

using TBmpPaintEvent = std::function<void(TObject* sender, TvkBitmap& bitmap)>;

class TsBitBtn : public TsSkinned<TBitBtn>, private IvkPushButtonFace {
    VK_CLASS(TsBitBtn, TsSkinned<TBitBtn>)
public:
    explicit TsBitBtn(TComponent* owner);

    TvkAnimatEvents AnimatEvents() const { return logic_.AnimatEvents; }
    void SetAnimatEvents(TvkAnimatEvents value) { logic_.AnimatEvents = value; }
    bool ShowFocus() const { return logic_.ShowFocus(); }
    void SetShowFocus(bool value) { logic_.SetShowFocus(value); }
    int FocusMargin() const { return logic_.FocusMargin; }
    void SetFocusMargin(int value) { logic_.FocusMargin = value; }
    TsDisabledKinds DisabledKind() const { return logic_.DisabledKind(); }
    void SetDisabledKind(TsDisabledKinds value) { logic_.SetDisabledKind(value); }
    bool Down() const { return logic_.Down(); }
    void SetDown(bool value) { logic_.SetDown(value); }
    int ButtonState() const { return logic_.ButtonState(); }

    // The glyph-and-caption face (sGlyphFace.h says what each does).
    TAlignment Alignment() const { return face_.Alignment(); }
    void SetAlignment(TAlignment value) { face_.SetAlignment(value); }
    int Blend() const { return face_.Blend(); }
    void SetBlend(int value) { face_.SetBlend(value); }
    TsDisabledGlyphKinds DisabledGlyphKind() const { return face_.DisabledGlyphKind(); }
    void SetDisabledGlyphKind(TsDisabledGlyphKinds value) { face_.SetDisabledGlyphKind(value); }
    bool Grayed() const { return face_.Grayed(); }
    void SetGrayed(bool value) { face_.SetGrayed(value); }
    TCustomImageList* Images() const { return face_.Images(); }
    void SetImages(TCustomImageList* value) { face_.SetImages(value); }
    int ImageIndex() const { return face_.ImageIndex(); }
    void SetImageIndex(int value) { face_.SetImageIndex(value); }
    bool Reflected() const { return face_.Reflected(); }
    void SetReflected(bool value) { face_.SetReflected(value); }
    bool ShowCaption() const { return face_.ShowCaption(); }
    void SetShowCaption(bool value) { face_.SetShowCaption(value); }
    bool DrawOverBorder() const { return face_.DrawOverBorder(); }
    void SetDrawOverBorder(bool value) { face_.SetDrawOverBorder(value); }
    // Kept for form data; the caption stays where the layout puts it.
    int TextOffset() const { return face_.TextOffset(); }
    void SetTextOffset(int value) { face_.SetTextOffset(value); }
    TAlignment TextAlignment() const { return face_.TextAlignment(); }
    void SetTextAlignment(TAlignment value) { face_.SetTextAlignment(value); }

    // Fired with the cached image after each rebuild.
    TBmpPaintEvent OnPaint;

    // Glyph position and caption rectangle for a state.
    TButtonPlaces Places(TCanvas& canvas, int state);

    void WndProc(TMessage& message) override { logic_.WndProc(message); }

protected:
    int SkinState() const override { return logic_.SkinState(); }
    void PaintContent(TvkBitmap& cache, int state) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;

private:
    void PaintFace(TCanvas& canvas, int state, bool skinned) override;
    void PaintUnskinned(const DRAWITEMSTRUCT& item) override { DrawItem(item); }
    TsFaceFrame Frame();

    TsPushButtonLogic logic_;
    TsGlyphFace face_;
    TvkBitmap* paintingInto_ = nullptr; // the cached image while it is rebuilt
};

} // namespace vk
