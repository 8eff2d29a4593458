#pragma once
// A folder-change notification handle of the platform, owned: signalled when
// something the filter names changes in the folder (and below it, if asked).

#include <windows.h>

#include <string>

namespace vk {

class TChangeNotification {
public:
    TChangeNotification() = default;
    TChangeNotification(const std::string& folder, bool subTree, DWORD filter);
    TChangeNotification(TChangeNotification&& other) noexcept;
    TChangeNotification& operator=(TChangeNotification&& other) noexcept;
    TChangeNotification(const TChangeNotification&) = delete;
    TChangeNotification& operator=(const TChangeNotification&) = delete;
    ~TChangeNotification() { Close(); }

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return handle_; }
    // Arms the handle for the next change; false when it cannot be.
    bool Next();
    void Close();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// An owned event handle.
class TEventHandle {
public:
    TEventHandle(bool manualReset, bool initialState) : handle_(CreateEventW(nullptr, manualReset, initialState, nullptr)) {}
    TEventHandle(const TEventHandle&) = delete;
    TEventHandle& operator=(const TEventHandle&) = delete;
    ~TEventHandle() {
        if (handle_)
            CloseHandle(handle_);
    }
    HANDLE Handle() const { return handle_; }
    void Set() const { SetEvent(handle_); }
    void Reset() const { ResetEvent(handle_); }
    bool IsSet() const { return WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0; }

private:
    HANDLE handle_;
};

} // namespace vk
