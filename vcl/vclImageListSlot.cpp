/*
 * Keeps a control's current image list and the free notification on it in step: Set and Forget
 * change the pointer, and while the control has a window, Send passes the list's handle, or null,
 * to it with the slot's message and WPARAM; Apply repeats this for a new window.
 */
#include "vcl/vclImageListSlot.h"

#include "vcl/vclWinControl.h"

namespace vk {

TImageListSlot::TImageListSlot(TWinControl& owner, UINT message, WPARAM kind)
    : owner_(owner), message_(message), kind_(kind) {}

TImageListSlot::~TImageListSlot() {
    if (list_)
        list_->RemoveFreeNotification(&owner_);
}

bool TImageListSlot::Set(TCustomImageList* list) {
    if (list == list_)
        return false;
    if (list_)
        list_->RemoveFreeNotification(&owner_);
    list_ = list;
    if (list)
        list->FreeNotification(&owner_);
    if (owner_.HandleAllocated())
        Send(list);
    return true;
}

bool TImageListSlot::Forget(TComponent* freed) {
    if (!freed || freed != list_)
        return false;
    list_ = nullptr;
    if (owner_.HandleAllocated() && !owner_.HasState(csDestroying))
        Send(nullptr);
    return true;
}

void TImageListSlot::Apply() const {
    if (list_)
        Send(list_);
}

void TImageListSlot::Send(TCustomImageList* list) const {
    SendMessageW(owner_.Handle(), message_, kind_, LPARAM(list ? list->Handle() : nullptr));
}

} // namespace vk
