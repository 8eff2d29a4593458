/*
 * Wraps the system date and time picker, keeping its value, check state, range and format in
 * fields so they outlive each window. Setters check and store a value in its field, then send it
 * to the window through SendValue or SendRange when a handle exists. Getters first read the window
 * back into the field. Style setters read the value and check state out of the old window before
 * RecreateWnd, because CreateWnd seeds the new window only from the fields. In Dispatch, change,
 * drop-down and close-up notifications update the fields and then fire the matching event.
 */
#include "vcl/vclDateTimePicker.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <cmath>

namespace vk {

// A new picker starts at the current moment, not at day 0.
TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner), dateTime_(Now()) {
    SetBounds(0, 0, 186, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TDateTimePicker::CreateParams(TCreateParams& params) {
    // ICC_DATE_CLASSES is the common-controls flag for the date picker class, so it is requested
    // before the base class name is used.
    InitCommonControl(ICC_DATE_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = DATETIMEPICK_CLASSW;
    // A time picker ignores DateFormat and DateMode; they only take effect for the date kind.
    if (kind_ == TDateTimeKind::dtkTime) {
        params.Style |= DTS_TIMEFORMAT;
    } else {
        params.Style |= dateFormat_ == TDTDateFormat::dfLong ? DTS_LONGDATEFORMAT : DTS_SHORTDATEFORMAT;
        if (dateMode_ == TDTDateMode::dmUpDown)
            params.Style |= DTS_UPDOWN;
    }
    // DTS_SHOWNONE gives the field its check box, which lets it hold no value.
    if (showCheckbox_)
        params.Style |= DTS_SHOWNONE;
}

void TDateTimePicker::CreateWnd() {
    TWinControl::CreateWnd();
    // The new window knows nothing yet, so the range and value are rebuilt from the fields that
    // the setters saved before RecreateWnd.
    SendRange();
    SendValue();
    // With an empty format the window keeps the format chosen by its style bits. The temporary
    // from Widen lives until the end of the statement, so the pointer stays valid during the call.
    if (!format_.empty())
        SendMessageW(Handle(), DTM_SETFORMATW, 0, LPARAM(Widen(format_).c_str()));
}

void TDateTimePicker::SendValue() {
    if (!HandleAllocated())
        return;
    // Some pickers want a time even with GDT_NONE: it is always given.
    SYSTEMTIME st = ToSystemTime(dateTime_);
    // An unticked check box is sent as GDT_NONE, which leaves the field empty while dateTime_
    // keeps its value.
    if (showCheckbox_ && !checked_)
        SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_NONE, LPARAM(&st));
    else
        SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st));
}

void TDateTimePicker::SendRange() {
    if (!HandleAllocated())
        return;
    // Element 0 is the lower limit and element 1 the upper one, as DTM_SETRANGE expects.
    SYSTEMTIME range[2] = {ToSystemTime(minDate_), ToSystemTime(maxDate_)};
    // The upper limit takes in the whole of its last day.
    range[1].wHour = 23;
    range[1].wMinute = 59;
    range[1].wSecond = 59;
    // A limit of 0 means none, so its flag is left out and the control ignores that element. For
    // example, minDate_ 0 and maxDate_ 45000 send only GDTR_MAX.
    WPARAM which = 0;
    if (minDate_ != 0)
        which |= GDTR_MIN;
    if (maxDate_ != 0)
        which |= GDTR_MAX;
    SendMessageW(Handle(), DTM_SETRANGE, which, LPARAM(range));
}

void TDateTimePicker::CheckRange(TDateTime value) const {
    // Only the date part is compared, so any time on the last allowed day passes: with maxDate_
    // 45000, a value of 45000.75 is accepted.
    const TDateTime day = DateOf(value);
    if (minDate_ != 0 && day < minDate_)
        throw EDateTimeError("Date is less than minimum of " + DateToStr(minDate_));
    if (maxDate_ != 0 && day > maxDate_)
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(maxDate_));
}

TDateTime TDateTimePicker::DateTime() {
    if (HandleAllocated()) {
        SYSTEMTIME st{};
        // An empty field (GDT_NONE) leaves dateTime_ at its last valid value, so that value is
        // still returned.
        if (SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, LPARAM(&st)) == GDT_VALID)
            dateTime_ = FromSystemTime(st);
    }
    return dateTime_;
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    CheckRange(value);
    dateTime_ = value;
    SendValue();
}

