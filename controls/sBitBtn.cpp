/*
 * Implements a skinned bit button whose press, hover and focus handling lives in the shared
 * push-button logic, while this class supplies the face. The logic object calls back into
 * PaintFace, which asks Places for the glyph position and caption rectangle. It then draws the
 * glyph straight into the cached image and writes the caption through the canvas. PaintContent
 * brackets that call, so the glyph can be drawn only during a cache rebuild, and OnPaint sees the
 * finished image.
 */
#include "controls/sBitBtn.h"

#include "framework/sSkinText.h"
#include "framework/vkDottedFrame.h"
#include "paint/vkButtonLayout.h"
#include "skin/vkSkin.h"
#include "vcl/vclImageList.h"

#include <algorithm>

namespace vk {

TsBitBtn::TsBitBtn(TComponent* owner)
    : TsSkinned<TBitBtn>(owner),
      logic_(*this, *SkinData(), *this, [this](TMessage& m) { TsSkinned<TBitBtn>::WndProc(m); }) {
    SkinData()->ControlKind = 94;
    SetWordWrap(true);
    // The handler that was already set is captured and called first, so hooking the glyph's
    // changes keeps it working.
    Glyph().OnChange = [this, inherited = Glyph().OnChange](TObject* sender) {
        if (inherited)
            inherited(sender);
        logic_.Invalidate();
    };
}

void TsBitBtn::SetImages(TCustomImageList* value) {
    if (value == images_)
        return;
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = value;
    // The free notification lets Notification clear images_ when the list is destroyed, so no
    // dangling pointer is kept.
    if (images_)
        images_->FreeNotification(this);
    logic_.Invalidate();
}

void TsBitBtn::Notification(TComponent* component, TOperation operation) {
    TsSkinned<TBitBtn>::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_)
        images_ = nullptr;
}

TsGlyphSource TsBitBtn::GlyphSource() {
    return TsGlyphSource{&Glyph(), NumGlyphs(), images_, imageIndex_};
}

unsigned TsBitBtn::CaptionFlags() const {
    const unsigned align = textAlignment_ == TAlignment::taLeftJustify    ? tfLeft
                           : textAlignment_ == TAlignment::taRightJustify ? tfRight
                                                                          : tfCenter;
    // With word wrap the caption breaks onto several lines; without it, it stays on one line
    // centered vertically, and either way it is cut with an ellipsis.
    return align | tfEndEllipsis | (WordWrap() ? tfWordBreak : (tfSingleLine | tfVCenter));
}

TButtonPlaces TsBitBtn::Places(TCanvas& canvas, int state) {
    const TSize glyph = ButtonGlyphSize(GlyphSource());
    const bool across = Layout() == TButtonLayout::blGlyphLeft || Layout() == TButtonLayout::blGlyphRight;
    TSize caption{0, 0};
    if (showCaption_ && !Caption().empty()) {
        // For example, width 100, margin 4, a 16-wide glyph beside the caption and spacing 4 leave
        // 100 - 8 - 20 = 72 pixels for the text.
        int room = Width() - 2 * std::max(0, Margin());
        if (across && glyph.cx > 0)
            room -= glyph.cx + std::max(0, Spacing());
        TRect measured = Rect(0, 0, std::max(1, room), Height());
        // Only measures the caption; the rectangle's width caps the wrapping, and the measured
        // size is capped again to the room.
        canvas.TextRect(measured, Caption(), CaptionFlags() | tfCalcRect);
        caption = TSize{std::min(measured.Width(), std::max(1, room)), measured.Height()};
    }
    TButtonLayoutInput in;
    in.Client = Rect(0, 0, Width(), Height());
    in.Glyph = glyph;
    in.Caption = caption;
    in.Layout = TvkGlyphLayout(int(Layout()));
    in.Margin = Margin();
    in.Spacing = Spacing();
    in.Alignment = alignment_ == TAlignment::taLeftJustify    ? TvkBlockAlignment::Left
                   : alignment_ == TAlignment::taRightJustify ? TvkBlockAlignment::Right
                                                              : TvkBlockAlignment::Center;
    TButtonPlaces places = CalcButtonLayout(in);
    if (reflected_)
        places.GlyphPos.Y -= glyph.cx / 6;
    if (state == 2) {
        // The pressed state shifts the glyph and caption one pixel right and down.
        places.GlyphPos = {places.GlyphPos.X + 1, places.GlyphPos.Y + 1};
        places.CaptionRect = Rect(places.CaptionRect.Left + 1, places.CaptionRect.Top + 1,
                                  places.CaptionRect.Right + 1, places.CaptionRect.Bottom + 1);
    }
    return places;
}

void TsBitBtn::PaintContent(TvkBitmap& cache, int state) {
    // The target is known only while this call runs, so PaintFace draws the glyph only during a
    // cache rebuild.
    paintingInto_ = &cache;
    logic_.PaintContent(cache, state);
    paintingInto_ = nullptr;
    if (OnPaint)
        OnPaint(this, cache);
}

void TsBitBtn::PaintFace(TCanvas& canvas, int state, bool skinned) {
    const TButtonPlaces places = Places(canvas, state);
    if (paintingInto_) {
        TsGlyphLook look;
        look.State = state;
        look.Enabled = Enabled();
        look.Blend = blend_;
        look.Grayed = grayed_;
        look.DisabledKind = disabledGlyphKind_;
        look.Reflected = reflected_;
        look.Down = Down();
        // Pending drawing through the canvas is flushed before the glyph's pixels are written into
        // the same bitmap directly.
        GdiFlush();
        PaintButtonGlyph(*paintingInto_, places.GlyphPos, GlyphSource(), look);
    }
    if (!showCaption_ || Caption().empty())
        return;
    WriteControlText(canvas, Caption(), skinned || Enabled(), state > 0, *SkinData(), CaptionFlags(),
                     places.CaptionRect);
    const TsGeneralData* section = SkinData()->Section();
    if (logic_.Focused() && Enabled() && logic_.ShowFocus() && skinned && section && section->ShowFocus) {
        // The dotted focus frame surrounds the caption's rectangle, widened by FocusMargin on
        // every side, and is drawn only when the section asks for focus frames.
        const int m = logic_.FocusMargin;
        const TRect r = places.CaptionRect;
        const TColor ink = canvas.Font().Color();
        DrawDottedFrame(canvas, Rect(r.Left - m, r.Top - m, r.Right + m, r.Bottom + m), ink, ink);
    }
}

} // namespace vk
