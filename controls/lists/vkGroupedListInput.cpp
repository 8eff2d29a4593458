// How the grouped list view reacts: its window messages, the mouse, the
// keys and the wheel. A handler the view calls may free the view or the
// element it was given: after every call the view checks both and touches
// neither when it is gone.

#include "controls/lists/vkGroupedListPaint.h"
#include "controls/lists/vkGroupedListView.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclMessages.h"

#include <algorithm>
#include <climits>

namespace vk {

// The sunken client edge is added only for bsSingle; any other border style creates the window
// without it.
void TvkListView::CreateParams(TCreateParams& params) {
    TsSkinned<TCustomControl>::CreateParams(params);
    if (borderStyle_ == TBorderStyle::bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Scroll bars are set up only after the frame wrapper is attached and the window exists.
void TvkListView::CreateWnd() {
    TsSkinned<TCustomControl>::CreateWnd();
    frame_.Attach();
    UpdateScrollBars();
}

void TvkListView::DestroyWnd() {
    frame_.Detach();
    TsSkinned<TCustomControl>::DestroyWnd();
}

// A new size changes the visible page, so the scroll ranges are recomputed and the whole client is
// repainted.
void TvkListView::Resize() {
    TsSkinned<TCustomControl>::Resize();
    UpdateScrollBars();
    Invalidate();
}

void TvkListView::Paint() {
    const TRect client = ClientRect();
    // Each side is clamped to 0..16384, so an oversized client never asks for a huge bitmap; for
    // example, a 20000×300 client paints 16384×300. An empty side paints nothing.
    const int w = std::clamp(client.Width(), 0, 16384), h = std::clamp(client.Height(), 0, 16384);
    if (w == 0 || h == 0)
        return;
    TvkBitmap bmp(w, h);
    const TRect whole = Rect(0, 0, w, h);
    if (SkinData()->IsSkinnedNow()) {
        // The section under the client, as the frame's wrapper sees the window.
        TvkBitmap under(std::max(1, Width()), std::max(1, Height()));
        PaintBackground(under, SkinState());
        CopyPixels(bmp, whole, under, frame_.ClientOrigin());
    } else {
        FillPixels(bmp, whole, ColorToRGB(Color()));
    }
    const TFreeWatch watch(*this);
    // The painter may free the view. When it reports the paint incomplete, nothing reaches the
    // screen this time and the client is invalidated without erase so another paint follows.
    const bool complete = painter_->Paint(bmp);
    if (watch.Freed())
        return;
    if (!complete) {
        InvalidateRect(Handle(), nullptr, FALSE);
        return;
    }
    if (SkinData()->IsSkinnedNow())
        PaintDisabledKinds(bmp, DisabledKind, *this, *SkinData());
    TvkMemoryDC memory(bmp);
    BitBlt(Canvas().Handle(), 0, 0, w, h, memory.Handle(), 0, 0, SRCCOPY);
}

void TvkListView::WndProc(TMessage& message) {
    switch (message.Msg) {
    // The view paints its whole client itself; the frame is the wrapper's.
    case WM_PAINT:
    case WM_PRINT:
    case WM_PRINTCLIENT:
        TCustomControl::WndProc(message);
        return;
    case WM_ERASEBKGND:
        // Erasing is reported as done, because Paint covers every client pixel and an erase would
        // only flicker.
        message.Result = 1;
        return;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A zero LParam means the message comes from the window's own bars, not a scroll-bar
        // control; the scroll code and thumb position go to Scroll.
        if (message.LParam == 0) {
            Scroll(message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(message.WParam), HIWORD(message.WParam));
            message.Result = 0;
            return;
        }
        break;
    case WM_GETDLGCODE:
        // Asking for arrow keys keeps dialog navigation from taking them, so they reach DoKeyDown.
        message.Result = DLGC_WANTARROWS;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The view repaints so its focus look follows, and the message still goes on to the base
        // handler.
        Invalidate();
        break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // Losing the capture cancels a pressed column, so a later MouseUp fires no column click.
        if (pressedColumn_ >= 0) {
            pressedColumn_ = -1;
            Invalidate();
        }
        break;
    case CM_MOUSELEAVE:
        // Only a leave with a zero LParam clears the hot part; SetHot gets an empty hit.
        if (message.LParam == 0)
            SetHot(TvkListHit{});
        break;
    default:
        break;
    }
    TsSkinned<TCustomControl>::WndProc(message);
}

void TvkListView::SetHot(const TvkListHit& hit) {
    // The view repaints only when the hot part or index actually changes, so mouse moves within
    // one part cost nothing.
    if (hit.Part == hot_.Part && hit.Index == hot_.Index)
        return;
    hot_ = hit;
    Invalidate();
}

void TvkListView::MouseMove(TShiftState shift, int x, int y) {
    TsSkinned<TCustomControl>::MouseMove(shift, x, y);
    SetHot(HitTest(TPoint{x, y}));
}

void TvkListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const TFreeWatch watch(*this);
    // Focus is taken first; SetFocus can run handlers that free the view, hence the check right
    // after.
    if (button == TMouseButton::mbLeft && CanFocus() && !Focused())
        SetFocus();
    if (watch.Freed())
        return;
    if (button == TMouseButton::mbLeft) {
        const TvkListHit hit = HitTest(TPoint{x, y});
        switch (hit.Part) {
        case TvkListHit::hpColumn:
            // A pressed column takes the mouse capture; its click fires only when released over
            // that same column in MouseUp.
            pressedColumn_ = hit.Index;
            SetCapture(Handle());
            Invalidate();
            break;
        case TvkListHit::hpGroup:
        case TvkListHit::hpGroupButton:
        case TvkListHit::hpGroupCheck:
            // A false result means a handler freed the view, so the base MouseDown must not run.
            if (!ClickGroup(hit.Index, hit.Part))
                return;
            break;
        case TvkListHit::hpItem:
        case TvkListHit::hpItemCheck:
            if (!ClickItem(hit.Index, shift, hit.Part == TvkListHit::hpItemCheck))
                return;
            break;
        default:
            break;
        }
    }
    TsSkinned<TCustomControl>::MouseDown(button, shift, x, y);
}

void TvkListView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && pressedColumn_ >= 0) {
        // The pressed state is cleared and the capture released before the click handler runs, so
        // a handler that frees the view or captures the mouse itself finds this already done.
        const int column = pressedColumn_;
        pressedColumn_ = -1;
        if (GetCapture() == Handle())
            ReleaseCapture();
        Invalidate();
        const TvkListHit hit = HitTest(TPoint{x, y});
        // A release over another part or column only un-presses the column; ClickColumn returning
        // false means the view is gone.
        if (hit.Part == TvkListHit::hpColumn && hit.Index == column && !ClickColumn(column))
            return;
    }
    TsSkinned<TCustomControl>::MouseUp(button, shift, x, y);
}

