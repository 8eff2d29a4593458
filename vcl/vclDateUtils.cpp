/*
 * Implements TDateTime, a double that counts days, whose whole part is the day and whose fraction
 * is the time of day. DayNumber and TimeMs split a value into a day number and milliseconds. The
 * era algorithms convert that day number to and from a calendar date, shifted by kEpochOffset, and
 * Combine joins the two parts again. FormatDateTime splits a value into TParts, and TDateFormatter
 * then walks the format, recursing into the settings' own formats for c, t, ddddd and dddddd.
 * TryStrToDate reads the short format only for its order of day, month and year.
 * DefaultFormatSettings builds one shared Russian settings object on first use.
 */
#include "vcl/vclDateUtils.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace vk {
namespace {

// Day numbers of TDateTime for 1 January 1 and 31 December 9999.
constexpr long long kMinDay = -693593, kMaxDay = 2958465;
// Converts between a day fraction and milliseconds in TimeMs, Combine and TryEncodeTime.
constexpr double kMsPerDay = 86400000.0;
// 30 December 1899 counted from 1 January 1970.
constexpr long long kEpochOffset = -25569;

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar,
// by whole 400-year eras starting in March, so leap days fall at era ends.
long long DaysFromCivil(int year, int month, int day) {
    // January and February count as the last months of the previous year, so a leap day always
    // ends a year. For 1 March 2024: y=2024, era 5, yearOfEra 24, dayOfYear 0, dayOfEra 8766,
    // result 730485+8766-719468 = 19783.
    const long long y = year - (month <= 2 ? 1 : 0);
    // This is floor division, so negative years fall into the previous era.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // The month is counted from March = 0. (153*m+2)/5 gives the days before month m in the 31/30
    // pattern; April, m=1, gives 31.
    const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil: it takes days since 1970 and returns the proleptic Gregorian year,
// month and day.
void CivilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    // The value is first shifted to count from 1 March of year 0. Floor division keeps negative
    // day counts in the right era.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Subtracting the leap days an era has had before dayOfEra yields a year of era from 0 to 399.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year, because years start in March here.
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// The whole days of a value, or false when it is no date of 1..9999.
bool DayNumber(TDateTime value, long long& day) {
    if (!std::isfinite(value))
        return false;
    // Truncation toward zero makes -1.25 day -1. That matches the convention that the fraction is
    // always the time of day.
    const double whole = std::trunc(value);
    if (whole < double(kMinDay) || whole > double(kMaxDay))
        return false;
    day = static_cast<long long>(whole);
    return true;
}

// The time of day in milliseconds; dates before 1899 keep it as a positive fraction.
long long TimeMs(TDateTime value) {
    if (!std::isfinite(value))
        return 0;
    // fabs makes -1.25 and 1.25 both give 0.25, or 06:00.
    const double fraction = std::fabs(value - std::trunc(value));
    // A fraction within half a millisecond of a whole day would round to 86400000 and give hour
    // 24. The cap keeps it at 23:59:59.999.
    return std::min(static_cast<long long>(std::llround(fraction * kMsPerDay)), 86399999LL);
}

TDateTime Combine(long long day, long long ms) {
    const double time = double(ms) / kMsPerDay;
    // Day 0 and later add the time; earlier days subtract it. Day -1 at 06:00 gives -1.25.
    return day >= 0 ? double(day) + time : double(day) - time;
}

std::string Padded(int value, int width) {
    char buffer[16];
    // The width comes from the argument and the value is zero-filled: Padded(5, 2) gives "05".
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// Only the text side is lowered, so word must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::size_t at, const char* word) {
    for (std::size_t i = 0; word[i]; ++i)
        if (at + i >= text.size() || Lower(text[at + i]) != word[i])
            return false;
    return true;
}

struct TParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0, dayOfWeek = 0;
    bool valid = false;
};

// An invalid value returns parts with valid false, and FormatDateTime throws on those.
TParts Split(TDateTime value) {
    TParts p;
    long long day = 0;
    if (!DayNumber(value, day))
        return p;
    CivilFromDays(day + kEpochOffset, p.year, p.month, p.day);
    const long long ms = TimeMs(value);
    p.hour = int(ms / 3600000);
    p.minute = int(ms / 60000 % 60);
    p.second = int(ms / 1000 % 60);
    p.ms = int(ms % 1000);
    // dayOfWeek runs from 1 to 7 and indexes the name arrays after subtracting 1.
    p.dayOfWeek = DayOfWeek(value);
    p.valid = true;
    return p;
}

class TDateFormatter {
public:
    TDateFormatter(const TParts& parts, const TFormatSettings& settings) : p_(parts), s_(settings) {}

