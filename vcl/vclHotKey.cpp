/*
 * Wraps the system's hot-key control, converting between the shortcut form (key code in the low
 * byte plus scShift, scCtrl, scAlt) and the control's word of key code and HOTKEYF_* flags. The
 * value and the rules live in fields, so they can be set before the window exists; CreateWnd
 * pushes them once it does, and the setters push them at once while it lives. A change
 * notification refreshes the cached value before OnChange runs.
 */
#include "vcl/vclHotKey.h"

#include "vcl/vclCommonControls.h"

#include <commctrl.h>

namespace vk {

namespace {

// The control speaks key code and HOTKEYF_* flags in one word.
WORD ToControl(TShortCut shortCut) {
    BYTE flags = 0;
    if (shortCut & scShift)
        flags |= HOTKEYF_SHIFT;
    if (shortCut & scCtrl)
        flags |= HOTKEYF_CONTROL;
    if (shortCut & scAlt)
        flags |= HOTKEYF_ALT;
    // Key code in the low byte, flags in the high one.
    return MAKEWORD(LOBYTE(shortCut), flags);
}

TShortCut FromControl(WORD value) {
    const BYTE flags = HIBYTE(value);
    TShortCut shortCut = LOBYTE(value);
    if (flags & HOTKEYF_SHIFT)
        shortCut |= scShift;
    if (flags & HOTKEYF_CONTROL)
        shortCut |= scCtrl;
    if (flags & HOTKEYF_ALT)
        shortCut |= scAlt;
    return shortCut;
}

} // namespace

THotKey::THotKey(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 19);
    SetTabStop(true);
    SetColor(clWindow);
}

void THotKey::CreateParams(TCreateParams& params) {
    InitCommonControl(ICC_HOTKEY_CLASS);
    TWinControl::CreateParams(params);
    params.BaseClassName = HOTKEY_CLASSW;
}

void THotKey::CreateWnd() {
    // The base creates the window first; SendRules and the message below need its handle.
    TWinControl::CreateWnd();
    SendRules();
    SendMessageW(Handle(), HKM_SETHOTKEY, ToControl(hotKey_), 0);
}

void THotKey::SendRules() {
    // Without a window the rules wait in the fields until CreateWnd sends them.
    if (!HandleAllocated())
        return;
    // The invalid-combination bits are the HKCOMB_* flags in the same order.
    SendMessageW(Handle(), HKM_SETRULES, WPARAM(invalidKeys_ & 0xFF), MAKELPARAM(modifiers_ & 0x0F, 0));
}

TShortCut THotKey::HotKey() {
    if (HandleAllocated())
        hotKey_ = FromControl(WORD(SendMessageW(Handle(), HKM_GETHOTKEY, 0, 0)));
    return hotKey_;
}

void THotKey::SetHotKey(TShortCut value) {
    hotKey_ = value;
    if (HandleAllocated())
        SendMessageW(Handle(), HKM_SETHOTKEY, ToControl(value), 0);
}

void THotKey::SetInvalidKeys(THKInvalidKeys value) {
    // An equal value sends nothing to the control.
    if (value == invalidKeys_)
        return;
    invalidKeys_ = value;
    SendRules();
}

void THotKey::SetModifiers(THKModifiers value) {
    if (value == modifiers_)
        return;
    modifiers_ = value;
    SendRules();
}

void THotKey::Dispatch(TMessage& message) {
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == EN_CHANGE) {
        // Refreshes hotKey_ so a handler calling HotKey sees the new combination; the message is
        // not passed on.
        HotKey();
        if (OnChange)
            OnChange(this);
        return;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
