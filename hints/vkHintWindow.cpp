/*
 * Renders each hint as one 32-bit picture and shows it through a layered pop-up window with
 * per-pixel alpha. CalcHintRect chooses the look (skin section or template), measures the text and
 * sizes the window. ActivateHint then places it on the cursor's monitor, renders into content_,
 * premultiplies that into layered_ and pushes it to the screen, fading in when the manager asks
 * for animation. Skinned hints also get a window region cut from the skin's key colour, which is
 * rebuilt on WM_NCPAINT. caption_, readingOrder_, font_, skinSection_ and contentSize_ are set
 * while measuring and reused while showing, so ActivateHint measures again whenever they no longer
 * match the hint.
 */
#include "hints/vkHintWindow.h"

#include "framework/sHtmlParse.h"
#include "framework/sMessages.h"
#include "framework/sSkinText.h"
#include "hints/vkDuridOzire.h"
#include "hints/vkHintPicture.h"
#include "paint/sGraphUtils.h"
#include "paint/vkHintPlacement.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <cmath>

namespace vk {

namespace {

using TUpdateLayered = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

// Looks up UpdateLayeredWindow at run time. The static is initialised on the first call only, and
// later calls reuse the pointer. It stays nullptr when user32 is not loaded or lacks the entry.
TUpdateLayered UpdateLayeredEntry() {
    static const TUpdateLayered entry = [] {
        HMODULE user = GetModuleHandleW(L"user32.dll");
        return user ? reinterpret_cast<TUpdateLayered>(
                          reinterpret_cast<void*>(GetProcAddress(user, "UpdateLayeredWindow")))
                    : nullptr;
    }();
    return entry;
}

// Fading needs a system newer than version 5.0.
bool FadingSupported() {
    // GetVersion keeps the major version in the low byte of its low word and the minor version in
    // the high byte. For example, 6.1 passes, while 5.0 gives major 5, minor 0 and fails.
    const DWORD version = GetVersion();
    const int major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
    return major > 5 || (major == 5 && minor > 0);
}

// Measuring and drawing use the same flags, so the measured box fits the drawn text.
constexpr unsigned kTextFlags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
// A fade-in runs kFadeSteps steps of kFadeStepMs each: 31 × 8 = 248 ms of waiting, plus drawing
// time.
constexpr int kFadeSteps = 31;
constexpr unsigned kFadeStepMs = 8;

// Bounds of the monitor nearest the point. If the monitor info cannot be read, the primary
// screen's size at the origin is used instead.
TRect MonitorAt(TPoint point) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromPoint(POINT{point.X, point.Y}, MONITOR_DEFAULTTONEAREST), &info))
        return Rect(info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom);
    return Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// The system's hint font (the status font of the non-client metrics).
void AssignScreenHintFont(TFont& font) {
    // If the metrics cannot be read, the font is left as it was.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return;
    const LOGFONTW& lf = metrics.lfStatusFont;
    font.SetName(Narrow(lf.lfFaceName));
    font.SetHeight(lf.lfHeight);
    // Bold only from FW_BOLD upward, so lighter heavy weights such as semibold read as regular.
    font.SetStyle((lf.lfWeight >= FW_BOLD ? unsigned(fsBold) : 0u) | (lf.lfItalic ? unsigned(fsItalic) : 0u));
    font.SetColor(GetSysColor(COLOR_INFOTEXT));
}

// A hint larger than its monitor shows nothing more: the picture stays
// within the monitor whatever the text asks for.
TSize WithinMonitor(TSize size, TPoint origin) {
    const TRect monitor = MonitorAt(origin);
    // Each side is clamped between 1 and the monitor's side (itself at least 1). For example, 5000
    // × 0 on a 1920 × 1080 monitor becomes 1920 × 1.
    return TSize{std::clamp(size.cx, 1, std::max(1, monitor.Width())), std::clamp(size.cy, 1, std::max(1, monitor.Height()))};
}

