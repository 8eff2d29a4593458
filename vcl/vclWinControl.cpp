/*
 * Ties library controls to system windows: each windowed control's class is registered with
 * StdWndProc, which finds the control from the window's user data and passes every message to its
 * WindowProc. Windows are made lazily through Handle or CreateHandle, parent before children, and
 * torn down children first; CreateParams, RegisterWindowClass and CreateWnd form the creation
 * chain subclasses override. The class also keeps the child and tab lists, runs alignment and
 * anchors, paints graphic children into its own context, routes keys, focus and mouse messages,
 * and reflects notifications to child controls as CN_ messages. TCustomControl adds a canvas and a
 * Paint hook.
 */
#include "vcl/vclWinControl.h"

#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclMenus.h"
#include "vcl/vclOwnMessages.h"
#include "vcl/vclText.h"

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <optional>

namespace vk {
namespace {

// The control whose window is being created on this thread: its first
// messages (WM_GETMINMAXINFO, WM_NCCREATE) arrive before CreateWindowEx returns.
thread_local TWinControl* creatingControl = nullptr;

// Child windows get distinct ids: owner-drawn lists ask their parent for item
// sizes (by id alone) while they are being created.
thread_local int lastChildId = 0;
HMENU NextChildId() {
    // Ids count up from 1 and go back to 1 at the cap, so they stay positive.
    lastChildId = lastChildId >= 0x7FFF0000 ? 1 : lastChildId + 1;
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(lastChildId));
}

// Window procedures of the system classes we superclass, by our class name.
std::map<std::wstring, WNDPROC>& BaseProcedures() {
    // Filled by RegisterWindowClass; each class name is registered once and later lookups return
    // its stored base procedure.
    static std::map<std::wstring, WNDPROC> procedures;
    return procedures;
}

bool IsWindowed(const TControl* control) { return dynamic_cast<const TWinControl*>(control) != nullptr; }

} // namespace

LRESULT CALLBACK StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A window's first messages come before it has user data: the control in creatingControl takes
    // that window here, and exchange empties the slot so no other window takes it.
    if (!control && creatingControl) {
        control = std::exchange(creatingControl, nullptr);
        control->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    if (!control)
        return DefWindowProcW(window, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    // Private messages reach a control through its window only from our own
    // code: reflection and notification are direct calls, and the few sends
    // and posts are noted. Anything else with these numbers came from
    // outside and may carry any address: it changes nothing and answers 0.
    if (IsPrivateControlMessage(msg) && !IsOwnMessage(window, message) && !TakeOwnPost(window, message))
        return 0;
    // The watch lets the code below tell whether the handler destroyed the control.
    const TFreeWatch watch(*control);
    // No exception may cross into the system's code that called us.
    try {
        control->WindowProc(message);
    } catch (const std::exception& e) {
        // A freed control isn't passed on, as its pointer no longer refers to a live object.
        Application().HandleException(watch.Freed() ? nullptr : control, &e);
    } catch (...) {
        Application().HandleException(watch.Freed() ? nullptr : control, nullptr);
    }
    // WM_NCDESTROY is the window's last message: its noted posts are forgotten and the link
    // between window and control is cut both ways, unless the control is already gone.
    if (msg == WM_NCDESTROY) {
        if (watch.Freed()) {
            ForgetOwnPosts(window);
            return message.Result;
        }
        ForgetOwnPosts(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // A recreated control may already hold a newer window; only the link to this one is
        // cleared.
        if (control->handle_ == window)
            control->handle_ = nullptr;
    }
    return message.Result;
}

// ------------------------------------------------------------------ construction

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    // Messages go through WindowProc, which starts out as WndProc.
    WindowProc = TWndMethod::Of<&TWinControl::WndProc>(this);
    brush_.SetColor(Color());
}

TWinControl::~TWinControl() {
    Destroying();
    // Owned components go while this is still a windowed control: they leave
    // our child list and our window through the normal paths.
    DestroyComponents();
    // Children still listed after that are unlinked, last first, which also destroys their windows
    // through RemoveControl.
    while (!controls_.empty())
        RemoveControl(controls_.back());
    // The window goes only after every child is unlinked.
    DestroyHandle();
    if (parent_)
        parent_->RemoveControl(this);
}

TWinControl* TWinControl::FindControl(HWND window) {
    if (!window)
        return nullptr;
    DWORD pid = 0;
    // Only windows of this thread and process are considered before their user data is read.
    const DWORD thread = GetWindowThreadProcessId(window, &pid);
    if (pid != GetCurrentProcessId() || thread != GetCurrentThreadId())
        return nullptr;
    auto proc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    // A window whose class procedure is StdWndProc was registered by RegisterWindowClass, so its
    // user data holds a TWinControl.
    if (proc != &StdWndProc)
        return nullptr;
    return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND TWinControl::Handle() {
    // Reading Handle makes the window on demand, which may make parent windows first.
    if (!handle_)
        CreateHandle();
    return handle_;
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = Widen(text_);
    // Every control starts as a clipped child window; containers also clip their children.
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (style_ & csAcceptsControls)
        params.Style |= WS_CLIPCHILDREN;
    // WS_VISIBLE is set only when the control would really show, i.e. the parent is showing too.
    if (Visible() && parent_ && parent_->Showing())
        params.Style |= WS_VISIBLE;
    if (!Enabled())
        params.Style |= WS_DISABLED;
    if (tabStop_)
        params.Style |= WS_TABSTOP;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    // Asking for the parent's Handle makes the parent window if it has none.
    params.WndParent = parent_ ? parent_->Handle() : nullptr;
    params.ClassCursor = LoadCursor(nullptr, IDC_ARROW);
    // The library class name becomes the window class name, so each type has its own registration.
    params.WinClassName = Widen(ClassName());
}

WNDPROC TWinControl::RegisterWindowClass(const TCreateParams& params) {
    auto& procedures = BaseProcedures();
    // A known class name skips registration and returns the base procedure stored for it.
    auto known = procedures.find(params.WinClassName);
    if (known != procedures.end())
        return known->second;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    WNDPROC base = ::DefWindowProcW;
    if (!params.BaseClassName.empty()) {
        // A superclass: the system class's behaviour under the library's name.
        if (!GetClassInfoExW(nullptr, params.BaseClassName.c_str(), &wc))
            throw std::runtime_error("Window class " + Narrow(params.BaseClassName) + " is not registered");
        base = wc.lpfnWndProc;
        wc.style &= ~CS_GLOBALCLASS;
    } else {
        wc.style = params.ClassStyle;
        wc.hCursor = params.ClassCursor;
        wc.hbrBackground = params.ClassBackground;
    }
    wc.cbSize = sizeof(wc);
    // Every window of the class goes through StdWndProc; the base procedure serves DefaultHandler
    // through defWndProc_.
    wc.lpfnWndProc = &StdWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = params.WinClassName.c_str();
    // A class already registered counts as success.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("Cannot register window class " + Narrow(params.WinClassName));
    procedures[params.WinClassName] = base;
    return base;
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
    // creatingControl is saved and restored around the create, so a window made during another's
    // creation hands the slot back afterward.
    TWinControl* outer = std::exchange(creatingControl, this);
    HWND window = MakeWindow(params);
    creatingControl = outer;
    // handle_ is set by StdWndProc on the window's first message, not from the return value; a
    // null return clears it.
    if (!window)
        handle_ = nullptr;
}

HWND TWinControl::MakeWindow(const TCreateParams& params) {
    return CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style,
                           params.X, params.Y, params.Width, params.Height, params.WndParent,
                           (params.Style & WS_CHILD) ? NextChildId() : nullptr, GetModuleHandleW(nullptr),
                           params.Param);
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    // A child style without a parent window can't be created, so this fails early, naming the
    // control.
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw std::logic_error(std::string("Control '") + Name() + "' has no parent window");
    // Registration runs before each create but is cached, so only the first control of a class
    // registers it.
    defWndProc_ = RegisterWindowClass(params);
    CreateWindowHandle(params);
    if (!handle_)
        throw std::runtime_error("Error creating window of " + std::string(ClassName()));
}

void TWinControl::CreateHandle() {
    if (handle_)
        return;
    // The parent's CreateHandle makes this window as one of its children, so handle_ may be set
    // when it returns.
    if (parent_ && !parent_->handle_) {
        // The parent makes its children's windows when it makes its own.
        parent_->CreateHandle();
        if (handle_)
            return;
    }
    // csCreating marks the control while its window is made and is cleared on both paths, the
    // error being passed on.
    controlState_ |= csCreating;
    try {
        CreateWnd();
    } catch (...) {
        controlState_ &= ~csCreating;
        throw;
    }
    controlState_ &= ~csCreating;
    // Children come after this window exists, since their CreateParams asks for its handle.
    CreateChildHandles();
}

void TWinControl::CreateChildHandles() {
    if (StandardClass())
        SendMessageW(handle_, WM_SETFONT, WPARAM(Font().Handle()), 0);
    // Bounds are read back from the window, since the system may have adjusted them.
    UpdateBounds();
    // The list is copied because creating a child can run code that changes controls_.
    for (TControl* c : std::vector<TControl*>(controls_))
        if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->handle_)
            w->CreateHandle();
    UpdateShowing();
    Realign();
}