void TvkListView::DblClick() {
    const TFreeWatch watch(*this);
    TsSkinned<TCustomControl>::DblClick();
    if (watch.Freed() || !HandleAllocated())
        return;
    // DblClick carries no point, so the cursor is read afresh and turned into client coordinates.
    POINT p{};
    GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    const TvkListHit hit = HitTest(TPoint{p.x, p.y});
    // A double click on a group's header opens or closes it.
    if (hit.Part == TvkListHit::hpGroup)
        groups_->Items(hit.Index)->SetExpanded(!groups_->Items(hit.Index)->Expanded());
}

bool TvkListView::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    const TFreeWatch watch(*this);
    if (TsSkinned<TCustomControl>::DoMouseWheel(shift, wheelDelta, mousePos) || watch.Freed())
        return true;
    // Three rows a notch, as the platform's lists scroll.
    const long long step = 3LL * std::max(1, itemHeight_) * wheelDelta / WHEEL_DELTA;
    ScrollTo(scrollX_, int(std::clamp<long long>(scrollY_ - step, 0, INT_MAX / 2)));
    return true;
}

bool TvkListView::DoKeyDown(TMessage& message) {
    const TFreeWatch watch(*this);
    if (TsSkinned<TCustomControl>::DoKeyDown(message) || watch.Freed())
        return true;
    // Rows per page is how many whole rows fit in PageHeight, at least one; a 200-pixel page with
    // 18-pixel rows gives 11.
    const int rows = std::max(1, PageHeight() / std::max(1, itemHeight_));
    switch (message.WParam) {
    case VK_SPACE: SpaceKey(); return true;
    case VK_UP: MoveFocus(-1); return true;
    case VK_DOWN: MoveFocus(1); return true;
    case VK_PRIOR: MoveFocus(-rows); return true;
    case VK_NEXT: MoveFocus(rows); return true;
    // Home and End pass huge steps that MoveFocus clamps to the first and last shown item.
    case VK_HOME: MoveFocus(INT_MIN / 2); return true;
    case VK_END: MoveFocus(INT_MAX / 2); return true;
    // Other keys are reported unhandled so the base behaviour applies.
    default: return false;
    }
}

