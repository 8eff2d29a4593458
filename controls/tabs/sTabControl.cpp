#include "controls/tabs/sTabControl.h"

namespace vk {

TsTabControl::TsTabControl(TComponent* owner)
    : TsSkinned<TTabControl>(owner),
      logic_(*this, *SkinData(), *this, [this](TMessage& m) { TsSkinned<TTabControl>::WndProc(m); }) {
    SkinData()->ControlKind = 143;
}

} // namespace vk
