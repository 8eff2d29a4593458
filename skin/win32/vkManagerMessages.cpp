/*
 * Shows the skin library's messages. A hook set with SetSkinMessageHook receives each text and its
 * kind. Without a hook, a message box shows it, owned by the active window, with the application
 * title as caption and an error or information icon. Setting a hook answers the previous one, so a
 * caller can restore it.
 */
#include "skin/win32/vkManagerMessages.h"

#include "vcl/vclApplication.h"
#include "vcl/vclText.h"

#include <windows.h>

namespace vk {

namespace {
TvkMessageHook& messageHook() {
    static TvkMessageHook hook;
    return hook;
}
} // namespace

void ShowSkinMessage(const std::string& text, TvkMessageKind kind) {
    if (const auto& hook = messageHook()) {
        hook(text, kind);
        return;
    }
    const std::wstring body = Widen(text);
    const std::wstring caption = Widen(Application().Title());
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof(params);
    params.hwndOwner = GetActiveWindow();
    params.hInstance = GetModuleHandleW(nullptr);
    params.lpszText = body.c_str();
    params.lpszCaption = caption.c_str();
    params.dwStyle = MB_OK | (kind == TvkMessageKind::mkError ? MB_ICONERROR : MB_ICONINFORMATION);
    MessageBoxIndirectW(&params);
}

TvkMessageHook SetSkinMessageHook(TvkMessageHook hook) {
    TvkMessageHook previous = std::move(messageHook());
    messageHook() = std::move(hook);
    return previous;
}

} // namespace vk
