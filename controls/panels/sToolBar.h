#pragma once
// The skinned tool bar: its section behind the buttons, and each button
// drawn from the "TOOLBUTTON" section in its state (hot, pressed, checked)
// with its image, caption and drop-down arrow, into the bar's cached image.

#include "framework/vkSkinnedControl.h"
#include "controls/buttons/sPushButton.h"
#include "vcl/vclToolBar.h"

#include <vector>

namespace vk {

class TsToolBar : public TsSkinned<TToolBar> {
    VK_CLASS(TsToolBar, TsSkinned<TToolBar>)
public:
    explicit TsToolBar(TComponent* owner);
    // Disabled buttons without disabled images: only blended is drawn.
    TsDisabledKinds BtnDisabledKind = dkBlendedBit;
    // The state a button is drawn in: 0 normal, 1 hot, 2 pressed.
    int ButtonState(int index) const;
    void WndProc(TMessage& message) override;

protected:
    void PaintContent(TvkBitmap& cache, int state) override;

private:
    void PaintButton(TvkBitmap& cache, int index, int section);
    // What the buttons show now; a change makes the cache again.
    std::vector<int> Look() const;
    std::vector<int> lastLook_;
    TCanvas canvas_;
};

} // namespace vk
