/*
 * Holds the pure rules the edit controls rely on. It places pop-ups beside an edit, and clamps,
 * parses and checks typed characters for the spin edits. It parses, formats and steps the time
 * picker's text, and checks, parses, clamps and formats the numeric edits' text against a
 * section-based format. None of it touches a window, so each result follows from its arguments
 * alone.
 */
#include "controls/edits/vkEditRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vk {

TRect PlacePopup(const TRect& edit, TSize popup, const TRect& desktop, TPopupWindowAlign align) {
    const int w = popup.cx, h = popup.cy;
    // The pop-up goes below the edit, or above it when it would pass the desktop's bottom.
    int y = edit.Bottom;
    if (y + h > desktop.Bottom)
        y = edit.Top - h;
    int x = 0;
    // Right alignment lines up the right edges and falls back to the left edge if that leaves the
    // desktop. Left alignment does the opposite: on a desktop 0..1000, an edit from 900 to 980 and
    // a pop-up 200 wide give x = 780.
    if (align == TPopupWindowAlign::pwaRight) {
        x = edit.Right - w;
        if (x < desktop.Left)
            x = edit.Left;
    } else {
        x = edit.Left;
        if (x + w > desktop.Right)
            x = edit.Right - w;
    }
    // Last, the left edge is held within the desktop horizontally.
    x = std::max(desktop.Left, std::min(x, desktop.Right - w));
    return Rect(x, y, x + w, y + h);
}

// ------------------------------------------------------------------ spin edits

long long ClampSpinValue(long long value, long long minValue, long long maxValue) {
    // Both bounds zero mean no bounds, and a zero maximum means no upper one. With min 5 and max
    // 0, 100 stays 100 and 2 becomes 5.
    if (minValue == 0 && maxValue == 0)
        return value;
    if (value < minValue)
        return minValue;
    if (maxValue != 0 && value > maxValue)
        return maxValue;
    return value;
}

double ClampSpinValue(double value, double minValue, double maxValue) {
    // The same rule as the integer version.
    if (minValue == 0 && maxValue == 0)
        return value;
    if (value < minValue)
        return minValue;
    if (maxValue != 0 && value > maxValue)
        return maxValue;
    return value;
}

// Only spaces are trimmed. The text must be an optional sign followed by digits alone: " -42 "
// gives -42, while "+" or "1.5" give nothing.
std::optional<long long> SpinNumberOf(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::string trimmed = text.substr(first, last - first + 1);
    std::size_t i = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
    if (i == trimmed.size() || trimmed.size() - i > 18)
        return std::nullopt; // no digits, or more than a 64-bit value holds safely
    for (std::size_t k = i; k < trimmed.size(); ++k)
        if (trimmed[k] < '0' || trimmed[k] > '9')
            return std::nullopt;
    // At most 18 digits pass, so strtoll cannot overflow.
    return std::strtoll(trimmed.c_str(), nullptr, 10);
}

TCharVerdict SpinCharVerdict(char c, const TSpinCharContext& context) {
    // Enter is swallowed silently; other control characters such as backspace pass through.
    if (c == '\r')
        return TCharVerdict::Remove;
    if (static_cast<unsigned char>(c) < 0x20)
        return TCharVerdict::Accept;
    if (c >= '0' && c <= '9')
        return context.EditorEnabled ? TCharVerdict::Accept : TCharVerdict::Reject;
    // One minus sign, only at the start, and only where negatives are allowed.
    if (c == '-')
        return context.EditorEnabled && context.NegativeAllowed && context.Caret == 0 &&
                       context.Text.find('-') == std::string::npos
                   ? TCharVerdict::Accept
                   : TCharVerdict::Reject;
    // One separator, only when decimals are shown; it may go anywhere in the text.
    if ((c == '.' || c == ',') && context.DecimalPlaces > 0 && context.EditorEnabled &&
        context.Text.find_first_of(".,") == std::string::npos)
        return TCharVerdict::Accept;
    return TCharVerdict::Reject;
}

std::string SpinTextOnExit(const std::string& text, long long minValue, long long maxValue) {
    const std::optional<long long> number = SpinNumberOf(text);
    if (!number)
        return text;
    // "-0" is written as "0". Other texts in range keep their own form.
    if (text == "-0")
        return "0";
    const long long clamped = ClampSpinValue(*number, minValue, maxValue);
    return clamped == *number ? text : std::to_string(clamped);
}

// ------------------------------------------------------------------ time picker

std::string TimeText(const TTimeParts& time, bool showSeconds) {
    char buffer[16];
    // Each part is taken modulo 100, so it always fills two digits and fits the buffer.
    if (showSeconds)
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.Hour % 100, time.Minute % 100, time.Second % 100);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", time.Hour % 100, time.Minute % 100);
    return buffer;
}

