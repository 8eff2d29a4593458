/*
 * Does proleptic Gregorian arithmetic on a day count from 1 January of year 1, from which weekdays
 * follow modulo 7. The layout places day 1 at the column given by the month's offset and maps days
 * and cells both ways. Week numbers are counted from the week holding 1 January, with weeks
 * starting on Sunday. Month, year and day steps return the date unchanged whenever the result
 * would fall outside years 1..9999.
 */
#include "controls/pickers/vkCalendarMath.h"

#include <algorithm>

namespace vk {
namespace {

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days since 1 January of year 1 (day 0), proleptic Gregorian.
long DayNumber(int year, int month, int day) {
    const long y = year - 1;
    // Days in all earlier years: year 2 gives y = 1 and 365.
    long n = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m)
        n += CalDaysInMonth(year, m);
    return n + day - 1;
}

int DayOfYear(int year, int month, int day) { return int(DayNumber(year, month, day) - DayNumber(year, 1, 1)) + 1; }

} // namespace

int CalDaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return kDays[month - 1] + (month == 2 && Leap(year) ? 1 : 0);
}

bool CalValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= CalDaysInMonth(year, month);
}

int CalWeekday(int year, int month, int day) {
    // 1 January of year 1 was a Monday.
    return int(DayNumber(year, month, day) % 7);
}

int FirstDayColumn(int year, int month, int firstDay) {
    // The second modulo keeps negatives in range: a Tuesday (1) with Sunday first (6) gives (1 -
    // 6) % 7 = -5, then column 2.
    return ((CalWeekday(year, month, 1) - firstDay) % 7 + 7) % 7;
}

void TvkCalendarLayout::CellOf(int day, int& col, int& row) const {
    // With offset 2, day 10 has index 11, which is row 2 and column 4 (5 with week numbers). DayAt
    // reverses this.
    const int index = day - 1 + Offset();
    row = 1 + index / 7;
    col = index % 7 + DayColumns();
}

int TvkCalendarLayout::DayAt(int col, int row) const {
    col -= DayColumns();
    if (row < 1 || row > 6 || col < 0 || col > 6)
        return 0;
    const int day = (row - 1) * 7 + col - Offset() + 1;
    return day >= 1 && day <= CalDaysInMonth(Year, Month) ? day : 0;
}

int TvkCalendarLayout::WeekdayOfColumn(int col) const {
    col -= DayColumns();
    return col < 0 || col > 6 ? -1 : (FirstDay + col) % 7;
}

int TvkCalendarLayout::WeekNumber(int row) const {
    const bool monday = FirstDay == 0;
    // The day the week is counted for: the row's second column (its first
    // when weeks start on Monday); in row 1 the row's last day (the one
    // before it when weeks start on Monday).
    const int col = row == 1 ? (monday ? 5 : 6) : (monday ? 0 : 1);
    int year = Year, month = Month;
    int day = (row - 1) * 7 + col - Offset() + 1;
    const int length = CalDaysInMonth(year, month);
    // A day past the month's end or before its start is taken from the neighbouring month, using
    // the previous month's last day in the second case.
    if (day > length) {
        day -= length;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    } else if (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        // There is no month before January of year 1, so its leading row counts as week 1.
        if (year < 1)
            return 1;
        day = CalDaysInMonth(year, month);
    }
    const int january1 = (CalWeekday(year, 1, 1) + 1) % 7; // Sunday = 0
    // With 1 January on a Wednesday (january1 = 3), Sunday 5 January gives (4 + 3) / 7 + 1 = 2.
    return (DayOfYear(year, month, day) - 1 + january1) / 7 + 1;
}

TvkYmd AddCalendarMonths(TvkYmd date, int months) {
    // Months are counted from year 0: January 2024 minus one gives 24287, which is December 2023.
    // 31 January plus one clamps to 29 February 2024.
    const long total = long(date.Year) * 12 + (date.Month - 1) + months;
    TvkYmd next{int(total / 12), int(total % 12) + 1, date.Day};
    if (total < 0 || next.Year < 1 || next.Year > 9999)
        return date;
    next.Day = std::min(date.Day, CalDaysInMonth(next.Year, next.Month));
    return next;
}

TvkYmd AddCalendarYears(TvkYmd date, int years) {
    TvkYmd next = date;
    // A leap day always becomes the 28th, even when the target year is leap too.
    if (next.Month == 2 && next.Day == 29)
        next.Day = 28;
    next.Year += years;
    return CalValidDate(next.Year, next.Month, next.Day) ? next : date;
}

TvkYmd AddCalendarDays(TvkYmd date, int days) {
    TvkYmd next = date;
    next.Day += days;
    // The day is borrowed from earlier months: 3 March 2024 minus 5 gives -2, plus February's 29
    // days, which is 27 February. When AddCalendarMonths refuses a step, the whole date is kept.
    while (next.Day < 1) {
        TvkYmd prev = AddCalendarMonths(TvkYmd{next.Year, next.Month, 1}, -1);
        if (prev.Year == next.Year && prev.Month == next.Month)
            return date;
        next.Day += CalDaysInMonth(prev.Year, prev.Month);
        next.Year = prev.Year;
        next.Month = prev.Month;
    }
    while (next.Day > CalDaysInMonth(next.Year, next.Month)) {
        const int length = CalDaysInMonth(next.Year, next.Month);
        TvkYmd after = AddCalendarMonths(TvkYmd{next.Year, next.Month, 1}, 1);
        if (after.Year == next.Year && after.Month == next.Month)
            return date;
        next.Day -= length;
        next.Year = after.Year;
        next.Month = after.Month;
    }
    return next;
}

} // namespace vk
