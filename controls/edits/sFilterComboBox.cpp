/*
 * Splits a filter string into description and mask pairs, lists the descriptions as the items of a
 * drop-down list and keeps the masks in a parallel vector. Item i and masks_[i] belong together,
 * so both are cleared and rebuilt together on every SetFilter.
 */
#include "controls/edits/sFilterComboBox.h"

#include "controls/edits/sFileDirEdit.h"

namespace vk {

TsFilterComboBox::TsFilterComboBox(TComponent* owner) : TsCustomComboBox(owner) {
    SetStyle(TComboBoxStyle::csDropDownList);
    SetFilter(kAllFilesFilter);
}

void TsFilterComboBox::SetFilter(const std::string& value) {
    filter_ = value;
    masks_.clear();
    Items().Clear();
    std::vector<std::string> parts;
    // The loop runs while at <= size, so a trailing '|' still yields one empty last piece: "a|b|"
    // gives "a", "b" and "". An empty value gives one empty piece.
    for (std::size_t at = 0; at <= value.size();) {
        const std::size_t end = std::min(value.find('|', at), value.size());
        parts.push_back(value.substr(at, end - at));
        at = end + 1;
    }
    // Description and mask by pairs; a description without a mask is left out.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i + 1].empty())
            continue;
        Items().Add(parts[i]);
        masks_.push_back(parts[i + 1]);
    }
    // The first pair is chosen; with no pairs nothing is, and Mask then gives "*.*".
    SetItemIndex(masks_.empty() ? -1 : 0);
}

std::string TsFilterComboBox::Mask() {
    const int index = ItemIndex();
    return index >= 0 && index < int(masks_.size()) ? masks_[std::size_t(index)] : std::string("*.*");
}

} // namespace vk
