/*
 * Runs the program's message loop around one hidden tool window that stands for the application,
 * and answers screen-wide queries (forms, cursors, fonts, monitors, work area, DPI) through
 * TScreen. Application() and Screen() create their objects on first call and never delete them; a
 * function-local TApplicationEnd calls Shutdown at static destruction to free only what the
 * application owns. Run shows the main form and repeats HandleMessage until a WM_QUIT read by
 * ProcessMessage sets terminated_. When the queue is empty, Idle updates the visible forms'
 * actions, runs OnIdle and pending synchronized calls, then waits. Messages to the application
 * window pass through the registered hooks before WndProc's own cases.
 */
#include "vcl/vclApplication.h"

#include "vcl/vclDragDrop.h"
#include "vcl/vclForm.h"
#include "vcl/vclHintWindow.h"
#include "vcl/vclMenus.h"
#include "vcl/vclOwnMessages.h"
#include "vcl/vclText.h"
#include "vcl/vclThread.h"

#include <algorithm>

namespace vk {

namespace {

// Frees what the application owns at the point of the process end where a
// plain static application would have gone.
struct TApplicationEnd {
    TApplication& application;
    // Runs with the other function-local statics at process end, in reverse order of their
    // construction.
    ~TApplicationEnd() { application.Shutdown(); }
};

} // namespace

// The application and the screen are never destroyed: a program's own
// statics (a skin manager or a form held in one) may reach them while the
// process ends, before or after the application's forms went, in an order
// the library does not choose. Only what they own is freed.
TApplication& Application() {
    static TApplication* const application = new TApplication;
    // Built right after the application on the first call, so its destructor is registered to run
    // at exit while the TApplication object itself is never deleted.
    static const TApplicationEnd end{*application};
    return *application;
}

TScreen& Screen() {
    static TScreen* const screen = new TScreen;
    return *screen;
}

// ------------------------------------------------------------------ TApplication

TApplication::TApplication() : TComponent(nullptr) {
    // The forms freed at the process end still get messages: the tables of
    // own messages must outlive the application's end, so they come first.
    PrepareOwnMessages();
    // The title is the module path cut after the last slash or backslash and before the last dot,
    // so "C:\\app\\Demo.exe" gives "Demo"; a name with no dot is kept whole.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find_last_of(L'.'));
    title_ = Narrow(name);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &TApplication::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TApplication";
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    RegisterClassExW(&wc);
    handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"TApplication", Widen(title_).c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                              nullptr, nullptr, wc.hInstance, nullptr);
    // Storing this lets the static WndProc find the object; messages sent during CreateWindowExW,
    // before this line, find no pointer and go to DefWindowProcW.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TApplication::~TApplication() { Shutdown(); }

void TApplication::Shutdown() {
    // The owned forms and components go first, while the application, its
    // window and its hooks are whole: their destructors still use them.
    DestroyComponents();
    // These pointers may refer to objects DestroyComponents just freed, so they are cleared
    // afterwards.
    mainForm_ = nullptr;
    hintControl_ = nullptr;
    hintWindow_.reset();
    if (handle_) {
        // The pointer is cleared before DestroyWindow so messages sent while the window is
        // destroyed go to DefWindowProcW. Setting handle_ to null makes a second Shutdown, from
        // the destructor, leave the window alone.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
        handle_ = nullptr;
    }
}

LRESULT CALLBACK TApplication::WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    try {
        // The hooks are copied, so a hook may add or remove hooks while it runs; the first hook
        // that returns true ends handling with its message.Result.
        for (auto& [cookie, hook] : std::vector<std::pair<int, TWindowHook>>(self->hooks_))
            if (hook(message))
                return message.Result;
        switch (msg) {
        // A WM_NULL sent to this window runs any pending synchronized calls.
        case WM_NULL: CheckSynchronize(); return 0;
        case WM_TIMER:
            // Only the two hint timers are handled here; any other timer goes on to
            // DefWindowProcW.
            if (wParam == kHintShowTimer || wParam == kHintHideTimer) {
                self->OnHintTimer(wParam);
                return 0;
            }
            break;
        case WM_DRAWITEM: {
            // Owner-drawn popup menus are drawn for the application window.
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_MENU)
                if (TMenuItem* menuItem = TMenuItem::FromItemData(item->itemData)) {
                    menuItem->DrawItem(*item);
                    return TRUE;
                }
            break;
        }
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_MENU)
                if (TMenuItem* menuItem = TMenuItem::FromItemData(item->itemData)) {
                    menuItem->MeasureItem(*item);
                    return TRUE;
                }
            break;
        }
        // Closing the application window closes the main form instead of destroying the window;
        // with no main form the request is ignored.
        case WM_CLOSE:
            if (self->mainForm_)
                self->mainForm_->Close();
            return 0;
        default: break;
        }
    } catch (const std::exception& e) {
        // An exception from a hook or a case is reported, and the message still goes to
        // DefWindowProcW.
        self->HandleException(self, &e);
    } catch (...) {
        self->HandleException(self, nullptr);
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

int TApplication::HookMainWindow(TWindowHook hook) {
    hooks_.emplace_back(nextHook_, std::move(hook));
    // Cookies come from a counter that only grows, so a cookie is never reused and unhooking an
    // unknown cookie removes nothing.
    return nextHook_++;
}

void TApplication::UnhookMainWindow(int cookie) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [cookie](auto& h) { return h.first == cookie; }),
                 hooks_.end());
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    if (handle_)
        SetWindowTextW(handle_, Widen(title).c_str());
}

