#pragma once
// The skinned radio group: a skinned group box holding one skinned radio
// button per line of Items, laid out in Columns (top to bottom, then the
// next column); ItemIndex is the checked line, -1 for none.

#include "controls/checks/sGroupBox.h"
#include "controls/checks/sRadioButton.h"
#include "vcl/vclStrings.h"

#include <functional>
#include <memory>
#include <vector>

namespace vk {

class TsRadioGroup;

// Asked before a click changes the checked line; clear allowChange to refuse.
using TvkIndexChangingEvent = std::function<void(TObject* sender, int newIndex, bool& allowChange)>;

// A radio button of a radio group: its clicks go to the group.
class TsGroupButton : public TsRadioButton {
    VK_CLASS(TsGroupButton, TsRadioButton)
public:
    TsGroupButton(TsRadioGroup& group, int index);
    int Index() const { return index_; }
    void WndProc(TMessage& message) override;

protected:
    void Clicked() override;

private:
    TsRadioGroup& group_;
    int index_;
};

class TsRadioGroup : public TsGroupBox {
    VK_CLASS(TsRadioGroup, TsGroupBox)
public:
    explicit TsRadioGroup(TComponent* owner);
    ~TsRadioGroup() override;

    TStrings& Items() { return *items_; }
    int ItemIndex() const { return itemIndex_; }
    // Out-of-range values mean no selection; OnClick when it changes.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    // 0 lays nothing out.
    void SetColumns(int value);
    TvkAnimatEvents AnimatEvents() const { return animatEvents_; }
    void SetAnimatEvents(TvkAnimatEvents value);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TsGroupButton* Buttons(int index) const { return buttons_.at(std::size_t(index)); }

    TvkIndexChangingEvent OnChanging;

    // Places every button as the columns and the size say.
    void ArrangeButtons();
    void WndProc(TMessage& message) override;

protected:
    friend class TsGroupButton;
    void ButtonClicked(int index);
    void Resize() override;

private:
    void ItemsChanged();
    void UpdateButtons();
    void SetUpButton(TsGroupButton& button);

    std::unique_ptr<TStringList> items_;
    std::vector<TsGroupButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    TvkAnimatEvents animatEvents_ = AnimatEvent(aeGlobalDef);
    bool updating_ = false;
};

} // namespace vk
