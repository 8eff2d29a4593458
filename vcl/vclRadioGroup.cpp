/*
 * Builds one radio button per line of Items and keeps ItemIndex and the checks in step. A change
 * to the list rebuilds the buttons through UpdateButtons; a click notification on a button reaches
 * ButtonClicked, which asks OnChanging before SetItemIndex moves the check. The updating_ flag
 * marks checking done by the group itself, so clicks arriving meanwhile are not taken for the
 * user's picks.
 */
#include "vcl/vclRadioGroup.h"

#include <algorithm>

namespace vk {

TGroupButton::TGroupButton(TRadioGroup& group, int index) : TRadioButton(&group), group_(group), index_(index) {}

void TGroupButton::Dispatch(TMessage& message) {
    // The click is not passed to the radio button's own handling, so the group alone decides
    // whether the check moves.
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == BN_CLICKED) {
        group_.ButtonClicked(index_);
        return;
    }
    TRadioButton::Dispatch(message);
}

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner), items_(std::make_unique<TStringList>()) {
    // The buttons are the group's own; nothing else is placed on it.
    SetControlStyle(ControlStyle() & ~csAcceptsControls);
    items_->OnChange = [this](TObject*) { ItemsChanged(); };
}

TRadioGroup::~TRadioGroup() {
    // The buttons go with the owned components; the list must not rebuild them then.
    items_->OnChange = nullptr;
}

void TRadioGroup::ItemsChanged() {
    if (HasState(csDestroying))
        return;
    // A shorter list clamps the index to the last item, or -1 when the list is empty.
    if (itemIndex_ >= items_->Count())
        itemIndex_ = items_->Count() - 1;
    UpdateButtons();
}

void TRadioGroup::UpdateButtons() {
    updating_ = true;
    // Extra buttons go from the end; each new button's index is its place in the list.
    while (static_cast<int>(buttons_.size()) > items_->Count()) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (static_cast<int>(buttons_.size()) < items_->Count()) {
        auto* button = new TGroupButton(*this, static_cast<int>(buttons_.size()));
        button->SetParent(this);
        buttons_.push_back(button);
    }
    for (int i = 0; i < ButtonCount(); ++i) {
        buttons_[i]->SetCaption(items_->Get(i));
        buttons_[i]->SetChecked(i == itemIndex_);
        // The checked button is the tab stop, or the first one when none is checked.
        buttons_[i]->SetTabStop(i == itemIndex_ || (itemIndex_ < 0 && i == 0));
    }
    updating_ = false;
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    const int count = ButtonCount();
    if (count == 0)
        return;
    // Columns is at least one, so neither division below can be by zero.
    const int rows = (count + columns_ - 1) / columns_;
    const TRect area = AdjustClientRect(ClientRect());
    const int columnWidth = std::max(0, (area.Width() - 8) / columns_);
    const int rowHeight = std::max(1, area.Height() / rows);
    for (int i = 0; i < count; ++i) {
        // Buttons fill columns top to bottom: 5 items in 2 columns give 3 rows, and item 3 sits in
        // column 1, row 0.
        const int column = i / rows, row = i % rows;
        buttons_[i]->SetBounds(area.Left + 6 + column * columnWidth, area.Top + row * rowHeight,
                               std::max(0, columnWidth - 2), std::min(rowHeight, 20));
    }
}

void TRadioGroup::SetItemIndex(int index) {
    // Any index out of range becomes -1.
    if (index < -1 || index >= items_->Count())
        index = -1;
    if (index == itemIndex_)
        return;
    if (itemIndex_ >= 0 && itemIndex_ < ButtonCount())
        buttons_[itemIndex_]->SetChecked(false);
    itemIndex_ = index;
    updating_ = true;
    if (index >= 0)
        buttons_[index]->SetChecked(true);
    updating_ = false;
    for (int i = 0; i < ButtonCount(); ++i)
        buttons_[i]->SetTabStop(i == itemIndex_ || (itemIndex_ < 0 && i == 0));
    // Click fires for changes made by code as well as by the user.
    Click();
}

void TRadioGroup::ButtonClicked(int index) {
    if (updating_ || index == itemIndex_)
        return;
    bool allow = true;
    if (OnChanging)
        OnChanging(this, index, allow);
    if (!allow) {
        // The system may already show the click; put the old check back.
        for (int i = 0; i < ButtonCount(); ++i)
            if (buttons_[i]->HandleAllocated())
                SendMessageW(buttons_[i]->Handle(), BM_SETCHECK, i == itemIndex_ ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
    }
    SetItemIndex(index);
}

void TRadioGroup::SetColumns(int value) {
    // Columns is kept between 1 and 16.
    value = std::clamp(value, 1, 16);
    if (value == columns_)
        return;
    columns_ = value;
    ArrangeButtons();
    Invalidate();
}

void TRadioGroup::Resize() {
    TGroupBox::Resize();
    ArrangeButtons();
}

void TRadioGroup::Dispatch(TMessage& message) {
    if (message.Msg == CM_FONTCHANGED) {
        // The buttons are arranged after the base class has taken the new font.
        TGroupBox::Dispatch(message);
        ArrangeButtons();
        return;
    }
    TGroupBox::Dispatch(message);
}

} // namespace vk