void TWinControl::DestroyWnd() {
    // The text is saved from the window so a recreated window shows the same text.
    text_ = GetText();
    HWND window = handle_;
    // csDestroyingHandle is set while DestroyWindow sends its messages, so handlers can tell.
    controlState_ |= csDestroyingHandle;
    DestroyWindow(window);
    controlState_ &= ~csDestroyingHandle;
    handle_ = nullptr;
}

void TWinControl::DestroyHandle() {
    if (!handle_)
        return;
    // Child windows go first, each saving its own text, before the parent window would take them
    // with it.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            w->DestroyHandle();
    DestroyWnd();
    // Without a window the control isn't showing and no mouse-leave tracking is active.
    showing_ = false;
    trackingLeave_ = false;
}

void TWinControl::RecreateWnd() {
    // Without a window there is nothing to recreate; CreateParams is read anew whenever the window
    // is made later.
    if (handle_)
        Perform(CM_RECREATEWND);
}

void TWinControl::DefaultHandler(TMessage& message) {
    if (handle_) {
        // Unhandled messages go to the base procedure stored at registration: the system class's
        // for a superclass, else DefWindowProcW.
        message.Result = CallWindowProcW(defWndProc_, handle_, message.Msg, message.WParam, message.LParam);
        return;
    }
    TControl::DefaultHandler(message);
}

// ------------------------------------------------------------------ children

void TWinControl::InsertControl(TControl* control) {
    // Listeners hear of the change before the child is linked, and through CM_CONTROLCHANGE after.
    Perform(CM_CONTROLLISTCHANGE, WPARAM(control), TRUE);
    control->parent_ = this;
    controls_.push_back(control);
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // Windowed children also join the end of the tab order.
    if (windowed)
        tabList_.push_back(windowed);
    if (windowed && handle_) {
        // A child that has a window is moved under this one; one without gets a window now, since
        // the parent has one.
        if (windowed->handle_)
            ::SetParent(windowed->handle_, handle_);
        else
            windowed->CreateHandle();
    }
    // The child then picks up the parent's font, colour and hint settings and records its place
    // for anchors.
    control->Perform(CM_PARENTFONTCHANGED);
    control->Perform(CM_PARENTCOLORCHANGED);
    control->Perform(CM_PARENTSHOWHINTCHANGED);
    control->RecordAnchorOrigin();
    if (windowed)
        windowed->UpdateShowing();
    // RealignFor puts the new child first among children tied in the sort.
    if (control->Align() != TAlign::alNone)
        RealignFor(control);
    control->InvalidateControl();
    Perform(CM_CONTROLCHANGE, WPARAM(control), TRUE);
}

