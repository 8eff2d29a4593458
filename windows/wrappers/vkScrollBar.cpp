/*
 * Draws and drives skinned scroll bars inside the non-client frame of a wrapped window. On
 * WM_NCCALCSIZE the old procedure computes the frame with the scroll styles removed, then the bars
 * are carved out of the client rectangle and the edges are recorded. BarRect and Geometry derive
 * every part's place from those edges, the bar thickness and the live scroll info. Presses, moves,
 * releases and timers make up one action in action_, which sends WM_HSCROLL or WM_VSCROLL to the
 * window and repaints; a separate hover timer tracks the hot part. Timers and cursor reads go
 * through IvkScrollInput, which SetScrollInput can replace.
 */
#include "windows/wrappers/vkScrollBar.h"

#include "framework/vkParentBackground.h"
#include "framework/vkScrollBarPaint.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclMessages.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

namespace {

class TPlatformScrollInput final : public IvkScrollInput {
public:
    POINT Cursor() override {
        POINT p{};
        GetCursorPos(&p);
        return p;
    }
    void StartTimer(HWND window, UINT_PTR id, UINT ms) override { SetTimer(window, id, ms, nullptr); }
    void StopTimer(HWND window, UINT_PTR id) override { KillTimer(window, id); }
};

// Null means the platform implementation is used; the pointer set through SetScrollInput is not
// owned here.
IvkScrollInput* scrollInput = nullptr;

IvkScrollInput& Input() {
    static TPlatformScrollInput platform;
    return scrollInput ? *scrollInput : platform;
}

// Only these timer ids belong to the bars; any other WM_TIMER is passed on to the window.
bool IsOwnTimer(WPARAM id) { return id == kScrollFirstRepeat || id == kScrollRepeat || id == kScrollHover; }

// The coordinate along the bar: x for a horizontal bar, y for a vertical one.
int Along(int barType, POINT p) { return barType == SB_HORZ ? p.x : p.y; }

} // namespace

void SetScrollInput(IvkScrollInput* input) { scrollInput = input; }

// ---------------------------------------------------------------- TvkScrollBar

int TvkScrollBar::ArrowLength() const { return ArrowLengthValue < 0 ? -ArrowLengthValue * 16 : ArrowLengthValue; }

// A negative value is a multiple of the system bar size. Example: -2 with a system size of 17
// gives 34.
int TvkScrollBar::Thickness() const {
    if (ThicknessValue >= 0)
        return ThicknessValue;
    return -ThicknessValue * GetSystemMetrics(barType_ == SB_HORZ ? SM_CYHSCROLL : SM_CXVSCROLL);
}

// The state entries are read as 0 for the whole bar, 1 for the first arrow and 5 for the second.
// When GetScrollBarInfo fails, only the style flag can be set.
std::uint8_t TvkScrollBar::Flags(HWND window) const {
    std::uint8_t flags = 0;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (style & (barType_ == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))
        flags |= sbfHasStyle;
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (GetScrollBarInfo(window, barType_ == SB_HORZ ? LONG(OBJID_HSCROLL) : LONG(OBJID_VSCROLL), &info)) {
        if (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE)
            flags |= sbfBarOff;
        if (info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE)
            flags |= sbfFirstArrowOff;
        if (info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE)
            flags |= sbfSecondArrowOff;
    }
    return flags;
}

TvkScrollRange TvkScrollBar::Range(HWND window) const {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    // A range that cannot be read comes back as all zeros.
    if (!GetScrollInfo(window, barType_, &si))
        return {};
    return TvkScrollRange{si.nMin, si.nMax, int(si.nPage), si.nPos};
}

// ---------------------------------------------------------------- TvkScrollWnd

TvkScrollWnd::TvkScrollWnd(const TvkWrapParams& params) : TvkMainWnd(params), barsOnly_(params.BarsOnly) {}

// In bars-only mode the common wrapper handling is skipped and the window's own procedure gets the
// message directly.
void TvkScrollWnd::Inherited(TMessage& m) {
    if (barsOnly_)
        CallOld(m);
    else
        TvkMainWnd::WndProc(m);
}

