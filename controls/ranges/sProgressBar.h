#pragma once
// The skinned progress bar: its section, the bar in blocks (or one smooth
// part) from the progress section, or a run of blocks that moves along it
// as a marquee. The cached image is made again only when the count of
// filled blocks changes, so that small steps cost nothing.

#include "framework/vkSkinnedControl.h"
#include "vcl/vclProgressBar.h"
#include "vcl/vclTimer.h"

#include <string>

namespace vk {

class TsProgressBar : public TsSkinned<TProgressBar> {
    VK_CLASS(TsProgressBar, TsSkinned<TProgressBar>)
public:
    explicit TsProgressBar(TComponent* owner);

    const std::string& ProgressSkin() const { return progressSkin_; }
    void SetProgressSkin(const std::string& value);

    // Blocks of the bar: their size along it, how many fit, how many are filled.
    int BlockSize() const;
    int BlockCount() const;
    int FilledBlocks();
    // The bar's part inside the frame.
    TRect BarRect() const;
    // How often the cached image was made (for the cost of small steps).
    int CacheBuilds() const { return builds_; }
    // The marquee's first block now; one step of it.
    int MarqueeBlock() const { return marquee_; }
    void MarqueeStep();

    void WndProc(TMessage& message) override;

protected:
    void PaintContent(TvkBitmap& cache, int state) override;

private:
    bool Vertical() const { return Orientation() == TProgressBarOrientation::pbVertical; }
    int Length() const;
    void Repaint();
    void FollowMarquee();

    std::string progressSkin_;
    TTimer* timer_ = nullptr;
    int painted_ = -1;
    int marquee_ = 0;
    int builds_ = 0;
};

} // namespace vk
