/*
 * Runs the calculator as a small state machine. csFirst means the display holds a finished value
 * that the next digit replaces, csTyping means digits are being entered, and csError refuses every
 * key but C. Operate applies the pending operator_ to operand_ and the typed value, then stores
 * the new operator with the shown value as its operand. Every display change goes through
 * SetDisplay, which fires OnDisplayChanged only when the text actually differs.
 */
#include "controls/pickers/vkCalculator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vk {

std::string TvkCalculator::Format(double value, int digits, char separator) {
    if (!std::isfinite(value))
        return "Error";
    char text[64];
    // Digits are clamped to 2..18. %G picks fixed or exponent form and drops trailing zeros, so
    // 1e20 with 16 digits gives "1E+20".
    std::snprintf(text, sizeof(text), "%.*G", std::clamp(digits, 2, 18), value);
    std::string s = text;
    // "1E+20" reads as "1E20"; "-0" as "0".
    if (const auto e = s.find("E+"); e != std::string::npos)
        s.erase(e + 1, 1);
    if (s == "-0")
        s = "0";
    std::replace(s.begin(), s.end(), '.', separator);
    return s;
}

double TvkCalculator::Value() const {
    std::string text = display_;
    std::replace(text.begin(), text.end(), DecimalSeparator, '.');
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Text that does not start with a number, such as "Error", and non-finite values read as 0.
    return end && end != text.c_str() && std::isfinite(v) ? v : 0;
}

void TvkCalculator::SetDisplay(const std::string& text) {
    if (text == display_)
        return;
    display_ = text;
    if (OnDisplayChanged)
        OnDisplayChanged();
}

void TvkCalculator::SetValue(double value) {
    if (!std::isfinite(value)) {
        Error();
        return;
    }
    status_ = TvkCalcStatus::csFirst;
    SetDisplay(Format(value, std::max(2, precision_), DecimalSeparator));
}

void TvkCalculator::Clear() {
    status_ = TvkCalcStatus::csFirst;
    operator_ = '=';
    operand_ = 0;
    SetDisplay("0");
}

void TvkCalculator::Error() {
    status_ = TvkCalcStatus::csError;
    SetDisplay("Error");
    if (OnError)
        OnError();
}

void TvkCalculator::StartTyping() {
    if (status_ != TvkCalcStatus::csFirst)
        return;
    status_ = TvkCalcStatus::csTyping;
    SetDisplay("0");
}

bool TvkCalculator::Digit(char digit) {
    StartTyping();
    // A lone "0" is replaced rather than extended, so leading zeros never pile up.
    if (display_ == "0") {
        SetDisplay(std::string(1, digit));
        return true;
    }
    if (display_.find('E') != std::string::npos)
        return false;
    // The separator counts toward the limit but a leading minus does not: with precision 4, "1.23"
    // and "-123" are both full.
    const size_t limit = size_t(std::max(2, precision_)) + (display_[0] == '-' ? 1 : 0);
    if (display_.size() >= limit)
        return false;
    SetDisplay(display_ + digit);
    return true;
}

bool TvkCalculator::Unary(char key) {
    if (status_ == TvkCalcStatus::csError)
        return false;
    const double v = Value();
    status_ = TvkCalcStatus::csFirst;
    if (key == 'Q') {
        if (v < 0) {
            Error();
            return false;
        }
        SetValue(std::sqrt(v));
    } else {
        if (v == 0) {
            Error();
            return false;
        }
        SetValue(1 / v);
    }
    return true;
}

void TvkCalculator::Operate(int key) {
    const char op = key == kEnter ? '=' : char(key);
    // Enter on a finished value with an editor attached writes it without computing anything.
    if (key == kEnter && status_ == TvkCalcStatus::csFirst && HasEditor) {
        if (OnWrite)
            OnWrite(Value());
        return;
    }
    if (status_ == TvkCalcStatus::csTyping) {
        status_ = TvkCalcStatus::csFirst;
        long double v = Value();
        if (op == '%')
            v = operator_ == '+' || operator_ == '-' ? operand_ * v / 100 : v / 100;
        long double r = v;
        // The default case covers '=' and '%' as pending operators, where the typed value stands
        // as the result.
        switch (operator_) {
        case '+': r = operand_ + v; break;
        case '-': r = operand_ - v; break;
        case '*': r = operand_ * v; break;
        case '/':
            if (v == 0) {
                Error();
                return;
            }
            r = operand_ / v;
            break;
        default: break;
        }
        if (!std::isfinite(double(r))) {
            Error();
            return;
        }
        SetValue(double(r));
    }
    // When nothing was typed (an operator pressed twice), only the operator is replaced.
    operator_ = op;
    operand_ = Value();
    if (op == '=' || op == '%') {
        if (OnResult)
            OnResult();
    }
    if (op == '=' && key != kEnter && HasEditor && OnWrite)
        OnWrite(Value());
}

bool TvkCalculator::Key(int key) {
    if (key > 0 && key < 256)
        key = std::toupper(key);
    if (status_ == TvkCalcStatus::csError && key != 'C')
        return false;
    switch (key) {
    case kBack: {
        StartTyping();
        // "-5" backspaces to "0", never to a bare "-".
        const bool negOne = display_.size() == 2 && display_[0] == '-';
        if (display_.size() <= 1 || negOne)
            SetDisplay("0");
        else
            SetDisplay(display_.substr(0, display_.size() - 1));
        return true;
    }
    case '.':
    case ',':
        StartTyping();
        // Both '.' and ',' insert DecimalSeparator, at most once and never into an exponent.
        if (display_.find(DecimalSeparator) == std::string::npos && display_.find('E') == std::string::npos)
            SetDisplay(display_ + DecimalSeparator);
        return true;
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '=':
    case kEnter:
        Operate(key);
        return status_ != TvkCalcStatus::csError;
    case 'C': Clear(); return true;
    case kEscape:
        // Escape clears a nonzero display first; only on "0" does it ask to close.
        if (display_ != "0")
            Clear();
        else if (OnClose)
            OnClose();
        return true;
    case 'Q':
    case 'R': return Unary(char(key));
    case '_': {
        const double v = Value();
        // Zero is left as it is so "-0" is never shown.
        if (v == 0)
            return true;
        SetDisplay(display_[0] == '-' ? display_.substr(1) : "-" + display_);
        return true;
    }
    default:
        if (key >= '0' && key <= '9')
            return Digit(char(key));
        return false;
    }
}

void TvkCalculator::MemoryRecall() {
    if (!MemoryAllowed())
        return;
    SetValue(memory_);
    // Typing status lets digits extend the recalled value and lets an operator take it as the
    // typed operand.
    status_ = TvkCalcStatus::csTyping;
}

void TvkCalculator::MemoryStore() {
    if (!MemoryAllowed())
        return;
    memory_ = Value();
    status_ = TvkCalcStatus::csFirst;
}

void TvkCalculator::MemoryAdd() {
    if (!MemoryAllowed())
        return;
    memory_ += Value();
    status_ = TvkCalcStatus::csFirst;
}

void TvkCalculator::Paste(const std::string& text) {
    if (status_ == TvkCalcStatus::csError)
        return;
    std::string t;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            t += c;
    std::replace(t.begin(), t.end(), DecimalSeparator, '.');
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must parse: "12abc" gives 0, while spaces anywhere are dropped first, so "1
    // 000" gives 1000.
    const bool whole = !t.empty() && end && *end == '\0' && std::isfinite(v);
    SetValue(whole ? v : 0);
}

} // namespace vk
