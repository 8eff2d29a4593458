/*
 * Keeps a toolbar window's buttons in step with a list of button objects. Each TToolButton holds
 * its own state and, while it is on a bar, a command id from that bar. A change that moves buttons
 * calls RebuildButtons, which empties the window and adds every button again; a change of state
 * alone goes through UpdateButtonState. A button may mirror a menu item, and the bar may make one
 * button per top-level item of a menu and remake them when the items change. Commands and
 * drop-down notifications reflected to the bar are mapped back to buttons by their command id.
 */
#include "vcl/vclToolBar.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

namespace vk {

// ------------------------------------------------------------------ TToolButton

TToolButton::TToolButton(TComponent* owner) : TComponent(owner) {}

TToolButton::~TToolButton() {
    // Unhooks from the bar and from every component that would otherwise call back into the freed
    // button.
    Destroying();
    if (toolBar_)
        toolBar_->RemoveButton(this);
    if (dropdownMenu_)
        dropdownMenu_->RemoveFreeNotification(this);
    if (menuItem_) {
        menuItem_->RemoveFreeNotification(this);
        menuItem_->RemoveChangeHandlers(this);
    }
}

void TToolButton::SetToolBar(TToolBar* toolBar) {
    if (toolBar == toolBar_)
        return;
    // RemoveButton clears toolBar_ and InsertButton sets it with a fresh command id, so each move
    // gives the button a new id.
    if (toolBar_)
        toolBar_->RemoveButton(this);
    if (toolBar)
        toolBar->InsertButton(this);
}

int TToolButton::Index() const {
    if (!toolBar_)
        return -1;
    const auto& list = toolBar_->buttons_;
    // The list order is also the window's order, since AddWindowButtons adds buttons in that
    // order.
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

bool TToolButton::IsSeparator() const {
    return style_ == TToolButtonStyle::tbsSeparator || style_ == TToolButtonStyle::tbsDivider;
}

// The row break is passed in because it belongs to the bar's layout, not to the button alone.
BYTE TToolButton::WindowState(bool wrap) const {
    BYTE state = 0;
    if (wrap)
        state |= TBSTATE_WRAP;
    if (enabled_)
        state |= TBSTATE_ENABLED;
    if (down_)
        state |= TBSTATE_CHECKED;
    if (marked_)
        state |= TBSTATE_MARKED;
    if (indeterminate_)
        state |= TBSTATE_INDETERMINATE;
    if (!visible_)
        state |= TBSTATE_HIDDEN;
    return state;
}

BYTE TToolButton::WindowStyle() const {
    switch (style_) {
    case TToolButtonStyle::tbsButton: return BTNS_BUTTON;
    // A grouped check button takes the window's group style, so the window itself releases the
    // others when one is clicked.
    case TToolButtonStyle::tbsCheck: return grouped_ ? BTNS_CHECKGROUP : BTNS_CHECK;
    case TToolButtonStyle::tbsDropDown: return BTNS_DROPDOWN;
    case TToolButtonStyle::tbsSeparator:
    case TToolButtonStyle::tbsDivider: return BTNS_SEP;
    }
    return BTNS_BUTTON;
}

void TToolButton::StateChanged() {
    // Touches only the window's state for this button; nothing moves.
    if (toolBar_)
        toolBar_->UpdateButtonState(this);
}

void TToolButton::SetCaption(const std::string& text) {
    caption_ = text;
    if (toolBar_)
        toolBar_->RebuildButtons();
}

void TToolButton::SetStyle(TToolButtonStyle value) {
    if (value == style_)
        return;
    style_ = value;
    if (toolBar_)
        toolBar_->RebuildButtons();
}

void TToolButton::SetImageIndex(int value) {
    imageIndex_ = value;
    if (toolBar_)
        toolBar_->RebuildButtons();
}

void TToolButton::SetDown(bool value) {
    // Only check buttons stay down.
    if (style_ != TToolButtonStyle::tbsCheck)
        value = false;
    // A repeated value returns here, so no other buttons are released.
    if (value == down_)
        return;
    down_ = value;
    // A grouped check button releases the others of its run of grouped buttons.
    if (value && grouped_ && toolBar_) {
        // For example, with [A grouped check, B grouped check, C plain, D grouped check], pressing
        // B releases A but not D, because C ends the run.
        const int index = Index();
        auto& list = toolBar_->buttons_;
        auto inGroup = [](const TToolButton* b) { return b->grouped_ && b->style_ == TToolButtonStyle::tbsCheck; };
        for (int i = index - 1; i >= 0 && inGroup(list[std::size_t(i)]); --i)
            if (list[std::size_t(i)]->down_) {
                list[std::size_t(i)]->down_ = false;
                list[std::size_t(i)]->StateChanged();
            }
        for (int i = index + 1; i < int(list.size()) && inGroup(list[std::size_t(i)]); ++i)
            if (list[std::size_t(i)]->down_) {
                list[std::size_t(i)]->down_ = false;
                list[std::size_t(i)]->StateChanged();
            }
    }
    // Sent after the others have been released.
    StateChanged();
}

void TToolButton::SetMarked(bool value) {
    marked_ = value;
    StateChanged();
}

void TToolButton::SetIndeterminate(bool value) {
    indeterminate_ = value;
    StateChanged();
}

void TToolButton::SetEnabled(bool value) {
    enabled_ = value;
    StateChanged();
}

void TToolButton::SetVisible(bool value) {
    if (value == visible_)
        return;
    visible_ = value;
    // The buttons after it move, and a wrapping bar may need other rows.
    if (toolBar_)
        toolBar_->RebuildButtons();
}

void TToolButton::SetGrouped(bool value) {
    // The group flag changes the window style, which only a re-add applies.
    grouped_ = value;
    if (toolBar_)
        toolBar_->RebuildButtons();
}

void TToolButton::SetWrap(bool value) {
    if (value == wrap_)
        return;
    wrap_ = value;
    if (toolBar_)
        toolBar_->RebuildButtons();
}

void TToolButton::SetMenuItem(TMenuItem* item) {
    if (item == menuItem_)
        return;
    // The old item's notifications and handler go first, so only the new item calls back.
    if (menuItem_) {
        menuItem_->RemoveFreeNotification(this);
        menuItem_->RemoveChangeHandlers(this);
    }
    menuItem_ = item;
    if (item) {
        item->FreeNotification(this);
        item->AddChangeHandler(this, [this](TObject*) { UpdateFromMenuItem(); });
        item->InitiateAction(); // an action-linked item first takes its action's state
        UpdateFromMenuItem();
    }
}

// Copies caption, picture, visibility, enabled and check state from the item; returns true when
// any of them changed. Changes that can move buttons rebuild the bar, the others only update this
// button's state.
bool TToolButton::UpdateFromMenuItem() {
    if (!menuItem_)
        return false;
    const TMenuItem& item = *menuItem_;
    hint_ = item.Hint();
    const bool rebuild =
        caption_ != item.Caption() || imageIndex_ != item.ImageIndex() || visible_ != item.Visible();
    const bool restate = enabled_ != item.Enabled() || down_ != item.Checked();
    caption_ = item.Caption();
    imageIndex_ = item.ImageIndex();
    visible_ = item.Visible();
    enabled_ = item.Enabled();
    // The item's check mark shows as a pressed button, whatever the button's style.
    down_ = item.Checked();
    // A rebuild already carries the new state, so the state is sent on its own only when there is
    // no rebuild.
    if (rebuild && toolBar_)
        toolBar_->RebuildButtons();
    else if (restate)
        StateChanged();
    return rebuild || restate;
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu) {
    if (dropdownMenu_)
        dropdownMenu_->RemoveFreeNotification(this);
    dropdownMenu_ = menu;
    if (menu)
        menu->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Clears pointers to components being freed, so later calls do not reach them.
    if (operation != TOperation::opRemove)
        return;
    if (component == dropdownMenu_)
        dropdownMenu_ = nullptr;
    if (component == menuItem_)
        menuItem_ = nullptr;
}

TRect TToolButton::BoundsRect() const {
    if (!toolBar_ || !toolBar_->HandleAllocated())
        return TRect{};
    RECT r{};
    if (!SendMessageW(toolBar_->Handle(), TB_GETRECT, WPARAM(commandId_), LPARAM(&r)))
        return TRect{};
    return Rect(r.left, r.top, r.right, r.bottom);
}

void TToolButton::Click() {
    // The button's own handler wins; the mirrored item is clicked only when there is none.
    if (OnClick)
        OnClick(this);
    else if (menuItem_)
        menuItem_->Click();
}

// ------------------------------------------------------------------ TToolBar

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks);
    // Starts 150 by 29 pixels and aligned to the top of its parent.
    SetBounds(0, 0, 150, 29);
    SetAlign(TAlign::alTop);
    SetColor(clBtnFace);
}

