/*
 * Helpers that drive real windows and read back what they show, for tests of TsSkinProvider. Forms
 * are created, shown and activated with a provider, then given time through Pump so that posted
 * painting and activation have happened before anything is read. Pixels are read from the screen
 * or from a grabbed copy as 0x00BBGGRR, so they compare directly with the skin colours of
 * FormSkins.h. Window coordinates are turned into the screen points that non-client messages
 * carry. A system menu blocks its caller in a modal loop, so TMenuProbe inspects it from a timer
 * and ends it there.
 */
#pragma once
// Shown forms with providers, an MDI form with its children, and reading
// back what the screen shows of them.

#include "FormSkins.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclMenus.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

namespace vk::test {

// Dispatches every queued message of this thread until ms milliseconds have passed, sleeping 1 ms
// between drains; the do loop drains at least once even when ms is 0.
inline void Pump(DWORD ms = 50) {
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    } while (GetTickCount() < end);
}

// A pixel of the screen as 0x00BBGGRR.
inline TColor ScreenColor(int x, int y) {
    // The whole screen's DC is read, so the pixel is what is actually composed there, including
    // anything that lies over the form.
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    // The mask drops the top byte, which GetPixel sets when the point lies off the screen
    // (CLR_INVALID), so only the colour is compared.
    return TColor(c & 0xFFFFFF);
}

inline RECT WindowRectOf(HWND w) {
    RECT r{};
    // The rectangle is in screen coordinates and includes the frame; it stays all zero if the
    // handle is no window.
    GetWindowRect(w, &r);
    return r;
}

