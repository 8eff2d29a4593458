/*
 * Shows animation frames in layered popup windows and coordinates animation runs. Each frame goes
 * through UpdateLayeredWindow, which is looked up once from user32 on first use, and is then
 * reported to the process-wide trace. The trace's Wait hook can also replace the sleep between
 * frames. All runs share one static weak pointer to the current run's cancel flag: a new run sets
 * the previous run's flag and takes its place, and only a run that was not cancelled lowers
 * AnimationInProgress. RunShowFrames builds each frame in a work bitmap and stops early when goOn
 * says no.
 */
#include "framework/vkAnimationWindow.h"

#include "paint/sZudevGraph.h"
#include "paint/vkResample.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclGdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vk {

namespace {

using TUpdateLayered = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

// Returns null when user32 is not loaded or does not export the function; callers treat null as
// meaning no layered updates at all.
TUpdateLayered LayeredEntry() {
    static const TUpdateLayered entry = [] {
        HMODULE user = GetModuleHandleW(L"user32.dll");
        return user ? reinterpret_cast<TUpdateLayered>(reinterpret_cast<void*>(GetProcAddress(user, "UpdateLayeredWindow")))
                    : nullptr;
    }();
    return entry;
}

// The run whose frames are being drawn now; a new one cancels it.
std::weak_ptr<bool>& CurrentRun() {
    static std::weak_ptr<bool> run;
    return run;
}

} // namespace

TvkAnimationTrace& AnimationTrace() {
    static TvkAnimationTrace trace;
    return trace;
}

bool LayeredUpdatesAvailable() { return LayeredEntry() != nullptr; }

// Returns false without drawing when the entry is missing, the window is null or the picture is
// empty; otherwise it returns the result of the layered update.
bool UpdateLayeredPicture(HWND window, const TvkBitmap& picture, BYTE opacity, const POINT* position) {
    const TUpdateLayered update = LayeredEntry();
    if (!update || !window || picture.Empty())
        return false;
    TWindowDC screen(nullptr);
    TvkMemoryDC source(const_cast<TvkBitmap&>(picture));
    SIZE size{picture.Width(), picture.Height()};
    POINT from{0, 0};
    // With a null position, a null destination point is passed, so the window keeps its place and
    // only its content and size change.
    POINT at = position ? *position : POINT{};
    // AC_SRC_ALPHA makes each pixel's own alpha count, scaled by opacity: at opacity 128 an opaque
    // pixel shows about half transparent.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    // Only ULW_ALPHA is passed, so the colour-key argument takes no part in the blend.
    return update(window, screen.Get(), position ? &at : nullptr, &size, source.Handle(), &from, 0x1FFFFFFF, &blend,
                  ULW_ALPHA) != FALSE;
}

// The trace hears of every frame, even when the layered update failed or was unavailable.
void ShowAnimationFrame(HWND window, const TvkBitmap& picture, BYTE opacity, const POINT* position) {
    UpdateLayeredPicture(window, picture, opacity, position);
    if (const auto& report = AnimationTrace().OnFrame)
        report(window, picture, opacity);
}

void WaitAnimationStep() {
    if (const auto& wait = AnimationTrace().Wait)
        wait(kAnimationStepMs);
    else
        Sleep(kAnimationStepMs);
}

BYTE RoundOpacity(double opacity) { return BYTE(std::lround(std::clamp(opacity, 0.0, 255.0))); }

void PlaceAbove(HWND window, HWND owner, const RECT& rect) {
    HWND after = HWND_TOP;
    // SetWindowPos puts the window just below its insert-after window, so naming the window above
    // owner (GW_HWNDPREV) lands it directly over owner; with nothing above owner it goes to the
    // top.
    if (owner && (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST))
        after = HWND_TOPMOST;
    else if (owner)
        after = GetWindow(owner, GW_HWNDPREV) ? GetWindow(owner, GW_HWNDPREV) : HWND_TOP;
    // A window cannot be inserted after itself, which is the case when it already sits just above
    // owner.
    if (after == window)
        after = HWND_TOP;
    SetWindowPos(window, after, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | SWP_NOCOPYBITS | SWP_NOREDRAW);
}

// ------------------------------------------------------------------ the window

