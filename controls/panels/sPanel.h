#pragma once
// The skinned panel: its section (border and face) instead of the bevels,
// its caption in the section's font colours, and its picture handed to the
// children on it as their background.

#include "framework/vkSkinnedControl.h"
#include "vcl/vclPanel.h"

#include <functional>

namespace vk {

class TsPanel : public TsSkinned<TPanel> {
    VK_CLASS(TsPanel, TsSkinned<TPanel>)
public:
    explicit TsPanel(TComponent* owner);

    // Drawn last, over the panel's own look (skinned or not).
    TNotifyEvent OnPaint;

    void WndProc(TMessage& message) override;

protected:
    void PaintContent(TvkBitmap& cache, int state) override;
    void Paint() override;
    // The look changed: the cache is made again.
    void Changed();
    bool Skinned() const { return SkinData()->IsSkinnedNow(); }

private:
    TCanvas textCanvas_;
};

} // namespace vk
