#include "skin/vkFiles.h"

#include "skin/vkConvert.h"

#include <fstream>
#include <system_error>

namespace vk {

std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool FolderExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    if (!FileExists(path)) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    if (size > maxBytes)
        throw EFileError("File " + PathToUtf8(path) + " is too large (" + std::to_string(size) + " bytes)");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) throw EFileError("Cannot write file " + PathToUtf8(path));
}

std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder, std::string_view name) {
    if (name.empty()) return std::nullopt;
    const auto exact = folder / Utf8Path(name);
    if (FileExists(exact)) return exact;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameTextAscii(PathToUtf8(it->path().filename()), name) && FileExists(it->path())) return it->path();
    }
    return std::nullopt;
}

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

namespace {

bool IsDeviceName(std::string_view name) {
    // Windows reads the part before the first dot, blanks at its end dropped.
    std::string stem = UpperCase(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view device : kDevices)
        if (stem == device) return true;
    if (stem.size() < 4 || (stem.compare(0, 3, "COM") != 0 && stem.compare(0, 3, "LPT") != 0)) return false;
    // COM0..COM9 and LPT0..LPT9, also with the superscript digits one, two
    // and three (written here in UTF-8).
    const std::string_view number = std::string_view(stem).substr(3);
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
           number == "\xC2\xB2" || number == "\xC2\xB3";
}

} // namespace

bool IsWindowsBareName(std::string_view name) {
    if (!IsBareFileName(name) || name.back() == '.' || name.back() == ' ') return false;
    if (name.find_first_of("<>\"|?*") != std::string_view::npos) return false;
    return !IsDeviceName(name);
}

bool IsLocalAbsoluteFolder(std::string_view path) {
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    const char drive = static_cast<char>(path.empty() ? 0 : path[0] | 0x20);
    if (path.size() < 3 || drive < 'a' || drive > 'z' || path[1] != ':' || !isSeparator(path[2]))
        return false;
    for (char c : path.substr(2))
        if (c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

} // namespace vk
