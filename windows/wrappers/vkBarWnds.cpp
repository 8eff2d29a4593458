/*
 * Skins the common controls' bar windows. Each painted wrapper's PaintContent asks the control for
 * its geometry through its own messages (parts, channel and thumb, tab rectangles) and draws the
 * skin's masks and sections into the wrapper's cache bitmap. Its WndProc first lets the base
 * handle a message and then invalidates after the messages that change the look. Tool bars work
 * differently: the cache is copied in on WM_ERASEBKGND, and the component layer's tool bar paints
 * each button face during the platform's custom draw. Page controls also wrap their tab sheets as
 * they appear.
 */
#include "windows/wrappers/vkBarWnds.h"

#include "framework/vkControlPaint.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclStatusBar.h"
#include "vcl/vclText.h"
#include "windows/wrappers/vkWrappers.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace vk {

namespace {

TRect FromRECT(const RECT& r) { return Rect(r.left, r.top, r.right, r.bottom); }

// Looks the key up inside the section by the section's own name; an invalid section gives -1,
// which DrawMask and IsValidMaskIndex both reject.
int MaskOf(const TvkSkin& skin, int section, std::string_view key) {
    if (!skin.IsValidSectionIndex(section))
        return -1;
    return skin.MaskIndexOf(section, skin.Sections[std::size_t(section)].SectionName, key);
}

// Does nothing for an invalid mask index or an empty rectangle, so callers can pass MaskOf's -1
// unchecked.
void DrawMask(const TvkSkin& skin, int item, TvkBitmap& cache, TRect rect, int state) {
    if (!skin.IsValidMaskIndex(item) || rect.IsEmpty())
        return;
    DrawSkinRect(cache, rect, MakeCacheInfo(cache), skin.Masks[std::size_t(item)], state, true);
}

// Only the low word of the length reply is used as the length. The buffer has one extra character
// for the terminator and is cut at the first null before narrowing.
std::string WindowTextOf(HWND window, UINT lengthMsg, UINT textMsg, WPARAM index) {
    const int length = LOWORD(SendMessageW(window, lengthMsg, index, 0));
    if (length <= 0)
        return {};
    std::wstring text(std::size_t(length) + 1, L'\0');
    SendMessageW(window, textMsg, index, LPARAM(text.data()));
    text.resize(wcslen(text.c_str()));
    return Narrow(text);
}

// The messages after which a bar paints differently: its image again.
bool ChangesLook(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_CAPTURECHANGED:
        return true;
    default:
        return false;
    }
}

// The control messages that change what a bar shows. The ranges of the
// classes overlap (WM_USER + n): each wrapper asks for its own.
bool StatusChanges(UINT msg) { return msg == SB_SETTEXTW || msg == SB_SETPARTS || msg == SB_SIMPLE; }
bool TrackChanges(UINT msg) { return msg == TBM_SETPOS || msg == TBM_SETRANGE; }
bool SpinChanges(UINT msg) { return msg == UDM_SETPOS || msg == UDM_SETPOS32; }
bool TabChanges(UINT msg) {
    return msg == TCM_SETCURSEL || msg == TCM_INSERTITEMW || msg == TCM_DELETEITEM || msg == TCM_SETITEMW;
}

} // namespace

// ---------------------------------------------------------------- status bar

std::vector<TRect> TvkStatusBarWnd::PartRects() const {
    std::vector<TRect> rects;
    // In simple mode the bar shows one part, which covers the whole client area.
    if (SendMessageW(Handle(), SB_ISSIMPLE, 0, 0)) {
        const TSize size = ClientSize();
        rects.push_back(Rect(0, 0, size.cx, size.cy));
        return rects;
    }
    // The part count is clamped to 0..256. A part whose SB_GETRECT fails is skipped, so the result
    // can be shorter than the count.
    const int count = std::clamp(int(SendMessageW(Handle(), SB_GETPARTS, 0, 0)), 0, 256);
    for (int i = 0; i < count; ++i) {
        RECT r{};
        if (SendMessageW(Handle(), SB_GETRECT, WPARAM(i), LPARAM(&r)))
            rects.push_back(FromRECT(r));
    }
    return rects;
}

