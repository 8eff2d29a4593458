/*
 * Splits hint strings at the first bar and shows the short part in a pop-up that never takes
 * activation or mouse input. CalcHintRect measures the text with the same format flags Paint draws
 * with, then adds room for the border and margins. ActivateHint takes that rectangle, keeps it
 * inside the monitor's work area and shows it topmost; ReleaseHandle hides it again. The active_
 * flag records which of the two ran last.
 */
#include "vcl/vclHintWindow.h"

#include "vcl/vclApplication.h"
#include "vcl/vclText.h"

#include <algorithm>

namespace vk {

namespace {
// CalcHintRect adds these margins and Paint insets by them, so both must use the same values for
// the text to wrap where it was measured.
constexpr int kMarginX = 3, kMarginY = 2;
// Word breaks wrap lines at the measured width; no-prefix shows an ampersand as itself.
constexpr unsigned kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
} // namespace

std::string GetShortHint(const std::string& hint) {
    // Only the first bar splits: "Open|Opens a file|x" gives "Open" and "Opens a file|x"; without
    // a bar both functions return the whole hint.
    const auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
    const auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetColor(clInfoBk);
    Font().SetColor(clInfoText);
    SetVisible(false);
}

void THintWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
    // Owned by the application window: never in the task bar, never activated.
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.WndParent = Application().Handle();
    // Save-bits lets the system restore the screen under the pop-up when it hides, without
    // repainting the windows below.
    params.ClassStyle |= CS_SAVEBITS;
}

void THintWindow::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_NCHITTEST:
        // The mouse passes through to the control below, which keeps its hint.
        message.Result = HTTRANSPARENT;
        return;
    // A click on the hint does not activate it either.
    case WM_MOUSEACTIVATE: message.Result = MA_NOACTIVATE; return;
    default: TCustomControl::Dispatch(message);
    }
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::string& hint) {
    TRect rect = Rect(0, 0, maxWidth, 0);
    Canvas().Font().Assign(&Font());
    // Measures only: the rectangle keeps its left and top and takes the wrapped text's width and
    // height.
    Canvas().TextRect(rect, hint, kTextFormat | DT_CALCRECT);
    // Room for the border and a margin on each side.
    rect.Right += 2 * kMarginX + 2;
    // Text measured at 100 by 13 gives a 108 by 19 window.
    rect.Bottom += 2 * kMarginY + 2;
    return rect;
}

void THintWindow::ActivateHint(const TRect& rect, const std::string& hint) {
    SetCaption(hint);
    // Kept on the monitor that holds its top-left corner.
    TRect bounds = rect;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    POINT corner{rect.Left, rect.Top};
    if (GetMonitorInfoW(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &info)) {
        const RECT& work = info.rcWork;
        // A work area ending at 1920 moves a 120-wide rect at 1850 to 1800; the max keeps a hint
        // wider than the area at its left edge.
        if (bounds.Right > work.right)
            bounds = Bounds(std::max<int>(work.left, work.right - rect.Width()), bounds.Top, rect.Width(), rect.Height());
        // Checked after the horizontal shift, so it keeps the new left.
        if (bounds.Bottom > work.bottom)
            bounds = Bounds(bounds.Left, std::max<int>(work.top, work.bottom - rect.Height()), rect.Width(), rect.Height());
    }
    SetBoundsRect(bounds);
    HWND window = Handle();
    // Shown topmost without activation, so the focused control keeps the keyboard.
    SetWindowPos(window, HWND_TOPMOST, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Repaints so the new caption shows even when the bounds did not change.
    InvalidateRect(window, nullptr, TRUE);
    active_ = true;
}

void THintWindow::ReleaseHandle() {
    active_ = false;
    // No handle is made just to hide it.
    if (HandleAllocated())
        ShowWindow(Handle(), SW_HIDE);
}

void THintWindow::Paint() {
    TCanvas& canvas = Canvas();
    TRect rect = ClientRect();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);
    canvas.Font().Assign(&Font());
    // Transparent mode leaves the fill above under the text.
    SetBkMode(canvas.Handle(), TRANSPARENT);
    // With the border outside the client area, this inset leaves the width CalcHintRect measured.
    rect = Rect(rect.Left + kMarginX, rect.Top + kMarginY, rect.Right - kMarginX, rect.Bottom - kMarginY);
    canvas.TextRect(rect, Caption(), kTextFormat);
}

} // namespace vk