std::string TApplication::ExeName() const {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return Narrow(path, int(n));
}

bool TApplication::IsKeyMsg(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    // A window holding the mouse capture takes the keys ahead of the message's own target.
    HWND window = GetCapture() ? GetCapture() : msg.hwnd;
    // Keys for a window we did not make (the edit inside a combo box) go to
    // the nearest control of ours above it.
    while (window && !TWinControl::FindControl(window))
        window = GetParent(window);
    if (!window)
        return false;
    // The key goes to the control as CN_BASE plus the message number; a nonzero result means the
    // control consumed it, and ProcessMessage then skips translating and dispatching.
    return SendOwnMessage(window, CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

bool TApplication::ProcessMessage(MSG& msg) {
    // False only when the queue is empty; that is what sends HandleMessage into Idle.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == WM_QUIT) {
        // WM_QUIT ends Run's loop but still counts as a processed message, so Idle is not entered
        // on that pass.
        terminated_ = true;
        return true;
    }
    // Any key press hides an active hint before the message itself is handled.
    if (hintActive_ && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN))
        CancelHint();
    bool handled = false;
    if (OnMessage)
        OnMessage(msg, handled);
    // A message OnMessage marks handled is neither given to the key handling nor dispatched.
    if (!handled && !IsKeyMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    // Drains the queue until it is empty; WM_QUIT sets terminated_ but does not stop this loop.
    while (ProcessMessage(msg)) {
    }
    CheckSynchronize();
}

void TApplication::Idle() {
    // Actions decide their state (enabled, checked) from the moment's data.
    try {
        for (int i = 0; i < Screen().FormCount(); ++i)
            if (TCustomForm* form = Screen().Forms(i); form->Visible())
                form->UpdateActions();
    } catch (const std::exception& e) {
        HandleException(this, &e);
    }
    // WaitMessage blocks only when OnIdle left done true and no synchronized call ran; otherwise
    // Idle returns so the next HandleMessage comes straight back.
    bool done = true;
    if (OnIdle)
        OnIdle(this, done);
    if (CheckSynchronize())
        done = false;
    if (done)
        WaitMessage();
}

void TApplication::HandleMessage() {
    MSG msg;
    if (!ProcessMessage(msg))
        Idle();
}

void TApplication::Run() {
    // With ShowMainForm false the main form stays hidden until the program shows it.
    if (mainForm_ && ShowMainForm)
        mainForm_->Show();
    while (!terminated_)
        HandleMessage();
}

// terminated_ is not set here; that happens once ProcessMessage reads the posted WM_QUIT.
void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::HelpContext(int context) {
    // Context 0 or a missing handler returns false; otherwise OnHelp's own result is returned.
    if (context == 0 || !OnHelp)
        return false;
    bool callHelp = true; // no help viewer here to call when the handler leaves it set
    return OnHelp(HELP_CONTEXT, static_cast<std::intptr_t>(context), callHelp);
}

void TApplication::HandleException(TObject* sender, const std::exception* e) {
    // OnException replaces the message box entirely.
    if (OnException) {
        OnException(sender, e);
        return;
    }
    // A null e, from an exception not derived from std::exception, shows "Unknown error".
    const std::wstring text = Widen(e ? e->what() : "Unknown error");
    MessageBoxW(handle_, text.c_str(), Widen(title_).c_str(), MB_OK | MB_ICONSTOP);
}

// ------------------------------------------------------------------ TScreen

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

// Besides removing the form, this clears the active form and the application's main form when
// either of them is that form.
void TScreen::RemoveForm(TCustomForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (activeForm_ == form)
        activeForm_ = nullptr;
    if (Application().MainForm() == form)
        Application().SetMainForm(nullptr);
}

TScreen::TScreen() : TComponent(nullptr) {}
TScreen::~TScreen() = default;

// crDefault is shown as the arrow, but cursor_ keeps crDefault as stored.
void TScreen::SetCursor(TCursor cursor) {
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    ::SetCursor(Cursors(cursor == crDefault ? crArrow : cursor));
}

HCURSOR TScreen::Cursors(TCursor cursor) const {
    struct Entry {
        TCursor cursor;
        LPCWSTR id;
    };
    static const Entry kStock[] = {
        {crArrow, IDC_ARROW},     {crCross, IDC_CROSS},     {crIBeam, IDC_IBEAM},       {crSizeNESW, IDC_SIZENESW},
        {crSizeNS, IDC_SIZENS},   {crSizeNWSE, IDC_SIZENWSE}, {crSizeWE, IDC_SIZEWE},   {crUpArrow, IDC_UPARROW},
        {crHourGlass, IDC_WAIT},  {crNo, IDC_NO},           {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},
        {crHandPoint, IDC_HAND},  {crSizeAll, IDC_SIZEALL},  {crNoDrop, IDC_NO},
    };
    // crNone gives a null handle, and ::SetCursor with null hides the cursor.
    if (cursor == crNone)
        return nullptr;
    if (cursor == crDrag) {
        // The drag cursor is made on first use and then kept for the screen's life.
        if (!dragCursor_)
            dragCursor_ = std::make_unique<TDragCursor>();
        return dragCursor_->Handle();
    }
    for (const Entry& e : kStock)
        if (e.cursor == cursor)
            return LoadCursor(nullptr, e.id);
    // Any cursor with no entry in the table, and any LoadCursor lookup, falls back to the stock
    // arrow; crNoDrop and crNo share IDC_NO.
    return LoadCursor(nullptr, IDC_ARROW);
}

namespace {

// Enumeration callbacks are named functions: 32-bit Windows calls them with
// the stdcall convention, which a lambda cannot carry.
int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    // Returning 1 keeps the enumeration going.
    if (font->lfFaceName[0] != L'@') // vertical variants of the same family
        reinterpret_cast<TStringList*>(data)->Add(Narrow(font->lfFaceName));
    return 1;
}

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM data) {
    auto* list = reinterpret_cast<std::vector<TMonitor>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(handle, &info)) {
        TMonitor m;
        m.Handle = handle;
        // MonitorNum is the position in enumeration order among the monitors whose info could be
        // read.
        m.MonitorNum = static_cast<int>(list->size());
        m.Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        m.BoundsRect = Rect(info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom);
        m.WorkareaRect = Rect(info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom);
        list->push_back(m);
    }
    return TRUE;
}

} // namespace

