#pragma once
// The filter combo box: one item per pair of a file filter ("Text files
// (*.txt)|*.txt|All files (*.*)|*.*"), showing the description; Mask is the
// pattern of the chosen one.

#include "controls/edits/sComboBox.h"

#include <vector>

namespace vk {

class TsFilterComboBox : public TsCustomComboBox {
    VK_CLASS(TsFilterComboBox, TsCustomComboBox)
public:
    explicit TsFilterComboBox(TComponent* owner);
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& value);
    // The chosen pattern ("*.*" when nothing is chosen).
    std::string Mask();
    int MaskCount() const { return int(masks_.size()); }

private:
    std::string filter_;
    std::vector<std::string> masks_;
};

} // namespace vk
