/*
 * Implements the skinned check box by handing sizing, painting and message handling to its
 * TsCheckLogic, and by answering that logic's questions about the check state and the skin's glyph
 * items. The logic's fallback handler is the skinned base WndProc, so any message the logic passes
 * on gets the ordinary handling.
 */
#include "controls/checks/sCheckBox.h"

#include "framework/sVclUtils.h"
#include "skin/vkSkin.h"

namespace vk {

TsCheckBox::TsCheckBox(TComponent* owner)
    : TsSkinned<TCheckBox>(owner),
      logic_(*this, *SkinData(), *this, [this](TMessage& m) { TsSkinned<TCheckBox>::WndProc(m); }) {
    SkinData()->ControlKind = 32;
}

void TsCheckBox::Loaded() {
    TsSkinned<TCheckBox>::Loaded();
    logic_.AdjustSize();
}

void TsCheckBox::CreateWnd() {
    TsSkinned<TCheckBox>::CreateWnd();
    // Only a skinned box has its window's theme switched off. The size is adjusted after the
    // window exists.
    if (SkinData()->IsSkinnedNow())
        SetThemeOf(Handle(), false);
    logic_.AdjustSize();
}

void TsCheckBox::Notification(TComponent* component, TOperation operation) {
    TsSkinned<TCheckBox>::Notification(component, operation);
    // Removing the image list clears the face's pointer and triggers a relayout.
    if (operation == TOperation::opRemove)
        logic_.Face().ForgetImages(component);
}

void TsCheckBox::Toggle() {
    // Skinned, Toggle uses the same cycle as a click. Unskinned, it keeps the base behaviour.
    if (SkinData()->IsSkinnedNow())
        ToggleByUser();
    else
        TsSkinned<TCheckBox>::Toggle();
}

// The skinned box cycles unchecked, checked, then grayed when allowed.
void TsCheckBox::ToggleByUser() {
    switch (State()) {
    case TCheckBoxState::cbUnchecked: SetState(TCheckBoxState::cbChecked); break;
    case TCheckBoxState::cbChecked:
        SetState(AllowGrayed() ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
        break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbUnchecked); break;
    }
}

int TsCheckBox::SkinGlyphItem(int checkState) const {
    const TvkSkin* skin = SkinData()->Skin();
    // Without a skin there is no item, so the result is -1.
    if (!skin)
        return -1;
    switch (checkState) {
    case 1: return skin->Indices.BoxCheckedItem;
    case 2: return skin->Indices.BoxGrayedItem;
    default: return skin->Indices.BoxUncheckedItem;
    }
}

} // namespace vk
