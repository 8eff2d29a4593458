/*
 * Input handling shared by the skinned tab controls. The host hands every message to WndProc,
 * which either handles it or passes it on through inherited_ to the host's base procedure. Mouse
 * moves set the painter's HotTab and CloseHot and repaint only the rectangles of the tabs that
 * changed. A press on a close button captures the mouse, and a release over the same button calls
 * the host's CloseTab. Messages that change the tabs' layout refresh the scroll arrows and mark
 * the cached image out of date.
 */
#include "controls/tabs/sTabLogic.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace vk {
namespace {

// Right and bottom edges are outside, so touching rectangles never share a point.
bool Contains(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// An empty rectangle adds nothing: Union(empty, (2,0,10,20)) gives (2,0,10,20).
TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom));
}

} // namespace

// inherited_ must reach the host's base procedure, not the host's override, since that override
// calls WndProc here.
TsTabLogic::TsTabLogic(TCustomTabControl& host, TsCtrlSkinData& data, IvkTabHost& tabs, TInherited inherited)
    : host_(host), data_(data), tabs_(tabs), inherited_(std::move(inherited)), painter_(host, data, tabs),
      arrows_(host, data) {}

// -1 means no tab.
void TsTabLogic::ResetTracking() { painter_.HotTab = painter_.CloseHot = painter_.ClosePressed = -1; }

// ------------------------------------------------------------------ input

void TsTabLogic::RepaintTabs(int first, int second) {
    if (!host_.HandleAllocated())
        return;
    // Only the tabs involved reach the screen; the active tab lies over its neighbours.
    TRect dirty = Union(painter_.PaintedTabRect(first), painter_.PaintedTabRect(second));
    // The active tab is added only when some tab is involved: it overlaps its neighbours and would
    // otherwise be cut where they repaint. With first -1 and second 3, the area is tab 3's
    // rectangle joined with the active tab's.
    if (!dirty.IsEmpty())
        dirty = Union(dirty, painter_.PaintedTabRect(host_.TabIndex()));
    if (dirty.IsEmpty())
        return;
    data_.BackgroundChanged = true;
    // Grown by one pixel on each side; no erase is asked for, because the cache covers the whole
    // area.
    const RECT r{dirty.Left - 1, dirty.Top - 1, dirty.Right + 1, dirty.Bottom + 1};
    InvalidateRect(host_.Handle(), &r, FALSE);
    // Painted at once, so hot feedback does not wait for the queue.
    UpdateWindow(host_.Handle());
}

void TsTabLogic::TrackMouse(int x, int y) {
    // Hot tabs are tracked for HotTrack, for the button styles, or when close buttons show.
    // Close-button hover is found either way.
    const bool tracking = host_.HotTrack() || host_.Style() != TTabStyle::tsTabs || painter_.ShowCloseBtns();
    int hot = -1;
    if (tracking && x >= 0 && Contains(painter_.StripArea(), x, y)) {
        const int under = host_.IndexOfTabAt(x, y);
        // The active tab is never hot.
        if (under != host_.TabIndex())
            hot = under;
    }
    // A negative x stands for the mouse having left, which clears both indices.
    const int closeHot = x >= 0 ? painter_.CloseButtonAt(x, y) : -1;
    if (hot == painter_.HotTab && closeHot == painter_.CloseHot)
        return;
    const int oldHot = painter_.HotTab, oldClose = painter_.CloseHot;
    painter_.HotTab = hot;
    painter_.CloseHot = closeHot;
    RepaintTabs(oldHot, hot);
    if (oldClose != closeHot)
        RepaintTabs(oldClose, closeHot);
}

void TsTabLogic::WndProc(TMessage& message) {
    if (host_.HasState(csDestroying) || IsSkinMessage(message) || !Skinned()) {
        const bool newSkin = IsSkinMessage(message) && AcceptSkinCommand(message) &&
                             (CommandOf(message) == SkinCommand::SetNewSkin ||
                              CommandOf(message) == SkinCommand::RemoveSkin);
        // Tracking is dropped before the base procedure applies the new skin; the arrows are made
        // again only after it, if the control still exists.
        if (newSkin) {
            ResetTracking();
            // The arrows' section may differ in the next skin.
            arrows_.Release();
        }
        const TFreeWatch watch(host_);
        inherited_(message);
        if (newSkin && !watch.Freed())
            arrows_.Update();
        return;
    }
    switch (message.Msg) {
    case WM_MOUSEMOVE:
        // The base procedure sees the move first; tracking then follows.
        inherited_(message);
        TrackMouse(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        return;
    case CM_MOUSELEAVE:
    case WM_MOUSELEAVE: {
        const TFreeWatch watch(host_);
        inherited_(message);
        // While a close button is pressed the mouse is captured and its release will still arrive,
        // so the pressed look is kept.
        if (!watch.Freed() && painter_.ClosePressed < 0)
            TrackMouse(-1, -1);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int x = GET_X_LPARAM(message.LParam), y = GET_Y_LPARAM(message.LParam);
        const int button = painter_.CloseButtonAt(x, y);
        if (button < 0)
            break;
        // A press on a close button does not select its tab.
        painter_.ClosePressed = painter_.CloseHot = button;
        // The capture brings the release here even when it happens outside the control.
        SetCapture(host_.Handle());
        RepaintTabs(button, -1);
        // Not passed on: the base procedure never sees the press, which is how the tab stays
        // unselected.
        message.Result = 0;
        return;
    }
    case WM_LBUTTONUP: {
        if (painter_.ClosePressed < 0)
            break;
        // Cleared before anything else, so no later message finds a pressed button.
        const int pressed = std::exchange(painter_.ClosePressed, -1);
        if (GetCapture() == host_.Handle())
            ReleaseCapture();
        message.Result = 0;
        if (painter_.CloseButtonAt(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)) == pressed) {
            painter_.CloseHot = painter_.HotTab = -1;
            // A release away from the button closes nothing.
            tabs_.CloseTab(pressed); // may free the control: nothing here touches it after
            return;
        }
        RepaintTabs(pressed, -1);
        return;
    }
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case TCM_SETCURSEL:
    case TCM_INSERTITEMW:
    case TCM_DELETEITEM:
    case TCM_DELETEALLITEMS:
    case TCM_SETITEMW:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case WM_HSCROLL:
    case WM_PARENTNOTIFY: {
        const TFreeWatch watch(host_);
        inherited_(message);
        if (watch.Freed())
            return;
        // The platform makes its arrows when the tabs stop fitting and
        // scrolls the tabs with them.
        arrows_.Update();
        if (message.Msg == WM_PARENTNOTIFY)
            return;
        // WM_PARENTNOTIFY only refreshes the arrows. WM_SIZE marks the cache without invalidating,
        // and the rest also invalidate.
        data_.BackgroundChanged = true;
        if (message.Msg != WM_SIZE)
            host_.Invalidate();
        return;
    }
    case CN_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        // Read before the base procedure runs, and compared only afterwards.
        const bool changed = header && header->code == UINT(TCN_SELCHANGE);
        const TFreeWatch watch(host_);
        inherited_(message);
        if (watch.Freed() || !changed)
            return;
        // The newly selected tab cannot stay hot.
        if (painter_.HotTab == host_.TabIndex())
            painter_.HotTab = -1;
        data_.BackgroundChanged = true;
        host_.Invalidate();
        return;
    }
    default: break;
    }
    inherited_(message);
}

} // namespace vk