const TStrings& TScreen::Fonts() {
    // Families are enumerated once and cached sorted, so fonts installed later are not seen.
    if (!fonts_) {
        fonts_ = std::make_unique<TStringList>();
        fonts_->SetSorted(true);
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        HDC dc = GetDC(nullptr);
        // An empty face name with DEFAULT_CHARSET asks GDI for every family in every character
        // set.
        EnumFontFamiliesExW(dc, &lf, AddFontFamily, reinterpret_cast<LPARAM>(fonts_.get()), 0);
        ReleaseDC(nullptr, dc);
    }
    return *fonts_;
}

std::vector<TMonitor> TScreen::EnumMonitors() const {
    std::vector<TMonitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

// Each call enumerates afresh, so counts and entries follow the current display setup; Monitors
// throws std::out_of_range for a bad index.
int TScreen::MonitorCount() { return static_cast<int>(EnumMonitors().size()); }

TMonitor TScreen::Monitors(int index) { return EnumMonitors().at(index); }

TRect TScreen::WorkAreaRect() const {
    RECT r{};
    // SPI_GETWORKAREA gives the primary monitor's area without the taskbar.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return Rect(r.left, r.top, r.right, r.bottom);
}

TRect TScreen::DesktopRect() const {
    // The virtual screen spans all monitors, so its origin can be negative.
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return Bounds(x, y, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

int TScreen::PixelsPerInch() const {
    TWindowDC dc(nullptr);
    // The vertical logical DPI of the screen's device context.
    return GetDeviceCaps(dc.Get(), LOGPIXELSY);
}

} // namespace vk
