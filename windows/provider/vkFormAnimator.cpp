#include "windows/provider/vkFormAnimator.h"

#include "skin/win32/sSkinManager.h"
#include "vcl/vclForm.h"
#include "windows/provider/sSkinProvider.h"

namespace vk {

namespace {

// The animating flag cleared whatever way a run ends, unless the animator
// went with its form during the run.
class TFlag {
public:
    TFlag(bool& flag, std::shared_ptr<bool> alive) : flag_(flag), alive_(std::move(alive)) { flag_ = true; }
    ~TFlag() {
        if (*alive_)
            flag_ = false;
    }
    TFlag(const TFlag&) = delete;
    TFlag& operator=(const TFlag&) = delete;

private:
    bool& flag_;
    std::shared_ptr<bool> alive_;
};

} // namespace

TvkFormAnimator::TvkFormAnimator(TsSkinProvider& provider) : provider_(provider) {}

TvkFormAnimator::~TvkFormAnimator() { *alive_ = false; }

RoZiroVudediz* TvkFormAnimator::Manager() const { return provider_.SkinData()->SkinManager(); }

bool TvkFormAnimator::TopLevel() const {
    TCustomForm* form = provider_.Form();
    return form && !form->Parent() && form->FormStyle() != TFormStyle::fsMDIChild && provider_.DrawNonClientArea();
}

TCustomForm* TvkFormAnimator::AnimatedForm() const { return provider_.Form(); }

const TvkBitmap* TvkFormAnimator::RebuildFrameImage() {
    provider_.SkinData()->BackgroundChanged = true;
    return provider_.PrepareCache() ? provider_.SkinData()->Cache() : nullptr;
}

TvkFormRenderInfo TvkFormAnimator::RenderInfo() const {
    const TvkFrameMetrics m = provider_.Metrics();
    TvkFormRenderInfo info;
    info.ClientOffsetX = m.ClientX;
    info.ClientOffsetY = m.ClientY;
    return info;
}

void TvkFormAnimator::BeforeShow() {
    held_ = false;
    RoZiroVudediz* manager = Manager();
    TCustomForm* form = provider_.Form();
    if (!manager || animating_ || !TopLevel() || !form->HandleAllocated() || !LayeredUpdatesAvailable())
        return;
    const TvkFormShow& effect = manager->AnimEffects.FormShow;
    if (!effect.Active || effect.Time < kAnimationStepMs || IsIconic(form->Handle()))
        return;
    // Invisible until the animation has shown its picture in its place.
    const HWND w = form->Handle();
    SetWindowLongPtrW(w, GWL_EXSTYLE, GetWindowLongPtrW(w, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(w, 0, 0, LWA_ALPHA);
    held_ = true;
}

void TvkFormAnimator::AfterShow() {
    if (!held_)
        return;
    held_ = false;
    TCustomForm* form = provider_.Form();
    RoZiroVudediz* manager = Manager();
    const HWND w = form->Handle();
    const auto alive = alive_;
    if (manager && form->Visible()) {
        TFlag flag(animating_, alive_);
        SendMessageW(w, WM_SETREDRAW, FALSE, 0);
        AnimateFormShow(*this, manager->AnimEffects.FormShow.Time, 255, manager->AnimEffects.FormShow.Mode);
        if (!*alive)
            return;
    }
    if (!IsWindow(w))
        return;
    SetWindowLongPtrW(w, GWL_EXSTYLE, GetWindowLongPtrW(w, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED));
    // Drawing back on sets the visible style again: not for a form hidden meanwhile.
    if (!form->Visible())
        return;
    SendMessageW(w, WM_SETREDRAW, TRUE, 0);
    // Painted from the message loop: the children show only once this returns.
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TvkFormAnimator::BeforeHide() {
    const bool skip = SkipAnimation;
    SkipAnimation = false;
    RoZiroVudediz* manager = Manager();
    TCustomForm* form = provider_.Form();
    if (skip || !manager || animating_ || !TopLevel() || !form->HandleAllocated())
        return;
    const HWND w = form->Handle();
    const TvkFormHide& effect = manager->AnimEffects.FormHide;
    if (!effect.Active || effect.Time < kAnimationStepMs || !IsWindowVisible(w) || IsIconic(w))
        return;
    TFlag flag(animating_, alive_);
    AnimateFormHide(*this, effect.Time, effect.Mode);
}

void TvkFormAnimator::BlendSkinChange(unsigned time, TvkAnimType mode) {
    TCustomForm* form = provider_.Form();
    // The manager has held the form's drawing back, which clears its visible style.
    if (animating_ || !form || !form->HandleAllocated() || !form->Visible() || IsIconic(form->Handle()))
        return;
    TFlag flag(animating_, alive_);
    // Without its own frame the form is blended as any other control.
    AnimateChange(form, provider_.DrawNonClientArea() ? time : 0, 255, mode, this);
}

} // namespace vk
