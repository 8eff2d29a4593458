/*
 * Makes the system scroll bar a control whose range, page and position are kept in fields and
 * pushed to the window whenever one changes. Scroll codes from the window are turned into a new
 * position, bounded, shown to OnScroll, and then applied through SetPosition, which fires OnChange
 * only on a real move.
 */
#include "vcl/vclScrollBar.h"

#include <algorithm>

namespace vk {

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
    // Starts at the system's height for a horizontal scroll bar, matching the default kind.
    SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
    SetTabStop(true);
    SetControlStyle(csFramed | csDoubleClicks);
}

void TScrollBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = L"SCROLLBAR";
    params.Style |= kind_ == TScrollBarKind::sbHorizontal ? SBS_HORZ : SBS_VERT;
}

void TScrollBar::CreateWnd() {
    TWinControl::CreateWnd();
    Apply();
}

// The last position at which a whole page still fits: with Min 0, Max 100 and PageSize 10 it is
// 91; with PageSize 0 or 1 it is Max.
int TScrollBar::MaxPosition() const { return std::max(min_, max_ - std::max(pageSize_ - 1, 0)); }

void TScrollBar::Apply() {
    // Without a window the values only wait in the fields; CreateWnd calls Apply to send them.
    if (!HandleAllocated())
        return;
    SCROLLINFO info{sizeof(info), SIF_ALL, min_, max_, UINT(pageSize_), position_, 0};
    SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
    ParamsApplied();
}

void TScrollBar::SetKind(TScrollBarKind value) {
    if (value == kind_)
        return;
    kind_ = value;
    // Width and height are swapped so the bar keeps its thickness, and the window is recreated
    // because the direction is a creation style.
    SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TScrollBar::SetPageSize(int value) {
    // The page can be at most the whole range: Min 0 and Max 100 allow 0..101.
    pageSize_ = std::clamp(value, 0, std::max(0, max_ - min_ + 1));
    position_ = std::clamp(position_, min_, MaxPosition());
    Apply();
}

void TScrollBar::SetParams(int position, int min, int max) {
    if (min > max)
        std::swap(min, max);
    min_ = min;
    max_ = max;
    pageSize_ = std::min(pageSize_, max_ - min_ + 1);
    position = std::clamp(position, min_, MaxPosition());
    const bool moved = position != position_;
    position_ = position;
    Apply();
    if (moved && OnChange)
        OnChange(this);
}

void TScrollBar::Scroll(TScrollCode code, int& position) {
    if (OnScroll)
        OnScroll(this, code, position);
}

void TScrollBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_HSCROLL:
    case CN_VSCROLL: {
        // The system's scroll codes in our order: SB_LINEUP .. SB_ENDSCROLL.
        const WORD code = LOWORD(message.WParam);
        // Codes past SB_ENDSCROLL have no TScrollCode and are ignored.
        if (code > SB_ENDSCROLL) {
            message.Result = 0;
            return;
        }
        int position = position_;
        switch (code) {
        case SB_LINEUP: position -= SmallChange; break;
        case SB_LINEDOWN: position += SmallChange; break;
        case SB_PAGEUP: position -= LargeChange; break;
        case SB_PAGEDOWN: position += LargeChange; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(Handle(), SB_CTL, &info);
            // The tracking position is read from the window rather than from the message, whose
            // position field holds only 16 bits.
            position = info.nTrackPos;
            break;
        }
        case SB_TOP: position = min_; break;
        case SB_BOTTOM: position = max_; break;
        default: break;
        }
        // Bounded before OnScroll sees it; SB_BOTTOM becomes the last full-page position, not Max.
        // SB_ENDSCROLL keeps the current position.
        position = std::clamp(position, min_, MaxPosition());
        Scroll(TScrollCode(code), position);
        // OnScroll may have changed the position; SetPosition bounds it again and fires OnChange
        // only if it differs.
        SetPosition(position);
        message.Result = 0;
        return;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
