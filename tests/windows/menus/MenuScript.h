#pragma once
// Steps run inside a menu's own modal loop, one per timer tick; the menu is
// closed after the last one unless a step closed it before.

#include <windows.h>

#include <functional>
#include <vector>

namespace vk::test {

struct TMenuScript {
    static inline std::vector<std::function<void()>> steps;
    static inline std::size_t next = 0;
    static inline UINT_PTR timer = 0;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (next < steps.size()) {
            steps[next++]();
            return;
        }
        Stop();
        EndMenu();
    }
    static void Arm(std::vector<std::function<void()>> s, UINT ms = 60) {
        steps = std::move(s);
        next = 0;
        timer = SetTimer(nullptr, 0, ms, &Tick);
    }
    static void Stop() {
        if (timer)
            KillTimer(nullptr, timer);
        timer = 0;
    }
};

// The visible popup menu window of this thread with the most items (the
// open menu rather than a submenu), or null.
inline HWND OpenPopupWindow() {
    HWND best = nullptr;
    int most = -1;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        if (!IsWindowVisible(w) || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId())
            continue;
        const int count = GetMenuItemCount(reinterpret_cast<HMENU>(SendMessageW(w, MN_GETHMENU, 0, 0)));
        if (count > most) {
            most = count;
            best = w;
        }
    }
    return best;
}

// An item's rectangle in its popup window's coordinates.
inline RECT ItemRectInPopup(HWND popup, int index) {
    RECT r{}, w{};
    GetMenuItemRect(nullptr, reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0)), UINT(index), &r);
    GetWindowRect(popup, &w);
    OffsetRect(&r, -w.left, -w.top);
    return r;
}

inline void PostKey(HWND popup, WPARAM key) {
    PostMessageW(popup, WM_KEYDOWN, key, 0);
    PostMessageW(popup, WM_KEYUP, key, 0xC0000000);
}

} // namespace vk::test
