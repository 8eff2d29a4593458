/*
 * Carries the skin command message between skinned parts. Senders choose between a platform send
 * to a window and the control's own WindowProc; broadcasts walk a container's controls, a window's
 * child windows, or every form. AcceptSkinCommand lets receivers refuse address-carrying commands
 * that did not come through these senders. Broadcasts snapshot the lists they walk and recheck
 * each entry, since receivers may change them.
 */
#include "framework/sMessages.h"

#include "framework/vkSkinnedWindows.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclOwnMessages.h"

#include <algorithm>

namespace vk {

void RegisterSkinCommandMessage() {
    static const UINT registered = RegisterWindowMessageA("SM_VESPERCMD");
    (void)registered; // the platform knows the name; the number in use stays fixed
}

// Every command not listed here, GetProvider or IsSkinned for example, falls to false and is
// accepted from any source.
bool SkinCommandCarriesPointer(SkinCommand command) {
    switch (command) {
    // The manager's address, as an identity.
    case SkinCommand::SetNewSkin:
    case SkinCommand::RemoveSkin:
    case SkinCommand::RefreshSkin:
    case SkinCommand::ForceMouseEnter:
    case SkinCommand::ForceMouseLeave:
    // Records, objects and handles of this process.
    case SkinCommand::SetSectionName:
    case SkinCommand::GetSectionInfo:
    case SkinCommand::GetBackground:
    case SkinCommand::GetDisabledKind:
    case SkinCommand::ShowFadeFrame:
    case SkinCommand::AddToAdapter:
    case SkinCommand::SetPrintTarget:
        return true;
    default:
        return false;
    }
}

// Example: a posted GetBackground fails IsOwnMessage and is refused, while a posted IsSkinned
// carries no address and passes.
bool AcceptSkinCommand(const TMessage& message) {
    return !IsSkinMessage(message) || !SkinCommandCarriesPointer(CommandOf(message)) ||
           IsOwnMessage(nullptr, message);
}

// ------------------------------------------------------------------ own delivery

namespace {

LRESULT PlatformSend(HWND window, const TMessage& message) {
    return SendOwnMessage(window, message.Msg, message.WParam, message.LParam);
}

LRESULT OwnDispatch(TControl* control, TMessage& message) {
    // The scope marks the message as own while WindowProc runs, and Result starts at 0 so a
    // control that ignores the message answers 0.
    TOwnMessageScope own(nullptr, message);
    message.Result = 0;
    control->WindowProc(message);
    return message.Result;
}

bool BeingDestroyed(const TComponent* c) { return c->HasState(csDestroying); }

} // namespace

// ------------------------------------------------------------------ sending

LRESULT SendSkinCommand(HWND window, SkinCommand command, LPARAM lParam, WORD argument) {
    return PlatformSend(window, SkinMessage(command, lParam, argument));
}

LRESULT SendToControl(TControl* control, TMessage& message) {
    if (!control) return 0;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        // Handle() is asked only of a live control that already has a window; otherwise the answer
        // is 0.
        if (BeingDestroyed(windowed) || !windowed->HandleAllocated()) return 0;
        message.Result = PlatformSend(windowed->Handle(), message);
        return message.Result;
    }
    return OwnDispatch(control, message);
}

LRESULT SendToControl(TControl* control, SkinCommand command, LPARAM lParam, WORD argument) {
    TMessage message = SkinMessage(command, lParam, argument);
    return SendToControl(control, message);
}

LRESULT DeliverToControl(TControl* control, TMessage& message) {
    // Unlike SendToControl, a graphic control being destroyed is refused too, and a windowed
    // control without a window falls through to its own dispatch.
    if (!control || BeingDestroyed(control)) return 0;
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed && windowed->HandleAllocated()) {
        message.Result = PlatformSend(windowed->Handle(), message);
        return message.Result;
    }
    return OwnDispatch(control, message);
}

LRESULT QueryControl(TControl* control, SkinCommand command) { return SendToControl(control, command, 0); }

bool IsSkinnedWindow(HWND window, SkinCommand command) {
    // IsWindow guards against a stale handle; a window that leaves the message to the default
    // procedure answers 0 and counts as not skinned.
    return window && IsWindow(window) && SendSkinCommand(window, command) == 1;
}

// ------------------------------------------------------------------ broadcasting

namespace {
TBroadcastFilter broadcastFilter = nullptr;
}

void SetBroadcastFilter(TBroadcastFilter filter) { broadcastFilter = filter; }

