/*
 * Wraps the common-controls month calendar. It keeps the selection, limits and styles in fields
 * and pushes them to the window whenever one exists. ReadSelection pulls the user's current pick
 * back into date_/endDate_ before any change and before every RecreateWnd, so CreateWnd can
 * restore it after a style change. When OnGetMonthInfo is set, bold days come from that handler:
 * SendDayStates covers the months on view, and MCN_GETDAYSTATE covers months scrolled into view.
 */
#include "vcl/vclMonthCalendar.h"

#include "vcl/vclCommonControls.h"

#include <commctrl.h>

#include <algorithm>

// Older headers lack the today-circle style under its current name.
#ifndef MCS_NOTODAYCIRCLE
#define MCS_NOTODAYCIRCLE 0x0008
#endif

namespace vk {

namespace {
// A calendar shows at most twelve months, plus the partial ones on either side.
constexpr int kMaxMonths = 14;
} // namespace

// date_ and endDate_ start equal, so the initial selection is a single day.
TMonthCalendar::TMonthCalendar(TComponent* owner)
    : TWinControl(owner), date_(vk::Date()), endDate_(vk::Date()) {
    SetBounds(0, 0, 191, 154);
    SetTabStop(true);
    SetColor(clWindow);
}

void TMonthCalendar::CreateParams(TCreateParams& params) {
    // Registers the date control classes before the base builds the window from MONTHCAL_CLASSW.
    InitCommonControl(ICC_DATE_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = MONTHCAL_CLASSW;
    if (multiSelect_)
        params.Style |= MCS_MULTISELECT;
    if (weekNumbers_)
        params.Style |= MCS_WEEKNUMBERS;
    if (!showToday_)
        params.Style |= MCS_NOTODAY;
    if (!showTodayCircle_)
        params.Style |= MCS_NOTODAYCIRCLE;
    // MCS_DAYSTATE makes the window ask for bold days; it is only useful with a handler, and it is
    // decided only when the window is made.
    if (OnGetMonthInfo)
        params.Style |= MCS_DAYSTATE;
}

void TMonthCalendar::CreateWnd() {
    TWinControl::CreateWnd();
    // The selection limit is set before SendSelection, so a stored range longer than the window's
    // own default limit is accepted.
    SendMessageW(Handle(), MCM_SETMAXSELCOUNT, WPARAM(maxSelectRange_), 0);
    if (firstDayOfWeek_ != TCalDayOfWeek::dowLocaleDefault)
        SendMessageW(Handle(), MCM_SETFIRSTDAYOFWEEK, 0, LPARAM(firstDayOfWeek_));
    SendRange();
    SendSelection();
    SendDayStates();
}

// Does nothing without a window; the fields are sent later from CreateWnd.
void TMonthCalendar::SendSelection() {
    if (!HandleAllocated())
        return;
    if (multiSelect_) {
        SYSTEMTIME range[2] = {ToSystemTime(date_), ToSystemTime(endDate_)};
        SendMessageW(Handle(), MCM_SETSELRANGE, 0, LPARAM(range));
    } else {
        SYSTEMTIME day = ToSystemTime(date_);
        SendMessageW(Handle(), MCM_SETCURSEL, 0, LPARAM(&day));
    }
    // Another month may be on view now.
    SendDayStates();
}

// The fields keep their cached values when the window reports no selection.
void TMonthCalendar::ReadSelection() {
    if (!HandleAllocated())
        return;
    if (multiSelect_) {
        SYSTEMTIME range[2]{};
        if (SendMessageW(Handle(), MCM_GETSELRANGE, 0, LPARAM(range))) {
            date_ = DateOf(FromSystemTime(range[0]));
            endDate_ = DateOf(FromSystemTime(range[1]));
        }
    } else {
        SYSTEMTIME day{};
        if (SendMessageW(Handle(), MCM_GETCURSEL, 0, LPARAM(&day)))
            date_ = endDate_ = DateOf(FromSystemTime(day));
    }
}

// Each limit flag is sent only for a non-zero limit, so 0 leaves that side open.
void TMonthCalendar::SendRange() {
    if (!HandleAllocated())
        return;
    SYSTEMTIME range[2] = {ToSystemTime(minDate_), ToSystemTime(maxDate_)};
    WPARAM which = 0;
    if (minDate_ != 0)
        which |= GDTR_MIN;
    if (maxDate_ != 0)
        which |= GDTR_MAX;
    SendMessageW(Handle(), MCM_SETRANGE, which, LPARAM(range));
}

TDateTime TMonthCalendar::Date() {
    ReadSelection();
    return date_;
}

TDateTime TMonthCalendar::EndDate() {
    ReadSelection();
    return endDate_;
}

// Both limits are checked before any field changes, so a throw leaves the selection as it was.
void TMonthCalendar::SetDate(TDateTime value) {
    const TDateTime day = DateOf(value);
    if (minDate_ != 0 && day < minDate_)
        throw EDateTimeError("Date is less than minimum of " + DateToStr(minDate_));
    if (maxDate_ != 0 && day > maxDate_)
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(maxDate_));
    ReadSelection();
    date_ = day;
    // A range keeps its end when it still follows the start and fits the longest range.
    if (!multiSelect_ || endDate_ < date_ || endDate_ - date_ >= maxSelectRange_)
        endDate_ = date_;
    SendSelection();
}

void TMonthCalendar::SetEndDate(TDateTime value) {
    ReadSelection();
    if (!multiSelect_)
        return;
    const TDateTime end = DateOf(value);
    // With date 100 and range 31, the end is clamped into 100..130, so a range never exceeds
    // maxSelectRange_ days.
    endDate_ = std::clamp(end, date_, date_ + maxSelectRange_ - 1);
    SendSelection();
}

void TMonthCalendar::SetMultiSelect(bool value) {
    if (value == multiSelect_)
        return;
    ReadSelection();
    multiSelect_ = value;
    if (!value)
        endDate_ = date_;
    RecreateWnd();
}

void TMonthCalendar::SetMaxSelectRange(int value) {
    // Values below 1 are ignored.
    if (value < 1 || value == maxSelectRange_)
        return;
    ReadSelection();
    maxSelectRange_ = value;
    // Shrinking the range from 31 to 7 with date 10 and end 20 gives 10 >= 7, so end becomes 16.
    if (endDate_ - date_ >= value)
        endDate_ = date_ + value - 1;
    if (HandleAllocated()) {
        SendSelection();
        SendMessageW(Handle(), MCM_SETMAXSELCOUNT, WPARAM(value), 0);
    }
}

void TMonthCalendar::SetMinDate(TDateTime value) {
    value = DateOf(value);
    if (value != 0 && maxDate_ != 0 && value > maxDate_)
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(maxDate_));
    minDate_ = value;
    SendRange();
    // Date() reads the window first. SetDate then passes its check, because the day equals the new
    // limit, which was already tested against the other limit.
    if (minDate_ != 0 && Date() < minDate_)
        SetDate(minDate_);
}