    // depth counts nested expansions of the settings' formats; the top call passes 0.
    void Append(const std::string& format, int depth) {
        // Settings that name themselves (a short date of "ddddd") stop here.
        if (depth > 2)
            return;
        // Both flags are worked out once for the whole format, so am/pm anywhere makes every h a
        // 12-hour hour. "h:nn am/pm" at 13:05 gives "1:05 pm".
        const bool twelveHours = HasAmPm(format);
        const bool withDay = HasDayNumber(format);
        // An m token right after an h token means minutes. Separators and other literals keep the
        // flag, so "hh:mm" prints minutes; d, m and y tokens clear it.
        bool afterHour = false;
        std::size_t i = 0;
        while (i < format.size()) {
            const char c = format[i];
            const char l = Lower(c);
            // Quoted text is copied without its quotes. An unclosed quote runs to the end of the
            // format.
            if (c == '"' || c == '\'') {
                const std::size_t end = format.find(c, i + 1);
                out_ += format.substr(i + 1, (end == std::string::npos ? format.size() : end) - i - 1);
                i = end == std::string::npos ? format.size() : end + 1;
                continue;
            }
            if (l == 'a' && StartsWithNoCase(format, i, "am/pm")) {
                const bool pm = p_.hour >= 12;
                const std::string& text = pm ? s_.TimePMString : s_.TimeAMString;
                // Settings with empty AM/PM strings fall back to "am" and "pm".
                out_ += !text.empty() ? text : std::string(pm ? "pm" : "am");
                i += 5;
                continue;
            }
            // run counts repeats of the letter regardless of case. Each case cuts run to what it
            // consumes, and any leftover letters start the next token: "hhh" is hh followed by h.
            std::size_t run = 1;
            while (i + run < format.size() && Lower(format[i + run]) == l)
                ++run;
            switch (l) {
            case 'd': DayToken(run, depth); afterHour = false; break;
            case 'm':
                if (afterHour) {
                    out_ += run >= 2 ? Padded(p_.minute, 2) : std::to_string(p_.minute);
                    run = std::min<std::size_t>(run, 2);
                } else {
                    MonthToken(run, withDay);
                    run = std::min<std::size_t>(run, 4);
                }
                afterHour = false;
                break;
            case 'y':
                // One or two y give a two-digit year. Any longer run is consumed whole and gives
                // four digits.
                out_ += run <= 2 ? Padded(p_.year % 100, 2) : Padded(p_.year, 4);
                afterHour = false;
                break;
            case 'h': {
                run = std::min<std::size_t>(run, 2);
                int hour = p_.hour;
                if (twelveHours) {
                    // In 12-hour form hour 0 becomes 12 and hour 13 becomes 1.
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out_ += run == 2 ? Padded(hour, 2) : std::to_string(hour);
                afterHour = true;
                break;
            }
            case 'n':
                run = std::min<std::size_t>(run, 2);
                out_ += run == 2 ? Padded(p_.minute, 2) : std::to_string(p_.minute);
                break;
            case 's':
                run = std::min<std::size_t>(run, 2);
                out_ += run == 2 ? Padded(p_.second, 2) : std::to_string(p_.second);
                break;
            case 'z':
                // Three or more z consume three and pad to three digits; fewer consume one letter.
                run = run >= 3 ? 3 : 1;
                out_ += run == 3 ? Padded(p_.ms, 3) : std::to_string(p_.ms);
                break;
            case 't':
                run = std::min<std::size_t>(run, 2);
                Append(run == 2 ? s_.LongTimeFormat : s_.ShortTimeFormat, depth + 1);
                break;
            case 'c':
                // Only the short date is written when the time is exactly midnight: 45000.0 gives
                // just the date.
                run = 1;
                Append(s_.ShortDateFormat, depth + 1);
                if (p_.hour || p_.minute || p_.second || p_.ms) {
                    out_ += ' ';
                    Append(s_.LongTimeFormat, depth + 1);
                }
                break;
            case '/': run = 1; out_ += s_.DateSeparator; break;
            case ':': run = 1; out_ += s_.TimeSeparator; break;
            // Any other character, such as a space or a dot, is copied unchanged.
            default: run = 1; out_ += c; break;
            }
            i += run;
        }
    }

    const std::string& Text() const { return out_; }

private:
    // run is passed by reference so that the caller advances by the clamped count. Five d expand
    // the short date format and six or more the long date format.
    void DayToken(std::size_t& run, int depth) {
        run = std::min<std::size_t>(run, 6);
        switch (run) {
        case 1: out_ += std::to_string(p_.day); break;
        case 2: out_ += Padded(p_.day, 2); break;
        case 3: out_ += s_.ShortDayNames[p_.dayOfWeek - 1]; break;
        case 4: out_ += s_.LongDayNames[p_.dayOfWeek - 1]; break;
        case 5: Append(s_.ShortDateFormat, depth + 1); break;
        default: Append(s_.LongDateFormat, depth + 1); break;
        }
    }

    // run is passed by value, because the caller clamps its own copy to 4.
    void MonthToken(std::size_t run, bool withDay) {
        switch (std::min<std::size_t>(run, 4)) {
        case 1: out_ += std::to_string(p_.month); break;
        case 2: out_ += Padded(p_.month, 2); break;
        case 3: out_ += s_.ShortMonthNames[p_.month - 1]; break;
        default:
            // Russian names the month of a day in the genitive: "5 марта".
            out_ += withDay && !s_.GenitiveMonthNames[p_.month - 1].empty() ? s_.GenitiveMonthNames[p_.month - 1]
                                                                             : s_.LongMonthNames[p_.month - 1];
            break;
        }
    }

    static bool HasAmPm(const std::string& format) {
        for (std::size_t i = 0; i < format.size(); ++i)
            if (StartsWithNoCase(format, i, "am/pm"))
                return true;
        return false;
    }

    // A day number (d or dd, not a day name) outside quotes.
    static bool HasDayNumber(const std::string& format) {
        char quote = 0;
        for (std::size_t i = 0; i < format.size();) {
            const char c = format[i];
            if (quote) {
                // Only the quote character that opened the text closes it.
                quote = c == quote ? 0 : quote;
                ++i;
                continue;
            }
            if (c == '"' || c == '\'') {
                quote = c;
                ++i;
                continue;
            }
            std::size_t run = 1;
            while (i + run < format.size() && Lower(format[i + run]) == Lower(c))
                ++run;
            if (Lower(c) == 'd' && run <= 2)
                return true;
            i += run;
        }
        return false;
    }

    const TParts& p_;
    const TFormatSettings& s_;
    std::string out_;
};

// The local year from the system clock, used to complete a missing or two-digit year.
int CurrentYear() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wYear;
}

} // namespace

