/*
 * Drives the platform magnification library through a function table that Library() fills once per
 * process, and only when the desktop is composed and the library loads. Open() initializes the
 * library, then makes a hidden owner window and the library's magnifier child inside it. Update()
 * places the owner over the lens rectangle, sets the zoom matrix, leaves the caller's window and
 * the owner out of the capture, and points the source at the screen area under the lens centre.
 * Destroying the service destroys both windows.
 */
#include "controls/magnifier/vkMagnService.h"


namespace vk {

namespace {

struct TMagTransform {
    float v[3][3];
};
using TMagInitialize = BOOL(WINAPI*)();
using TMagUninitialize = BOOL(WINAPI*)();
using TMagSetWindowSource = BOOL(WINAPI*)(HWND, RECT);
using TMagSetWindowTransform = BOOL(WINAPI*)(HWND, TMagTransform*);
using TMagSetWindowFilterList = BOOL(WINAPI*)(HWND, DWORD, int, HWND*);

// The library, looked up once per process; its functions stay null without it.
struct TMagLibrary {
    HMODULE Module = nullptr;
    TMagInitialize Initialize = nullptr;
    TMagUninitialize Uninitialize = nullptr;
    TMagSetWindowSource SetSource = nullptr;
    TMagSetWindowTransform SetTransform = nullptr;
    TMagSetWindowFilterList SetFilterList = nullptr;
    bool Initialized = false;
};

template <class F>
F Entry(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool DesktopComposed() {
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof(v);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // A major version of 5 or below counts as not composed, without asking the window manager
    // library.
    if (!GetVersionExW(&v) || v.dwMajorVersion <= 5)
        return false;
#pragma GCC diagnostic pop
    // The window manager library is loaded only for this query and then freed. A missing export or
    // a failed query counts as not composed.
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    if (!dwm)
        return false;
    BOOL on = FALSE;
    using TQuery = HRESULT(WINAPI*)(BOOL*);
    const auto query = Entry<TQuery>(dwm, "DwmIsCompositionEnabled");
    const bool composed = query && SUCCEEDED(query(&on)) && on;
    FreeLibrary(dwm);
    return composed;
}

TMagLibrary& Library() {
    // A function-local static runs the checks and lookups once per process. On any failure the
    // entries stay null, so every later Open() returns null.
    static TMagLibrary lib = [] {
        TMagLibrary l;
        if (!DesktopComposed())
            return l;
        l.Module = LoadLibraryW(L"Magnification.dll");
        if (!l.Module)
            return l;
        l.Initialize = Entry<TMagInitialize>(l.Module, "MagInitialize");
        l.Uninitialize = Entry<TMagUninitialize>(l.Module, "MagUninitialize");
        l.SetSource = Entry<TMagSetWindowSource>(l.Module, "MagSetWindowSource");
        l.SetTransform = Entry<TMagSetWindowTransform>(l.Module, "MagSetWindowTransform");
        l.SetFilterList = Entry<TMagSetWindowFilterList>(l.Module, "MagSetWindowFilterList");
        return l;
    }();
    return lib;
}

LRESULT CALLBACK OwnerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    // The owner answers hit tests as transparent, so mouse input is not stopped over the lens.
    if (msg == WM_NCHITTEST)
        return HTTRANSPARENT;
    return DefWindowProcW(w, msg, wp, lp);
}

const wchar_t* OwnerClass() {
    static const wchar_t* name = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TMagnifierOwner";
        RegisterClassW(&wc);
        return L"TMagnifierOwner";
    }();
    return name;
}

} // namespace

std::unique_ptr<TvkMagnService> TvkMagnService::Open() {
    TMagLibrary& lib = Library();
    if (!lib.Initialize || !lib.SetSource || !lib.SetTransform || !lib.SetFilterList)
        return nullptr;
    // A failed initialization is tried again on the next Open(), while a successful one is kept
    // for the whole process.
    if (!lib.Initialized)
        lib.Initialized = lib.Initialize() != FALSE;
    if (!lib.Initialized)
        return nullptr;
    std::unique_ptr<TvkMagnService> service(new TvkMagnService);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    service->owner_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOACTIVATE |
                                          WS_EX_TOOLWINDOW,
                                      OwnerClass(), L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
    // If creation fails from here on, the returned unique_ptr is dropped, and the destructor
    // destroys any owner window already made.
    if (!service->owner_)
        return nullptr;
    // A layered window stays unshown until its attributes are set, and alpha 255 keeps it fully
    // opaque.
    SetLayeredWindowAttributes(service->owner_, 0, 255, LWA_ALPHA);
    // The library registers the Magnifier class when it initializes, so this child can only be
    // made after that. It starts at 1x1, and Update() gives it its size.
    service->view_ = CreateWindowExW(0, L"Magnifier", L"vkMagWnd", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                     service->owner_, nullptr, instance, nullptr);
    if (!service->view_)
        return nullptr;
    return service;
}

TvkMagnService::~TvkMagnService() {
    if (owner_)
        DestroyWindow(owner_); // the view goes with it
}

void TvkMagnService::Update(const TRect& lens, int zoom, HWND magnifier) {
    TMagLibrary& lib = Library();
    const int w = lens.Width(), h = lens.Height();
    // An empty lens or a non-positive zoom leaves the windows as they are, which also keeps the
    // divisions below from dividing by zero.
    if (w <= 0 || h <= 0 || zoom <= 0)
        return;
    SetWindowPos(owner_, HWND_TOPMOST, lens.Left, lens.Top, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetWindowPos(view_, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    TMagTransform m{};
    // The matrix scales x and y by zoom with no translation, so the source rectangle alone decides
    // what is shown.
    m.v[0][0] = m.v[1][1] = float(zoom);
    m.v[2][2] = 1.f;
    lib.SetTransform(view_, &m);
    // Leaving out the caller's window and the owner keeps the lens from magnifying its own
    // picture.
    HWND excluded[2] = {magnifier, owner_};
    lib.SetFilterList(view_, 0 /* exclude */, 2, excluded);
    // The source is the lens size divided by zoom, centred on the lens. For example, a lens of
    // (100,100)-(300,200) at zoom 2 gives sw 100 and sh 50, centre (200,150), and source
    // (150,125)-(250,175).
    const int sw = w / zoom, sh = h / zoom;
    const int cx = (lens.Left + lens.Right) / 2, cy = (lens.Top + lens.Bottom) / 2;
    lib.SetSource(view_, RECT{cx - sw / 2, cy - sh / 2, cx - sw / 2 + sw, cy - sh / 2 + sh});
}

} // namespace vk
