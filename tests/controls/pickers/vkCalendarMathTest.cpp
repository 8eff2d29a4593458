#include "controls/pickers/vkCalendarMath.h"
#include "controls/pickers/vkCalculator.h"

#include <gtest/gtest.h>

#include <string>

using namespace vk;

namespace {

TEST(CalendarMath, DayOneSitsInRowOneAtItsWeekdayColumn) {
    struct TCase {
        int year, month, firstDay, column;
    } cases[] = {
        {2024, 1, 0, 0}, // 1 January 2024 was a Monday: the first column of a Monday week
        {2024, 1, 6, 1}, // weeks from Sunday: one column in
        {2024, 9, 6, 0}, // 1 September 2024, a Sunday, in a Sunday week
        {2024, 9, 0, 6},
        {2026, 2, 0, 6}, // a Sunday again
        {2025, 3, 5, 0}, // 1 March 2025, a Saturday, in a Saturday week
    };
    for (const TCase& c : cases) {
        TvkCalendarLayout layout{c.year, c.month, c.firstDay, false};
        int col = -1, row = -1;
        layout.CellOf(1, col, row);
        EXPECT_EQ(col, c.column) << c.year << "-" << c.month;
        EXPECT_EQ(row, 1);
        EXPECT_EQ(layout.DayAt(col, row), 1);
        // With week numbers every day moves one column right.
        layout.ShowWeeks = true;
        layout.CellOf(1, col, row);
        EXPECT_EQ(col, c.column + 1);
        EXPECT_EQ(layout.DayAt(col, row), 1);
    }
}

TEST(CalendarMath, CellsOutsideTheMonthHoldNoDay) {
    const TvkCalendarLayout feb{2026, 2, 0, true}; // starts in the last day column, 28 days
    EXPECT_EQ(feb.DayAt(1, 1), 0) << "before the 1st";
    EXPECT_EQ(feb.DayAt(0, 2), 0) << "the week column";
    EXPECT_EQ(feb.DayAt(3, 0), 0) << "the header";
    int col = 0, row = 0;
    feb.CellOf(28, col, row);
    EXPECT_EQ(feb.DayAt(col, row), 28);
    EXPECT_EQ(feb.DayAt(col + 1, row), 0) << "after the last day";
    EXPECT_EQ(feb.WeekdayOfColumn(0), -1);
    EXPECT_EQ(feb.WeekdayOfColumn(1), 0) << "Monday first";
}

TEST(CalendarMath, WeekNumbersCountFromTheFirstOfJanuary) {
    struct TCase {
        int year, month, firstDay, row, week;
    } cases[] = {
        // January 2024 (starts Monday): row 1 counts its Saturday the 6th:
        // (5 + 1) div 7 + 1 = 1, the 1st being a Monday (1 from Sunday).
        {2024, 1, 0, 1, 1},
        {2024, 1, 0, 2, 2},  // Monday the 8th: (7 + 1) div 7 + 1
        {2024, 1, 0, 5, 5},  // the 29th: (28 + 1) div 7 + 1
        {2024, 1, 6, 1, 1},  // weeks from Sunday: the 6th is the row's last day
        {2024, 1, 6, 2, 2},  // the row's second column: Monday the 8th
        // December 2024 starts on a Sunday: row 6 counts Monday the 30th,
        // day 365 of a year that began on a Monday: (364 + 1) div 7 + 1.
        {2024, 12, 0, 6, 53},
        // Its row 1 counts the row's Saturday, before the 1st: that counts
        // as the last day of November, day 335: (334 + 1) div 7 + 1.
        {2024, 12, 0, 1, 48},
        // March 2025 from Monday: row 1's counted day is Saturday the 1st (day 60).
        {2025, 3, 0, 1, 9},
    };
    for (const TCase& c : cases) {
        const TvkCalendarLayout layout{c.year, c.month, c.firstDay, true};
        EXPECT_EQ(layout.WeekNumber(c.row), c.week) << c.year << "-" << c.month << " row " << c.row;
    }
}

TEST(CalendarMath, StepsByMonthYearAndDayKeepTheDateValid) {
    struct TCase {
        const char* what;
        TvkYmd from;
        int months, years, days;
        TvkYmd to;
    } cases[] = {
        {"31 January + a month", {2025, 1, 31}, 1, 0, 0, {2025, 2, 28}},
        {"in a leap year", {2024, 1, 31}, 1, 0, 0, {2024, 2, 29}},
        {"back over the year", {2024, 1, 15}, -1, 0, 0, {2023, 12, 15}},
        {"29 February + a year", {2024, 2, 29}, 0, 1, 0, {2025, 2, 28}},
        {"29 February - four years", {2024, 2, 29}, 0, -4, 0, {2020, 2, 28}},
        {"below year 1 is refused", {1, 5, 5}, 0, -1, 0, {1, 5, 5}},
        {"a day across the month end", {2024, 2, 29}, 0, 0, 1, {2024, 3, 1}},
        {"a day back across the year", {2024, 1, 1}, 0, 0, -1, {2023, 12, 31}},
        {"a week down", {2024, 12, 28}, 0, 0, 7, {2025, 1, 4}},
    };
    for (const TCase& c : cases) {
        TvkYmd d = c.from;
        if (c.months)
            d = AddCalendarMonths(d, c.months);
        if (c.years)
            d = AddCalendarYears(d, c.years);
        if (c.days)
            d = AddCalendarDays(d, c.days);
        EXPECT_EQ(d, c.to) << c.what;
    }
}

// ------------------------------------------------------------------ calculator

// Keys typed one by one; "~" is Backspace, "\n" Enter, "!" Escape.
std::string Typed(TvkCalculator& calc, const std::string& keys) {
    for (char k : keys)
        calc.Key(k == '~' ? TvkCalculator::kBack : k == '\n' ? TvkCalculator::kEnter : k == '!' ? TvkCalculator::kEscape : k);
    return calc.Display();
}

TEST(Calculator, KeysGiveTheDisplay) {
    struct TCase {
        const char* keys;
        const char* display;
    } cases[] = {
        {"12+30=", "42"},
        {"50+10%", "55"}, // 10 % of the operand 50 is added at once
        {"200*10%", "20"},
        {"7/2=", "3.5"},
        {"2+3*4=", "20"}, // left to right
        {"9Q", "3"},
        {"4R", "0.25"},
        {"0R", "Error"},
        {"5_Q", "Error"}, // the root of a negative
        {"1/0=", "Error"},
        {"1/0=5+", "Error"}, // only "C" leaves the error
        {"1/0=C", "0"},
        {"1/0=C8", "8"},
        {"123~", "12"},
        {"5~", "0"},
        {"5_~", "0"}, // "-" and one digit
        {"1.5.2", "1.52"}, // one separator
        {"0007", "7"},
        {"12!", "0"}, // Escape clears a shown number
        {"3_", "-3"},
        {"3__", "3"},
    };
    for (const TCase& c : cases) {
        TvkCalculator calc(16);
        EXPECT_EQ(Typed(calc, c.keys), c.display) << c.keys;
    }
}

TEST(Calculator, TheDisplayIsBoundedByThePrecision) {
    TvkCalculator calc(4);
    int refused = 0;
    for (char k : std::string("123456"))
        refused += calc.Key(k) ? 0 : 1;
    EXPECT_EQ(calc.Display(), "1234");
    EXPECT_EQ(refused, 2);
    calc.Key('_');
    EXPECT_TRUE(calc.Key('C'));
    EXPECT_EQ(TvkCalculator::Format(1.0 / 3, 4, '.'), "0.3333");
    EXPECT_EQ(TvkCalculator::Format(1e20, 16, '.'), "1E20");
    EXPECT_EQ(TvkCalculator::Format(-0.0, 16, '.'), "0");
}

TEST(Calculator, MemoryEnterAndEscapeReachTheOwner) {
    TvkCalculator calc(16);
    calc.HasEditor = true;
    double written = -1;
    int closed = 0, results = 0, changes = 0;
    calc.OnWrite = [&](double v) { written = v; };
    calc.OnClose = [&] { ++closed; };
    calc.OnResult = [&] { ++results; };
    calc.OnDisplayChanged = [&] { ++changes; };
    Typed(calc, "25");
    calc.MemoryStore();
    Typed(calc, "C3");
    calc.MemoryAdd();
    EXPECT_DOUBLE_EQ(calc.Memory(), 28);
    calc.MemoryRecall();
    EXPECT_EQ(calc.Display(), "28");
    EXPECT_EQ(calc.Status(), TvkCalcStatus::csTyping) << "a recalled number is being typed";
    Typed(calc, "+2\n");
    EXPECT_EQ(calc.Display(), "30");
    EXPECT_EQ(results, 1);
    EXPECT_DOUBLE_EQ(written, -1) << "Enter on a new result only shows it";
    Typed(calc, "\n");
    EXPECT_DOUBLE_EQ(written, 30) << "Enter on a shown result writes it";
    Typed(calc, "4=");
    EXPECT_DOUBLE_EQ(written, 4) << "\"=\" writes at once";
    Typed(calc, "C!");
    EXPECT_EQ(closed, 1) << "Escape on 0 leaves";
    EXPECT_GT(changes, 0);
    calc.Paste(" 12.5 ");
    EXPECT_EQ(calc.Display(), "12.5");
    calc.Paste("twelve");
    EXPECT_EQ(calc.Display(), "0");
}

} // namespace