// ---- actions

bool TvkListView::ToggleCheck(TvkListItem& item) {
    // True here means the view is still alive, not that anything changed; an item with no box has
    // nothing to toggle.
    const TvkListCheckBoxes kind = BoxKindOf(item);
    // A radio item is unchecked only by checking another.
    if (kind == lcNone || (kind == lcRadio && item.Checked()))
        return true;
    item.SetChecked(!item.Checked());
    if (!OnItemChecked)
        return true;
    const TFreeWatch watch(*this);
    OnItemChecked(this, &item);
    // False only when OnItemChecked freed the view.
    return !watch.Freed();
}

bool TvkListView::ClickItem(int index, TShiftState shift, bool onBox) {
    TvkListItem* item = items_->Items(index);
    const int id = item->ID();
    if (allowSelection_) {
        // anchorItem_ and focusedItem_ hold item IDs, not indices, and are looked up again with
        // Find, so they survive items being moved or removed.
        const TvkListItem* anchor = items_->Find(anchorItem_);
        if (multiSelect_ && (shift & ssCtrl)) {
            // Ctrl flips only this item and leaves every other selection as it is.
            item->SetSelected(!item->Selected());
        } else if (multiSelect_ && (shift & ssShift) && anchor) {
            // The rows shown between the anchor and the item, both included.
            const std::vector<int> shown = Layout().ShownItems();
            // A shift range runs in shown order, not index order. For example, with shown [4, 7,
            // 2, 9], anchor 7 and clicked 9, items 7, 2 and 9 end up selected. If either end isn't
            // shown, all items are left unselected.
            const auto a = std::find(shown.begin(), shown.end(), anchor->Index());
            const auto b = std::find(shown.begin(), shown.end(), index);
            for (int i = 0; i < items_->Count(); ++i)
                items_->Items(i)->selected_ = false;
            if (a != shown.end() && b != shown.end())
                for (auto it = std::min(a, b); it <= std::max(a, b); ++it)
                    items_->Items(*it)->selected_ = true;
            Changed();
        } else {
            // A plain click clears every group's selection; the item goes through SetSelected, and
            // so through the view's ItemSelecting.
            for (int g = 0; g < groups_->Count(); ++g)
                groups_->Items(g)->selected_ = false;
            item->SetSelected(true);
        }
        // A shift-click keeps the old anchor, so successive shift-clicks all extend from the same
        // row.
        if (!(shift & ssShift))
            anchorItem_ = id;
    }
    focusedItem_ = id;
    ShowItem(index);
    const TFreeWatch watch(*this);
    if (onBox || CheckOnClik) {
        if (!ToggleCheck(*item))
            return false;
        // The check handler may have deleted the item, so it is found again by ID; if it is gone,
        // OnItemClick is skipped and the view is reported alive.
        item = items_->Find(id);
        if (!item)
            return true;
    }
    if (OnItemClick)
        OnItemClick(this, item);
    return !watch.Freed();
}