// A window's pixels as the screen shows them.
inline TvkBitmap Grab(HWND w) {
    const RECT r = WindowRectOf(w);
    // The bitmap is the size of the whole window, so bitmap point (0,0) is the window's top left
    // corner and the window coordinates used by TSkinnedForm::At and Metrics apply unchanged.
    TvkBitmap shot = NewBitmap32(r.right - r.left, r.bottom - r.top);
    {
        // The memory DC lives only in this inner scope, so it has ended before the bitmap is
        // returned.
        TvkMemoryDC dc(shot);
        HDC screen = GetDC(nullptr);
        BitBlt(dc.Handle(), 0, 0, shot.Width(), shot.Height(), screen, r.left, r.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    }
    return shot;
}

// Row32 keeps red and blue the other way round from TColor; SwapRB puts them in TColor order and
// the mask drops the alpha byte.
inline TColor PixelOf(const TvkBitmap& b, int x, int y) { return TColor(SwapRB(b.Row32(y)[x]) & 0xFFFFFF); }

// Counts pixels of exactly colour c inside r, clipped to the bitmap; an empty rectangle or one
// wholly outside counts 0.
inline int CountColor(const TvkBitmap& b, TRect r, TColor c) {
    int n = 0;
    for (int y = std::max(0, r.Top); y < std::min(b.Height(), r.Bottom); ++y)
        for (int x = std::max(0, r.Left); x < std::min(b.Width(), r.Right); ++x)
            n += PixelOf(b, x, y) == c;
    return n;
}

inline TMenuItem* MenuItem(TComponent* owner, const std::string& caption) {
    // The item is created with owner as its owner, not with the menu it will be added to.
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    return item;
}

// A shown form of a border style with a provider, at a fixed place.
struct TSkinnedForm {
    std::unique_ptr<TForm> form;
    TsSkinProvider* provider = nullptr;
    explicit TSkinnedForm(TFormBorderStyle style, TRect bounds = Bounds(120, 120, 320, 240)) {
        form = std::make_unique<TForm>(&Application());
        form->SetPosition(TPosition::poDesigned);
        form->SetBorderStyle(style);
        form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        form->SetText("");
        // The provider is created before Show, so the first frame the window shows is already the
        // skinned one; its owner is the form.
        provider = new TsSkinProvider(form.get());
        form->Show();
        // Bringing the form to the front and pumping for 80 ms lets activation settle, so every
        // test starts from the active look.
        SetForegroundWindow(form->Handle());
        Pump(80);
    }
    HWND Handle() const { return form->Handle(); }
    // A point of the window (window coordinates) on the screen.
    LPARAM At(int x, int y) const {
        // Window coordinates plus the window's screen origin, packed the way non-client mouse
        // messages carry their point.
        const RECT r = WindowRectOf(Handle());
        return MAKELPARAM(r.left + x, r.top + y);
    }
    TColor Pixel(int x, int y) const {
        const RECT r = WindowRectOf(Handle());
        return ScreenColor(r.left + x, r.top + y);
    }
    // Sent synchronously with a screen point, as the platform would send it, so the answer is the
    // provider's own hit code.
    LRESULT HitTest(int x, int y) const { return SendMessageW(Handle(), WM_NCHITTEST, 0, At(x, y)); }
    TPoint Centre(int which) const {
        // The button rectangle as the provider laid it out; which is one of the tb constants, and
        // the centre is rounded down.
        const TRect r = provider->SystemButton(which).Rect;
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

struct TMDIForms {
    std::unique_ptr<TForm> frame = std::make_unique<TForm>(&Application());
    TsSkinProvider* provider = nullptr;
    TForm* child = nullptr;
    // An MDI frame with a two-item menu bar and a provider; the menu matters because a maximized
    // child's buttons are placed in that bar.
    TMDIForms() {
        frame->SetPosition(TPosition::poDesigned);
        frame->SetFormStyle(TFormStyle::fsMDIForm);
        auto* bar = new TMainMenu(frame.get());
        bar->Items().Add(MenuItem(frame.get(), "&File"));
        bar->Items().Add(MenuItem(frame.get(), "&Window"));
        frame->SetMenu(bar);
        frame->SetBounds(100, 100, 480, 360);
        frame->SetText("Frame");
        provider = new TsSkinProvider(frame.get());
        frame->Show();
        SetForegroundWindow(frame->Handle());
        Pump(80);
    }
    // A new child, maximized.
    TForm* OpenMaximizedChild() {
        // The child is owned by the frame; child keeps only the last one opened.
        child = new TForm(frame.get());
        child->SetFormStyle(TFormStyle::fsMDIChild);
        child->SetText("Child");
        child->SetBounds(0, 0, 200, 150);
        child->Show();
        // Maximizing goes through the MDI client window, the way the platform maximizes MDI
        // children.
        SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
        Pump(80);
        return child;
    }
    HWND Handle() const { return frame->Handle(); }
    LPARAM At(TPoint p) const {
        const RECT r = WindowRectOf(Handle());
        return MAKELPARAM(r.left + p.X, r.top + p.Y);
    }
    TPoint Centre(int which) const {
        const TRect r = provider->MDIChildButton(which).Rect;
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Click(int code, int which) const {
        // A press and a release at the same point with the same hit code, then a pump so the
        // command's results have happened.
        SendMessageW(Handle(), WM_NCLBUTTONDOWN, WPARAM(code), At(Centre(which)));
        SendMessageW(Handle(), WM_NCLBUTTONUP, WPARAM(code), At(Centre(which)));
        Pump();
    }
};

// The system menu that opens next: where, how many items, and the states
// of some commands; it is closed once looked at.
struct TMenuProbe {
    // State shared between Look, which runs from a timer inside the menu's loop, and the test that
    // reads it after the menu closed.
    static inline bool shown = false;
    static inline RECT where{};
    static inline int items = 0;
    static inline HMENU handle = nullptr;
    // The states of some commands of the menu shown.
    static inline UINT restore = 0, move = 0, size = 0, maximize = 0, minimize = 0;
    static void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD) {
        // Killing the timer at once makes Look run only one time per Arm.
        KillTimer(nullptr, id);
        // The menu itself, not a submenu the cursor may have opened: the one with most items.
        for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
             menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
            if (!IsWindowVisible(menu))
                continue;
            const auto h = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
            // A count larger than the one found so far replaces it; items starts at 0 after Arm,
            // so the first visible menu always counts.
            const int count = GetMenuItemCount(h);
            if (count > items) {
                shown = true;
                items = count;
                handle = h;
                GetWindowRect(menu, &where);
                const auto state = [h](UINT command) { return GetMenuState(h, command, MF_BYCOMMAND) & MF_GRAYED; };
                restore = state(SC_RESTORE);
                move = state(SC_MOVE);
                size = state(SC_SIZE);
                maximize = state(SC_MAXIMIZE);
                minimize = state(SC_MINIMIZE);
            }
        }
        // Ends the menu's modal loop, so the SendMessage that opened the menu returns to the test.
        EndMenu();
    }
    // Call before sending the message that opens the menu: the timer is set now and fires after
    // delayMs inside the menu's loop; a menu that never opens leaves shown false.
    static void Arm(UINT delayMs = 150) {
        shown = false;
        items = 0;
        handle = nullptr;
        SetCursorPos(0, 0); // away from where the menu opens
        // With no window, SetTimer picks a new id and hands it to Look, which kills it.
        SetTimer(nullptr, 0, delayMs, &Look);
    }
};

} // namespace vk::test