// A hint reads in the order of the control it is about; a control without a
// window reads as the windowed control it sits on.
unsigned ReadingOrderOf(TControl* control) {
    // Walks up the parents to the first windowed control whose handle exists and takes its
    // WS_EX_RTLREADING bit. A null control, or a chain with no allocated handle, reads left to
    // right.
    for (TControl* c = control; c; c = c->Parent())
        if (auto* windowed = dynamic_cast<TWinControl*>(c); windowed && windowed->HandleAllocated())
            return (GetWindowLongPtrW(windowed->Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING) ? DT_RTLREADING : 0u;
    return 0;
}

// The canvas's text-out reads in the same order while an HTML hint is laid out.
class TvkReadingOrderScope {
public:
    // With order 0 no DC is kept and nothing is changed. SetTextAlign answers the previous
    // alignment, which the destructor puts back.
    TvkReadingOrderScope(HDC dc, unsigned order) : dc_(order ? dc : nullptr) {
        if (dc_)
            old_ = SetTextAlign(dc_, GetTextAlign(dc_) | TA_RTLREADING);
    }
    ~TvkReadingOrderScope() {
        // GDI_ERROR means the alignment was never changed or could not be, so there is nothing to
        // restore.
        if (dc_ && old_ != GDI_ERROR)
            SetTextAlign(dc_, old_);
    }
    TvkReadingOrderScope(const TvkReadingOrderScope&) = delete;
    TvkReadingOrderScope& operator=(const TvkReadingOrderScope&) = delete;

private:
    HDC dc_;
    UINT old_ = GDI_ERROR;
};

} // namespace

bool LayeredHintsAvailable() { return UpdateLayeredEntry() != nullptr; }

// ---------------------------------------------------------------- custom hint window

TvkCustomHintWindow::TvkCustomHintWindow(TComponent* owner) : THintWindow(owner) {
    SetTag(-98);
    // Both bitmaps are 32-bit so the pictures carry alpha. measure_ only supplies a canvas for
    // measuring, so one pixel is enough.
    content_.SetPixelFormat(TPixelFormat::pf32bit);
    measure_.SetPixelFormat(TPixelFormat::pf32bit);
    measure_.SetSize(1, 1);
}

TvkCustomHintWindow::~TvkCustomHintWindow() = default;

TsDuridOzire* TvkCustomHintWindow::Manager() const { return TsDuridOzire::Current(); }

void TvkCustomHintWindow::CreateParams(TCreateParams& params) {
    THintWindow::CreateParams(params);
    // Replaces the base style entirely, leaving a bare pop-up. The layered bit is what lets
    // UpdateLayered supply the whole picture.
    params.Style = WS_POPUP;
    params.ExStyle |= WS_EX_LAYERED;
}

void TvkCustomHintWindow::CreateWnd() {
    THintWindow::CreateWnd();
    // If the base creation path dropped the layered bit, it is put back once the handle exists,
    // since UpdateLayeredWindow works only on layered windows.
    const LONG_PTR ex = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED))
        SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex | WS_EX_LAYERED);
}

void TvkCustomHintWindow::WndProc(TMessage& message) {
    switch (message.Msg) {
    // Background erasing is reported as done, since the layered picture covers the whole window.
    case WM_ERASEBKGND: message.Result = 1; return;
    case WM_NCPAINT:
        // Nothing is drawn, but the window may have been sized since the
        // hint was rendered: its shape follows the size it has now.
        RebuildRegion();
        message.Result = 0;
        return;
    case WM_PAINT: {
        // The picture belongs to the layered window; nothing to paint here.
        ValidateRect(Handle(), nullptr);
        message.Result = 0;
        return;
    }
    default: break;
    }
    if (IsSkinMessage(message)) {
        // Skin controls asking whether this window is transparent are told yes.
        if (CommandOf(message) == SkinCommand::QueryTransparent) {
            message.LParam = 1;
            message.Result = 1;
            return;
        }
        if (CommandOf(message) == SkinCommand::GetBackground) {
            // Skin drawing that asks for the background is handed the hint's own rendered picture
            // as a cache, whole and at offset 0.
            if (auto* info = SkinCommandPointer<TvkBackgroundInfo>(message)) {
                info->Bmp = &content_.Image();
                info->BgType = TvkBgKind::btCache;
                info->Offset_X = info->Offset_Y = 0;
                info->R = Rect(0, 0, content_.Width(), content_.Height());
            }
            message.Result = 0;
            return;
        }
    }
    THintWindow::WndProc(message);
}

