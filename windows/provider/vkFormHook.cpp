/*
 * Puts message hooks ahead of a window's current procedure and takes each off only when that
 * cannot cut a later hook out of the chain. A control is hooked by TvkFormHook, which swaps the
 * control's WindowProc and frees itself when the control's removal notification arrives. A raw
 * window is hooked by claiming a free entry in a process-wide table of 1024 slots; each slot has
 * its own procedure, which dispatches by the slot's index. TvkWindowHook owns either kind. It
 * watches the control hook's lifetime through a weak pointer, because the control can free that
 * hook before its owner lets go.
 */
#include "windows/provider/vkFormHook.h"

#include <array>
#include <utility>

namespace vk {

// previous_ is read before WindowProc is replaced, so Proc passes messages on to whatever was
// current at install time, including an earlier TvkFormHook.
TvkFormHook::TvkFormHook(TControl* control, TWndMethod target)
    : TComponent(nullptr), form_(control), target_(target), previous_(control->WindowProc) {
    form_->WindowProc = Method();
    // Told when the control goes: the last moment anything can call this hook.
    form_->FreeNotification(this);
}

TvkFormHook::~TvkFormHook() = default;

TvkFormHook* TvkFormHook::Install(TControl* control, TWndMethod target) { return new TvkFormHook(control, target); }

void TvkFormHook::Release(TvkFormHook* hook) {
    if (!hook)
        return;
    // A hook put on later holds this hook's Method as its previous_, so restoring WindowProc here
    // would cut that hook off. In that case only target_ is cleared, and the hook forwards
    // everything until the control's removal notification frees it.
    if (hook->Current()) {
        hook->form_->WindowProc = hook->previous_;
        hook->form_->RemoveFreeNotification(hook);
        delete hook;
        return;
    }
    hook->target_ = TWndMethod();
}

// With the target detached, every message goes straight to previous_. With neither set, the
// message is left untouched and its Result stays as the caller set it.
void TvkFormHook::Proc(TMessage& message) {
    if (target_)
        target_(message);
    else if (previous_)
        previous_(message);
}

void TvkFormHook::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The control is the only component this hook registers with, so its removal is the one moment
    // the hook frees itself. The owner's weak Life pointer then reports it expired.
    if (component == form_ && operation == TOperation::opRemove)
        delete this; // the control is past its window: nothing calls this hook again
}

// ---------------------------------------------------------------- TvkWindowHook

TvkWindowHook::TvkWindowHook(TControl* control, TWndMethod target) : target_(target) {
    control_ = TvkFormHook::Install(control, target);
    // The life token is taken now because the control may free the hook in Notification before
    // this owner releases. ControlHookAlive then reads expired, and the freed hook is never
    // touched.
    controlLife_ = control_->Life();
}

// ---- raw windows: a fixed set of procedures, one per hook

namespace {
// At most this many raw windows can be hooked at once. Each slot gets its own procedure because a
// WNDPROC carries no pointer back to its hook.
constexpr std::size_t kWindowSlots = 1024;
} // namespace

struct TvkWindowSlots {
    struct TSlot {
        bool Used = false;
        HWND Window = nullptr;
        WNDPROC Previous = nullptr;
        TvkWindowHook* Owner = nullptr; // null: released while not current, passing through
    };
    static std::array<TSlot, kWindowSlots>& Slots() {
        static auto& slots = *new std::array<TSlot, kWindowSlots>; // hooks may outlive the statics
        return slots;
    }
    // Previous and Owner are copied before the call because the target may release the hook and
    // clear the slot while it runs. The copies keep this message routed as it was when it arrived.
    static LRESULT Dispatch(std::size_t index, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        TSlot& slot = Slots()[index];
        const WNDPROC previous = slot.Previous;
        TvkWindowHook* owner = slot.Owner;
        LRESULT result = 0;
        if (owner && owner->target_) {
            TMessage m{msg, wParam, lParam, 0};
            owner->target_(m); // the owner may release or free the hook here
            result = m.Result;
        } else {
            result = previous ? CallWindowProcW(previous, window, msg, wParam, lParam)
                              : DefWindowProcW(window, msg, wParam, lParam);
        }
        // Tested after the call, since the target may have cleared the slot meanwhile. A slot that
        // is cleared or holds another window is left alone. The owner is marked released with no
        // slot, so its later Release does nothing to the window.
        if (msg == WM_NCDESTROY && slot.Used && slot.Window == window) {
            // The window's last message: its slot is free again.
            if (slot.Owner)
                slot.Owner->released_ = true, slot.Owner->slot_ = -1;
            slot = TSlot{};
        }
        return result;
    }
    template <std::size_t N>
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        return Dispatch(N, window, msg, wParam, lParam);
    }
    // Proc<I> is a distinct function per index, so the procedure a window holds tells Dispatch its
    // slot. All 1024 instances are made at compile time.
    template <std::size_t... I>
    static constexpr std::array<WNDPROC, sizeof...(I)> MakeProcs(std::index_sequence<I...>) {
        return {&Proc<I>...};
    }
    static const std::array<WNDPROC, kWindowSlots>& Procs() {
        // Each slot's procedure address is fixed, and Release compares against it to tell whether
        // this hook is still the window's procedure.
        static constexpr auto procs = MakeProcs(std::make_index_sequence<kWindowSlots>{});
        return procs;
    }
};

