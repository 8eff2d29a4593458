/*
 * Keeps the list filled with the system's font families and sizes each item to its own face. A new
 * filter lists the families again. Changing DrawFont recreates the window so the items are
 * measured again. A new window fills the list only when it is empty.
 */
#include "controls/lists/sFontListBox.h"

#include "framework/vkTextMeasure.h"
#include "vcl/vclGraphics.h"

#include <algorithm>

namespace vk {

namespace {

constexpr int kItemPadding = 4;

} // namespace

TsFontListBox::TsFontListBox(TComponent* owner) : TsCustomListBox<TListBox>(owner) {
    SetStyle(TListBoxStyle::lbOwnerDrawVariable);
}

void TsFontListBox::SetFilterOptions(TFontFilterOptions value) {
    if (value == filterOptions_)
        return;
    filterOptions_ = value;
    Reset();
}

void TsFontListBox::SetDrawFont(bool value) {
    if (value == drawFont_)
        return;
    drawFont_ = value;
    // Item heights follow the faces: the window measures them again.
    if (HandleAllocated())
        RecreateWnd();
}

void TsFontListBox::CreateWnd() {
    TsCustomListBox<TListBox>::CreateWnd();
    // Only an empty list is filled here; a list that already holds items keeps them.
    if (Items().Count() == 0)
        Reset();
}

void TsFontListBox::Reset() { RefillFontFamilies(*this, filterOptions_, OnValidateFont); }

void TsFontListBox::MeasureItem(int index, int& height) {
    TsCustomListBox<TListBox>::MeasureItem(index, height);
    // When the program sets OnMeasureItem, its height stands as given.
    if (OnMeasureItem || index < 0 || index >= Items().Count())
        return;
    TFont font;
    font.Assign(&Font());
    ItemFont(index, font);
    // A face that cannot be measured keeps the list's item height.
    if (const int text = TextHeightOf(font.Handle(), "Ag"); text > 0)
        height = std::max(height, text + kItemPadding);
}

void TsFontListBox::ItemFont(int index, TFont& font) {
    // Only the face name changes; size, style and colour stay the list's.
    if (drawFont_ && index >= 0 && index < Items().Count())
        font.SetName(Items().Get(index));
}

} // namespace vk
