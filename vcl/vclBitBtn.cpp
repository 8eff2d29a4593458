/*
 * An owner-drawn push button. The window is created as BS_OWNERDRAW, CN_DRAWITEM reaches DrawItem,
 * and DrawItem paints the frame and hands the caption and glyph to the TButtonGlyph. SetKind
 * copies a standard kind's caption, default and cancel roles, modal result and glyph into the
 * button. Kind compares those values with the kind's table on every read, so a later change makes
 * it report bkCustom. Click adds the close and help behaviour of those two kinds.
 */
#include "vcl/vclBitBtn.h"

#include "vcl/vclApplication.h"

#include <algorithm>

namespace vk {
TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
    // Every change to the glyph repaints the button.
    glyph_.OnChange = [this](TObject*) { Invalidate(); };
}

void TBitBtn::CreateParams(TCreateParams& params) {
    TButton::CreateParams(params);
    // Owner drawn: BS_OWNERDRAW is a type, so the push-button type bits go.
    params.Style = (params.Style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TBitBtn::SetGlyph(const TBitmap* bitmap) {
    glyph_.SetGlyph(bitmap);
    // Even the kind's own bitmap set again through here counts as the user's, so Kind reports
    // bkCustom from now on.
    modifiedGlyph_ = true;
}

void TBitBtn::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    Invalidate();
}

TBitBtnKind TBitBtn::Kind() const {
    if (kind_ == TBitBtnKind::bkCustom)
        return kind_;
    const TBitBtnKindInfo& info = BitBtnKindInfo(kind_);
    // The caption is not compared, so renaming an OK button keeps it bkOK, while a changed modal
    // result makes it bkCustom.
    const bool changed = modifiedGlyph_ || info.IsDefault != Default() || info.IsCancel != Cancel() ||
                         info.Result != ModalResult();
    return changed ? TBitBtnKind::bkCustom : kind_;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    // The test uses the derived kind, so setting bkOK on an OK button whose roles were changed
    // applies every bkOK value again. Setting bkCustom keeps all current values and only records
    // the kind.
    if (kind == Kind())
        return;
    if (kind != TBitBtnKind::bkCustom) {
        const TBitBtnKindInfo& info = BitBtnKindInfo(kind);
        SetDefault(info.IsDefault);
        SetCancel(info.IsCancel);
        // A caption read from form data wins over the kind's.
        if (!HasState(csLoading) || Caption().empty())
            SetCaption(info.Caption);
        SetModalResult(info.Result);
        TBitmap kindGlyph;
        MakeBitBtnKindGlyph(kind, kindGlyph);
        glyph_.SetGlyph(&kindGlyph);
        // The strip holds two frames side by side: up and disabled.
        glyph_.SetNumGlyphs(2);
        modifiedGlyph_ = false;
    }
    kind_ = kind;
    Invalidate();
}

void TBitBtn::Click() {
    // Close closes the form it is on, as the library's kind does.
    if (Kind() == TBitBtnKind::bkClose)
        if (TCustomForm* form = GetParentForm(this)) {
            // TWinControl::Click is called, which passes over TButton::Click, and then the form is
            // closed. Without a parent form the normal button click runs instead.
            TWinControl::Click();
            form->Close();
            return;
        }
    TButton::Click();
    // Help shows the button's topic, after the program's own OnClick.
    if (Kind() == TBitBtnKind::bkHelp)
        Application().HelpContext(helpContext_);
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
    TCanvasPaintScope scope(canvas_, item.hDC, Font());
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    RECT face = item.rcItem;
    // An active or focused button gets a one-pixel window-frame border, and the face shrinks by
    // one pixel on each side.
    if (Active() || focused) {
        // The default button's extra outer frame.
        HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
        ::FrameRect(item.hDC, &face, frame);
        InflateRect(&face, -1, -1);
    }
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    TRect client = Rect(face.left + 2, face.top + 2, face.right - 2, face.bottom - 2);
    // A pressed face shifts its content one pixel right and down.
    if (pushed)
        client = Rect(client.Left + 1, client.Top + 1, client.Right + 1, client.Bottom + 1);
    canvas_.Font().Assign(&Font());
    const TButtonState state = disabled ? TButtonState::bsDisabled : pushed ? TButtonState::bsDown
                                                                            : TButtonState::bsUp;
    lastTextRect_ = glyph_.Draw(canvas_, client, Caption(), state, wordWrap_);
    // The focus rectangle is 2 pixels wider on each side and 1 taller than the caption's
    // rectangle. It is skipped when no caption was drawn.
    if (focused && !lastTextRect_.IsEmpty()) {
        RECT focus{lastTextRect_.Left - 2, lastTextRect_.Top - 1, lastTextRect_.Right + 2, lastTextRect_.Bottom + 1};
        ::DrawFocusRect(item.hDC, &focus);
    }
}

void TBitBtn::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
        message.Result = 1;
        return;
    case WM_LBUTTONDBLCLK:
        // Owner-drawn buttons report double clicks apart; a fast second click is a click here.
        message.Msg = WM_LBUTTONDOWN;
        DefaultHandler(message);
        message.Msg = WM_LBUTTONDBLCLK;
        return;
    case CM_FOCUSCHANGED:
        TButton::Dispatch(message);
        Invalidate(); // the default frame moves with the focus
        return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
        TButton::Dispatch(message);
        Invalidate();
        return;
    default: break;
    }
    TButton::Dispatch(message);
}

} // namespace vk