void TvkStatusBarWnd::PaintContent(TvkBitmap& cache, int) {
    const TvkSkin* skin = Skin();
    if (!skin)
        return;
    const int panel = MaskOf(*skin, SkinData().SectionIndex, "STATUSPANELMASK");
    const int divider = MaskOf(*skin, SkinData().SectionIndex, "DIVIDER");
    auto* bar = dynamic_cast<TStatusBar*>(Control());
    const std::vector<TRect> parts = PartRects();
    const bool simple = SendMessageW(Handle(), SB_ISSIMPLE, 0, 0) != 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        TRect r = parts[i];
        // A right edge past the cache or below zero is drawn to the cache's right edge.
        if (r.Right > cache.Width() || r.Right < 0)
            r.Right = cache.Width();
        DrawMask(*skin, panel, cache, r, 0);
        // A divider goes on the border after each part except the last, centred on it: its glyph
        // starts half its frame width left of the part's right edge.
        if (i + 1 < parts.size() && skin->IsValidMaskIndex(divider)) {
            const TsMaskData& d = skin->Masks[std::size_t(divider)];
            DrawSkinGlyph(cache, TPoint{r.Right - MaskFrameWidth(d) / 2, r.Top}, 0, MakeCacheInfo(cache), d, 1);
        }
        std::string text;
        unsigned align = DT_LEFT;
        // The text comes from the component's simple text, then from the matching panel (with its
        // alignment), and otherwise from the control itself.
        if (bar && simple) {
            text = bar->SimpleText();
        } else if (bar && int(i) < bar->Panels().Count()) {
            TStatusPanel* p = bar->Panels().Items(int(i));
            text = p->Text();
            align = p->Alignment() == TAlignment::taCenter ? DT_CENTER
                                                           : (p->Alignment() == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT);
        } else {
            // In simple mode the control's text is asked for under SB_SIMPLEID rather than a part
            // index.
            text = WindowTextOf(Handle(), SB_GETTEXTLENGTHW, SB_GETTEXTW, simple ? SB_SIMPLEID : WPARAM(i));
        }
        WriteText(cache, text, Rect(r.Left + 4, r.Top, r.Right - 4, r.Bottom),
                  align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, false);
    }
    // The size grip is drawn only when the style asks for it, with the GLOBALINFO section's grip
    // image set in the bottom-right corner of the cache.
    if ((GetWindowLongPtrW(Handle(), GWL_STYLE) & SBARS_SIZEGRIP)) {
        const int grip = skin->MaskIndexOf(skin->Indices.GlobalInfoSection, "GLOBALINFO", "GRIPIMAGE");
        if (skin->IsValidMaskIndex(grip)) {
            const TsMaskData& m = skin->Masks[std::size_t(grip)];
            DrawSkinGlyph(cache, TPoint{cache.Width() - MaskFrameWidth(m), cache.Height() - MaskFrameHeight(m)}, 0,
                          MakeCacheInfo(cache), m, 1);
        }
    }
}

void TvkStatusBarWnd::WndProc(TMessage& m) {
    TvkPaintedWnd::WndProc(m);
    // The base handles the message first, so the repaint sees the control's new state.
    if (!Destroyed() && Skinned() && (ChangesLook(m.Msg) || StatusChanges(m.Msg) || m.Msg == WM_SIZE))
        Invalidate();
}

// ---------------------------------------------------------------- tool bars

