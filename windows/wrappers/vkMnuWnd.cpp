/*
 * Paints a popup menu's border and the gaps between its columns from a picture the painter
 * callback supplies, while the platform keeps laying out, tracking and drawing the items. On
 * WM_PAINT, WM_PRINT and WM_PRINTCLIENT the old procedure paints first. PaintBorder then copies
 * the picture through a clip region that UncoveredRegion builds by cutting every readable item
 * rectangle out of the whole window. Frame, mouse and timer messages go straight to the old
 * procedure; the rest go to the scroll wrapper.
 */
#include "windows/wrappers/vkMnuWnd.h"

#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclGdi.h"

namespace vk {

namespace {

constexpr UINT kGetMenuOfWindow = 0x01E1; // MN_GETHMENU

} // namespace

TvkMnuWnd::TvkMnuWnd(const TvkWrapParams& params, TBackground background)
    : TvkScrollWnd(params), background_(std::move(background)) {}

// Item rectangles come back in screen coordinates, so each is shifted by the window's corner.
// Example: window at (100,200), item at (103,205)-(180,225) cuts (3,5)-(80,25). With no menu the
// count is 0 and the whole window stays. The caller owns the returned region.
HRGN TvkMnuWnd::UncoveredRegion() const {
    RECT wr{};
    GetWindowRect(Handle(), &wr);
    HRGN region = CreateRectRgn(0, 0, wr.right - wr.left, wr.bottom - wr.top);
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(Handle(), kGetMenuOfWindow, 0, 0));
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        RECT r{};
        if (!GetMenuItemRect(nullptr, menu, UINT(i), &r))
            continue;
        TGdiHandle<HRGN> item(CreateRectRgn(r.left - wr.left, r.top - wr.top, r.right - wr.left, r.bottom - wr.top));
        CombineRgn(region, region, item.Get(), RGN_DIFF);
    }
    return region;
}

void TvkMnuWnd::PaintBorder(HDC dc) {
    // A missing callback, a null picture or an empty picture leaves the platform's own look.
    const TvkBitmap* picture = background_ ? background_(Handle()) : nullptr;
    if (!dc || !picture || picture->Empty())
        return;
    TGdiHandle<HRGN> uncovered(UncoveredRegion());
    const int saved = SaveDC(dc);
    // The window's DC starts at the window's corner, as the region does.
    ExtSelectClipRgn(dc, uncovered.Get(), RGN_AND);
    TvkBitmap& source = const_cast<TvkBitmap&>(*picture);
    TvkMemoryDC memory(source);
    // The picture is copied from the window's corner at its own size; the clip keeps the items'
    // pixels untouched.
    BitBlt(dc, 0, 0, source.Width(), source.Height(), memory.Handle(), 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
}

void TvkMnuWnd::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND:
        m.Result = 1;
        return;
    case WM_PAINT: {
        // The items are painted before the border, so the border never covers them.
        CallOld(m);
        if (Skinned()) {
            const HDC dc = GetWindowDC(Handle());
            PaintBorder(dc);
            ReleaseDC(Handle(), dc);
        }
        return;
    }
    case WM_PRINTCLIENT:
    case WM_PRINT:
        CallOld(m);
        if (Skinned())
            PaintBorder(reinterpret_cast<HDC>(m.WParam));
        return;
    case WM_NCCALCSIZE:
    case WM_NCHITTEST:
    case WM_NCPAINT:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_TIMER:
        // The menu's own layout, tracking and scrolling stay the platform's.
        CallOld(m);
        return;
    default:
        TvkScrollWnd::WndProc(m);
    }
}

} // namespace vk
