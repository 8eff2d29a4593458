// A program whose skin manager and forms are still alive when main returns:
// the process end frees them in whatever order their holders die, and the
// program must still end with its own exit code.
#include "../helpers/ForgerProcess.h"
#include "../skin/vkSkinTestFolder.h"
#include "vcl/vclText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <cstdio>
#include <string>

namespace {

using vk::test::TOwnedHandle;

std::wstring HelperPath(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self(path, n);
    return self.substr(0, self.find_last_of(L"\\/") + 1) + name;
}

// The program's exit code, or -1 when it did not start or end in time.
long long RunExitOrder(const std::wstring& holding) {
    // With its drive: the manager takes a folder without one as relative to the program.
    const std::wstring skins = std::filesystem::absolute(vk::test::ProbeSkin().parent_path()).wstring();
    std::wstring command = L"\"" + HelperPath(L"vkexitorder.exe") + L"\" " + holding + L" \"" + skins + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // The child inherits the error mode: a crash ends it at once, without a
    // debugger or a dialog waiting for someone.
    const UINT mode = SetErrorMode(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS);
    const BOOL started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
    SetErrorMode(mode);
    if (!started)
        return -1;
    TOwnedHandle process(info.hProcess), thread(info.hThread);
    if (WaitForSingleObject(process.Get(), 30000) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 99);
        WaitForSingleObject(process.Get(), 5000);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    return code;
}

// The exit code in hex, as the platform's status codes read (0xC0000005).
std::string Hex(long long code) {
    char text[24] = {};
    snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(code) & 0xFFFFFFFFull);
    return text;
}

TEST(ExitOrder, AProgramEndsCleanlyWhateverHoldsItsManager) {
    const wchar_t* holdings[] = {L"application", L"application-form-first", L"form",
                                 L"static",      L"static-form",            L"local-static"};
    for (const wchar_t* holding : holdings) {
        SCOPED_TRACE(vk::Narrow(holding));
        const long long code = RunExitOrder(holding);
        EXPECT_EQ(code, 0) << Hex(code);
    }
}

} // namespace
