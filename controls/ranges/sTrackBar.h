#pragma once
// The skinned track bar: its section, the channel, the ticks and the thumb
// painted from the skin's "TRACKBAR" items at the places the system slider
// computes, so that the thumb shows exactly where the slider takes the mouse.

#include "controls/buttons/sPushButton.h"
#include "framework/sFade.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclTrackBar.h"

#include <string_view>

namespace vk {

class TsTrackBar : public TsSkinned<TTrackBar> {
    VK_CLASS(TsTrackBar, TsSkinned<TTrackBar>)
public:
    explicit TsTrackBar(TComponent* owner);

    TvkAnimatEvents AnimatEvents = AnimatEvent(aeGlobalDef);
    TsDisabledKinds DisabledKind = dkBlendedBit;
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value);
    TBitmap& ThumbGlyph() { return thumbGlyph_; }
    // After the user moved the thumb (not after a move made in code).
    TNotifyEvent OnUserChange;
    // With the cached image's canvas, before the thumb is painted over it.
    std::function<void(TObject* sender, TCanvas& canvas)> OnSkinPaint;

    // The system's rectangles in client coordinates; the channel as a
    // vertical one for vertical bars.
    TRect ChannelRect();
    TRect ThumbRect();
    // 2 while the left button is held on the control, 1 when active, else 0.
    int ThumbState() const;

    void WndProc(TMessage& message) override;

protected:
    std::optional<TsDisabledKinds> DisabledLook() const override { return DisabledKind; }
    void PaintContent(TvkBitmap& cache, int state) override;
    void Changed() override;

private:
    void Repaint();
    // An item of the control's own section, else of "TRACKBAR"; -1: none.
    int ItemIndex(std::string_view name) const;
    void PaintTicks(TvkBitmap& cache, int thumbState);

    TBitmap thumbGlyph_;
    TCanvas canvas_;
    TRect painted_{};
    int tickLength_ = 4;
    bool showFocus_ = false;
    bool pressed_ = false;
};

} // namespace vk
