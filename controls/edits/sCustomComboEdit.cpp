/*
 * An edit with a button at its right: a click fires OnButtonClick, then opens or closes a popup
 * form that MakePopup makes on first use. ShowPopup fills the popup through PreparePopup and
 * places it beside the edit; PopupCloseUp hides it, takes its result through AcceptPopup when
 * accepted and returns the focus. The text is kept left of the button by a multi-line style and a
 * formatting rectangle set in UpdateFormatRect. WndProc routes keys to an open popup and hides it
 * when the focus or a cancel mode goes elsewhere. ReadOnly and DirectInput together decide whether
 * the text can be typed.
 */
#include "controls/edits/sCustomComboEdit.h"

#include "vcl/vclApplication.h"
#include "vcl/vclImageList.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ popup

TvkComboPopup::TvkComboPopup(TsCustomComboEdit& edit) : TForm(&edit), edit_(edit) {
    SetTag(-98); // the library's own window: never skinned as a form
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetPosition(TPosition::poDesigned); // the edit places it
    // ShowPopup places and sizes it again before every showing.
    SetBounds(0, 0, edit.PopupWidth, edit.PopupHeight);
}

void TvkComboPopup::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    // The child, caption and sizing frame are removed for a bare popup with a thin border; the
    // tool-window style keeps it off the taskbar.
    params.Style = (params.Style & ~DWORD(WS_CHILD | WS_CAPTION | WS_THICKFRAME)) | WS_POPUP | WS_BORDER;
    params.ExStyle |= WS_EX_TOOLWINDOW;
    // Owned by the edit's form, so that it stays above that form.
    if (TCustomForm* form = GetParentForm(&edit_); form && form->HandleAllocated())
        params.WndParent = form->Handle();
}

void TvkComboPopup::CloseUp(bool accepted) { edit_.PopupCloseUp(accepted); }

// ------------------------------------------------------------------ the edit

TsCustomComboEdit::TsCustomComboEdit(TComponent* owner) : TsMaskEdit(owner) {
    SkinData()->ControlKind = 138;
    // Height 21 is the default; position and width are kept.
    SetBounds(Left(), Top(), Width(), 21);
    // Aligned right, the button follows the edit's resizing at 22 px wide and the edit's full
    // height.
    button_ = new TsEditButton(this);
    button_->SkinData()->SetSkinSection("SPEEDBUTTON_SMALL");
    button_->SetFlat(true);
    button_->SetCursor(crArrow);
    button_->SetAlign(TAlign::alRight);
    button_->SetBounds(0, 0, 22, Height());
    button_->SetShowCaption(false);
    button_->SetAnimatEvents(AnimatEvent(aeMouseEnter) | AnimatEvent(aeMouseLeave));
    button_->SetDisabledGlyphKind(dgBlended);
    button_->OnClick = [this](TObject*) { ButtonClick(); };
    button_->SetParent(this);
}

TsCustomComboEdit::~TsCustomComboEdit() = default;

IvkGlyphButton* TsCustomComboEdit::GlyphButton() {
    // No glyph button while loading or destroying, or once the button is gone; link_ forwards each
    // property to the button.
    if (!button_ || HasState(csLoading | csDestroying))
        return nullptr;
    return &link_;
}

int TsCustomComboEdit::TGlyphLink::Blend() const { return edit_.button_->Blend(); }
void TsCustomComboEdit::TGlyphLink::SetBlend(int value) { edit_.button_->SetBlend(value); }
bool TsCustomComboEdit::TGlyphLink::Grayed() const { return edit_.button_->Grayed(); }
void TsCustomComboEdit::TGlyphLink::SetGrayed(bool value) { edit_.button_->SetGrayed(value); }
std::string TsCustomComboEdit::TGlyphLink::Hint() const { return edit_.button_->Hint(); }
void TsCustomComboEdit::TGlyphLink::SetHint(const std::string& value) { edit_.button_->SetHint(value); }

