// Sends or posts messages to windows of another process, as any program on
// the same desktop can. The tests start it to forge private messages with
// addresses that mean nothing in the receiving process.
//
//   vkforge (post|send WINDOW MSG WPARAM LPARAM)...
//
// WINDOW is a handle ("0x1A2B"), the title of a top-level window, or
// "Title>Class" for the first window of that class inside it. Numbers are
// decimal or 0x-hex. The messages go in the order given. Exit code: 0 all
// posted, or sent and answered 0; 1 a send answered non-zero; 2 bad
// arguments or no such window; 3 a message was not delivered.

#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

bool ParseNumber(const wchar_t* text, unsigned long long& value) {
    wchar_t* end = nullptr;
    value = std::wcstoull(text, &end, 0);
    return end != text && *end == L'\0';
}

struct TChildSearch {
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TChildSearch*>(data);
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    if (std::wcscmp(name, search->className) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindTarget(const std::wstring& target) {
    unsigned long long handle = 0;
    if (target.rfind(L"0x", 0) == 0 && ParseNumber(target.c_str(), handle))
        return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(handle));
    const auto split = target.find(L'>');
    HWND top = FindWindowW(nullptr, target.substr(0, split).c_str());
    if (!top || split == std::wstring::npos) return top;
    const std::wstring className = target.substr(split + 1);
    TChildSearch search{className.c_str(), nullptr};
    EnumChildWindows(top, &MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// One message: its five arguments from args. 0 delivered (and answered 0), else the exit code.
int ForgeOne(wchar_t** args) {
    const std::wstring mode = args[0];
    unsigned long long msg = 0, wParam = 0, lParam = 0;
    if ((mode != L"post" && mode != L"send") || !ParseNumber(args[2], msg) || !ParseNumber(args[3], wParam) ||
        !ParseNumber(args[4], lParam))
        return 2;
    HWND target = FindTarget(args[1]);
    if (!target || !IsWindow(target)) return 2;
    if (mode == L"post")
        return PostMessageW(target, UINT(msg), WPARAM(wParam), LPARAM(lParam)) ? 0 : 3;
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(target, UINT(msg), WPARAM(wParam), LPARAM(lParam), SMTO_NORMAL, 20000, &answer))
        return 3;
    return answer == 0 ? 0 : 1;
}

int Forge(int argc, wchar_t** argv) {
    if (argc < 6 || (argc - 1) % 5 != 0) return 2;
    int worst = 0;
    for (int i = 1; i < argc; i += 5) {
        const int code = ForgeOne(argv + i);
        if (code == 2 || code == 3) return code;
        worst = code > worst ? code : worst;
    }
    return worst;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return 2;
    const int code = Forge(argc, argv);
    LocalFree(argv);
    return code;
}