void BroadcastToControls(TWinControl* container, TMessage& message) {
    if (!container) return;
    // Receivers may add or remove children; walk what was there at the start
    // and skip what has left the container meanwhile.
    std::vector<TControl*> children;
    children.reserve(std::size_t(container->ControlCount()));
    for (int i = 0; i < container->ControlCount(); ++i) children.push_back(container->Controls(i));
    for (TControl* child : children) {
        // A child removed, or moved to another parent, by an earlier receiver is skipped.
        if (!container->ContainsControl(child) || child->Parent() != container) continue;
        // This is return, not continue: the rest of the snapshot is not visited either.
        if (BeingDestroyed(child)) return;
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (!windowed || !windowed->HandleAllocated()) {
            OwnDispatch(child, message);
        } else if (IsSkinnedWindow(windowed->Handle())) {
            PlatformSend(windowed->Handle(), message); // it passes the message on itself
        } else if (!broadcastFilter || broadcastFilter(windowed)) {
            // Plain windowed children do not pass the message on, so the walk recurses into them
            // unless the filter refuses.
            BroadcastToControls(windowed, message);
        }
    }
}

namespace {

struct TChildWalk {
    HWND parent;
    std::vector<HWND> children;
};

BOOL CALLBACK CollectDirectChild(HWND window, LPARAM data) {
    auto* walk = reinterpret_cast<TChildWalk*>(data);
    // EnumChildWindows visits every descendant; the parent test keeps only direct children.
    if (GetParent(window) == walk->parent) walk->children.push_back(window);
    return TRUE;
}

} // namespace

void BroadcastToChildWindows(HWND window, TMessage& message) {
    TChildWalk walk{window, {}};
    EnumChildWindows(window, &CollectDirectChild, reinterpret_cast<LPARAM>(&walk));
    // Sending starts after the enumeration, and IsWindow drops children that an earlier send
    // destroyed.
    for (HWND child : walk.children)
        if (IsWindow(child)) PlatformSend(child, message);
}

bool SendToFormProvider(TCustomForm* form, TMessage& message) {
    if (!form) return false;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        auto* provider = dynamic_cast<IvkFormProviderReceiver*>(component);
        // The message reaches the provider inside an own-message scope, and the loop stops there
        // even when more providers follow.
        if (!provider || BeingDestroyed(component)) continue;
        TOwnMessageScope own(nullptr, message);
        provider->ProviderMessage(message);
        return true;
    }
    return false;
}

namespace {

void SendToForm(TCustomForm* form, TMessage& message) {
    if (form->HandleAllocated()) {
        PlatformSend(form->Handle(), message);
        // An MDI parent form also sends to its MDICLIENT child, found by class name, before the
        // form's controls are walked.
        if (form->FormStyle() == TFormStyle::fsMDIForm)
            if (HWND client = FindWindowExW(form->Handle(), nullptr, L"MDICLIENT", nullptr))
                PlatformSend(client, message);
    } else {
        OwnDispatch(form, message);
    }
    BroadcastToControls(form, message);
}

bool Broadcastable(const TCustomForm* form) {
    // MDI child forms and forms being destroyed or loaded are never broadcast to from here.
    return form->FormStyle() != TFormStyle::fsMDIChild && !form->HasState(csDestroying | csLoading);
}

bool OwnedByApplication(const TCustomForm* form) {
    const TComponent& app = Application();
    for (int i = 0; i < app.ComponentCount(); ++i)
        if (app.Components(i) == form) return true;
    return false;
}

} // namespace

void BroadcastToAllForms(TMessage& message) {
    // (1) The application's plain forms; a form that answers IsSkinned has a
    // provider and is reached through the hooked forms below.
    std::vector<TCustomForm*> forms;
    const TComponent& app = Application();
    for (int i = app.ComponentCount() - 1; i >= 0; --i)
        if (auto* form = dynamic_cast<TCustomForm*>(app.Components(i))) forms.push_back(form);
    for (TCustomForm* form : forms) {
        // The snapshot may hold forms freed by an earlier send; OwnedByApplication compares
        // pointers against the current list before anything of the form is read.
        if (!OwnedByApplication(form) || !Broadcastable(form)) continue;
        if (form->HandleAllocated() && IsSkinnedWindow(form->Handle())) continue;
        SendToForm(form, message);
    }
    // (2) Forms whose provider hooked them.
    for (IvkHookedForm* hooked : HookedForms()) {
        // Entries that IsHookedForm no longer accepts are skipped, as are ones without a form or
        // whose form Broadcastable refuses.
        if (!IsHookedForm(hooked)) continue;
        TCustomForm* form = hooked->Form();
        if (form && Broadcastable(form)) SendToForm(form, message);
    }
    // (3) Foreign windows wrapped by the subclassing framework.
    for (HWND window : WrappedWindows())
        if (IsWindow(window) && IsWindowVisible(window)) PlatformSend(window, message);
}

} // namespace vk
