#include "vcl/vclScrollBox.h"

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TControlScrollBar

int TControlScrollBar::ClientSize() const {
    const TRect client = box_.ClientRect();
    return kind_ == TScrollBarKind::sbHorizontal ? client.Width() : client.Height();
}

int TControlScrollBar::MaxPosition() const { return std::max(0, range_ - ClientSize()); }

bool TControlScrollBar::IsScrollBarVisible() const { return visible_ && range_ > ClientSize(); }

void TControlScrollBar::SetRange(int value) {
    value = std::max(0, value);
    if (value == range_)
        return;
    range_ = value;
    box_.UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value) {
    if (value == visible_)
        return;
    visible_ = value;
    box_.UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int value) {
    value = std::clamp(value, 0, MaxPosition());
    if (value == position_)
        return;
    const int delta = position_ - value;
    position_ = value;
    if (kind_ == TScrollBarKind::sbHorizontal)
        box_.ScrollBy(delta, 0);
    else
        box_.ScrollBy(0, delta);
    if (box_.HandleAllocated())
        SetScrollPos(box_.Handle(), kind_ == TScrollBarKind::sbHorizontal ? SB_HORZ : SB_VERT, position_, TRUE);
}

void TControlScrollBar::Update() {
    if (!box_.HandleAllocated())
        return;
    const int bar = kind_ == TScrollBarKind::sbHorizontal ? SB_HORZ : SB_VERT;
    SCROLLINFO info{sizeof(info), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    if (IsScrollBarVisible()) {
        info.nMax = range_ - 1;
        info.nPage = UINT(ClientSize());
        info.nPos = position_;
        info.fMask = SIF_ALL;
        ShowScrollBar(box_.Handle(), bar, TRUE);
        SetScrollInfo(box_.Handle(), bar, &info, TRUE);
    } else {
        ShowScrollBar(box_.Handle(), bar, FALSE);
    }
    // A smaller range or a larger client brings the children back into view.
    SetPosition(std::min(position_, IsScrollBarVisible() ? MaxPosition() : 0));
}

void TControlScrollBar::ScrollMessage(WPARAM code) {
    const int page = std::max(1, ClientSize() * 9 / 10);
    int position = position_;
    switch (LOWORD(code)) {
    case SB_LINEUP: position -= Increment; break;
    case SB_LINEDOWN: position += Increment; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 32-bit track position: the message carries only 16 bits.
        SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(box_.Handle(), kind_ == TScrollBarKind::sbHorizontal ? SB_HORZ : SB_VERT, &info);
        position = info.nTrackPos;
        break;
    }
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = MaxPosition(); break;
    default: return;
    }
    SetPosition(position);
}

// ------------------------------------------------------------------ TScrollBox

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetTabStop(false);
}

void TScrollBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN;
    if (borderStyle_ == TBorderStyle::bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TScrollBox::CreateWnd() {
    TWinControl::CreateWnd();
    UpdateScrollBars();
}

void TScrollBox::SetAutoScroll(bool value) {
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

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    RecreateWnd();
}

void TScrollBox::CalcAutoRange() {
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
    ++updating_;
    horz_.range_ = right;
    vert_.range_ = bottom;
    --updating_;
    UpdateScrollBars();
}

void TScrollBox::UpdateScrollBars() {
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

void TScrollBox::ScrollBy(int dx, int dy) {
    ++updating_;
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align() == TAlign::alNone)
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    EnableAlign();
    --updating_;
    Invalidate();
}

void TScrollBox::ScrollInView(TControl* control) {
    if (!control || control->Parent() != this)
        return;
    const TRect client = ClientRect();
    if (control->Left() < 0)
        horz_.SetPosition(horz_.Position() + control->Left());
    else if (control->Left() + control->Width() > client.Width())
        horz_.SetPosition(horz_.Position() + std::min(control->Left(),
                                                      control->Left() + control->Width() - client.Width()));
    if (control->Top() < 0)
        vert_.SetPosition(vert_.Position() + control->Top());
    else if (control->Top() + control->Height() > client.Height())
        vert_.SetPosition(vert_.Position() + std::min(control->Top(),
                                                      control->Top() + control->Height() - client.Height()));
}

void TScrollBox::AlignControls(TControl* changed, TRect& rect) {
    TWinControl::AlignControls(changed, rect);
    CalcAutoRange();
}

void TScrollBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The box's own bars (no control window in LParam).
        if (message.LParam == 0) {
            (message.Msg == WM_HSCROLL ? horz_ : vert_).ScrollMessage(message.WParam);
            message.Result = 0;
            return;
        }
        break;
    case WM_MOUSEWHEEL: {
        const int notches = GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA;
        vert_.SetPosition(vert_.Position() - notches * vert_.Increment * 3);
        message.Result = 0;
        return;
    }
    case CM_CONTROLCHANGE:
        // A child placed before it joined: its extent counts now.
        CalcAutoRange();
        return;
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