void TsCustomComboEdit::TGlyphLink::SetButtonWidth(int value) {
    // Negative widths become 0. The width is stored even while the button is hidden and applied
    // when it shows again.
    edit_.buttonWidth_ = std::max(0, value);
    if (edit_.showButton_)
        edit_.button_->SetWidth(edit_.buttonWidth_);
    edit_.UpdateFormatRect();
}

void TsCustomComboEdit::MakeGlyph() {
    TBitmap glyph;
    if (glyphMode_.UsesOwnImages()) {
        // One frame per state: normal, hot and pressed pictures of the list.
        TCustomImageList& list = *glyphMode_.Images();
        const int w = glyphMode_.Width(), h = glyphMode_.Height();
        const int indexes[3] = {glyphMode_.ImageIndex(), glyphMode_.ImageIndexHot(), glyphMode_.ImageIndexPressed()};
        // The strip holds three frames side by side, so it is three images wide.
        glyph.SetSize(3 * w, h);
        for (int frame = 0; frame < 3; ++frame) {
            // A missing hot or pressed index falls back to the normal image; e.g. hot -1 copies
            // the normal picture into frame 1.
            const int index = indexes[frame] >= 0 && indexes[frame] < list.Count() ? indexes[frame] : indexes[0];
            TBitmap picture;
            if (!list.GetBitmap(index, picture) || picture.Empty())
                continue;
            // Rows are copied as 32-bit pixels, clipped to the frame's size.
            const int rows = std::min(h, picture.Height()), columns = std::min(w, picture.Width());
            for (int y = 0; y < rows; ++y)
                std::copy_n(picture.Image().Row32(y), columns, glyph.Image().Row32(y) + frame * w);
        }
        button_->SetNumGlyphs(3);
    } else if (DefaultGlyph >= 0 && DefaultGlyph < DefaultGlyphList().Count()) {
        DefaultGlyphList().GetBitmap(DefaultGlyph, glyph);
        // The default glyph is split into glyphCount_ frames, at least one.
        button_->SetNumGlyphs(std::max(1, glyphCount_));
    }
    // An empty bitmap clears the button's glyph.
    button_->SetGlyph(glyph.Empty() ? nullptr : &glyph);
}

int TsCustomComboEdit::ButtonWidth() const { return showButton_ ? button_->Width() : 0; }

void TsCustomComboEdit::SetShowButton(bool value) {
    if (value == showButton_)
        return;
    showButton_ = value;
    if (value) {
        button_->SetParent(this);
        button_->SetWidth(buttonWidth_);
        button_->SetVisible(true);
    } else {
        button_->SetVisible(false);
        button_->SetParent(nullptr);
        // A hidden button has width 0, so ButtonWidth is 0 and the text may use the whole client
        // area.
        button_->SetWidth(0);
    }
    UpdateFormatRect();
}

// The text is read-only when ReadOnly is set or DirectInput is off. With DirectInput off and
// ReadOnly off, the button still opens the popup, since ButtonClick checks readOnly_ only.
void TsCustomComboEdit::ApplyReadOnly() { TsMaskEdit::SetReadOnly(readOnly_ || !directInput_); }

void TsCustomComboEdit::SetDirectInput(bool value) {
    directInput_ = value;
    ApplyReadOnly();
}

void TsCustomComboEdit::SetReadOnly(bool value) {
    readOnly_ = value;
    ApplyReadOnly();
}

void TsCustomComboEdit::SetPopup(TvkComboPopup* popup) { popup_ = popup; }

void TsCustomComboEdit::Notification(TComponent* component, TOperation operation) {
    TsMaskEdit::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // Pointers to a removed popup or button are cleared, so later calls see null.
    if (component == popup_)
        popup_ = nullptr;
    if (component == button_)
        button_ = nullptr;
    glyphMode_.Notification(component, operation);
}