void TvkCustomHintWindow::ChooseLook() {
    TsDuridOzire* m = Manager();
    RoZiroVudediz* skinManager = nullptr;
    // A section index of 0 or above makes the hint skinned (FromSkin). Without a manager it is -1
    // and font_ stays as it was.
    skinSection_ = m ? m->SkinSectionIndex(skinManager) : -1;
    if (skinSection_ >= 0) {
        // Asking the system costs a server call; its hint font is read once.
        if (!screenFontRead_)
            AssignScreenHintFont(screenFont_);
        // Set even when the system call failed, so a failed read is not retried and screenFont_
        // keeps its earlier values.
        screenFontRead_ = true;
        font_.Assign(&screenFont_);
    }
    else if (m)
        font_.Assign(&m->CurrentTemplate().Font());
}

TSize TvkCustomHintWindow::ContentSize(const std::string& hint, int maxWidth) {
    TsDuridOzire* m = Manager();
    // A hint frame decides its own size, whatever the text.
    if (TFrame* frame = m->HintFrame())
        return TSize{frame->Width(), frame->Height()};
    // A maxWidth of 0 or less lets the text wrap at the screen's width.
    const int width = maxWidth > 0 ? maxWidth : Screen().Width();
    TCanvas& canvas = measure_.Canvas();
    canvas.Font().Assign(&font_);
    if (m->HTMLMode()) {
        // HTML is laid out in a zero-height box of the given width, using the same reading order
        // as when it is drawn. The layout's right and bottom edges give the size.
        TvkReadingOrderScope order(canvas.Handle(), readingOrder_);
        TsHtml html;
        html.Init(&measure_, hint, Rect(0, 0, width, 0));
        TRect r;
        try {
            r = html.Render();
        } catch (const EConvertError&) {
            r = html.Result(); // what was laid out up to the bad value
        }
        return TSize{r.Right, r.Bottom};
    }
    TRect r = Rect(0, 0, width, 0);
    // DT_CALCRECT only measures. The rectangle's bottom grows to the wrapped text's height, and
    // its right edge follows the widest line.
    canvas.TextRect(r, hint, kTextFlags | readingOrder_ | DT_CALCRECT);
    return TSize{r.Width(), r.Height()};
}

// The base adds nothing for any direction: the content size is the window size.
TSize TvkCustomHintWindow::TemplateSize(TSize content, int) { return content; }

TRect TvkCustomHintWindow::PaintTemplate(TvkBitmap& target) { return Rect(0, 0, target.Width(), target.Height()); }

