#pragma once
// Windows of this thread, top-level and child, counted directly: the
// platform's own USER count is not available everywhere.

#include <windows.h>

namespace vktest {

inline int ThreadWindows() {
    int n = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM data) -> BOOL {
            ++*reinterpret_cast<int*>(data);
            EnumChildWindows(
                w, [](HWND, LPARAM d) -> BOOL { return ++*reinterpret_cast<int*>(d), TRUE; }, data);
            return TRUE;
        },
        LPARAM(&n));
    return n;
}

} // namespace vktest
