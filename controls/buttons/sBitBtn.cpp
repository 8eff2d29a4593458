/*
 * Builds the skinned bit button from two members: logic_ handles messages, state and the paint
 * protocol, and face_ places and draws the glyph and caption. PaintContent sets paintingInto_
 * around the logic's paint, so a PaintFace call made inside it knows which cached image it draws
 * into.
 */
#include "controls/buttons/sBitBtn.h"

#include "framework/vkDottedFrame.h"
#include "skin/vkSkin.h"
#include "vcl/vclImageList.h"

#include <algorithm>

namespace vk {

TsBitBtn::TsBitBtn(TComponent* owner)
    : TsSkinned<TBitBtn>(owner),
      logic_(*this, *SkinData(), *this, [this](TMessage& m) { TsSkinned<TBitBtn>::WndProc(m); }),
      face_(*this, [this] { logic_.Invalidate(); }) {
    SkinData()->ControlKind = 94;
    SetWordWrap(true);
    // The earlier OnChange handler is captured by value and still called first; the image is then
    // invalidated.
    Glyph().OnChange = [this, inherited = Glyph().OnChange](TObject* sender) {
        if (inherited)
            inherited(sender);
        logic_.Invalidate();
    };
}

void TsBitBtn::Notification(TComponent* component, TOperation operation) {
    TsSkinned<TBitBtn>::Notification(component, operation);
    if (operation == TOperation::opRemove)
        face_.ComponentRemoved(component);
}

// A picture of the image list replaces a glyph stored with the form.
void TsBitBtn::Loaded() {
    TsSkinned<TBitBtn>::Loaded();
    const TsGlyphSource source = face_.Source(&Glyph(), NumGlyphs());
    // The stored glyph is cleared only when the image list has a valid index and there is a glyph
    // to drop; an index of -1 or one at or past Count() keeps it.
    if (source.Images && source.ImageIndex >= 0 && source.ImageIndex < source.Images->Count() && !Glyph().Empty())
        SetGlyph(nullptr);
}

TsFaceFrame TsBitBtn::Frame() {
    TsFaceFrame frame;
    frame.Client = Rect(0, 0, Width(), Height());
    frame.Layout = Layout();
    frame.Margin = Margin();
    frame.Spacing = Spacing();
    frame.WordWrap = WordWrap();
    frame.Glyph = face_.Source(&Glyph(), NumGlyphs());
    return frame;
}

TButtonPlaces TsBitBtn::Places(TCanvas& canvas, int state) { return face_.Places(canvas, Caption(), Frame(), state); }

void TsBitBtn::PaintContent(TvkBitmap& cache, int state) {
    // paintingInto_ is non-null only during this call; a PaintFace outside it gets null and skips
    // the border drawn over the face.
    paintingInto_ = &cache;
    logic_.PaintContent(cache, state);
    paintingInto_ = nullptr;
    if (OnPaint)
        OnPaint(this, cache);
}

void TsBitBtn::PaintFace(TCanvas& canvas, int state, bool skinned) {
    const TsFaceState look{state, Enabled(), Down()};
    const TRect caption = face_.Paint(paintingInto_, canvas, Caption(), Frame(), look, *SkinData(), skinned);
    if (paintingInto_)
        face_.PaintBorderOver(*paintingInto_, *SkinData(), state);
    if (!face_.ShowCaption() || Caption().empty())
        return;
    const TsGeneralData* section = SkinData()->Section();
    if (logic_.Focused() && Enabled() && logic_.ShowFocus() && skinned && section && section->ShowFocus) {
        const int m = logic_.FocusMargin;
        const TColor ink = canvas.Font().Color();
        // The dotted frame grows the caption rectangle by FocusMargin on each side: with m = 2, a
        // caption of (10, 8, 50, 20) gets a frame at (8, 6, 52, 22).
        DrawDottedFrame(canvas, Rect(caption.Left - m, caption.Top - m, caption.Right + m, caption.Bottom + m), ink, ink);
    }
}

} // namespace vk
