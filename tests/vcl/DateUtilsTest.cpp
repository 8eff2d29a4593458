// Dates as days since 30 December 1899: the calendar, month steps, text in
// the programs' Russian locale and reading dates back.
#include "vcl/vclDateUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace vk;

// Walks every day from 1900 to 2100 in order, starting from 31 December 1899. Each date must be
// one more than the last, decode back to its parts, step the weekday by one, and read back from
// its own text.
TEST(Dates, EveryDayFrom1900To2100RoundTripsThroughNumbersAndText) {
    TDateTime previous = EncodeDate(1899, 12, 31);
    int previousWeekday = DayOfWeek(previous);
    int leapDays = 0;
    for (int year = 1900; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInAMonth(year, month); ++day) {
                const TDateTime date = EncodeDate(year, month, day);
                ASSERT_EQ(date, previous + 1) << year << "-" << month << "-" << day;
                int y = 0, m = 0, d = 0;
                DecodeDate(date, y, m, d);
                ASSERT_TRUE(y == year && m == month && d == day) << year << "-" << month << "-" << day;
                // previous%7+1 wraps Saturday, 7, round to Sunday, 1.
                ASSERT_EQ(DayOfWeek(date), previousWeekday % 7 + 1);
                const std::string text = DateToStr(date);
                ASSERT_EQ(StrToDate(text), date) << text;
                // The bool adds 1 for each 29 February met.
                leapDays += month == 2 && day == 29;
                previous = date;
                previousWeekday = DayOfWeek(date);
            }
    // The leap years here are those from 1904 to 2096 that divide by four, 49 of them.
    EXPECT_EQ(leapDays, 49) << "1900 and 2100 have no 29 February, 2000 has";
}

TEST(Dates, KnownDaysHaveTheirNumbersAndWeekdays) {
    struct Case {
        int year, month, day;
        double number;
        int weekday; // 1 Sunday .. 7 Saturday
    } cases[] = {
        {1899, 12, 30, 0, 7}, {1900, 1, 1, 2, 2}, {1900, 3, 1, 61, 5}, {2000, 1, 1, 36526, 7},
        {2024, 2, 29, 45351, 5}, {1800, 1, 1, -36522, 4}, {2100, 12, 31, 73415, 6},
    };
    // Day 0 is 30 December 1899, a Saturday, and 1 January 1900 is day 2. Days before the epoch
    // are negative, so 1 January 1800 is -36522.
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.number) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(DayOfWeek(c.number), c.weekday) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(Dates, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    } years[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {2400, true}};
    for (const Case& c : years) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInAMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DaysInAMonth(2024, 4), 30);
    EXPECT_EQ(DaysInAMonth(2024, 12), 31);
    // Months outside 1..12 give 0 days rather than an error.
    EXPECT_EQ(DaysInAMonth(2024, 0), 0);
    EXPECT_EQ(DaysInAMonth(2024, 13), 0);
}

TEST(Dates, InvalidPartsDoNotEncode) {
    struct Case {
        int year, month, day;
    } cases[] = {{2023, 2, 29}, {2024, 2, 30}, {2024, 4, 31}, {2024, 0, 1}, {2024, 13, 1},
                 {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {-5, 1, 1}};
    for (const Case& c : cases) {
        // 123 marks the output, so the check can see that a failed TryEncodeDate leaves it as it
        // was. Years 0 and 10000 are refused.
        TDateTime date = 123;
        EXPECT_FALSE(TryEncodeDate(c.year, c.month, c.day, date)) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(date, 123) << "untouched";
        EXPECT_THROW(EncodeDate(c.year, c.month, c.day), EConvertError);
    }
    // Each time part one past its top value is refused.
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(Dates, TimesOfDayAndDaysBefore1900) {
    const TDateTime t = EncodeTime(13, 5, 9, 250);
    int h = 0, n = 0, s = 0, z = 0;
    DecodeTime(EncodeDate(2024, 2, 29) + t, h, n, s, z);
    EXPECT_EQ((std::vector<int>{h, n, s, z}), (std::vector<int>{13, 5, 9, 250}));
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, z);
    // 23:59:59.999 is just below 1 and must decode as itself, not as the next midnight.
    EXPECT_EQ((std::vector<int>{h, n, s, z}), (std::vector<int>{23, 59, 59, 999})) << "never rounds into the next day";

    // Before the epoch the fraction is still the time of that day: -1.25 is 29 December 1899, 6:00.
    int y = 0, m = 0, d = 0;
    // The day comes from the integer part, -1. The hour comes from the fraction's size, 0.25 of 24
    // hours, which gives 6 rather than 18.
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h}), (std::vector<int>{1899, 12, 29, 6}));
}

