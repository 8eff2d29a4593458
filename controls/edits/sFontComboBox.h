#pragma once
// The font combo box: the system's font families, each drawn in its own
// face when DrawFont is set.

#include "controls/edits/sComboBox.h"
#include "controls/edits/vkFontFamilies.h"

namespace vk {

class TsFontComboBox : public TsCustomComboBox {
    VK_CLASS(TsFontComboBox, TsCustomComboBox)
public:
    explicit TsFontComboBox(TComponent* owner);

    TFontFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFontFilterOptions value);
    bool DrawFont = true;
    // Asked for each family before it is listed.
    TValidateFontEvent OnValidateFont;
    // Lists the families again.
    void Reset();

protected:
    void CreateWnd() override;
    int PaintItemPicture(TCanvas& canvas, int index, const TRect& rect) override;

private:
    TFontFilterOptions filterOptions_ = foRasterFonts | foTrueTypeFonts | foOtherFonts;
};

} // namespace vk
