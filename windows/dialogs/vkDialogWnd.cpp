/*
 * Paints a skinned frame and client background for the dialog window it wraps, and answers its
 * children's colour requests. WndProc routes each message. Non-client painting builds a
 * TvkFrameScene from the window's styles and system metrics and draws it through frame_. Erasing
 * copies the cached client image. WM_CTLCOLOR* messages go to CtlColor, which keeps one brush in
 * brush_. WM_PAINT is swallowed while suppressPaint_ holds, and LiftPaintSuppression clears it and
 * repaints everything. While the window is not skinned, every message goes straight to
 * TvkScrollWnd.
 */
#include "windows/dialogs/vkDialogWnd.h"

#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclText.h"
#include "windows/provider/vkFrameMetrics.h"
#include "windows/wrappers/vkEditWnd.h"

namespace vk {

TvkDialogWnd::TvkDialogWnd(const TvkWrapParams& params) : TvkScrollWnd(params) {}

TvkDialogWnd::~TvkDialogWnd() {
    // The brush made by CtlColor belongs to this window and lives until here, or until a new
    // colour replaces it.
    if (brush_)
        DeleteObject(brush_);
}

void TvkDialogWnd::LiftPaintSuppression() {
    // Only the first call repaints; later calls find the flag clear and return.
    if (!suppressPaint_)
        return;
    suppressPaint_ = false;
    // Everything is redrawn, frame and children included, because paints of the client were
    // dropped until now.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

TvkFrameScene TvkDialogWnd::Scene() {
    TvkFrameScene scene;
    const TvkSkin* skin = Skin();
    scene.Skin = skin;
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    scene.FormSection = SkinData().SectionIndex;
    const int title = skin->SectionIndexOf("FORMTITLE");
    // A section the skin lacks is stored as -1 rather than as an invalid index.
    scene.TitleSection = skin->IsValidSectionIndex(title) ? title : -1;
    const int caption = skin->SectionIndexOf("CAPTION");
    scene.CaptionSection = skin->IsValidSectionIndex(caption) ? caption : -1;
    TvkFrameFacts facts;
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    facts.ThickFrame = (style & WS_THICKFRAME) != 0;
    // Example: WS_THICKFRAME with WS_EX_TOOLWINDOW gives bsSizeToolWin, WS_THICKFRAME alone gives
    // bsSizeable, and neither gives bsDialog.
    facts.BorderStyle = facts.ThickFrame ? (tool ? TFormBorderStyle::bsSizeToolWin : TFormBorderStyle::bsSizeable)
                                         : (tool ? TFormBorderStyle::bsToolWindow : TFormBorderStyle::bsDialog);
    facts.Border = (style & WS_BORDER) != 0;
    // Both bits of WS_CAPTION must be set, so a dialog frame without WS_BORDER counts as no
    // caption.
    facts.Caption = (style & WS_CAPTION) == WS_CAPTION;
    facts.HasSysMenu = (style & WS_SYSMENU) != 0;
    facts.ShowAppIcon = false;
    const TSize window = WindowSize();
    facts.Window = window;
    facts.Client = ClientSize();
    facts.CxFrame = GetSystemMetrics(SM_CXFRAME);
    facts.CxDlgFrame = GetSystemMetrics(SM_CXDLGFRAME);
    facts.CyCaption = GetSystemMetrics(SM_CYCAPTION);
    facts.CySmCaption = GetSystemMetrics(SM_CYSMCAPTION);
    facts.CyMenu = GetSystemMetrics(SM_CYMENU);
    scene.Metrics = MeasureFrame(facts);
    scene.Active = active_;
    scene.Caption = CaptionText();
    TvkTitleFacts titleFacts;
    titleFacts.HasSysMenu = facts.HasSysMenu;
    titleFacts.BorderStyle = facts.BorderStyle;
    // Example: WS_SYSMENU with WS_MINIMIZEBOX gives biSystemMenu | biMinimize, and the maximize
    // and help buttons are left out.
    titleFacts.BorderIcons = (facts.HasSysMenu ? biSystemMenu : 0u) | ((style & WS_MINIMIZEBOX) ? biMinimize : 0u) |
                             ((style & WS_MAXIMIZEBOX) ? biMaximize : 0u) |
                             ((exStyle & WS_EX_CONTEXTHELP) ? biHelp : 0u);
    scene.Rules = TitleRulesOf(titleFacts);
    scene.Images = LookUpTitleImages(*skin, facts.BorderStyle, scene.Rules);
    // The scene points at buttons_, so the title buttons' state outlives each scene, and a scene
    // must not outlive this window.
    scene.System = &buttons_;
    scene.RightToLeft = (exStyle & WS_EX_LAYOUTRTL) != 0;
    return scene;
}

void TvkDialogWnd::PaintFrame(HDC dc) {
    if (!Skin())
        return;
    TvkFrameScene scene = Scene();
    const TSize size = FrameImageSize(scene);
    // With no positive width and height there is no frame image to make, and frame_ keeps the last
    // one painted.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // frame_ is kept after painting so that FrameImage can read it back.
    frame_.SetSize(size.cx, size.cy, TPixelFormat::pf32bit);
    PaintFrameImage(frame_, scene);
    CopyFrameToDC(frame_, Handle(), dc);
    // PaintBars draws over the copied image, so it comes last.
    PaintBars(dc);
}

void TvkDialogWnd::RedrawAfterRelease() {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool TvkDialogWnd::CtlColor(TMessage& m) {
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    HWND child = reinterpret_cast<HWND>(m.LParam);
    const TsGeneralData* s = Section();
    if (!s)
        return false;
    // The defaults come from the skin section: its Color for the background and its first font
    // colour for the text.
    TColor back = ColorToRGB(s->Color), text = ColorToRGB(s->FontColor[0]);
    // A child wrapped as an edit supplies its own colours for any of these messages.
    if (auto* edit = dynamic_cast<TvkEditWnd*>(TvkMainWnd::Find(child))) {
        back = ColorToRGB(edit->WindowColor());
        text = ColorToRGB(edit->TextColor());
    } else if (m.Msg == WM_CTLCOLOREDIT || m.Msg == WM_CTLCOLORLISTBOX) {
        return false; // plain edits and lists keep the window colours
    }
    // The brush is remade only when the colour changes. For example, several statics of one colour
    // share one brush, while an edit with another WindowColor replaces it.
    if (!brush_ || brushColor_ != back) {
        if (brush_)
            DeleteObject(brush_);
        brush_ = CreateSolidBrush(back);
        brushColor_ = back;
    }
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    // Returning the brush makes the control fill its background with it.
    m.Result = reinterpret_cast<LRESULT>(brush_);
    return true;
}

void TvkDialogWnd::WndProc(TMessage& m) {
    if (!Skinned()) {
        TvkScrollWnd::WndProc(m);
        return;
    }
    switch (m.Msg) {
    case WM_INITDIALOG:
    case WM_SHOWWINDOW:
        TvkScrollWnd::WndProc(m);
        // Processing stops here if the window is being hidden (WM_SHOWWINDOW with wParam 0) or if
        // the base handler destroyed it.
        if (Destroyed() || (m.Msg == WM_SHOWWINDOW && !m.WParam))
            return;
        RereadCaption(); // hooked while being made, before its caption was set
        // The callback lets the owner wrap the controls that exist by now.
        if (OnChildrenReady)
            OnChildrenReady();
        return;
    case WM_NCPAINT: {
        // The frame is painted on a window DC and the base is not called, so the system frame is
        // never drawn over it; the result is 0 either way.
        HDC dc = GetWindowDC(Handle());
        if (dc) {
            PaintFrame(dc);
            ReleaseDC(Handle(), dc);
        }
        m.Result = 0;
        return;
    }
    case WM_NCACTIVATE: {
        // The new active state is recorded before the base runs, so the redraw below paints the
        // matching caption look.
        active_ = m.WParam != 0;
        TMessage quiet{m.Msg, m.WParam, LPARAM(-1), 0}; // the platform keeps its caption drawing to itself
        TvkScrollWnd::WndProc(quiet);
        // The base's answer is passed on, so activation proceeds as the platform decides.
        m.Result = quiet.Result;
        if (!Destroyed())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return;
    }
    case WM_SETTEXT:
        // The base stores the text first, and the frame is then redrawn to show the new caption.
        TvkScrollWnd::WndProc(m);
        if (!Destroyed())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return;
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        // The result is 1 even when no cached image could be copied, so the system treats the
        // background as erased.
        TvkBitmap* cache = RebuildCache(true);
        if (dc && cache && !cache->Empty()) {
            TvkMemoryDC source(*cache);
            BitBlt(dc, 0, 0, cache->Width(), cache->Height(), source.Handle(), 0, 0, SRCCOPY);
        }
        m.Result = 1;
        return;
    }
    case WM_PAINT:
        if (suppressPaint_) {
            // Validating the client stops the system from sending WM_PAINT again until something
            // invalidates it.
            ValidateRect(Handle(), nullptr);
            m.Result = 0;
            return;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (CtlColor(m))
            return;
        break;
    default:
        break;
    }
    TvkScrollWnd::WndProc(m);
}

} // namespace vk