TTimeParts TimeOfText(const std::string& text) {
    int parts[3] = {0, 0, 0};
    std::size_t at = 0;
    // Parts are split on ':'. A part that is empty, longer than two characters or not all digits
    // reads as 0, and missing parts are 0: "7:5" gives 7, 5 and 0.
    for (int& part : parts) {
        if (at >= text.size())
            break;
        const std::size_t end = std::min(text.find(':', at), text.size());
        int value = 0;
        bool digits = end > at && end - at <= 2;
        for (std::size_t k = at; digits && k < end; ++k) {
            if (text[k] < '0' || text[k] > '9')
                digits = false;
            else
                value = value * 10 + (text[k] - '0');
        }
        part = digits ? value : 0;
        at = end + 1;
    }
    // Hours are capped at 23 and minutes and seconds at 59.
    return TTimeParts{std::min(parts[0], 23), std::min(parts[1], 59), std::min(parts[2], 59)};
}

TTimePart TimePartAt(int caret, bool showSeconds) {
    // Positions 0 to 2 are the hour and 3 to 5 the minute. Beyond that is the second, or the
    // minute when seconds are hidden.
    if (caret < 3)
        return TTimePart::tpHour;
    if (caret < 6 || !showSeconds)
        return TTimePart::tpMinute;
    return TTimePart::tpSecond;
}

namespace {

// value + delta within 0..base-1, and how many times it went round (negative below 0).
int Wrap(int value, int base, int& carry) {
    const int sum = value;
    // Division rounds down for negative sums as well. With sum -1 and base 60, carry is -1 and the
    // result is 59; with 61 it is 1 and 1.
    carry = sum >= 0 ? sum / base : -((base - 1 - sum) / base);
    return sum - carry * base;
}

} // namespace

TTimeParts StepTime(TTimeParts time, TTimePart part, int delta, bool use12Hour) {
    int carry = 0;
    // A second step that goes round carries into the minutes, and a minute step carries into the
    // hours. So 00:59:59 plus one second gives 01:00:00.
    if (part == TTimePart::tpSecond) {
        time.Second = Wrap(time.Second + delta, 60, carry);
        delta = carry;
        part = TTimePart::tpMinute;
    }
    if (part == TTimePart::tpMinute) {
        time.Minute = Wrap(time.Minute + delta, 60, carry);
        delta = carry;
    }
    // A carry out of the hours is dropped; the hour wraps within 0..11 in 12-hour mode and 0..23
    // otherwise.
    time.Hour = Wrap(time.Hour + delta, use12Hour ? 12 : 24, carry);
    return time;
}

// ------------------------------------------------------------------ numeric edits

TCharVerdict NumCharVerdict(char c, const TNumCharContext& context) {
    if (c == '\r')
        return TCharVerdict::Remove;
    if (static_cast<unsigned char>(c) < 0x20)
        return TCharVerdict::Accept;
    // What stays of the text when the character replaces the selection.
    const int size = int(context.Text.size());
    const int start = std::clamp(context.SelStart, 0, size);
    const int end = std::clamp(start + context.SelLength, start, size);
    // The check is made on the text as it would be after the character replaces the selection.
    const std::string kept = context.Text.substr(0, std::size_t(start)) + context.Text.substr(std::size_t(end));
    const std::size_t separator = kept.find_first_of(".,");
    if (c >= '0' && c <= '9') {
        // A digit after the separator is refused once the decimals are full. With "1.25", two
        // places and the caret at 4, there are already 2 decimals, so it is refused.
        if (separator != std::string::npos && std::size_t(start) > separator) {
            const std::size_t decimals = kept.size() - separator - 1;
            if (int(decimals) >= context.DecimalPlaces)
                return TCharVerdict::Reject;
        }
        return TCharVerdict::Accept;
    }
    if (c == '-')
        return context.NegativeAllowed && start == 0 && kept.find('-') == std::string::npos ? TCharVerdict::Accept
                                                                                           : TCharVerdict::Reject;
    if (c == '.' || c == ',' || c == context.DecimalSeparator) {
        if (context.DecimalPlaces <= 0 || separator != std::string::npos)
            return TCharVerdict::Reject;
        // Not before the sign, and leaving no more decimals than allowed.
        if (kept.size() - std::size_t(start) > std::size_t(context.DecimalPlaces) ||
            (start == 0 && !kept.empty() && kept[0] == '-'))
            return TCharVerdict::Reject;
        return TCharVerdict::Accept;
    }
    return TCharVerdict::Reject;
}

