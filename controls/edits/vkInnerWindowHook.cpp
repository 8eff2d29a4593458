#include "controls/edits/vkInnerWindowHook.h"

namespace vk {

namespace {
constexpr const wchar_t* kProp = L"VKINNERWINDOWHOOK";
}

struct TvkInnerWindowHook::TLink {
    WNDPROC Previous = nullptr;
    THandler Handler;        // empty once the hook object went
    bool HookAlive = true;   // the hook object frees the link
    bool WindowAlive = true; // the window still has the link as a property
};

TvkInnerWindowHook::TvkInnerWindowHook(HWND window, THandler handler) : window_(window), link_(new TLink) {
    link_->Handler = std::move(handler);
    SetPropW(window_, kProp, link_);
    link_->Previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TvkInnerWindowHook::Proc)));
}

TvkInnerWindowHook::~TvkInnerWindowHook() {
    if (!link_->WindowAlive || !IsWindow(window_)) {
        delete link_;
        return;
    }
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window_, GWLP_WNDPROC)) == &TvkInnerWindowHook::Proc) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(link_->Previous));
        RemovePropW(window_, kProp);
        delete link_;
        return;
    }
    // Someone hooked the window after us: stay in its chain, passing
    // everything on, and go with the window.
    link_->Handler = nullptr;
    link_->HookAlive = false;
}

LRESULT CALLBACK TvkInnerWindowHook::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* link = static_cast<TLink*>(GetPropW(window, kProp));
    if (!link)
        return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC previous = link->Previous;
    if (message == WM_NCDESTROY) {
        RemovePropW(window, kProp);
        link->WindowAlive = false;
        if (!link->HookAlive)
            delete link;
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    if (link->Handler) {
        TMessage m{message, wParam, lParam, 0};
        const TInherited inherited = [&](TMessage& msg) {
            msg.Result = CallWindowProcW(previous, window, msg.Msg, msg.WParam, msg.LParam);
        };
        try {
            // A copy: the handler may end the hook while it runs.
            const THandler handler = link->Handler;
            if (handler(m, inherited))
                return m.Result;
        } catch (...) {
            // Nothing may leave a window procedure: the window goes on as its own.
        }
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

} // namespace vk