// ------------------------------------------------------------------ settings

TFormatSettings TFormatSettings::Russian() {
    // Only the names are set here; the separators, formats, century window and AM/PM strings keep
    // the struct's defaults.
    TFormatSettings s;
    s.LongMonthNames = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                        "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    s.GenitiveMonthNames = {"января", "февраля",  "марта",   "апреля", "мая",    "июня",
                            "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    s.ShortMonthNames = {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"};
    s.LongDayNames = {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"};
    s.ShortDayNames = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
    return s;
}

const TFormatSettings& DefaultFormatSettings() {
    // As a function-local static, it is built once, on the first call, and shared by every later
    // caller.
    static const TFormatSettings settings = TFormatSettings::Russian();
    return settings;
}

// ------------------------------------------------------------------ calendar

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // February gets its 29th day only in leap years.
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    // DaysFromCivil counts from 1970, so subtracting kEpochOffset moves the count to 1899: 1
    // January 1970 becomes 25569.
    date = double(DaysFromCivil(year, month, day) - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError("Invalid argument to date encode");
    return date;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
    long long number = 0;
    // Outside years 1 to 9999 all three parts become 0, which IncMonth checks for.
    if (!DayNumber(date, number)) {
        year = month = day = 0;
        return;
    }
    CivilFromDays(number + kEpochOffset, year, month, day);
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    // 60LL keeps the sum in long long. 12:00:00.000 is 43200000 ms, or 0.5 day.
    time = double(((hour * 60LL + minute) * 60 + second) * 1000 + millisecond) / kMsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime time = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, time))
        throw EConvertError("Invalid argument to time encode");
    return time;
}

void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond) {
    // The sign of the value is ignored, so -1.25 decodes to 06:00 like 1.25.
    const long long ms = TimeMs(time);
    hour = int(ms / 3600000);
    minute = int(ms / 60000 % 60);
    second = int(ms / 1000 % 60);
    millisecond = int(ms % 1000);
}

int DayOfWeek(TDateTime date) {
    long long day = 0;
    // An invalid value gives 0. The +7 lifts C++'s negative remainder, and +6 makes day 0 a 7: day
    // 1 gives 1 (Sunday) and day -1 gives 6.
    if (!DayNumber(date, day))
        return 0;
    // Day 0, 30 December 1899, was a Saturday.
    return int(((day % 7) + 7 + 6) % 7) + 1;
}

