#pragma once
// Skin text files are single-byte on disk. The rule: a file whose bytes are
// valid UTF-8 (plain ASCII included) is taken as UTF-8; any other file is
// Windows-1251, the code page the format's own tools write. Inside the library
// all text is UTF-8; a file is written back in the encoding it was read in.

#include <string>
#include <string_view>

namespace vk {

enum class TTextEncoding { Utf8, Cp1251 };

bool IsValidUtf8(std::string_view bytes);
TTextEncoding DetectEncoding(std::string_view bytes);

std::string Cp1251ToUtf8(std::string_view bytes);
// Characters that Windows-1251 cannot hold become "?".
std::string Utf8ToCp1251(std::string_view text);

inline std::string DecodeText(std::string_view bytes, TTextEncoding enc) {
    return enc == TTextEncoding::Utf8 ? std::string(bytes) : Cp1251ToUtf8(bytes);
}
inline std::string EncodeText(std::string_view text, TTextEncoding enc) {
    return enc == TTextEncoding::Utf8 ? std::string(text) : Utf8ToCp1251(text);
}

} // namespace vk
