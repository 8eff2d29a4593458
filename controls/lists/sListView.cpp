#include "controls/lists/sListView.h"

#include "framework/sSkinText.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "vcl/vclMessages.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace vk {

namespace {

constexpr unsigned kHeaderText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr int kTextLength = 512;

} // namespace

TsListView::TsListView(TComponent* owner)
    : TsSkinned<TListView>(owner), frame_(*this, *SkinData(), TvkWrapperKind::ListView) {
    SkinData()->ControlKind = 10;
    SkinData()->SetSkinSection("EDIT");
}

void TsListView::CreateWnd() {
    TsSkinned<TListView>::CreateWnd();
    frame_.Attach();
}

void TsListView::DestroyWnd() {
    frame_.Detach();
    TsSkinned<TListView>::DestroyWnd();
}

HWND TsListView::HeaderWindow() {
    return HandleAllocated() ? HWND(SendMessageW(Handle(), LVM_GETHEADER, 0, 0)) : nullptr;
}

int TsListView::HeaderSection() const {
    const TvkSkin* skin = SkinData()->Skin();
    if (!skin)
        return -1;
    const int own = skin->SectionIndexOf("COLHEADER");
    if (skin->IsValidSectionIndex(own))
        return own;
    const int button = skin->SectionIndexOf("BUTTON");
    return skin->IsValidSectionIndex(button) ? button : -1;
}

void TsListView::PaintHeaderItem(HDC dc, int index, TRect rect, int state) {
    const TvkSkin* skin = SkinData()->Skin();
    const int section = HeaderSection();
    if (!skin || rect.IsEmpty() || rect.Width() > 16384 || rect.Height() > 1024)
        return;
    const TRect whole = Rect(0, 0, rect.Width(), rect.Height());
    TvkBitmap under(rect.Width(), rect.Height());
    FillPixels(under, whole, ColorToRGB(Color()));
    TvkBitmap bmp(rect.Width(), rect.Height());
    CopyPixels(bmp, whole, under, TPoint{});
    if (section >= 0) {
        TvkSectionPaint request;
        request.Skin = skin;
        request.Section = section;
        request.Target = &bmp;
        request.State = std::min(state, std::max(skin->Sections[std::size_t(section)].States - 1, 0));
        // See-through parts of the header show the view's own colour.
        request.Parent.FillColor = ColorToRGB(Color());
        PaintSection(request);
        // Key-coloured pixels along the border item's edges too.
        ReplaceKeyedPixels(bmp, whole, under, TPoint{});
    }
    if (index < 0) {
        // The strip after the last column.
        TvkMemoryDC memory(bmp);
        BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), memory.Handle(), 0, 0, SRCCOPY);
        return;
    }
    wchar_t text[kTextLength] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = kTextLength - 1;
    SendMessageW(HeaderWindow(), HDM_GETITEMW, WPARAM(index), LPARAM(&item));
    TRect textRect = Rect(6, 0, bmp.Width() - 6, bmp.Height());
    // A sorted column shows the scroll buttons' arrow: down for descending.
    const int arrow = (item.fmt & HDF_SORTDOWN) ? skin->Indices.ScrollBtnBottomGlyph
                      : (item.fmt & HDF_SORTUP) ? skin->Indices.ScrollBtnTopGlyph
                                                : -1;
    if (skin->IsValidMaskIndex(arrow)) {
        const TsMaskData& m = skin->Masks[std::size_t(arrow)];
        const int w = MaskFrameWidth(m), h = MaskFrameHeight(m);
        DrawSkinGlyph(bmp, TPoint{bmp.Width() - w - 4, (bmp.Height() - h) / 2}, 0, MakeCacheInfo(bmp), m, 1);
        textRect.Right = std::max(textRect.Left, bmp.Width() - w - 8);
    }
    TvkMemoryDC memory(bmp);
    {
        TCanvas canvas;
        canvas.SetHandle(memory.Handle());
        canvas.Font().Assign(&Font());
        SetBkMode(memory.Handle(), TRANSPARENT);
        const unsigned align = (item.fmt & HDF_RIGHT) ? DT_RIGHT : (item.fmt & HDF_CENTER) ? DT_CENTER : DT_LEFT;
        WriteSectionText(canvas, Narrow(text), Enabled(), SkinData()->SkinManager(), state > 0, section,
                         kHeaderText | align, textRect);
        canvas.SetHandle(nullptr);
    }
    BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), memory.Handle(), 0, 0, SRCCOPY);
}

