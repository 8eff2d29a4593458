/*
 * Turns plain frame facts into the numbers the skin paints by, gathers those facts from a live
 * form, and answers hit tests from a layout the caller prepares. The platform metrics are read
 * once per process; everything else is read on each call.
 */
#include "windows/provider/vkFrameMetrics.h"

#include "vcl/vclApplication.h"
#include "vcl/vclMenus.h"
#include "vcl/vclText.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

namespace vk {

namespace {

bool Inside(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

bool IsToolWindowStyle(TFormBorderStyle style) {
    return style == TFormBorderStyle::bsToolWindow || style == TFormBorderStyle::bsSizeToolWin;
}

// Up to 8 pixels of caption give 1, up to 16 give 8, anything taller 16; e.g. a 19-pixel caption
// gets a 16-pixel icon.
int AutomaticIconSize(int captionHeight) {
    if (captionHeight <= 8)
        return 1;
    return captionHeight <= 16 ? 8 : 16;
}

} // namespace

bool HasLargeTitleIcons(TFormBorderStyle style) {
    return style == TFormBorderStyle::bsSingle || style == TFormBorderStyle::bsSizeable;
}

TvkFrameMetrics MeasureFrame(const TvkFrameFacts& f) {
    TvkFrameMetrics m;
    m.FrameWidth = f.ThickFrame ? f.CxFrame : f.Border ? f.CxDlgFrame : 0;
    m.BottomFrameWidth = m.FrameWidth;
    m.SysCaptionHeight = IsToolWindowStyle(f.BorderStyle) && !f.Minimized ? f.CySmCaption : f.CyCaption;
    // bsNone counts as borderless only for a top-level, non-MDI form; parented and MDI child forms
    // keep a caption when WS_CAPTION is set.
    const bool borderless = f.BorderStyle == TFormBorderStyle::bsNone && !f.ChildWindow && !f.MDIChild;
    const bool hasCaption = f.Caption && !borderless;
    int caption = m.SysCaptionHeight;
    // UseSysCaptionHeight makes the system caption plus 4 a floor: a skin height of 20 with a
    // caption of 19 gives max(20, 23) = 23.
    if (f.ExtendedTitleHeight > 0)
        caption = f.UseSysCaptionHeight ? std::max(f.ExtendedTitleHeight, m.SysCaptionHeight + 4) : f.ExtendedTitleHeight;
    // A minimized form keeps a caption height even without WS_CAPTION.
    m.CaptionHeight = hasCaption || f.Minimized ? caption : 0;
    m.BorderLeft = m.BorderRight = m.FrameWidth;
    m.BorderBottom = m.BottomFrameWidth;
    m.MenuLines = f.MenuLines;
    m.MenuLineHeight = f.MenuLines > 0 ? f.CyMenu - 1 : 0;

    // A form without caption loses the bottom border from the top offset only
    // when it has a border at all.
    const int bottomOfTop = hasCaption || f.Border ? m.BorderBottom : 0;
    // E.g. a window 300 high, client 250 and border 4 give 46; clamped so it never goes negative.
    m.TopOffset = std::max(0, f.Window.cy - f.Client.cy - bottomOfTop);
    if (f.Minimized)
        m.TopOffset += m.BottomFrameWidth;
    m.ClientX = (f.Window.cx - f.Client.cx) / 2;
    // Unlike TopOffset, ClientY subtracts the bottom border only when WS_BORDER is set.
    m.ClientY = f.Window.cy - f.Client.cy - (f.Border ? m.BorderBottom : 0);

    m.ImageWidth = f.Window.cx;
    // A minimized form other than the main form gets an image only frame plus caption plus 2 high.
    m.ImageHeight = f.Minimized && !f.MainForm ? m.FrameWidth + m.CaptionHeight + 2 : f.Window.cy;

    // A TitleIcon width set by the caller wins over the automatic size.
    const bool iconShown = HasLargeTitleIcons(f.BorderStyle) && f.ShowAppIcon && f.HasSysMenu && m.CaptionHeight > 0;
    if (!iconShown)
        m.IconSize = 0;
    else if (f.TitleIcon.cx > 0)
        m.IconSize = f.TitleIcon.cx;
    else
        m.IconSize = AutomaticIconSize(m.CaptionHeight);
    return m;
}

TvkFrameFacts FrameFactsOf(TCustomForm& form, bool hasSysMenu, bool showAppIcon, TSize titleIcon) {
    TvkFrameFacts f;
    f.BorderStyle = form.BorderStyle();
    f.ChildWindow = form.Parent() != nullptr;
    f.MDIChild = form.FormStyle() == TFormStyle::fsMDIChild;
    f.MainForm = Application().MainForm() == &form;
    f.HasSysMenu = hasSysMenu;
    f.ShowAppIcon = showAppIcon;
    f.TitleIcon = titleIcon;
    // Read once and kept, as the frame painting asks for them on every paint.
    static const TvkFrameFacts system = [] {
        TvkFrameFacts s;
        s.CxFrame = GetSystemMetrics(SM_CXFRAME);
        s.CxDlgFrame = GetSystemMetrics(SM_CXDLGFRAME);
        s.CyCaption = GetSystemMetrics(SM_CYCAPTION);
        s.CySmCaption = GetSystemMetrics(SM_CYSMCAPTION);
        s.CyMenu = GetSystemMetrics(SM_CYMENU);
        return s;
    }();
    f.CxFrame = system.CxFrame;
    f.CxDlgFrame = system.CxDlgFrame;
    f.CyCaption = system.CyCaption;
    f.CySmCaption = system.CySmCaption;
    f.CyMenu = system.CyMenu;
    // Without a handle no style can be read: window and client are both the form's size, and the
    // style flags, states and menu lines keep their defaults.
    if (!form.HandleAllocated()) {
        f.Window = TSize{form.Width(), form.Height()};
        f.Client = f.Window;
        return f;
    }
    const HWND wnd = form.Handle();
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    f.ThickFrame = (style & WS_THICKFRAME) != 0;
    f.Border = (style & WS_BORDER) != 0;
    f.Caption = (style & WS_CAPTION) == WS_CAPTION;
    f.Minimized = IsIconic(wnd) != FALSE;
    f.Maximized = IsZoomed(wnd) != FALSE;
    RECT wr{}, cr{};
    GetWindowRect(wnd, &wr);
    GetClientRect(wnd, &cr);
    f.Window = TSize{wr.right - wr.left, wr.bottom - wr.top};
    f.Client = TSize{cr.right, cr.bottom};
    // The menu bar is the form's own only when it is not merged into another.
    TMainMenu* menu = form.Menu();
    const bool ownMenu = menu && !menu->AutoMerge() && menu->Items().Count() > 0 && !f.MDIChild &&
                         f.BorderStyle != TFormBorderStyle::bsDialog && GetMenu(wnd) != nullptr;
    if (ownMenu) {
        // At least 1, so the division below never divides by zero.
        const int line = std::max(1, f.CyMenu - 1);
        RECT first{};
        int lines = 1;
        if (GetMenuItemRect(wnd, GetMenu(wnd), 0, &first)) {
            POINT origin{0, 0};
            ClientToScreen(wnd, &origin);
            // The bar ends where the client area starts; items below the
            // first line's bottom make further lines.
            const int barBottom = origin.y;
            lines += std::max(0, int((barBottom - first.bottom) / line));
        }
        f.MenuLines = lines;
    }
    return f;
}

int HitTestFrame(const TvkHitLayout& l, TPoint p) {
    // Buttons win over the sizing edges and the title, in layout order; a code-0 button is
    // skipped, not a stop.
    for (const TvkHitButton& b : l.Buttons)
        if (b.Code != 0 && Inside(b.Rect, p))
            return b.Code;
    if (l.Sizing) {
        const int f = l.FrameWidth;
        const bool left = p.X < f, right = p.X >= l.Window.cx - f;
        if (p.Y < f)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (p.Y >= l.Window.cy - f)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    if (p.Y >= 0 && p.Y < l.TitleBottom)
        return Inside(l.Icon, p) ? HTSYSMENU : HTCAPTION;
    if (Inside(l.MenuBand, p))
        return HTMENU;
    // The grip answers for every point right of and below its top-left corner, not only inside its
    // rectangle.
    if (!l.Grip.IsEmpty() && p.X >= l.Grip.Left && p.Y >= l.Grip.Top)
        return HTBOTTOMRIGHT;
    return HTCLIENT;
}

TvkFont NonClientFont(LOGFONTW NONCLIENTMETRICSW::*which) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    TvkFont font;
    // On failure the default TvkFont comes back; weights from FW_SEMIBOLD (600) up count as bold.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        const LOGFONTW& f = ncm.*which;
        font.Name = Narrow(f.lfFaceName, int(wcslen(f.lfFaceName)));
        font.Height = f.lfHeight;
        font.Bold = f.lfWeight >= FW_SEMIBOLD;
        font.Italic = f.lfItalic != 0;
    }
    return font;
}

} // namespace vk
