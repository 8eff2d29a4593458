/*
 * Gives the scroll bar its own window when a skin is active at creation and then handles the mouse
 * itself. Press picks the part under the cursor, captures the mouse and starts a repeat timer;
 * TimerTick repeats arrow and page steps or follows a dragged thumb; Release stops it all and
 * sends the closing notifications. Each step goes out as WM_HSCROLL or WM_VSCROLL sent to its own
 * window, and OnOwnScroll turns that into a clamped position, the Scroll event and SetPosition.
 * Hints are off while a part is held.
 */
#include "controls/ranges/sScrollBar.h"

#include "framework/vkScrollBarPaint.h"
#include "skin/vkSkin.h"
#include "vcl/vclApplication.h"
#include "vcl/vclMessages.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// The first repeat waits 500 ms after a press; later repeats and thumb tracking run every 50 ms.
constexpr UINT kFirstDelay = 500, kRepeatDelay = 50;

} // namespace

TsScrollBar::TsScrollBar(TComponent* owner) : TsSkinned<TScrollBar>(owner) {
    SkinData()->ControlKind = 142;
    // The track section stands for the whole bar: it tells whether a skin serves it.
    SkinData()->SetSkinSection("SCROLLBAR1H");
}

// A control destroyed while a part is held still puts the application's hint setting back.
TsScrollBar::~TsScrollBar() {
    if (pressedPart_ != bpNone)
        Application().SetShowHint(hintsWere_);
}

void TsScrollBar::CreateParams(TCreateParams& params) {
    const char* section = Horizontal() ? "SCROLLBAR1H" : "SCROLLBAR1V";
    if (SkinData()->SkinSection() != section)
        SkinData()->SetSkinSection(section);
    TScrollBar::CreateParams(params);
    // The choice is fixed when the window is made; a skin that arrives later goes through
    // RecreateWnd in WndProc.
    ownWindow_ = SkinData()->IsSkinnedNow();
    if (ownWindow_) {
        // With no base class the window is not built on the platform's scroll bar, and that
        // class's orientation styles are dropped.
        params.BaseClassName.clear();
        params.WinClassName = L"TsScrollBar";
        params.ClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        params.Style &= ~DWORD(SBS_VERT | SBS_HORZ);
    }
}

int TsScrollBar::ArrowSize() const {
    return Horizontal() ? GetSystemMetrics(SM_CXHSCROLL) : GetSystemMetrics(SM_CYVSCROLL);
}

TvkScrollRange TsScrollBar::Range() const { return TvkScrollRange{Min(), Max(), PageSize(), Position()}; }

TvkBarGeometry TsScrollBar::Geometry() const {
    return ScrollControlGeometry(Horizontal() ? Width() : Height(), ArrowSize(), Range());
}

int TsScrollBar::PartAt(TPoint p) const {
    if (p.X < 0 || p.Y < 0 || p.X >= Width() || p.Y >= Height())
        return bpNone;
    return BarPartAt(Geometry(), Along(p));
}

int TsScrollBar::PartState(int part) const {
    // 2 means pressed: a dragged thumb stays pressed wherever the cursor goes, an arrow or page
    // only while the cursor is still over it; 1 is hot, 0 normal.
    if (part == pressedPart_ && (part == bpThumb || hotPart_ == part))
        return 2;
    return part == hotPart_ ? 1 : 0;
}

void TsScrollBar::Repaint() {
    SkinData()->BackgroundChanged = true;
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, FALSE);
}

void TsScrollBar::ParamsApplied() { Repaint(); }

TPoint TsScrollBar::CursorPoint() const {
    POINT p{};
    GetCursorPos(&p);
    ::ScreenToClient(const_cast<TsScrollBar*>(this)->Handle(), &p);
    return TPoint{p.x, p.y};
}

void TsScrollBar::StartTimer(UINT milliseconds) {
    SetTimer(Handle(), kRepeatTimer, milliseconds, nullptr);
    timerOn_ = true;
}

void TsScrollBar::StopTimer() {
    // The timer is killed only while the window exists; the flag is cleared either way.
    if (timerOn_ && HandleAllocated())
        KillTimer(Handle(), kRepeatTimer);
    timerOn_ = false;
}

void TsScrollBar::SendScroll(int code, int position) {
    const bool thumbCode = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    // Kept because the message's high word holds 16 bits: 70000 would arrive as 4464, while
    // trackPosition_ still holds 70000.
    trackPosition_ = position;
    SendMessageW(Handle(), Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(WORD(code), thumbCode ? WORD(position) : 0), LPARAM(Handle()));
}

