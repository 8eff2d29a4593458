#pragma once
// The tool bar: a superclass of the system tool bar, docked at the top. Its
// buttons are components of ours that the window mirrors: styles (button,
// check, drop-down, separator), Down, Marked, Indeterminate, images and a
// drop-down menu.

#include "vcl/vclImageList.h"
#include "vcl/vclMenus.h"
#include "vcl/vclWinControl.h"

#include <vector>

namespace vk {

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar;

class TToolButton : public TComponent {
    VK_CLASS(TToolButton, TComponent)
public:
    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;

    TToolBar* ToolBar() const { return toolBar_; }
    // Puts the button at the end of toolBar (or takes it off with nullptr).
    void SetToolBar(TToolBar* toolBar);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool Down() const { return down_; }
    void SetDown(bool value);
    bool Marked() const { return marked_; }
    void SetMarked(bool value);
    bool Indeterminate() const { return indeterminate_; }
    void SetIndeterminate(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Check buttons of one group release each other, as radio buttons do.
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool value);
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* menu);
    int Index() const;
    // The command id the window knows the button by.
    int CommandId() const { return commandId_; }
    TRect BoundsRect() const;

    TNotifyEvent OnClick;
    virtual void Click();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TToolBar;
    BYTE WindowState() const;
    BYTE WindowStyle() const;
    void StateChanged();

    TToolBar* toolBar_ = nullptr;
    std::string caption_;
    TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
    int imageIndex_ = -1;
    bool down_ = false, marked_ = false, indeterminate_ = false, enabled_ = true, grouped_ = false;
    TPopupMenu* dropdownMenu_ = nullptr;
    int commandId_ = 0;
};

class TToolBar : public TWinControl {
    VK_CLASS(TToolBar, TWinControl)
public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;
    void Dispatch(TMessage& message) override;

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TToolButton* Buttons(int index) const { return buttons_.at(std::size_t(index)); }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* list);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool value);
    // Captions right of the images instead of below.
    bool List() const { return list_; }
    void SetList(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonSize(int width, int height);

protected:
    friend class TToolButton;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void InsertButton(TToolButton* button);
    void RemoveButton(TToolButton* button);
    // Makes the window's buttons from ours.
    void RebuildButtons();
    void UpdateButtonState(TToolButton* button);
    TToolButton* FindButton(int commandId) const;

private:
    std::vector<TToolButton*> buttons_;
    TCustomImageList* images_ = nullptr;
    bool showCaptions_ = false, list_ = false, flat_ = true;
    int buttonWidth_ = 23, buttonHeight_ = 22;
    int nextCommandId_ = 1;
};

} // namespace vk
