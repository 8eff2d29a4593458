/*
 * Paints each part of a scroll bar described by TvkScrollBarLook into the target bitmap. Positions
 * along the bar become rectangles with Origin subtracted. Each part is painted with its skin
 * section, or a flat colour when the skin lacks one, and arrows and thumb get their glyph centred.
 * The thumb comes last and covers the track where they meet.
 */
#include "framework/vkScrollBarPaint.h"

#include "paint/sGraphUtils.h"
#include "skin/vkSkin.h"

#include <algorithm>

namespace vk {

void PaintScrollBarParts(const TvkScrollBarLook& look) {
    const TvkSkin* skin = look.Skin;
    if (!skin || !look.Target || look.Target->Empty())
        return;
    TvkBitmap& bmp = *look.Target;
    const bool horz = look.Horizontal;
    const TvkBarGeometry& g = look.Geometry;
    // Example: Origin 16, from 20 to 40, horizontal → Rect(4, 0, 24, height).
    const auto span = [&](int from, int to) {
        return horz ? Rect(from - look.Origin, 0, to - look.Origin, bmp.Height())
                    : Rect(0, from - look.Origin, bmp.Width(), to - look.Origin);
    };
    const CachedSkinIndices& ix = skin->Indices;
    const auto paint = [&](int section, TRect rect, int state) {
        if (rect.IsEmpty())
            return;
        if (skin->IsValidSectionIndex(section)) {
            // A section without a pressed look shows its hot one.
            const int states = std::max(1, skin->Sections[std::size_t(section)].States);
            // Example: state 2 on a two-state section paints state 1.
            PaintSection(skin, section, look.Parent, -1, -1, bmp, look.ParentOffset, rect, std::min(state, states - 1),
                         true);
        } else {
            // Every state above 0 uses HotColor.
            FillPixels(bmp, rect, state > 0 ? look.HotColor : look.Color);
        }
    };
    const auto glyph = [&](int item, TRect rect, int state) {
        if (!skin->IsValidMaskIndex(item) || rect.IsEmpty())
            return;
        const TsMaskData& m = skin->Masks[std::size_t(item)];
        const int w = MaskFrameWidth(m), h = MaskFrameHeight(m);
        // Centres the mask frame; rect width 17 and frame width 9 put it at Left + 4.
        DrawSkinGlyph(bmp, TPoint{rect.Left + (rect.Width() - w) / 2, rect.Top + (rect.Height() - h) / 2}, state,
                      MakeCacheInfo(bmp), m, 1);
    };
    const bool thumb = g.HasThumb();
    // Without a thumb the first track piece reaches TrackEnd and the second is empty, so paint
    // skips it.
    const int split = thumb ? g.ThumbStart : g.TrackEnd();
    paint(horz ? ix.ScrollBar1HSection : ix.ScrollBar1VSection, span(g.TrackStart(), split), look.PageBefore);
    paint(horz ? ix.ScrollBar2HSection : ix.ScrollBar2VSection,
          span(thumb ? g.ThumbStart + g.ThumbSize : split, g.TrackEnd()), look.PageAfter);
    const TRect a1 = span(g.Start, g.Start + g.Arrow), a2 = span(g.End - g.Arrow, g.End);
    paint(horz ? ix.ScrollBtnLeftSection : ix.ScrollBtnTopSection, a1, look.FirstArrow);
    glyph(horz ? ix.ScrollBtnLeftGlyph : ix.ScrollBtnTopGlyph, a1, look.FirstArrow);
    paint(horz ? ix.ScrollBtnRightSection : ix.ScrollBtnBottomSection, a2, look.SecondArrow);
    glyph(horz ? ix.ScrollBtnRightGlyph : ix.ScrollBtnBottomGlyph, a2, look.SecondArrow);
    if (thumb) {
        const TRect t = span(g.ThumbStart, g.ThumbStart + g.ThumbSize);
        paint(horz ? ix.ScrollSliderHSection : ix.ScrollSliderVSection, t, look.Thumb);
        glyph(horz ? ix.ScrollSliderHGlyph : ix.ScrollSliderVGlyph, t, look.Thumb);
    }
}

} // namespace vk
