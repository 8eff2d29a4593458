#pragma once
// The skinned font list box: the system's font families, each written in
// its own face when DrawFont is set, in items as tall as that face needs.

#include "controls/edits/vkFontFamilies.h"
#include "controls/lists/sListBox.h"

namespace vk {

class TsFontListBox : public TsCustomListBox<TListBox> {
    VK_CLASS(TsFontListBox, TsCustomListBox<TListBox>)
public:
    explicit TsFontListBox(TComponent* owner);

    TFontFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFontFilterOptions value);
    bool DrawFont() const { return drawFont_; }
    void SetDrawFont(bool value);
    // Asked for each family before it is listed.
    TValidateFontEvent OnValidateFont;
    // Lists the families again, keeping the chosen one when it stays.
    void Reset();

protected:
    void CreateWnd() override;
    void MeasureItem(int index, int& height) override;
    void ItemFont(int index, TFont& font) override;

private:
    TFontFilterOptions filterOptions_ = foRasterFonts | foTrueTypeFonts | foOtherFonts;
    bool drawFont_ = true;
};

} // namespace vk
