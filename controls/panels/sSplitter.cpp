/*
 * The skinned splitter marks its cache for rebuilding whenever its hover or drag state changes,
 * and draws its glyph centred on that cache.
 */
#include "controls/panels/sSplitter.h"

#include "paint/sZudevGraph.h"

namespace vk {

TsSplitter::TsSplitter(TComponent* owner) : TsSkinned<TSplitter>(owner) {
    SkinData()->ControlKind = 75;
    SetWidth(6);
}

// State 1 while dragging or under the mouse, else 0.
int TsSplitter::SkinState() const { return dragging_ || SkinData()->MouseOver ? 1 : 0; }

void TsSplitter::PaintContent(TvkBitmap& cache, int) {
    if (glyph_.Empty())
        return;
    const TvkBitmap& g = glyph_.Image();
    // Example: a 6-pixel-wide cache and a 4-pixel-wide glyph give x = 1; glyph pixels in
    // clKeyColor are left out.
    const int x = (cache.Width() - g.Width()) / 2, y = (cache.Height() - g.Height()) / 2;
    CopyOpaquePixels(cache, g, x, y, clKeyColor, Rect(0, 0, g.Width(), g.Height()));
}

void TsSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Only the left button starts a drag.
    dragging_ = button == TMouseButton::mbLeft;
    SkinData()->BackgroundChanged = true;
    TsSkinned<TSplitter>::MouseDown(button, shift, x, y);
}

void TsSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const TFreeWatch watch(*this);
    // The base handler may free the splitter, so its fields are left alone when the watch says it
    // is gone.
    TsSkinned<TSplitter>::MouseUp(button, shift, x, y);
    if (watch.Freed())
        return;
    dragging_ = false;
    SkinData()->BackgroundChanged = true;
    Invalidate();
}

void TsSplitter::WndProc(TMessage& message) {
    if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE)
        SkinData()->BackgroundChanged = true;
    TsSkinned<TSplitter>::WndProc(message);
}

} // namespace vk