void TvkToolBarWnd::WndProc(TMessage& m) {
    // WParam carries the DC to erase. The cache is copied into it and the result 1 reports the
    // background as erased, so the platform's own erase never runs.
    if (Skinned() && m.Msg == WM_ERASEBKGND && m.WParam) {
        if (TvkBitmap* cache = RebuildCache(true); cache && !cache->Empty()) {
            TvkMemoryDC source(*cache);
            BitBlt(reinterpret_cast<HDC>(m.WParam), 0, 0, cache->Width(), cache->Height(), source.Handle(), 0, 0,
                   SRCCOPY);
        }
        m.Result = 1;
        return;
    }
    TvkMainWnd::WndProc(m);
}

void TvkToolBarVCLWnd::WndProc(TMessage& m) {
    // The parent reflects the tool bar's custom-draw notification back as CN_NOTIFY; other
    // notifications go to the base.
    if (Skinned() && m.Msg == CN_NOTIFY && m.LParam &&
        reinterpret_cast<const NMHDR*>(m.LParam)->code == UINT(NM_CUSTOMDRAW)) {
        auto* draw = reinterpret_cast<NMTBCUSTOMDRAW*>(m.LParam);
        const TvkSkin* skin = Skin();
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            // Asks the platform for a notification before each button as well.
            m.Result = CDRF_NOTIFYITEMDRAW;
            return;
        case CDDS_ITEMPREPAINT: {
            const UINT st = draw->nmcd.uItemState;
            // Pressed or checked buttons use state 2, hot ones 1, and all others 0.
            const int state = (st & (CDIS_SELECTED | CDIS_CHECKED)) ? 2 : ((st & CDIS_HOT) ? 1 : 0);
            const int section = skin->SectionIndexOf("TOOLBUTTON");
            const TRect r = FromRECT(draw->nmcd.rc);
            TvkBitmap* cache = RebuildCache(false);
            if (!r.IsEmpty() && skin->IsValidSectionIndex(section) && cache) {
                // The face starts as the cache's pixels under the button, so the section is
                // painted over the bar's own background before it goes into the item DC.
                TvkBitmap face(r.Width(), r.Height());
                CopyPixels(face, Rect(0, 0, r.Width(), r.Height()), *cache, TPoint{r.Left, r.Top});
                PaintSection(skin, section, MakeCacheInfo(*cache), -1, -1, face, TPoint{r.Left, r.Top},
                             Rect(0, 0, r.Width(), r.Height()), state, true);
                TvkMemoryDC source(face);
                BitBlt(draw->nmcd.hdc, r.Left, r.Top, r.Width(), r.Height(), source.Handle(), 0, 0, SRCCOPY);
            }
            // The text colour comes from TOOLBUTTON when the skin has it, otherwise from the bar's
            // section; hot and pressed buttons both use the second colour.
            const int font = skin->IsValidSectionIndex(section) ? section : SkinData().SectionIndex;
            if (skin->IsValidSectionIndex(font))
                draw->clrText = ColorToRGB(skin->Sections[std::size_t(font)].FontColor[state > 0 ? 1 : 0]);
            // The platform still draws each button's image and text, but without its edges,
            // background or pressed offset, which would cover the skinned face.
            m.Result = TBCDRF_NOEDGES | TBCDRF_NOBACKGROUND | TBCDRF_NOOFFSET | CDRF_DODEFAULT;
            return;
        }
        default:
            m.Result = CDRF_DODEFAULT;
            return;
        }
    }
    TvkToolBarWnd::WndProc(m);
}

// ---------------------------------------------------------------- track bar

