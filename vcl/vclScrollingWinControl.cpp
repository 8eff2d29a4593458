/*
 * Keeps a container's two scroll bars and its children's offset in step. Each TControlScrollBar
 * holds a range, a position and flags; changing range or visibility asks the owner to refresh both
 * bars, and changing the position moves the unaligned children through ScrollBy. The owner's
 * updating_ counter is shared by both classes: while it is raised, CalcAutoRange and nested
 * UpdateScrollBars calls return at once, so moving children or refreshing bars cannot start a new
 * layout pass. Scroll messages, the wheel and ScrollInView all end in SetPosition.
 */
#include "vcl/vclScrollingWinControl.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TControlScrollBar

int TControlScrollBar::ClientSize() const {
    const TRect client = owner_.ClientRect();
    return kind_ == TScrollBarKind::sbHorizontal ? client.Width() : client.Height();
}

// With Smooth the step is a tenth of the client size, at least 1: a 250-pixel client steps 25, a
// 5-pixel client steps 1.
int TControlScrollBar::LineStep() const { return smooth_ ? std::max(1, ClientSize() / 10) : Increment; }

// Range 500 and client 200 give 300; a range smaller than the client gives 0.
int TControlScrollBar::MaxPosition() const { return std::max(0, range_ - ClientSize()); }

bool TControlScrollBar::IsScrollBarVisible() const { return visible_ && range_ > ClientSize(); }

void TControlScrollBar::SetRange(int value) {
    value = std::max(0, value);
    if (value == range_)
        return;
    range_ = value;
    owner_.UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value) {
    if (value == visible_)
        return;
    visible_ = value;
    owner_.UpdateScrollBars();
}

// Clamping makes any overshoot from arrows or pages safe. Moving from 0 to 30 gives delta -30, so
// the children move 30 pixels left or up.
void TControlScrollBar::SetPosition(int value) {
    value = std::clamp(value, 0, MaxPosition());
    if (value == position_)
        return;
    const int delta = position_ - value;
    position_ = value;
    if (kind_ == TScrollBarKind::sbHorizontal)
        owner_.ScrollBy(delta, 0);
    else
        owner_.ScrollBy(0, delta);
    // Before a window exists only the stored position changes; CreateWnd applies it later.
    if (owner_.HandleAllocated())
        SetScrollPos(owner_.Handle(), kind_ == TScrollBarKind::sbHorizontal ? SB_HORZ : SB_VERT, position_, TRUE);
}

void TControlScrollBar::Update() {
    // Without a window nothing is shown; CreateWnd calls UpdateScrollBars once the handle exists.
    if (!owner_.HandleAllocated())
        return;
    const int bar = kind_ == TScrollBarKind::sbHorizontal ? SB_HORZ : SB_VERT;
    SCROLLINFO info{sizeof(info), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    if (IsScrollBarVisible()) {
        // nMax is inclusive, so a range of 500 maps to 0..499 with a page of the client size.
        info.nMax = range_ - 1;
        info.nPage = UINT(ClientSize());
        info.nPos = position_;
        info.fMask = SIF_ALL;
        ShowScrollBar(owner_.Handle(), bar, TRUE);
        SetScrollInfo(owner_.Handle(), bar, &info, TRUE);
    } else {
        ShowScrollBar(owner_.Handle(), bar, FALSE);
    }
    // A smaller range or a larger client brings the children back into view.
    SetPosition(std::min(position_, IsScrollBarVisible() ? MaxPosition() : 0));
}

// Page steps are nine tenths of the client, so a 200-pixel client pages by 180 and keeps 20 pixels
// in view. Codes not listed, such as the end of a scroll, change nothing.
void TControlScrollBar::ScrollMessage(WPARAM code) {
    const int page = std::max(1, ClientSize() * 9 / 10);
    int position = position_;
    switch (LOWORD(code)) {
    case SB_LINEUP: position -= LineStep(); break;
    case SB_LINEDOWN: position += LineStep(); break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
        // Without Tracking the drag itself is ignored and only the final thumb position scrolls.
        if (!tracking_)
            return;
        [[fallthrough]];
    case SB_THUMBPOSITION: {
        // The 32-bit track position: the message carries only 16 bits.
        SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(owner_.Handle(), kind_ == TScrollBarKind::sbHorizontal ? SB_HORZ : SB_VERT, &info);
        position = info.nTrackPos;
        break;
    }
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = MaxPosition(); break;
    default: return;
    }
    SetPosition(position);
}

// ------------------------------------------------------------------ TScrollingWinControl

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {}

void TScrollingWinControl::CreateWnd() {
    TWinControl::CreateWnd();
    UpdateScrollBars();
}

// Turning AutoScroll off sets both ranges to 0, which hides the bars and brings the position back
// to 0.
void TScrollingWinControl::SetAutoScroll(bool value) {
    if (value == autoScroll_)
        return;
    autoScroll_ = value;
    if (value)
        CalcAutoRange();
    else {
        horz_.SetRange(0);
        vert_.SetRange(0);
    }
}

void TScrollingWinControl::CalcAutoRange() {
    // A child shifted to Left -40 by a position of 40 with width 100 gives 100, the same as before
    // scrolling.
    if (!autoScroll_ || updating_)
        return;
    // The extent of the children that are placed, not aligned, at the
    // unscrolled origin (their positions plus the current offset).
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible() || c->Align() != TAlign::alNone)
            continue;
        right = std::max(right, c->Left() + c->Width() + horz_.position_);
        bottom = std::max(bottom, c->Top() + c->Height() + vert_.position_);
    }
    // Ranges are written directly rather than through SetRange, so the bars are refreshed once
    // below instead of once per bar.
    ++updating_;
    horz_.range_ = right;
    vert_.range_ = bottom;
    --updating_;
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars() {
    if (updating_)
        return;
    ++updating_;
    // Twice: showing one bar narrows the client area and may need the other.
    for (int pass = 0; pass < 2; ++pass) {
        horz_.Update();
        vert_.Update();
    }
    --updating_;
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
    // Raising updating_ stops CalcAutoRange while children move, and DisableAlign holds
    // realignment until all of them have moved.
    ++updating_;
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Aligned children keep their place; only freely placed ones scroll.
        if (c->Align() == TAlign::alNone)
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    EnableAlign();
    --updating_;
    Invalidate();
}

