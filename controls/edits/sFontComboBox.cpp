/*
 * Fills a sorted drop-down list with the system's font families, filtered by the options and the
 * validation event. When DrawFont is set, each item's picture is painted with the canvas font set
 * to that family.
 */
#include "controls/edits/sFontComboBox.h"

namespace vk {

TsFontComboBox::TsFontComboBox(TComponent* owner) : TsCustomComboBox(owner) {
    SetStyle(TComboBoxStyle::csDropDownList);
    SetSorted(true);
}

void TsFontComboBox::SetFilterOptions(TFontFilterOptions value) {
    if (value == filterOptions_)
        return;
    filterOptions_ = value;
    // A changed filter lists the families again at once.
    Reset();
}

void TsFontComboBox::CreateWnd() {
    TsCustomComboBox::CreateWnd();
    // Families are listed only when the window is first made with no items. A window made again
    // keeps what it has.
    if (Items().Count() == 0)
        Reset();
}

void TsFontComboBox::Reset() { RefillFontFamilies(*this, filterOptions_, OnValidateFont); }

int TsFontComboBox::PaintItemPicture(TCanvas& canvas, int index, const TRect& rect) {
    // Indices outside the items leave the canvas font as it is.
    if (DrawFont && index >= 0 && index < Items().Count())
        canvas.Font().SetName(Items().Get(index));
    return rect.Left + 2;
}

} // namespace vk
