/*
 * A list box with a check box drawn before each item, using owner-draw. The items' insert, delete
 * and clear events keep states_ index-aligned with the items. A mouse press in the box column or a
 * space on the current item goes through ToggleItem. ToggleItem advances the state and fires
 * OnClickCheck, while SetState in code only repaints.
 */
#include "vcl/vclCheckListBox.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

TCheckListBox::TCheckListBox(TComponent* owner) : TListBox(owner) {
    SetStyle(TListBoxStyle::lbOwnerDrawFixed);
    // The states sit beside the items, index for index.
    items_->OnInserted = [this](int index) {
        // An index equal to the size appends a new state at the end.
        if (index >= 0 && index <= int(states_.size()))
            states_.insert(states_.begin() + index, ItemState{});
    };
    items_->OnDeleting = [this](int index) {
        if (index >= 0 && index < int(states_.size()))
            states_.erase(states_.begin() + index);
    };
    items_->OnCleared = [this] { states_.clear(); };
}

// Two pixels of padding around the system's menu check width.
int TCheckListBox::CheckWidth() { return GetSystemMetrics(SM_CXMENUCHECK) + 2; }

const TCheckListBox::ItemState& TCheckListBox::At(int index) const {
    if (index < 0 || index >= int(states_.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    return states_[std::size_t(index)];
}

TCheckListBox::ItemState& TCheckListBox::At(int index) {
    return const_cast<ItemState&>(static_cast<const TCheckListBox&>(*this).At(index));
}

TCheckBoxState TCheckListBox::State(int index) const { return At(index).state; }

void TCheckListBox::SetState(int index, TCheckBoxState state) {
    ItemState& item = At(index);
    if (item.state == state)
        return;
    item.state = state;
    if (HandleAllocated()) {
        const TRect r = ItemRect(index);
        RECT rect{r.Left, r.Top, r.Right, r.Bottom};
        // Only this item is repainted, without erasing; OnClickCheck is not fired.
        InvalidateRect(Handle(), &rect, FALSE);
    }
}

bool TCheckListBox::ItemEnabled(int index) const { return At(index).enabled; }

void TCheckListBox::SetItemEnabled(int index, bool value) {
    ItemState& item = At(index);
    if (item.enabled == value)
        return;
    item.enabled = value;
    Invalidate();
}

void TCheckListBox::ToggleItem(int index) {
    // Silently ignores -1 (no current item), out-of-range indexes and disabled items.
    if (index < 0 || index >= int(states_.size()) || !states_[std::size_t(index)].enabled)
        return;
    const TCheckBoxState now = states_[std::size_t(index)].state;
    TCheckBoxState next = TCheckBoxState::cbUnchecked;
    // The same cycle as TCheckBox. Because next always differs from now, every accepted call
    // changes the state.
    if (now == TCheckBoxState::cbUnchecked)
        next = allowGrayed_ ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked;
    else if (now == TCheckBoxState::cbGrayed)
        next = TCheckBoxState::cbChecked;
    SetState(index, next);
    if (OnClickCheck)
        OnClickCheck(this);
}

void TCheckListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    const int box = CheckWidth();
    TRect text = Rect(rect.Left + box, rect.Top, rect.Right, rect.Bottom);
    // The base draws the text in the rectangle minus the box column.
    TListBox::DrawItem(index, text, state);
    if (index < 0 || index >= int(states_.size()))
        return;
    HDC dc = Canvas().Handle();
    RECT face{rect.Left, rect.Top, rect.Left + box, rect.Bottom};
    FillRect(dc, &face, Brush().Handle());
    // The box shrinks to fit short rows. Example: CheckWidth 15 and a row 13 high give size
    // min(13, 11) = 11, inset 1 from the top.
    const int size = std::min(box - 2, rect.Height() - 2);
    RECT check{rect.Left + 1, rect.Top + (rect.Height() - size) / 2, rect.Left + 1 + size,
               rect.Top + (rect.Height() - size) / 2 + size};
    const ItemState& item = states_[std::size_t(index)];
    UINT flags = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (item.state == TCheckBoxState::cbChecked)
        flags |= DFCS_CHECKED;
    else if (item.state == TCheckBoxState::cbGrayed)
        flags = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
    if (!item.enabled || !Enabled())
        flags |= DFCS_INACTIVE;
    DrawFrameControl(dc, &check, DFC_BUTTON, flags);
}

void TCheckListBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The base runs first, so selection and focus follow the click before the toggle.
        TListBox::Dispatch(message);
        const TPoint at{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
        const int index = ItemAtPos(at, true);
        // Only presses inside the box column toggle. A double click toggles on both of its
        // presses.
        if (index >= 0 && at.X - ItemRect(index).Left < CheckWidth())
            ToggleItem(index);
        return;
    }
    case WM_CHAR:
        if (message.WParam == L' ') {
            ToggleItem(ItemIndex());
            // Space is consumed here and never reaches the list box.
            message.Result = 0;
            return;
        }
        break;
    default: break;
    }
    TListBox::Dispatch(message);
}

} // namespace vk