std::optional<double> NumberOf(const std::string& text) {
    std::string plain;
    bool digits = false, separator = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Spaces and the byte 0xA0 are skipped, so grouped text such as "1 234,5" reads as 1234.5.
        if (c == ' ' || c == '\xA0')
            continue;
        if (c >= '0' && c <= '9') {
            digits = true;
            plain += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            plain += '.';
        } else if ((c == '-' || c == '+') && plain.empty()) {
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    // A text with no digits, or longer than 64 characters once cleaned, gives nothing.
    if (!digits || plain.size() > 64)
        return std::nullopt;
    return std::strtod(plain.c_str(), nullptr);
}

double ClampNumber(double value, double minValue, double maxValue) {
    // Equal bounds mean no bounds; unequal ones may come in either order.
    if (minValue == maxValue)
        return value;
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

namespace {

std::vector<std::string> Sections(const std::string& format) {
    // Splits on ';' outside quotes into the positive, negative and zero sections. The quote
    // characters stay in the sections, and an empty format gives one empty section.
    std::vector<std::string> sections(1);
    bool quoted = false;
    for (char c : format) {
        if (c == '"' || c == '\'')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

bool IsPlace(char c) { return c == '#' || c == '0'; }

// One section applied to a value that is not negative.
std::string FormatSection(double value, const std::string& section, char decimalSeparator) {
    // The section's parts: literal text before the first place, the places,
    // literal text after the last one.
    std::size_t first = std::string::npos, last = std::string::npos;
    for (std::size_t i = 0; i < section.size(); ++i)
        if (IsPlace(section[i]) || (section[i] == '.' && first != std::string::npos)) {
            first = std::min(first, i);
            last = i;
        }
    if (first == std::string::npos)
        return section; // all literal, as "0" for zero is not: handled by having a place
    const std::string prefix = section.substr(0, first), suffix = section.substr(last + 1);
    const std::string body = section.substr(first, last - first + 1);
    const std::size_t dot = body.find('.');
    const std::string integerPart = body.substr(0, dot);
    const std::string fractionPart = dot == std::string::npos ? std::string() : body.substr(dot + 1);
    int minDecimals = 0, maxDecimals = 0;
    // The fraction shows as many decimals as it has places, and keeps trailing zeros up to its
    // last '0'. "0#" gives 1 to 2 decimals.
    for (char c : fractionPart)
        if (IsPlace(c)) {
            ++maxDecimals;
            if (c == '0')
                minDecimals = maxDecimals;
        }
    int minDigits = 0;
    char group = 0;
    bool seenPlace = false;
    for (char c : integerPart) {
        if (c == '0')
            ++minDigits;
        // A space or comma after a place in the integer part groups digits by threes.
        if (IsPlace(c))
            seenPlace = true;
        else if ((c == ' ' || c == ',') && seenPlace)
            group = c;
    }
    char buffer[512];
    // The value is capped at 1e300, so the printed digits fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, std::min(value, 1e300));
    std::string digits = buffer;
    std::string fraction;
    if (const std::size_t p = digits.find('.'); p != std::string::npos) {
        fraction = digits.substr(p + 1);
        digits.resize(p);
    }
    while (int(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // With no '0' place in the integer part, a zero integer is dropped: "#.##" shows 0.5 as ".5".
    if (digits == "0" && minDigits == 0)
        digits.clear();
    while (int(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // With "#,##0.0#" and 1234.5, the digits "1234" become "1,234", the fraction "50" is
        // trimmed to "5", and the result is "1,234.5".
        if (group && i > 0 && (digits.size() - i) % 3 == 0)
            grouped += group;
        grouped += digits[i];
    }
    std::string out = prefix + grouped;
    if (!fraction.empty())
        out += decimalSeparator + fraction;
    return out + suffix;
}

} // namespace

std::string FormatNumber(double value, const std::string& format, int decimalPlaces, char decimalSeparator) {
    // A non-finite value is shown as zero.
    if (!std::isfinite(value))
        value = 0;
    if (format.empty()) {
        char buffer[512];
        // With no format, the value is shown fixed with 0 to 15 decimals, and the point is
        // replaced by the given separator.
        std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimalPlaces, 0, 15), std::clamp(value, -1e300, 1e300));
        std::string text = buffer;
        if (const std::size_t p = text.find('.'); p != std::string::npos)
            text[p] = decimalSeparator;
        return text;
    }
    const std::vector<std::string> sections = Sections(format);
    // A zero, negative zero included, takes the third section when there is one.
    if (value == 0 && sections.size() > 2)
        return FormatSection(0, sections[2], decimalSeparator);
    if (value < 0) {
        // A non-empty negative section is given the absolute value and writes its own sign, if
        // any. Otherwise a minus is put before the positive section.
        if (sections.size() > 1 && !sections[1].empty())
            return FormatSection(-value, sections[1], decimalSeparator);
        return "-" + FormatSection(-value, sections[0], decimalSeparator);
    }
    return FormatSection(value, sections[0], decimalSeparator);
}

} // namespace vk