bool TvkListView::ClickGroup(int index, TvkListHit::TPart part) {
    TvkListGroup* group = groups_->Items(index);
    // The expand button toggles the group. The check part toggles its check, except a checked
    // radio group, which stays checked. A click on the group itself, when selection is allowed,
    // leaves exactly that group selected.
    if (part == TvkListHit::hpGroupButton) {
        group->SetExpanded(!group->Expanded());
    } else if (part == TvkListHit::hpGroupCheck) {
        if (!(BoxKindOf(*group) == lcRadio && group->Checked()))
            group->SetChecked(!group->Checked());
    } else if (allowSelection_) {
        for (int g = 0; g < groups_->Count(); ++g)
            groups_->Items(g)->selected_ = groups_->Items(g) == group;
        Changed();
    }
    if (!OnGroupClick)
        return true;
    const TFreeWatch watch(*this);
    OnGroupClick(this, group);
    return !watch.Freed();
}

bool TvkListView::ClickColumn(int index) {
    TvkListColumn* column = columns_->Items(index);
    // The ID lets the column be found again after OnColumnClick, which may delete it; if it is
    // gone, no sorting happens.
    const int id = column->ID();
    if (OnColumnClick) {
        const TFreeWatch watch(*this);
        OnColumnClick(this, column);
        if (watch.Freed())
            return false;
        column = columns_->Find(id);
        if (!column)
            return true;
    }
    // Automatic sorting flips the order: skASC becomes skDESC, and any other kind becomes skASC.
    if (column->SortMode == smAutomatic)
        column->SetSortKind(column->SortKind() == skASC ? skDESC : skASC);
    return true;
}

bool TvkListView::SpaceKey() {
    TvkListItem* focused = ItemFocused();
    switch (SpaceKeyAction) {
    case skDoSelectFocused:
        if (focused && allowSelection_)
            focused->SetSelected(true);
        return true;
    case skDoInvertCheckFocused:
        // With no focused item there is nothing to toggle, and the view is reported alive.
        return !focused || ToggleCheck(*focused);
    case skDoInvertCheckSelected: {
        // By ID: a handler may free or move items meanwhile.
        std::vector<int> ids;
        for (int i = 0; i < items_->Count(); ++i)
            if (items_->Items(i)->Selected())
                ids.push_back(items_->Items(i)->ID());
        // The loop stops at the first toggle whose handler freed the view.
        for (int id : ids)
            if (TvkListItem* item = items_->Find(id); item && !ToggleCheck(*item))
                return false;
        return true;
    }
    default:
        return true;
    }
}

void TvkListView::MoveFocus(int step) {
    const std::vector<int> shown = Layout().ShownItems();
    if (shown.empty())
        return;
    const TvkListItem* focused = ItemFocused();
    const auto at = focused ? std::find(shown.begin(), shown.end(), focused->Index()) : shown.end();
    // With no focused shown item, a forward step starts before the first row, so Down lands on the
    // first shown item. A backward step starts at the first row and stays there. With focus at
    // position 3 of 10 shown and a page of 11, the target 14 clamps to 9.
    const long long from = at == shown.end() ? (step > 0 ? -1 : 0) : at - shown.begin();
    const int to = int(std::clamp<long long>(from + step, 0, (long long)shown.size() - 1));
    TvkListItem* item = items_->Items(shown[std::size_t(to)]);
    // Keyboard movement also moves the anchor, so a later shift-click ranges from the newly
    // focused item.
    focusedItem_ = anchorItem_ = item->ID();
    // Moving the focus always leaves a single selected item, even in multi-select.
    if (allowSelection_) {
        for (int i = 0; i < items_->Count(); ++i)
            items_->Items(i)->selected_ = false;
        item->selected_ = true;
    }
    Changed();
    ShowItem(item->Index());
}

} // namespace vk
