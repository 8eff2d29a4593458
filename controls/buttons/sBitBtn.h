#pragma once
// The skinned bit button: a push button whose glyph (or image-list picture)
// and caption are placed by the shared button layout, with blend, gray and
// reflection of the glyph, and a paint event on each rebuilt image.

#include "controls/buttons/sGlyphFace.h"
#include "controls/buttons/sPushButton.h"
#include "vcl/vclBitBtn.h"

namespace vk {

class TCustomImageList;

using TBmpPaintEvent = std::function<void(TObject* sender, TvkBitmap& bitmap)>;

// The face's properties (sGlyphFace.h says what each does); TextOffset is
// kept for form data, the caption stays where the layout puts it.
class TsBitBtn : public TsSkinned<TBitBtn>, public TsGlyphFaceProperties<TsBitBtn>, private IvkPushButtonFace {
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
    // The face's picture, not the push button's own image of the same names.
    using TsGlyphFaceProperties<TsBitBtn>::Images;
    using TsGlyphFaceProperties<TsBitBtn>::SetImages;
    using TsGlyphFaceProperties<TsBitBtn>::ImageIndex;
    using TsGlyphFaceProperties<TsBitBtn>::SetImageIndex;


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
    friend class TsGlyphFaceProperties<TsBitBtn>;
    TsGlyphFace& Face() { return face_; }
    const TsGlyphFace& Face() const { return face_; }
    TsGlyphFace face_;
    TvkBitmap* paintingInto_ = nullptr; // the cached image while it is rebuilt
};

} // namespace vk
