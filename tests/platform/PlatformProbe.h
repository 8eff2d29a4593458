#pragma once
// Small helpers for the platform checks: a window class with a replaceable
// handler, message pumping, and reading back what reached the screen.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace probe {

using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

// Runs queued messages for a while so the display server catches up.
inline void Pump(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    } while (GetTickCount() < end);
}

// A top-level window whose messages go to a handler first.
class TestWindow {
public:
    TestWindow(DWORD style, DWORD exStyle, RECT bounds, Handler handler) : handler_(std::move(handler)) {
        static const wchar_t* kClass = L"VkPlatformProbe";
        WNDCLASSW wc{};
        wc.lpfnWndProc = &TestWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kClass;
        RegisterClassW(&wc); // a second registration fails harmlessly
        hwnd_ = CreateWindowExW(exStyle, kClass, L"probe", style, bounds.left, bounds.top,
                                bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr,
                                wc.hInstance, this);
    }
    ~TestWindow() {
        if (hwnd_)
            DestroyWindow(hwnd_);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return hwnd_; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        LRESULT result = 0;
        if (self && self->handler_ && self->handler_(hwnd, msg, wp, lp, result))
            return result;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    Handler handler_;
    HWND hwnd_ = nullptr;
};

// A top-down 32-bit DIB section selected into its own memory DC.
class DibCanvas {
public:
    DibCanvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~DibCanvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return dc_; }
    HBITMAP Bitmap() const { return bitmap_; }
    // Pixel as blue, green, red, alpha bytes in one value (0xAARRGGBB).
    std::uint32_t Pixel(int x, int y) const {
        GdiFlush();
        return bits_[y * width_ + x];
    }
    std::uint32_t* Bits() { return bits_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// The screen's colour at a point, as 0x00RRGGBB.
inline std::uint32_t ScreenPixel(int x, int y) {
    DibCanvas one(1, 1);
    HDC screen = GetDC(nullptr);
    BitBlt(one.Dc(), 0, 0, 1, 1, screen, x, y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return one.Pixel(0, 0) & 0xFFFFFF;
}

} // namespace probe
