#include "controls/lists/sCheckListBox.h"

#include "paint/sGraphUtils.h"
#include "skin/vkSkin.h"

#include <algorithm>

namespace vk {

int TsCheckListBox::GlyphItem(int index) const {
    const TvkSkin* skin = SkinData()->Skin();
    if (!skin || index < 0 || index >= const_cast<TsCheckListBox*>(this)->Count())
        return -1;
    const CachedSkinIndices& ix = skin->Indices;
    int item = ix.BoxUncheckedItem;
    switch (State(index)) {
    case TCheckBoxState::cbChecked: item = ix.BoxCheckedItem; break;
    case TCheckBoxState::cbGrayed: item = ix.BoxGrayedItem; break;
    default: break;
    }
    return skin->IsValidMaskIndex(item) ? item : -1;
}

int TsCheckListBox::ItemContent(TvkBitmap& item, int index, TRect rect) {
    const int box = CheckWidth();
    const int glyph = GlyphItem(index);
    if (glyph >= 0) {
        const TsMaskData& m = SkinData()->Skin()->Masks[std::size_t(glyph)];
        const int w = MaskFrameWidth(m), h = MaskFrameHeight(m);
        DrawSkinGlyph(item, TPoint{rect.Left + (box - w) / 2, rect.Top + (rect.Height() - h) / 2}, 0,
                      MakeCacheInfo(item), m, 1);
    }
    return rect.Left + std::max(box, 0);
}

} // namespace vk
