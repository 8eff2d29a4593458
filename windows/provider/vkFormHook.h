#pragma once
// A procedure put before a form's WindowProc on behalf of an object that may
// go first. Hooks come off in the reverse order they went on, each only
// while it is the current procedure; a hook that is not current when its
// object goes stays in the chain, passing every message on, until the form
// itself is freed, so a hook put on later never calls into a freed object.

#include "vcl/vclComponent.h"
#include "vcl/vclForm.h"
#include "vcl/vclMessages.h"

namespace vk {

class TvkFormHook : public TComponent {
    VK_CLASS(TvkFormHook, TComponent)
public:
    // Puts target before the form's current procedure.
    static TvkFormHook* Install(TCustomForm* form, TWndMethod target);
    // target has gone: off the form and freed while current, else detached.
    static void Release(TvkFormHook* hook);

    // The procedure this hook passes messages on to.
    const TWndMethod& Previous() const { return previous_; }
    bool Current() const { return form_->WindowProc == Method(); }
    bool Detached() const { return !target_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TvkFormHook(TCustomForm* form, TWndMethod target);
    ~TvkFormHook() override;
    TWndMethod Method() const { return TWndMethod::Of<&TvkFormHook::Proc>(const_cast<TvkFormHook*>(this)); }
    void Proc(TMessage& message);

    TCustomForm* form_;
    TWndMethod target_;
    TWndMethod previous_;
};

} // namespace vk
