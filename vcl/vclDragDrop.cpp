#include "vcl/vclDragDrop.h"

#include "vcl/vclApplication.h"
#include "vcl/vclWinControl.h"
#include "vcl/vclWindowClass.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace vk {
namespace {

constexpr wchar_t kCaptureClass[] = L"TDragCapture";

LRESULT CALLBACK DragCaptureProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// A hidden window that holds the mouse while a drag runs: controls that were
// tracking a press of their own lose the capture and stop.
class TDragCaptureWindow {
public:
    TDragCaptureWindow() {
        EnsureWindowClass(kCaptureClass, &DragCaptureProc);
        handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, kCaptureClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        if (!handle_)
            throw std::runtime_error("Failed to create the drag capture window");
    }
    ~TDragCaptureWindow() { DestroyWindow(handle_); }
    TDragCaptureWindow(const TDragCaptureWindow&) = delete;
    TDragCaptureWindow& operator=(const TDragCaptureWindow&) = delete;
    HWND Handle() const { return handle_; }

private:
    HWND handle_;
};

// While a drag runs, Esc ends it wherever the keyboard focus is, in a
// window of ours or not: the thread's messages pass this hook before any
// window sees them. Installed for the drag and removed at its end.
LRESULT CALLBACK EscapeHookProc(int code, WPARAM wParam, LPARAM lParam);

class TEscapeHook {
public:
    TEscapeHook() : hook_(SetWindowsHookExW(WH_GETMESSAGE, &EscapeHookProc, nullptr, GetCurrentThreadId())) {}
    ~TEscapeHook() {
        if (hook_)
            UnhookWindowsHookEx(hook_);
    }
    TEscapeHook(const TEscapeHook&) = delete;
    TEscapeHook& operator=(const TEscapeHook&) = delete;

private:
    HHOOK hook_;
};

} // namespace

// One drag, from BeginDrag to its end. Event handlers may end it (or start
// another) at any step, so every step checks whether it is still running.
class TDragOperation {
public:
    TDragOperation(TControl& source, TPoint start, int threshold)
        : source_(&source), start_(start), savedCursor_(GetCursor()), escapeHook_(std::make_unique<TEscapeHook>()) {
        threshold_ = threshold < 0 ? DefaultDragThreshold() : TSize{threshold, threshold};
        SetCapture(window_.Handle());
    }

    HWND Window() const { return window_.Handle(); }
    TControl* Source() const { return source_; }
    bool Started() const { return started_; }
    bool Finished() const { return finished_; }
    bool BeyondThreshold(TPoint p) const {
        return std::abs(p.X - start_.X) > threshold_.cx || std::abs(p.Y - start_.Y) > threshold_.cy;
    }

    void Start() {
        started_ = true;
        // The press became a drag: no click when the button comes up.
        source_->SetControlState(source_->ControlState() & ~(csClicked | csLButtonDown));
        if (GetCaptureControl())
            SetCaptureControl(nullptr);
        SetCapture(window_.Handle());
        source_->DoStartDrag();
        if (!finished_ && source_)
            image_ = source_->GetDragImages(start_);
    }

    // The last screen point the drag was moved to.
    TPoint Position() const { return position_; }

    void MoveTo(TPoint screen) {
        position_ = screen;
        TPoint local{};
        TControl* over = FindDragTarget(screen, &local);
        if (over != target_) {
            if (TControl* old = target_) {
                const TPoint at = old->ScreenToClient(screen);
                bool ignored = false;
                old->DragOver(source_, at.X, at.Y, TDragState::dsDragLeave, ignored);
                if (finished_)
                    return;
            }
            target_ = over;
            accepted_ = false;
            if (over) {
                bool accept = false;
                over->DragOver(source_, local.X, local.Y, TDragState::dsDragEnter, accept);
                if (finished_)
                    return;
                accepted_ = accept && target_ == over;
            }
        } else if (over) {
            bool accept = false;
            over->DragOver(source_, local.X, local.Y, TDragState::dsDragMove, accept);
            if (finished_)
                return;
            accepted_ = accept && target_ == over;
        }
        targetPos_ = local;
        ShowCursor();
        if (image_)
            image_->MoveTo(screen);
    }

    void Finish(bool drop) {
        if (finished_)
            return;
        finished_ = true;
        image_.reset();
        escapeHook_.reset();
        if (GetCapture() == window_.Handle())
            ReleaseCapture();
        ::SetCursor(savedCursor_);
        if (!started_)
            return; // a wait for the threshold ends quietly
        const bool dropped = drop && accepted_ && target_;
        const TPoint at = targetPos_;
        if (target_) {
            if (dropped) {
                target_->DragDrop(source_, at.X, at.Y);
            } else {
                bool ignored = false;
                target_->DragOver(source_, at.X, at.Y, TDragState::dsDragLeave, ignored);
            }
        }
        if (source_) {
            if (dropped && target_)
                source_->DoEndDrag(target_, at.X, at.Y);
            else
                source_->DoEndDrag(nullptr, 0, 0);
        }
    }

