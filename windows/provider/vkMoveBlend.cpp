/*
 * Makes a skinned form translucent while it is dragged by its title. MoveWithBlend turns the form
 * into a layered window and starts a TvkMoveTimer that steps its opacity from 255 toward the
 * effect's blend value, by the amount MoveBlendStep gives, on each tick. It then runs the
 * platform's modal move loop through WM_SYSCOMMAND. When that loop returns, the timer stops, the
 * layered bit goes back to what it was, and the frame is redrawn. A static counter keeps a second
 * blend from starting while one runs, and MoveBlendProbe receives every opacity step.
 */
#include "windows/provider/vkMoveBlend.h"

#include "framework/vkAnimation.h"
#include "skin/win32/sSkinManager.h"
#include "windows/provider/sSkinProvider.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vk {

namespace {

constexpr WPARAM kMoveByCaption = 0xF012; // SC_MOVE | HTCAPTION

// Blends running now (one per form; a second press waits for the first).
int& RunningBlends() {
    static int running = 0;
    return running;
}

} // namespace

std::function<void(HWND, BYTE)>& MoveBlendProbe() {
    static std::function<void(HWND, BYTE)> probe;
    return probe;
}

// Under 13 ms the whole difference is a single step, so the form reaches the blend value at once.
// Otherwise the difference is spread over time / kAnimationStepMs ticks, with at least 1 per tick.
// With a 12 ms step, blendValue 155 over 120 ms gives 100 / 10 = 10 per tick.
int MoveBlendStep(BYTE blendValue, unsigned time) {
    const int difference = 255 - blendValue;
    if (time < 13)
        return difference;
    return std::max(1, int(std::lround(difference / (time / double(kAnimationStepMs)))));
}

TvkMoveTimer::TvkMoveTimer(HWND window, BYTE from, BYTE to, int step)
    : TvkThreadedTimer(nullptr), window_(window), opacity_(from), target_(to), step_(std::max(1, step)) {
    SetInterval(kAnimationStepMs);
    SetOnTimer([this](TObject*) { Step(); });
}

void TvkMoveTimer::SetOpacity(BYTE value) {
    SetEnabled(false);
    opacity_ = value;
    if (IsWindow(window_))
        SetLayeredWindowAttributes(window_, 0, value, LWA_ALPHA);
}

void TvkMoveTimer::Step() {
    if (!IsWindow(window_) || opacity_ == target_) {
        SetEnabled(false);
        return;
    }
    // Moves toward the target without passing it. For example, 255 toward 150 in steps of 40 gives
    // 215, 175, then 150, and the next tick stops the timer.
    const int next = opacity_ > target_ ? std::max<int>(target_, opacity_ - step_) : std::min<int>(target_, opacity_ + step_);
    opacity_ = BYTE(next);
    SetLayeredWindowAttributes(window_, 0, opacity_, LWA_ALPHA);
    if (const auto& probe = MoveBlendProbe())
        probe(window_, opacity_);
}

bool MoveWithBlend(TsSkinProvider& provider, LPARAM cursor) {
    RoZiroVudediz* manager = provider.SkinData()->SkinManager();
    TCustomForm* form = provider.Form();
    if (!manager || !form || !form->HandleAllocated() || RunningBlends() > 0)
        return false;
    const TvkBlendOnMoving& effect = manager->AnimEffects.BlendOnMoving;
    if (!effect.Active || IsZoomed(form->Handle()) || IsIconic(form->Handle()))
        return false;
    const HWND w = form->Handle();
    const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
    SetWindowLongPtrW(w, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA);
    ++RunningBlends();
    {
        const BYTE target = provider.AllowBlendOnMoving ? effect.BlendValue : 255;
        TvkMoveTimer timer(w, 255, target, MoveBlendStep(effect.BlendValue, effect.Time));
        if (effect.Time < 13)
            timer.SetOpacity(target);
        else
            timer.SetEnabled(true);
        const auto alive = provider.AliveToken();
        // The platform's move loop; it returns when the move ends.
        SendMessageW(w, WM_SYSCOMMAND, kMoveByCaption, cursor);
        timer.SetEnabled(false);
        // If the form or its provider went away during the move loop, only the counter is released
        // and the window style is left as it is.
        if (!*alive || !IsWindow(w)) {
            --RunningBlends();
            return true;
        }
    }
    --RunningBlends();
    // Only the layered bit is put back to its value before the move; any other extended-style
    // changes made in the meantime are kept.
    SetWindowLongPtrW(w, GWL_EXSTYLE, (GetWindowLongPtrW(w, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED)) | (ex & WS_EX_LAYERED));
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    provider.Borders().Update();
    return true;
}

} // namespace vk
