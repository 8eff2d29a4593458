#pragma once
// A page of a skinned page control: its background and border come from the
// page control's cached image, its tab may name a section of its own, and it
// may have a close button on its tab.

#include "vcl/vclPageControl.h"

#include <memory>
#include <string>

namespace vk {

class TsPageControl;
class TsTabBtn;

// What a page keeps of skin data: the page control paints for it.
class TsTabSkinData : public TPersistent {
    VK_CLASS(TsTabSkinData, TPersistent)
public:
    bool CustomColor = false;
    bool CustomFont = false;
    std::string SkinSection;
};

class TsTabSheet : public TTabSheet {
    VK_CLASS(TsTabSheet, TTabSheet)
public:
    explicit TsTabSheet(TComponent* owner);
    ~TsTabSheet() override;

    TsTabSkinData* SkinData() { return &skinData_; }
    // The section of its tab; empty for the page control's choice.
    const std::string& TabSkin() const { return tabSkin_; }
    void SetTabSkin(const std::string& value);
    const std::string& ButtonSkin() const { return buttonSkin_; }
    void SetButtonSkin(const std::string& value);
    bool UseCloseBtn() const { return useCloseBtn_; }
    void SetUseCloseBtn(bool value);
    // A border of this width inside the page, around its controls; a
    // skinned page control shows its own page area there.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);

    // The skinned page control it is a page of, or null.
    TsPageControl* SkinnedControl() const;
    // The close button shown while the page control has no skin, or null.
    TsTabBtn* CloseButton() const { return closeButton_.get(); }
    // Makes, places or frees that button as the page control asks.
    void ShowCloseButton(bool shown, TRect tab);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    bool PaintFromControl(HDC dc);
    void PaintBorder();
    void HandleSkin(TMessage& message);

    TsTabSkinData skinData_;
    std::string tabSkin_, buttonSkin_;
    bool useCloseBtn_ = true;
    int borderWidth_ = 0;
    std::unique_ptr<TsTabBtn> closeButton_;
};

} // namespace vk