TvkAnimationWindow::TvkAnimationWindow() : TForm(nullptr) {
    SetTag(-98);
    SetBorderStyle(TFormBorderStyle::bsNone);
}

void TvkAnimationWindow::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    params.Style = WS_POPUP;
    // WS_EX_TOOLWINDOW without WS_EX_APPWINDOW keeps the popup off the taskbar, and
    // WS_EX_NOACTIVATE keeps it from taking activation.
    params.ExStyle |= WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    params.ExStyle &= ~DWORD(WS_EX_APPWINDOW);
}

void TvkAnimationWindow::WndProc(TMessage& message) {
    switch (message.Msg) {
    // HTTRANSPARENT hands mouse input to the window underneath in the same thread, so the
    // animation does not catch clicks.
    case WM_NCHITTEST:
        message.Result = HTTRANSPARENT;
        return;
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case WM_MOUSEACTIVATE:
        message.Result = MA_NOACTIVATE;
        return;
    default:
        TForm::WndProc(message);
    }
}

// ------------------------------------------------------------------ runs

TvkAnimationRun::TvkAnimationRun() : cancelled_(std::make_shared<bool>(false)) {
    // If the previous run still exists, its flag is set, and it stops at its next Cancelled check.
    previous_ = CurrentRun().lock();
    if (previous_)
        *previous_ = true;
    CurrentRun() = cancelled_;
    AnimationInProgress = true;
}

TvkAnimationRun::~TvkAnimationRun() {
    End();
    // Only the current run clears the pointer, so a replaced run cannot erase its successor's
    // registration.
    if (CurrentRun().lock() == cancelled_)
        CurrentRun().reset();
}

void TvkAnimationRun::End() {
    if (ended_)
        return;
    ended_ = true;
    // A cancelled run leaves the flag to the one that replaced it.
    if (!*cancelled_)
        AnimationInProgress = false;
}

bool RunShowFrames(HWND window, const TvkBitmap& picture, int steps, BYTE finalOpacity, TvkAnimType mode,
                   bool dialog, const std::function<bool()>& goOn, const std::function<void(double)>& perFrame) {
    if (steps <= 0)
        return true;
    const int w = picture.Width(), h = picture.Height();
    TvkBitmap work = NewBitmap32(w, h);
    for (int y = 0; y < h; ++y)
        std::memset(work.ScanLine(y), 0, std::size_t(w) * 4);
    // A dialog splits the opacity into steps + 1 parts so it reaches finalOpacity only on its last
    // frame: with 255 and 5 steps a dialog gets 42.5, 85, ..., 255, while other windows get 51,
    // 102, 153, 204, 255, 255.
    const double step = double(finalOpacity) / (dialog ? steps + 1 : steps);
    const bool aero = mode == atAero;
    double l = 0, t = 0, r = w, b = h, dx = 0, dy = 0;
    if (aero) {
        // Aero starts from the picture shrunk by an eighth on each side and grows it by dx, dy per
        // frame: with w = 800 and 10 steps, l runs 100, 90, ..., 0.
        l = w / 8.0, t = h / 8.0, r = w - w / 8.0, b = h - h / 8.0;
        dx = w / (8.0 * steps), dy = h / (8.0 * steps);
    }
    double opacity = 0;
    for (int i = 0; i <= steps; ++i) {
        opacity = std::min<double>(finalOpacity, opacity + step);
        if (!aero) {
            if (i == 0)
                CopyPixels(work, Rect(0, 0, w, h), picture, TPoint{0, 0});
        } else if (l >= 0 && t >= 0) {
            const TRect into = Rect(int(std::lround(l)), int(std::lround(t)), int(std::lround(r)), int(std::lround(b)));
            StretchColorOnColor(work, into, picture, Rect(0, 0, w, h));
        } else {
            CopyPixels(work, Rect(0, 0, w, h), picture, TPoint{0, 0});
        }
        ShowAnimationFrame(window, work, RoundOpacity(opacity));
        if (aero)
            l -= dx, t -= dy, r += dx, b += dy;
        if (perFrame)
            perFrame(opacity);
        WaitAnimationStep();
        // goOn is asked after the wait, so a refusal leaves the frame just drawn on screen.
        if (goOn && !goOn())
            return false;
    }
    return true;
}

} // namespace vk