TToolBar::~TToolBar() {
    Destroying();
    // Buttons are unhooked, not freed, so their later destructors do not call RemoveButton on a
    // freed bar.
    for (TToolButton* button : buttons_)
        button->toolBar_ = nullptr;
    buttons_.clear();
    if (menu_) {
        menu_->RemoveFreeNotification(this);
        menu_->Items().RemoveChangeHandlers(this);
    }
}

void TToolBar::CreateParams(TCreateParams& params) {
    InitCommonControl(ICC_BAR_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = TOOLBARCLASSNAMEW;
    // Placed by our alignment; the system's own sizing and docking stay off.
    params.Style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    if (flat_)
        params.Style |= TBSTYLE_FLAT;
    if (list_)
        params.Style |= TBSTYLE_LIST;
}

void TToolBar::CreateWnd() {
    TWinControl::CreateWnd();
    // The window needs the structure size before any button is added.
    SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Lets drop-down buttons draw a separate arrow, which makes the window send TBN_DROPDOWN.
    SendMessageW(Handle(), TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    // A recreated window has no image lists and no buttons, so both are put back here.
    for (const TImageListSlot* slot : {&images_, &hotImages_, &disabledImages_})
        slot->Apply();
    RebuildButtons();
}

void TToolBar::SetImageSlot(TImageListSlot& slot, TCustomImageList* list) {
    // Buttons are sized by the pictures: they are laid out again.
    if (slot.Set(list) && HandleAllocated())
        RebuildButtons();
}

void TToolBar::SetImages(TCustomImageList* list) { SetImageSlot(images_, list); }
void TToolBar::SetHotImages(TCustomImageList* list) { SetImageSlot(hotImages_, list); }
void TToolBar::SetDisabledImages(TCustomImageList* list) { SetImageSlot(disabledImages_, list); }

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // Each slot drops the component only if it is its own list.
    for (TImageListSlot* slot : {&images_, &hotImages_, &disabledImages_})
        slot->Forget(component);
    if (component == menu_) {
        menu_ = nullptr;
        // While the bar itself is being destroyed, the made buttons are not deleted here.
        if (!HasState(csDestroying))
            ClearMenuButtons();
    }
}

void TToolBar::SetWrapable(bool value) {
    if (value == wrapable_)
        return;
    wrapable_ = value;
    RebuildButtons();
}

void TToolBar::SetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    AdjustHeight();
}

