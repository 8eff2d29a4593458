/*
 * Converts between TDateTime and the Windows SYSTEMTIME structure through the date helpers, and
 * splits a TDateTime into its whole-day and time-of-day parts.
 */
#include "vcl/vclSystemTime.h"

#include <cmath>

namespace vk {

SYSTEMTIME ToSystemTime(TDateTime value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, ms);
    SYSTEMTIME st{};
    st.wYear = WORD(year);
    st.wMonth = WORD(month);
    st.wDay = WORD(day);
    // SYSTEMTIME counts weekdays from zero, so DayOfWeek's result is shifted down by one.
    st.wDayOfWeek = WORD(DayOfWeek(value) - 1);
    st.wHour = WORD(hour);
    st.wMinute = WORD(minute);
    st.wSecond = WORD(second);
    st.wMilliseconds = WORD(ms);
    return st;
}

TDateTime FromSystemTime(const SYSTEMTIME& value) {
    TDateTime date = 0, time = 0;
    // An invalid date yields 0. An invalid time only drops the time, keeping the date.
    if (!TryEncodeDate(value.wYear, value.wMonth, value.wDay, date))
        return 0;
    if (!TryEncodeTime(value.wHour, value.wMinute, value.wSecond, value.wMilliseconds, time))
        time = 0;
    // Day -1 at 06:00 (0.25) gives -1.25.
    return date >= 0 ? date + time : date - time;
}

TDateTime DateOf(TDateTime value) { return std::trunc(value); }

// fabs keeps the time positive for negative days: -1.25 gives 0.25.
TDateTime TimeOf(TDateTime value) { return std::fabs(value - std::trunc(value)); }

} // namespace vk
