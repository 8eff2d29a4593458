#include "controls/lists/sHeaderControl.h"

#include "vcl/vclMessages.h"

#include <commctrl.h>

namespace vk {

TsHeaderControl::TsHeaderControl(TComponent* owner) : TsSkinned<THeaderControl>(owner), painter_(*this, *SkinData()) {
    SkinData()->ControlKind = 152;
    SkinData()->SetSkinSection("COLHEADER");
}

void TsHeaderControl::WndProc(TMessage& message) {
    switch (message.Msg) {
    // The system header paints; its items are drawn here through custom draw.
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        THeaderControl::WndProc(message);
        return;
    case CN_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        // Painted whenever the skin has a section for headers, whichever
        // section the control's own data names.
        if (header->code == UINT(NM_CUSTOMDRAW) && painter_.Section() >= 0 &&
            painter_.CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(message.LParam), message.Result))
            return;
        break;
    }
    default:
        break;
    }
    TsSkinned<THeaderControl>::WndProc(message);
}

} // namespace vk
