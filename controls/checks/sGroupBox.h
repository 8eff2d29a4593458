#pragma once
// The skinned group box: its section drawn as a frame below a caption band
// that shows its parent through, the caption over a background of its own
// choosing, left, centred or right.

#include "framework/vkSkinnedControl.h"
#include "vcl/vclGroupBox.h"

#include <string>

namespace vk {

enum class TsCaptionLayout { clTopLeft, clTopCenter, clTopRight };

class TsGroupBox : public TsSkinned<TGroupBox> {
    VK_CLASS(TsGroupBox, TsSkinned<TGroupBox>)
public:
    explicit TsGroupBox(TComponent* owner);

    TsCaptionLayout CaptionLayout() const { return captionLayout_; }
    void SetCaptionLayout(TsCaptionLayout value);
    // Moves the caption band (and, negative, the band's top) up or down.
    int CaptionYOffset() const { return captionYOffset_; }
    void SetCaptionYOffset(int value);
    // A section for the caption's background; empty: the parent shows through.
    const std::string& CaptionSkin() const { return captionSkin_; }
    void SetCaptionSkin(const std::string& value);
    // The width of the bevel; a caption band narrower than two of them is
    // widened by one on each side.
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);

    // The caption band's height in the control's font.
    int CaptionBandHeight() const;
    // Where the caption and its background go.
    TRect CaptionRect() const;
    // Where the frame's section starts.
    int FrameTop() const;

    void WndProc(TMessage& message) override;

protected:
    void PaintBackground(TvkBitmap& cache, int state) override;
    void PaintContent(TvkBitmap& cache, int state) override;
    TRect AdjustClientRect(TRect rect) const override;
    // The look changed: the cache is made again.
    void Changed();

private:
    bool Skinned() const { return SkinData()->IsSkinnedNow(); }
    int CaptionWidth() const;

    TsCaptionLayout captionLayout_ = TsCaptionLayout::clTopLeft;
    int captionYOffset_ = 0;
    int bevelWidth_ = 1;
    std::string captionSkin_;
    TCanvas canvas_;
};

} // namespace vk