void TvkTrackWnd::PaintContent(TvkBitmap& cache, int) {
    const TvkSkin* skin = Skin();
    if (!skin)
        return;
    const bool vertical = (GetWindowLongPtrW(Handle(), GWL_STYLE) & TBS_VERT) != 0;
    const int section = SkinData().SectionIndex;
    RECT channel{}, thumb{};
    SendMessageW(Handle(), TBM_GETCHANNELRECT, 0, LPARAM(&channel));
    SendMessageW(Handle(), TBM_GETTHUMBRECT, 0, LPARAM(&thumb));
    TRect ch = FromRECT(channel);
    // For example, a channel of left 10, top 20, right 200, bottom 24 becomes Rect(20, 10, 24,
    // 200).
    if (vertical) // the platform gives a vertical bar's channel turned
        ch = Rect(channel.top, channel.left, channel.bottom, channel.right);
    const int channelItem = MaskOf(*skin, section, "SLIDERCHANNEL");
    if (skin->IsValidMaskIndex(channelItem))
        DrawMask(*skin, channelItem, cache, ch, 0);
    else
        FillPixels(cache, ch, ColorToRGB(clBtnShadow));
    const int tick = MaskOf(*skin, section, vertical ? "TICKVERT" : "TICKHORZ");
    // The tick count is clamped to 0..1000.
    const int tics = std::clamp(int(SendMessageW(Handle(), TBM_GETNUMTICS, 0, 0)), 0, 1000);
    const TsGeneralData* s = Section();
    const TColor tickColor = ColorToRGB(s ? s->FontColor[0] : clWindowText);
    for (int i = 0; i < tics; ++i) {
        int at = -1;
        // The first and last ticks lie half a thumb in from the ends of the channel. TBM_GETTICPOS
        // numbers only the ticks between them, from 0, hence i - 1, and a negative position is
        // skipped.
        if (i == 0)
            at = vertical ? ch.Top + (thumb.bottom - thumb.top) / 2 : ch.Left + (thumb.right - thumb.left) / 2;
        else if (i == tics - 1)
            at = vertical ? ch.Bottom - (thumb.bottom - thumb.top) / 2 : ch.Right - (thumb.right - thumb.left) / 2;
        else
            at = int(SendMessageW(Handle(), TBM_GETTICPOS, WPARAM(i - 1), 0));
        if (at < 0)
            continue;
        // A mark is 1 by 4 pixels (4 by 1 when vertical), two pixels past the thumb's bottom or
        // right edge.
        const TRect mark = vertical ? Bounds(thumb.right + 2, at, 4, 1) : Bounds(at, thumb.bottom + 2, 1, 4);
        if (skin->IsValidMaskIndex(tick)) {
            const TsMaskData& m = skin->Masks[std::size_t(tick)];
            DrawSkinGlyph(cache, TPoint{mark.Left, mark.Top}, 0, MakeCacheInfo(cache), m, 1);
        } else {
            FillPixels(cache, mark, tickColor);
        }
    }
    const int thumbItem = MaskOf(*skin, section, vertical ? "SLIDERVMASK" : "SLIDERMASK");
    // The thumb is pressed while the bar holds the mouse capture during a drag, and hot while the
    // mouse is over it.
    const int state = GetCapture() == Handle() ? 2 : (Hot() ? 1 : 0);
    if (skin->IsValidMaskIndex(thumbItem)) {
        const TsMaskData& m = skin->Masks[std::size_t(thumbItem)];
        const TRect t = FromRECT(thumb);
        DrawSkinGlyph(cache,
                      TPoint{t.Left + (t.Width() - MaskFrameWidth(m)) / 2, t.Top + (t.Height() - MaskFrameHeight(m)) / 2},
                      state, MakeCacheInfo(cache), m, 1);
    } else {
        FillPixels(cache, FromRECT(thumb), ColorToRGB(s ? (state ? s->HotColor : s->Color) : clBtnFace));
    }
    if (!Enabled())
        PaintDisabled(cache);
}

void TvkTrackWnd::WndProc(TMessage& m) {
    TvkPaintedWnd::WndProc(m);
    if (!Destroyed() && Skinned() &&
        (ChangesLook(m.Msg) || TrackChanges(m.Msg) || (m.Msg == WM_MOUSEMOVE && GetCapture() == Handle())))
        Invalidate();
}

// ---------------------------------------------------------------- up-down

