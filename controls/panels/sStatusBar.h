#pragma once
// The skinned status bar: its section under the panels, each panel framed
// by the section's panel item (or parted by the divider's border), its text
// in the section's font colours, owner-drawn panels painted into the cache,
// and the size grip drawn over the bottom-right corner.

#include "framework/vkSkinnedControl.h"
#include "vcl/vclStatusBar.h"

namespace vk {

class TsStatusBar : public TsSkinned<TStatusBar> {
    VK_CLASS(TsStatusBar, TsSkinned<TStatusBar>)
public:
    explicit TsStatusBar(TComponent* owner);
    void WndProc(TMessage& message) override;
    // Where the size grip is drawn (empty without one).
    TRect GripRect() const;

protected:
    void PaintContent(TvkBitmap& cache, int state) override;

private:
    void PaintPanel(TvkBitmap& cache, int index, TRect rect);
    void PaintGrip(TvkBitmap& cache);
    TCanvas textCanvas_;
};

} // namespace vk