void TsScrollBar::OnOwnScroll(TMessage& message) {
    const int code = LOWORD(message.WParam);
    message.Result = 0;
    if (code > SB_ENDSCROLL)
        return;
    const int highest = ScrollControlHighest(Range());
    // Page steps use PageSize, or LargeChange (at least 1) when the bar has no page.
    const int page = PageSize() > 0 ? PageSize() : std::max(LargeChange, 1);
    // A 64-bit sum, so a change near the int limits cannot overflow before clamping; position 95,
    // highest 100 and page 10 give 105 on page down, clamped to 100.
    long long position = Position();
    switch (code) {
    case SB_LINEUP: position -= SmallChange; break;
    case SB_LINEDOWN: position += SmallChange; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    // The high word holds 16 bits only: the whole position is kept aside.
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = trackPosition_; break;
    case SB_TOP: position = Min(); break;
    case SB_BOTTOM: position = highest; break;
    default: break;
    }
    int clamped = int(std::clamp<long long>(position, Min(), highest));
    const TFreeWatch watch(*this);
    // The Scroll event gets the clamped value first; the position is set afterwards only if the
    // control survived, and never for SB_ENDSCROLL.
    Scroll(TScrollCode(code), clamped);
    if (!watch.Freed() && code != SB_ENDSCROLL)
        SetPosition(clamped);
}

void TsScrollBar::Step(int part) {
    static constexpr int kCodes[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN};
    // Parts from bpFirstArrow to bpPageAfter index the table directly as line up, line down, page
    // up and page down.
    if (part >= bpFirstArrow && part <= bpPageAfter)
        SendScroll(kCodes[part]);
}

void TsScrollBar::TrackTo(TPoint p) {
    // grab_ is the offset between the value under the cursor and the position at the press, so the
    // thumb keeps the point where it was grabbed.
    const int wanted = ScrollControlValueAt(Geometry(), Range(), Along(p)) - grab_;
    const int value = std::clamp(wanted, Min(), ScrollControlHighest(Range()));
    // Only a move is told while dragging.
    if (value != Position())
        SendScroll(SB_THUMBTRACK, value);
}

void TsScrollBar::Press(TPoint p) {
    const int part = PartAt(p);
    if (part == bpNone)
        return;
    // Hints are saved and turned off while a part is held; Release and the destructor put them
    // back.
    hintsWere_ = Application().ShowHint();
    Application().SetShowHint(false);
    if (CanFocus() && !Focused())
        SetFocus();
    pressedPart_ = part;
    hotPart_ = part;
    SetCapture(Handle());
    // A thumb press only records grab_ and starts 50 ms tracking; an arrow or page steps once at
    // once and repeats after 500 ms.
    if (part == bpThumb) {
        grab_ = ScrollControlValueAt(Geometry(), Range(), Along(p)) - Position();
        trackPosition_ = Position();
        StartTimer(kRepeatDelay);
        firstRepeat_ = false;
        Repaint();
        return;
    }
    firstRepeat_ = true;
    StartTimer(kFirstDelay);
    Repaint();
    Step(part);
}

void TsScrollBar::TimerTick() {
    if (pressedPart_ == bpNone) {
        StopTimer();
        return;
    }
    if (firstRepeat_) {
        // After the first 500 ms wait the timer restarts at 50 ms for the later repeats.
        firstRepeat_ = false;
        StartTimer(kRepeatDelay);
    }
    const TPoint p = CursorPoint();
    if (pressedPart_ == bpThumb) {
        TrackTo(p);
        return;
    }
    const int under = PartAt(p);
    if (pressedPart_ == bpFirstArrow || pressedPart_ == bpSecondArrow) {
        // An arrow repeats only while the cursor is over it, so moving off pauses the repeat
        // without ending the press.
        if (under == pressedPart_)
            Step(pressedPart_);
        return;
    }
    // The page repeats until the thumb reaches the cursor.
    const TvkBarGeometry g = Geometry();
    const int at = Along(p);
    // With page-after pressed, the thumb at 40..60 and the cursor at 80, it steps again and stops
    // once the thumb's end passes 80.
    if ((pressedPart_ == bpPageBefore && at < g.ThumbStart) ||
        (pressedPart_ == bpPageAfter && at >= g.ThumbStart + g.ThumbSize))
        Step(pressedPart_);
}

void TsScrollBar::Release() {
    if (pressedPart_ == bpNone)
        return;
    StopTimer();
    const int part = pressedPart_;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; WndProc would otherwise call
    // Release again while a part is still held.
    pressedPart_ = bpNone;
    if (GetCapture() == Handle())
        ReleaseCapture();
    Application().SetShowHint(hintsWere_);
    hotPart_ = PartAt(CursorPoint());
    Repaint();
    const TFreeWatch watch(*this);
    // A thumb drag ends with SB_THUMBPOSITION for the final position, then SB_ENDSCROLL if that
    // did not free the control.
    if (part == bpThumb)
        SendScroll(SB_THUMBPOSITION, Position());
    if (!watch.Freed())
        SendScroll(SB_ENDSCROLL);
}

