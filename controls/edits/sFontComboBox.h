#pragma once
// The font combo box: the system's font families, each drawn in its own
// face when DrawFont is set.

#include "controls/edits/sComboBox.h"

namespace vk {

// Which kinds of font are listed: bits of FilterOptions.
enum TFontFilterOption : unsigned { foRasterFonts = 1, foTrueTypeFonts = 2, foOtherFonts = 4 };
using TFontFilterOptions = unsigned;
using TValidateFontEvent = std::function<void(TObject* sender, const std::string& name, bool& accept)>;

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
