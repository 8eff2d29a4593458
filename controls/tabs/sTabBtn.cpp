/*
 * Sets up the square close button captioned "X", kSize pixels each way.
 */
#include "controls/tabs/sTabBtn.h"

namespace vk {

TsTabBtn::TsTabBtn(TComponent* owner) : TsSpeedButton(owner) {
    SkinData()->ControlKind = 92;
    SetCaption("X");
    SetBounds(0, 0, kSize, kSize);
}

} // namespace vk
