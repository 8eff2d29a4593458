#pragma once
// Procedures put before a window's own on behalf of an object that may go
// first, taken off only while they are still the current one.
//
// TvkFormHook swaps a control's WindowProc (forms included). Hooks come off
// in the reverse order they went on, each only while it is the current
// procedure; a hook that is not current when its object goes stays in the
// chain, passing every message on, until the control itself is freed, so a
// hook put on later never calls into a freed object.
//
// TvkWindowHook is the owner every provider, wrapper and adapter holds: a
// control's WindowProc through a TvkFormHook, or, for a window no control
// of ours owns, the window's procedure replaced by one of a fixed set of
// procedures, each standing for one hook. It is put back only while it is
// still the window's procedure; otherwise it stays in the chain passing
// every message on until the window ends, so a later subclass of any
// origin keeps its place.

#include "vcl/vclComponent.h"
#include "vcl/vclControl.h"
#include "vcl/vclMessages.h"

#include <windows.h>

#include <memory>

namespace vk {

class TvkFormHook : public TComponent {
    VK_CLASS(TvkFormHook, TComponent)
public:
    // Puts target before the control's current procedure.
    static TvkFormHook* Install(TControl* control, TWndMethod target);
    // target has gone: off the control and freed while current, else detached.
    static void Release(TvkFormHook* hook);

    // The procedure this hook passes messages on to.
    const TWndMethod& Previous() const { return previous_; }
    bool Current() const { return form_->WindowProc == Method(); }
    bool Detached() const { return !target_; }
    // False once the hook is freed (its control went).
    std::weak_ptr<const bool> Life() const { return alive_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TvkFormHook(TControl* control, TWndMethod target);
    ~TvkFormHook() override;
    TWndMethod Method() const { return TWndMethod::Of<&TvkFormHook::Proc>(const_cast<TvkFormHook*>(this)); }
    void Proc(TMessage& message);

    TControl* form_;
    TWndMethod target_;
    TWndMethod previous_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

class TvkWindowHook {
public:
    // Before control's WindowProc.
    TvkWindowHook(TControl* control, TWndMethod target);
    // Before the procedure of a window no control of ours owns.
    TvkWindowHook(HWND window, TWndMethod target);
    ~TvkWindowHook() { Release(); }
    TvkWindowHook(const TvkWindowHook&) = delete;
    TvkWindowHook& operator=(const TvkWindowHook&) = delete;

    // The message to the procedure that was current before this hook.
    void CallPrevious(TMessage& message);
    LRESULT CallPrevious(UINT msg, WPARAM wParam, LPARAM lParam);
    // Off the window (once); a control hook that is not current is detached.
    void Release();
    bool Released() const { return released_; }
    bool OnControl() const { return control_ != nullptr; }

    // Window procedures in use by raw-window hooks now (tests).
    static int WindowSlotsInUse();

private:
    friend struct TvkWindowSlots;
    bool ControlHookAlive() const { return control_ && !controlLife_.expired(); }

    HWND window_ = nullptr;
    int slot_ = -1;
    WNDPROC previous_ = nullptr;
    TvkFormHook* control_ = nullptr;
    std::weak_ptr<const bool> controlLife_;
    TWndMethod target_;
    bool released_ = false;
};

} // namespace vk
