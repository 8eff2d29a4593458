/*
 * TComboBox makes a system COMBOBOX window whose style bits come from its TComboBoxStyle, sorting
 * and item height, and keeps its items in a TListControlItems that follows the window through
 * WindowCreated and WindowDestroying. The selection outlives a recreated window: DestroyWnd saves
 * it in savedIndex_, which also serves ItemIndex and SetItemIndex while no window exists, and
 * CreateWnd puts it back. Notifications from the control arrive in Dispatch as CN_ messages and
 * become Change, Select, the drop-down events and owner drawing.
 */
#include "vcl/vclComboBox.h"

#include "vcl/vclText.h"

#include <algorithm>

namespace vk {

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TListControlItems>(*this, kComboBoxMessages)) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TComboBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = L"COMBOBOX";
    // Indexed by the enum's order, so each TComboBoxStyle value needs its entry here in the same
    // place.
    static constexpr DWORD kStyles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                        CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
    params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS | kStyles[int(style_)];
    if (sorted_)
        params.Style |= CBS_SORT;
    // The window's height is that of the open list; the closed box sizes itself.
    if (style_ != TComboBoxStyle::csSimple)
        params.Height = std::max(params.Height, 200);
}

void TComboBox::CreateWnd() {
    TWinControl::CreateWnd();
    SendMessageW(Handle(), CB_LIMITTEXT, WPARAM(maxLength_), 0);
    if (style_ == TComboBoxStyle::csOwnerDrawFixed || style_ == TComboBoxStyle::csOwnerDrawVariable) {
        // wParam -1 sets the height of the selection field and 0 that of the list items; both take
        // itemHeight_.
        SendMessageW(Handle(), CB_SETITEMHEIGHT, WPARAM(-1), itemHeight_);
        SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, itemHeight_);
    }
    items_->WindowCreated();
    // A saved selection takes the place of saved text; text is written back only for styles with
    // an edit, and savedIndex_ is reset so ItemIndex reads the window from then on.
    if (savedIndex_ >= 0)
        SendMessageW(Handle(), CB_SETCURSEL, WPARAM(savedIndex_), 0);
    else if (!text_.empty() && HasEdit())
        SetWindowTextW(Handle(), Widen(text_).c_str());
    savedIndex_ = -1;
    AdjustDropDown();
}

void TComboBox::DestroyWnd() {
    // The selection is read while the window still exists, before the items let go of it.
    savedIndex_ = ItemIndex();
    items_->WindowDestroying();
    TWinControl::DestroyWnd();
}