void TvkSpinWnd::PaintBackground(TvkBitmap& cache, int) {
    // The parent's pixels show through around the two buttons.
    CopyParentPixels(cache, Rect(0, 0, cache.Width(), cache.Height()), ParentBackground(), PlaceInParent());
}

void TvkSpinWnd::PaintContent(TvkBitmap& cache, int) {
    const TvkSkin* skin = Skin();
    if (!skin)
        return;
    const bool horizontal = (GetWindowLongPtrW(Handle(), GWL_STYLE) & UDS_HORZ) != 0;
    const int w = cache.Width(), h = cache.Height();
    // For example, a vertical 16 by 30 control gives a top half of (0, 0, 16, 15) and a bottom
    // half of (0, 15, 16, 30).
    const TRect halves[2] = {horizontal ? Rect(0, 0, w / 2, h) : Rect(0, 0, w, h / 2),
                             horizontal ? Rect(w / 2, 0, w, h) : Rect(0, h / 2, w, h)};
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    // A half counts as pressed only while this window has the capture and the left button's high
    // bit shows it is down.
    const bool captured = GetCapture() == Handle() && (GetKeyState(VK_LBUTTON) & 0x8000);
    const int glyphs[2] = {horizontal ? skin->Indices.ScrollBtnLeftGlyph : skin->Indices.ScrollBtnTopGlyph,
                           horizontal ? skin->Indices.ScrollBtnRightGlyph : skin->Indices.ScrollBtnBottomGlyph};
    for (int i = 0; i < 2; ++i) {
        const TRect& r = halves[i];
        const bool over = cursor.x >= r.Left && cursor.x < r.Right && cursor.y >= r.Top && cursor.y < r.Bottom;
        // Only the half under the cursor can be hot or pressed; a disabled control draws both
        // halves in state 0.
        const int state = !Enabled() ? 0 : (over && captured ? 2 : (over && Hot() ? 1 : 0));
        PaintControlSection(SkinData(), MakeCacheInfo(cache), cache, TPoint{}, r, state);
        if (skin->IsValidMaskIndex(glyphs[i])) {
            const TsMaskData& m = skin->Masks[std::size_t(glyphs[i])];
            DrawSkinGlyph(cache,
                          TPoint{r.Left + (r.Width() - MaskFrameWidth(m)) / 2, r.Top + (r.Height() - MaskFrameHeight(m)) / 2},
                          state, MakeCacheInfo(cache), m, 1);
        }
    }
    if (!Enabled())
        PaintDisabled(cache);
}

void TvkSpinWnd::WndProc(TMessage& m) {
    TvkPaintedWnd::WndProc(m);
    // Every mouse move and timer message repaints, so the hot and pressed half follows the cursor.
    if (!Destroyed() && Skinned() &&
        (ChangesLook(m.Msg) || SpinChanges(m.Msg) || m.Msg == WM_MOUSEMOVE || m.Msg == WM_TIMER))
        Invalidate();
}

// ---------------------------------------------------------------- tab and page controls

int TvkTabControlWnd::TabSection() const {
    const TvkSkin* skin = Skin();
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    const CachedSkinIndices& ix = skin->Indices;
    if (style & TCS_VERTICAL)
        return (style & TCS_RIGHT) ? ix.TabRightSection : ix.TabLeftSection;
    return (style & TCS_BOTTOM) ? ix.TabBottomSection : ix.TabTopSection;
}

