#include "controls/tabs/sTabControl.h"

#include "framework/sVclUtils.h"

namespace vk {

TsTabControl::TsTabControl(TComponent* owner)
    : TsSkinned<TTabControl>(owner),
      logic_(*this, *SkinData(), *this, [this](TMessage& m) { TsSkinned<TTabControl>::WndProc(m); }) {
    SkinData()->ControlKind = 143;
}

void TsTabControl::WndProc(TMessage& message) {
    const TFreeWatch self(*this);
    logic_.WndProc(message);
    // Controls that painted while the control was out of date waited for it.
    if (!self.Freed() && message.Msg == WM_PAINT && SkinData()->IsSkinnedNow() && !HasState(csDestroying))
        DistributeFinishUpdate(this);
}

} // namespace vk
