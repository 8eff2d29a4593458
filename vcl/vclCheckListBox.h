#pragma once
// The check list box: an owner-drawn list box with a check box before each
// item. A click on the box or Space toggles the item (through grey with
// AllowGrayed) and fires OnClickCheck.

#include "vcl/vclCheckBox.h"
#include "vcl/vclListBox.h"

#include <vector>

namespace vk {

class TCheckListBox : public TListBox {
    VK_CLASS(TCheckListBox, TListBox)
public:
    explicit TCheckListBox(TComponent* owner);
    void Dispatch(TMessage& message) override;

    bool Checked(int index) const { return State(index) == TCheckBoxState::cbChecked; }
    void SetChecked(int index, bool value) {
        SetState(index, value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
    }
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState state);
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool value);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    // The width of the check box column.
    static int CheckWidth();

    TNotifyEvent OnClickCheck;

protected:
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
    void ToggleItem(int index);

private:
    struct ItemState {
        TCheckBoxState state = TCheckBoxState::cbUnchecked;
        bool enabled = true;
    };
    const ItemState& At(int index) const;
    ItemState& At(int index);

    std::vector<ItemState> states_;
    bool allowGrayed_ = false;
};

} // namespace vk
