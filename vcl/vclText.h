#pragma once
// UTF-8 inside the library, UTF-16 only at Win32 calls.

#include <string>

namespace vk {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16, int length);

// The accelerator of a caption: the character after the first lone '&'
// ("&&" stands for the ampersand itself), as one UTF-16 unit; 0 when there is none.
wchar_t AcceleratorOf(const std::string& caption);
// Whether a typed character (WM_CHAR's code) is the caption's accelerator,
// whatever the letter's case and script.
bool IsAccel(unsigned charCode, const std::string& caption);

} // namespace vk
