/*
 * Places a button's glyph and caption inside its client rectangle. The glyph layout is first
 * mirrored for right-to-left text. Margin and spacing values of -1 are then worked out along the
 * axis that the glyph and caption share. Each alignment case sets both positions in client
 * coordinates, and these are shifted by the client's origin at the end. The caption rectangle
 * keeps the measured caption height; its width is narrowed only for a left-aligned glyph-left
 * layout.
 */
#include "paint/vkButtonLayout.h"

#include <algorithm>

namespace vk {

TButtonPlaces CalcButtonLayout(const TButtonLayoutInput& in) {
    TvkGlyphLayout layout = in.Layout;
    // Right-to-left swaps only the two horizontal layouts; top and bottom stay as given.
    if (in.RightToLeft && layout == TvkGlyphLayout::GlyphLeft)
        layout = TvkGlyphLayout::GlyphRight;
    else if (in.RightToLeft && layout == TvkGlyphLayout::GlyphRight)
        layout = TvkGlyphLayout::GlyphLeft;
    const int W = in.Client.Width(), H = in.Client.Height();
    const int gw = in.Glyph.cx, gh = in.Glyph.cy, tw = in.Caption.cx, th = in.Caption.cy;
    const bool across = layout == TvkGlyphLayout::GlyphLeft || layout == TvkGlyphLayout::GlyphRight;

    int margin = in.Margin, spacing = in.Spacing;
    // With no caption or no glyph there is no gap to keep, so any given spacing, -1 included,
    // becomes 0.
    if (tw == 0 || gw == 0)
        spacing = 0;
    const int room = across ? W : H;
    const int glyphAlong = across ? gw : gh, captionAlong = across ? tw : th;
    if (margin == -1 && spacing == -1) {
        // When both are -1, the leftover room splits into three equal parts: room 100, glyph 16
        // and caption 44 give margin and spacing (100 - 60) / 3 = 13.
        spacing = margin = (room - (glyphAlong + captionAlong)) / 3;
    } else if (margin == -1) {
        const int total = glyphAlong + spacing + captionAlong;
        margin = in.Alignment != TvkBlockAlignment::Center ? 2 : (room - total + 1) / 2;
    } else if (spacing == -1) {
        spacing = (room - margin - glyphAlong - captionAlong) / 2;
    }

    TPoint glyph, caption;
    int captionWidth = tw;
    if (across) {
        glyph.Y = (H - gh + 1) / 2;
        caption.Y = (H - th + 1) / 2;
        const bool left = layout == TvkGlyphLayout::GlyphLeft;
        switch (in.Alignment) {
        case TvkBlockAlignment::Left:
            if (left) {
                glyph.X = margin;
                caption.X = margin + gw + spacing;
                // Cuts the caption to the room left before the right margin, and never below 0.
                captionWidth = std::max(0, std::min(tw, W - margin - caption.X));
            } else {
                caption.X = margin;
                glyph.X = margin + tw + spacing;
            }
            break;
        case TvkBlockAlignment::Right:
            if (left) {
                caption.X = W - margin - tw;
                glyph.X = caption.X - spacing - gw;
            } else {
                glyph.X = W - margin - gw;
                caption.X = glyph.X - spacing - tw;
            }
            break;
        case TvkBlockAlignment::Center:
            if (left) {
                glyph.X = std::max((W - tw - spacing - gw) / 2, margin);
                caption.X = glyph.X + gw + spacing;
            } else {
                caption.X = (W - tw - spacing - gw) / 2;
                glyph.X = caption.X + tw + spacing;
            }
            break;
        }
    } else {
        glyph.X = (W - gw + 1) / 2;
        caption.X = (W - tw + 1) / 2;
        if (layout == TvkGlyphLayout::GlyphTop) {
            glyph.Y = (H - gh - spacing - th) / 2;
            caption.Y = glyph.Y + gh + spacing;
        } else {
            glyph.Y = H - gh - (H - gh - spacing - th) / 2;
            caption.Y = glyph.Y - spacing - th;
        }
    }
    const int dx = in.Client.Left, dy = in.Client.Top;
    return TButtonPlaces{TPoint{glyph.X + dx, glyph.Y + dy},
                         Bounds(caption.X + dx, caption.Y + dy, captionWidth, th)};
}

} // namespace vk