    void Forget(TControl& control) {
        if (target_ == &control) {
            target_ = nullptr;
            accepted_ = false;
        }
        if (source_ == &control)
            source_ = nullptr;
    }

private:
    void ShowCursor() {
        const TCursor cursor = accepted_ && source_ ? source_->DragCursor() : crNoDrop;
        ::SetCursor(Screen().Cursors(cursor));
    }

    TControl* source_;
    TPoint start_;
    TSize threshold_{};
    HCURSOR savedCursor_;
    bool started_ = false;
    bool finished_ = false;
    TControl* target_ = nullptr;
    TPoint targetPos_{};
    TPoint position_{};
    bool accepted_ = false;
    TDragCaptureWindow window_;
    std::unique_ptr<TEscapeHook> escapeHook_;
    std::unique_ptr<TDragImage> image_;
};

namespace {

// The drag in progress. One user-interface thread owns it, as it owns every
// control. Steps hold their own reference so a handler ending the drag does
// not pull the operation from under them.
std::shared_ptr<TDragOperation> currentDrag;

LRESULT CALLBACK EscapeHookProc(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    std::shared_ptr<TDragOperation> drag = currentDrag;
    if (code != HC_ACTION || wParam != PM_REMOVE || !drag || drag->Finished() || msg->message != WM_KEYDOWN ||
        msg->wParam != VK_ESCAPE)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    // The key belongs to the drag: the window it was meant for never sees it.
    msg->message = WM_NULL;
    // No exception may cross into the system's code that called us.
    try {
        FinishDrag(false);
    } catch (const std::exception& e) {
        Application().HandleException(drag->Source(), &e);
    } catch (...) {
        Application().HandleException(drag->Source(), nullptr);
    }
    return 0;
}

// A mouse message at a screen point; true when the drag used it.
bool RouteMouse(UINT msg, WPARAM keys, TPoint screen) {
    std::shared_ptr<TDragOperation> drag = currentDrag;
    switch (msg) {
    case WM_MOUSEMOVE:
        if (!drag->Started()) {
            // The button came up where no control of ours saw it.
            if (!(keys & MK_LBUTTON)) {
                FinishDrag(false);
                return false;
            }
            if (!drag->BeyondThreshold(screen))
                return false;
            drag->Start();
            if (drag->Finished())
                return true;
        }
        drag->MoveTo(screen);
        return true;
    case WM_LBUTTONUP:
        if (!drag->Started()) {
            FinishDrag(false);
            return false; // a click after all: the control takes the release
        }
        if (!(screen == drag->Position()))
            drag->MoveTo(screen);
        if (!drag->Finished())
            FinishDrag(true);
        return true;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const bool started = drag->Started();
        FinishDrag(false);
        return started;
    }
    default: return drag->Started();
    }
}

LRESULT CALLBACK DragCaptureProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<TDragOperation> drag = currentDrag;
    if (!drag || drag->Finished() || drag->Window() != window)
        return DefWindowProcW(window, msg, wParam, lParam);
    // No exception may cross into the system's code that called us.
    try {
        if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL && msg != WM_MOUSEHWHEEL) {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ::ClientToScreen(window, &p);
            TControl* source = drag->Source();
            if (!RouteMouse(msg, wParam, TPoint{p.x, p.y}) && msg == WM_LBUTTONUP && source) {
                // The release of a press that never became a drag belongs to the pressed control.
                const TPoint local = source->ScreenToClient(TPoint{p.x, p.y});
                source->Perform(WM_LBUTTONUP, wParam, MAKELPARAM(local.X, local.Y));
            }
            return 0;
        }
        switch (msg) {
        case WM_CAPTURECHANGED:
            // While waiting for the threshold the pressed control may take
            // the mouse back; a running drag that loses it is over.
            if (HWND(lParam) != window && drag->Started())
                FinishDrag(false);
            return 0;
        case WM_CANCELMODE: FinishDrag(false); return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE)
                FinishDrag(false);
            return 0;
        default: break;
        }
    } catch (const std::exception& e) {
        Application().HandleException(drag->Source(), &e);
    } catch (...) {
        Application().HandleException(drag->Source(), nullptr);
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

} // namespace

TControl* DragControl() { return currentDrag && !currentDrag->Finished() ? currentDrag->Source() : nullptr; }

void StartDrag(TControl& source, TPoint start, bool immediate, int threshold) {
    FinishDrag(false);
    auto drag = std::make_shared<TDragOperation>(source, start, threshold);
    currentDrag = drag;
    if (!immediate)
        return;
    drag->Start();
    if (!drag->Finished())
        drag->MoveTo(start);
}

void FinishDrag(bool drop) {
    std::shared_ptr<TDragOperation> drag = currentDrag;
    if (!drag)
        return;
    drag->Finish(drop);
    if (currentDrag == drag)
        currentDrag.reset();
}

