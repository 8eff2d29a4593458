/*
 * Skins the list view by attaching the frame wrapper once the window exists and detaching it
 * before the window goes. Header custom-draw notifications are passed to the header painter. The
 * view's own item custom draw is taken over only while skinned and with no user draw handler.
 * Unselected items get the section's text colour on the control's colour. Selected items are first
 * painted by the control, then in the post-paint stage each shown cell's text and rectangle are
 * collected and painted over the skin's selection row.
 */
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

// Size in characters of the buffer for one cell's text; one character is held back so the zeroed
// buffer always stays terminated.
constexpr int kTextLength = 512;

} // namespace

TsListView::TsListView(TComponent* owner)
    : TsSkinned<TListView>(owner), frame_(*this, *SkinData(), TvkWrapperKind::ListView), header_(*this, *SkinData()) {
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

// The header is asked for on every call rather than kept, so the answer always follows the current
// window; null while there is no window.
HWND TsListView::HeaderWindow() {
    return HandleAllocated() ? HWND(SendMessageW(Handle(), LVM_GETHEADER, 0, 0)) : nullptr;
}

bool TsListView::ItemDraw(TMessage& message) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(message.LParam);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Without asking for item notifications here, none of the item stages below would arrive.
        message.Result = CDRF_NOTIFYITEMDRAW;
        return true;
    case CDDS_ITEMPREPAINT: {
        const int index = int(draw->nmcd.dwItemSpec);
        // A selected item is left to the control's own paint and then painted over in the
        // post-paint stage; the colour change below is skipped for it.
        if (SendMessageW(Handle(), LVM_GETITEMSTATE, WPARAM(index), LVIS_SELECTED) & LVIS_SELECTED) {
            message.Result = CDRF_NOTIFYPOSTPAINT;
            return true;
        }
        if (const TsGeneralData* section = SkinData()->Section()) {
            draw->clrText = COLORREF(ColorToRGB(section->FontColor[0]));
            draw->clrTextBk = COLORREF(ColorToRGB(Color()));
        }
        // CDRF_NEWFONT makes the control take the clrText and clrTextBk written above.
        message.Result = CDRF_NEWFONT;
        return true;
    }
    case CDDS_ITEMPOSTPAINT: {
        const int index = int(draw->nmcd.dwItemSpec);
        // LVM_GETITEMRECT reads which part to measure from the left member, so the rectangle
        // starts out holding the LVIR code; report view measures the whole row instead of the
        // label.
        RECT bounds{LVIR_LABEL, 0, 0, 0};
        const bool report = ViewStyle() == TViewStyle::vsReport;
        if (report)
            bounds.left = LVIR_BOUNDS;
        // If the row can't be measured, the stage is reported unhandled and the message goes on to
        // the base handler.
        if (!SendMessageW(Handle(), LVM_GETITEMRECT, WPARAM(index), LPARAM(&bounds)))
            return false;
        std::vector<TvkSelectedText> texts;
        // In report view there is one text per column, and at least one even with no columns;
        // other views take only the label.
        const int columns = report ? std::max(1, int(Columns().Count())) : 1;
        for (int c = 0; c < columns; ++c) {
            // Column 0 uses the item's label rectangle; sub-items are measured with
            // LVM_GETSUBITEMRECT, which reads the column from top and the part code from left.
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
            // Each cell's text rectangle is inset two pixels on the left and right.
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
        // Only a header custom draw that arrives while skinned goes to the header painter; if the
        // painter declines it, the message goes on to the base handler.
        if (header && header->code == UINT(NM_CUSTOMDRAW) && header->hwndFrom == HeaderWindow() &&
            SkinData()->IsSkinnedNow() &&
            header_.CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(message.LParam), message.Result))
            return;
        break;
    }
    case CN_NOTIFY:
        // Item drawing is taken over only when neither OnCustomDraw nor OnCustomDrawItem is
        // assigned, so a user handler keeps full control of the paint.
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