void TsCustomComboEdit::CreateParams(TCreateParams& params) {
    TsMaskEdit::CreateParams(params);
    // A single-line edit ignores a formatting rectangle; a multi-line one
    // without wrapping keeps to one line and leaves room for the button.
    params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
}

void TsCustomComboEdit::CreateWnd() {
    TsMaskEdit::CreateWnd();
    UpdateFormatRect();
}

void TsCustomComboEdit::Loaded() {
    TsMaskEdit::Loaded();
    glyphMode_.Invalidate();
    UpdateFormatRect();
}

void TsCustomComboEdit::UpdateFormatRect() {
    if (!HandleAllocated())
        return;
    RECT client{};
    GetClientRect(Handle(), &client);
    // The text ends where the button starts, never below 0: client width 120 with a 22-px button
    // gives 0..98. EM_SETRECTNP sets it without a redraw.
    RECT text{0, 0, std::max<LONG>(0, client.right - ButtonWidth()), client.bottom};
    SendMessageW(Handle(), EM_SETRECTNP, 0, LPARAM(&text));
}

// ------------------------------------------------------------------ button and popup

bool TsCustomComboEdit::PopupVisible() const {
    return popup_ && popup_->HandleAllocated() && IsWindowVisible(popup_->Handle());
}

TRect TsCustomComboEdit::PopupPlace() const {
    RECT edit{};
    if (HandleAllocated())
        GetWindowRect(const_cast<TsCustomComboEdit*>(this)->Handle(), &edit);
    // Placed from the edit's screen rectangle within the desktop by PopupAlign; without a window
    // the edit's rectangle is empty.
    return PlacePopup(Rect(edit.left, edit.top, edit.right, edit.bottom), TSize{PopupWidth, PopupHeight},
                      Screen().DesktopRect(), PopupAlign);
}

void TsCustomComboEdit::ButtonClick() {
    // Read-only blocks both the event and the popup.
    if (readOnly_)
        return;
    const TFreeWatch watch(*this);
    if (OnButtonClick)
        OnButtonClick(this);
    // The OnButtonClick handler may free the edit.
    if (watch.Freed())
        return;
    if (PopupVisible())
        HidePopup();
    else
        ShowPopup();
}

