#pragma once
// The items of a list box or combo box: strings kept in the window while it
// exists and in a plain list while it does not (before the window is made,
// and across a recreated window). One table of messages serves both classes.

#include "vcl/vclStrings.h"
#include "vcl/vclWinControl.h"

#include <functional>

namespace vk {

struct TListMessages {
    UINT count, getText, getTextLen, add, insert, remove, reset, setData, getData;
};
extern const TListMessages kListBoxMessages;
extern const TListMessages kComboBoxMessages;

class TListControlItems : public TStrings {
    VK_CLASS(TListControlItems, TStrings)
public:
    TListControlItems(TWinControl& control, const TListMessages& messages);

    int Count() const override;
    std::string Get(int index) const override;
    TObject* ObjectAt(int index) const override;
    void PutObject(int index, TObject* object) override;
    int Add(const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;

    // A sorted control sorts what is added while it has no window too.
    void SetSorted(bool value) { saved_.SetSorted(value); }
    // The window was made: it takes the saved items.
    void WindowCreated();
    // The window is about to go: its items are saved.
    void WindowDestroying();

    // Told after an item got its place and before one goes, for controls
    // that keep data beside each item.
    std::function<void(int index)> OnInserted, OnDeleting;
    std::function<void()> OnCleared;
    TNotifyEvent OnChange;

protected:
    void SetUpdateState(bool updating) override;

private:
    bool Live() const { return control_.HandleAllocated() && !saving_; }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void CheckIndex(int index) const;
    void Changed();

    TWinControl& control_;
    const TListMessages& messages_;
    TStringList saved_;
    bool saving_ = false;
};

} // namespace vk
