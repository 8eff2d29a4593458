#pragma once
// A component that calls OnTimer every Interval milliseconds through a real
// window timer on a hidden window of its own.

#include "vcl/vclComponent.h"

#include <windows.h>

#include <stdexcept>

namespace vk {

class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TTimer : public TComponent {
    VK_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    unsigned Interval() const { return interval_; }
    // 0 stops the timer until another interval is set.
    void SetInterval(unsigned milliseconds);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    // The timer runs only while it is enabled, has an interval and a handler.
    void SetOnTimer(TNotifyEvent handler);

    // The hidden window that receives WM_TIMER.
    HWND Handle() const { return window_; }
    // The id passed to SetTimer on Handle().
    static constexpr UINT_PTR TimerId = 1;

protected:
    virtual void Timer();
    void Loaded() override;

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    void UpdateTimer();

    HWND window_ = nullptr;
    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
};

} // namespace vk