void TsCustomComboEdit::ShowPopup() {
    // The popup is made on first showing, never for a read-only edit.
    if (!popup_ && !readOnly_)
        popup_ = MakePopup();
    if (!popup_ || readOnly_ || PopupVisible())
        return;
    const TFreeWatch watch(*this);
    PreparePopup();
    // PreparePopup may free the edit or clear the popup.
    if (watch.Freed() || !popup_)
        return;
    popup_->Font().Assign(&Font());
    const TRect place = PopupPlace();
    const TCustomForm* form = GetParentForm(this);
    // A stay-on-top form gets a stay-on-top popup at HWND_TOPMOST; SWP_NOACTIVATE leaves the focus
    // in the edit.
    const bool onTop = form && form->FormStyle() == TFormStyle::fsStayOnTop;
    if (onTop)
        popup_->SetFormStyle(TFormStyle::fsStayOnTop);
    popup_->SetBounds(place.Left, place.Top, place.Width(), place.Height());
    popup_->SetVisible(true);
    SetWindowPos(popup_->Handle(), onTop ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TsCustomComboEdit::HidePopup() {
    if (PopupVisible())
        popup_->SetVisible(false);
}

void TsCustomComboEdit::PopupCloseUp(bool accepted) {
    const TFreeWatch watch(*this);
    // The popup is hidden before its result is taken; the focus returns to the edit unless the
    // edit was freed or already has it.
    HidePopup();
    if (accepted && !readOnly_)
        AcceptPopup();
    if (!watch.Freed() && CanFocus() && HandleAllocated() && GetFocus() != Handle())
        SetFocus();
}

// True for the edit, the popup and any window inside the popup, so focus moving into the popup
// does not close it.
bool TsCustomComboEdit::OwnsWindow(HWND window) const {
    if (!window)
        return false;
    if (window == const_cast<TsCustomComboEdit*>(this)->Handle())
        return true;
    if (!popup_ || !popup_->HandleAllocated())
        return false;
    HWND popup = popup_->Handle();
    return window == popup || IsChild(popup, window);
}

// ------------------------------------------------------------------ keys and messages

bool TsCustomComboEdit::KeyClicksButton(const TMessage& message) const {
    // Only a shown button with a glyph answers ClickKey.
    if (!ClickKey || !showButton_ || !button_ || button_->Glyph().Empty())
        return false;
    // The key code sits in the low byte, with 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for
    // Alt: Alt+Down is 0x28 | 0x8000 = 0x8028.
    WORD shortcut = WORD(message.WParam & 0xFF);
    if (GetKeyState(VK_SHIFT) < 0)
        shortcut |= 0x2000;
    if (GetKeyState(VK_CONTROL) < 0)
        shortcut |= 0x4000;
    if (message.Msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0)
        shortcut |= 0x8000;
    return shortcut == ClickKey;
}

bool TsCustomComboEdit::DoKeyPress(TMessage& message) {
    if (TsMaskEdit::DoKeyPress(message))
        return true;
    const WPARAM key = message.WParam;
    if (key != VK_RETURN && key != VK_ESCAPE)
        return false;
    // With the popup open, Enter accepts it and Escape cancels it; zeroing the key keeps it from
    // the edit.
    if (PopupVisible()) {
        message.WParam = 0;
        PopupCloseUp(key == VK_RETURN);
        return true;
    }
    // The form had Enter and Escape as dialog keys first; a line break has
    // no place in this one-line edit.
    if (key == VK_RETURN) {
        message.WParam = 0;
        return true;
    }
    return false;
}

void TsCustomComboEdit::WndProc(TMessage& message) {
    if (HasState(csDestroying)) {
        TsMaskEdit::WndProc(message);
        return;
    }
    const TFreeWatch watch(*this);
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (KeyClicksButton(message)) {
            message.Result = 0;
            ButtonClick();
            return;
        }
        // An open popup gets the first look at keys and characters; those it takes go no further.
        if (PopupVisible() && popup_->PopupKey(message))
            return;
        break;
    case WM_CHAR:
        if (PopupVisible() && popup_->PopupKey(message))
            return;
        break;
    case WM_PASTE:
    case WM_CUT:
        // Cut and paste do nothing when the text cannot be typed.
        if (!directInput_ || readOnly_) {
            message.Result = 0;
            return;
        }
        break;
    case WM_GETDLGCODE:
        TsMaskEdit::WndProc(message);
        // Tab moves on as in a one-line edit; an open popup takes Enter and Escape.
        message.Result &= ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS | (PopupVisible() ? DLGC_WANTALLKEYS : 0);
        return;
    case WM_KILLFOCUS:
        // WParam is the window gaining the focus; focus moving into the popup keeps it open.
        if (!OwnsWindow(reinterpret_cast<HWND>(message.WParam)))
            HidePopup();
        break;
    case CM_CANCELMODE: {
        // The sender is compared, never followed.
        auto* sender = reinterpret_cast<TControl*>(message.LParam);
        // A cancel mode from the edit, its button, the popup or a control on the popup leaves the
        // popup open.
        if (sender != this && sender != button_ && sender != popup_ && !(popup_ && popup_->ContainsControl(sender)))
            HidePopup();
        break;
    }
    default:
        break;
    }
    TsMaskEdit::WndProc(message);
    if (watch.Freed() || HasState(csDestroying))
        return;
    switch (message.Msg) {
    case WM_SIZE:
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
    case CM_FONTCHANGED:
        // The formatting rectangle is set again after the base has handled each of these messages.
        UpdateFormatRect();
        break;
    default:
        break;
    }
}

} // namespace vk
