/*
 * Gives edit-like windows a skinned border while the platform keeps painting their client area.
 * TvkBaseWnd paints a cache the size of the whole window and copies it into the window DC with the
 * client rectangle clipped out, on WM_NCPAINT and WM_PRINT. Focus, enable and size changes mark
 * the background changed and redraw the frame. TvkEditWnd remembers the control's colours in
 * SaveParams, pushes the section's normal or hot colours through SetControlColors in ApplyParams,
 * and puts the saved ones back in RestoreParams; the list view, tree view and grid wrappers extend
 * SetControlColors. TvkComboBoxWnd lets the platform paint first, then paints its button and
 * border over that from the cache.
 */
#include "windows/wrappers/vkEditWnd.h"

#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGrids.h"
#include "vcl/vclWinControl.h"

#include <commctrl.h>

namespace vk {

namespace {

// The skin asks for plain bordered edits when its border colour is not the key colour.
bool PlainBorders(const TvkSkin& skin) { return ColorToRGB(skin.SkinData.BorderColor) != 0xFF00FF; }

// The cached frame into dc, the client area left out.
void CopyFrame(HWND window, TvkBitmap& cache, HDC dc) {
    // The client rectangle is mapped to screen coordinates and then offset by the window's
    // top-left, because a window DC has its origin at the window's corner. Example: a window at
    // (100,50) with its client at screen (102,52)-(198,72) gives (2,2)-(98,22).
    RECT w{}, c{};
    GetWindowRect(window, &w);
    GetClientRect(window, &c);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&c), 2);
    OffsetRect(&c, -w.left, -w.top);
    // The exclusion is undone by RestoreDC, so the caller's DC keeps its own clipping afterwards.
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, c.left, c.top, c.right, c.bottom);
    TvkMemoryDC source(cache);
    BitBlt(dc, 0, 0, cache.Width(), cache.Height(), source.Handle(), 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
}

} // namespace

// ---------------------------------------------------------------- TvkBaseWnd

int TvkBaseWnd::SkinState() const {
    const TsGeneralData* s = Section();
    // A section with a single state always gives state 0, even when the window is hot.
    return s && s->States > 1 && Hot() ? 1 : 0;
}

void TvkBaseWnd::PaintBackground(TvkBitmap& cache, int state) {
    const TvkSkin* skin = Skin();
    const TRect all = Rect(0, 0, cache.Width(), cache.Height());
    // Plain borders are a window-colour fill with four one-pixel lines. For a 100x24 cache these
    // are row 0, row 23, column 0 and column 99.
    if (skin && PlainBorders(*skin)) {
        FillPixels(cache, all, ColorToRGB(clWindow));
        const TColor border = ColorToRGB(skin->SkinData.BorderColor);
        FillPixels(cache, Rect(0, 0, all.Right, 1), border);
        FillPixels(cache, Rect(0, all.Bottom - 1, all.Right, all.Bottom), border);
        FillPixels(cache, Rect(0, 0, 1, all.Bottom), border);
        FillPixels(cache, Rect(all.Right - 1, 0, all.Right, all.Bottom), border);
    } else {
        TvkMainWnd::PaintBackground(cache, state);
    }
    // The disabled look goes over whichever background was painted.
    if (!Enabled())
        PaintDisabled(cache);
}

void TvkBaseWnd::PaintFrame(HDC dc) {
    // RebuildCache(false) repaints only when the size changed or BackgroundChanged is set. The
    // scroll bars are painted even when there is no cache.
    if (TvkBitmap* cache = RebuildCache(false); cache && !cache->Empty())
        CopyFrame(Handle(), *cache, dc);
    PaintBars(dc);
}