TSize TvkCustomHintWindow::SizeFor(TSize content) {
    TsDuridOzire* m = Manager();
    TSize size = content;
    // Skinned hints add the border widths of the section's BORDERSMASK plus 4 pixels of padding on
    // each side, matching the text inset in PaintFromSkin. Without a valid mask only the padding
    // is added.
    if (FromSkin()) {
        RoZiroVudediz* skinManager = nullptr;
        m->SkinSectionIndex(skinManager);
        const TvkSkin& skin = skinManager->Skin();
        const TsGeneralData& section = skin.Sections[std::size_t(skinSection_)];
        const int mask = skin.MaskIndexOf(skinSection_, section.SectionName, "BORDERSMASK");
        int l = 0, t = 0, r = 0, b = 0;
        if (skin.IsValidMaskIndex(mask)) {
            const TsMaskData& item = skin.Masks[std::size_t(mask)];
            l = item.WL, t = item.WT, r = item.WR, b = item.WB;
        }
        // Sums are made in 64 bits and saturated, so huge content cannot wrap round to a negative
        // size.
        size.cx = SaturateInt(std::int64_t(size.cx) + l + r + 8);
        size.cy = SaturateInt(std::int64_t(size.cy) + t + b + 8);
    } else {
        size = TemplateSize(content, 0);
        // Template hints are first sized for direction 0. Placement may choose another corner,
        // whose picture can have other margins, so the size is taken again for that direction. The
        // chosen direction is stored in the manager.
        const TPoint cursor = m->HintOrigin();
        const TRect monitor = MonitorAt(TPoint{HintRectAt(cursor, size, m->Direction()).Left,
                                               HintRectAt(cursor, size, m->Direction()).Top});
        const TvkHintPlace place = PlaceHint(cursor, size, m->Direction(), monitor, true);
        m->SetDirection(place.Direction);
        if (place.Direction != 0)
            size = TemplateSize(content, place.Direction);
    }
    return WithinMonitor(size, m->HintOrigin());
}

TRect TvkCustomHintWindow::CalcHintRect(int maxWidth, const std::string& hint) {
    TsDuridOzire* m = Manager();
    // Without a manager the stock hint window does the measuring.
    if (!m)
        return THintWindow::CalcHintRect(maxWidth, hint);
    // Order matters: ContentSize needs the caption and reading order, and ChooseLook must set
    // font_ and skinSection_ before measuring and sizing.
    caption_ = hint;
    readingOrder_ = ReadingOrderOf(Application().HintControl());
    ChooseLook();
    contentSize_ = ContentSize(hint, m->MaxWidth());
    const TSize size = SizeFor(contentSize_);
    // Only the size matters here; ActivateHint places the window itself.
    return Rect(0, 0, size.cx, size.cy);
}

void TvkCustomHintWindow::DrawContent(TRect rect, bool skinText) {
    TsDuridOzire* m = Manager();
    TCanvas& canvas = content_.Canvas();
    // With a frame no text is drawn. The frame is moved to the text rectangle, parented to this
    // window and painted into the picture.
    if (TFrame* frame = m->HintFrame()) {
        // The frame paints itself into the picture; it needs a window for that.
        frame->SetBounds(rect.Left, rect.Top, frame->Width(), frame->Height());
        frame->SetParent(this);
        frame->PaintTo(canvas.Handle(), rect.Left, rect.Top);
        return;
    }
    canvas.Font().Assign(&font_);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    RoZiroVudediz* skinManager = nullptr;
    if (skinText)
        m->SkinSectionIndex(skinManager);
    if (m->HTMLMode()) {
        if (skinText)
            canvas.Font().SetColor(skinManager->Skin().Sections[std::size_t(skinSection_)].FontColor[0]);
        TvkReadingOrderScope order(canvas.Handle(), readingOrder_);
        TsHtml html;
        html.Init(&content_, caption_, rect);
        try {
            html.Render();
        } catch (const EConvertError&) {
            // Drawn as far as the text could be read.
        }
        return;
    }
    // Centred vertically as well: word-broken text ignores DT_VCENTER.
    TRect measured = rect;
    const unsigned flags = kTextFlags | readingOrder_;
    // Measures into a copy so the drawing rectangle keeps its full width.
    canvas.TextRect(measured, caption_, flags | DT_CALCRECT);
    TRect r = rect;
    // Example: a 40-pixel-high box holding 16 pixels of text moves the text down 12. Text taller
    // than the box stays at the top.
    r.Top += std::max(0, (rect.Height() - measured.Height()) / 2);
    // Skinned text goes through the skin's section writer with tab expansion added.
    if (skinText)
        WriteSectionText(canvas, caption_, true, skinManager, false, skinSection_, flags | DT_EXPANDTABS, r);
    else
        canvas.TextRect(r, caption_, flags);
}