void TWinControl::SetChildIndex(TControl* control, int index) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end())
        return;
    // Only the paint order in controls_ changes; the tab list and window z-order stay.
    controls_.erase(it);
    // The index is clamped after the erase, so an index past the end puts the control last.
    index = std::clamp(index, 0, int(controls_.size()));
    controls_.insert(controls_.begin() + index, control);
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end())
        return;
    Perform(CM_CONTROLLISTCHANGE, WPARAM(control), FALSE);
    // The area is invalidated while the control is still a child, so its old place repaints.
    control->InvalidateControl();
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (TCustomForm* form = GetParentForm(this))
            form->DefocusControl(windowed, true);
        windowed->DestroyHandle();
        tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), windowed), tabList_.end());
    }
    // Capture and mouse-over pointers to the child are cleared, so later mouse messages aren't
    // routed to it.
    if (GetCaptureControl() == control)
        SetCaptureControl(nullptr);
    if (MouseControl() == control)
        SetMouseControl(nullptr);
    // The control is looked up again because the calls above may have changed the list.
    controls_.erase(std::find(controls_.begin(), controls_.end(), control));
    control->parent_ = nullptr;
    if (control->Align() != TAlign::alNone)
        Realign();
}

void TWinControl::SetParent(TWinControl* parent) {
    // UpdateShowing then makes or shows the window to suit the new parent.
    TControl::SetParent(parent);
    UpdateShowing();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // Walks up the parent chain; a control counts as containing itself.
    for (const TControl* c = control; c; c = c->parent_)
        if (c == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled, bool allowWindowed) const {
    // Topmost first: the end of the list paints last.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        // Windowed children are skipped unless allowWindowed is set.
        if (!allowWindowed && IsWindowed(c))
            continue;
        if (!c->Visible() || (!allowDisabled && !c->Enabled()))
            continue;
        // The point is in this control's client coordinates; CM_HITTEST gets it relative to the
        // child, so a child can refuse points inside its rectangle. Example: child at 10,20 and
        // point 15,30 give a hit test at 5,10.
        if (point.X >= c->Left() && point.Y >= c->Top() && point.X < c->Left() + c->Width() &&
            point.Y < c->Top() + c->Height() &&
            c->Perform(CM_HITTEST, 0, MAKELPARAM(point.X - c->Left(), point.Y - c->Top())) != 0)
            return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
    const TFreeWatch watch(*this);
    // A copy is walked, and each child is checked still to be in the list before the call.
    for (TControl* c : std::vector<TControl*>(controls_)) {
        // A child's handler may free this control or a later child.
        if (watch.Freed())
            return;
        if (std::find(controls_.begin(), controls_.end(), c) == controls_.end())
            continue;
        c->WindowProc(message);
        // A non-zero Result stops the broadcast, so the first child to handle the message ends it.
        if (message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage message{msg, 0, 0, 0};
    Broadcast(message);
}

// ------------------------------------------------------------------ bounds and alignment

void TWinControl::UpdateBounds() {
    if (!handle_)
        return;
    RECT r{};
    // The window rectangle is in screen coordinates; a child's is mapped into the parent's client
    // coordinates before storing.
    GetWindowRect(handle_, &r);
    if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&r), 2);
    StoreBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // Constraints may change width and height before the comparison, so a clamped request can turn
    // into no change.
    Constraints().Apply(width, height);
    if (left == Left() && top == Top() && width == Width() && height == Height())
        return;
    const bool resized = width != Width() || height != Height();
    // A window that isn't minimized is moved by the system and its messages store the bounds;
    // otherwise the bounds are only stored.
    if (handle_ && !IsIconic(handle_)) {
        // WM_WINDOWPOSCHANGED and WM_SIZE bring the bounds back and realign.
        SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        // If the messages didn't bring the exact bounds back, they are read back from the window.
        if (Left() != left || Top() != top || Width() != width || Height() != height)
            UpdateBounds();
    } else {
        StoreBounds(left, top, width, height);
        // Without a window, only a size change realigns the children and calls Resize.
        if (resized) {
            Realign();
            Resize();
        }
    }
    // During the parent's own alignment the anchor origin stays, so anchors keep measuring from
    // the user's placement.
    if (!parent_ || !parent_->aligning_)
        RecordAnchorOrigin();
    RequestAlign();
}

TRect TWinControl::ClientRect() const {
    // A form's client area depends on its frame: make the window to know it.
    if (!handle_ && !parent_ && !HasState(csDestroying) && dynamic_cast<const TCustomForm*>(this))
        const_cast<TWinControl*>(this)->HandleNeeded();
    if (handle_) {
        RECT r{};
        GetClientRect(handle_, &r);
        return Rect(r.left, r.top, r.right, r.bottom);
    }
    // A control without a window counts its whole size as client area.
    return Rect(0, 0, Width(), Height());
}

void TWinControl::SetClientSize(int width, int height) {
    TRect client = ClientRect();
    // The frame is the difference between bounds and client area. Example: bounds 200×150, client
    // 184×111, SetClientSize(300, 200) gives bounds 316×239.
    SetBounds(Left(), Top(), Width() - client.Width() + width, Height() - client.Height() + height);
}

void TWinControl::EnableAlign() {
    // Calls nest: only the last EnableAlign realigns, and only if a realign was asked for in
    // between.
    if (alignDisabled_ > 0 && --alignDisabled_ == 0 && (controlState_ & csAlignmentNeeded))
        Realign();
}

void TWinControl::RealignFor(TControl* changed) {
    // A running realign isn't re-entered, though children's SetBounds calls ask for one.
    if (aligning_)
        return;
    // While disabled, loading or destroying, the request is kept in csAlignmentNeeded for
    // EnableAlign.
    if (alignDisabled_ || HasState(csLoading | csDestroying)) {
        controlState_ |= csAlignmentNeeded;
        return;
    }
    controlState_ &= ~csAlignmentNeeded;
    ++aligning_;
    // AdjustClientRect lets a subclass reserve part of the client area before children are placed.
    TRect rect = AdjustClientRect(ClientRect());
    try {
        AlignControls(changed, rect);
    } catch (...) {
        --aligning_;
        throw;
    }
    --aligning_;
}

void TWinControl::AlignControls(TControl* changed, TRect& rect) {
    // The full area is kept for anchors, which measure against it rather than against what
    // aligning leaves.
    const TRect client = rect;
    // The library's order: top, bottom, left, right, client, custom; within
    // one kind, controls keep their order along the edge they stick to.
    static constexpr TAlign kOrder[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft,
                                        TAlign::alRight, TAlign::alClient, TAlign::alCustom};
    for (TAlign align : kOrder) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align() == align && c->Visible())
                list.push_back(c);
        // The key orders controls by distance from their edge; bottom and right are negated so the
        // one nearest the edge comes first. Example: alBottom controls with bottoms 300 and 250
        // get keys -300 and -250, and the one at 300 is placed at the bottom.
        auto key = [align](const TControl* c) {
            switch (align) {
            case TAlign::alTop: return c->Top();
            case TAlign::alBottom: return -(c->Top() + c->Height());
            case TAlign::alLeft: return c->Left();
            case TAlign::alRight: return -(c->Left() + c->Width());
            default: return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](const TControl* a, const TControl* b) {
            const int ka = key(a), kb = key(b);
            // On a tie the changed control goes first, so a moved control takes the place it was
            // moved to.
            return ka < kb || (ka == kb && a == changed && b != changed);
        });
        for (TControl* c : list) {
            // Widths and heights stay at zero or more when the space runs out.
            const int w = std::max(0, rect.Width()), h = std::max(0, rect.Height());
            switch (align) {
            case TAlign::alTop:
                c->SetBounds(rect.Left, rect.Top, w, c->Height());
                rect.Top += c->Height();
                break;
            case TAlign::alBottom:
                c->SetBounds(rect.Left, rect.Bottom - c->Height(), w, c->Height());
                rect.Bottom -= c->Height();
                break;
            case TAlign::alLeft:
                c->SetBounds(rect.Left, rect.Top, c->Width(), h);
                rect.Left += c->Width();
                break;
            case TAlign::alRight:
                c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), h);
                rect.Right -= c->Width();
                break;
            case TAlign::alClient: c->SetBounds(rect.Left, rect.Top, w, h); break;
            // alCustom controls are sorted but left where they are.
            default: break;
            }
        }
    }
    for (TControl* c : controls_)
        if (c->Align() == TAlign::alNone)
            ApplyAnchors(c, client);
}

