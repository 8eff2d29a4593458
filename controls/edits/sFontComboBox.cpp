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
    Reset();
}

void TsFontComboBox::CreateWnd() {
    TsCustomComboBox::CreateWnd();
    if (Items().Count() == 0)
        Reset();
}

void TsFontComboBox::Reset() {
    const std::string chosen = ItemIndex() >= 0 ? Items().Get(ItemIndex()) : std::string();
    const TvkFontFamilies families = ListFontFamilies(*this, filterOptions_, OnValidateFont);
    if (families.SenderFreed)
        return;
    Items().BeginUpdate();
    Items().Clear();
    for (const std::string& name : families.Names)
        Items().Add(name);
    Items().EndUpdate();
    SetItemIndex(Items().IndexOf(chosen));
}

int TsFontComboBox::PaintItemPicture(TCanvas& canvas, int index, const TRect& rect) {
    if (DrawFont && index >= 0 && index < Items().Count())
        canvas.Font().SetName(Items().Get(index));
    return rect.Left + 2;
}

} // namespace vk
