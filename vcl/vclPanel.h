#pragma once
// The panel: a container with an outer and an inner bevel, a border between
// them, and a caption in the middle. Children are placed inside the bevels.

#include "vcl/vclEdit.h"
#include "vcl/vclLabel.h"
#include "vcl/vclWinControl.h"

namespace vk {

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

// Lines along the top and left in topColor and along the bottom and right in
// bottomColor, width times, each inside the last; rect shrinks by width.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

class TPanel : public TCustomControl {
    VK_CLASS(TPanel, TCustomControl)
public:
    explicit TPanel(TComponent* owner);
    void Dispatch(TMessage& message) override;

    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel value);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TTextLayout VerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(TTextLayout value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);

    // The width of everything between the edge and the children.
    int FrameWidth() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    TRect AdjustClientRect(TRect rect) const override;

private:
    void FrameChanged();

    TPanelBevel bevelInner_ = TPanelBevel::bvNone;
    TPanelBevel bevelOuter_ = TPanelBevel::bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = TBorderStyle::bsNone;
    TAlignment alignment_ = TAlignment::taCenter;
    TTextLayout verticalAlignment_ = TTextLayout::tlCenter;
    bool showCaption_ = true;
};

} // namespace vk
