#include "windows/provider/vkFormHook.h"

namespace vk {

TvkFormHook::TvkFormHook(TCustomForm* form, TWndMethod target)
    : TComponent(nullptr), form_(form), target_(target), previous_(form->WindowProc) {
    form_->WindowProc = Method();
    // Told when the form goes: the last moment anything can call this hook.
    form_->FreeNotification(this);
}

TvkFormHook::~TvkFormHook() = default;

TvkFormHook* TvkFormHook::Install(TCustomForm* form, TWndMethod target) { return new TvkFormHook(form, target); }

void TvkFormHook::Release(TvkFormHook* hook) {
    if (!hook)
        return;
    if (hook->Current()) {
        hook->form_->WindowProc = hook->previous_;
        hook->form_->RemoveFreeNotification(hook);
        delete hook;
        return;
    }
    hook->target_ = TWndMethod();
}

void TvkFormHook::Proc(TMessage& message) {
    if (target_)
        target_(message);
    else if (previous_)
        previous_(message);
}

void TvkFormHook::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (component == form_ && operation == TOperation::opRemove)
        delete this; // the form is past its window: nothing calls this hook again
}

} // namespace vk