void TComboBox::AdjustDropDown() {
    if (!HandleAllocated() || style_ == TComboBoxStyle::csSimple)
        return;
    // Room for DropDownCount items (at least one, so an empty list still opens).
    // The window's own height is the open list's: the closed box plus the items.
    const int count = std::clamp(items_->Count(), 1, dropDownCount_);
    const int itemHeight = std::max(1, int(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0)));
    RECT closed{};
    GetWindowRect(Handle(), &closed);
    SetWindowPos(Handle(), nullptr, 0, 0, closed.right - closed.left,
                 (closed.bottom - closed.top) + count * itemHeight + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TComboBox::ItemIndex() {
    if (!HandleAllocated())
        return savedIndex_;
    return int(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
    // Any index outside the list, such as 5 with 3 items, becomes -1, which selects nothing.
    if (index < -1 || index >= items_->Count())
        index = -1;
    if (!HandleAllocated()) {
        savedIndex_ = index;
        return;
    }
    // Nothing is sent when the selection already matches.
    if (ItemIndex() == index)
        return;
    SendMessageW(Handle(), CB_SETCURSEL, WPARAM(index), 0);
}

bool TComboBox::DroppedDown() {
    return HandleAllocated() && SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TComboBox::SetDroppedDown(bool value) { SendMessageW(Handle(), CB_SHOWDROPDOWN, value, 0); }

void TComboBox::SetDropDownCount(int value) {
    dropDownCount_ = std::max(1, value);
    AdjustDropDown();
}

void TComboBox::SetMaxLength(int value) {
    maxLength_ = std::max(0, value);
    if (HandleAllocated())
        SendMessageW(Handle(), CB_LIMITTEXT, WPARAM(maxLength_), 0);
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    if (value == style_)
        return;
    style_ = value;
    // Style bits are fixed when the window is made, so a new style needs a new window.
    RecreateWnd();
}

void TComboBox::SetSorted(bool value) {
    if (value == sorted_)
        return;
    sorted_ = value;
    // The items are told as well, and the window is recreated to add or drop CBS_SORT.
    items_->SetSorted(value);
    RecreateWnd();
}

void TComboBox::SetItemHeight(int value) {
    // The range 1 to 255 is the same one CN_MEASUREITEM clamps to.
    value = std::clamp(value, 1, 255);
    if (value == itemHeight_)
        return;
    itemHeight_ = value;
    if (HandleAllocated() && (style_ == TComboBoxStyle::csOwnerDrawFixed ||
                              style_ == TComboBoxStyle::csOwnerDrawVariable)) {
        SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, itemHeight_);
        Invalidate();
    }
}

void TComboBox::Clear() {
    items_->Clear();
    SetText("");
}

HWND TComboBox::EditHandle() {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // In the drop-down list styles the item window reported is the combo box itself, not an edit,
    // so nullptr comes back; a failed query also gives nullptr.
    return GetComboBoxInfo(Handle(), &info) ? info.hwndItem != Handle() ? info.hwndItem : nullptr : nullptr;
}

HWND TComboBox::ListHandle() {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(Handle(), &info) ? info.hwndList : nullptr;
}

void TComboBox::Change() {
    if (OnChange)
        OnChange(this);
}

void TComboBox::Select() {
    if (OnSelect)
        OnSelect(this);
    else
        Click();
}

void TComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    // An index outside the list, such as -1 for an empty selection field, gets only the background
    // fill.
    canvas_.FillRect(rect);
    if (index >= 0 && index < items_->Count()) {
        TRect text = Rect(rect.Left + 2, rect.Top, rect.Right, rect.Bottom);
        canvas_.TextRect(text, items_->Get(index), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void TComboBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        switch (HIWORD(message.WParam)) {
        case CBN_EDITCHANGE: Change(); break;
        case CBN_SELCHANGE: {
            // The edit shows the picked text only after this notification: set it now.
            const int index = ItemIndex();
            if (index >= 0 && HasEdit())
                SetWindowTextW(Handle(), Widen(items_->Get(index)).c_str());
            // Change comes before Select, so OnChange handlers already see the picked text.
            Change();
            Select();
            break;
        }
        case CBN_DROPDOWN:
            // The list height is worked out again at each opening, so items added since the last
            // one fit.
            AdjustDropDown();
            if (OnDropDown)
                OnDropDown(this);
            break;
        case CBN_CLOSEUP:
            if (OnCloseUp)
                OnCloseUp(this);
            break;
        case CBN_DBLCLK: DblClick(); break;
        default: break;
        }
        return;
    case CN_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        const TOwnerDrawScope scope(canvas_, item, Font(), Color());
        DrawItem(scope.Index(), scope.ItemRect(), scope.State());
        // The focus frame is drawn after DrawItem, so the item's own painting does not cover it.
        scope.DrawFocusFrame();
        message.Result = 1;
        return;
    }
    case CN_MEASUREITEM: {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        int height = itemHeight_;
        // Only csOwnerDrawVariable asks OnMeasureItem, and not for itemID -1, which keeps
        // itemHeight_; whatever height results is clamped to 1..255.
        if (style_ == TComboBoxStyle::csOwnerDrawVariable && OnMeasureItem && int(item.itemID) >= 0)
            OnMeasureItem(this, int(item.itemID), height);
        item.itemHeight = UINT(std::clamp(height, 1, 255));
        message.Result = 1;
        return;
    }
    case CM_TEXTCHANGED:
        // With a window, Change comes from the CN_COMMAND notifications above; without one, a text
        // change made in code reaches OnChange here.
        if (!HandleAllocated())
            Change();
        return;
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
