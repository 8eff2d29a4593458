#include "vcl/vclToolBar.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TToolButton

TToolButton::TToolButton(TComponent* owner) : TComponent(owner) {}

TToolButton::~TToolButton() {
    Destroying();
    if (toolBar_)
        toolBar_->RemoveButton(this);
    if (dropdownMenu_)
        dropdownMenu_->RemoveFreeNotification(this);
}

void TToolButton::SetToolBar(TToolBar* toolBar) {
    if (toolBar == toolBar_)
        return;
    if (toolBar_)
        toolBar_->RemoveButton(this);
    if (toolBar)
        toolBar->InsertButton(this);
}

int TToolButton::Index() const {
    if (!toolBar_)
        return -1;
    const auto& list = toolBar_->buttons_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

BYTE TToolButton::WindowState() const {
    BYTE state = 0;
    if (enabled_)
        state |= TBSTATE_ENABLED;
    if (down_)
        state |= TBSTATE_CHECKED;
    if (marked_)
        state |= TBSTATE_MARKED;
    if (indeterminate_)
        state |= TBSTATE_INDETERMINATE;
    return state;
}

BYTE TToolButton::WindowStyle() const {
    switch (style_) {
    case TToolButtonStyle::tbsButton: return BTNS_BUTTON;
    case TToolButtonStyle::tbsCheck: return grouped_ ? BTNS_CHECKGROUP : BTNS_CHECK;
    case TToolButtonStyle::tbsDropDown: return BTNS_DROPDOWN;
    case TToolButtonStyle::tbsSeparator:
    case TToolButtonStyle::tbsDivider: return BTNS_SEP;
    }
    return BTNS_BUTTON;
}

void TToolButton::StateChanged() {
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
    if (value == down_)
        return;
    down_ = value;
    // A grouped check button releases the others of its run of grouped buttons.
    if (value && grouped_ && toolBar_) {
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

void TToolButton::SetGrouped(bool value) {
    grouped_ = value;
    if (toolBar_)
        toolBar_->RebuildButtons();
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
    if (operation == TOperation::opRemove && component == dropdownMenu_)
        dropdownMenu_ = nullptr;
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
    if (OnClick)
        OnClick(this);
}

// ------------------------------------------------------------------ TToolBar

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks);
    SetBounds(0, 0, 150, 29);
    SetAlign(TAlign::alTop);
    SetColor(clBtnFace);
}

TToolBar::~TToolBar() {
    Destroying();
    for (TToolButton* button : buttons_)
        button->toolBar_ = nullptr;
    buttons_.clear();
    if (images_)
        images_->RemoveFreeNotification(this);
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
    SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(Handle(), TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    if (images_)
        SendMessageW(Handle(), TB_SETIMAGELIST, 0, LPARAM(images_->Handle()));
    RebuildButtons();
}

void TToolBar::SetImages(TCustomImageList* list) {
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = list;
    if (list)
        list->FreeNotification(this);
    if (HandleAllocated()) {
        SendMessageW(Handle(), TB_SETIMAGELIST, 0, LPARAM(list ? list->Handle() : nullptr));
        RebuildButtons();
    }
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
        if (HandleAllocated() && !HasState(csDestroying))
            SendMessageW(Handle(), TB_SETIMAGELIST, 0, 0);
    }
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
    RecreateWnd();
}

void TToolBar::SetFlat(bool value) {
    if (value == flat_)
        return;
    flat_ = value;
    RecreateWnd();
}

void TToolBar::SetButtonSize(int width, int height) {
    buttonWidth_ = std::max(1, width);
    buttonHeight_ = std::max(1, height);
    RebuildButtons();
}

void TToolBar::InsertButton(TToolButton* button) {
    buttons_.push_back(button);
    button->toolBar_ = this;
    button->commandId_ = nextCommandId_++;
    RebuildButtons();
}

void TToolBar::RemoveButton(TToolButton* button) {
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end())
        return;
    buttons_.erase(it);
    button->toolBar_ = nullptr;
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
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    while (SendMessageW(window, TB_BUTTONCOUNT, 0, 0) > 0)
        SendMessageW(window, TB_DELETEBUTTON, 0, 0);
    std::vector<std::wstring> captions;
    captions.reserve(buttons_.size());
    std::vector<TBBUTTON> list;
    for (TToolButton* button : buttons_) {
        TBBUTTON b{};
        const bool separator = button->style_ == TToolButtonStyle::tbsSeparator ||
                               button->style_ == TToolButtonStyle::tbsDivider;
        b.iBitmap = separator ? 6 : (images_ ? button->imageIndex_ : I_IMAGENONE);
        b.idCommand = button->commandId_;
        b.fsState = button->WindowState();
        b.fsStyle = button->WindowStyle();
        captions.push_back(Widen(button->caption_));
        b.iString = showCaptions_ && !separator && !button->caption_.empty() ? INT_PTR(captions.back().c_str())
                                                                             : INT_PTR(-1);
        list.push_back(b);
    }
    if (!list.empty())
        SendMessageW(window, TB_ADDBUTTONSW, WPARAM(list.size()), LPARAM(list.data()));
    SendMessageW(window, TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    Invalidate();
}

void TToolBar::UpdateButtonState(TToolButton* button) {
    if (HandleAllocated())
        SendMessageW(Handle(), TB_SETSTATE, WPARAM(button->commandId_), MAKELPARAM(button->WindowState(), 0));
}

void TToolBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        if (TToolButton* button = FindButton(LOWORD(message.WParam))) {
            // The window toggled a check button already: take its state.
            if (button->style_ == TToolButtonStyle::tbsCheck) {
                const LRESULT state = SendMessageW(Handle(), TB_GETSTATE, WPARAM(button->commandId_), 0);
                const bool down = state >= 0 && (state & TBSTATE_CHECKED);
                if (down != button->down_)
                    button->SetDown(down);
            }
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
                button->dropdownMenu_->SetPopupComponent(button);
                button->dropdownMenu_->Popup(at.X, at.Y);
            } else if (button) {
                button->Click();
            }
            message.Result = TBDDRET_DEFAULT;
            return;
        }
        break;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
