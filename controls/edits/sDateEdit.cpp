/*
 * Turns a TDateTime into masked text and back, using the default format settings' date separator
 * for both the mask and the text. Blank text, made only of spaces, BlanksChar or separators,
 * stands for date 0 both ways. Before the calendar shows, PreparePopup hands it the current date
 * and the bounds. When the calendar is accepted, AcceptPopup writes its date back through SetDate,
 * so MinDate and MaxDate clamp that date too.
 */
#include "controls/edits/sDateEdit.h"

#include "controls/pickers/sPopupCalendar.h"

#include <algorithm>

namespace vk {

namespace {

// Day, month and a year of four, with the settings' separator where the
// mask's date separator stands.
std::string DateMask(char separator) {
    std::string mask = "!90/90/0000;1; ";
    std::replace(mask.begin(), mask.end(), '/', separator);
    return mask;
}

} // namespace

TsCustomDateEdit::TsCustomDateEdit(TComponent* owner) : TsCustomComboEdit(owner) {
    SkinData()->ControlKind = 137;
    DefaultGlyph = 2;
    SetBounds(Left(), Top(), 86, Height());
    SetEditMask(DateMask(Settings().DateSeparator));
    // Invalidated after DefaultGlyph is set, so the button's picture is built from glyph 2 rather
    // than the base's -1.
    GlyphMode().Invalidate();
}

bool TsCustomDateEdit::BlankText() const {
    const std::string text = EditText();
    const char separator = Settings().DateSeparator;
    // Empty text counts as blank, since all_of holds on an empty range; so does a mask showing
    // only its separators, such as "  .  .    " with '.' as separator.
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return c == ' ' || c == BlanksChar || c == separator; });
}

TDateTime TsCustomDateEdit::Date() const {
    if (BlankText())
        return 0;
    const std::string text = EditText();
    TDateTime date = 0;
    if (!TryStrToDate(text, date, Settings()))
        throw EInvalidDate(text);
    return date;
}

void TsCustomDateEdit::SetDate(TDateTime value) {
    if (value == 0) {
        SetTextValue("");
        return;
    }
    // A bound of 0 means none, so only a nonzero MinDate or MaxDate clamps the value.
    if (MinDate != 0 && value < MinDate)
        value = MinDate;
    if (MaxDate != 0 && value > MaxDate)
        value = MaxDate;
    TFormatSettings settings = Settings();
    // The copy's short format is rebuilt so that "ddddd" writes two-place day and month fields in
    // the mask's order; with '.' as separator and YearDigits 4 it is "dd.mm.yyyy".
    settings.ShortDateFormat = "dd" + std::string(1, settings.DateSeparator) + "mm" +
                               std::string(1, settings.DateSeparator) + (YearDigits == 2 ? "yy" : "yyyy");
    const std::string text = FormatDateTime("ddddd", value, settings);
    SetTextValue(text);
}

void TsCustomDateEdit::ValidateEdit() {
    // Nothing is checked unless CheckOnExit is set, and blank text passes, so an empty edit can
    // always be left.
    if (!CheckOnExit || BlankText())
        return;
    TDateTime date = 0;
    const std::string text = EditText();
    if (TryStrToDate(text, date, Settings()))
        return;
    // Back into the edit, so that the date can be put right.
    if (CanFocus() && HandleAllocated() && GetFocus() != Handle())
        SetFocus();
    throw EInvalidDate(text);
}

void TsCustomDateEdit::CreateWnd() {
    TsCustomComboEdit::CreateWnd();
    // Only a blank edit takes today's date; a date already in the text is kept.
    if (DefaultToday && BlankText())
        SetDate(vk::Date());
}

void TsCustomDateEdit::PreparePopup() {
    auto* calendar = dynamic_cast<TvkDatePopup*>(Popup());
    if (!calendar)
        return;
    calendar->MinDate = MinDate;
    calendar->MaxDate = MaxDate;
    TDateTime shown = 0;
    if (!BlankText())
        TryStrToDate(EditText(), shown, Settings());
    calendar->Date = shown != 0 ? shown : vk::Date();
    calendar->SetCaption(DialogTitle);
}

void TsCustomDateEdit::AcceptPopup() {
    auto* calendar = dynamic_cast<TvkDatePopup*>(Popup());
    if (!calendar)
        return;
    TDateTime date = calendar->Date;
    bool accept = true;
    const TFreeWatch watch(*this);
    if (OnAcceptDate)
        OnAcceptDate(this, date, accept);
    // The handler may veto by clearing accept, change the date, or free this edit; the watch keeps
    // a freed edit from being touched.
    if (watch.Freed() || !accept)
        return;
    SetDate(date);
    SetModified(true);
}

TsDateEdit::TsDateEdit(TComponent* owner) : TsCustomDateEdit(owner) { SkinData()->ControlKind = 140; }

TvkDatePopup* TsDateEdit::MakeCalendar() { return new TsPopupCalendar(*this); }

} // namespace vk
