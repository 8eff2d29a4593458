/*
 * Keeps a radio group's buttons in step with its Items list. Any change to the list runs
 * ItemsChanged, then UpdateButtons to create, delete and caption the buttons, then ArrangeButtons
 * to place them. A button's click comes back through ButtonClicked, which asks OnChanging and then
 * calls SetItemIndex; that checks one button and raises OnClick. While the group itself sets
 * buttons' checked state it raises updating_, so any ButtonClicked reached in that time returns at
 * once.
 */
#include "controls/checks/sRadioGroup.h"

#include "vcl/vclGdi.h"

#include <algorithm>

namespace vk {

TsGroupButton::TsGroupButton(TsRadioGroup& group, int index)
    : TsRadioButton(&group), group_(group), index_(index) {
    // The group decides later which single button is a tab stop.
    SetTabStop(false);
    SetParentShowHint(false);
    SetAutoSize(false);
    SetShowFocus(true);
}

void TsGroupButton::Clicked() { group_.ButtonClicked(index_); }

void TsGroupButton::WndProc(TMessage& message) {
    // Keys typed on a button reach the group's own key handlers as well.
    if ((message.Msg == WM_KEYDOWN || message.Msg == WM_KEYUP) && !HasState(csDestroying)) {
        WORD key = WORD(message.WParam);
        const auto& handler = message.Msg == WM_KEYDOWN ? group_.OnKeyDown : group_.OnKeyUp;
        if (handler) {
            // If the key handler frees this button, the message stops here and the button touches
            // none of its own state.
            const TFreeWatch watch(*this);
            handler(&group_, key, 0);
            if (watch.Freed())
                return;
        }
    }
    TsRadioButton::WndProc(message);
}

TsRadioGroup::TsRadioGroup(TComponent* owner) : TsGroupBox(owner), items_(std::make_unique<TStringList>()) {
    // The buttons are the group's own; nothing else is placed on it.
    SetControlStyle(ControlStyle() & ~csAcceptsControls);
    items_->OnChange = [this](TObject*) { ItemsChanged(); };
}

TsRadioGroup::~TsRadioGroup() {
    // The buttons go with the owned components; the list must not rebuild them then.
    items_->OnChange = nullptr;
}

void TsRadioGroup::ItemsChanged() {
    if (HasState(csDestroying))
        return;
    // When the list shrinks past the selection, the selection moves to the last line. An empty
    // list gives -1.
    if (itemIndex_ >= items_->Count())
        itemIndex_ = items_->Count() - 1;
    UpdateButtons();
}

void TsRadioGroup::SetUpButton(TsGroupButton& button) {
    TsCtrlSkinData& own = *button.SkinData();
    own.SetSkinSection("RADIOBUTTON");
    own.SetSkinManager(SkinData()->StoredSkinManager());
    own.SetCustomFont(SkinData()->CustomFont());
    button.SetAnimatEvents(animatEvents_);
}

void TsRadioGroup::UpdateButtons() {
    updating_ = true;
    // Surplus buttons are deleted from the end and new ones are appended. A button's index_
    // therefore always equals its place in buttons_.
    while (static_cast<int>(buttons_.size()) > items_->Count()) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (static_cast<int>(buttons_.size()) < items_->Count()) {
        auto* button = new TsGroupButton(*this, static_cast<int>(buttons_.size()));
        SetUpButton(*button);
        button->SetParent(this);
        buttons_.push_back(button);
    }
    for (int i = 0; i < ButtonCount(); ++i) {
        buttons_[std::size_t(i)]->SetCaption(items_->Get(i));
        buttons_[std::size_t(i)]->SetChecked(i == itemIndex_);
        // Only the checked button is a tab stop; when none is checked, the first button is.
        buttons_[std::size_t(i)]->SetTabStop(i == itemIndex_ || (itemIndex_ < 0 && i == 0));
    }
    updating_ = false;
    ArrangeButtons();
}

void TsRadioGroup::ArrangeButtons() {
    const int count = ButtonCount(), columns = columns_;
    // Neither an empty group nor one without columns has anything to place.
    if (count == 0 || columns <= 0 || HasState(csDestroying))
        return;
    TMemoryDC dc;
    TSelectObject font(dc.Get(), Font().Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    const int textHeight = metrics.tmHeight;
    // Rows are rounded up, and the buttons fill each column top to bottom. Example: 7 items in 3
    // columns give 3 rows, and item 4 lands in column 1, row 1.
    const int rows = (count + columns - 1) / columns;
    const int columnWidth = std::max(0, (Width() - 10) / columns);
    const int free = std::max(0, Height() - textHeight - 5);
    // Example with Width 210, Height 125, text height 16 and 3 rows: column width 66, free 104,
    // row height 34, and the remainder 2 gives a top offset of 1 + 17 = 18.
    const int rowHeight = free / rows;
    const int topOffset = (free % rows) / 2 + textHeight + 1;
    for (int i = 0; i < count; ++i) {
        const int column = i / rows, row = i % rows;
        // Right to left the button's right edge sits where its left edge would:
        // with buttons as wide as their column that is the same place.
        buttons_[std::size_t(i)]->SetBounds(column * columnWidth + 8, row * rowHeight + topOffset, columnWidth,
                                            rowHeight);
    }
}

void TsRadioGroup::SetItemIndex(int index) {
    // Anything below -1 or past the last line becomes -1.
    if (index < -1 || index >= items_->Count())
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    // The checks set here must not come back through ButtonClicked.
    updating_ = true;
    for (int i = 0; i < ButtonCount(); ++i)
        buttons_[std::size_t(i)]->SetChecked(i == index);
    updating_ = false;
    for (int i = 0; i < ButtonCount(); ++i)
        buttons_[std::size_t(i)]->SetTabStop(i == itemIndex_ || (itemIndex_ < 0 && i == 0));
    // OnClick fires only after a real change of index.
    Click();
}

void TsRadioGroup::ButtonClicked(int index) {
    // Clicks during the group's own updates, and clicks on the line already checked, change
    // nothing.
    if (updating_ || index == itemIndex_)
        return;
    bool allow = true;
    if (OnChanging) {
        const TFreeWatch watch(*this);
        OnChanging(this, index, allow);
        if (watch.Freed())
            return;
    }
    if (allow)
        SetItemIndex(index);
}

void TsRadioGroup::SetColumns(int value) {
    // Columns are kept within 0..16, and 0 leaves the buttons where they are.
    value = std::clamp(value, 0, 16);
    if (value == columns_)
        return;
    columns_ = value;
    ArrangeButtons();
    Changed();
}

void TsRadioGroup::SetAnimatEvents(TvkAnimatEvents value) {
    animatEvents_ = value;
    for (TsGroupButton* button : buttons_)
        button->SetAnimatEvents(value);
}

void TsRadioGroup::Resize() {
    TsGroupBox::Resize();
    ArrangeButtons();
}

void TsRadioGroup::WndProc(TMessage& message) {
    TsGroupBox::WndProc(message);
    if (message.Msg == CM_FONTCHANGED)
        ArrangeButtons();
}

} // namespace vk