TvkScrollWnd::~TvkScrollWnd() {
    // The timers are stopped only when an action or a hover was pending, because only those start
    // them.
    if (action_.Active || hoverBar_ >= 0) {
        Input().StopTimer(Handle(), kScrollFirstRepeat);
        Input().StopTimer(Handle(), kScrollRepeat);
        Input().StopTimer(Handle(), kScrollHover);
    }
}

void TvkScrollWnd::AfterHook(bool recalcFrame) {
    // The side of the vertical bar comes from the extended style. When recalcFrame is set, the
    // frame change forces WM_NCCALCSIZE so the bars take their place at once.
    leftScroll_ = (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    for (auto& bar : bars_)
        bar.MinThumbSize = 10;
    if (recalcFrame)
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TvkScrollWnd::RedrawAfterRelease() {
    // The frame is recomputed so that the platform's own bars come back.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    TvkMainWnd::RedrawAfterRelease();
}

// The result is in window coordinates. Example: a 200x100 window with 2-pixel edges and two
// 17-pixel bars on the right gives a horizontal bar of (2,81,181,98) and a vertical bar of
// (181,2,198,81). The square left between them is painted by PaintCorner.
TRect TvkScrollWnd::BarRect(int barType) const {
    const TvkScrollBar& h = bars_[SB_HORZ];
    const TvkScrollBar& v = bars_[SB_VERT];
    const TSize size = WindowSize();
    const int vThick = v.Visible ? v.Thickness() : 0;
    const int hThick = h.Visible ? h.Thickness() : 0;
    if (barType == SB_HORZ) {
        if (!h.Visible)
            return {};
        const int left = edges_.Left + (leftScroll_ ? vThick : 0);
        const int right = size.cx - edges_.Right - (leftScroll_ ? 0 : vThick);
        const int bottom = size.cy - edges_.Bottom;
        // The max keeps the rectangle from turning inverted in a window narrower than its edges
        // and bars.
        return Rect(left, bottom - hThick, std::max(left, right), bottom);
    }
    if (!v.Visible)
        return {};
    const int top = edges_.Top;
    const int bottom = size.cy - edges_.Bottom - hThick;
    const int left = leftScroll_ ? edges_.Left : size.cx - edges_.Right - vThick;
    return Rect(left, top, left + vThick, std::max(top, bottom));
}

TvkBarGeometry TvkScrollWnd::Geometry(int barType) const {
    const TRect r = BarRect(barType);
    const TvkScrollBar& bar = bars_[std::size_t(barType)];
    const bool horz = barType == SB_HORZ;
    // The geometry is measured along the bar from its window origin, using the arrow length, the
    // minimum thumb size and the current scroll info.
    return ComputeBarGeometry(horz ? r.Left : r.Top, horz ? r.Width() : r.Height(), bar.ArrowLength(),
                              bar.MinThumbSize, bar.Range(Handle()));
}

POINT TvkScrollWnd::WindowPoint(POINT screen) const {
    RECT w{};
    GetWindowRect(Handle(), &w);
    return POINT{screen.x - w.left, screen.y - w.top};
}

int TvkScrollWnd::PartAt(int barType, POINT p) const {
    const TRect r = BarRect(barType);
    if (r.IsEmpty() || p.x < r.Left || p.x >= r.Right || p.y < r.Top || p.y >= r.Bottom)
        return bpNone;
    return BarPartAt(Geometry(barType), Along(barType, p));
}

void TvkScrollWnd::SendScroll(int bar, int command, int position) {
    const UINT msg = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    // Sending stays set while the window handles the scroll, so PaintBars and the repeat timer
    // hold back until it returns.
    action_.Sending = true;
    SendMessageW(Handle(), msg, MAKEWPARAM(WORD(command), WORD(position)), 0);
    action_.Sending = false;
}

// ---- frame

void TvkScrollWnd::OnNCCalcSize(TMessage& m) {
    // When WParam is set, the proposed rectangle is rgrc[0] of NCCALCSIZE_PARAMS; otherwise LParam
    // is a plain RECT.
    RECT* proposed = m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0]
                              : reinterpret_cast<RECT*>(m.LParam);
    const RECT before = *proposed;
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    const LONG_PTR bars = style & (WS_HSCROLL | WS_VSCROLL);
    if (bars) {
        // The window computes its frame without its own bars; ours take their place.
        removingStyles_ = true;
        SetWindowLongPtrW(Handle(), GWL_STYLE, style & ~bars);
        CallOld(m);
        // The styles are put back only if the window survived the old procedure.
        if (!Destroyed())
            SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) | bars);
        removingStyles_ = false;
    } else {
        CallOld(m);
    }
    if (Destroyed())
        return;
    RECT& client = *proposed;
    // The edges are what the old procedure took from each side. Example: (0,0,200,100) becoming
    // (2,2,198,98) gives 2 on every side.
    edges_ = Rect(client.left - before.left, client.top - before.top, before.right - client.right,
                  before.bottom - client.bottom);
    TvkScrollBar& h = bars_[SB_HORZ];
    TvkScrollBar& v = bars_[SB_VERT];
    // The horizontal bar is carved first, so the room for the vertical bar is measured after it. A
    // bar that does not fit, such as a 17-pixel bar in a 15-pixel client, is not shown.
    h.Visible = (bars & WS_HSCROLL) && client.bottom - client.top >= h.Thickness();
    if (h.Visible)
        client.bottom -= h.Thickness();
    v.Visible = (bars & WS_VSCROLL) && client.right - client.left >= v.Thickness();
    if (v.Visible) {
        if (leftScroll_)
            client.left += v.Thickness();
        else
            client.right -= v.Thickness();
    }
}

