/*
 * Builds the radio button around its TsCheckLogic. The logic gets the base class's WndProc as its
 * inherited handler, and the button itself as its check host. Loaded and CreateWnd let the base
 * finish first and then have the logic size the control. The glyph item is chosen from the skin's
 * radio indices.
 */
#include "controls/checks/sRadioButton.h"

#include "framework/sVclUtils.h"
#include "skin/vkSkin.h"

namespace vk {

TsRadioButton::TsRadioButton(TComponent* owner)
    : TsSkinned<TRadioButton>(owner),
      logic_(*this, *SkinData(), *this, [this](TMessage& m) { TsSkinned<TRadioButton>::WndProc(m); }) {
    SkinData()->ControlKind = 33;
}

void TsRadioButton::Loaded() {
    TsSkinned<TRadioButton>::Loaded();
    logic_.AdjustSize();
}

void TsRadioButton::CreateWnd() {
    TsSkinned<TRadioButton>::CreateWnd();
    if (SkinData()->IsSkinnedNow())
        SetThemeOf(Handle(), false);
    logic_.AdjustSize();
}

int TsRadioButton::SkinGlyphItem(int checkState) const {
    const TvkSkin* skin = SkinData()->Skin();
    // With no skin loaded there is no skin item, so the result is -1.
    if (!skin)
        return -1;
    return checkState == 1 ? skin->Indices.RadioCheckedItem : skin->Indices.RadioUncheckedItem;
}

} // namespace vk