void TvkBaseWnd::WndProc(TMessage& m) {
    // An unskinned window leaves every message to the scroll-bar wrapper.
    if (!Skinned()) {
        TvkScrollWnd::WndProc(m);
        return;
    }
    switch (m.Msg) {
    case WM_NCPAINT: {
        // During a skin update or a style removal the message is swallowed, so neither the skin's
        // frame nor the platform's is drawn.
        if (SkinData().Updating || RemovingStyles())
            return;
        HDC dc = GetWindowDC(Handle());
        RECT clip{};
        // NULLREGION means no part of the window is visible, so nothing is painted.
        if (dc && GetClipBox(dc, &clip) != NULLREGION)
            PaintFrame(dc);
        if (dc)
            ReleaseDC(Handle(), dc);
        m.Result = 0;
        return;
    }
    case WM_PAINT:
    case WM_ERASEBKGND:
        // Validating stops the window from getting WM_PAINT again and again while the skin
        // updates. A result of 1 tells the sender the erase was done.
        if (SkinData().Updating) {
            ValidateRect(Handle(), nullptr);
            m.Result = 1;
            return;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SIZE:
        // The base handles the message first, so focus, enabled state and size are current before
        // the frame is marked for repainting. RDW_NOERASE leaves the client area unerased.
        TvkScrollWnd::WndProc(m);
        if (!Destroyed()) {
            SkinData().BackgroundChanged = true;
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE);
        }
        return;
    case WM_PRINT: {
        // Without a DC the message falls through to the base wrapper.
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        if (!dc)
            break;
        SkinData().BackgroundChanged = true;
        PaintFrame(dc);
        RECT w{}, c{};
        GetWindowRect(Handle(), &w);
        GetClientRect(Handle(), &c);
        MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&c), 2);
        const int saved = SaveDC(dc);
        // The viewport origin moves to the client's offset inside the window and clipping is set
        // to the client size, so the old procedure's client painting lands inside the frame just
        // drawn.
        OffsetViewportOrgEx(dc, c.left - w.left, c.top - w.top, nullptr);
        IntersectClipRect(dc, 0, 0, c.right - c.left, c.bottom - c.top);
        CallOld(WM_ERASEBKGND, WPARAM(dc), 0);
        // The client is printed only if the wrapper was not given up during the erase.
        if (!Destroyed())
            CallOld(WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
        RestoreDC(dc, saved);
        m.Result = 0;
        return;
    }
    case CM_FONTCHANGED:
        TvkScrollWnd::WndProc(m);
        // A font change invalidates the frame as well, since the frame may draw text.
        if (!Destroyed())
            Invalidate(true);
        return;
    default:
        break;
    }
    TvkScrollWnd::WndProc(m);
}

// ---------------------------------------------------------------- TvkEditWnd

void TvkEditWnd::SaveParams() {
    // Nothing is saved without a control. saved_ tells RestoreParams and OriginalColors whether
    // the saved values are real.
    if (TWinControl* control = Control()) {
        savedColor_ = control->Color();
        savedFontColor_ = control->Font().Color();
        saved_ = true;
    }
}

bool TvkEditWnd::OriginalColors(TColor& color, TColor& fontColor) const {
    color = savedColor_;
    fontColor = savedFontColor_;
    // When nothing was saved, false is returned and the outputs hold clWindow and clWindowText.
    return saved_;
}

void TvkEditWnd::SetOriginalColors(TColor color, TColor fontColor) {
    savedColor_ = color;
    savedFontColor_ = fontColor;
    saved_ = true;
}

