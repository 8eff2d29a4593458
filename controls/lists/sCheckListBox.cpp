/*
 * Draws the check box that starts each item. It uses the skin's glyph for the item's state when
 * the skin has a valid mask for it, and otherwise the platform's flat check box. The returned x is
 * where the item's text begins.
 */
#include "controls/lists/sCheckListBox.h"

#include "paint/sGraphUtils.h"
#include "skin/vkSkin.h"

#include <algorithm>

namespace vk {

int TsCheckListBox::GlyphItem(int index) const {
    const TvkSkin* skin = SkinData()->Skin();
    // Without a skin, or with an index outside the items, there is no glyph.
    if (!skin || index < 0 || index >= const_cast<TsCheckListBox*>(this)->Count())
        return -1;
    const CachedSkinIndices& ix = skin->Indices;
    int item = ix.BoxUncheckedItem;
    switch (State(index)) {
    case TCheckBoxState::cbChecked: item = ix.BoxCheckedItem; break;
    case TCheckBoxState::cbGrayed: item = ix.BoxGrayedItem; break;
    default: break;
    }
    // Checked and grayed states pick their own glyphs; any other state shows the unchecked one.
    return skin->IsValidMaskIndex(item) ? item : -1;
}

int TsCheckListBox::ItemContent(TvkBitmap& item, HDC dc, int index, TRect rect) {
    const int box = CheckWidth();
    const int glyph = GlyphItem(index);
    if (glyph >= 0) {
        const TsMaskData& m = SkinData()->Skin()->Masks[std::size_t(glyph)];
        const int w = MaskFrameWidth(m), h = MaskFrameHeight(m);
        // The glyph is centred in the box width; for example, a box of 16 and a glyph 12 wide
        // gives Left + 2.
        DrawSkinGlyph(item, TPoint{rect.Left + (box - w) / 2, rect.Top + (rect.Height() - h) / 2}, 0,
                      MakeCacheInfo(item), m, 1);
    } else if (index >= 0 && index < Count()) {
        // A skin without box glyphs: the platform's flat check box.
        const int size = std::max(0, std::min(box - 2, rect.Height() - 2));
        RECT r{rect.Left + 1, rect.Top + (rect.Height() - size) / 2, rect.Left + 1 + size,
               rect.Top + (rect.Height() - size) / 2 + size};
        UINT flags = DFCS_BUTTONCHECK | DFCS_FLAT;
        if (State(index) != TCheckBoxState::cbUnchecked)
            flags |= DFCS_CHECKED;
        // Grayed items are drawn both checked and inactive, and disabled items are drawn inactive.
        if (State(index) == TCheckBoxState::cbGrayed || !ItemEnabled(index))
            flags |= DFCS_INACTIVE;
        DrawFrameControl(dc, &r, DFC_BUTTON, flags);
    }
    // Text starts after the full box width whichever box was drawn; a negative width counts as 0.
    return rect.Left + std::max(box, 0);
}

} // namespace vk