bool TsListView::HeaderDraw(TMessage& message) {
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(message.LParam);
    switch (draw->dwDrawStage) {
    case CDDS_PREPAINT:
        message.Result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return true;
    case CDDS_ITEMPREPAINT: {
        const int state = (draw->uItemState & CDIS_SELECTED) ? 2 : (draw->uItemState & CDIS_HOT) ? 1 : 0;
        PaintHeaderItem(draw->hdc, int(draw->dwItemSpec), Rect(draw->rc.left, draw->rc.top, draw->rc.right,
                                                               draw->rc.bottom), state);
        message.Result = CDRF_SKIPDEFAULT;
        return true;
    }
    case CDDS_POSTPAINT: {
        HWND header = draw->hdr.hwndFrom;
        RECT client{};
        GetClientRect(header, &client);
        int right = 0;
        const int count = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            RECT r{};
            if (SendMessageW(header, HDM_GETITEMRECT, WPARAM(i), LPARAM(&r)))
                right = std::max(right, int(r.right));
        }
        if (right < client.right)
            PaintHeaderItem(draw->hdc, -1, Rect(right, 0, client.right, client.bottom), 0);
        message.Result = CDRF_DODEFAULT;
        return true;
    }
    default:
        return false;
    }
}

bool TsListView::ItemDraw(TMessage& message) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(message.LParam);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        message.Result = CDRF_NOTIFYITEMDRAW;
        return true;
    case CDDS_ITEMPREPAINT: {
        const int index = int(draw->nmcd.dwItemSpec);
        if (SendMessageW(Handle(), LVM_GETITEMSTATE, WPARAM(index), LVIS_SELECTED) & LVIS_SELECTED) {
            message.Result = CDRF_NOTIFYPOSTPAINT;
            return true;
        }
        if (const TsGeneralData* section = SkinData()->Section()) {
            draw->clrText = COLORREF(ColorToRGB(section->FontColor[0]));
            draw->clrTextBk = COLORREF(ColorToRGB(Color()));
        }
        message.Result = CDRF_NEWFONT;
        return true;
    }
    case CDDS_ITEMPOSTPAINT: {
        const int index = int(draw->nmcd.dwItemSpec);
        RECT bounds{LVIR_LABEL, 0, 0, 0};
        const bool report = ViewStyle() == TViewStyle::vsReport;
        if (report)
            bounds.left = LVIR_BOUNDS;
        if (!SendMessageW(Handle(), LVM_GETITEMRECT, WPARAM(index), LPARAM(&bounds)))
            return false;
        std::vector<TvkSelectedText> texts;
        const int columns = report ? std::max(1, int(Columns().Count())) : 1;
        for (int c = 0; c < columns; ++c) {
            RECT r{LVIR_LABEL, c, 0, 0};
            if (c == 0) {
                r.left = LVIR_LABEL;
                SendMessageW(Handle(), LVM_GETITEMRECT, WPARAM(index), LPARAM(&r));
            } else {
                r.top = c;
                r.left = LVIR_BOUNDS;
                SendMessageW(Handle(), LVM_GETSUBITEMRECT, WPARAM(index), LPARAM(&r));
            }
            wchar_t text[kTextLength] = {};
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = kTextLength - 1;
            SendMessageW(Handle(), LVM_GETITEMTEXTW, WPARAM(index), LPARAM(&item));
            texts.push_back({Narrow(text), Rect(r.left + 2, r.top, r.right - 2, r.bottom)});
        }
        PaintSelectedRow(draw->nmcd.hdc, *SkinData(), Font(),
                         Rect(bounds.left, bounds.top, bounds.right, bounds.bottom), texts, Focused(), Enabled());
        message.Result = CDRF_DODEFAULT;
        return true;
    }
    default:
        return false;
    }
}

void TsListView::WndProc(TMessage& message) {
    switch (message.Msg) {
    // The view paints its items itself; the frame is the wrapper's.
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        TListView::WndProc(message);
        return;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        if (header && header->code == UINT(NM_CUSTOMDRAW) && header->hwndFrom == HeaderWindow() &&
            SkinData()->IsSkinnedNow() && HeaderDraw(message))
            return;
        break;
    }
    case CN_NOTIFY:
        if (reinterpret_cast<NMHDR*>(message.LParam)->code == UINT(NM_CUSTOMDRAW) && !OnCustomDraw &&
            !OnCustomDrawItem && SkinData()->IsSkinnedNow() && ItemDraw(message))
            return;
        break;
    default:
        break;
    }
    TsSkinned<TListView>::WndProc(message);
}

} // namespace vk
