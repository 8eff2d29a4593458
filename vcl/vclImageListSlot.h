#pragma once
// A windowed control's link to one image list it shows. The slot follows the
// list's destruction and hands the list to the control's window with the
// message that window takes (TVM_SETIMAGELIST, HDM_SETIMAGELIST, ...), now
// and for every window the control makes again.

#include "vcl/vclImageList.h"

#include <windows.h>

namespace vk {

class TWinControl;

class TImageListSlot {
public:
    // kind is the message's WPARAM (which of the window's lists).
    TImageListSlot(TWinControl& owner, UINT message, WPARAM kind = 0);
    ~TImageListSlot();
    TImageListSlot(const TImageListSlot&) = delete;
    TImageListSlot& operator=(const TImageListSlot&) = delete;

    TCustomImageList* Get() const { return list_; }
    explicit operator bool() const { return list_ != nullptr; }
    TCustomImageList* operator->() const { return list_; }
    // Links another list (or none); false when it was already linked.
    bool Set(TCustomImageList* list);
    // From the owner's Notification: true when the freed component was this
    // slot's list, which the window then no longer shows.
    bool Forget(TComponent* freed);
    // Hands the list to a window just made.
    void Apply() const;

private:
    void Send(TCustomImageList* list) const;

    TWinControl& owner_;
    UINT message_;
    WPARAM kind_;
    TCustomImageList* list_ = nullptr;
};

} // namespace vk