TEST(Dates, NumbersThatAreNoDatesDecodeToNothing) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
                          -1e300, 2958466.0, -693594.0};
    // Each value is expected to be no date at all. Decoding zeroes all three parts, which start at
    // 1 so the sum shows it; DayOfWeek gives 0; and formatting or stepping months throws.
    for (double value : bad) {
        int y = 1, m = 1, d = 1;
        DecodeDate(value, y, m, d);
        EXPECT_EQ(y + m + d, 0) << value;
        EXPECT_EQ(DayOfWeek(value), 0) << value;
        EXPECT_THROW(FormatDateTime("dd.mm.yyyy", value), EConvertError) << value;
        EXPECT_THROW(IncMonth(value, 1), EConvertError) << value;
    }
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError) << "past the last year";
}

// IncMonth keeps the day where the target month has it and otherwise takes the month's last day.
// So 31 January 2024 plus one month is 29 February, but in 2023 it is the 28th. -1200 months is
// 100 years, and 1900 has no 29 February.
TEST(Dates, IncMonthKeepsTheDayWhereTheMonthHasIt) {
    struct Case {
        int y, m, d, months;
        int wy, wm, wd;
    } cases[] = {
        {2024, 1, 31, 1, 2024, 2, 29},   {2023, 1, 31, 1, 2023, 2, 28},  {2024, 3, 31, -1, 2024, 2, 29},
        {2024, 2, 29, 12, 2025, 2, 28},  {2024, 11, 15, 3, 2025, 2, 15}, {2024, 1, 15, -13, 2022, 12, 15},
        {2024, 5, 31, 0, 2024, 5, 31},   {2000, 2, 29, -1200, 1900, 2, 28},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IncMonth(EncodeDate(c.y, c.m, c.d), c.months), EncodeDate(c.wy, c.wm, c.wd))
            << c.y << "-" << c.m << "-" << c.d << " + " << c.months;
    const TDateTime noon = EncodeDate(2024, 1, 31) + 0.5;
    EXPECT_EQ(IncMonth(noon, 1), EncodeDate(2024, 2, 29) + 0.5) << "the time of day stays";
}

