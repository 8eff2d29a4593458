/*
 * Start takes the screen DC and selects an inverting white pen, Follow erases the old outline by
 * drawing it again and draws the new one, and Finish or Cancel erase the last outline, restore and
 * release the DC. A held DC is the only sign a drag is on; Follow, Finish and Cancel do nothing
 * without one.
 */
#include "windows/provider/vkFrameTracker.h"

#include <algorithm>

namespace vk {

TRect TrackedRect(TRect s, int code, TPoint d, TSize min) {
    if (code == HTCAPTION) {
        s.Offset(d.X, d.Y);
        return s;
    }
    const bool left = code == HTLEFT || code == HTTOPLEFT || code == HTBOTTOMLEFT;
    const bool right = code == HTRIGHT || code == HTTOPRIGHT || code == HTBOTTOMRIGHT;
    const bool top = code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT;
    const bool bottom = code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
    TRect r = s;
    // E.g. Left 100, Right 400, min 150 and d.X +200: Left becomes min(300, 250) = 250.
    if (left)
        r.Left = std::min(s.Left + d.X, s.Right - min.cx);
    if (right)
        r.Right = std::max(s.Right + d.X, s.Left + min.cx);
    if (top)
        r.Top = std::min(s.Top + d.Y, s.Bottom - min.cy);
    if (bottom)
        r.Bottom = std::max(s.Bottom + d.Y, s.Top + min.cy);
    return r;
}

void TvkFrameTracker::Start(TRect windowRect, int hitCode, TPoint cursor, TSize minSize) {
    // Ends any earlier drag first, erasing its outline and releasing its DC.
    Cancel();
    desktop_ = GetDC(nullptr);
    if (!desktop_)
        return;
    saved_ = SaveDC(desktop_);
    SetROP2(desktop_, R2_NOT);
    SelectObject(desktop_, GetStockObject(WHITE_PEN));
    start_ = current_ = windowRect;
    code_ = hitCode;
    origin_ = cursor;
    min_ = minSize;
    moved_ = false;
    Draw(current_);
}

void TvkFrameTracker::Draw(const TRect& r) {
    // Drawing the same closed line twice leaves the desktop as it was.
    const POINT line[5] = {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1},
                           {r.Left, r.Bottom - 1}, {r.Left, r.Top}};
    Polyline(desktop_, line, 5);
}

void TvkFrameTracker::Follow(TPoint cursor) {
    if (!desktop_)
        return;
    const TRect next = TrackedRect(start_, code_, TPoint{cursor.X - origin_.X, cursor.Y - origin_.Y}, min_);
    if (next == current_)
        return;
    Draw(current_);
    current_ = next;
    moved_ = true;
    Draw(current_);
}

TRect TvkFrameTracker::Finish() {
    if (!desktop_)
        return {};
    // A press without movement gives an empty rectangle, so the form stays as it is.
    const TRect result = moved_ ? current_ : TRect{};
    Cancel();
    return result;
}

void TvkFrameTracker::Cancel() {
    if (!desktop_)
        return;
    Draw(current_);
    RestoreDC(desktop_, saved_);
    ReleaseDC(nullptr, desktop_);
    desktop_ = nullptr;
}

} // namespace vk
