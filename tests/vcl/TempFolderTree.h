#pragma once
// A small folder tree made in the temporary folder for one test and removed
// after it: two folders (one with a folder inside), files of a few
// extensions and a command file that leaves a mark when it is ever run.

#include "vcl/vclApplication.h"
#include "vcl/vclText.h"

#include <windows.h>

#include <tlhelp32.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace vktest {

class TTempFolderTree {
public:
    TTempFolderTree() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        static int serial = 0;
        root_ = std::filesystem::path(temp) /
                (L"vkshell-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial));
        std::filesystem::create_directories(root_ / L"alpha" / L"inner");
        std::filesystem::create_directories(root_ / L"beta");
        Write(L"notes.txt", "notes");
        Write(L"image.PNG", "not really a picture");
        Write(L"data.bin", "0123");
        // Run by anyone, it writes the mark beside itself.
        Write(L"run.cmd", "@echo ran> \"%~dp0ran.mark\"\r\n");
    }
    ~TTempFolderTree() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TTempFolderTree(const TTempFolderTree&) = delete;
    TTempFolderTree& operator=(const TTempFolderTree&) = delete;

    std::string Root() const { return vk::Narrow(root_.wstring()); }
    std::string Path(const std::wstring& relative) const { return vk::Narrow((root_ / relative).wstring()); }
    bool Exists(const std::wstring& relative) const { return std::filesystem::exists(root_ / relative); }
    void Write(const std::wstring& relative, const std::string& text) const {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    void Remove(const std::wstring& relative) const {
        std::error_code error;
        std::filesystem::remove(root_ / relative, error);
    }

private:
    std::filesystem::path root_;
};

// Runs the application's messages until done() or the time is up; done()'s answer.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        vk::Application().ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Processes of the machine now (the whole Wine session under Wine).
inline int ProcessCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        ++count;
    CloseHandle(snapshot);
    return count;
}

// True when nobody has the file open: it opens without sharing.
inline bool NobodyHasOpen(const std::string& path) {
    const HANDLE file = CreateFileW(vk::Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

} // namespace vktest