TEST(DateText, FormatsInTheRussianLocale) {
    const TDateTime leapDay = EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 250);
    const TDateTime newYear = EncodeDate(2025, 1, 5);
    struct Case {
        const char* format;
        TDateTime value;
        const char* text;
    } cases[] = {
        {"dd.MM.yyyy", leapDay, "29.02.2024"},
        {"d.m.yy", newYear, "5.1.25"},
        {"ddddd", newYear, "05.01.2025"},
        {"dddd, d MMMM yyyy", leapDay, "четверг, 29 февраля 2024"},
        {"dddddd", newYear, "5 января 2025 г."},
        {"mmmm yyyy", leapDay, "Февраль 2024"},
        {"ddd d mmm", newYear, "Вс 5 янв"},
        {"hh:nn:ss.zzz", leapDay, "13:05:09.250"},
        {"h:mm", leapDay, "13:05"},
        {"hh mm", leapDay, "13 05"},
        {"dd.mm", leapDay, "29.02"},
        {"'Дата:' dd/mm/yyyy", leapDay, "Дата: 29.02.2024"},
        {"\"d\"d", newYear, "d5"},
        {"c", leapDay, "29.02.2024 13:05:09"},
        {"c", newYear, "05.01.2025"},
        {"t", leapDay, "13:05"},
        {"hh:nn am/pm", leapDay, "01:05 pm"},
        {"h am/pm", newYear, "12 am"},
    };
    // After h or hh, mm means minutes ("h:mm" gives 13:05); elsewhere it means the month ("dd.mm"
    // gives 02). A "/" prints the locale's "." separator, and "c" drops the time when it is zero.
    // With am/pm the clock runs to 12, so 13 gives 01 pm and hour 0 gives 12 am.
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.text) << c.format;
    EXPECT_EQ(DateToStr(leapDay), "29.02.2024");
    EXPECT_EQ(TimeToStr(leapDay), "13:05:09");
    EXPECT_EQ(DateTimeToStr(leapDay), "29.02.2024 13:05:09");

    // A format that names itself does not recurse for ever.
    TFormatSettings loop = TFormatSettings::Russian();
    loop.ShortDateFormat = "ddddd";
    // Expanding ddddd leads back to ddddd, and that expansion gives nothing, leaving only the
    // literal "!".
    EXPECT_EQ(FormatDateTime("ddddd!", newYear, loop), "!");
}

TEST(DateText, ReadsDatesInTheShortFormatsOrderAndRejectsTheRest) {
    // The current year is needed for "15.03", which has no year.
    int thisYear = 0, m = 0, d = 0;
    DecodeDate(Date(), thisYear, m, d);
    struct Good {
        const char* text;
        int y, m, d;
    } good[] = {
        {"29.02.2024", 2024, 2, 29}, {" 1.2.2024 ", 2024, 2, 1}, {"01.02.03", 2003, 2, 1},
        {"31.12.99", 1999, 12, 31},  {"15.03", thisYear, 3, 15}, {"1.1.0001", 1, 1, 1},
    };
    // Leading and trailing spaces are allowed. The two-digit years 03 and 99 read as 2003 and
    // 1999, a missing year takes the current one, and year 1 is accepted.
    for (const Good& g : good) {
        TDateTime date = 0;
        ASSERT_TRUE(TryStrToDate(g.text, date)) << g.text;
        EXPECT_EQ(date, EncodeDate(g.y, g.m, g.d)) << g.text;
    }
    const char* bad[] = {"",           " ",          "abc",         "31.02.2024", "29.02.2023", "00.01.2020",
                         "12.13.2020", "1..2020",    "1.2.3.4",     "01.02.2020x", "-1.02.2020", "1.2.20201",
                         "123.1.2020", ".1.2020",    "1.2.",        "2024-02-29", "29/02/2024", "29.02.2024 12:00",
                         "29",         "\xD0\x96.1.2020"};
    // Each text must fail and leave the output at 7. The list covers impossible days and months,
    // empty or extra parts, trailing text, a sign, wrong separators, too many digits and a time
    // after the date.
    for (const char* text : bad) {
        TDateTime date = 7;
        EXPECT_FALSE(TryStrToDate(text, date)) << "'" << text << "'";
        EXPECT_EQ(date, 7) << "untouched: '" << text << "'";
    }
    try {
        // StrToDate throws EConvertError whose text quotes the input.
        StrToDate("abc");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid date");
    }

    // Another order and separator, from the settings.
    TFormatSettings us = TFormatSettings::Russian();
    // With month-first order and '/', "2/29/2024" reads but "29/2/2024" fails as month 29.
    // DateToStr then writes the date back in the same format.
    us.ShortDateFormat = "M/d/yyyy";
    us.DateSeparator = '/';
    TDateTime date = 0;
    ASSERT_TRUE(TryStrToDate("2/29/2024", date, us));
    EXPECT_EQ(date, EncodeDate(2024, 2, 29));
    EXPECT_FALSE(TryStrToDate("29/2/2024", date, us));
    EXPECT_EQ(DateToStr(date, us), "2/29/2024");
}

} // namespace
