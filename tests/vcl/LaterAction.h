#pragma once
// Working a modal dialog from inside its own loop: an action run from a
// timer until it reports done, and the system dialog this thread shows.

#include "vcl/vclTimer.h"

#include <windows.h>

#include <functional>
#include <string>

namespace vktest {

// Runs an action from the modal loop running then, once the thing it works
// on is showing: the action returns false to be asked again.
class TLater {
public:
    explicit TLater(std::function<bool()> action) : action_(std::move(action)), timer_(nullptr) {
        timer_.SetInterval(50);
        timer_.SetOnTimer([this](vk::TObject*) {
            if (action_())
                timer_.SetEnabled(false);
        });
        timer_.SetEnabled(true);
    }

private:
    std::function<bool()> action_;
    vk::TTimer timer_;
};

// The visible system dialog of this thread, or nullptr while there is none yet.
inline HWND ShowingSystemDialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(out) = window;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&found));
    return found;
}

// Presses a button of the system dialog this thread shows; false while there is none yet.
inline bool PressSystemDialog(int id) {
    HWND dialog = ShowingSystemDialog();
    if (!dialog)
        return false;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
    return true;
}

} // namespace vktest
