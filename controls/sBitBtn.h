#pragma once
// The skinned bit button: a push button whose glyph (or image-list picture)
// and caption are placed by the shared button layout, with blend, gray and
// reflection of the glyph, and a paint event on each rebuilt image.

#include "controls/sButtonGlyph.h"
#include "controls/sPushButton.h"
#include "paint/vkButtonLayout.h"
#include "vcl/vclBitBtn.h"
#include "vcl/vclLabel.h"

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

    // Where the glyph-and-caption block stands across the button.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { SetLook(alignment_, value); }
    // Percent of what lies under the glyph that shows through it (normal state), 0..100.
    int Blend() const { return blend_; }
    void SetBlend(int value) { SetLook(blend_, std::clamp(value, 0, 100)); }
    TsDisabledGlyphKinds DisabledGlyphKind() const { return disabledGlyphKind_; }
    void SetDisabledGlyphKind(TsDisabledGlyphKinds value) { SetLook(disabledGlyphKind_, value); }
    bool Grayed() const { return grayed_; }
    void SetGrayed(bool value) { SetLook(grayed_, value); }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { SetLook(imageIndex_, value); }
    // The glyph mirrored below itself, lifted by a sixth of its width.
    bool Reflected() const { return reflected_; }
    void SetReflected(bool value) { SetLook(reflected_, value); }
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value) { SetLook(showCaption_, value); }
    bool DrawOverBorder() const { return drawOverBorder_; }
    void SetDrawOverBorder(bool value) { SetLook(drawOverBorder_, value); }
    // Kept for form data; the caption stays where the layout puts it.
    int TextOffset() const { return textOffset_; }
    void SetTextOffset(int value) { SetLook(textOffset_, value); }
    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment value) { SetLook(textAlignment_, value); }

    // Fired with the cached image after each rebuild.
    TBmpPaintEvent OnPaint;

    // Glyph position and caption rectangle for a state.
    TButtonPlaces Places(TCanvas& canvas, int state);

    void WndProc(TMessage& message) override { logic_.WndProc(message); }

protected:
    int SkinState() const override { return logic_.SkinState(); }
    void PaintContent(TvkBitmap& cache, int state) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    template <class T>
    void SetLook(T& field, T value) {
        if (field == value)
            return;
        field = value;
        logic_.Invalidate();
    }
    void PaintFace(TCanvas& canvas, int state, bool skinned) override;
    void PaintUnskinned(const DRAWITEMSTRUCT& item) override { DrawItem(item); }
    TsGlyphSource GlyphSource();
    unsigned CaptionFlags() const;

    TsPushButtonLogic logic_;
    TAlignment alignment_ = TAlignment::taCenter;
    int blend_ = 0;
    TsDisabledGlyphKinds disabledGlyphKind_ = dgBlended;
    bool grayed_ = false;
    TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
    bool reflected_ = false;
    bool showCaption_ = true;
    bool drawOverBorder_ = true;
    int textOffset_ = 0;
    TAlignment textAlignment_ = TAlignment::taCenter;
    TvkBitmap* paintingInto_ = nullptr; // the cached image while it is rebuilt
};

} // namespace vk