int TToolBar::RowCount() {
    // For example, six buttons in two rows with tops 2 and 24 give 2; hidden buttons have empty
    // rects and are not counted.
    if (!HandleAllocated())
        return 0;
    // Counted from what the window shows: the distinct tops of its buttons.
    std::vector<int> tops;
    const int count = int(SendMessageW(Handle(), TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT r{};
        if (SendMessageW(Handle(), TB_GETITEMRECT, WPARAM(i), LPARAM(&r)) && r.bottom > r.top &&
            std::find(tops.begin(), tops.end(), r.top) == tops.end())
            tops.push_back(r.top);
    }
    return static_cast<int>(tops.size());
}

void TToolBar::InitiateAction() {
    TWinControl::InitiateAction();
    // Iterates a copy, so the loop does not depend on the list staying the same while buttons
    // update.
    for (TToolButton* button : std::vector<TToolButton*>(buttons_))
        button->UpdateFromMenuItem();
}

void TToolBar::ClearMenuButtons() {
    // Emptied before the deletes, so each destructor's RemoveButton finds nothing to erase from
    // the list being iterated.
    auto made = std::move(menuButtons_);
    menuButtons_.clear();
    for (TToolButton* button : made)
        delete button;
}

void TToolBar::SetMenu(TMenu* menu) {
    if (menu == menu_)
        return;
    if (menu_) {
        menu_->RemoveFreeNotification(this);
        menu_->Items().RemoveChangeHandlers(this);
    }
    // The old menu's buttons go even when the new menu is null.
    ClearMenuButtons();
    menu_ = menu;
    if (!menu)
        return;
    menu->FreeNotification(this);
    menu->Items().AddChangeHandler(this, [this](TObject*) { MenuItemsChanged(); });
    MakeMenuButtons();
    if (!showCaptions_)
        SetShowCaptions(true); // a menu bar shows its words
}

// One button per top-level item, owned by the bar and added after any buttons it already has, in
// item order.
void TToolBar::MakeMenuButtons() {
    TMenuItem& root = menu_->Items();
    for (int i = 0; i < root.Count(); ++i) {
        auto* button = new TToolButton(this);
        button->SetMenuItem(root.Items(i)); // hidden while the item is
        button->SetToolBar(this);
        menuButtons_.push_back(button);
    }
}

void TToolBar::MenuItemsChanged() {
    if (!menu_ || HasState(csDestroying))
        return;
    TMenuItem& root = menu_->Items();
    // Buttons are remade only when the items differ in count or identity; other changes reach each
    // button through its item's handler.
    bool same = int(menuButtons_.size()) == root.Count();
    for (std::size_t i = 0; same && i < menuButtons_.size(); ++i)
        same = menuButtons_[i]->MenuItem() == root.Items(int(i));
    if (same)
        return;
    ClearMenuButtons();
    MakeMenuButtons();
}

void TToolBar::DropDownMenuItem(TToolButton* button) {
    TMenuItem* item = button->MenuItem();
    // Only an item with sub-items drops down, and only when the bar has a window.
    if (!item || item->Count() == 0 || !HandleAllocated())
        return;
    const TRect r = button->BoundsRect();
    const TPoint at = ClientToScreen(TPoint{r.Left, r.Bottom});
    // Keeps the button pressed while the menu shows; TPM_RETURNCMD makes TrackPopupMenu return the
    // chosen command instead of posting it.
    SendMessageW(Handle(), TB_PRESSBUTTON, WPARAM(button->commandId_), TRUE);
    const UINT command = UINT(TrackPopupMenu(item->Handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                             at.X, at.Y, 0, Handle(), nullptr));
    // The button may have gone with the menu while it showed.
    if (std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end())
        SendMessageW(Handle(), TB_PRESSBUTTON, WPARAM(button->commandId_), FALSE);
    // 0 when the menu was dismissed without a choice.
    if (command)
        if (TMenuItem* chosen = TMenuItem::FromCommand(command))
            chosen->Click();
}

void TToolBar::SetShowCaptions(bool value) {
    if (value == showCaptions_)
        return;
    showCaptions_ = value;
    RebuildButtons();
}

void TToolBar::SetList(bool value) {
    if (value == list_)
        return;
    list_ = value;
    // List and flat are creation styles, so only a new window applies them.
    RecreateWnd();
}

void TToolBar::SetFlat(bool value) {
    if (value == flat_)
        return;
    flat_ = value;
    RecreateWnd();
}

void TToolBar::SetButtonSize(int width, int height) {
    // Each side is clamped to at least 1 pixel.
    buttonWidth_ = std::max(1, width);
    buttonHeight_ = std::max(1, height);
    RebuildButtons();
}

void TToolBar::InsertButton(TToolButton* button) {
    buttons_.push_back(button);
    button->toolBar_ = this;
    // Ids only grow, so a removed button's id never matches a button added later.
    button->commandId_ = nextCommandId_++;
    RebuildButtons();
}

void TToolBar::RemoveButton(TToolButton* button) {
    // A menu button taken off the bar is no longer tracked as one.
    menuButtons_.erase(std::remove(menuButtons_.begin(), menuButtons_.end(), button), menuButtons_.end());
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end())
        return;
    buttons_.erase(it);
    button->toolBar_ = nullptr;
    // A bar being destroyed does not lay out again.
    if (!HasState(csDestroying))
        RebuildButtons();
}