// A point on an enabled bar answers HTHSCROLL or HTVSCROLL, and a point on a disabled bar answers
// HTNOWHERE. The corner between both bars of a thick-framed window answers HTBOTTOMRIGHT for
// resizing. A false result leaves the test to the old procedure.
bool TvkScrollWnd::OnNCHitTest(TMessage& m) {
    const POINT p = WindowPoint(POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
    for (int barType : {SB_HORZ, SB_VERT}) {
        const TRect r = BarRect(barType);
        if (!r.IsEmpty() && p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom) {
            const TvkScrollBar& bar = bars_[std::size_t(barType)];
            m.Result = BarEnabled(bar.Flags(Handle()), bar.Range(Handle())) ? (barType == SB_HORZ ? HTHSCROLL : HTVSCROLL)
                                                                            : HTNOWHERE;
            return true;
        }
    }
    if (bars_[SB_HORZ].Visible && bars_[SB_VERT].Visible &&
        (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_THICKFRAME)) {
        const TRect h = BarRect(SB_HORZ), v = BarRect(SB_VERT);
        if (p.y >= h.Top && p.y < h.Bottom && p.x >= v.Left && p.x < v.Right) {
            m.Result = HTBOTTOMRIGHT;
            return true;
        }
    }
    return false;
}

// ---- mouse actions

void TvkScrollWnd::OnPress(TMessage& m) {
    // Enabled arrows and page areas start a repeating action. It captures the mouse, paints the
    // pressed part, sends one command at once and starts the first-repeat timer. A press on the
    // thumb of an enabled bar starts tracking and keeps the grab offset: a thumb at 40 pressed at
    // 52 gives 12. Every other press is swallowed without starting an action.
    const int barType = m.WParam == HTHSCROLL ? SB_HORZ : SB_VERT;
    TvkScrollBar& bar = bars_[std::size_t(barType)];
    const POINT p = WindowPoint(POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
    const int part = PartAt(barType, p);
    const std::uint8_t flags = bar.Flags(Handle());
    m.Result = 0;
    action_ = TAction{};
    action_.Bar = barType;
    const bool arrowOn = (part == bpFirstArrow && !(flags & sbfFirstArrowOff)) ||
                         (part == bpSecondArrow && !(flags & sbfSecondArrowOff));
    if (arrowOn || part == bpPageBefore || part == bpPageAfter) {
        action_.Active = true;
        action_.Part = action_.PartUnderMouse = part;
        SetCapture(Handle());
        PaintBars(nullptr);
        SendScroll(barType, part); // the commands are numbered as the parts
        // The scroll command may destroy the window, so nothing else touches it after that.
        if (Destroyed())
            return;
        Input().StartTimer(Handle(), kScrollFirstRepeat, kScrollFirstDelay);
        return;
    }
    if (part == bpThumb && BarEnabled(flags, bar.Range(Handle()))) {
        const TvkBarGeometry g = Geometry(barType);
        action_.Active = true;
        action_.Part = action_.PartUnderMouse = bpThumb;
        action_.ThumbStart = g.ThumbStart;
        action_.ThumbGrab = Along(barType, p) - g.ThumbStart;
        action_.TrackPos = bar.Range(Handle()).Pos;
        SetCapture(Handle());
        PaintBars(nullptr);
    }
}

void TvkScrollWnd::OnActionMouseMove(POINT p) {
    const int barType = action_.Bar;
    if (action_.Part == bpThumb) {
        const TvkBarGeometry g = Geometry(barType);
        const TvkScrollRange range = bars_[std::size_t(barType)].Range(Handle());
        // The thumb follows the mouse minus the grab offset, clamped to the track. SB_THUMBTRACK
        // is sent only when that start maps to a new position.
        const int start = ClampThumbStart(g, Along(barType, p) - action_.ThumbGrab);
        const int pos = PositionOfThumbStart(g, range, start);
        action_.ThumbStart = start;
        if (pos != action_.TrackPos) {
            action_.TrackPos = pos;
            SendScroll(barType, SB_THUMBTRACK, pos);
            if (Destroyed())
                return;
        }
        PaintBars(nullptr);
        return;
    }
    const int under = PartAt(barType, p);
    // A repaint is needed only when the pointer enters or leaves the pressed part; movement
    // elsewhere just updates the part under the mouse.
    if ((under == action_.Part) != (action_.PartUnderMouse == action_.Part)) {
        action_.PartUnderMouse = under;
        PaintBars(nullptr);
    }
    action_.PartUnderMouse = under;
}

void TvkScrollWnd::EndAction(bool sendEnd) {
    // The action is copied and cleared before anything is sent, so messages that re-enter during
    // the sends see no action. A thumb drag ends with SB_THUMBPOSITION at the last tracked
    // position, and then SB_ENDSCROLL.
    const TAction done = action_;
    action_ = TAction{};
    Input().StopTimer(Handle(), kScrollFirstRepeat);
    Input().StopTimer(Handle(), kScrollRepeat);
    if (sendEnd) {
        if (done.Part == bpThumb) {
            SendScroll(done.Bar, SB_THUMBPOSITION, done.TrackPos);
            if (Destroyed())
                return;
        }
        SendScroll(done.Bar, SB_ENDSCROLL);
        if (Destroyed())
            return;
    }
    PaintBars(nullptr);
}

void TvkScrollWnd::OnRelease() {
    // A parentless window whose section is "COMBOBOX" keeps the mouse capture when the button is
    // released.
    const bool keepCapture = SkinData().SkinSection() == "COMBOBOX" && GetParent(Handle()) == nullptr;
    TAction& a = action_;
    // With Active cleared, the WM_CAPTURECHANGED caused by ReleaseCapture does not end the action
    // on its own; EndAction ends it once, with the end commands.
    a.Active = false; // the capture change that follows is ours
    if (!keepCapture && GetCapture() == Handle())
        ReleaseCapture();
    a.Active = true;
    EndAction(true);
}

void TvkScrollWnd::OnTimer(TMessage& m) {
    if (m.WParam == kScrollHover) {
        OnHoverTick();
        return;
    }
    // A repeat timer firing with no action pending is simply stopped.
    if (!action_.Active) {
        Input().StopTimer(Handle(), UINT_PTR(m.WParam));
        return;
    }
    // The first, longer delay gives way to the steady repeat timer.
    if (m.WParam == kScrollFirstRepeat) {
        Input().StopTimer(Handle(), kScrollFirstRepeat);
        Input().StartTimer(Handle(), kScrollRepeat, kScrollRepeatDelay);
    }
    const int under = PartAt(action_.Bar, WindowPoint(Input().Cursor()));
    if (under != action_.PartUnderMouse) {
        action_.PartUnderMouse = under;
        PaintBars(nullptr);
    }
    // Repeats scroll only while the pointer is over the pressed arrow or page area, and never
    // while an earlier command is still being handled.
    if (under == action_.Part && action_.Part != bpThumb && !action_.Sending)
        SendScroll(action_.Bar, action_.Part);
}

void TvkScrollWnd::OnHoverTick() {
    if (hoverBar_ < 0) {
        Input().StopTimer(Handle(), kScrollHover);
        return;
    }
    const POINT p = WindowPoint(Input().Cursor());
    const TRect r = BarRect(hoverBar_);
    // When the pointer leaves the bar, the hover timer stops, the hot part is cleared and the bars
    // are repainted; inside the bar, a repaint follows only a change of hot part.
    if (r.IsEmpty() || p.x < r.Left || p.x >= r.Right || p.y < r.Top || p.y >= r.Bottom) {
        Input().StopTimer(Handle(), kScrollHover);
        hoverBar_ = -1;
        hotPart_ = bpNone;
        PaintBars(nullptr);
        return;
    }
    const int part = PartAt(hoverBar_, p);
    if (part != hotPart_) {
        hotPart_ = part;
        PaintBars(nullptr);
    }
}

// ---- painting

void TvkScrollWnd::PaintFrame(HDC dc) { PaintBars(dc); }

void TvkScrollWnd::PaintBars(HDC given) {
    // Nothing is painted unless skinned, and never during a skin update or while a scroll command
    // is being handled.
    if (!Skinned() || SkinData().Updating || action_.Sending)
        return;
    HDC dc = given ? given : GetWindowDC(Handle());
    if (!dc)
        return;
    for (int barType : {SB_HORZ, SB_VERT}) {
        if (bars_[std::size_t(barType)].Visible) {
            // The range that was painted is recorded so RepaintBarsIfScrolled can tell when the
            // window scrolled on its own.
            painted_[std::size_t(barType)] = bars_[std::size_t(barType)].Range(Handle());
            PaintBar(dc, barType);
        }
    }
    if (bars_[SB_HORZ].Visible && bars_[SB_VERT].Visible)
        PaintCorner(dc);
    // Only a DC taken here is released; a given DC belongs to the caller.
    if (!given)
        ReleaseDC(Handle(), dc);
}

void TvkScrollWnd::PaintBar(HDC dc, int barType) {
    const TRect r = BarRect(barType);
    const TvkSkin* skin = Skin();
    if (r.IsEmpty() || !skin)
        return;
    const bool horz = barType == SB_HORZ;
    TvkBitmap bmp(r.Width(), r.Height());
    TCacheInfo ci;
    // The parent is the wrapper's cached image only when it covers the bar's rectangle; otherwise
    // a flat background colour is used.
    if (TvkBitmap* cache = SkinData().Cache(); cache && !cache->Empty() && cache->Width() >= r.Right &&
                                               cache->Height() >= r.Bottom) {
        ci = MakeCacheInfo(*cache, 0, 0);
    } else {
        ci.FillColor = BackgroundColor(SkinData(), 0, Handle());
    }
    TvkBarGeometry g = Geometry(barType);
    // While the thumb is dragged, it is drawn where the mouse put it rather than at the position
    // the scroll info gives.
    if (Tracking() && action_.Bar == barType)
        g.ThumbStart = action_.ThumbStart;
    const std::uint8_t flags = bars_[std::size_t(barType)].Flags(Handle());
    const bool mine = action_.Active && action_.Bar == barType;
    // State 2 means pressed: the action's part on this bar, while the pointer is over it, with the
    // thumb staying pressed even off it. State 1 means hot and 0 means normal; disabled arrows are
    // always 0.
    const auto partState = [&](int part) {
        if (mine && action_.Part == part && (part == bpThumb || action_.PartUnderMouse == part))
            return 2;
        return HotPart(barType) == part ? 1 : 0;
    };
    TvkScrollBarLook look;
    look.Skin = skin;
    look.Target = &bmp;
    look.Parent = ci;
    look.ParentOffset = TPoint{r.Left, r.Top};
    look.Horizontal = horz;
    look.Geometry = g;
    look.Origin = horz ? r.Left : r.Top;
    look.FirstArrow = (flags & sbfFirstArrowOff) ? 0 : partState(bpFirstArrow);
    look.SecondArrow = (flags & sbfSecondArrowOff) ? 0 : partState(bpSecondArrow);
    look.PageBefore = partState(bpPageBefore);
    look.PageAfter = partState(bpPageAfter);
    look.Thumb = partState(bpThumb);
    const TsGeneralData* own = Section();
    look.Color = ColorToRGB(own ? own->Color : clBtnFace);
    look.HotColor = ColorToRGB(own ? own->HotColor : clBtnFace);
    PaintScrollBarParts(look);
    TvkMemoryDC source(bmp);
    BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), source.Handle(), 0, 0, SRCCOPY);
}

