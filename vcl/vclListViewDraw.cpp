// The list view's painting hooks: owner-drawn rows (report view) and the
// system's custom draw, with the control's canvas bound to the context the
// window paints with.
#include "vcl/vclListView.h"

#include "vcl/vclListBox.h"

#include <algorithm>

namespace vk {

void TListView::DrawItem(const DRAWITEMSTRUCT& draw) {
    const TOwnerDrawScope scope(canvas_, draw, Font(), Color());
    const TOwnerDrawState state = scope.State();
    const TRect rect = scope.ItemRect();
    const int index = scope.Index();
    TListItem* item = index >= 0 && index < ItemCount() ? &Items(index) : nullptr;
    if (OnDrawItem) {
        OnDrawItem(this, item, rect, state);
    } else {
        canvas_.FillRect(rect);
        if (item)
            canvas_.TextRect(rect, rect.Left + 2, rect.Top, item->Caption());
    }
    scope.DrawFocusFrame();
}

void TListView::MeasureItem(MEASUREITEMSTRUCT& measure) {
    // A line of the font, or a small image if taller. Ours, not the window's
    // proposal: that is the height it was last given, blind to new images.
    int height = 0;
    {
        TCanvasPaintScope scope(canvas_, nullptr, Font());
        height = canvas_.TextHeight("Wg") + 2;
    }
    if (smallImages_)
        height = std::max(height, smallImages_->Height() + 1);
    if (OnMeasureItem)
        OnMeasureItem(this, height);
    // The window keeps row heights in a short; a row is at least a pixel.
    measure.itemHeight = UINT(std::clamp(height, 1, 0x7FFF));
}

void TListView::MeasureRows() {
    if (!ownerDraw_ || !HandleAllocated())
        return;
    // The window measures its rows only when it is made (on every system):
    // a new one, made from our columns and items, measures them anew.
    RecreateWnd();
}

LRESULT TListView::CustomDraw(NMLVCUSTOMDRAW& draw) {
    const bool perItem = OnCustomDrawItem || OnCustomDrawSubItem;
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: {
        if (OnCustomDraw) {
            TCanvasPaintScope scope(canvas_, draw.nmcd.hdc, Font());
            bool defaultDraw = true;
            const RECT& r = draw.nmcd.rc;
            OnCustomDraw(this, Rect(r.left, r.top, r.right, r.bottom), defaultDraw);
            if (!defaultDraw)
                return CDRF_SKIPDEFAULT;
        }
        // Item notifications cost a message per row: asked for only when heard.
        return perItem ? CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
    }
    case CDDS_ITEMPREPAINT:
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const int index = int(draw.nmcd.dwItemSpec);
        if (index < 0 || index >= ItemCount())
            return CDRF_DODEFAULT;
        return ItemPrePaint(draw, &Items(index), (draw.nmcd.dwDrawStage & CDDS_SUBITEM) != 0);
    }
    case CDDS_ITEMPOSTPAINT:
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
    case CDDS_POSTPAINT: RestoreItemFont(draw.nmcd.hdc); return CDRF_DODEFAULT;
    default: return CDRF_DODEFAULT;
    }
}

void TListView::RestoreItemFont(HDC dc) {
    if (itemOldFont_) {
        SelectObject(dc, itemOldFont_);
        itemOldFont_ = nullptr;
    }
}

LRESULT TListView::ItemPrePaint(NMLVCUSTOMDRAW& draw, TListItem* item, bool subItem) {
    // Our fonts may change below: none of them may be selected then.
    RestoreItemFont(draw.nmcd.hdc);
    if (!subItem) {
        // A row starts from the control's colours, its cells from the row's.
        if (!SameFont(itemFont_, Font()))
            itemFont_.Assign(&Font());
        itemBack_ = Color();
    }
    const LRESULT askSubItems = !subItem && OnCustomDrawSubItem ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
    if (subItem ? !OnCustomDrawSubItem : !OnCustomDrawItem)
        return askSubItems;
    TFont& chosen = subItem ? cellFont_ : itemFont_;
    bool defaultDraw = true;
    {
        TCanvasPaintScope scope(canvas_, draw.nmcd.hdc, itemFont_);
        canvas_.Brush().SetColor(itemBack_);
        if (subItem)
            OnCustomDrawSubItem(this, item, draw.iSubItem, draw.nmcd.uItemState, defaultDraw);
        else
            OnCustomDrawItem(this, item, draw.nmcd.uItemState, defaultDraw);
        if (!defaultDraw)
            return CDRF_SKIPDEFAULT;
        // What the handler chose becomes the item's colours and font.
        draw.clrText = ColorToRGB(canvas_.Font().Color());
        draw.clrTextBk = ColorToRGB(canvas_.Brush().Color());
        if (!SameFont(chosen, canvas_.Font()))
            chosen.Assign(&canvas_.Font());
        if (!subItem)
            itemBack_ = canvas_.Brush().Color();
    }
    itemOldFont_ = SelectObject(draw.nmcd.hdc, chosen.Handle());
    return CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT | askSubItems;
}

} // namespace vk
