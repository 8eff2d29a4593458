#pragma once
// The skinned masked edit: the edit's skinned frame over the masked edit;
// the base of the combo edits.

#include "controls/edits/sEditFrame.h"
#include "vcl/vclMaskEdit.h"

namespace vk {

class TsMaskEdit : public TsEditControl<TMaskEdit> {
    VK_CLASS(TsMaskEdit, TsEditControl<TMaskEdit>)
public:
    explicit TsMaskEdit(TComponent* owner) : TsEditControl<TMaskEdit>(owner) { SkinData()->SetSkinSection("EDIT"); }
};

} // namespace vk
