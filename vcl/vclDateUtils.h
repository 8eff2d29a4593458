#pragma once
// Dates and times: TDateTime counts days since 30 December 1899 as a double
// (the fraction is the time of day), the calendar arithmetic over it, and
// text in the programs' locale (Russian: "dd.MM.yyyy", Russian month and day
// names). Nothing here needs a window.

#include "vcl/vclComponent.h"

#include <array>
#include <string>

namespace vk {

using TDateTime = double;

// How dates and times are written and read.
struct TFormatSettings {
    char DateSeparator = '.';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd.MM.yyyy";
    std::string LongDateFormat = "d MMMM yyyy 'г.'";
    std::string ShortTimeFormat = "h:mm";
    std::string LongTimeFormat = "h:mm:ss";
    // Index 0 is January; day names start with Sunday. Where genitive names
    // are given, a long month name next to a day number takes them ("5 марта").
    std::array<std::string, 12> ShortMonthNames, LongMonthNames, GenitiveMonthNames;
    std::array<std::string, 7> ShortDayNames, LongDayNames;
    std::string TimeAMString, TimePMString;
    // Two-digit years fall within this many years before the current year
    // and the rest of its century; 0 puts them in the current century.
    int TwoDigitYearCenturyWindow = 50;

    // The programs' locale.
    static TFormatSettings Russian();
};

// The settings the functions without explicit settings use: the programs' locale.
const TFormatSettings& DefaultFormatSettings();

bool IsLeapYear(int year);
// Days in a month of a year; 0 for a month outside 1..12.
int DaysInAMonth(int year, int month);

// False for a date outside 1..9999 or a day the month does not have.
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// Throws EConvertError for an invalid date.
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond);

// 1 for Sunday up to 7 for Saturday.
int DayOfWeek(TDateTime date);
// The same day months later (or earlier); a day the target month lacks
// becomes its last day. The time of day is kept.
TDateTime IncMonth(TDateTime date, int months = 1);

// Date and time in the format's tokens: d dd ddd dddd ddddd dddddd, m mm
// mmm mmmm (months; m right after h or hh means minutes), yy yyyy, h hh,
// n nn, s ss, z zzz, t tt, c, am/pm, / and : (the settings' separators),
// and literal text in single or double quotes. Tokens are case-insensitive.
std::string FormatDateTime(const std::string& format, TDateTime value,
                           const TFormatSettings& settings = DefaultFormatSettings());
std::string DateToStr(TDateTime date, const TFormatSettings& settings = DefaultFormatSettings());
std::string TimeToStr(TDateTime time, const TFormatSettings& settings = DefaultFormatSettings());
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings = DefaultFormatSettings());

// Reads a date written in the order of ShortDateFormat with DateSeparator:
// day and month of one or two digits, a year of two or four digits or none
// (the current year). Spaces around the text are allowed, nothing else.
bool TryStrToDate(const std::string& text, TDateTime& date,
                  const TFormatSettings& settings = DefaultFormatSettings());
// Throws EConvertError ("'text' is not a valid date") when TryStrToDate fails.
TDateTime StrToDate(const std::string& text, const TFormatSettings& settings = DefaultFormatSettings());

// Today's date and the moment, from the system clock in local time.
TDateTime Date();
TDateTime Now();

} // namespace vk
