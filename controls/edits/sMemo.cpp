/*
 * Adds the edit's skin to the multi-line memo and rich edit. The memo reports caret moves and
 * vertical scrolls through events after the base window procedure has run. The rich edit sets its
 * background and default text colour on its own window whenever it is made or its colour or font
 * changes.
 */
#include "controls/edits/sMemo.h"

#include <richedit.h>

namespace vk {

TsMemo::TsMemo(TComponent* owner) : TsEditControl<TMemo>(owner) {
    SkinData()->ControlKind = 7;
    SkinData()->SetSkinSection("EDIT");
}

void TsMemo::SetCharCase(TEditCharCase value) {
    if (value == charCase_)
        return;
    charCase_ = value;
    // The case styles are only read in CreateParams, so the window is rebuilt for a new value to
    // take effect.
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
    // A handler run by the base procedure may free the control, so no member is touched once the
    // watch reports it freed.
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
        // The edit reports its own scrolling through a reflected command notification whose high
        // word is EN_VSCROLL.
        if (HIWORD(message.WParam) == EN_VSCROLL && OnVScroll)
            OnVScroll(this);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONUP:
    case WM_CHAR:
    case CM_TEXTCHANGED: {
        DWORD start = 0, end = 0;
        // The end of the selection stands in for the caret. OnScrollCaret fires only when it
        // differs from the last one seen, so a key that does not move it raises nothing.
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

void TsRichEdit::CreateWnd() {
    TsEditControl<TRichEdit>::CreateWnd();
    // Colours are set on the new window, since a window made again starts without them.
    ApplyColours();
}

void TsRichEdit::ApplyColours() {
    if (!HandleAllocated())
        return;
    SendMessageW(Handle(), EM_SETBKGNDCOLOR, 0, LPARAM(ColorToRGB(Color())));
    // New text in the font's colour; text already formatted keeps its own.
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = COLORREF(ColorToRGB(Font().Color()));
    // SCF_DEFAULT changes only the default format, which new text takes.
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
}

void TsRichEdit::WndProc(TMessage& message) {
    const TFreeWatch watch(*this);
    TsEditControl<TRichEdit>::WndProc(message);
    // Colour and font changes are passed on to the window after the base class has handled them.
    if (!watch.Freed() && !HasState(csDestroying) &&
        (message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED))
        ApplyColours();
}

} // namespace vk
