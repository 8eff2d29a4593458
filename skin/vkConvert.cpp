/*
 * Turns skin text into integers and floating values under fixed rules, and formats floating values
 * back. TryStrToInt does all integer parsing, and StrToInt and StrToIntField wrap it and raise
 * EConvertError through RaiseNotAnInteger. The float pair uses from_chars and to_chars, so the
 * current locale never changes the decimal separator.
 */
#include "skin/vkConvert.h"

#include <cctype>
#include <charconv>

namespace vk {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// At most eight digits, so the value always fits in 32 bits; "$FFFFFFFF" becomes -1 through the
// cast.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        v = (v << 4) | std::uint32_t(d);
    }
    return static_cast<std::int32_t>(v);
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    text.remove_prefix(i);
    if (text.empty()) return std::nullopt;
    if (text[0] == '$') return ParseHex(text.substr(1));
    // "0x" alone has size 2 and falls to the decimal path, where the 'x' makes it invalid.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseHex(text.substr(2));
    std::string_view digits = text;
    bool negative = false;
    if (digits[0] == '+' || digits[0] == '-') {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // A lone sign or a second sign is refused here, as in "-" or "+-5".
    if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Stops as soon as the magnitude passes 2^31, which also bounds the 64-bit sum. 2^31
        // itself is let through so that "-2147483648" parses.
        if (magnitude > std::int64_t(1) << 31) return std::nullopt;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    // "2147483648" passes the digit loop but is rejected here, being one above INT32_MAX.
    if (signedValue > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

void RaiseNotAnInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto v = TryStrToInt(text)) return *v;
    RaiseNotAnInteger(text);
}

std::int32_t StrToIntField(std::string_view text) {
    // Any blank is refused, even the leading ones TryStrToInt would skip, so " 12" raises here.
    if (text.find(' ') != std::string_view::npos) RaiseNotAnInteger(text);
    return StrToInt(text);
}

double StrToFloatDot(std::string_view text) {
    // Only digits, one "." and an optional sign or exponent: no locale involved.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    text.remove_prefix(i);
    // from_chars takes no leading '+', so it is dropped first; "+1.5" then reads as 1.5.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, as in "1.5x", or nothing left after the sign give 0.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return 0;
    return value;
}

std::string FloatToStrDot(double value) {
    // Plain digits, never an exponent ("10", not "1e+01"): the shortest fixed
    // text that reads back as the same value. The largest double takes 309
    // digits before the point.
    char buf[400];
    // The fixed format with no precision gives the shortest digits that read back as the same
    // value, so 7.5 becomes "7.5".
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

// Only ASCII letters are folded; any other byte, UTF-8 included, must match exactly.
bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

} // namespace vk