int TvkWindowHook::WindowSlotsInUse() {
    int n = 0;
    for (const auto& slot : TvkWindowSlots::Slots())
        n += slot.Used;
    return n;
}

TvkWindowHook::TvkWindowHook(HWND window, TWndMethod target) : window_(window), target_(target) {
    released_ = true; // until a slot holds it
    if (!IsWindow(window))
        return;
    DWORD process = 0;
    // Only windows of the calling thread are subclassed. A window of another thread is left as it
    // is, and this object stays released.
    if (GetWindowThreadProcessId(window, &process) != GetCurrentThreadId())
        return;
    auto& slots = TvkWindowSlots::Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].Used)
            continue;
        // The slot is claimed before the procedure goes in, with Owner already set, so Dispatch
        // finds this hook for its slot.
        slots[i] = {true, window, nullptr, this};
        const auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TvkWindowSlots::Procs()[i])));
        // A null previous procedure is taken as failure: the slot is given back and the hook stays
        // released.
        if (!previous) {
            slots[i] = {};
            return;
        }
        slots[i].Previous = previous;
        previous_ = previous;
        slot_ = int(i);
        released_ = false;
        return;
    }
    // Every procedure is taken: the window stays as it is.
}

void TvkWindowHook::Release() {
    if (released_)
        return;
    released_ = true;
    // A control hook goes through TvkFormHook::Release only while that hook still exists. If the
    // control has already freed it, only the pointer is dropped.
    if (control_) {
        if (ControlHookAlive())
            TvkFormHook::Release(control_);
        control_ = nullptr;
        return;
    }
    if (slot_ < 0)
        return;
    auto& slot = TvkWindowSlots::Slots()[std::size_t(slot_)];
    const auto own = reinterpret_cast<LONG_PTR>(TvkWindowSlots::Procs()[std::size_t(slot_)]);
    // The old procedure is put back only while this slot's procedure is still the window's. A
    // destroyed window just frees the slot. Otherwise a later subclass sits on top, so Owner is
    // cleared and Dispatch forwards to Previous until WM_NCDESTROY frees the slot.
    if (IsWindow(window_) && GetWindowLongPtrW(window_, GWLP_WNDPROC) == own) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(slot.Previous));
        slot = {};
    } else if (!IsWindow(window_)) {
        slot = {};
    } else {
        slot.Owner = nullptr; // a later procedure calls this one: it passes everything on
    }
    slot_ = -1;
}

void TvkWindowHook::CallPrevious(TMessage& message) {
    // Once the control has freed its hook, nothing is called and message.Result stays as it was.
    if (control_) {
        if (ControlHookAlive() && control_->Previous())
            control_->Previous()(message);
        return;
    }
    if (previous_) {
        message.Result = CallWindowProcW(previous_, window_, message.Msg, message.WParam, message.LParam);
    } else if (window_) {
        message.Result = DefWindowProcW(window_, message.Msg, message.WParam, message.LParam);
    }
}

LRESULT TvkWindowHook::CallPrevious(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Result starts at 0, so a control hook whose procedure is gone returns 0.
    TMessage m{msg, wParam, lParam, 0};
    CallPrevious(m);
    return m.Result;
}

} // namespace vk
