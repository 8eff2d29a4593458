/*
 * Places and paints the glyph and caption shared by bit and speed buttons. Places measures the
 * caption in the room left by the margins and any glyph beside it, and passes both sizes to
 * CalcButtonLayout. It then applies the reflection lift, the text offset and the one-pixel press
 * shift. Paint draws the glyph into the cached bitmap and the caption onto the canvas at those
 * places. When DrawOverBorder is off, PaintBorderOver draws the skin's border again on top. Each
 * look setter ends in changed_, and SetImages keeps a free notification on the current list so
 * that ComponentRemoved can drop it.
 */
#include "controls/buttons/sGlyphFace.h"

#include "framework/sCommonData.h"
#include "framework/sSkinText.h"
#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "skin/vkSkin.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclImageList.h"

namespace vk {

namespace {

// Left and right justification map to their own sides; every other alignment gives a centred
// block.
TvkBlockAlignment BlockAlignment(TAlignment a) {
    return a == TAlignment::taLeftJustify    ? TvkBlockAlignment::Left
           : a == TAlignment::taRightJustify ? TvkBlockAlignment::Right
                                             : TvkBlockAlignment::Center;
}

TRect Moved(TRect r, int dx, int dy) { return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy); }

} // namespace

TsGlyphFace::TsGlyphFace(TComponent& owner, std::function<void()> changed)
    : owner_(owner), changed_(std::move(changed)) {}

// The old list stops notifying the owner before the switch. The new list's notification lets
// ComponentRemoved clear images_ when that list is freed.
void TsGlyphFace::SetImages(TCustomImageList* value) {
    if (value == images_)
        return;
    if (images_)
        images_->RemoveFreeNotification(&owner_);
    images_ = value;
    if (images_)
        images_->FreeNotification(&owner_);
    changed_();
}

void TsGlyphFace::ComponentRemoved(TComponent* component) {
    // Only the current list is dropped; any other removed component is ignored, and changed_ is
    // not called.
    if (images_ && component == static_cast<TComponent*>(images_))
        images_ = nullptr;
}

unsigned TsGlyphFace::CaptionFlags(bool wordWrap) const {
    const unsigned align = textAlignment_ == TAlignment::taLeftJustify    ? tfLeft
                           : textAlignment_ == TAlignment::taRightJustify ? tfRight
                                                                          : tfCenter;
    // An end ellipsis is always added. Word wrap allows several lines; otherwise the text is one
    // line, centred vertically.
    return align | tfEndEllipsis | (wordWrap ? tfWordBreak : (tfSingleLine | tfVCenter));
}

TButtonPlaces TsGlyphFace::Places(TCanvas& canvas, const std::string& caption, const TsFaceFrame& frame,
                                  int state) const {
    const TSize glyph = ButtonGlyphSize(frame.Glyph);
    const bool across = frame.Layout == TButtonLayout::blGlyphLeft || frame.Layout == TButtonLayout::blGlyphRight;
    const int width = frame.Client.Width(), height = frame.Client.Height();
    TSize text{0, 0};
    if (showCaption_ && !caption.empty()) {
        // A negative margin (the default -1) counts as 0. For example, width 80, margin 4, a
        // 16-wide glyph beside the text and spacing 4 leave 80 - 8 - 20 = 52.
        int room = width - 2 * std::max(0, frame.Margin);
        if (across && glyph.cx > 0)
            room -= glyph.cx + std::max(0, frame.Spacing);
        TRect measured = Rect(0, 0, std::max(1, room), height);
        canvas.TextRect(measured, caption, CaptionFlags(frame.WordWrap) | tfCalcRect);
        // The measured width is capped to the room, so a long single line cannot widen the layout;
        // the ellipsis trims it when drawn.
        text = TSize{std::min(measured.Width(), std::max(1, room)), measured.Height()};
    }
    TButtonLayoutInput in;
    in.Client = frame.Client;
    in.Glyph = glyph;
    in.Caption = text;
    in.RightToLeft = frame.RightToLeft;
    in.Layout = TvkGlyphLayout(int(frame.Layout));
    in.Margin = frame.Margin;
    in.Spacing = frame.Spacing;
    in.Alignment = BlockAlignment(alignment_);
    TButtonPlaces places = CalcButtonLayout(in);
    // A reflected glyph is lifted by a sixth of its width, so a 24-wide glyph moves up 4 pixels.
    if (reflected_)
        places.GlyphPos.Y -= glyph.cx / 6;
    if (frame.CaptionFollowsOffset)
        places.CaptionRect = Moved(places.CaptionRect, textOffset_, 0);
    if (state == 2) {
        places.GlyphPos = {places.GlyphPos.X + 1, places.GlyphPos.Y + 1};
        places.CaptionRect = Moved(places.CaptionRect, 1, 1);
    }
    return places;
}

TRect TsGlyphFace::Paint(TvkBitmap* target, TCanvas& canvas, const std::string& caption, const TsFaceFrame& frame,
                         const TsFaceState& look, TsCommonData& data, bool skinned) const {
    const TButtonPlaces places = Places(canvas, caption, frame, look.State);
    if (target) {
        TsGlyphLook glyph;
        glyph.State = look.State;
        glyph.Enabled = look.Enabled;
        glyph.Blend = blend_;
        glyph.Grayed = grayed_;
        glyph.DisabledKind = disabledGlyphKind_;
        glyph.Reflected = reflected_;
        glyph.Down = look.Down;
        GdiFlush(); // the canvas may still hold text bound for the same pixels
        PaintButtonGlyph(*target, places.GlyphPos, frame.Glyph, glyph);
    }
    if (showCaption_ && !caption.empty())
        WriteControlText(canvas, caption, skinned || look.Enabled, look.State > 0, data, CaptionFlags(frame.WordWrap),
                         places.CaptionRect);
    return places.CaptionRect;
}

void TsGlyphFace::PaintBorderOver(TvkBitmap& cache, const TsCommonData& data, int state) const {
    // When drawOverBorder_ is true the border stays under the face, so nothing is drawn here.
    if (drawOverBorder_)
        return;
    const TvkSkin* skin = data.Skin();
    if (!skin || !skin->IsValidMaskIndex(data.BorderMaskIndex))
        return;
    // Only the border: a filled centre would hide the face it goes over.
    TsMaskData border = skin->Masks[std::size_t(data.BorderMaskIndex)];
    // The centre fill is cleared on a copy, so the skin's own mask data stays unchanged.
    border.FillMode = std::int16_t(border.FillMode & ~dmFillCentre);
    GdiFlush();
    DrawSkinRect(cache, Rect(0, 0, cache.Width(), cache.Height()), ParentCacheInfo(data), border, state, true);
}

} // namespace vk