TDateTime IncMonth(TDateTime date, int months) {
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    if (year == 0)
        throw EConvertError("Invalid argument to date encode");
    // Months are counted from year 0. 31 January 2024 plus one gives total 24289, which is
    // February 2024, and the day is cut to 29.
    const long long total = year * 12LL + (month - 1) + months;
    // Floor division keeps negative totals in the right year.
    const long long newYear = total >= 0 ? total / 12 : (total - 11) / 12;
    const int newMonth = int(total - newYear * 12) + 1;
    if (newYear < 1 || newYear > 9999)
        throw EConvertError("Invalid argument to date encode");
    day = std::min(day, DaysInAMonth(int(newYear), newMonth));
    long long number = 0;
    // The date is valid by now, so EncodeDate does not throw. DayNumber only turns its result back
    // into a whole day for Combine.
    DayNumber(EncodeDate(int(newYear), newMonth, day), number);
    // The original time of day is reattached with the sign convention of negative days.
    return Combine(number, TimeMs(date));
}

// ------------------------------------------------------------------ text

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings) {
    const TParts parts = Split(value);
    if (!parts.valid)
        throw EConvertError("Invalid date and time");
    TDateFormatter formatter(parts, settings);
    // An empty format acts as "c": the short date, plus the long time when the time is not
    // midnight.
    formatter.Append(format.empty() ? std::string("c") : format, 0);
    return formatter.Text();
}

std::string DateToStr(TDateTime date, const TFormatSettings& settings) {
    // "ddddd" expands to ShortDateFormat. TimeToStr likewise uses "tt" for LongTimeFormat.
    return FormatDateTime("ddddd", date, settings);
}

std::string TimeToStr(TDateTime time, const TFormatSettings& settings) {
    return FormatDateTime("tt", time, settings);
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime("c", value, settings);
}

bool TryStrToDate(const std::string& text, TDateTime& date, const TFormatSettings& settings) {
    // The order of day, month and year as the short format writes them.
    std::string order;
    // Each letter counts at its first appearance: "dd.MM.yyyy" gives "dmy". An order without all
    // three letters falls back to "dmy".
    for (char c : settings.ShortDateFormat) {
        const char l = Lower(c);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos)
            order += l;
    }
    if (order.size() != 3)
        order = "dmy";

    // Only spaces are trimmed; a tab or any other character fails in the loop below.
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return false;
    // Fields are split at the separator and take digits only. A fifth digit in one field fails.
    std::vector<std::string> fields(1);
    for (std::size_t i = begin; i <= end; ++i) {
        const char c = text[i];
        if (c == settings.DateSeparator) {
            fields.emplace_back();
        } else if (c >= '0' && c <= '9' && fields.back().size() < 4) {
            fields.back() += c;
        } else {
            return false;
        }
    }
    // Two fields are a day and a month; three add a year. "1..2" has an empty field and fails.
    if (fields.size() < 2 || fields.size() > 3)
        return false;
    for (const std::string& f : fields)
        if (f.empty())
            return false;
    int day = 0, month = 0, year = 0;
    bool haveYear = false;
    std::size_t yearDigits = 0;
    std::size_t next = 0;
    for (char part : order) {
        // With two fields the year is skipped in the order, so "5.3" in "dmy" order reads as day 5
        // and month 3.
        if (part == 'y' && fields.size() == 2)
            continue; // the year left out: this year
        if (next >= fields.size())
            return false;
        // Each field holds one to four digits, so stoi always gets a plain number.
        const int value = std::stoi(fields[next]);
        if (part == 'd') {
            day = value;
            if (fields[next].size() > 2)
                return false;
        } else if (part == 'm') {
            month = value;
            if (fields[next].size() > 2)
                return false;
        } else {
            // Three or four digits are taken as written; only one or two digits are widened below.
            year = value;
            haveYear = true;
            yearDigits = fields[next].size();
        }
        ++next;
    }
    const int thisYear = CurrentYear();
    if (!haveYear) {
        year = thisYear;
    } else if (yearDigits <= 2) {
        if (settings.TwoDigitYearCenturyWindow > 0) {
            // Were the current year 2040 with a window of 50, the pivot would be 1990: 95 gives
            // 1995 and 20 gives 2020.
            const int pivot = thisYear - settings.TwoDigitYearCenturyWindow;
            year += pivot / 100 * 100;
            if (year < pivot)
                year += 100;
        } else {
            // With a window of 0, the year goes into the current century: 7 gives 2007 in 20xx.
            year += thisYear / 100 * 100;
        }
    }
    // This final check rejects impossible days, such as 31.02.
    return TryEncodeDate(year, month, day, date);
}

TDateTime StrToDate(const std::string& text, const TFormatSettings& settings) {
    TDateTime date = 0;
    if (!TryStrToDate(text, date, settings))
        throw EConvertError("'" + text + "' is not a valid date");
    return date;
}

// Now is never negative, so truncation here is the same as dropping the time.
TDateTime Date() { return std::trunc(Now()); }

TDateTime Now() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The sum is not negative, so plain addition agrees with the sign convention Combine uses.
    return EncodeDate(now.wYear, now.wMonth, now.wDay) +
           EncodeTime(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
}

} // namespace vk
