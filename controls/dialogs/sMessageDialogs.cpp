/*
 * Shows the platform's message box with a kind's icon and default caption, a row of buttons chosen
 * from a button set, help routed to the application, and an optional screen position. ShowBox
 * fills one MSGBOXPARAMSW; MessageBoxStyle folds kind and buttons into its style. For a position,
 * TPlacedBox stores the request in a process-wide slot and installs a CBT hook on the calling
 * thread for just that one call. The hook's PlaceBox moves the box as it activates. The position a
 * box asked for can be read back through RequestedDialogPosition.
 */
#include "controls/dialogs/sMessageDialogs.h"

#include "controls/dialogs/vkDialogStrings.h"
#include "vcl/vclApplication.h"
#include "vcl/vclText.h"

#include <windows.h>

#include <array>

namespace vk {

namespace {

// Shared by all threads, unlike the hook below, and reset to -1, -1 once the box is gone.
TvkDialogPosition& requested() {
    static TvkDialogPosition position;
    return position;
}

// Icon of each kind, in the order of TMsgDlgType.
constexpr std::array<unsigned, 5> kKindIcons{MB_ICONEXCLAMATION, MB_ICONHAND, MB_ICONASTERISK, MB_ICONQUESTION, 0};
constexpr std::array<TvkDialogString, 4> kKindCaptions{TvkDialogString::dsWarning, TvkDialogString::dsError,
                                                       TvkDialogString::dsInformation, TvkDialogString::dsConfirm};

// The box's window is moved to the requested place as it activates; the
// hook lives only while the box is up, on this thread.
HHOOK& placingHook() {
    static thread_local HHOOK hook = nullptr;
    return hook;
}

// Only the system dialog class that message boxes use is moved, and only when both coordinates
// were given. The hook is passed on in every case so other CBT hooks still run.
LRESULT CALLBACK PlaceBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, int(std::size(className)));
        const TvkDialogPosition at = requested();
        if (std::wstring(className) == L"#32770" && at.X != -1 && at.Y != -1)
            SetWindowPos(box, nullptr, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return CallNextHookEx(placingHook(), code, wParam, lParam);
}

void CALLBACK HelpCallback(LPHELPINFO info) {
    // A box shown with help context 0 makes the help button do nothing.
    if (info && info->dwContextId != 0)
        Application().HelpContext(int(info->dwContextId));
}

// Holds the requested place and the hook for the life of one box.
class TPlacedBox {
public:
    // Nested boxes share the hook already on this thread, which reads the newest request, and the
    // destructor restores the outer box's request.
    TPlacedBox(int x, int y) : previous_(requested()) {
        requested() = {x, y};
        if (x != -1 && y != -1 && !placingHook())
            placingHook() = hook_ = SetWindowsHookExW(WH_CBT, PlaceBox, nullptr, GetCurrentThreadId());
    }
    ~TPlacedBox() {
        // Only the object that installed the hook removes it, so an inner box leaves an outer
        // box's hook in place.
        if (hook_) {
            UnhookWindowsHookEx(hook_);
            placingHook() = nullptr;
        }
        requested() = previous_;
    }
    TPlacedBox(const TPlacedBox&) = delete;
    TPlacedBox& operator=(const TPlacedBox&) = delete;

private:
    TvkDialogPosition previous_;
    HHOOK hook_ = nullptr;
};

int ShowBox(const std::string& caption, const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons,
            int helpContext, int x, int y) {
    // The wide strings must outlive MessageBoxIndirectW, because params only points at them.
    const std::wstring body = Widen(text);
    const std::wstring title = Widen(caption);
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof(params);
    params.hwndOwner = Application().Handle();
    params.hInstance = GetModuleHandleW(nullptr);
    params.lpszText = body.c_str();
    params.lpszCaption = title.c_str();
    params.dwStyle = MessageBoxStyle(kind, buttons);
    params.dwContextHelpId = DWORD_PTR(helpContext);
    params.lpfnMsgBoxCallback = HelpCallback;
    // Placed just before the call, so the hook exists only while this box is modal.
    const TPlacedBox placed(x, y);
    return MessageBoxIndirectW(&params);
}

} // namespace

TvkDialogPosition RequestedDialogPosition() { return requested(); }

std::string MessageKindCaption(TMsgDlgType kind) {
    const auto index = std::size_t(kind);
    return index < kKindCaptions.size() ? DialogString(kKindCaptions[index]) : std::string();
}

// mbOK outranks the other buttons. For example, mbYes|mbNo|mbCancel gives MB_YESNOCANCEL, mbRetry
// alone gives MB_RETRYCANCEL, and an empty set falls back to MB_OK.
unsigned MessageBoxStyle(TMsgDlgType kind, TMsgDlgButtons buttons) {
    unsigned style;
    if (buttons & mbOK)
        style = buttons & mbCancel ? MB_OKCANCEL : MB_OK;
    else if (buttons & (mbAbort | mbIgnore))
        style = MB_ABORTRETRYIGNORE;
    else if (buttons & (mbYes | mbNo))
        style = buttons & mbCancel ? MB_YESNOCANCEL : MB_YESNO;
    else if (buttons & mbRetry)
        style = MB_RETRYCANCEL;
    else
        style = MB_OK;
    if (buttons & mbHelp)
        style |= MB_HELP;
    // A kind past the table's end gets no icon.
    const auto index = std::size_t(kind);
    return style | (index < kKindIcons.size() ? kKindIcons[index] : 0);
}

int sTypedMessage(const std::string& caption, const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                  int helpContext) {
    // An empty caption is replaced by the kind's default one.
    return ShowBox(caption.empty() ? MessageKindCaption(kind) : caption, text, kind, buttons, helpContext, -1, -1);
}

int sTypedMessageAt(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext, int x, int y) {
    return ShowBox(MessageKindCaption(kind), text, kind, buttons, helpContext, x, y);
}

void sShowMessage(const std::string& text) { sTypedMessage({}, text, TMsgDlgType::mtCustom, mbOK, 0); }

void sShowMessageAt(const std::string& text, int x, int y) {
    sTypedMessageAt(text, TMsgDlgType::mtCustom, mbOK, 0, x, y);
}

void ShowWarningMessage(const std::string& text) { sTypedMessage({}, text, TMsgDlgType::mtWarning, mbOK, 0); }

void ShowErrorMessage(const std::string& text) { sTypedMessage({}, text, TMsgDlgType::mtError, mbOK, 0); }

bool sInputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    return InputQuery(caption, prompt, value);
}

} // namespace vk
