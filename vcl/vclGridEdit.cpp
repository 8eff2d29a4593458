#include "vcl/vclGridEdit.h"

#include "vcl/vclGrids.h"

namespace vk {

TInplaceEdit::TInplaceEdit(TCustomGrid& grid) : TEdit(&grid), grid_(grid) {
    SetBorderStyle(TBorderStyle::bsNone);
    SetTabStop(false);
    SetVisible(false);
    AutoSelect = false; // the grid chooses what is selected when it opens the editor
    SetParent(&grid);
}

void TInplaceEdit::CreateParams(TCreateParams& params) {
    TEdit::CreateParams(params);
    params.Style &= ~DWORD(ES_AUTOVSCROLL);
}

bool TInplaceEdit::GridKey(TMessage& message) {
    const WORD key = WORD(message.WParam);
    const TShiftState shift = KeyDataToShiftState(message.LParam);
    switch (key) {
    case VK_RETURN:
        break;
    case VK_ESCAPE:
        grid_.CancelEditor();
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        break;
    case VK_TAB:
        if (!(grid_.Options() & goTabs))
            return false;
        break;
    case VK_HOME:
    case VK_END:
        // Ctrl+Home and Ctrl+End leave the cell; plain ones move the caret.
        if (!(shift & ssCtrl))
            return false;
        break;
    default: return false;
    }
    // The grid commits this text, and moves the current cell for the moving keys.
    grid_.KeyDown(key, shift);
    return true;
}

void TInplaceEdit::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_GETDLGCODE:
        // Enter, Escape and the arrows belong to the editor, not to the form's buttons.
        message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_HASSETSEL |
                         ((grid_.Options() & goTabs) ? LRESULT(DLGC_WANTTAB) : 0);
        return;
    case WM_KEYDOWN: {
        const TFreeWatch self(*this);
        if (DoKeyDown(message) || self.Freed())
            return;
        if (!GridKey(message))
            DefaultHandler(message);
        message.Result = 0;
        return;
    }
    case WM_CHAR:
        // The keys the grid took leave their characters behind: the system
        // edit would beep at them.
        if (message.WParam == L'\r' || message.WParam == 27 || message.WParam == L'\t') {
            message.Result = 0;
            return;
        }
        break;
    case WM_KILLFOCUS: {
        const TFreeWatch self(*this);
        TEdit::Dispatch(message);
        if (self.Freed())
            return;
        const HWND to = reinterpret_cast<HWND>(message.WParam);
        if (!grid_.HandleAllocated() || to != grid_.Handle())
            grid_.EditorExit();
        return;
    }
    default: break;
    }
    TEdit::Dispatch(message);
}

} // namespace vk