TRect TvkTabControlWnd::PaneRect() const {
    const TSize size = ClientSize();
    RECT r{0, 0, size.cx, size.cy};
    // With FALSE the client rectangle shrinks to the display area; below, only its side toward the
    // tabs is used.
    TabCtrl_AdjustRect(Handle(), FALSE, &r);
    // The pane reaches the tabs' edge; the display area lies a border inside it.
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    TRect pane = Rect(0, 0, size.cx, size.cy);
    // With no tabs the pane covers the whole client area.
    if (TabCtrl_GetItemCount(Handle()) == 0)
        return pane;
    // The pane reaches two pixels past the display area toward the tabs, within the client. For
    // example, top tabs with a display top of 24 give a pane top of 22.
    if (style & TCS_VERTICAL) {
        if (style & TCS_RIGHT)
            pane.Right = std::min(size.cx, int(r.right) + 2);
        else
            pane.Left = std::max(0, int(r.left) - 2);
    } else if (style & TCS_BOTTOM) {
        pane.Bottom = std::min(size.cy, int(r.bottom) + 2);
    } else {
        pane.Top = std::max(0, int(r.top) - 2);
    }
    return pane;
}

void TvkTabControlWnd::PaintBackground(TvkBitmap& cache, int) {
    const TCacheInfo ci = ParentBackground();
    const TPoint place = PlaceInParent();
    CopyParentPixels(cache, Rect(0, 0, cache.Width(), cache.Height()), ci, place);
}

