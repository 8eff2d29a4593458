// What the form provider, the window wrappers and the glow windows assume of
// the window manager: non-client painting shows, regions clip, the creation
// hook sees windows, private messages register, layered windows take pictures.
#include "PlatformProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using probe::ScreenPixel;
using probe::TestWindow;

namespace {

// The same colour written twice: COLORREF keeps red in the low byte, while ScreenPixel returns
// 0x00RRGGBB.
constexpr std::uint32_t kFrameRgb = 0x00C83214; // 0xRRGGBB as read from the screen
constexpr COLORREF kFrameColor = RGB(0xC8, 0x32, 0x14);
constexpr COLORREF kClientColor = RGB(0x14, 0x8C, 0x32);
constexpr std::uint32_t kClientRgb = 0x00148C32;

// Handles WM_PAINT alone and fills the whole client rect; returning true keeps the message from
// DefWindowProcW, and BeginPaint with EndPaint validates the area so the message does not come
// back.
bool PaintClient(HWND hwnd, UINT msg, LRESULT& result) {
    if (msg != WM_PAINT)
        return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(kClientColor);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    result = 0;
    return true;
}

TEST(PlatformWindow, NonClientPaintingThroughTheWindowDcReachesTheScreen) {
    const RECT bounds{40, 40, 240, 200};
    // The default handling of activation repaints the caption without
    // WM_NCPAINT, so a window that paints its own frame takes over both.
    auto paintFrame = [](HWND hwnd) {
        // GetWindowDC draws in window coordinates including the frame, so the window rect is moved
        // to origin (0, 0) to cover it all.
        HDC dc = GetWindowDC(hwnd);
        RECT rc;
        GetWindowRect(hwnd, &rc);
        OffsetRect(&rc, -rc.left, -rc.top);
        // Leave the client area alone: activation may come after WM_PAINT.
        POINT client{0, 0};
        ClientToScreen(hwnd, &client);
        RECT wr, cr;
        GetWindowRect(hwnd, &wr);
        GetClientRect(hwnd, &cr);
        // Moves the client rect by the client origin's offset from the window's top-left, into the
        // same window coordinates the DC uses.
        OffsetRect(&cr, client.x - wr.left, client.y - wr.top);
        ExcludeClipRect(dc, cr.left, cr.top, cr.right, cr.bottom);
        HBRUSH brush = CreateSolidBrush(kFrameColor);
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
    };
    TestWindow window(WS_OVERLAPPEDWINDOW, 0, bounds,
                      [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& result) {
                          if (msg == WM_NCPAINT || msg == WM_NCACTIVATE) {
                              paintFrame(hwnd);
                              // WM_NCACTIVATE returns TRUE so the activation change goes ahead;
                              // WM_NCPAINT returns 0.
                              result = msg == WM_NCACTIVATE ? TRUE : 0;
                              return true;
                          }
                          return PaintClient(hwnd, msg, result);
                      });
    ASSERT_TRUE(window.Handle());
    ShowWindow(window.Handle(), SW_SHOWNORMAL);
    UpdateWindow(window.Handle());
    // Pumping for a while lets the window be shown and painted before the screen is read.
    probe::Pump(300);

    RECT wr, cr;
    GetWindowRect(window.Handle(), &wr);
    GetClientRect(window.Handle(), &cr);
    POINT clientOrigin{0, 0};
    ClientToScreen(window.Handle(), &clientOrigin);
    ASSERT_GT(clientOrigin.y, wr.top) << "an overlapped window has a caption above its client area";
    // Screen reads assume nothing else covers the window at these points.
    EXPECT_EQ(ScreenPixel(wr.left + 2, wr.top + 2), kFrameRgb) << "title bar corner";
    EXPECT_EQ(ScreenPixel((wr.left + wr.right) / 2, wr.top + 1), kFrameRgb) << "title bar middle";
    EXPECT_EQ(ScreenPixel(clientOrigin.x + cr.right / 2, clientOrigin.y + cr.bottom / 2), kClientRgb);
}

TEST(PlatformWindow, WindowRegionClipsWhatShows) {
    const RECT bounds{300, 40, 460, 200};
    TestWindow window(WS_POPUP, 0, bounds, [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& result) {
        return PaintClient(hwnd, msg, result);
    });
    ASSERT_TRUE(window.Handle());
    // Keep only the left half; the window owns the region afterwards.
    HRGN half = CreateRectRgn(0, 0, 80, 160);
    // FALSE skips the redraw since the window is not shown yet; after success the system owns the
    // region, so it is not deleted here.
    ASSERT_NE(SetWindowRgn(window.Handle(), half, FALSE), 0);
    ShowWindow(window.Handle(), SW_SHOWNORMAL);
    UpdateWindow(window.Handle());
    probe::Pump(300);

    HRGN probeRgn = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into an existing region; SIMPLEREGION means one rectangle.
    EXPECT_EQ(GetWindowRgn(window.Handle(), probeRgn), SIMPLEREGION);
    DeleteObject(probeRgn);
    EXPECT_EQ(ScreenPixel(300 + 40, 120), kClientRgb) << "inside the region";
    // Outside the region the screen shows whatever lies beneath, which the test takes to differ
    // from the client colour.
    EXPECT_NE(ScreenPixel(300 + 120, 120), kClientRgb) << "outside the region nothing of the window shows";
}

// The hook procedure has no other way to reach its state.
HHOOK g_cbtHook = nullptr;
// One entry for each creation the hook sees: class name and handle.
std::vector<std::pair<std::string, HWND>> g_created;

LRESULT CALLBACK CbtProc(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND) {
        // Installed through the ANSI entry point, so the creation data is ANSI.
        auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lp);
        const char* cls = create->lpcs->lpszClass;
        // lpszClass may hold an atom instead of a string; IS_INTRESOURCE catches that so it is not
        // read as text.
        g_created.emplace_back(cls && !IS_INTRESOURCE(cls) ? cls : "#atom", reinterpret_cast<HWND>(wp));
    }
    // The event is passed on in every case.
    return CallNextHookEx(g_cbtHook, code, wp, lp);
}