void TvkCustomHintWindow::PaintFromSkin(TSize size) {
    TsDuridOzire* m = Manager();
    RoZiroVudediz* skinManager = nullptr;
    m->SkinSectionIndex(skinManager);
    const TvkSkin& skin = skinManager->Skin();
    const TsGeneralData& section = skin.Sections[std::size_t(skinSection_)];
    TvkBitmap& image = content_.Image();
    // The section's EDIT part fills the picture, leaving clKeyColor wherever the border leaves the
    // outside uncovered.
    PaintSectionByName(image, section.SectionName, "EDIT", clKeyColor, &skin, 0);
    // The key colour left by the border's corners is the outside.
    const TvkHintShape shape = KeyedShape(image);
    const int mask = skin.MaskIndexOf(skinSection_, section.SectionName, "BORDERSMASK");
    // Text inset is 4 pixels, plus the mask's border widths when the mask is valid; this mirrors
    // what SizeFor adds.
    TRect text = Rect(4, 4, size.cx - 4, size.cy - 4);
    if (skin.IsValidMaskIndex(mask)) {
        const TsMaskData& item = skin.Masks[std::size_t(mask)];
        text = Rect(item.WL + 4, item.WT + 4, size.cx - item.WR - 4, size.cy - item.WB - 4);
    }
    DrawContent(text, true);
    // GDI may batch drawing. The flush makes the text reach the bitmap before ApplyShape reads its
    // pixels.
    GdiFlush();
    ApplyShape(image, shape);
    // The window takes the mask's shape as well, so clicks and the shadow follow it.
    SetRegion(shape);
}

void TvkCustomHintWindow::SetRegion(const TvkHintShape& shape) {
    // On success SetWindowRgn owns the region; only on failure is it deleted here. The call is
    // skipped when neither a new nor an old region exists, and a null region removes an old one.
    HRGN region = RegionOfShape(shape);
    if (region || hasRegion_) {
        if (!SetWindowRgn(Handle(), region, FALSE) && region)
            DeleteObject(region);
        hasRegion_ = region != nullptr;
    }
}

void TvkCustomHintWindow::RebuildRegion() {
    // The flag stops re-entry while a region is being built. Without a handle there is no window
    // to shape.
    if (rebuildingRegion_ || !HandleAllocated())
        return;
    RECT client{};
    GetClientRect(Handle(), &client);
    TsDuridOzire* m = Manager();
    RoZiroVudediz* skinManager = nullptr;
    // The skin may have changed since the hint was rendered: the section is looked up again.
    const int section = m ? m->SkinSectionIndex(skinManager) : -1;
    // Template hints (no section), a missing skin manager or an empty client area keep the current
    // region.
    if (section < 0 || !skinManager || client.right <= 0 || client.bottom <= 0)
        return;
    rebuildingRegion_ = true;
    try {
        const TvkSkin& skin = skinManager->Skin();
        // A throwaway bitmap of the client size, painted only to read the key-colour shape.
        TvkBitmap work(client.right, client.bottom, TPixelFormat::pf32bit);
        PaintSectionByName(work, skin.Sections[std::size_t(section)].SectionName, "EDIT", clKeyColor, &skin, 0);
        SetRegion(KeyedShape(work));
    } catch (const std::exception&) {
        // A shape that cannot be built leaves the window's region as it was.
    }
    // Reset after success and after a caught std::exception alike.
    rebuildingRegion_ = false;
}

