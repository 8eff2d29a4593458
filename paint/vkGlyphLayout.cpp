#include "paint/vkGlyphLayout.h"

#include <algorithm>

namespace vk {
namespace {

int Room(int available) { return std::max(0, available); }

// Fills in margin and spacing left as -1 from the free room along the layout.
void ResolveAutomaticValues(int freeRoom, int alignment, int& margin, int& spacing) {
    if (margin == -1 && spacing == -1) {
        margin = freeRoom / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (freeRoom - spacing) / 2;
    } else if (spacing == -1) {
        // A centred pair shares what the margin leaves; otherwise a small fixed gap.
        spacing = alignment == gaCenter ? (freeRoom - margin + 1) / 2 : 2;
    }
}

struct TRow {
    int GlyphX = 0;
    int TextX = 0;
    int TextWidth = 0;
};

// Glyph first, then the text; the text keeps to the room the client leaves.
TRow GlyphThenText(int clientWidth, int glyphWidth, int textWidth, int margin, int spacing, int alignment) {
    TRow row;
    switch (alignment) {
    case gaRight:
        row.TextX = clientWidth - margin - textWidth;
        row.GlyphX = row.TextX - spacing - glyphWidth;
        row.TextWidth = textWidth;
        return row;
    case gaCenter:
        row.GlyphX = std::max(margin, (clientWidth - (glyphWidth + spacing + textWidth)) / 2);
        break;
    default:
        row.GlyphX = margin;
        break;
    }
    row.TextX = row.GlyphX + glyphWidth + spacing;
    row.TextWidth = std::min(textWidth, Room(clientWidth - row.TextX));
    return row;
}

// The same with the text first: the text leaves room for the glyph after it.
TRow TextThenGlyph(int clientWidth, int glyphWidth, int textWidth, int margin, int spacing, int alignment) {
    TRow row;
    switch (alignment) {
    case gaRight:
        row.GlyphX = clientWidth - margin - glyphWidth;
        row.TextX = row.GlyphX - spacing - textWidth;
        row.TextWidth = textWidth;
        return row;
    case gaCenter:
        row.TextX = std::max(margin, (clientWidth - (glyphWidth + spacing + textWidth)) / 2);
        break;
    default:
        row.TextX = margin;
        break;
    }
    row.TextWidth = std::min(textWidth, Room(clientWidth - row.TextX - spacing - glyphWidth));
    row.GlyphX = row.TextX + row.TextWidth + spacing;
    return row;
}

} // namespace

TGlyphTextPlaces ArrangeGlyphAndText(TRect client, TSize glyph, TSize text, bool rightToLeft, int spacing, int margin,
                                     int alignment, int placement) {
    if (rightToLeft && placement == gpLeftOfText)
        placement = gpRightOfText;
    else if (rightToLeft && placement == gpRightOfText)
        placement = gpLeftOfText;
    if (glyph.cx == 0 || text.cx == 0)
        spacing = 0;
    const int width = client.Width(), height = client.Height();
    const bool horizontal = placement == gpLeftOfText || placement == gpRightOfText;
    const int freeRoom = horizontal ? width - glyph.cx - text.cx : height - glyph.cy - text.cy;
    ResolveAutomaticValues(freeRoom, alignment, margin, spacing);

    TPoint glyphAt, textAt;
    int textWidth = text.cx;
    if (horizontal) {
        const TRow row = placement == gpLeftOfText
                             ? GlyphThenText(width, glyph.cx, text.cx, margin, spacing, alignment)
                             : TextThenGlyph(width, glyph.cx, text.cx, margin, spacing, alignment);
        glyphAt = {row.GlyphX, (height - glyph.cy + 1) / 2};
        textAt = {row.TextX, (height - text.cy + 1) / 2};
        textWidth = row.TextWidth;
    } else {
        const int top = (height - glyph.cy - spacing - text.cy) / 2;
        glyphAt.X = (width - glyph.cx) / 2;
        textAt.X = (width - text.cx) / 2;
        if (placement == gpBelowText) {
            textAt.Y = top;
            glyphAt.Y = top + text.cy + spacing;
        } else {
            glyphAt.Y = top;
            textAt.Y = top + glyph.cy + spacing;
        }
    }
    return TGlyphTextPlaces{Bounds(client.Left + textAt.X, client.Top + textAt.Y, textWidth, text.cy),
                            TPoint{client.Left + glyphAt.X, client.Top + glyphAt.Y}};
}

} // namespace vk
