#pragma once
// Skinned labels: a label that draws its text in the skin's colours (the
// nearest skinned parent's font colour, or the skin's own), the web label
// that opens its address when pressed, and the sticky label that keeps its
// place beside a control. Labels with Tag 98 keep their own colours.

#include "vcl/vclLabel.h"

#include <string>

namespace vk {

class TsCustomLabel : public TCustomLabel {
    VK_CLASS(TsCustomLabel, TCustomLabel)
public:
    explicit TsCustomLabel(TComponent* owner);
    // Gives the text the colours of this section of the skin.
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& value);
    // While a skin shows: the nearest skinned parent's font colour.
    bool UseSkinColor = true;
    // The colour the text is drawn in now.
    TColor TextColor() const;

protected:
    void Paint() override;

private:
    std::string skinSection_;
};

class TsLabel : public TsCustomLabel {
    VK_CLASS(TsLabel, TsCustomLabel)
public:
    using TsCustomLabel::TsCustomLabel;
};

// The label a bound label shows beside its edit: the bound label gives it
// the edit's skin colour, so the nearest parent's is not asked.
class TsEditLabel : public TsCustomLabel {
    VK_CLASS(TsEditLabel, TsCustomLabel)
public:
    explicit TsEditLabel(TComponent* owner);
};
TCustomLabel* MakeEditLabel();

enum class TsWindowShowMode { soHide, soNormal, soMinimized, soMaximized, soDefault };

class TsWebLabel : public TsCustomLabel {
    VK_CLASS(TsWebLabel, TsCustomLabel)
public:
    explicit TsWebLabel(TComponent* owner);
    std::string URL;
    TFont& HoverFont() { return hoverFont_; }
    TsWindowShowMode ShowMode = TsWindowShowMode::soDefault;
    bool Hovered() const { return hovered_; }
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TFont hoverFont_;
    bool hovered_ = false;
};

enum class TAlignTo { altLeft, altTop, altBottom, altRight };

class TsStickyLabel : public TsCustomLabel {
    VK_CLASS(TsStickyLabel, TsCustomLabel)
public:
    explicit TsStickyLabel(TComponent* owner);
    ~TsStickyLabel() override;
    TControl* AttachTo() const { return attachTo_; }
    void SetAttachTo(TControl* control);
    TAlignTo AlignTo() const { return alignTo_; }
    void SetAlignTo(TAlignTo value);
    int Gap() const { return gap_; }
    void SetGap(int value);
    // The label placed beside its control.
    void Stick();
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ControlMoved(TMessage& message);
    // The control placed beside the label, on the side facing it.
    void MoveControl();
    void Unhook();

    TControl* attachTo_ = nullptr;
    TWndMethod previous_;
    TRect controlBounds_{};
    TAlignTo alignTo_ = TAlignTo::altLeft;
    int gap_ = 2;
    bool moving_ = false;
};

} // namespace vk