void TWinControl::ApplyAnchors(TControl* control, const TRect& client) {
    const auto& origin = control->anchorOrigin_;
    // Controls anchored left and top keep their bounds, as do those with no recorded origin.
    if (!origin.valid || control->Anchors() == (akLeft | akTop))
        return;
    const TAnchors a = control->Anchors();
    // dx and dy are how much the client area grew since the origin was recorded.
    const int dx = client.Width() - origin.parentClient.cx, dy = client.Height() - origin.parentClient.cy;
    int left = origin.bounds.Left, top = origin.bounds.Top;
    int width = origin.bounds.Width(), height = origin.bounds.Height();
    // Both anchors stretch, one far anchor moves, and neither moves by half to stay centred.
    // Example: dx 40 with akRight only moves left by 40; with neither, by 20.
    if ((a & akLeft) && (a & akRight))
        width += dx;
    else if (a & akRight)
        left += dx;
    else if (!(a & akLeft))
        left += dx / 2;
    if ((a & akTop) && (a & akBottom))
        height += dy;
    else if (a & akBottom)
        top += dy;
    else if (!(a & akTop))
        top += dy / 2;
    control->SetBounds(left, top, std::max(0, width), std::max(0, height));
}

// ------------------------------------------------------------------ showing, text, painting

void TWinControl::UpdateShowing() {
    // show is whether the control should be showing: visible and, for a child, under a showing
    // parent.
    const bool show = Visible() && (parent_ ? parent_->Showing() : showing_);
    if (!parent_)
        return; // forms decide their own showing
    // A child that should show gets its window once its parent has one.
    if (show && !handle_ && parent_->handle_)
        CreateHandle();
    if (handle_) {
        const bool windowVisible = (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
        // The window's own visibility follows Visible alone; showing_ below follows the whole
        // parent chain.
        if (windowVisible != Visible())
            ShowWindow(handle_, Visible() ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    // showing_ turns on only once a window exists, and the change passes down to every windowed
    // child.
    if (show != showing_ && (handle_ || !show)) {
        showing_ = show;
        Perform(CM_SHOWINGCHANGED);
        for (TControl* c : std::vector<TControl*>(controls_))
            if (auto* w = dynamic_cast<TWinControl*>(c))
                w->UpdateShowing();
    }
}

void TWinControl::SetShowing(bool showing) {
    // For parentless controls, which UpdateShowing leaves alone; children then re-evaluate their
    // own showing.
    if (showing == showing_)
        return;
    showing_ = showing;
    Perform(CM_SHOWINGCHANGED);
    for (TControl* c : std::vector<TControl*>(controls_))
        if (auto* w = dynamic_cast<TWinControl*>(c))
            w->UpdateShowing();
}

std::string TWinControl::GetText() const {
    if (!handle_)
        return text_;
    // The buffer holds the text plus its terminator; got is how much was actually copied.
    const int length = GetWindowTextLengthW(handle_);
    std::wstring buffer(length + 1, L'\0');
    const int got = GetWindowTextW(handle_, buffer.data(), length + 1);
    return Narrow(buffer.data(), got);
}

void TWinControl::SetText(const std::string& text) {
    // Compared with the window's current text, so setting the same text sends no CM_TEXTCHANGED.
    if (text == GetText())
        return;
    // text_ is updated even with a window, so it holds the text once the window is gone.
    text_ = text;
    if (handle_)
        SetWindowTextW(handle_, Widen(text).c_str());
    Perform(CM_TEXTCHANGED);
}

void TWinControl::Invalidate() {
    if (handle_)
        InvalidateRect(handle_, nullptr, !(style_ & csOpaque));
}

void TWinControl::Update() {
    if (handle_)
        UpdateWindow(handle_);
}

void TWinControl::BringToFront() {
    // The paint order changes in the parent's list, then the window's z-order to match.
    TControl::BringToFront();
    if (handle_)
        SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::SendToBack() {
    TControl::SendToBack();
    if (handle_)
        SetWindowPos(handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::PaintWindow(HDC dc) {
    // Only system classes paint here, through their own WM_PAINT with the given context.
    if (StandardClass()) {
        TMessage paint{WM_PAINT, WPARAM(dc), 0, 0};
        DefaultHandler(paint);
    }
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    // With first, painting starts at that child, so only it and those above it are drawn.
    auto it = first ? std::find(controls_.begin(), controls_.end(), first) : controls_.begin();
    for (; it != controls_.end(); ++it) {
        TControl* c = *it;
        // Windowed children paint in their own windows.
        if (IsWindowed(c) || !c->Visible())
            continue;
        RECT r{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
        // Children outside the clip region are skipped.
        if (!RectVisible(dc, &r))
            continue;
        TSavedDC saved(dc);
        POINT origin{};
        GetWindowOrgEx(dc, &origin);
        // The shifted origin lets the child paint at 0,0 of its own area; the clip keeps it inside
        // its rectangle, and saved restores both.
        SetWindowOrgEx(dc, origin.x - c->Left(), origin.y - c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(WM_PAINT, WPARAM(dc), 0);
    }
}

void TWinControl::PaintHandler(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    std::optional<TPaintScope> scope;
    // With no context a real paint begins on the window; a given context, as from WM_PRINTCLIENT
    // or PaintTo, is used as it is.
    if (!dc) {
        scope.emplace(handle_);
        dc = scope->Dc();
    }
    {
        TSavedDC saved(dc);
        // Opaque graphic children are cut out of the clip so the window's own paint doesn't draw
        // under them.
        for (TControl* c : controls_)
            if (!IsWindowed(c) && c->Visible() && (c->ControlStyle() & csOpaque))
                ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
        PaintWindow(dc);
    }
    // Graphic children paint after the window, outside the saved clip, so they are drawn over it.
    PaintControls(dc, nullptr);
    message.Result = 0;
}

namespace {

void PaintChildWindows(HWND window, HDC dc, POINT clientOrigin);

// Where a window's client area starts inside the window.
POINT ClientOffset(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    // Example: window frame left at screen 100 and client origin at screen 104 give an offset of
    // 4.
    return POINT{client.x - frame.left, client.y - frame.top};
}

// A window of the system's own (no control of ours) with its frame, at x, y.
void PaintForeignWindow(HWND window, HDC dc, int x, int y) {
    TSavedDC saved(dc);
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    SetWindowOrgEx(dc, origin.x - x, origin.y - y, nullptr);
    RECT frame{};
    GetWindowRect(window, &frame);
    IntersectClipRect(dc, 0, 0, frame.right - frame.left, frame.bottom - frame.top);
    SendMessageW(window, WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    PaintChildWindows(window, dc, ClientOffset(window));
}

// The visible child windows, bottom of the z-order first, each at its place
// in the parent's client area (which starts at clientOrigin in the context).
// The children are walked here rather than printed with PRF_CHILDREN, which
// not every system honours: each is painted once, ours as controls.
void PaintChildWindows(HWND window, HDC dc, POINT clientOrigin) {
    // GW_HWNDLAST from the first child gives the bottom of the z-order; walking up with
    // GW_HWNDPREV paints higher windows over lower ones.
    for (HWND child = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); child;
         child = GetWindow(child, GW_HWNDPREV)) {
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT r{};
        GetWindowRect(child, &r);
        // The child's rectangle is mapped into the parent's client coordinates, then shifted by
        // where the client area starts in the context.
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
        const int x = clientOrigin.x + r.left, y = clientOrigin.y + r.top;
        // Children that are our controls paint through PaintTo; any other window is printed with
        // WM_PRINT.
        if (TWinControl* control = TWinControl::FindControl(child))
            control->PaintTo(dc, x, y);
        else
            PaintForeignWindow(child, dc, x, y);
    }
}

} // namespace

void TWinControl::PaintTo(HDC dc, int x, int y) {
    // The context's origin is moved to x, y and its clip cut to the control's size, both restored
    // when saved goes.
    TSavedDC saved(dc);
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    SetWindowOrgEx(dc, origin.x - x, origin.y - y, nullptr);
    IntersectClipRect(dc, 0, 0, Width(), Height());
    // PaintTo makes the window if the control has none.
    HWND window = Handle();
    // A system class paints its frame too; our own classes paint the client area alone.
    POINT clientOrigin{0, 0};
    if (StandardClass()) {
        SendMessageW(window, WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        clientOrigin = ClientOffset(window);
    } else {
        // Our classes erase and paint their client area through their own messages.
        Perform(WM_ERASEBKGND, WPARAM(dc));
        Perform(WM_PAINT, WPARAM(dc));
    }
    // Neither path draws child windows, so they are walked here.
    PaintChildWindows(window, dc, clientOrigin);
}

// ------------------------------------------------------------------ focus and tab order

int TWinControl::TabOrder() const {
    if (!parent_)
        return -1;
    auto& list = parent_->tabList_;
    // Tab order is the position in the parent's tabList_, which holds only windowed children.
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!parent_)
        return;
    auto& list = parent_->tabList_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The order is clamped after removal, so a large value puts the control last. Example: three
    // siblings and SetTabOrder(10) give order 2.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value) {
    if (value == tabStop_)
        return;
    tabStop_ = value;
    if (handle_) {
        LONG style = GetWindowLongW(handle_, GWL_STYLE);
        // The live window style is changed in place, with no recreate.
        SetWindowLongW(handle_, GWL_STYLE, value ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
    Perform(CM_TABSTOPCHANGED);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* form = GetParentForm(this);
    if (!form)
        return false;
    // Every control from this one up to the form must be visible and enabled; a control with no
    // form can't take focus.
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return form->Visible() && form->Enabled();
}

// Only when the system focus is on this very window, not on a child of it.
bool TWinControl::Focused() const { return handle_ && handle_ == GetFocus(); }

void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    // Inside a form, focus goes through the form's FocusControl; a form itself, or a parentless
    // control, focuses its own window.
    if (form && form != this)
        form->FocusControl(this);
    else if (handle_ || !parent_)
        ::SetFocus(Handle());
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // Depth first: each windowed child is followed by its own descendants, giving the nested tab
    // sequence.
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int n = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    // If current isn't listed, the search starts so that its first step lands on the first control
    // going forward or the last going back.
    if (start == n)
        start = goForward ? n - 1 : 0;
    int i = start;
    for (int step = 0; step < n; ++step) {
        // Wraps around the list and stops after one full turn or on coming back to current.
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl* c = list[i];
        if (c == current)
            break;
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->parent_ == this))
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // With checkTabStop false, direct children qualify in place of tab stops.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

// ------------------------------------------------------------------ keys

bool TWinControl::DoKeyDown(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    const TFreeWatch self(*this);
    // With KeyPreview the form sees the key first; if it handles the key or frees this control,
    // the control's own handling stops.
    if (form && form != this && form->KeyPreview() && (form->DoKeyDown(message) || self.Freed()))
        return true;
    if (OnKeyDown) {
        const TFreeWatch watch(*this);
        WORD key = WORD(message.WParam);
        CallEvent(OnKeyDown, this, key, KeyDataToShiftState(message.LParam));
        // The handler may change the key; 0 swallows it, and a changed value is what
        // DefaultHandler gets.
        message.WParam = key;
        // A freed control's key goes nowhere further.
        if (key == 0 || watch.Freed())
            return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    const TFreeWatch self(*this);
    if (form && form != this && form->KeyPreview() && (form->DoKeyUp(message) || self.Freed()))
        return true;
    if (OnKeyUp) {
        const TFreeWatch watch(*this);
        WORD key = WORD(message.WParam);
        CallEvent(OnKeyUp, this, key, KeyDataToShiftState(message.LParam));
        message.WParam = key;
        // A freed control's key goes nowhere further.
        if (key == 0 || watch.Freed())
            return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    const TFreeWatch self(*this);
    if (form && form != this && form->KeyPreview() && (form->DoKeyPress(message) || self.Freed()))
        return true;
    if (OnKeyPress) {
        const TFreeWatch watch(*this);
        wchar_t key = wchar_t(message.WParam);
        // As with key-down, the handler may replace or clear the character.
        CallEvent(OnKeyPress, this, key);
        message.WParam = key;
        if (key == 0 || watch.Freed())
            return true;
    }
    return false;
}

void TWinControl::HandleDialogKey(TMessage& message) {
    // Tab, arrows, Enter and Esc go to the form as dialog keys unless the
    // control asks for them; the form answers before WM_KEYDOWN is sent.
    message.Result = 1;
    const WPARAM key = message.WParam;
    UINT mask = 0;
    switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: break;
    }
    // A key the control claims neither through CM_WANTSPECIALKEY nor its dialog code goes to the
    // form as CM_DIALOGKEY; a non-zero answer leaves Result 1, marking it handled.
    if (mask && Perform(CM_WANTSPECIALKEY, key) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0) {
        TCustomForm* form = GetParentForm(this);
        if (form && form->Perform(CM_DIALOGKEY, key, message.LParam) != 0)
            return;
    }
    message.Result = 0;
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TWinControl::FontChanged() { TControl::FontChanged(); }

// ------------------------------------------------------------------ messages

bool TWinControl::DoControlMsg(HWND child, TMessage& message) {
    // Only a child that is one of our controls, other than this one, gets the message, renumbered
    // by CN_BASE so it arrives reflected.
    TWinControl* control = FindControl(child);
    if (!control || control == this)
        return false;
    message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    return true;
}

bool TWinControl::IsControlMouseMsg(TMessage& message) {
    // A capture held by one of this control's children wins; otherwise the enabled child under the
    // point is the target.
    TControl* target = GetCaptureControl();
    if (target && target->parent_ != this)
        target = nullptr;
    const TPoint point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    if (!target && message.Msg != WM_MOUSEWHEEL)
        target = ControlAtPos(point, false);
    if (message.Msg == WM_MOUSEMOVE) {
        // TrackMouseEvent is armed once so WM_MOUSELEAVE arrives; trackingLeave_ is cleared when
        // it does.
        if (!trackingLeave_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, handle_, 0};
            trackingLeave_ = TrackMouseEvent(&track) != 0;
        }
        // Entering and leaving run handlers, which may free either control.
        const TFreeWatch self(*this);
        std::optional<TFreeWatch> child;
        if (target)
            child.emplace(*target);
        // The mouse control becomes the child under the cursor or this control itself, which runs
        // enter and leave handlers.
        SetMouseControl(target ? target : this);
        if (self.Freed())
            return true;
        // If the child was freed, this control handles the message itself.
        if (child && child->Freed())
            return false;
    }
    if (!target)
        return false;
    // The child gets the point in its own coordinates.
    message.Result = target->Perform(message.Msg, message.WParam,
                                     MAKELPARAM(point.X - target->Left(), point.Y - target->Top()));
    return true;
}

void TWinControl::HandleSetCursor(TMessage& message) {
    // In the client area a screen-wide cursor wins; otherwise the cursor of the child under the
    // mouse or of this control is used, and crDefault leaves it to the default handler.
    if (LOWORD(message.LParam) == HTCLIENT && handle_) {
        TCursor cursor = Screen().Cursor();
        if (cursor == crDefault) {
            POINT p{};
            GetCursorPos(&p);
            ::ScreenToClient(handle_, &p);
            TControl* c = ControlAtPos(TPoint{p.x, p.y}, false);
            cursor = c ? c->Cursor() : Cursor();
        }
        if (cursor != crDefault) {
            ::SetCursor(Screen().Cursors(cursor));
            message.Result = 1;
            return;
        }
    }
    DefaultHandler(message);
}

void TWinControl::WndProc(TMessage& message) {
    // Mouse messages other than the wheel may belong to graphic children, which have no window, so
    // IsControlMouseMsg routes them first.
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && message.Msg != WM_MOUSEWHEEL &&
        message.Msg != WM_MOUSEHWHEEL && handle_) {
        if (IsControlMouseMsg(message))
            return;
    }
    TControl::WndProc(message);
}

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_MOUSEWHEEL:
        // The turn is offered to the focused control, its parents and its
        // form first; the platform passes an unused one on to the parent
        // windows, which must not offer it again.
        if (handle_ && GetFocus() == handle_) {
            const TFreeWatch watch(*this);
            // Key state and wheel delta are repacked into the CM_MOUSEWHEEL wParam; a non-zero
            // answer consumes the turn.
            const WPARAM wheel = MAKEWPARAM(GET_KEYSTATE_WPARAM(message.WParam), GET_WHEEL_DELTA_WPARAM(message.WParam));
            if (Perform(CM_MOUSEWHEEL, wheel, message.LParam)) {
                message.Result = 0;
                return;
            }
            if (watch.Freed())
                return;
        }
        break;
    case WM_PAINT: {
        bool graphicChildren = false;
        // Any visible graphic child forces PaintHandler so it is drawn over the window.
        for (TControl* c : controls_)
            graphicChildren = graphicChildren || (!IsWindowed(c) && c->Visible());
        if (StandardClass() && !graphicChildren && !(controlState_ & csCustomPaint))
            DefaultHandler(message);
        else
            PaintHandler(message);
        return;
    }
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        // System classes print themselves; graphic children are then painted over the printed
        // image.
        if (StandardClass()) {
            DefaultHandler(message);
            PaintControls(dc, nullptr);
            return;
        }
        // Our classes erase only when PRF_ERASEBKGND asks, then paint through PaintHandler with
        // the given context.
        if (message.LParam & PRF_ERASEBKGND)
            Perform(WM_ERASEBKGND, message.WParam);
        TMessage paint{WM_PAINT, message.WParam, 0, 0};
        PaintHandler(paint);
        return;
    }
    case WM_ERASEBKGND:
        if (StandardClass()) {
            DefaultHandler(message);
        } else {
            RECT r{};
            GetClientRect(handle_, &r);
            ::FillRect(reinterpret_cast<HDC>(message.WParam), &r, brush_.Handle());
            message.Result = 1;
        }
        return;
    case WM_COMMAND:
        // Messages naming a child window are reflected to its control; others go on to the default
        // handling.
        if (message.LParam && DoControlMsg(reinterpret_cast<HWND>(message.LParam), message))
            return;
        break;
    case WM_NOTIFY:
        if (message.LParam && DoControlMsg(reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom, message))
            return;
        break;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        // Owner-drawn menu items are drawn by their TMenuItem, found from the item data.
        if (item && item->CtlType == ODT_MENU) {
            if (TMenuItem* menuItem = TMenuItem::FromItemData(item->itemData)) {
                menuItem->DrawItem(*item);
                message.Result = 1;
                return;
            }
        } else if (item && DoControlMsg(item->hwndItem, message)) {
            return;
        }
        break;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        if (item && item->CtlType == ODT_MENU) {
            if (TMenuItem* menuItem = TMenuItem::FromItemData(item->itemData)) {
                menuItem->MeasureItem(*item);
                message.Result = 1;
                return;
            }
        } else if (item && handle_ && DoControlMsg(GetDlgItem(handle_, int(item->CtlID)), message)) {
            return;
        }
        break;
    }
    case WM_DELETEITEM:
        if (auto* item = reinterpret_cast<DELETEITEMSTRUCT*>(message.LParam);
            item && DoControlMsg(item->hwndItem, message))
            return;
        break;
    case WM_COMPAREITEM:
        if (auto* item = reinterpret_cast<COMPAREITEMSTRUCT*>(message.LParam);
            item && DoControlMsg(item->hwndItem, message))
            return;
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
        if (message.LParam && DoControlMsg(reinterpret_cast<HWND>(message.LParam), message))
            return;
        break;
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
        // The reply uses this control's font and background colours, and its own brush_, which
        // stays valid after the return.
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        SetTextColor(dc, ColorToRGB(Font().Color()));
        SetBkColor(dc, ColorToRGB(Color()));
        message.Result = reinterpret_cast<LRESULT>(brush_.Handle());
        return;
    }
    case CN_KEYDOWN:
    // Reflected key-down messages are checked for dialog keys before the window sees WM_KEYDOWN.
    case CN_SYSKEYDOWN: HandleDialogKey(message); return;
    case CN_CHAR:
        // Characters the control doesn't want go to the form as CM_DIALOGCHAR; a non-zero answer
        // marks them handled.
        if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0) {
            TCustomForm* form = GetParentForm(this);
            if (form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) {
                message.Result = 1;
                return;
            }
        }
        message.Result = 0;
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Key events may consume the key; otherwise the window's own handler runs.
        if (!DoKeyDown(message))
            DefaultHandler(message);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!DoKeyUp(message))
            DefaultHandler(message);
        return;
    case WM_CHAR:
        if (!DoKeyPress(message))
            DefaultHandler(message);
        return;
    case WM_SETFOCUS:
        // The form learns of the focus change after default processing, unless this control is
        // being destroyed.
        DefaultHandler(message);
        if (!HasState(csDestroying))
            if (TCustomForm* form = GetParentForm(this))
                form->SetFocusedControl(this);
        return;
    case WM_MOUSELEAVE: {
        trackingLeave_ = false;
        TControl* over = MouseControl();
        // The mouse control is cleared only if it is this control or one of its graphic children.
        if (over == this || (over && over->parent_ == this && !IsWindowed(over)))
            SetMouseControl(nullptr);
        DefaultHandler(message);
        return;
    }
    case WM_SETCURSOR: HandleSetCursor(message); return;
    case WM_CONTEXTMENU:
        if (PopupMenu() && PopupMenu()->AutoPopup()) {
            POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
            // A position of -1, -1 means the menu was asked for from the keyboard, so it pops up
            // at the control's centre.
            if (p.x == -1 && p.y == -1) {
                TPoint center = ClientToScreen(TPoint{ClientWidth() / 2, ClientHeight() / 2});
                p = POINT{center.X, center.Y};
            }
            PopupMenu()->SetPopupComponent(this);
            PopupMenu()->Popup(p.x, p.y);
            message.Result = 1;
            return;
        }
        DefaultHandler(message);
        return;
    case WM_WINDOWPOSCHANGED:
        DefaultHandler(message);
        // Bounds are read back after every move or resize the system makes.
        UpdateBounds();
        return;
    case WM_SIZE:
        DefaultHandler(message);
        UpdateBounds();
        // A minimized window's size doesn't drive alignment or Resize.
        if (message.WParam != SIZE_MINIMIZED) {
            Realign();
            Resize();
        }
        return;
    case CM_ENABLEDCHANGED:
        if (handle_)
            EnableWindow(handle_, Enabled());
        return;
    case CM_VISIBLECHANGED: UpdateShowing(); return;
    case CM_FONTCHANGED:
        // System classes are sent the new font; every control repaints and tells its children the
        // parent font changed.
        if (handle_ && StandardClass())
            Perform(WM_SETFONT, WPARAM(Font().Handle()), TRUE);
        Invalidate();
        NotifyControls(CM_PARENTFONTCHANGED);
        return;
    case CM_COLORCHANGED:
        // The brush follows the colour, so erasing and colour replies use the new one.
        brush_.SetColor(Color());
        Invalidate();
        NotifyControls(CM_PARENTCOLORCHANGED);
        return;
    case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); return;
    case CM_PARENTSHOWHINTCHANGED:
        TControl::Dispatch(message);
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    // Dialog keys, characters and focus changes go to the children until one answers.
    case CM_FOCUSCHANGED: Broadcast(message); return;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case CM_RECREATEWND: {
        // Focus is noted before the window goes and given back to the new window.
        const bool hadFocus = Focused();
        DestroyHandle();
        // A parentless control, or one whose parent has a window, gets its new window now;
        // otherwise it waits for the parent to make one.
        if (!parent_ || parent_->HandleAllocated())
            CreateHandle();
        if (parent_)
            UpdateShowing();
        if (hadFocus && handle_)
            ::SetFocus(handle_);
        return;
    }
    case CM_TEXTCHANGED:
    case CM_CONTROLLISTCHANGE:
    case CM_CONTROLCHANGE:
    // These notifications need nothing here and stop before TControl::Dispatch.
    case CM_SHOWINGCHANGED: return;
    default: break;
    }
    TControl::Dispatch(message);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Realignment runs once loading ends; RealignFor defers any while csLoading is set.
    Realign();
}

// ------------------------------------------------------------------ TCustomControl

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
    // Custom controls accept children, so their windows get WS_CLIPCHILDREN.
    style_ |= csAcceptsControls;
}

void TCustomControl::PaintWindow(HDC dc) {
    // The canvas is bound to the paint context and font for the length of Paint, its brush
    // starting as the control's colour.
    TCanvasPaintScope scope(canvas_, dc, Font());
    canvas_.Brush().SetColor(Color());
    Paint();
}

void TCustomControl::Dispatch(TMessage& message) {
    // WM_PAINT always goes to PaintHandler, never the default handler, so Paint runs even without
    // graphic children.
    if (message.Msg == WM_PAINT) {
        PaintHandler(message);
        return;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
