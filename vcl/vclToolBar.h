#pragma once
// The tool bar: a superclass of the system tool bar, docked at the top. Its
// buttons are components of ours that the window mirrors: styles (button,
// check, drop-down, separator), Down, Marked, Indeterminate, images and a
// drop-down menu. A wrapable bar breaks its buttons into rows that fit its
// width; with AutoSize its height follows the rows. A button linked to a
// menu item shows the item and runs it.

#include "vcl/vclImageList.h"
#include "vcl/vclImageListSlot.h"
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
    // A hidden button keeps its place in Buttons but takes no room on the bar.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Check buttons of one group release each other, as radio buttons do.
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool value);
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* menu);
    // The last button of its row: the next one starts a new row.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    // Takes the item's caption, hint, enabled, visible and checked state and picture,
    // follows their changes at once, and runs the item when
    // clicked without an OnClick of its own. An item with sub-items drops
    // them down as a menu.
    TMenuItem* MenuItem() const { return menuItem_; }
    void SetMenuItem(TMenuItem* item);
    // Copies the linked item's state again; true when anything changed.
    bool UpdateFromMenuItem();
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
    BYTE WindowState(bool wrap) const;
    BYTE WindowStyle() const;
    void StateChanged();
    bool IsSeparator() const;

    TToolBar* toolBar_ = nullptr;
    std::string caption_;
    TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
    int imageIndex_ = -1;
    bool down_ = false, marked_ = false, indeterminate_ = false, enabled_ = true, visible_ = true, grouped_ = false;
    bool wrap_ = false;
    std::string hint_;
    TPopupMenu* dropdownMenu_ = nullptr;
    TMenuItem* menuItem_ = nullptr;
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
    TCustomImageList* Images() const { return images_.Get(); }
    void SetImages(TCustomImageList* list);
    // Pictures of the button under the mouse, and of disabled buttons.
    TCustomImageList* HotImages() const { return hotImages_.Get(); }
    void SetHotImages(TCustomImageList* list);
    TCustomImageList* DisabledImages() const { return disabledImages_.Get(); }
    void SetDisabledImages(TCustomImageList* list);
    // Buttons that do not fit the width continue on a new row.
    bool Wrapable() const { return wrapable_; }
    void SetWrapable(bool value);
    // The bar's height follows its rows of buttons.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // Rows of buttons shown; 0 without buttons.
    int RowCount();
    // One button per top item of the menu, each dropping down its sub-items
    // and shown while its item is visible; the bar's own buttons give way to
    // them, and follow top items added to or taken from the menu. nullptr
    // takes them off again.
    TMenu* Menu() const { return menu_; }
    void SetMenu(TMenu* menu);
    void InitiateAction() override;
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
    // Makes the window's buttons from ours, lays them into rows and sizes the bar.
    void RebuildButtons();
    void UpdateButtonState(TToolButton* button);
    TToolButton* FindButton(int commandId) const;
    // Shows the sub-items of a button's menu item below it and runs the one chosen.
    void DropDownMenuItem(TToolButton* button);

private:
    void AddWindowButtons(const std::vector<bool>& wraps);
    // Where rows must break for the current width: explicit Wrap, and for a
    // wrapable bar after the last button that fits.
    std::vector<bool> RowBreaks();
    std::vector<bool> WindowBreaks();
    void Relayout();
    void AdjustHeight();
    void SetImageSlot(TImageListSlot& slot, TCustomImageList* list);
    void ClearMenuButtons();
    void MakeMenuButtons();
    // The top items changed: the bar's buttons follow when they no longer match.
    void MenuItemsChanged();

    std::vector<TToolButton*> buttons_;
    std::vector<TToolButton*> menuButtons_; // ours, made for Menu
    TImageListSlot images_{*this, TB_SETIMAGELIST};
    TImageListSlot hotImages_{*this, TB_SETHOTIMAGELIST};
    TImageListSlot disabledImages_{*this, TB_SETDISABLEDIMAGELIST};
    TMenu* menu_ = nullptr;
    bool wrapable_ = false, autoSize_ = false, adjusting_ = false;
    bool showCaptions_ = false, list_ = false, flat_ = true;
    int buttonWidth_ = 23, buttonHeight_ = 22;
    int nextCommandId_ = 1;
};

} // namespace vk
