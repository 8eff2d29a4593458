#pragma once
// A caption attached to an edit-like skinned control (its BoundLabel): a
// label on the host's parent, placed beside or above the host and moved
// with it, focusing the host on its accelerator.

#include "vcl/vclGraphics.h"
#include "vcl/vclLabel.h"

#include <memory>
#include <string>

namespace vk {

class TControl;
class TsCommonData;

enum class TsCaptionLayout { sclLeft, sclTopLeft, sclTopCenter, sclTopRight };

// Makes the label a bound label shows (a plain label when none is given).
using TvkLabelMaker = TCustomLabel* (*)();

class TsBoundLabel : public TPersistent {
    VK_CLASS(TsBoundLabel, TPersistent)
public:
    // data: the host's skin data (not owned); its host must be a windowed control.
    explicit TsBoundLabel(TsCommonData& data, TvkLabelMaker makeLabel = nullptr);
    ~TsBoundLabel() override;
    TsBoundLabel(const TsBoundLabel&) = delete;
    TsBoundLabel& operator=(const TsBoundLabel&) = delete;

    bool Active() const { return label_ != nullptr; }
    void SetActive(bool value);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    int Indent() const { return indent_; }
    void SetIndent(int value);
    TsCaptionLayout Layout() const { return layout_; }
    void SetLayout(TsCaptionLayout value);
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int value);
    // The label's font once it exists.
    TFont& Font();
    // The label takes the skin's font colour.
    bool UseSkinColor() const { return useSkinColor_; }
    void SetUseSkinColor(bool value);

    TCustomLabel* Label() const { return label_; }
    // Places the label by the host (after the host moved, showed or hid).
    void UpdatePosition();
    // The skin's font colour, or the font's own.
    void ApplySkinColor();

private:
    TControl* Host() const;

    TsCommonData& data_;
    TvkLabelMaker makeLabel_;
    TCustomLabel* label_ = nullptr; // owned; freed with this object or when inactive
    std::string caption_;
    int indent_ = 0;
    TsCaptionLayout layout_ = TsCaptionLayout::sclLeft;
    int maxWidth_ = 0;
    TFont font_;
    bool useSkinColor_ = true;
};

} // namespace vk
