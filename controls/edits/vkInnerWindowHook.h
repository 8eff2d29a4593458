#pragma once
// A window of the system's own inside a control (the edit of a combo box,
// the combo of an extended combo box) hooked for the life of this object:
// its messages reach the handler first. The window's own procedure is put
// back when this object goes, but only while the hook is still the current
// one; otherwise the hook stays in the chain, passing everything on, until
// the window is destroyed.

#include "vcl/vclMessages.h"

#include <windows.h>

#include <functional>

namespace vk {

class TvkInnerWindowHook {
public:
    using TInherited = std::function<void(TMessage&)>;
    // Answers true when it handled the message (its result in Result);
    // inherited runs the window's own procedure.
    using THandler = std::function<bool(TMessage& message, const TInherited& inherited)>;
    TvkInnerWindowHook(HWND window, THandler handler);
    ~TvkInnerWindowHook();
    TvkInnerWindowHook(const TvkInnerWindowHook&) = delete;
    TvkInnerWindowHook& operator=(const TvkInnerWindowHook&) = delete;
    HWND Window() const { return window_; }

private:
    struct TLink; // lives with the window while the hook is in its chain
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_;
    TLink* link_;
};

} // namespace vk
