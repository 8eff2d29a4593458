/*
 * Skins the tree view by attaching the frame wrapper after the window is made. The tree's line
 * colour is kept in step with the skin section's text colour: it is set on window creation, at
 * each paint's pre-paint stage, and after skin messages. While skinned and with no
 * OnCustomDrawItem, unselected nodes get the section's text colour on the control's colour. A
 * selected node is painted after the default paint over the skin's selection, from its text
 * rectangle and caption. The bound label is registered on the skin data in the constructor and
 * unregistered in the destructor.
 */
#include "controls/lists/sTreeView.h"

#include "controls/panels/sLabel.h"
#include "framework/sMessages.h"
#include "skin/vkSkin.h"
#include "vcl/vclMessages.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <cstring>

namespace vk {

TsTreeView::TsTreeView(TComponent* owner)
    : TsSkinned<TTreeView>(owner), frame_(*this, *SkinData(), TvkWrapperKind::TreeView), boundLabel_(*SkinData(), &MakeEditLabel) {
    SkinData()->ControlKind = 96;
    SkinData()->SetSkinSection("EDIT");
    SkinData()->BoundLabel = &boundLabel_;
}

// The skin data must stop pointing at the label, which is a member and is destroyed with this
// object.
TsTreeView::~TsTreeView() { SkinData()->BoundLabel = nullptr; }

void TsTreeView::CreateWnd() {
    TsSkinned<TTreeView>::CreateWnd();
    frame_.Attach();
    ApplyLineColor();
}

void TsTreeView::DestroyWnd() {
    frame_.Detach();
    TsSkinned<TTreeView>::DestroyWnd();
}

// Returns clNone while there is no window; otherwise returns whatever the control reports, which
// is CLR_DEFAULT when the system colour is in use.
TColor TsTreeView::LineColor() const {
    if (!const_cast<TsTreeView*>(this)->HandleAllocated())
        return clNone;
    return TColor(SendMessageW(const_cast<TsTreeView*>(this)->Handle(), TVM_GETLINECOLOR, 0, 0));
}

void TsTreeView::ApplyLineColor() {
    if (!HandleAllocated())
        return;
    // The lines take the section's text colour; without a skin the system's own.
    const TsGeneralData* section = SkinData()->IsSkinnedNow() ? SkinData()->Section() : nullptr;
    const COLORREF wanted = section ? COLORREF(ColorToRGB(section->FontColor[0])) : CLR_DEFAULT;
    // The colour is sent only when it differs, so the frequent calls from each pre-paint and each
    // skin message leave an already-matching control alone.
    if (COLORREF(SendMessageW(Handle(), TVM_GETLINECOLOR, 0, 0)) != wanted)
        SendMessageW(Handle(), TVM_SETLINECOLOR, 0, LPARAM(wanted));
}

bool TsTreeView::CustomDraw(TMessage& message) {
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(message.LParam);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // The line colour is refreshed at the start of every paint, so a change of section shows
        // on the next repaint.
        ApplyLineColor();
        message.Result = CDRF_NOTIFYITEMDRAW;
        return true;
    case CDDS_ITEMPREPAINT:
        // A selected node keeps the default paint and is painted over in the post-paint stage; the
        // colour change below is skipped for it.
        if (draw->nmcd.uItemState & CDIS_SELECTED) {
            message.Result = CDRF_NOTIFYPOSTPAINT;
            return true;
        }
        if (const TsGeneralData* section = SkinData()->Section()) {
            draw->clrText = COLORREF(ColorToRGB(section->FontColor[0]));
            draw->clrTextBk = COLORREF(ColorToRGB(Color()));
        }
        message.Result = CDRF_NEWFONT;
        return true;
    case CDDS_ITEMPOSTPAINT: {
        // At the item stages, dwItemSpec holds the node's HTREEITEM.
        auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
        // The message takes the item in the rectangle it fills.
        RECT text{};
        // TRUE asks for the rectangle of the text only, not the whole row.
        std::memcpy(&text, &item, sizeof(item));
        // If the node has no rectangle, the stage is reported unhandled and the message goes on to
        // the base handler.
        if (!SendMessageW(Handle(), TVM_GETITEMRECT, TRUE, LPARAM(&text)))
            return false;
        wchar_t buffer[512] = {};
        TVITEMW info{};
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = buffer;
        // One less than the buffer, so the zeroed last character keeps the text terminated.
        info.cchTextMax = 511;
        SendMessageW(Handle(), TVM_GETITEMW, 0, LPARAM(&info));
        const TRect row = Rect(text.left, text.top, text.right, text.bottom);
        PaintSelectedRow(draw->nmcd.hdc, *SkinData(), Font(), row, {TvkSelectedText{Narrow(buffer), row}},
                         Focused(), Enabled());
        message.Result = CDRF_DODEFAULT;
        return true;
    }
    default:
        return false;
    }
}

void TsTreeView::WndProc(TMessage& message) {
    switch (message.Msg) {
    // The tree paints its nodes itself; the frame is the wrapper's.
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        TTreeView::WndProc(message);
        return;
    case CN_NOTIFY:
        if (reinterpret_cast<NMHDR*>(message.LParam)->code == UINT(NM_CUSTOMDRAW) && !OnCustomDrawItem &&
            SkinData()->IsSkinnedNow() && CustomDraw(message))
            return;
        break;
    default:
        break;
    }
    // The base handler may free the control; the watch lets the line-colour update be skipped in
    // that case.
    const TFreeWatch watch(*this);
    TsSkinned<TTreeView>::WndProc(message);
    // After a message that IsSkinMessage accepts, the line colour is brought back in line with the
    // section.
    if (!watch.Freed() && IsSkinMessage(message) && HandleAllocated())
        ApplyLineColor();
}

} // namespace vk