void TvkEditWnd::RestoreParams() {
    // The colours of a window without a control go back to the system defaults.
    color_ = clWindow;
    fontColor_ = clWindowText;
    // The control's colours are put back only if they were saved and the control is not being
    // destroyed.
    if (TWinControl* control = Control(); control && saved_ && !control->HasState(csDestroying))
        SetControlColors(savedColor_, savedFontColor_);
    // SWP_FRAMECHANGED makes the platform recompute and redraw the unskinned frame. This is
    // skipped while wrappers are released in bulk.
    if (IsWindow(Handle()) && !WrappersReleasingInBulk())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TvkEditWnd::SetControlColors(TColor color, TColor fontColor) {
    TWinControl* control = Control();
    if (!control)
        return;
    // Each property is set only when it differs, so an unchanged colour triggers no setter.
    if (control->Color() != color)
        control->SetColor(color);
    if (control->Font().Color() != fontColor)
        control->Font().SetColor(fontColor);
}

void TvkEditWnd::ApplyParams() {
    // busy_ makes a nested call during the update return at once.
    if (busy_)
        return;
    busy_ = true;
    // Updating stays set while colours change, so the base wrapper validates WM_PAINT and erase
    // messages instead of painting half-updated colours.
    SkinData().Updating = true;
    const TsGeneralData* s = Section();
    const bool hot = s && s->States > 1 && Hot();
    if (s) {
        // A dialog-mode window without a control takes the system window colours. Otherwise the
        // colour is the section's hot or normal one, and FontColor index 1 is the hot text colour,
        // 0 the normal one.
        color_ = DlgMode() && !Control() ? ColorToRGB(clWindow) : ColorToRGB(hot ? s->HotColor : s->Color);
        fontColor_ = DlgMode() && !Control() ? ColorToRGB(clWindowText) : ColorToRGB(s->FontColor[hot ? 1 : 0]);
    }
    if (TWinControl* control = Control()) {
        // A control whose skin data marks a custom colour or font keeps its own value for that
        // part.
        const TColor color = SkinData().CustomColor() ? control->Color() : color_;
        const TColor font = SkinData().CustomFont() ? control->Font().Color() : fontColor_;
        SetControlColors(color, font);
    }
    SkinData().BackgroundChanged = true;
    SkinData().Updating = false;
    busy_ = false;
}

void TvkEditWnd::WndProc(TMessage& m) {
    if (IsSkinMessage(m) && Skinned() && AcceptSkinCommand(m)) {
        const SkinCommand command = CommandOf(m);
        if (command == SkinCommand::ForceMouseEnter || command == SkinCommand::ForceMouseLeave) {
            // Colours are recomputed on forced enter or leave only when the section has a hot
            // state. The base wrapper then handles the message as well.
            if (const TsGeneralData* s = Section(); s && s->States > 1)
                ApplyParams();
        }
    }
    TvkBaseWnd::WndProc(m);
}

void TvkListViewWnd::SetControlColors(TColor color, TColor fontColor) {
    TvkEditWnd::SetControlColors(color, fontColor);
    // A list view without a control has no properties to set, so the colours go to the window
    // through list-view messages.
    if (!Control()) {
        ListView_SetBkColor(Handle(), ColorToRGB(color));
        ListView_SetTextBkColor(Handle(), ColorToRGB(color));
        ListView_SetTextColor(Handle(), ColorToRGB(fontColor));
    }
}

void TvkTreeViewWnd::SetControlColors(TColor color, TColor fontColor) {
    TvkEditWnd::SetControlColors(color, fontColor);
    // A tree view without a control gets its colours through tree-view messages instead of
    // properties.
    if (!Control()) {
        TreeView_SetBkColor(Handle(), ColorToRGB(color));
        TreeView_SetTextColor(Handle(), ColorToRGB(fontColor));
    }
}

void TvkGridWnd::SaveParams() {
    TvkEditWnd::SaveParams();
    // The cast fails for non-grid controls, which then keep no fixed colour.
    if (auto* grid = dynamic_cast<TCustomGrid*>(Control()))
        savedFixed_ = grid->FixedColor();
}

void TvkGridWnd::RestoreParams() {
    // The fixed colour is restored before the base wrapper restores the rest and reframes the
    // window.
    if (auto* grid = dynamic_cast<TCustomGrid*>(Control()); grid && !grid->HasState(csDestroying))
        grid->SetFixedColor(savedFixed_);
    TvkEditWnd::RestoreParams();
}

void TvkGridWnd::SetControlColors(TColor color, TColor fontColor) {
    TvkEditWnd::SetControlColors(color, fontColor);
    // Fixed cells take the colour of the skin's column headers.
    auto* grid = dynamic_cast<TCustomGrid*>(Control());
    const TvkSkin* skin = Skin();
    if (!grid || !skin)
        return;
    const int header = skin->SectionIndexOf("COLHEADER");
    // Without a COLHEADER section in the skin, the fixed cells take the skin's global colour.
    const TColor fixed = skin->IsValidSectionIndex(header) ? skin->Sections[std::size_t(header)].Color
                                                           : skin->GlobalColor();
    if (grid->FixedColor() != fixed)
        grid->SetFixedColor(fixed);
}

// ---------------------------------------------------------------- TvkComboBoxWnd

void TvkComboBoxWnd::PaintButton(HDC dc) {
    const TvkSkin* skin = Skin();
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The button is painted only with a skin, when the combo box reports its layout and the client
    // area is not empty.
    if (!skin || !GetComboBoxInfo(Handle(), &info))
        return;
    const TSize size = ClientSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // The cache is always repainted here, because the button state can change without
    // BackgroundChanged being set.
    TvkBitmap* cache = RebuildCache(true);
    if (!cache || cache->Empty())
        return;
    const TRect button = Rect(info.rcButton.left, info.rcButton.top, info.rcButton.right, info.rcButton.bottom);
    // A disabled box is state 0, a dropped-down box 2, a hot one 1, otherwise 0. An enabled,
    // dropped-down box under the mouse is therefore 2.
    const int state = !Enabled() ? 0 : (SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) ? 2 : (Hot() ? 1 : 0));
    if (!button.IsEmpty()) {
        const int section = skin->Indices.ComboBtnSection;
        if (skin->IsValidSectionIndex(section))
            PaintSection(skin, section, MakeCacheInfo(*cache), skin->Indices.ComboBtnHotTexture,
                         skin->Indices.ComboBtnTexture, *cache, TPoint{}, button, state, true);
        if (skin->IsValidMaskIndex(skin->Indices.ComboBoxGlyph)) {
            const TsMaskData& glyph = skin->Masks[std::size_t(skin->Indices.ComboBoxGlyph)];
            // The glyph is centred in the button. A 20-pixel button with an 8-pixel glyph frame
            // puts the glyph 6 pixels in from the button's left.
            DrawSkinGlyph(*cache,
                          TPoint{button.Left + (button.Width() - MaskFrameWidth(glyph)) / 2,
                                 button.Top + (button.Height() - MaskFrameHeight(glyph)) / 2},
                          state, MakeCacheInfo(*cache), glyph, 1);
        }
    }
    // Only the ring outside the text and the button come from the image.
    const TRect item = Rect(info.rcItem.left, info.rcItem.top, info.rcItem.right, info.rcItem.bottom);
    const int saved = SaveDC(dc);
    // Clipping out the item rectangle keeps the text the platform drew.
    ExcludeClipRect(dc, item.Left, item.Top, item.Right, item.Bottom);
    TvkMemoryDC source(*cache);
    BitBlt(dc, 0, 0, cache->Width(), cache->Height(), source.Handle(), 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
}

void TvkComboBoxWnd::WndProc(TMessage& m) {
    if (!Skinned()) {
        TvkEditWnd::WndProc(m);
        return;
    }
    switch (m.Msg) {
    case WM_NCCALCSIZE:
    case WM_NCHITTEST:
    case WM_NCPAINT:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // The list's scroll style is not the combo box's own frame.
        TvkMainWnd::WndProc(m);
        return;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // The platform paints first and the button is painted over it, unless the wrapper was
        // given up or the skin is updating.
        TvkEditWnd::WndProc(m);
        if (Destroyed() || SkinData().Updating)
            return;
        HDC given = reinterpret_cast<HDC>(m.WParam);
        // WM_PRINTCLIENT brings its own DC; for WM_PAINT a DC is fetched and released here.
        HDC dc = given ? given : GetDC(Handle());
        if (dc) {
            PaintButton(dc);
            if (!given)
                ReleaseDC(Handle(), dc);
        }
        return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case CB_SHOWDROPDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        TvkEditWnd::WndProc(m);
        if (!Destroyed())
            InvalidateRect(Handle(), nullptr, FALSE);
        return;
    default:
        TvkEditWnd::WndProc(m);
        return;
    }
}

} // namespace vk