void TvkScrollWnd::PaintCorner(HDC dc) {
    const TRect h = BarRect(SB_HORZ), v = BarRect(SB_VERT);
    // The corner takes the vertical bar's columns and the horizontal bar's rows. It is filled with
    // the background, with the grip added on thick-framed windows.
    const TRect corner = Rect(v.Left, h.Top, v.Right, h.Bottom);
    const TvkSkin* skin = Skin();
    if (corner.IsEmpty() || !skin)
        return;
    TvkBitmap bmp(corner.Width(), corner.Height());
    FillPixels(bmp, Rect(0, 0, bmp.Width(), bmp.Height()),
               ColorToRGB(BackgroundColor(SkinData(), 0, Handle())));
    if (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_THICKFRAME) {
        const int grip = skin->MaskIndexOf(skin->Indices.GlobalInfoSection, "GLOBALINFO", "GRIPIMAGE");
        if (skin->IsValidMaskIndex(grip)) {
            const TsMaskData& m = skin->Masks[std::size_t(grip)];
            DrawSkinGlyph(bmp, TPoint{bmp.Width() - MaskFrameWidth(m), bmp.Height() - MaskFrameHeight(m)}, 0,
                          MakeCacheInfo(bmp), m, 1);
        }
    }
    TvkMemoryDC source(bmp);
    BitBlt(dc, corner.Left, corner.Top, corner.Width(), corner.Height(), source.Handle(), 0, 0, SRCCOPY);
}

