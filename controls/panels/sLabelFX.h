#pragma once
// The label with effects: its text in a colour of its own choosing (the
// font's, a custom one or the skin's) over a soft shadow, offset by Distance
// and blurred BlurCount pixels wide, in a custom colour or the skin's.

#include "controls/panels/sLabel.h"

namespace vk {

enum class TsKindType { ktStandard, ktCustom, ktSkin };
enum class TsShadowMode { smNone, smCustom, smSkin1 };

// Where the text's colour comes from.
struct TsKind {
    TsKindType KindType = TsKindType::ktSkin;
    TColor Color = clBlack;
};

struct TsShadow {
    TsShadowMode Mode = TsShadowMode::smSkin1;
    int BlurCount = 4;
    int Distance = 1;
    TColor Color = clBlack;
};

class TsLabelFX : public TsCustomLabel {
    VK_CLASS(TsLabelFX, TsCustomLabel)
public:
    explicit TsLabelFX(TComponent* owner);

    const TsKind& Kind() const { return kind_; }
    void SetKind(const TsKind& value);
    const TsShadow& Shadow() const { return shadow_; }
    void SetShadow(const TsShadow& value);

    // What the label draws now.
    TColor FXTextColor() const;
    // The shadow's colour, and the share of what lies under it that shows
    // through (0..100); no shadow when Mode is smNone.
    TColor ShadowColor() const;
    int ShadowTransparency() const;

protected:
    void Paint() override;
    TRect TextPadding() const override;

private:
    void Changed();

    TsKind kind_;
    TsShadow shadow_;
};

} // namespace vk