TToolButton* TToolBar::FindButton(int commandId) const {
    for (TToolButton* button : buttons_)
        if (button->commandId_ == commandId)
            return button;
    return nullptr;
}

void TToolBar::RebuildButtons() {
    if (!HandleAllocated())
        return;
    HWND window = Handle();
    // Redraw is off while the window is emptied and refilled, possibly twice, so the empty window
    // is not painted in between.
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    std::vector<bool> breaks;
    for (const TToolButton* button : buttons_)
        breaks.push_back(button->wrap_);
    // The first pass uses the buttons' own wrap flags; the second uses breaks computed from the
    // widths that pass produced, and runs only when they differ.
    AddWindowButtons(breaks);
    // Rows follow from the widths the window gave the buttons.
    if (wrapable_)
        if (std::vector<bool> rows = RowBreaks(); rows != breaks)
            AddWindowButtons(rows);
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    Invalidate();
    AdjustHeight();
}

void TToolBar::AddWindowButtons(const std::vector<bool>& wraps) {
    HWND window = Handle();
    // Deletes the first button until none remain.
    while (SendMessageW(window, TB_BUTTONCOUNT, 0, 0) > 0)
        SendMessageW(window, TB_DELETEBUTTON, 0, 0);
    // The documented order: the size first, then the buttons.
    SendMessageW(window, TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
    std::vector<std::wstring> captions;
    captions.reserve(buttons_.size()); // iString points into it: no reallocation
    std::vector<TBBUTTON> list;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const TToolButton* button = buttons_[i];
        TBBUTTON b{};
        const bool separator = button->IsSeparator();
        // For a separator the window reads iBitmap as its width in pixels.
        b.iBitmap = separator ? 6 : (images_ ? button->imageIndex_ : I_IMAGENONE);
        b.idCommand = button->commandId_;
        b.fsState = button->WindowState(i < wraps.size() && wraps[i]);
        b.fsStyle = button->WindowStyle();
        captions.push_back(Widen(button->caption_));
        // -1 gives the button no text.
        b.iString = showCaptions_ && !separator && !button->caption_.empty() ? INT_PTR(captions.back().c_str())
                                                                             : INT_PTR(-1);
        list.push_back(b);
    }
    if (!list.empty())
        SendMessageW(window, TB_ADDBUTTONSW, WPARAM(list.size()), LPARAM(list.data()));
    SendMessageW(window, TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
}

// Computes row breaks from the widths the window gave the buttons. For example, a 100-pixel bar
// and three visible 40-pixel buttons with no wrap flags: x becomes 40, then 80; the third would
// reach 120, so the second ends its row and the result is [false, true, false].
std::vector<bool> TToolBar::RowBreaks() {
    std::vector<bool> breaks;
    const int width = ClientWidth();
    int x = 0;
    int lastShown = -1; // hidden buttons take no room and end no row
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        breaks.push_back(buttons_[i]->wrap_);
        // A hidden button keeps its own flag and does not move x.
        if (!buttons_[i]->visible_)
            continue;
        RECT r{};
        SendMessageW(Handle(), TB_GETITEMRECT, WPARAM(i), LPARAM(&r));
        const int w = r.right - r.left;
        // The button before one that would stick out ends its row; a button
        // wider than the bar still gets a row of its own.
        if (lastShown >= 0) {
            const std::size_t previous = std::size_t(lastShown);
            // x > 0 keeps the first button of a row there even when it is wider than the bar.
            if (x > 0 && x + w > width)
                breaks[previous] = true;
            if (breaks[previous])
                x = 0;
        }
        x += w;
        lastShown = int(i);
    }
    return breaks;
}