void TvkTabControlWnd::PaintContent(TvkBitmap& cache, int) {
    const TvkSkin* skin = Skin();
    if (!skin)
        return;
    const int section = TabSection();
    const int count = std::clamp(TabCtrl_GetItemCount(Handle()), 0, 1000);
    const int selected = TabCtrl_GetCurSel(Handle());
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    const auto paintTab = [&](int i) {
        RECT r{};
        if (!TabCtrl_GetItemRect(Handle(), i, &r))
            return;
        TRect tab = FromRECT(r);
        const TRect textRect = tab;
        // A selected tab is pressed; the tab under the mouse is hot only while the control is
        // enabled.
        const int state = i == selected ? 2 : (i == hotTab_ && Enabled() ? 1 : 0);
        if (i == selected) {
            // The selected tab grows by two pixels on each side so that it overlaps its neighbours
            // and the pane edge.
            tab = Rect(tab.Left - 2, tab.Top - 2, tab.Right + 2, tab.Bottom + 2);
        } else {
            // The edge toward the pane lies under it: the pane is painted over
            // the other tabs, so their own last rows (often the key colour) never show.
            constexpr int kUnderPane = 4;
            if ((style & TCS_VERTICAL) && (style & TCS_RIGHT))
                tab.Left -= kUnderPane;
            else if (style & TCS_VERTICAL)
                tab.Right += kUnderPane;
            else if (style & TCS_BOTTOM)
                tab.Top -= kUnderPane;
            else
                tab.Bottom += kUnderPane;
        }
        // Clamped to the cache, because the grown or extended tab can reach past the client.
        tab = Rect(std::max(0, tab.Left), std::max(0, tab.Top), std::min(cache.Width(), tab.Right),
                   std::min(cache.Height(), tab.Bottom));
        if (tab.IsEmpty())
            return;
        if (skin->IsValidSectionIndex(section)) {
            // The face is painted over a copy of the cache's pixels, and the mask's key pixels are
            // then filled from the cache under the tab before the face is copied back.
            TvkBitmap face = NewBitmap32(tab.Width(), tab.Height());
            const TPoint at{tab.Left, tab.Top};
            CopyPixels(face, Rect(0, 0, face.Width(), face.Height()), cache, at);
            PaintSection(skin, section, MakeCacheInfo(cache), -1, -1, face, at,
                         Rect(0, 0, face.Width(), face.Height()), state, true);
            // The mask's open side (key pixels along the edge next to the pane)
            // shows what lies under the tab.
            ReplaceKeyedPixels(face, Rect(0, 0, face.Width(), face.Height()), cache, at);
            CopyPixels(cache, tab, face, TPoint{});
        }
        wchar_t text[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        // One character fewer than the buffer, leaving room for the terminator.
        item.cchTextMax = 255;
        SendMessageW(Handle(), TCM_GETITEMW, WPARAM(i), LPARAM(&item));
        // Unselected tabs keep their original rectangle for the text, so the extension under the
        // pane does not shift the text away from the tab's middle.
        WriteText(cache, Narrow(std::wstring(text)), i == selected ? tab : textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, state > 0,
                  skin->IsValidSectionIndex(section) ? section : -1);
    };
    // The order matters: unselected tabs first, then the pane over their extended edges, then the
    // selected tab over both.
    for (int i = 0; i < count; ++i)
        if (i != selected)
            paintTab(i);
    const int pane = PaneSection();
    if (skin->IsValidSectionIndex(pane))
        PaintSection(skin, pane, ParentBackground(), -1, -1, cache, PlaceInParent(), PaneRect(), 0, true);
    // TabCtrl_GetCurSel gives -1 when nothing is selected, so no tab is drawn pressed.
    if (selected >= 0 && selected < count)
        paintTab(selected); // over its neighbours, as the platform draws it
    if (!Enabled())
        PaintDisabled(cache);
}

void TvkTabControlWnd::WndProc(TMessage& m) {
    // TabCtrl_HitTest gives -1 away from the tabs. The control is invalidated only when the hot
    // tab changes, not on every move.
    if (Skinned() && m.Msg == WM_MOUSEMOVE) {
        TCHITTESTINFO hit{};
        hit.pt = POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        const int tab = TabCtrl_HitTest(Handle(), &hit);
        if (tab != hotTab_) {
            hotTab_ = tab;
            Invalidate();
        }
    }
    // A forced mouse leave clears the hot tab before the base handles the command, so the repaint
    // shows no hot tab.
    if (Skinned() && IsSkinMessage(m) && AcceptSkinCommand(m) && CommandOf(m) == SkinCommand::ForceMouseLeave)
        hotTab_ = -1;
    TvkPaintedWnd::WndProc(m);
    // CN_NOTIFY is included as well, so the control also repaints after notifications reflected
    // back to it.
    if (!Destroyed() && Skinned() && (ChangesLook(m.Msg) || TabChanges(m.Msg) || m.Msg == WM_SIZE || m.Msg == CN_NOTIFY))
        Invalidate();
}

int TvkPageControlWnd::PaneSection() const {
    const TvkSkin* skin = Skin();
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    // The section follows the side of the tabs. When the skin has none by that name, the control's
    // own section is used.
    const char* name = (style & TCS_VERTICAL) ? ((style & TCS_RIGHT) ? "PAGECONTROLRIGHT" : "PAGECONTROLLEFT")
                                              : ((style & TCS_BOTTOM) ? "PAGECONTROLBOTTOM" : "PAGECONTROL");
    const int index = skin ? skin->SectionIndexOf(name) : -1;
    return skin && skin->IsValidSectionIndex(index) ? index : SkinData().SectionIndex;
}

void TvkPageControlWnd::WrapSheets() {
    // Wrappers of destroyed sheets are dropped first. Then each child window that is a TTabSheet
    // without a wrapper gets one with the "PAGECONTROL" section, whichever side the tabs are on.
    sheets_.erase(std::remove_if(sheets_.begin(), sheets_.end(), [](const TvkWrapperPtr& w) { return w->Destroyed(); }),
                  sheets_.end());
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!dynamic_cast<TTabSheet*>(TWinControl::FindControl(child)) || TvkMainWnd::Find(child))
            continue;
        TvkWrapParams params;
        params.Window = child;
        params.Manager = SkinData().StoredSkinManager();
        params.Section = "PAGECONTROL";
        if (TvkWrapperPtr page = CreateWrapper(TvkWrapperKind::Page, params))
            sheets_.push_back(std::move(page));
    }
}

void TvkPageControlWnd::WndProc(TMessage& m) {
    // Sheets are wrapped before the base paints or lays out, so sheets added since the last paint
    // or size are wrapped too.
    if (Skinned() && (m.Msg == WM_PAINT || m.Msg == WM_SIZE))
        WrapSheets();
    TvkTabControlWnd::WndProc(m);
}

} // namespace vk