TEST(PlatformWindow, CreationHookSeesNewWindowsWithTheirClass) {
    g_created.clear();
    // A null module and the current thread id make the hook thread-local, so only this thread's
    // creations are reported.
    g_cbtHook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(g_cbtHook);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    // Unhooked right after the one creation, so the second window must not be recorded.
    UnhookWindowsHookEx(g_cbtHook);
    ASSERT_TRUE(edit);
    const std::pair<std::string, HWND> expected{"EDIT", edit};
    EXPECT_NE(std::find(g_created.begin(), g_created.end(), expected), g_created.end())
        << "the hook saw " << g_created.size() << " creations, none of them the edit";
    const auto seen = g_created.size();
    HWND after = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(g_created.size(), seen) << "after unhooking the hook reports nothing";
    DestroyWindow(after);
    DestroyWindow(edit);
}

TEST(PlatformWindow, RegisteredMessagesAreStableAndInTheirRange) {
    // The same name gives the same number while the session lasts, and such numbers lie from
    // 0xC000 to 0xFFFF.
    const UINT first = RegisterWindowMessageA("SM_VESPERCMD");
    const UINT again = RegisterWindowMessageA("SM_VESPERCMD");
    const UINT other = RegisterWindowMessageA("VK_PLATFORM_PROBE_OTHER");
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST(PlatformWindow, LayeredWindowTakesAPerPixelAlphaPicture) {
    const RECT bounds{40, 260, 104, 324};
    TestWindow window(WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW, bounds,
                      [](HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; });
    ASSERT_TRUE(window.Handle());
    // Layered pictures are premultiplied BGRA: 0xFF0000FF is alpha 255 and blue 255.
    probe::DibCanvas picture(64, 64);
    // Premultiplied: opaque blue on the left half, transparent on the right.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.Bits()[y * 64 + x] = x < 32 ? 0xFF0000FFu : 0x00000000u;
    POINT dst{bounds.left, bounds.top}, src{0, 0};
    SIZE size{64, 64};
    // AC_SRC_ALPHA uses each pixel's alpha, with 255 as the constant alpha on top.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = GetDC(nullptr);
    const BOOL ok = UpdateLayeredWindow(window.Handle(), screen, &dst, &size, picture.Dc(), &src, 0, &blend,
                                        ULW_ALPHA);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(ok) << "error " << GetLastError();
    // Shown without activating so focus stays where it was.
    ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
    probe::Pump(300);
    // The point is 8 pixels into the opaque left half; blue reads back as 0x0000FF.
    EXPECT_EQ(ScreenPixel(bounds.left + 8, bounds.top + 8), 0x0000FFu) << "opaque pixels show as given";
}

} // namespace
