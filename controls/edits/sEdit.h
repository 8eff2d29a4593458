#pragma once
// The skinned single-line edit: the standard edit with its frame, and its
// whole look while disabled, painted from the "EDIT" section.

#include "controls/edits/sEditFrame.h"

namespace vk {

class TsEdit : public TsEditControl<TEdit> {
    VK_CLASS(TsEdit, TsEditControl<TEdit>)
public:
    explicit TsEdit(TComponent* owner) : TsEditControl<TEdit>(owner) {}
};

} // namespace vk
