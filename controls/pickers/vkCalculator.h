#pragma once
// What the calculator does with its keys: the display text, the pending
// operator and its operand, the memory, the error status. The form around
// it only turns buttons and keys into Key calls and shows Display.

#include <functional>
#include <string>

namespace vk {

enum class TvkCalcStatus { csFirst, csTyping, csError };

class TvkCalculator {
public:
    // Keys beyond the typed characters.
    static constexpr int kBack = 8, kEnter = 13, kEscape = 27;

    explicit TvkCalculator(int precision = 16) : precision_(precision) {}

    const std::string& Display() const { return display_; }
    TvkCalcStatus Status() const { return status_; }
    char Operator() const { return operator_; }
    double Memory() const { return memory_; }
    int Precision() const { return precision_; }
    void SetPrecision(int value) { precision_ = value; }
    // The separator typed and shown before the fraction.
    char DecimalSeparator = '.';
    // Whether results can be written somewhere: Enter on a shown value and
    // "=" then ask for it through OnWrite.
    bool HasEditor = false;

    // The number on the display (0 when it cannot be read).
    double Value() const;
    // Shows a value as a finished number.
    void SetValue(double value);
    // A key or button: digits, "." ",", "+-*/%=", "C", "Q" (square root),
    // "R" (reciprocal), "_" (negate), kBack, kEnter, kEscape. Letters in
    // any case. False when the key was refused (a beep, if wanted).
    bool Key(int key);
    void MemoryClear() { memory_ = 0; }
    void MemoryRecall();
    void MemoryStore();
    void MemoryAdd();
    // Pasted text read as a number; unreadable text shows "0".
    void Paste(const std::string& text);

    std::function<void()> OnDisplayChanged, OnResult, OnError;
    // Write the value into the editor and close; OnClose without writing.
    std::function<void(double)> OnWrite;
    std::function<void()> OnClose;

    // A value in general format with digits significant digits.
    static std::string Format(double value, int digits, char separator);

private:
    void Clear();
    void SetDisplay(const std::string& text);
    void Error();
    void StartTyping();
    bool Digit(char digit);
    void Operate(int key);
    bool Unary(char key);
    bool MemoryAllowed() const { return status_ != TvkCalcStatus::csError; }

    std::string display_ = "0";
    TvkCalcStatus status_ = TvkCalcStatus::csFirst;
    char operator_ = '=';
    long double operand_ = 0;
    double memory_ = 0;
    int precision_;
};

} // namespace vk
