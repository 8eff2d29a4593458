/*
 * Skinned window procedures and cache painting for push buttons, bit buttons, check and radio
 * buttons, and group boxes. TvkButtonBase sends the messages that make the platform draw a button
 * through CallQuietly, which turns redrawing off around the old procedure and then repaints the
 * skinned image at once. Paint messages are answered from the cache. The subclasses choose a state
 * index in SkinState, which PaintContent receives to draw glyph, caption, focus frame and disabled
 * dimming into the cache bitmap. The group box also overrides PaintBackground so the parent's
 * pixels show above its frame and behind its caption.
 */
#include "windows/wrappers/vkButtonWnds.h"

#include "framework/vkControlPaint.h"
#include "framework/vkDottedFrame.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclBitBtn.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclWinControl.h"

#include <algorithm>

namespace vk {

namespace {

// Raw style bits. Callers either mask the low four bits to get the button type or test single
// flags such as BS_MULTILINE.
LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

// Pixels of the parent's background under rect (the caption gap of a group box).
void RestoreParentPixels(TvkBitmap& cache, TRect rect, const TCacheInfo& ci, TPoint place) {
    // The rect is clipped to the cache before any copy, so a band wider than the window cannot
    // reach outside the bitmap; e.g. Rect(-2,0,500,16) on a 200-wide cache becomes
    // Rect(0,0,200,16).
    rect = Rect(std::max(0, rect.Left), std::max(0, rect.Top), std::min(cache.Width(), rect.Right),
                std::min(cache.Height(), rect.Bottom));
    if (rect.IsEmpty())
        return;
    // With a ready parent bitmap, pixels come from it at the cache-info origin plus this control's
    // place. Otherwise a flat colour is used, and the key colour is replaced by the button face
    // colour.
    if (ci.Ready && ci.Bmp)
        CopyPixels(cache, rect, *ci.Bmp, TPoint{ci.X + place.X + rect.Left, ci.Y + place.Y + rect.Top});
    else
        FillPixels(cache, rect, ColorToRGB(ci.FillColor == clKeyColor ? clBtnFace : ci.FillColor));
}

} // namespace

// ---------------------------------------------------------------- TvkButtonBase

bool TvkButtonBase::Pushed() const { return (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
// Both read the live state from the button on every call, so they reflect what the old procedure
// has just done.
bool TvkButtonBase::FocusShown() const { return (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_FOCUS) != 0; }

// The cached image is flagged as stale before a synchronous repaint; RDW_NOERASE skips
// WM_ERASEBKGND, which skinned buttons answer without drawing anyway.
void TvkButtonBase::RepaintNow() {
    SkinData().BackgroundChanged = true;
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
}

// Redrawing is only toggled for a visible window, so a hidden button gets neither WM_SETREDRAW nor
// a repaint.
void TvkButtonBase::CallQuietly(TMessage& m) {
    const bool visible = Visible();
    if (visible)
        CallOld(WM_SETREDRAW, FALSE, 0);
    if (Destroyed())
        return;
    TvkMainWnd::WndProc(m);
    // A click or key message can run handlers that destroy the window, so nothing more is sent
    // once that has happened.
    if (Destroyed())
        return;
    if (visible) {
        // Redrawing is switched back on before the repaint so the synchronous paint is not
        // suppressed; whatever the platform drew meanwhile never reached the screen.
        CallOld(WM_SETREDRAW, TRUE, 0);
        if (!Destroyed())
            RepaintNow();
    }
}

// Unskinned windows pass straight to the base procedure. Skinned ones answer painting and erasing
// themselves and route state-changing messages through CallQuietly.
void TvkButtonBase::WndProc(TMessage& m) {
    if (!Skinned()) {
        TvkMainWnd::WndProc(m);
        return;
    }
    switch (m.Msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        // WM_PAINT of a hidden window is left to the default path unless a print target is set;
        // WM_PRINTCLIENT is always tried from the cache.
        if (!Visible() && m.Msg == WM_PAINT && !SkinData().PrintTarget)
            break;
        // When the cache cannot serve the paint, the message falls through to the default handling
        // below.
        if (PaintFromCache(m))
            return;
        break;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
    case WM_UPDATEUISTATE:
        // Returning 1 without drawing keeps the platform from erasing the background or painting
        // the frame and focus cues over the skinned image.
        m.Result = 1;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // HasFocus is set before the quiet call, so the skin data already agrees with the button
        // when the repaint at its end runs.
        SkinData().HasFocus = m.Msg == WM_SETFOCUS;
        CallQuietly(m);
        return;
    case WM_ENABLE:
    case WM_SETTEXT:
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETSTYLE:
    case BM_CLICK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
    case CM_TEXTCHANGED:
        // Each of these can make the platform redraw the button at once (pressed look, check mark,
        // text, enabled look), so they run with redrawing off.
        CallQuietly(m);
        return;
    case WM_MOUSEMOVE:
        if (GetCapture() == Handle()) { // the platform tracks the pushed look by drawing
            CallQuietly(m);
            // Hover tracking runs only if the quiet call left the window alive.
            if (!Destroyed())
                TrackHover();
            return;
        }
        break;
    default:
        break;
    }
    TvkMainWnd::WndProc(m);
}

// ---------------------------------------------------------------- TvkBtnWnd

bool TvkBtnWnd::IsDefault() const {
    // With a component-layer control, the whole four-bit type must equal BS_DEFPUSHBUTTON. Without
    // one, only the low bit is tested, which BS_DEFPUSHBUTTON (value 1) sets.
    const LONG_PTR style = StyleOf(Handle());
    return Control() ? (style & 0xF) == BS_DEFPUSHBUTTON : (style & 1) != 0;
}

// Pushed wins even on a disabled button. An enabled default button that is not hot still gets
// state 1, the same as a hot one.
int TvkBtnWnd::SkinState() const {
    if (Pushed())
        return 2;
    if (!Enabled())
        return 0;
    if (Hot())
        return 1;
    return IsDefault() ? 1 : 0;
}

// The glyph hook may move the text rect's left edge first, so the caption is laid out in the width
// the glyph leaves.
void TvkBtnWnd::PaintContent(TvkBitmap& cache, int state) {
    const LONG_PTR style = StyleOf(Handle());
    const bool multiLine = (style & BS_MULTILINE) != 0;
    TRect text = Rect(0, 0, cache.Width(), cache.Height());
    PaintGlyph(cache, state, text);
    unsigned flags = DT_CENTER | DT_EXPANDTABS;
    if (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING)
        flags |= DT_RTLREADING;
    const std::string& caption = CaptionText();
    // Multi-line captions wrap and are centred by their measured height.
    TRect measured;
    if (multiLine) {
        flags |= DT_WORDBREAK;
        // This call fills measured with the wrapped text's extent at a 4-pixel inset per side. The
        // text rect is then centred on it vertically: a 40-high cache with a 30-high measure gives
        // top 5 and bottom 35.
        WriteText(cache, caption, Rect(text.Left + 4, 0, text.Right - 4, text.Bottom), flags, false, -1, &measured);
        const int h = measured.Height();
        text = Rect(text.Left + 4, (cache.Height() - h) / 2, text.Right - 4, (cache.Height() - h) / 2 + h);
    } else {
        flags |= DT_SINGLELINE | DT_VCENTER;
    }
    // When pressed, the caption moves one pixel right and down, like the glyph.
    if (state == 2)
        text.Offset(1, 1);
    WriteText(cache, caption, text, flags, state != 0);
    const TsGeneralData* s = Section();
    // The dotted focus frame needs an enabled, focused button with a caption, and a section whose
    // ShowFocus is set.
    if (Enabled() && FocusShown() && !caption.empty() && s && s->ShowFocus) {
        WriteText(cache, caption, text, flags, false, -1, &measured);
        TRect focus = measured;
        // For a single line, the measured extent is centred in the text rect; e.g. a 60x14 caption
        // in a 100x30 rect puts the frame at left+20, top+8, before it is widened by one pixel per
        // side.
        if (!multiLine) {
            const int w = measured.Width(), h = measured.Height();
            focus = Bounds(text.Left + (text.Width() - w) / 2, text.Top + (text.Height() - h) / 2, w, h);
        }
        focus = Rect(focus.Left - 1, focus.Top - 1, focus.Right + 1, focus.Bottom + 1);
        TvkMemoryDC dc(cache);
        TCanvas canvas;
        // The canvas borrows the memory DC's handle and is detached again before the DC wrapper
        // leaves scope.
        canvas.SetHandle(dc.Handle());
        DrawDottedFrame(canvas, focus, clBtnFace, clBtnFace);
        canvas.SetHandle(nullptr);
    }
    // Dimming comes last so it covers the glyph and the caption already drawn.
    if (!Enabled())
        PaintDisabled(cache);
}

void TvkBtnWnd::WndProc(TMessage& m) {
    // Skin commands are handled here only when AcceptSkinCommand agrees; other commands fall
    // through to the base procedure.
    if (Skinned() && IsSkinMessage(m) && AcceptSkinCommand(m)) {
        switch (CommandOf(m)) {
        case SkinCommand::ForceMouseEnter:
        case SkinCommand::ForceMouseLeave: {
            RoZiroVudediz* manager = Manager();
            const bool enter = CommandOf(m) == SkinCommand::ForceMouseEnter;
            // A forced enter is ignored while the manager's active control is another window; a
            // forced leave is always applied.
            if (enter && manager && manager->ActiveControl() != Handle())
                return;
            SkinData().MouseOver = enter;
            SkinData().Updating = false;
            if (enter)
                SkinData().ShowGlow(true, Handle());
            else
                SkinData().HideGlow();
            RepaintNow();
            m.Result = 0;
            return;
        }
        default:
            break;
        }
    }
    if (Skinned() && m.Msg == WM_MOUSEHOVER) {
        // A hover notification becomes a forced-enter command sent to this same window, carrying
        // the manager, and is then handled by the branch above.
        SendSkinCommand(Handle(), SkinCommand::ForceMouseEnter, reinterpret_cast<LPARAM>(Manager()));
        return;
    }
    TvkButtonBase::WndProc(m);
}

// The glyph bitmap holds NumGlyphs frames side by side. Frame 1 is used when disabled and there
// are at least two, frame 2 when pressed and there are at least three, otherwise frame 0. A
// 64-wide strip of 4 gives 16-wide frames, and the pressed look copies Bounds(32,0,16,h).
void TvkBitBtnWnd::PaintGlyph(TvkBitmap& cache, int state, TRect& textRect) {
    auto* button = dynamic_cast<TBitBtn*>(Control());
    if (!button)
        return;
    TBitmap& glyph = button->Glyph();
    if (glyph.Empty())
        return;
    // A NumGlyphs below one counts as one, so the width division never divides by zero.
    const int count = std::max(1, button->NumGlyphs());
    const int w = glyph.Width() / count, h = glyph.Height();
    const int frame = !Enabled() && count > 1 ? 1 : (state == 2 && count > 2 ? 2 : 0);
    // The glyph sits 6 pixels from the left, centred vertically, and moves one pixel right and
    // down when pressed.
    const int x = 6 + (state == 2 ? 1 : 0), y = (cache.Height() - h) / 2 + (state == 2 ? 1 : 0);
    CopyOpaquePixels(cache, glyph.Image(), x, y, ColorToRGB(glyph.TransparentColor()), Bounds(frame * w, 0, w, h));
    // The caption rect starts right after the glyph, so a centred caption is centred in the
    // remaining width.
    textRect.Left = x + w;
}

// ---------------------------------------------------------------- TvkCheckBoxWnd

bool TvkCheckBoxWnd::Radio() const {
    // The low four bits hold a type value, not flags, so the masked value is compared whole.
    const LONG_PTR type = StyleOf(Handle()) & 0xF;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool TvkCheckBoxWnd::OwnerDrawn() const { return (StyleOf(Handle()) & 0xF) == BS_OWNERDRAW; }

// Returns the skin item for the current check state, or -1 without a skin. A radio button has no
// grayed item, so an indeterminate radio uses its unchecked item.
int TvkCheckBoxWnd::GlyphItem() const {
    const TvkSkin* skin = Skin();
    if (!skin)
        return -1;
    const int check = int(SendMessageW(Handle(), BM_GETCHECK, 0, 0));
    const CachedSkinIndices& ix = skin->Indices;
    if (Radio())
        return check == BST_CHECKED ? ix.RadioCheckedItem : ix.RadioUncheckedItem;
    return check == BST_CHECKED ? ix.BoxCheckedItem : (check == BST_INDETERMINATE ? ix.BoxGrayedItem : ix.BoxUncheckedItem);
}

TRect TvkCheckBoxWnd::GlyphRect() const {
    const TvkSkin* skin = Skin();
    const int item = GlyphItem();
    int w = 16, h = 16;
    // A missing skin or an invalid mask index falls back to a 16x16 glyph.
    if (skin && skin->IsValidMaskIndex(item)) {
        w = MaskFrameWidth(skin->Masks[std::size_t(item)]);
        h = MaskFrameHeight(skin->Masks[std::size_t(item)]);
    }
    const TSize client = ClientSize();
    // BS_LEFTTEXT puts the glyph at the right edge. It is centred vertically in every case, e.g. a
    // 13-high glyph in a 20-high client gets top 3.
    const int x = (StyleOf(Handle()) & BS_LEFTTEXT) ? client.cx - w : 0;
    return Bounds(x, (client.cy - h) / 2, w, h);
}

// Only hot or not: a press is shown by the glyph frame chosen in PaintContent, not by this state.
int TvkCheckBoxWnd::SkinState() const { return Enabled() && Hot() ? 1 : 0; }

void TvkCheckBoxWnd::PaintContent(TvkBitmap& cache, int state) {
    const TvkSkin* skin = Skin();
    const TRect glyph = GlyphRect();
    const LONG_PTR style = StyleOf(Handle());
    const bool multiLine = (style & BS_MULTILINE) != 0;
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    const std::string& caption = CaptionText();
    const unsigned flags = multiLine ? DT_WORDBREAK : DT_SINGLELINE;
    TRect measured;
    // The text may use the width beside the glyph minus a 2-pixel gap, never less than zero; the
    // measured width is clipped to it.
    const int room = std::max(0, cache.Width() - glyph.Width() - 2);
    WriteText(cache, caption, Rect(0, 0, room, cache.Height()), flags, false, -1, &measured);
    const int w = std::min(measured.Width(), room), h = measured.Height();
    // Left-placed text starts 2 pixels in. Otherwise it starts 4 pixels after the glyph, or 3 when
    // multi-line. Either way it is centred one pixel above the middle.
    int x = leftText ? 2 : glyph.Right + 4 - (multiLine ? 1 : 0);
    TRect text = Bounds(x, (cache.Height() - h) / 2 - 1, w, h);
    // Right-to-left reading with left text aligns the text's right edge 6 pixels left of the
    // glyph.
    if (leftText && (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING))
        text = Rect(glyph.Left - 6 - w, text.Top, glyph.Left - 6, text.Bottom);
    WriteText(cache, caption, text, flags | (multiLine ? DT_CENTER : 0u), state != 0);
    if (Enabled() && FocusShown() && !caption.empty()) {
        TRect focus = text;
        focus = Rect(focus.Left - 1, focus.Top - 1, focus.Right + 1, focus.Bottom + 1);
        TvkMemoryDC dc(cache);
        TCanvas canvas;
        canvas.SetHandle(dc.Handle());
        DrawDottedFrame(canvas, focus, clBtnFace, clBtnFace);
        canvas.SetHandle(nullptr);
    }
    const int item = GlyphItem();
    if (skin && skin->IsValidMaskIndex(item)) {
        // The glyph is drawn after the caption and focus frame. Its frame is 2 when pushed and 1
        // when focused or hot, otherwise 0.
        const int frame = Pushed() ? 2 : (FocusShown() || Hot() ? 1 : 0);
        DrawSkinGlyph(cache, TPoint{glyph.Left, glyph.Top}, frame, MakeCacheInfo(cache), skin->Masks[std::size_t(item)], 1);
    }
    if (!Enabled())
        PaintDisabled(cache);
}

void TvkCheckBoxWnd::WndProc(TMessage& m) {
    // Owner-drawn styles leave all painting to the owner. Only the erase is served, from a rebuilt
    // cache; every other message takes the plain path, without quiet calls.
    if (Skinned() && OwnerDrawn()) {
        // Owner-drawn buttons draw themselves; only their background is ours.
        if (m.Msg == WM_ERASEBKGND && m.WParam) {
            TvkBitmap* cache = RebuildCache(true);
            if (cache)
                CopyCacheTo(reinterpret_cast<HDC>(m.WParam));
            m.Result = 1;
            return;
        }
        TvkMainWnd::WndProc(m);
        return;
    }
    TvkButtonBase::WndProc(m);
    // Handling the message may have destroyed or unskinned the window, so that is checked before
    // the hit-test step.
    if (Destroyed() || !Skinned())
        return;
    // A hit test over an enabled box makes it the manager's active control if it is not already.
    if (m.Msg == WM_NCHITTEST && Enabled())
        if (RoZiroVudediz* manager = Manager(); manager && manager->ActiveControl() != Handle())
            manager->SetActiveControl(Handle());
}

// ---------------------------------------------------------------- TvkGroupBoxWnd

TRect TvkGroupBoxWnd::CaptionRect(TvkBitmap& cache) const {
    // An empty caption is measured from a fixed sample, so the result still has one line's height;
    // the returned rect then has zero width at x 8.
    TRect measured;
    WriteText(cache, CaptionText().empty() ? std::string("Wg") : CaptionText(), Rect(0, 0, cache.Width(), cache.Height()),
              DT_SINGLELINE, false, -1, &measured);
    if (CaptionText().empty())
        return Rect(8, 0, 8, measured.Height());
    // The width is the text plus 4 pixels, capped so that 8 pixels stay free at each side: a
    // 120-wide caption in a 100-wide cache gives width 84.
    return Bounds(8, 0, std::min(measured.Width() + 4, std::max(0, cache.Width() - 16)), measured.Height());
}

// The steps run in order. The whole cache first gets the parent's pixels. Then the section is
// painted from half the caption height down, so the frame line runs through the caption. Last, the
// caption band gets the parent's pixels back as a gap.
void TvkGroupBoxWnd::PaintBackground(TvkBitmap& cache, int state) {
    const TCacheInfo ci = ParentBackground();
    const TPoint place = PlaceInParent();
    const TRect caption = CaptionRect(cache);
    RestoreParentPixels(cache, Rect(0, 0, cache.Width(), cache.Height()), ci, place);
    PaintControlSection(SkinData(), ci, cache, place, Rect(0, caption.Height() / 2, cache.Width(), cache.Height()),
                        state);
    RestoreParentPixels(cache, caption, ci, place);
}

void TvkGroupBoxWnd::PaintContent(TvkBitmap& cache, int state) {
    TRect caption = CaptionRect(cache);
    // The caption sits 2 pixels inside its gap, which is 4 pixels wider than the text.
    caption.Left += 2;
    WriteText(cache, CaptionText(), caption, DT_SINGLELINE | DT_LEFT, state != 0);
    if (!Enabled())
        PaintDisabled(cache);
}

// Group boxes bypass the button base, since they have no pushed or focus state; only paint, erase,
// and text or enable changes are taken over.
void TvkGroupBoxWnd::WndProc(TMessage& m) {
    if (Skinned()) {
        switch (m.Msg) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            if (PaintFromCache(m))
                return;
            break;
        case WM_ERASEBKGND:
            m.Result = 1;
            return;
        case WM_ENABLE:
        case WM_SETTEXT:
        case CM_TEXTCHANGED:
        case CM_ENABLEDCHANGED:
            // These run normally, and the window is then invalidated, to be repainted later rather
            // than at once as buttons are.
            TvkMainWnd::WndProc(m);
            if (!Destroyed())
                Invalidate();
            return;
        default:
            break;
        }
    }
    TvkMainWnd::WndProc(m);
}

} // namespace vk
