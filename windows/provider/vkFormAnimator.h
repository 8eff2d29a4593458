#pragma once
// The form animations a provider runs: fading (or growing) in when the form
// is shown, out when it is hidden, and blending into a new skin. The
// provider tells it of the moments; the manager's AnimEffects decide
// whether and how long.

#include "framework/vkAnimation.h"

#include <memory>

namespace vk {

class TsSkinProvider;
class RoZiroVudediz;

class TvkFormAnimator final : public IvkAnimatedForm {
public:
    explicit TvkFormAnimator(TsSkinProvider& provider);
    ~TvkFormAnimator() override;
    TvkFormAnimator(const TvkFormAnimator&) = delete;
    TvkFormAnimator& operator=(const TvkFormAnimator&) = delete;

    // WM_SHOWWINDOW of a form about to show: its window is held invisible
    // when a show animation will follow.
    void BeforeShow();
    // The form shows (CM_SHOWINGCHANGED): the show animation, when held.
    void AfterShow();
    // The form is about to be hidden: its picture fades out after it.
    void BeforeHide();
    // The next hide goes without animation (minimizing from the title).
    bool SkipAnimation = false;
    // Redrawing after a skin change, animated over time ms.
    void BlendSkinChange(unsigned time, TvkAnimType mode);
    bool Animating() const { return animating_; }

    TCustomForm* AnimatedForm() const override;
    const TvkBitmap* RebuildFrameImage() override;
    TvkFormRenderInfo RenderInfo() const override;
    std::shared_ptr<bool> AliveToken() const override { return alive_; }

private:
    RoZiroVudediz* Manager() const;
    bool TopLevel() const;

    TsSkinProvider& provider_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool held_ = false;
    bool animating_ = false;
};

} // namespace vk
