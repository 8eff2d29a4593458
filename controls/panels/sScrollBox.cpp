#include "controls/panels/sScrollBox.h"

#include "framework/sVclUtils.h"
#include "windows/wrappers/vkScrollBar.h"
#include "windows/wrappers/vkWrappers.h"

namespace vk {

TsScrollBox::TsScrollBox(TComponent* owner) : TsSkinned<TScrollBox>(owner) { SkinData()->ControlKind = 58; }

void TsScrollBox::CreateWnd() {
    TsSkinned<TScrollBox>::CreateWnd();
    // The bars alone: the box paints itself and answers the skin commands.
    bars_ = WrapScrollBars(ParamsSpeakingFor(Handle(), *SkinData()));
}

void TsScrollBox::DestroyWnd() {
    bars_.reset();
    TsSkinned<TScrollBox>::DestroyWnd();
}

TvkScrollWnd* TsScrollBox::Bars() const { return dynamic_cast<TvkScrollWnd*>(bars_.get()); }

void TsScrollBox::WndProc(TMessage& message) {
    const bool scroll = message.Msg == WM_VSCROLL || message.Msg == WM_HSCROLL ||
                        (message.Msg == WM_MOUSEWHEEL && AutoMouseWheel);
    if (message.Msg == WM_MOUSEWHEEL && AutoMouseWheel) {
        // A notch of the wheel is three lines of the vertical bar.
        const int notches = GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA;
        for (int i = 0; i < 3 * (notches < 0 ? -notches : notches); ++i)
            Perform(WM_VSCROLL, notches < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        message.Result = 0;
        return;
    }
    const TFreeWatch watch(*this);
    if (scroll && OnBeforeScroll)
        OnBeforeScroll(this);
    if (watch.Freed())
        return;
    TsSkinned<TScrollBox>::WndProc(message);
    if (watch.Freed() || HasState(csDestroying))
        return;
    if (scroll) {
        // The children moved over a new part of the picture.
        SkinData()->BackgroundChanged = true;
        Invalidate();
        if (OnAfterScroll)
            OnAfterScroll(this);
    } else if (message.Msg == WM_PAINT && SkinData()->IsSkinnedNow()) {
        DistributeFinishUpdate(this);
    }
}

} // namespace vk
