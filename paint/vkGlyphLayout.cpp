/*
 * Computes where a glyph and its caption go inside a client rect. ArrangeGlyphAndText swaps left
 * and right placements for right-to-left, resolves automatic margin and spacing from the room left
 * along the layout direction, then places a horizontal pair through PairInRow or centres a
 * vertical pair itself. Both positions are offset by the client's top-left corner, and for a
 * horizontal pair the text rect may be narrowed so the row fits the client.
 */
#include "paint/vkGlyphLayout.h"

#include <algorithm>

namespace vk {
namespace {

int Room(int available) { return std::max(0, available); }

// Fills in margin and spacing left as -1 from the free room along the layout.
void ResolveAutomaticValues(int freeRoom, int alignment, int& margin, int& spacing) {
    // Worked: freeRoom 30 with both -1 gives margin 10 and spacing 10; with margin -1 and spacing
    // 4, margin is (30 - 4) / 2 = 13; with spacing -1, margin 5 and centre alignment, spacing is
    // (30 - 5 + 1) / 2 = 13.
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

// Two parts side by side along a row, `first` then `second`.
struct TRow {
    int FirstX = 0;
    int SecondX = 0;
    int TextWidth = 0;
};

// The text part keeps to the room the client leaves; when it comes first,
// room for the glyph after it is kept too.
TRow PairInRow(int clientWidth, int firstWidth, int secondWidth, bool textFirst, int margin, int spacing,
               int alignment) {
    TRow row;
    if (alignment == gaRight) {
        row.SecondX = clientWidth - margin - secondWidth;
        row.FirstX = row.SecondX - spacing - firstWidth;
        row.TextWidth = textFirst ? firstWidth : secondWidth;
        return row;
    }
    // Centred: client 100 with parts 16, 2 and 40 starts at (100 - 58) / 2 = 21, but never left of
    // the margin.
    row.FirstX = alignment == gaCenter ? std::max(margin, (clientWidth - (firstWidth + spacing + secondWidth)) / 2)
                                       : margin;
    if (textFirst) {
        // The text shrinks to what the glyph leaves: client 50, margin 4, spacing 2 and glyph 16
        // leave 28 for a 40-wide text, so the glyph sits at 4 + 28 + 2 = 34. Room keeps the width
        // from going negative.
        row.TextWidth = std::min(firstWidth, Room(clientWidth - row.FirstX - spacing - secondWidth));
        row.SecondX = row.FirstX + row.TextWidth + spacing;
    } else {
        row.SecondX = row.FirstX + firstWidth + spacing;
        row.TextWidth = std::min(secondWidth, Room(clientWidth - row.SecondX));
    }
    return row;
}

} // namespace

TGlyphTextPlaces ArrangeGlyphAndText(TRect client, TSize glyph, TSize text, bool rightToLeft, int spacing, int margin,
                                     int alignment, int placement) {
    if (rightToLeft && placement == gpLeftOfText)
        placement = gpRightOfText;
    else if (rightToLeft && placement == gpRightOfText)
        placement = gpLeftOfText;
    // With a zero-width part there is nothing to separate; since 0 is no longer -1, an automatic
    // spacing is not resolved either.
    if (glyph.cx == 0 || text.cx == 0)
        spacing = 0;
    const int width = client.Width(), height = client.Height();
    const bool horizontal = placement == gpLeftOfText || placement == gpRightOfText;
    const int freeRoom = horizontal ? width - glyph.cx - text.cx : height - glyph.cy - text.cy;
    ResolveAutomaticValues(freeRoom, alignment, margin, spacing);

    TPoint glyphAt, textAt;
    int textWidth = text.cx;
    if (horizontal) {
        const bool textFirst = placement == gpRightOfText;
        const TRow row = textFirst ? PairInRow(width, text.cx, glyph.cx, true, margin, spacing, alignment)
                                   : PairInRow(width, glyph.cx, text.cx, false, margin, spacing, alignment);
        // Vertical centring rounds up: height 20 and glyph 15 give (20 - 15 + 1) / 2 = 3.
        glyphAt = {textFirst ? row.SecondX : row.FirstX, (height - glyph.cy + 1) / 2};
        textAt = {textFirst ? row.FirstX : row.SecondX, (height - text.cy + 1) / 2};
        textWidth = row.TextWidth;
    } else {
        // The pair's total height is centred; the part that comes first sits at top and the other
        // follows after spacing.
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
