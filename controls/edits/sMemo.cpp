#include "controls/edits/sMemo.h"

namespace vk {

TsMemo::TsMemo(TComponent* owner) : TsEditControl<TMemo>(owner) {
    SkinData()->ControlKind = 7;
    SkinData()->SetSkinSection("EDIT");
}

void TsMemo::SetCharCase(TEditCharCase value) {
    if (value == charCase_)
        return;
    charCase_ = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TsMemo::CreateParams(TCreateParams& params) {
    TsEditControl<TMemo>::CreateParams(params);
    if (charCase_ == TEditCharCase::ecUpperCase)
        params.Style |= ES_UPPERCASE;
    else if (charCase_ == TEditCharCase::ecLowerCase)
        params.Style |= ES_LOWERCASE;
}

void TsMemo::WndProc(TMessage& message) {
    const TFreeWatch watch(*this);
    TsEditControl<TMemo>::WndProc(message);
    if (watch.Freed() || HasState(csDestroying) || !HandleAllocated())
        return;
    switch (message.Msg) {
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        if (OnVScroll)
            OnVScroll(this);
        break;
    case CN_COMMAND:
        if (HIWORD(message.WParam) == EN_VSCROLL && OnVScroll)
            OnVScroll(this);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONUP:
    case WM_CHAR:
    case CM_TEXTCHANGED: {
        DWORD start = 0, end = 0;
        SendMessageW(Handle(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
        if (end != caret_) {
            caret_ = end;
            if (OnScrollCaret)
                OnScrollCaret(this);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace vk
