#pragma once
// The colour box: an owner-drawn drop-down list of named colours, each
// shown with a swatch. The colour of an item is kept as its object.

#include "vcl/vclComboBox.h"

namespace vk {

class TColorBox : public TComboBox {
    VK_CLASS(TColorBox, TComboBox)
public:
    explicit TColorBox(TComponent* owner);
    // The chosen colour; setting one not in the list selects nothing.
    TColor Selected();
    void SetSelected(TColor color);
    TColor Colors(int index);
    const std::string& ColorNames(int index) { return names_.at(std::size_t(index)); }
    int ColorCount() const { return static_cast<int>(names_.size()); }
    // Adds a colour under a name (the standard ones are there from the start).
    void AddColor(const std::string& name, TColor color);

protected:
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

private:
    std::vector<std::string> names_;
};

} // namespace vk
