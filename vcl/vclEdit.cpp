/*
 * Wraps the system edit control as a single-line edit. Settings live in fields and are sent to the
 * window by message only when a handle exists. CreateParams and CreateWnd replay them into each
 * new window, so they survive a recreation. Change notices arrive either as CN_COMMAND with
 * EN_CHANGE or, when no window exists, as CM_TEXTCHANGED; both end in Change and OnChange.
 */
#include "vcl/vclEdit.h"

namespace vk {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.BaseClassName = L"EDIT";
    params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (readOnly_)
        params.Style |= ES_READONLY;
    if (borderStyle_ == TBorderStyle::bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // Sent after the base has made the window, since the message needs a handle; a limit of 0 asks
    // the system edit for its default maximum.
    SendMessageW(Handle(), EM_LIMITTEXT, WPARAM(maxLength_), 0);
    if (passwordChar_)
        SendMessageW(Handle(), EM_SETPASSWORDCHAR, WPARAM(passwordChar_), 0);
}

void TEdit::SetMaxLength(int length) {
    // Negative lengths clamp to zero, so -5 stores 0.
    maxLength_ = length < 0 ? 0 : length;
    if (HandleAllocated())
        SendMessageW(Handle(), EM_LIMITTEXT, WPARAM(maxLength_), 0);
}

void TEdit::SetReadOnly(bool value) {
    readOnly_ = value;
    if (HandleAllocated())
        SendMessageW(Handle(), EM_SETREADONLY, value, 0);
}

void TEdit::SetPasswordChar(wchar_t c) {
    if (c == passwordChar_)
        return;
    passwordChar_ = c;
    if (HandleAllocated()) {
        // The repaint shows the existing text with the new mask character at once.
        SendMessageW(Handle(), EM_SETPASSWORDCHAR, WPARAM(c), 0);
        Invalidate();
    }
}

void TEdit::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    RecreateWnd();
}

int TEdit::SelStart() {
    DWORD start = 0;
    // EM_GETSEL writes only the start offset here, because no pointer is given for the end.
    SendMessageW(Handle(), EM_GETSEL, WPARAM(&start), 0);
    return int(start);
}

int TEdit::SelLength() {
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return int(end - start);
}

void TEdit::SetSelStart(int start) { SendMessageW(Handle(), EM_SETSEL, start, start); }

void TEdit::SetSelLength(int length) {
    const int start = SelStart();
    // The end is measured from the current start: start 3 with length 4 selects offsets 3 to 7.
    SendMessageW(Handle(), EM_SETSEL, start, start + length);
}

void TEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

bool TEdit::Modified() { return SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0; }

void TEdit::SetModified(bool value) { SendMessageW(Handle(), EM_SETMODIFY, value, 0); }

void TEdit::Change() {
    if (OnChange)
        OnChange(this);
}

void TEdit::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_COMMAND:
        // Changes made while the window is still being created are not reported.
        if (HIWORD(message.WParam) == EN_CHANGE && !(ControlState() & csCreating))
            Change();
        return;
    case CM_ENTER:
        // Skipped while the left mouse button is held, as when focus comes from a click.
        if (AutoSelect && !(GetKeyState(VK_LBUTTON) < 0))
            SelectAll();
        break;
    case CM_TEXTCHANGED:
        // Text set in code while the window is missing: no EN_CHANGE comes later.
        if (!HandleAllocated())
            Change();
        return;
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