void TsScrollBar::Hover(int part) {
    if (part == hotPart_)
        return;
    hotPart_ = part;
    Repaint();
}

void TsScrollBar::PaintContent(TvkBitmap& cache, int state) {
    (void)state;
    TvkScrollBarLook look;
    look.Skin = SkinData()->Skin();
    look.Target = &cache;
    look.Parent = MakeCacheInfo(cache);
    look.Horizontal = Horizontal();
    look.Geometry = Geometry();
    look.FirstArrow = PartState(bpFirstArrow);
    look.SecondArrow = PartState(bpSecondArrow);
    look.PageBefore = PartState(bpPageBefore);
    look.PageAfter = PartState(bpPageAfter);
    look.Thumb = PartState(bpThumb);
    if (const TsGeneralData* section = SkinData()->Section()) {
        look.Color = ColorToRGB(section->Color);
        look.HotColor = ColorToRGB(section->HotColor);
    }
    PaintScrollBarParts(look);
}

// Draws the platform's look when the own window exists but no skin is active: the system scroll
// bar colour, both arrows (pushed when pressed) and a raised thumb when there is one.
void TsScrollBar::PaintClassic() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(Handle(), &ps);
    if (!dc)
        return;
    const TvkBarGeometry g = Geometry();
    const bool horz = Horizontal();
    const auto span = [&](int from, int to) {
        return horz ? RECT{from, 0, to, Height()} : RECT{0, from, Width(), to};
    };
    RECT all{0, 0, Width(), Height()};
    FillRect(dc, &all, GetSysColorBrush(COLOR_SCROLLBAR));
    RECT first = span(g.Start, g.Start + g.Arrow), second = span(g.End - g.Arrow, g.End);
    DrawFrameControl(dc, &first, DFC_SCROLL,
                     (horz ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | (PartState(bpFirstArrow) == 2 ? DFCS_PUSHED : 0));
    DrawFrameControl(dc, &second, DFC_SCROLL,
                     (horz ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | (PartState(bpSecondArrow) == 2 ? DFCS_PUSHED : 0));
    if (g.HasThumb()) {
        RECT thumb = span(g.ThumbStart, g.ThumbStart + g.ThumbSize);
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    EndPaint(Handle(), &ps);
}

void TsScrollBar::WndProc(TMessage& message) {
    if (!ownWindow_ || !HandleAllocated()) {
        const bool skinCame = IsSkinMessage(message) && (CommandOf(message) == SkinCommand::SetNewSkin ||
                                                          CommandOf(message) == SkinCommand::RefreshSkin);
        const TFreeWatch watch(*this);
        TsSkinned<TScrollBar>::WndProc(message);
        // A skin that came after the window was made: the bar's own window
        // takes over from the platform's.
        if (skinCame && !watch.Freed() && !ownWindow_ && HandleAllocated() && !HasState(csDestroying) &&
            SkinData()->IsSkinnedNow())
            RecreateWnd();
        return;
    }
    const TFreeWatch watch(*this);
    switch (message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Only notifications this bar sent to itself are handled here; others go on to the base.
        if (HWND(message.LParam) == Handle()) {
            OnOwnScroll(message);
            return;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (Enabled())
            Press(TPoint{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
        break;
    case WM_MOUSEMOVE: {
        const TPoint p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
        // While the thumb is dragged, moves track it; otherwise they only change the hot part.
        if (pressedPart_ == bpThumb)
            TrackTo(p);
        else if (!watch.Freed())
            Hover(PartAt(p));
        break;
    }
    case WM_LBUTTONUP:
        Release();
        break;
    case WM_CAPTURECHANGED:
        // The lParam names the window taking the capture; losing it to another window ends the
        // press.
        if (pressedPart_ != bpNone && HWND(message.LParam) != Handle())
            Release();
        break;
    case WM_TIMER:
        if (message.WParam == kRepeatTimer) {
            TimerTick();
            message.Result = 0;
            return;
        }
        break;
    case CM_MOUSELEAVE:
        if (pressedPart_ == bpNone)
            Hover(bpNone);
        break;
    case WM_DESTROY:
        StopTimer();
        break;
    case WM_PAINT:
        // The skin went after the window was made: the classic parts, drawn here.
        if (!SkinData()->IsSkinnedNow()) {
            PaintClassic();
            message.Result = 0;
            return;
        }
        break;
    default:
        break;
    }
    // The base handler is skipped if a handler above freed the control.
    if (watch.Freed())
        return;
    TsSkinned<TScrollBar>::WndProc(message);
}

} // namespace vk
