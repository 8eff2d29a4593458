#pragma once
// The close button of a tab while its page control has no skin: a small
// speed button with an "X" over the tab's right edge.

#include "controls/buttons/sSpeedButton.h"

namespace vk {

class TsTabBtn : public TsSpeedButton {
    VK_CLASS(TsTabBtn, TsSpeedButton)
public:
    static constexpr int kSize = 15;
    explicit TsTabBtn(TComponent* owner);
};

} // namespace vk