void TvkScrollWnd::RepaintBarsIfScrolled() {
    for (int barType : {SB_HORZ, SB_VERT}) {
        const TvkScrollBar& bar = bars_[std::size_t(barType)];
        if (!bar.Visible)
            continue;
        const TvkScrollRange now = bar.Range(Handle());
        const TvkScrollRange& was = painted_[std::size_t(barType)];
        // Any change in min, max, page or position repaints both bars once.
        if (now.Min != was.Min || now.Max != was.Max || now.Page != was.Page || now.Pos != was.Pos) {
            PaintBars(nullptr);
            return;
        }
    }
}

// ---- dispatch

void TvkScrollWnd::WndProc(TMessage& m) {
    // In bars-only mode the control answers skin commands itself. The frame is recomputed whenever
    // being skinned no longer matches whether the bars are in the frame.
    if (barsOnly_ && IsSkinMessage(m)) {
        // The control answers; a skin that came or went changes the frame.
        CallOld(m);
        if (!Destroyed() && Skinned() != barsInFrame_)
            SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (!Skinned()) {
        // Recording that the bars left the frame lets the bars-only check notice when a skin
        // returns.
        if (m.Msg == WM_NCCALCSIZE)
            barsInFrame_ = false;
        Inherited(m);
        return;
    }
    switch (m.Msg) {
    case WM_NCCALCSIZE:
        barsInFrame_ = true;
        OnNCCalcSize(m);
        return;
    case WM_STYLECHANGING:
        // Style changes caused by OnNCCalcSize's temporary removal are swallowed, so the window
        // never reacts to them.
        if (removingStyles_) {
            m.Result = 0;
            return;
        }
        break;
    case WM_STYLECHANGED:
        if (removingStyles_) {
            m.Result = 0;
            return;
        }
        Inherited(m);
        if (Destroyed())
            return;
        // A change of extended style may move the vertical bar to the other side, and any style
        // change recomputes the frame.
        if (m.WParam == WPARAM(GWL_EXSTYLE))
            leftScroll_ = (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    case WM_NCHITTEST:
        if (OnNCHitTest(m))
            return;
        break;
    case WM_PRINT:
        Inherited(m);
        // A print of the non-client area gets the skinned bars painted over the window's own
        // output.
        if (!Destroyed() && m.WParam && (m.LParam & PRF_NONCLIENT))
            PaintFrame(reinterpret_cast<HDC>(m.WParam));
        return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A double click on a bar acts as another press.
        if (m.WParam == HTHSCROLL || m.WParam == HTVSCROLL) {
            OnPress(m);
            return;
        }
        break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        // Other buttons on a bar are swallowed so the platform's own bar menus and tracking do not
        // start.
        if (m.WParam == HTHSCROLL || m.WParam == HTVSCROLL) {
            m.Result = 0;
            return;
        }
        break;
    case WM_MOUSEMOVE:
        if (action_.Active) {
            // Mouse moves come in client coordinates and are turned into window coordinates
            // through the screen.
            POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            ClientToScreen(Handle(), &p);
            OnActionMouseMove(WindowPoint(p));
            m.Result = 0;
            return;
        }
        break;
    case WM_LBUTTONUP:
        if (action_.Active) {
            OnRelease();
            m.Result = 0;
            return;
        }
        break;
    case WM_CAPTURECHANGED:
        // Capture taken away mid-action (another window, a menu): the
        // repeat stops rather than scrolling on without a button held.
        if (action_.Active && reinterpret_cast<HWND>(m.LParam) != Handle())
            EndAction(true);
        break;
    case WM_TIMER:
        if (IsOwnTimer(m.WParam)) {
            OnTimer(m);
            m.Result = 0;
            return;
        }
        break;
    case WM_NCMOUSEMOVE:
        if (m.WParam == HTHSCROLL || m.WParam == HTVSCROLL) {
            const int bar = m.WParam == HTHSCROLL ? SB_HORZ : SB_VERT;
            // The hover timer starts only when the pointer enters a different bar; the first tick
            // runs at once.
            if (hoverBar_ != bar) {
                hoverBar_ = bar;
                Input().StartTimer(Handle(), kScrollHover, kScrollHoverDelay);
            }
            OnHoverTick();
            if (Destroyed())
                return;
        }
        break;
    default:
        break;
    }
    Inherited(m);
    // After the window has handled the message, the bars are repainted unless the window is gone
    // or an action is painting them. Wheel, focus and timer messages always repaint; WM_NCPAINT
    // paints the frame; anything else repaints only if the scroll info changed.
    if (Destroyed() || action_.Active)
        return;
    switch (m.Msg) {
    case WM_MOUSEWHEEL:
    case CM_MOUSEWHEEL:
    case CM_FOCUSCHANGED:
    case WM_TIMER:
        PaintBars(nullptr);
        break;
    case WM_NCPAINT:
        PaintFrame(nullptr);
        break;
    default:
        RepaintBarsIfScrolled();
        break;
    }
}

} // namespace vk
