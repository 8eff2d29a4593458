#pragma once
// The system's font families as the font pickers list them: filtered by
// kind and offered one by one to the program's validation handler.

#include "vcl/vclComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace vk {

// Which kinds of font are listed: bits of FilterOptions.
enum TFontFilterOption : unsigned { foRasterFonts = 1, foTrueTypeFonts = 2, foOtherFonts = 4 };
using TFontFilterOptions = unsigned;
using TValidateFontEvent = std::function<void(TObject* sender, const std::string& name, bool& accept)>;

// The families of the kinds asked, in name order, each accepted by validate
// (called with sender). Empty when the handler freed sender.
struct TvkFontFamilies {
    std::vector<std::string> Names;
    bool SenderFreed = false;
};
TvkFontFamilies ListFontFamilies(TComponent& sender, TFontFilterOptions kinds, const TValidateFontEvent& validate);

// A font picker's items listed again, the chosen family kept chosen where it
// stays; nothing more is touched when the handler freed the picker.
template <class TPicker>
void RefillFontFamilies(TPicker& picker, TFontFilterOptions kinds, const TValidateFontEvent& validate) {
    const std::string chosen = picker.ItemIndex() >= 0 ? picker.Items().Get(picker.ItemIndex()) : std::string();
    const TvkFontFamilies families = ListFontFamilies(picker, kinds, validate);
    if (families.SenderFreed)
        return;
    picker.Items().BeginUpdate();
    picker.Items().Clear();
    for (const std::string& name : families.Names)
        picker.Items().Add(name);
    picker.Items().EndUpdate();
    picker.SetItemIndex(picker.Items().IndexOf(chosen));
}

} // namespace vk
