#pragma once
// The skinned scroll box: its section (a lowered panel by default) behind
// the scrolled children, handed to them as their background, and the skin's
// scroll bars.

#include "framework/vkSkinnedControl.h"
#include "vcl/vclScrollBox.h"
#include "windows/wrappers/vkMainWnd.h"

namespace vk {

class TvkScrollWnd;

class TsScrollBox : public TsSkinned<TScrollBox> {
    VK_CLASS(TsScrollBox, TsSkinned<TScrollBox>)
public:
    explicit TsScrollBox(TComponent* owner);
    // The wheel scrolls the box without a handler of the program's.
    bool AutoMouseWheel = false;
    TNotifyEvent OnBeforeScroll, OnAfterScroll;
    void WndProc(TMessage& message) override;
    // The wrapper painting the scroll bars (null without a window).
    TvkScrollWnd* Bars() const;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    TvkWrapperPtr bars_;
};

} // namespace vk
