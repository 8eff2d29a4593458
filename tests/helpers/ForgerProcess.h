#pragma once
// Runs vkforge (a program of its own, next to the test program) to send or
// post messages to our windows from another process. This thread keeps
// handling messages while it waits, so the forged sends are answered and the
// posts have arrived when the run returns.

#include "vcl/vclApplication.h"

#include <windows.h>

#include <cwchar>
#include <initializer_list>
#include <string>

namespace vk::test {

struct TForgedMessage {
    const wchar_t* Mode; // L"post" or L"send"
    HWND Window;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

class TOwnedHandle {
public:
    explicit TOwnedHandle(HANDLE handle) : handle_(handle) {}
    ~TOwnedHandle() {
        if (handle_) CloseHandle(handle_);
    }
    TOwnedHandle(const TOwnedHandle&) = delete;
    TOwnedHandle& operator=(const TOwnedHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

inline std::wstring ForgerPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self(path, n);
    return self.substr(0, self.find_last_of(L"\\/") + 1) + L"vkforge.exe";
}

inline std::wstring Hex(ULONG_PTR value) {
    wchar_t text[24] = {};
    swprintf(text, 24, L"0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// vkforge's exit code (0: every message delivered, every send answered 0),
// or -1 when it could not be started or did not finish in time.
inline int RunForger(std::initializer_list<TForgedMessage> messages) {
    std::wstring command = L"\"" + ForgerPath() + L"\"";
    for (const TForgedMessage& m : messages)
        command += std::wstring(L" ") + m.Mode + L" " + Hex(reinterpret_cast<ULONG_PTR>(m.Window)) + L" " +
                   Hex(m.Msg) + L" " + Hex(m.WParam) + L" " + Hex(ULONG_PTR(m.LParam));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    TOwnedHandle process(info.hProcess), thread(info.hThread);
    const ULONGLONG deadline = GetTickCount64() + 30000;
    HANDLE waitFor = process.Get();
    while (MsgWaitForMultipleObjects(1, &waitFor, FALSE, 50, QS_ALLINPUT) != WAIT_OBJECT_0) {
        Application().ProcessMessages();
        if (GetTickCount64() > deadline) {
            TerminateProcess(process.Get(), 99);
            WaitForSingleObject(process.Get(), 5000);
            return -1;
        }
    }
    Application().ProcessMessages(); // its posts are in our queue now
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    return int(code);
}

} // namespace vk::test
