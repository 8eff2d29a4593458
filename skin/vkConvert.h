#pragma once
// Text-to-number conversions with the skin format's rules. Skins are written
// by hand and downloaded, so every conversion is bounded and reports bad text
// with the system's own message instead of guessing.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vk {

// Raised for text that must be a number and is not; the message is the one
// the skin manager shows to the user.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal with an optional sign, "$" + hex, or "0x"/"0X" + hex (hex wraps to
// 32 bits, as colour values are written that way). Leading blanks are skipped;
// anything else that is not part of the number makes the text invalid.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt, but invalid text raises EConvertError
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// For fixed-width fields: no blanks at all are allowed inside the field.
std::int32_t StrToIntField(std::string_view text);

// "." is the decimal separator whatever the locale; invalid text gives 0.
double StrToFloatDot(std::string_view text);

// Shortest text without an exponent that reads back as the same value, with
// "." as separator ("7" for 7.00, "7.5" for 7.5, "10" for 10).
std::string FloatToStrDot(double value);

std::string UpperCase(std::string_view text);
bool SameTextAscii(std::string_view a, std::string_view b);

[[noreturn]] void RaiseNotAnInteger(std::string_view text);

} // namespace vk
