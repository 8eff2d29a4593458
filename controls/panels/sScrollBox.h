#pragma once
// The skinned scroll box: its section (a lowered panel by default) behind
// the scrolled children, handed to them as their background.

#include "framework/vkSkinnedControl.h"
#include "vcl/vclScrollBox.h"

namespace vk {

class TsScrollBox : public TsSkinned<TScrollBox> {
    VK_CLASS(TsScrollBox, TsSkinned<TScrollBox>)
public:
    explicit TsScrollBox(TComponent* owner);
    // The wheel scrolls the box without a handler of the program's.
    bool AutoMouseWheel = false;
    TNotifyEvent OnBeforeScroll, OnAfterScroll;
    void WndProc(TMessage& message) override;
};

} // namespace vk
