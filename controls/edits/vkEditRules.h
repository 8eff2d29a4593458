#pragma once
// The arithmetic of the edit family that needs no window: where a combo
// edit's popup goes, the bounds and characters of spin edits, the parts of a
// time picker, and the numbers of the numeric edits read and written in
// their display format.

#include "paint/vkTypes.h"

#include <optional>
#include <string>

namespace vk {

enum class TPopupWindowAlign { pwaRight, pwaLeft };

// The popup's screen rectangle for an edit at edit (screen coordinates) on
// a desktop: below the edit, above it when it would pass the desktop's
// bottom; its right edge on the edit's (pwaRight) or its left edge (pwaLeft),
// the other alignment when the first passes the desktop's side; then held
// inside the desktop across.
TRect PlacePopup(const TRect& edit, TSize popup, const TRect& desktop, TPopupWindowAlign align);

// ---- spin edits

// MinValue and MaxValue both 0 set no bound; a MaxValue of 0 sets no upper one.
long long ClampSpinValue(long long value, long long minValue, long long maxValue);
double ClampSpinValue(double value, double minValue, double maxValue);
// The integer a spin edit's text holds, or nothing for an empty text or
// one that is not a number (or does not fit).
std::optional<long long> SpinNumberOf(const std::string& text);

// What a typed character does to a spin edit.
enum class TCharVerdict { Accept, Reject, Remove };
struct TSpinCharContext {
    const std::string& Text;
    int Caret = 0;
    bool EditorEnabled = true;
    bool NegativeAllowed = true; // MinValue <= 0
    int DecimalPlaces = 0;       // decimal spin edits take one separator
};
// Digits when the editor is enabled, control characters; "-" only when the
// text has none and the caret stands at 0; Enter is removed.
TCharVerdict SpinCharVerdict(char c, const TSpinCharContext& context);
// The text a spin edit keeps when it is left: "-0" becomes "0", a number
// out of bounds its bound; anything else stays.
std::string SpinTextOnExit(const std::string& text, long long minValue, long long maxValue);

// ---- time picker

struct TTimeParts {
    int Hour = 0, Minute = 0, Second = 0;
    friend bool operator==(const TTimeParts&, const TTimeParts&) = default;
};
enum class TTimePart { tpHour, tpMinute, tpSecond };
// "hh:mm:ss", or "hh:mm" without seconds.
std::string TimeText(const TTimeParts& time, bool showSeconds);
// The parts of such a text; missing or unreadable parts are 0.
TTimeParts TimeOfText(const std::string& text);
// The part under the caret: 0-2 hours, 3-5 minutes, 6 on seconds (minutes
// without seconds).
TTimePart TimePartAt(int caret, bool showSeconds);
// One part moved by delta: seconds and minutes carry into the next part at
// 60 and borrow below 0; hours wrap at 24, or at 12.
TTimeParts StepTime(TTimeParts time, TTimePart part, int delta, bool use12Hour);

// ---- numeric edits

struct TNumCharContext {
    const std::string& Text;
    int SelStart = 0;
    int SelLength = 0;
    int DecimalPlaces = 2;
    bool NegativeAllowed = true;
    char DecimalSeparator = '.';
};
// Digits; one decimal separator when there are decimal places ("." and ","
// both type it); "-" at the start when negatives are allowed and there is
// none; no more digits after the separator than the decimal places;
// control characters pass, Enter is removed.
TCharVerdict NumCharVerdict(char c, const TNumCharContext& context);
// The number in a numeric edit's text: group blanks are skipped, either
// separator is read as the decimal one; nothing when it is not a number.
std::optional<double> NumberOf(const std::string& text);
// value in a display format of up to three sections (positive; negative;
// zero) of '#' and '0' places, one '.', group separators (blank or comma)
// between the integer places, and literal text around them; an empty format
// writes the value with decimalPlaces decimals.
std::string FormatNumber(double value, const std::string& format, int decimalPlaces, char decimalSeparator = '.');
// MinValue equal to MaxValue sets no bound.
double ClampNumber(double value, double minValue, double maxValue);

} // namespace vk