void TvkCustomHintWindow::Render(TSize size) {
    // content_ takes the placed window's size, and the picture is cleared before either kind of
    // drawing.
    content_.SetSize(size.cx, size.cy);
    TvkBitmap& image = content_.Image();
    ClearPicture(image);
    if (FromSkin()) {
        PaintFromSkin(size);
    } else {
        // Template hints have no region, so one left by an earlier skinned hint is removed, as
        // hasRegion_ records.
        if (hasRegion_)
            SetWindowRgn(Handle(), nullptr, FALSE);
        hasRegion_ = false;
        const TRect text = PaintTemplate(image);
        // A copy of the template picture taken before the text, whose alpha RestoreShapeAlpha puts
        // back afterwards.
        const TvkBitmap shape = image.Clone();
        DrawContent(text, false);
        GdiFlush();
        // The text leaves the shape's transparency as it was; without a
        // picture the text alone is the shape.
        RestoreShapeAlpha(image, shape, TemplateImage() && !TemplateImage()->Empty());
    }
    // UpdateLayeredWindow with ULW_ALPHA takes premultiplied colour, so the straight-alpha
    // content_ is converted into layered_.
    PremultiplyInto(layered_, image);
}

void TvkCustomHintWindow::UpdateLayered(BYTE opacity) {
    TsDuridOzire* m = Manager();
    // The manager's hook sees every frame, even when no layered update follows.
    if (m && m->OnLayeredUpdate)
        m->OnLayeredUpdate(layered_, opacity);
    TUpdateLayered update = UpdateLayeredEntry();
    // Without the entry point or a rendered picture, nothing reaches the screen.
    if (!update || layered_.Empty())
        return;
    TWindowDC screen(nullptr);
    TvkMemoryDC source(layered_);
    POINT position{Left(), Top()};
    SIZE size{layered_.Width(), layered_.Height()};
    POINT from{0, 0};
    // Each pixel's own alpha is scaled by the constant opacity: 0 hides the picture, and 255 shows
    // it as rendered.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    // The screen position comes from the window's Left and Top, which ActivateHint sets through
    // SetBoundsRect.
    update(Handle(), screen.Get(), &position, &size, source.Handle(), &from, 0, &blend, ULW_ALPHA);
}

void TvkCustomHintWindow::SetShadow(bool on) {
    // shadow_ starts at -1, so the first call always writes the class style. Later calls write it
    // only when the wanted state differs.
    if (shadow_ == int(on))
        return;
    shadow_ = int(on);
    // The drop shadow is a class style, so the change reaches every window of this window class.
    const ULONG_PTR style = GetClassLongPtrW(Handle(), GCL_STYLE);
    const ULONG_PTR wanted = on ? style | CS_DROPSHADOW : style & ~ULONG_PTR(CS_DROPSHADOW);
    if (wanted != style)
        SetClassLongPtrW(Handle(), GCL_STYLE, LONG_PTR(wanted));
}

