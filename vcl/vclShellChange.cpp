/*
 * Owns a folder-change notification handle, with INVALID_HANDLE_VALUE meaning none. Moving it
 * leaves the source empty, so only one owner ever closes the handle.
 */
#include "vcl/vclShellChange.h"

#include "vcl/vclText.h"

#include <utility>

namespace vk {

TChangeNotification::TChangeNotification(const std::string& folder, bool subTree, DWORD filter) {
    // An empty folder, like a failed call, leaves the handle invalid.
    if (!folder.empty())
        handle_ = FindFirstChangeNotificationW(Widen(folder).c_str(), subTree, filter);
}

TChangeNotification::TChangeNotification(TChangeNotification&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}

TChangeNotification& TChangeNotification::operator=(TChangeNotification&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
}

bool TChangeNotification::Next() { return Valid() && FindNextChangeNotification(handle_); }

void TChangeNotification::Close() {
    // The member is cleared before closing, so a second Close does nothing.
    if (Valid())
        FindCloseChangeNotification(std::exchange(handle_, INVALID_HANDLE_VALUE));
}

} // namespace vk