void TScrollingWinControl::AlignControls(TControl* changed, TRect& rect) {
    TWinControl::AlignControls(changed, rect);
    // Every layout change recomputes the ranges, unless a scroll or bar refresh is in progress.
    CalcAutoRange();
}

void TScrollingWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Our own bars (no control window in LParam).
        if (message.LParam == 0) {
            (message.Msg == WM_HSCROLL ? horz_ : vert_).ScrollMessage(message.WParam);
            message.Result = 0;
            return;
        }
        break;
    case WM_MOUSEWHEEL:
        if (DoMouseWheel(KeysToShiftState(GET_KEYSTATE_WPARAM(message.WParam)), GET_WHEEL_DELTA_WPARAM(message.WParam),
                         TPoint{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)})) {
            message.Result = 0;
            return;
        }
        break;
    case CM_CONTROLCHANGE:
        // A child placed before it joined: its extent counts now.
        CalcAutoRange();
        // The base class does not see this message.
        return;
    default: break;
    }
    TWinControl::Dispatch(message);
}

bool TScrollingWinControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TWinControl::DoMouseWheel(shift, wheelDelta, mousePos))
        return true;
    if (!vert_.IsScrollBarVisible())
        return false;
    // With a delta of 120, one notch up, and an arrow step of 8, the position falls by 24. A delta
    // smaller than WHEEL_DELTA truncates to zero notches, yet the wheel still counts as handled.
    const int notches = wheelDelta / WHEEL_DELTA;
    vert_.SetPosition(vert_.Position() - notches * vert_.LineStep() * 3);
    return true;
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    if (!control || control == this || !ContainsControl(control))
        return;
    // The control's rectangle in our client area, however deep it sits.
    const TPoint origin = ScreenToClient(control->Parent()->ClientToScreen(TPoint{control->Left(), control->Top()}));
    const TRect r = Bounds(origin.X, origin.Y, control->Width(), control->Height());
    const TRect client = ClientRect();
    // With a client width of 200 and a control at Left 150 and width 100, the overshoot is 50, so
    // it ends at 100..200. At width 300 the overshoot is 250, but min keeps only 150, so its left
    // edge lands at 0.
    if (r.Left < 0)
        horz_.SetPosition(horz_.Position() + r.Left);
    else if (r.Right > client.Width())
        horz_.SetPosition(horz_.Position() + std::min(r.Left, r.Right - client.Width()));
    if (r.Top < 0)
        vert_.SetPosition(vert_.Position() + r.Top);
    else if (r.Bottom > client.Height())
        vert_.SetPosition(vert_.Position() + std::min(r.Top, r.Bottom - client.Height()));
}

} // namespace vk