TControl* FindDragTarget(TPoint screen, TPoint* local) {
    TWinControl* window = nullptr;
    const HWND desktop = GetDesktopWindow();
    for (HWND h = WindowFromPoint(POINT{screen.X, screen.Y}); h && h != desktop && !window;
         h = GetAncestor(h, GA_PARENT))
        window = TWinControl::FindControl(h);
    if (!window || !window->Enabled())
        return nullptr;
    TPoint at = window->ScreenToClient(screen);
    TControl* result = window;
    if (TControl* graphic = window->ControlAtPos(at, false, false)) {
        result = graphic;
        at = TPoint{at.X - graphic->Left(), at.Y - graphic->Top()};
    }
    if (local)
        *local = at;
    return result;
}

bool DragHandlesMessage(TControl& receiver, TMessage& message) {
    if (!currentDrag || currentDrag->Finished())
        return false;
    const UINT msg = message.Msg;
    if (msg == WM_KEYDOWN && message.WParam == VK_ESCAPE) {
        FinishDrag(false);
        return true;
    }
    if (msg < WM_MOUSEFIRST || msg > WM_MOUSELAST || msg == WM_MOUSEWHEEL || msg == WM_MOUSEHWHEEL)
        return false;
    const TPoint screen =
        receiver.ClientToScreen(TPoint{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
    return RouteMouse(msg, message.WParam, screen);
}

void DragControlDestroyed(TControl& control) {
    std::shared_ptr<TDragOperation> drag = currentDrag;
    if (!drag)
        return;
    const bool wasSource = drag->Source() == &control;
    drag->Forget(control);
    if (wasSource)
        FinishDrag(false);
}

// ------------------------------------------------------------------ TDragImage

namespace {
constexpr wchar_t kImageClass[] = L"TDragImage";
constexpr BYTE kImageOpacity = 192; // the targets stay readable through the picture
} // namespace

TDragImage::TDragImage(TBitmapHandle picture, TSize size, TPoint hotSpot)
    : picture_(std::move(picture)), size_(size), hotSpot_(hotSpot) {
    EnsureWindowClass(kImageClass, &TDragImage::WindowProc); // the drag sets the cursor
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Layered and transparent: the mouse and the search for a target pass through it.
    window_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                              kImageClass, L"", WS_POPUP, 0, 0, size.cx, size.cy, nullptr, nullptr, instance, this);
    if (!window_)
        throw std::runtime_error("Failed to create the drag image window");
    SetLayeredWindowAttributes(window_, 0, kImageOpacity, LWA_ALPHA);
}

TDragImage::~TDragImage() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

void TDragImage::MoveTo(TPoint screen) {
    SetWindowPos(window_, HWND_TOPMOST, screen.X - hotSpot_.X, screen.Y - hotSpot_.Y, size_.cx, size_.cy,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Painted at once: the drag runs inside the mouse messages and the queue
    // may not reach the paint before the next move.
    UpdateWindow(window_);
}

void TDragImage::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    TMemoryDC source(dc);
    {
        TSelectObject select(source.Get(), picture_.Get());
        BitBlt(dc, 0, 0, size_.cx, size_.cy, source.Get(), 0, 0, SRCCOPY);
    }
    EndPaint(window_, &ps);
}

LRESULT CALLBACK TDragImage::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* image = reinterpret_cast<TDragImage*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (msg) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        if (image) {
            image->Paint();
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

// ------------------------------------------------------------------ TDragCursor

// Made from masks: AND 0 and XOR 0 give black, AND 0 and XOR 1 white, AND 1
// and XOR 0 leave the screen.
TDragCursor::TDragCursor() {
    constexpr int kSize = 32, kBytes = kSize / 8;
    BYTE andMask[kSize * kBytes], xorMask[kSize * kBytes];
    std::fill(std::begin(andMask), std::end(andMask), BYTE(0xFF));
    std::fill(std::begin(xorMask), std::end(xorMask), BYTE(0));
    auto put = [&](int x, int y, bool white) {
        const int i = y * kBytes + x / 8;
        const BYTE bit = BYTE(0x80 >> (x % 8));
        andMask[i] &= BYTE(~bit);
        if (white)
            xorMask[i] |= bit;
    };
    // The arrow: rows widening to the right, outlined in black.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x <= y; ++x)
            put(x, y, x > 0 && x < y && y < 11);
    // The box below the arrow's tip.
    for (int y = 14; y < 22; ++y)
        for (int x = 8; x < 20; ++x)
            put(x, y, x > 8 && x < 19 && y > 14 && y < 21);
    handle_ = CreateCursor(GetModuleHandleW(nullptr), 0, 0, kSize, kSize, andMask, xorMask);
}

TDragCursor::~TDragCursor() {
    if (handle_)
        DestroyCursor(handle_);
}

TSize DefaultDragThreshold() { return TSize{GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)}; }

} // namespace vk
