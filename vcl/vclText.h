#pragma once
// UTF-8 inside the library, UTF-16 only at Win32 calls.

#include <string>

namespace vk {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16, int length);

} // namespace vk
