/*
 * Converts text between UTF-8 and UTF-16 with the system's converters, and finds and matches
 * caption accelerators. Widen and Narrow each call the converter twice: first with no buffer to
 * learn the length, then into a string of exactly that length. IsAccel compares a typed character
 * with AcceleratorOf's answer after both are upper-cased by the system.
 */
#include "vcl/vclText.h"

#include <windows.h>

namespace vk {

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string Narrow(const wchar_t* utf16, int length) {
    if (length <= 0)
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, utf16, length, nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, length, out.data(), n, nullptr, nullptr);
    return out;
}

std::string Narrow(const std::wstring& utf16) { return Narrow(utf16.data(), static_cast<int>(utf16.size())); }

wchar_t AcceleratorOf(const std::string& caption) {
    const std::wstring text = Widen(caption);
    // Stops before the last unit, so a trailing '&' gives no accelerator; "a&&b&c" skips the pair
    // and returns 'c'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

namespace {

// The system's upper case of one character: it knows every script, where the
// C library's knows only the current locale's.
wchar_t UpperCase(wchar_t c) {
    // With a zero high word, CharUpperW treats its argument as one character and returns the
    // converted character in the low word.
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(ULONG_PTR(c)))));
}

} // namespace

bool IsAccel(unsigned charCode, const std::string& caption) {
    const wchar_t accel = AcceleratorOf(caption);
    // The accelerator is a single UTF-16 unit, so a code above 0xFFFF can never match it.
    if (accel == 0 || charCode == 0 || charCode > 0xFFFF)
        return false;
    return UpperCase(static_cast<wchar_t>(charCode)) == UpperCase(accel);
}

} // namespace vk
