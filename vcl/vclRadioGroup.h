#pragma once
// The radio group: a group box holding one radio button per line of Items,
// laid out in Columns (top to bottom, then the next column). ItemIndex is the
// checked line, -1 for none.

#include "vcl/vclGroupBox.h"
#include "vcl/vclRadioButton.h"
#include "vcl/vclStrings.h"

#include <memory>
#include <vector>

namespace vk {

class TRadioGroup;

// A radio button of a radio group; it reports its clicks to the group.
class TGroupButton : public TRadioButton {
    VK_CLASS(TGroupButton, TRadioButton)
public:
    TGroupButton(TRadioGroup& group, int index);
    int Index() const { return index_; }
    void Dispatch(TMessage& message) override;

private:
    TRadioGroup& group_;
    int index_;
};

class TRadioGroup : public TGroupBox {
    VK_CLASS(TRadioGroup, TGroupBox)
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    TStrings& Items() { return *items_; }
    int ItemIndex() const { return itemIndex_; }
    // Out-of-range values mean no selection; fires OnClick when it changes.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    // 1..16, as the library bounds it.
    void SetColumns(int value);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TGroupButton* Buttons(int index) const { return buttons_.at(index); }

    // Asked before a click changes ItemIndex; clear allow to refuse.
    std::function<void(TObject*, int newIndex, bool& allow)> OnChanging;

protected:
    friend class TGroupButton;
    void ButtonClicked(int index);
    void Resize() override;
    void Dispatch(TMessage& message) override;

private:
    void ItemsChanged();
    void UpdateButtons();
    void ArrangeButtons();

    std::unique_ptr<TStringList> items_;
    std::vector<TGroupButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};

} // namespace vk
