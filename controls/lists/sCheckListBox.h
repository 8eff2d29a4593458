#pragma once
// The skinned check list box: each item starts with the skin's check glyph
// ("BOXCHECKED", "BOXUNCHECKED", "BOXGRAYED" of "GLOBALINFO"); a click on it
// or Space cycles the item and fires OnClickCheck.

#include "controls/lists/sListBox.h"

#include <string>

namespace vk {

class TsCheckListBox : public TsCustomListBox<TCheckListBox> {
    VK_CLASS(TsCheckListBox, TsCustomListBox<TCheckListBox>)
public:
    explicit TsCheckListBox(TComponent* owner) : TsCustomListBox<TCheckListBox>(owner) {}

    TColor HeaderColor = clHighlightText;
    TColor HeaderBackgroundColor = clHighlight;
    std::string HeaderSkin;

    // The glyph item an item's state shows, or -1 without one in the skin.
    int GlyphItem(int index) const;

protected:
    int ItemContent(TvkBitmap& item, HDC dc, int index, TRect rect) override;
};

} // namespace vk
