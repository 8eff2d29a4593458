#pragma once
// The plain combo edit: its button only fires OnButtonClick.

#include "controls/edits/sCustomComboEdit.h"

namespace vk {

class TsComboEdit : public TsCustomComboEdit {
    VK_CLASS(TsComboEdit, TsCustomComboEdit)
public:
    explicit TsComboEdit(TComponent* owner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TAlignment alignment_ = TAlignment::taLeftJustify;
};

} // namespace vk