void TMonthCalendar::SetMaxDate(TDateTime value) {
    value = DateOf(value);
    if (value != 0 && minDate_ != 0 && value < minDate_)
        throw EDateTimeError("Date is less than minimum of " + DateToStr(minDate_));
    maxDate_ = value;
    SendRange();
    if (maxDate_ != 0 && Date() > maxDate_)
        SetDate(maxDate_);
}

void TMonthCalendar::SetWeekNumbers(bool value) {
    if (value == weekNumbers_)
        return;
    ReadSelection();
    weekNumbers_ = value;
    RecreateWnd();
}

void TMonthCalendar::SetShowToday(bool value) {
    if (value == showToday_)
        return;
    ReadSelection();
    showToday_ = value;
    RecreateWnd();
}

void TMonthCalendar::SetShowTodayCircle(bool value) {
    if (value == showTodayCircle_)
        return;
    ReadSelection();
    showTodayCircle_ = value;
    RecreateWnd();
}

void TMonthCalendar::SetFirstDayOfWeek(TCalDayOfWeek value) {
    if (value == firstDayOfWeek_)
        return;
    firstDayOfWeek_ = value;
    // The locale's day can only be had back by a new window.
    if (value == TCalDayOfWeek::dowLocaleDefault) {
        ReadSelection();
        RecreateWnd();
    } else if (HandleAllocated()) {
        SendMessageW(Handle(), MCM_SETFIRSTDAYOFWEEK, 0, LPARAM(value));
    }
}

TRect TMonthCalendar::MinimumSize() {
    RECT r{};
    // Uses the window's handle and converts the reported rectangle into a size at the origin.
    SendMessageW(Handle(), MCM_GETMINREQRECT, 0, LPARAM(&r));
    return Rect(0, 0, r.right - r.left, r.bottom - r.top);
}

void TMonthCalendar::FillDayStates(int firstMonth, int count, DWORD* states) {
    int month = firstMonth;
    for (int i = 0; i < count; ++i) {
        std::uint32_t bold = 0;
        OnGetMonthInfo(this, month, bold);
        states[i] = bold;
        // Wraps December to January: 12 % 12 + 1 = 1.
        month = month % 12 + 1;
    }
}

void TMonthCalendar::SendDayStates() {
    if (!OnGetMonthInfo || !HandleAllocated())
        return;
    // The window asks by itself only when it scrolls; its first months are told here.
    SYSTEMTIME range[2]{};
    // GMR_DAYSTATE counts the partly shown months too; a count above kMaxMonths is refused because
    // states holds only that many.
    const int count = int(SendMessageW(Handle(), MCM_GETMONTHRANGE, GMR_DAYSTATE, LPARAM(range)));
    if (count <= 0 || count > kMaxMonths)
        return;
    MONTHDAYSTATE states[kMaxMonths]{};
    FillDayStates(range[0].wMonth, count, states);
    SendMessageW(Handle(), MCM_SETDAYSTATE, WPARAM(count), LPARAM(states));
}

void TMonthCalendar::Dispatch(TMessage& message) {
    if (message.Msg == CN_NOTIFY) {
        // The parent reflects WM_NOTIFY here as CN_NOTIFY, with LParam pointing at the control's
        // notification header.
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        switch (header->code) {
        case MCN_SELECT:
        case MCN_SELCHANGE: {
            const auto* change = reinterpret_cast<const NMSELCHANGE*>(header);
            date_ = DateOf(FromSystemTime(change->stSelStart));
            // Without multi-select the end date tracks the start date, keeping EndDate equal to
            // Date.
            endDate_ = multiSelect_ ? DateOf(FromSystemTime(change->stSelEnd)) : date_;
            message.Result = 0;
            // Only the user's pick counts as a click; moving months also changes the selection.
            if (header->code == MCN_SELECT && OnClick)
                OnClick(this);
            return;
        }
        case MCN_GETDAYSTATE: {
            // The months asked for run on from stStart; the window owns the array.
            auto& request = *reinterpret_cast<NMDAYSTATE*>(header);
            if (OnGetMonthInfo && request.prgDayState)
                FillDayStates(request.stStart.wMonth, std::clamp(request.cDayState, 0, kMaxMonths),
                              request.prgDayState);
            message.Result = 0;
            return;
        }
        default: break;
        }
    }
    // Every other message, and every other notification code, goes to the base control.
    TWinControl::Dispatch(message);
}

} // namespace vk
