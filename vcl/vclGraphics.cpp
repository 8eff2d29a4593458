/*
 * Implements fonts, brushes and pens, and the canvas that draws with them on a device context.
 * Each graphics object keeps its settings in fields and builds its GDI handle only when Handle()
 * is first asked for. Setters that alter the handle call Changed, which detaches the cached handle
 * and fires OnChange. The canvas hooks the OnChange of its own font, brush and pen to deselect the
 * stale handle, so the next Require call selects a freshly built one. Drawing methods wrap their
 * work in Changing and Changed, and Lock, TryLock and Unlock wrap a mutex while counting holds.
 */
#include "vcl/vclGraphics.h"

#include "vcl/vclBitmap.h"
#include "vcl/vclText.h"

#include <cmath>

namespace vk {

// A negative color names a system color by its low byte: a negative value whose low byte is 5
// yields GetSysColor(5). Other values pass through unchanged.
TColor ColorToRGB(TColor color) {
    if (color < 0)
        return TColor(GetSysColor(color & 0xFF));
    return color;
}

// Passing false keeps the cached handle. The font color and pen mode use that, since RequireFont
// and RequirePen apply them to the context on every call.
void TGraphicsObject::Changed(bool handleChanges) {
    // Listeners already see the new state: a window told to use the font
    // gets a new handle, not the old one that is about to go. The old one is
    // deleted only after them, once every canvas has deselected it.
    TGdiHandle<HGDIOBJ> old(handleChanges ? DetachHandle() : nullptr);
    if (OnChange)
        OnChange(this);
}

// ------------------------------------------------------------------ TFont

TFont::TFont() {
    // cbSize must be filled in before the query, or SystemParametersInfoW rejects the structure.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        name_ = Narrow(metrics.lfMessageFont.lfFaceName);
        // A zero height leaves the member's default. A positive height is negated, so height_
        // always holds GDI's character-height form: 15 becomes -15.
        if (metrics.lfMessageFont.lfHeight != 0)
            height_ = metrics.lfMessageFont.lfHeight < 0 ? metrics.lfMessageFont.lfHeight
                                                          : -metrics.lfMessageFont.lfHeight;
    }
    // The screen DC gives the vertical DPI used by Size and SetSize. If GetDC fails,
    // pixelsPerInch_ keeps its default.
    TWindowDC screen(nullptr);
    if (screen.Get())
        pixelsPerInch_ = GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

void TFont::Assign(const TPersistent* source) {
    if (auto* f = dynamic_cast<const TFont*>(source)) {
        name_ = f->name_;
        // The height is rescaled from the source's DPI to this font's. For example, -16 at 96 DPI
        // copied into a 144 DPI font gives -16*144/96 = -24. A zero source DPI is read as 96.
        height_ = f->height_ * pixelsPerInch_ / (f->pixelsPerInch_ ? f->pixelsPerInch_ : 96);
        color_ = f->color_;
        style_ = f->style_;
        charset_ = f->charset_;
        pitch_ = f->pitch_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

// Compares settings only; neither handles nor DPI take part.
bool SameFont(const TFont& a, const TFont& b) {
    return a.name_ == b.name_ && a.height_ == b.height_ && a.color_ == b.color_ && a.style_ == b.style_ &&
           a.charset_ == b.charset_ && a.pitch_ == b.pitch_;
}

void TFont::SetName(const std::string& name) {
    // An empty name is ignored, so the face is never blank.
    if (name == name_ || name.empty())
        return;
    name_ = name;
    Changed();
}

// Converts pixels to points. A height of -16 at 96 DPI gives lround(-16*72/96) = -12, negated to
// 12.
int TFont::Size() const { return -static_cast<int>(std::lround(height_ * 72.0 / pixelsPerInch_)); }

// The inverse: 12 points at 96 DPI gives MulDiv(12, 96, 72) = 16, stored as -16.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetHeight(int pixels) {
    if (pixels == height_)
        return;
    height_ = pixels;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    // Color is applied with SetTextColor, not baked into the handle, so the handle stays.
    Changed(false);
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::SetCharset(BYTE charset) {
    if (charset == charset_)
        return;
    charset_ = charset;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    Changed();
}

// The handle is built once and then reused until Changed detaches it.
HFONT TFont::Handle() {
    if (!handle_) {
        LOGFONTW lf{};
        lf.lfHeight = height_;
        lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
        lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
        lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
        lf.lfCharSet = charset_;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = pitch_ == TFontPitch::fpFixed      ? FIXED_PITCH
                              : pitch_ == TFontPitch::fpVariable ? VARIABLE_PITCH
                                                                 : DEFAULT_PITCH;
        std::wstring face = Widen(name_);
        // At most LF_FACESIZE-1 characters are copied, and the zeroed struct keeps the last one as
        // terminator. Longer names are cut.
        wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        handle_.Reset(CreateFontIndirectW(&lf));
    }
    return handle_.Get();
}

// ------------------------------------------------------------------ TBrush, TPen

void TBrush::Assign(const TPersistent* source) {
    if (auto* b = dynamic_cast<const TBrush*>(source)) {
        color_ = b->color_;
        style_ = b->style_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

void TBrush::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    // Giving a clear brush a color turns it solid, so the color actually shows.
    if (style_ == TBrushStyle::bsClear)
        style_ = TBrushStyle::bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

HBRUSH TBrush::Handle() {
    if (!handle_) {
        // Indexed by the style's ordinal, so the order of this table must follow TBrushStyle.
        static constexpr int kHatch[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS,
                                         HS_DIAGCROSS};
        LOGBRUSH lb{};
        lb.lbColor = ColorToRGB(color_);
        switch (style_) {
        case TBrushStyle::bsSolid: lb.lbStyle = BS_SOLID; break;
        case TBrushStyle::bsClear: lb.lbStyle = BS_HOLLOW; break;
        default:
            lb.lbStyle = BS_HATCHED;
            lb.lbHatch = kHatch[int(style_)];
            break;
        }
        handle_.Reset(CreateBrushIndirect(&lb));
    }
    return handle_.Get();
}

void TPen::Assign(const TPersistent* source) {
    if (auto* p = dynamic_cast<const TPen*>(source)) {
        color_ = p->color_;
        width_ = p->width_;
        style_ = p->style_;
        mode_ = p->mode_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

void TPen::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TPen::SetWidth(int width) {
    // Negative widths are ignored.
    if (width == width_ || width < 0)
        return;
    width_ = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TPen::SetMode(TPenMode mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    // The mode is applied by SetROP2 in RequirePen, so the pen handle is kept.
    Changed(false);
}

HPEN TPen::Handle() {
    if (!handle_) {
        // Indexed by the style's ordinal, so the order must follow TPenStyle.
        static constexpr int kStyle[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL,
                                         PS_INSIDEFRAME};
        handle_.Reset(CreatePen(kStyle[int(style_)], width_, ColorToRGB(color_)));
    }
    return handle_.Get();
}

// ------------------------------------------------------------------ TCanvas

TCanvas::TCanvas() {
    // When a tool changes, the context gets its original object back before Changed deletes the
    // old handle. Clearing the flag makes the next Require call select the new handle.
    font_.OnChange = [this](TObject*) {
        if (fontSelected_) {
            SelectObject(dc_, oldFont_);
            fontSelected_ = false;
        }
    };
    brush_.OnChange = [this](TObject*) {
        if (brushSelected_) {
            SelectObject(dc_, oldBrush_);
            brushSelected_ = false;
        }
    };
    pen_.OnChange = [this](TObject*) {
        if (penSelected_) {
            SelectObject(dc_, oldPen_);
            penSelected_ = false;
        }
    };
}

// Puts the original objects back in the context before the font, brush and pen members are
// destroyed with their handles.
TCanvas::~TCanvas() { DeselectAll(); }

HDC TCanvas::Handle() {
    if (!dc_)
        CreateHandle();
    return dc_;
}

// Deselects from the old context first; the new context starts with nothing selected by this
// canvas.
void TCanvas::SetHandle(HDC dc) {
    if (dc == dc_)
        return;
    DeselectAll();
    dc_ = dc;
}

void TCanvas::DeselectAll() {
    // Without a context nothing can be selected, so there is nothing to undo.
    if (!dc_)
        return;
    if (fontSelected_)
        SelectObject(dc_, oldFont_);
    if (brushSelected_)
        SelectObject(dc_, oldBrush_);
    if (penSelected_)
        SelectObject(dc_, oldPen_);
    fontSelected_ = brushSelected_ = penSelected_ = false;
}

// oldFont_ is saved only on the first selection, so restoring always gives back the context's
// original font.
void TCanvas::RequireFont() {
    HDC dc = Handle();
    if (!fontSelected_) {
        oldFont_ = SelectObject(dc, font_.Handle());
        fontSelected_ = true;
    }
    // Set on every call because a color change keeps the font selected.
    SetTextColor(dc, ColorToRGB(font_.Color()));
}

void TCanvas::RequireBrush() {
    HDC dc = Handle();
    if (!brushSelected_) {
        oldBrush_ = SelectObject(dc, brush_.Handle());
        brushSelected_ = true;
    }
    // A clear brush makes text backgrounds transparent; any other brush paints them in its own
    // color.
    if (brush_.Style() == TBrushStyle::bsClear) {
        SetBkMode(dc, TRANSPARENT);
    } else {
        SetBkColor(dc, ColorToRGB(brush_.Color()));
        SetBkMode(dc, OPAQUE);
    }
}

void TCanvas::RequirePen() {
    HDC dc = Handle();
    if (!penSelected_) {
        oldPen_ = SelectObject(dc, pen_.Handle());
        penSelected_ = true;
    }
    static constexpr int kRop[] = {R2_COPYPEN, R2_NOT, R2_XORPEN, R2_MERGEPEN, R2_MASKPEN, R2_NOTXORPEN};
    SetROP2(dc, kRop[int(pen_.Mode())]);
}

void TCanvas::Changing() {
    if (OnChanging)
        OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange)
        OnChange(this);
}

// The brush is required too, because it sets the background color and mode behind the text.
void TCanvas::TextOut(int x, int y, const std::string& text) {
    Changing();
    RequireFont();
    RequireBrush();
    std::wstring w = Widen(text);
    ExtTextOutW(dc_, x, y, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    Changing();
    RequireFont();
    RequireBrush();
    std::wstring w = Widen(text);
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    // ETO_CLIPPED keeps the text inside rect. ETO_OPAQUE also fills rect with the background color
    // unless the brush is clear.
    UINT options = ETO_CLIPPED;
    if (brush_.Style() != TBrushStyle::bsClear)
        options |= ETO_OPAQUE;
    ExtTextOutW(dc_, x, y, options, &r, w.c_str(), static_cast<UINT>(w.size()), nullptr);
    Changed();
}

void TCanvas::TextRect(TRect& rect, const std::string& text, unsigned format) {
    Changing();
    RequireFont();
    RequireBrush();
    std::wstring w = Widen(text);
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    DrawTextW(dc_, w.c_str(), static_cast<int>(w.size()), &r, format);
    // With DT_CALCRECT, DrawTextW measures instead of drawing, and the measured rectangle is
    // written back to the caller.
    if (format & DT_CALCRECT)
        rect = Rect(r.left, r.top, r.right, r.bottom);
    Changed();
}

// Only measures, so it skips Changing and Changed.
TSize TCanvas::TextExtent(const std::string& text) {
    RequireFont();
    std::wstring w = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &size);
    return TSize{size.cx, size.cy};
}

void TCanvas::FillRect(const TRect& rect) {
    Changing();
    RequireBrush();
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(dc_, &r, brush_.Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Changing();
    RequireBrush();
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FrameRect(dc_, &r, brush_.Handle());
    Changed();
}

void TCanvas::Rectangle(const TRect& rect) {
    Changing();
    RequirePen();
    RequireBrush();
    ::Rectangle(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom);
    Changed();
}

void TCanvas::Ellipse(const TRect& rect) {
    Changing();
    RequirePen();
    RequireBrush();
    ::Ellipse(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom);
    Changed();
}

void TCanvas::RoundRect(const TRect& rect, int cornerWidth, int cornerHeight) {
    Changing();
    RequirePen();
    RequireBrush();
    ::RoundRect(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom, cornerWidth, cornerHeight);
    Changed();
}

// Draws nothing, so listeners are not told. Handle() still creates the context if needed.
void TCanvas::MoveTo(int x, int y) { MoveToEx(Handle(), x, y, nullptr); }

void TCanvas::LineTo(int x, int y) {
    Changing();
    RequirePen();
    ::LineTo(dc_, x, y);
    Changed();
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
    // An empty graphic returns before Changing, so listeners hear nothing.
    if (graphic.Empty())
        return;
    Changing();
    // The target has the graphic's own size, so it is drawn without stretching.
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic) {
    if (graphic.Empty())
        return;
    Changing();
    graphic.Draw(*this, rect);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    Changing();
    HDC dc = Handle();
    // COLORONCOLOR drops rows and columns when shrinking instead of blending them. When both
    // rectangles have the same size, the copy is 1:1.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), source.Handle(), sourceRect.Left,
               sourceRect.Top, sourceRect.Width(), sourceRect.Height(), SRCCOPY);
    Changed();
}

// Returns the context's RGB value as is; it never maps back to a system color.
TColor TCanvas::Pixel(int x, int y) { return TColor(GetPixel(Handle(), x, y)); }

void TCanvas::SetPixel(int x, int y, TColor color) {
    Changing();
    ::SetPixel(Handle(), x, y, ColorToRGB(color));
    Changed();
}

TRect TCanvas::ClipRect() {
    RECT r{};
    GetClipBox(Handle(), &r);
    return Rect(r.left, r.top, r.right, r.bottom);
}

// lockCount_ counts the current holds. Each Unlock must pair with a Lock or a successful TryLock.
void TCanvas::Lock() {
    lock_.lock();
    ++lockCount_;
}

bool TCanvas::TryLock() {
    if (!lock_.try_lock())
        return false;
    ++lockCount_;
    return true;
}

void TCanvas::Unlock() {
    --lockCount_;
    lock_.unlock();
}

} // namespace vk