void TDateTimePicker::SetDate(TDateTime value) {
    const TDateTime time = Time();
    const TDateTime day = DateOf(value);
    // Before 30 December 1899 a value is negative and its fraction counts backwards, so the time
    // is subtracted. Day -2 at 06:00 becomes -2.25.
    SetDateTime(day >= 0 ? day + time : day - time);
}

void TDateTimePicker::SetTime(TDateTime value) {
    const TDateTime day = Date();
    const TDateTime time = TimeOf(value);
    SetDateTime(day >= 0 ? day + time : day - time);
}

void TDateTimePicker::SetKind(TDateTimeKind value) {
    if (value == kind_)
        return;
    // Reads the current value out of the window into dateTime_ before RecreateWnd destroys the
    // window.
    DateTime();
    kind_ = value;
    RecreateWnd();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat value) {
    if (value == dateFormat_)
        return;
    DateTime();
    dateFormat_ = value;
    RecreateWnd();
}

void TDateTimePicker::SetDateMode(TDTDateMode value) {
    if (value == dateMode_)
        return;
    DateTime();
    dateMode_ = value;
    RecreateWnd();
}

void TDateTimePicker::SetShowCheckbox(bool value) {
    if (value == showCheckbox_)
        return;
    DateTime();
    // The tick is captured as well, since the old window is the only place it lives.
    Checked();
    showCheckbox_ = value;
    RecreateWnd();
}

bool TDateTimePicker::Checked() {
    if (!showCheckbox_)
        return true;
    if (HandleAllocated()) {
        SYSTEMTIME st{};
        checked_ = SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, LPARAM(&st)) == GDT_VALID;
    }
    return checked_;
}

void TDateTimePicker::SetChecked(bool value) {
    // The window's value is read first so that SendValue resends it rather than an older field.
    DateTime();
    checked_ = value;
    SendValue();
}

void TDateTimePicker::SetMinDate(TDateTime value) {
    // The time of day is dropped here, so limits are whole days.
    value = DateOf(value);
    if (value != 0 && maxDate_ != 0 && value > maxDate_)
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(maxDate_));
    minDate_ = value;
    SendRange();
    // After the range narrows, a value below it moves to the new minimum and keeps its time:
    // minimum 45000 moves 44990.5 to 45000.5.
    const TDateTime now = DateTime();
    if (minDate_ != 0 && DateOf(now) < minDate_)
        SetDateTime(minDate_ + TimeOf(now));
}

void TDateTimePicker::SetMaxDate(TDateTime value) {
    value = DateOf(value);
    if (value != 0 && minDate_ != 0 && value < minDate_)
        throw EDateTimeError("Date is less than minimum of " + DateToStr(minDate_));
    maxDate_ = value;
    SendRange();
    const TDateTime now = DateTime();
    if (maxDate_ != 0 && DateOf(now) > maxDate_)
        SetDateTime(maxDate_ + TimeOf(now));
}

void TDateTimePicker::SetFormat(const std::string& value) {
    if (value == format_)
        return;
    format_ = value;
    // An empty format hands the field back to its style.
    if (HandleAllocated())
        SendMessageW(Handle(), DTM_SETFORMATW, 0, format_.empty() ? 0 : LPARAM(Widen(format_).c_str()));
}

void TDateTimePicker::Dispatch(TMessage& message) {
    // LParam is read as the picker's NMHDR. Each case handled here sets Result and returns without
    // reaching the base class.
    if (message.Msg == CN_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        switch (header->code) {
        case DTN_DATETIMECHANGE: {
            const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(header);
            // An emptied field keeps the previous dateTime_, as in DateTime().
            if (change->dwFlags == GDT_VALID)
                dateTime_ = FromSystemTime(change->st);
            // checked_ only follows the window while a check box is shown.
            if (showCheckbox_)
                checked_ = change->dwFlags == GDT_VALID;
            message.Result = 0;
            if (OnChange)
                OnChange(this);
            return;
        }
        case DTN_DROPDOWN:
            droppedDown_ = true;
            if (OnDropDown)
                OnDropDown(this);
            message.Result = 0;
            return;
        case DTN_CLOSEUP:
            droppedDown_ = false;
            if (OnCloseUp)
                OnCloseUp(this);
            message.Result = 0;
            return;
        // Other notification codes fall through to the base class.
        default: break;
        }
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