std::vector<bool> TToolBar::WindowBreaks() {
    std::vector<bool> breaks;
    for (const TToolButton* button : buttons_) {
        const LRESULT state = SendMessageW(Handle(), TB_GETSTATE, WPARAM(button->commandId_), 0);
        // TB_GETSTATE gives -1 for an unknown id, which counts as no break.
        breaks.push_back(state >= 0 && (state & TBSTATE_WRAP));
    }
    return breaks;
}

// Runs after each resize: a wrapable bar whose computed breaks no longer match the window's is
// rebuilt, and otherwise only its height is fitted.
void TToolBar::Relayout() {
    if (!HandleAllocated() || adjusting_)
        return;
    if (wrapable_ && RowBreaks() != WindowBreaks()) {
        RebuildButtons();
        return;
    }
    AdjustHeight();
}

void TToolBar::AdjustHeight() {
    if (!autoSize_ || adjusting_ || !HandleAllocated() || buttons_.empty())
        return;
    // For example, one row from top 2 to bottom 24 with no frame gives 24 + 2 + 0 = 26.
    int top = INT_MAX, bottom = 0;
    const int count = int(SendMessageW(Handle(), TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT r{};
        if (SendMessageW(Handle(), TB_GETITEMRECT, WPARAM(i), LPARAM(&r)) && r.bottom > r.top) {
            top = std::min(top, int(r.top));
            bottom = std::max(bottom, int(r.bottom));
        }
    }
    // No visible button had a rect, so the height is left alone.
    if (bottom == 0)
        return;
    // As much room below the last row as above the first; the frame adds its own.
    const int height = bottom + top + (Height() - ClientHeight());
    if (height == Height())
        return;
    // SetHeight brings a WM_SIZE that runs Relayout; the flag keeps that from rebuilding or
    // resizing again.
    adjusting_ = true;
    SetHeight(height);
    adjusting_ = false;
}

void TToolBar::UpdateButtonState(TToolButton* button) {
    if (!HandleAllocated())
        return;
    // Keep the row break the layout gave the button.
    const LRESULT state = SendMessageW(Handle(), TB_GETSTATE, WPARAM(button->commandId_), 0);
    // -1 for an unknown id counts as no break.
    const bool wrap = state >= 0 && (state & TBSTATE_WRAP);
    SendMessageW(Handle(), TB_SETSTATE, WPARAM(button->commandId_), MAKELPARAM(button->WindowState(wrap), 0));
}

void TToolBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // The low word of the reflected command is the button's command id.
        if (TToolButton* button = FindButton(LOWORD(message.WParam))) {
            // The window toggled a check button already: take its state.
            if (button->style_ == TToolButtonStyle::tbsCheck) {
                const LRESULT state = SendMessageW(Handle(), TB_GETSTATE, WPARAM(button->commandId_), 0);
                const bool down = state >= 0 && (state & TBSTATE_CHECKED);
                if (down != button->down_)
                    button->SetDown(down);
            }
            // A mirrored item with sub-items shows its menu instead of being clicked.
            if (button->MenuItem() && button->MenuItem()->Count() > 0)
                DropDownMenuItem(button);
            else
                button->Click();
        }
        message.Result = 0;
        return;
    case CN_NOTIFY: {
        const auto* header = reinterpret_cast<const NMTOOLBARW*>(message.LParam);
        if (header->hdr.code == UINT(TBN_DROPDOWN)) {
            TToolButton* button = FindButton(header->iItem);
            if (button && button->dropdownMenu_) {
                const TRect r = button->BoundsRect();
                const TPoint at = ClientToScreen(TPoint{r.Left, r.Bottom});
                // Lets the menu's handlers tell which button opened it.
                button->dropdownMenu_->SetPopupComponent(button);
                button->dropdownMenu_->Popup(at.X, at.Y);
            } else if (button) {
                button->Click();
            }
            // Tells the window the drop-down was handled.
            message.Result = TBDDRET_DEFAULT;
            return;
        }
        break;
    }
    case WM_SIZE:
        TWinControl::Dispatch(message);
        // Runs after the base class has handled the new size.
        Relayout();
        return;
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
