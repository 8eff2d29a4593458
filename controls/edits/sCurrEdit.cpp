/*
 * Numeric combo edits keep a number in value_ and show it as text: plain with DecimalPlaces while
 * focused, in DisplayFormat otherwise. Value prefers a number parsed from the current text over
 * value_. Typed characters are filtered in DoKeyPress and pasted text is checked after the paste.
 * Entering shows the plain form; leaving parses the text, optionally clamps it and shows the
 * formatted form. A calculator popup is given Value as it opens and passes its result back through
 * SetValue.
 */
#include "controls/edits/sCurrEdit.h"

#include "controls/pickers/sCalcForm.h"

#include <algorithm>
#include <cmath>

namespace vk {

TsCustomNumEdit::TsCustomNumEdit(TComponent* owner) : TsCustomComboEdit(owner) {
    SkinData()->ControlKind = 138;
    ShowValue(0);
}

void TsCustomNumEdit::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TsCustomNumEdit::SetDecimalPlaces(int value) {
    // Places are held to 0..15: 20 becomes 15.
    value = std::clamp(value, 0, 15);
    if (value == decimalPlaces_)
        return;
    decimalPlaces_ = value;
    // The current value is shown again in the new precision.
    ShowValue(Value());
}

void TsCustomNumEdit::SetDisplayFormat(const std::string& value) {
    displayFormat_ = value;
    ShowValue(Value());
}

void TsCustomNumEdit::CreateParams(TCreateParams& params) {
    TsCustomComboEdit::CreateParams(params);
    params.Style &= ~DWORD(ES_CENTER | ES_RIGHT);
    if (alignment_ == TAlignment::taCenter)
        params.Style |= ES_CENTER;
    else if (alignment_ == TAlignment::taRightJustify)
        params.Style |= ES_RIGHT;
}

void TsCustomNumEdit::CreateWnd() {
    TsCustomComboEdit::CreateWnd();
    ShowValue(value_);
}

// Only the edit window itself holding the focus counts as editing.
bool TsCustomNumEdit::Editing() { return HandleAllocated() && GetFocus() == Handle(); }

double TsCustomNumEdit::Value() const {
    // Read from the text while it is typed; the number set last otherwise.
    if (const auto number = NumberOf(GetText()))
        return *number;
    return value_;
}

std::string TsCustomNumEdit::DisplayText() const { return FormatNumber(value_, displayFormat_, decimalPlaces_); }

void TsCustomNumEdit::ShowValue(double value) {
    value_ = value;
    // The plain form is used while focused, so typing never starts from a formatted string.
    SetText(Editing() ? FormatNumber(value, "", decimalPlaces_) : DisplayText());
}

void TsCustomNumEdit::SetValue(double value) {
    // NaN and infinities become 0 before the bounds are applied.
    if (!std::isfinite(value))
        value = 0;
    ShowValue(ClampNumber(value, MinValue, MaxValue));
}

bool TsCustomNumEdit::DoKeyPress(TMessage& message) {
    if (TsCustomComboEdit::DoKeyPress(message))
        return true;
    if (!HandleAllocated())
        return false;
    const std::string text = GetText();
    // A minus sign is allowed when MinValue is negative or the bounds are equal; '.' is the
    // decimal separator.
    const TNumCharContext context{text, SelStart(), SelLength(), decimalPlaces_,
                                  MinValue < 0 || MinValue == MaxValue, '.'};
    const wchar_t key = wchar_t(message.WParam);
    // Characters outside ASCII are rejected without asking the verdict.
    const TCharVerdict verdict = key < 0x80 ? NumCharVerdict(char(key), context) : TCharVerdict::Reject;
    if (verdict == TCharVerdict::Accept) {
        // An accepted comma is typed as '.', the separator NumberOf reads.
        if (key == ',')
            message.WParam = '.';
        return false;
    }
    // Only a Reject verdict beeps; any other verdict that is not Accept is swallowed silently.
    if (verdict == TCharVerdict::Reject && BeepOnError)
        MessageBeep(0);
    // Zeroing the character keeps it from reaching the edit.
    message.WParam = 0;
    return true;
}

void TsCustomNumEdit::WndProc(TMessage& message) {
    if (HasState(csDestroying)) {
        TsCustomComboEdit::WndProc(message);
        return;
    }
    const TFreeWatch watch(*this);
    // The text before a paste is kept only for WM_PASTE, to put it back.
    const std::string before = message.Msg == WM_PASTE ? GetText() : std::string();
    TsCustomComboEdit::WndProc(message);
    if (watch.Freed() || HasState(csDestroying))
        return;
    switch (message.Msg) {
    case WM_PASTE:
        // Pasted text that makes no number is taken back.
        if (!GetText().empty() && !NumberOf(GetText())) {
            SetText(before);
            if (BeepOnError)
                MessageBeep(0);
        }
        break;
    case CM_ENTER:
        SetText(FormatNumber(value_, "", decimalPlaces_));
        if (AutoSelect)
            SelectAll();
        break;
    case CM_EXIT: {
        // Text that makes no number leaves as 0; e.g. "abc" becomes 0 and, with CheckOnExit, is
        // then held to the bounds.
        const double typed = NumberOf(GetText()).value_or(0);
        ShowValue(CheckOnExit ? ClampNumber(typed, MinValue, MaxValue) : typed);
        break;
    }
    default:
        break;
    }
}

void TsCustomNumEdit::PreparePopup() {
    // Only a calculator popup is given the value; other popups are left as they are.
    if (auto* calculator = dynamic_cast<TvkCalcPopup*>(Popup()))
        calculator->Value = Value();
}

void TsCustomNumEdit::AcceptPopup() {
    if (auto* calculator = dynamic_cast<TvkCalcPopup*>(Popup())) {
        // The result goes through SetValue, so the finite check and the bounds apply, and the edit
        // is marked modified.
        SetValue(calculator->Value);
        SetModified(true);
    }
}

TsCalcEdit::TsCalcEdit(TComponent* owner) : TsCustomNumEdit(owner) {
    DefaultGlyph = 4;
    GlyphMode().Invalidate();
}

TvkCalcPopup* TsCalcEdit::MakeCalculator() { return new TsCalcForm(*this); }

TsCurrencyEdit::TsCurrencyEdit(TComponent* owner) : TsCustomNumEdit(owner) {
    // The currency edit hides its button, so the text fills the whole width.
    SkinData()->ControlKind = 41;
    SetShowButton(false);
}

} // namespace vk