void TvkCustomHintWindow::ActivateHint(const TRect& rect, const std::string& hint) {
    TsDuridOzire* m = Manager();
    if (!m) {
        THintWindow::ActivateHint(rect, hint);
        return;
    }
    try {
        SetCaption(hint);
        // The proposed rectangle is used only when it was measured for this text and reading
        // order; otherwise the hint is measured again.
        TSize size{rect.Width(), rect.Height()};
        if (hint != caption_ || size.cx <= 0 || size.cy <= 0 ||
            ReadingOrderOf(Application().HintControl()) != readingOrder_) {
            const TRect measured = CalcHintRect(m->MaxWidth(), hint);
            size = TSize{measured.Width(), measured.Height()};
        }
        const TPoint cursor = m->HintOrigin();
        // Only template hints may switch corner during placement; skinned hints keep one size for
        // every direction.
        const bool template_ = !FromSkin();
        const TRect first = HintRectAt(cursor, size, m->Direction());
        TvkHintPlace place = PlaceHint(cursor, size, m->Direction(), MonitorAt(TPoint{first.Left, first.Top}), template_);
        if (template_ && place.Direction != m->Direction()) {
            // Another corner: its picture may have another size.
            size = WithinMonitor(TemplateSize(contentSize_, place.Direction), cursor);
            // Placed again with the new size, on the monitor of the rectangle just chosen.
            place = PlaceHint(cursor, size, place.Direction, MonitorAt(TPoint{place.Rect.Left, place.Rect.Top}), true);
        }
        m->SetDirection(place.Direction);
        direction_ = place.Direction;
        // Read before the window is moved and shown, so the fade plays only for a hint that was
        // not already on screen.
        const bool wasVisible = HandleAllocated() && IsWindowVisible(Handle());
        SetBoundsRect(place.Rect);
        HWND window = Handle();
        // Kept above other windows and shown without taking focus.
        SetWindowPos(window, HWND_TOPMOST, place.Rect.Left, place.Rect.Top, place.Rect.Width(), place.Rect.Height(),
                     SWP_NOACTIVATE);
        // Only skinned hints get the class drop shadow, and only where layered windows exist.
        SetShadow(!template_ && LayeredHintsAvailable());
        Render(TSize{place.Rect.Width(), place.Rect.Height()});
        // The frame has been painted into the picture and is no longer needed.
        m->FreeHintFrame();
        double opacity = 255;
        if (!template_) {
            RoZiroVudediz* skinManager = nullptr;
            m->SkinSectionIndex(skinManager);
            const int t = skinManager->Skin().Sections[std::size_t(skinSection_)].Transparency;
            // Section transparency is a percentage, clamped to 0..100. For example, 20 gives (100
            // - 20) × 2.55 = 204.
            opacity = (100 - std::clamp(t, 0, 100)) * 2.55;
        }
        if (m->Animated() && FadingSupported() && !wasVisible) {
            UpdateLayered(0);
            ShowWindow(window, SW_SHOWNOACTIVATE);
            double reached = 0;
            for (int step = 0; step < kFadeSteps; ++step) {
                if (m->FadeWait)
                    m->FadeWait(kFadeStepMs);
                else
                    Sleep(kFadeStepMs);
                // Each step adds an equal share, so the last step reaches full opacity; with 204
                // the opacity rises by about 6.6 per step. The min keeps the value within a byte.
                reached += opacity / kFadeSteps;
                UpdateLayered(BYTE(std::lround(std::min(reached, 255.0))));
            }
        } else {
            // Without a fade, the picture is set before the window is shown, so it appears with
            // its picture already in place.
            UpdateLayered(BYTE(std::lround(opacity)));
            ShowWindow(window, SW_SHOWNOACTIVATE);
        }
        SetActive(true);
    } catch (const std::exception&) {
        // A hint that cannot be drawn is not shown; the application goes on.
        m->FreeHintFrame();
        ReleaseHandle();
    }
    // Runs after both success and failure, so the next hint starts without this origin.
    m->ClearHintOrigin();
}

// ---------------------------------------------------------------- template hint window

TSize TvkPngHintWindow::TemplateSize(TSize content, int direction) {
    TsDuridOzire* m = Manager();
    // Picks the manager's template picture for this corner and keeps it in image_, which
    // PaintTemplate and TemplateImage then use. This call must therefore come before painting.
    image_ = m ? &m->CurrentTemplate().ImageFor(direction) : nullptr;
    if (!image_)
        return content;
    const TvkBordersSizes& margins = image_->ClientMargins();
    // Example: content of 100 × 20 with margins 10, 8, 10, 8 and a 64 × 64 picture gives 120 × 36,
    // which is then raised to 120 × 64.
    const std::int64_t w = std::int64_t(content.cx) + margins.Left() + margins.Right();
    const std::int64_t h = std::int64_t(content.cy) + margins.Top() + margins.Bottom();
    return TSize{SaturateInt(std::max<std::int64_t>(w, image_->ImageWidth())),
                 SaturateInt(std::max<std::int64_t>(h, image_->ImageHeight()))};
}

TRect TvkPngHintWindow::PaintTemplate(TvkBitmap& target) {
    // Without a picture the whole bitmap is the text area.
    return image_ ? PaintHintTemplate(target, *image_) : Rect(0, 0, target.Width(), target.Height());
}

} // namespace vk
