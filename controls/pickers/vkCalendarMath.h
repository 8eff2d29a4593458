#pragma once
// The arithmetic of the month calendar: where each day of a month sits in
// the day grid, the week numbers down its first column and the steps by
// month and year. Weekdays count from Monday = 0 unless said otherwise.

namespace vk {

struct TvkYmd {
    int Year = 1, Month = 1, Day = 1;
    friend bool operator==(const TvkYmd&, const TvkYmd&) = default;
};

int CalDaysInMonth(int year, int month);
bool CalValidDate(int year, int month, int day);
// Monday = 0 .. Sunday = 6.
int CalWeekday(int year, int month, int day);

// The column of day 1 when weeks start on firstDay (Monday = 0).
int FirstDayColumn(int year, int month, int firstDay);

// Cells of the day grid: row 0 names the days, rows 1..6 hold them; with
// week numbers every day column moves one to the right.
struct TvkCalendarLayout {
    int Year = 1, Month = 1;
    int FirstDay = 0; // Monday = 0 .. Sunday = 6
    bool ShowWeeks = false;

    int Offset() const { return FirstDayColumn(Year, Month, FirstDay); }
    int DayColumns() const { return ShowWeeks ? 1 : 0; }
    // The cell of a day of the month.
    void CellOf(int day, int& col, int& row) const;
    // The day in a cell, 0 for cells outside the month and header cells.
    int DayAt(int col, int row) const;
    // The weekday shown in a column of the header, Monday = 0; -1 for the week column.
    int WeekdayOfColumn(int col) const;
    // The week number shown in the week column of a row (1..6).
    int WeekNumber(int row) const;
};

// A month away, the day held to the new month's length.
TvkYmd AddCalendarMonths(TvkYmd date, int months);
// A year away; 29 February first becomes the 28th. The date is kept when
// the new one would not be valid (a year below 1).
TvkYmd AddCalendarYears(TvkYmd date, int years);
// A day away, across month and year ends.
TvkYmd AddCalendarDays(TvkYmd date, int days);

} // namespace vk
