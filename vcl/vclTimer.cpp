/*
 * Runs a component's handler on a window timer owned by a hidden message-only window, one window
 * per TTimer. The window's user data points back at the object, so the shared window procedure
 * finds the timer that a WM_TIMER belongs to. UpdateTimer kills and, when everything allows it,
 * re-arms the timer after every change to enabled state, interval, handler or loading. Exceptions
 * from the handler are passed to the application's handler inside the window procedure.
 */
#include "vcl/vclTimer.h"

#include "vcl/vclApplication.h"
#include "vcl/vclWindowClass.h"

namespace vk {

namespace {

const wchar_t kUtilWindowClass[] = L"TPUtilWindow";

} // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    EnsureWindowClass(kUtilWindowClass, &TTimer::WndProc);
    // Message-only: a timer window is never shown, enumerated or activated.
    window_ = CreateWindowExW(0, kUtilWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        throw EOutOfResources("Not enough timers available");
    // Until this is set, a message finds null user data and is passed on without calling Timer.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTimer::~TTimer() {
    Destroying();
    // Cleared first, so a timer message handled during the teardown finds no object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    KillTimer(window_, TimerId);
    DestroyWindow(window_);
}

LRESULT CALLBACK TTimer::WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && wParam == TimerId) {
        auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (timer) {
            try {
                timer->Timer();
            } catch (const std::exception& e) {
                Application().HandleException(timer, &e);
            } catch (...) {
                Application().HandleException(timer, nullptr);
            }
        }
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

void TTimer::UpdateTimer() {
    // Killed before each change, so a disabled or handler-less timer stops, and a new interval
    // counts from now.
    KillTimer(window_, TimerId);
    // Forms built in code start their timers once the whole form exists.
    if (interval_ == 0 || !enabled_ || !onTimer_ || HasState(csLoading))
        return;
    // For example, interval 250, enabled and with a handler, gives a WM_TIMER about every 250 ms.
    if (!SetTimer(window_, TimerId, interval_, nullptr))
        throw EOutOfResources("Not enough timers available");
}

void TTimer::SetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned milliseconds) {
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::Timer() {
    // A copy: the handler may free the timer or replace itself.
    if (enabled_ && onTimer_) {
        TNotifyEvent handler = onTimer_;
        handler(this);
    }
}

} // namespace vk
