/*
 * Wraps std::filesystem for skin files. It converts between UTF-8 text and paths, checks existence
 * with errors reported as false, reads with a size bound, writes by truncating, looks up names
 * case-insensitively in one folder, and checks names and folders taken from skin text. Reads and
 * lookups give nullopt where there is no file. Only the size bound and a failed write raise
 * EFileError.
 */
#include "skin/vkFiles.h"

#include "skin/vkConvert.h"

#include <fstream>
#include <system_error>

namespace vk {

std::filesystem::path Utf8Path(std::string_view utf8) {
    // The bytes are passed as char8_t, so the path takes them as UTF-8 whatever the narrow code
    // page is.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload turns a permission or I/O error into false instead of an exception.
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
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > maxBytes)
        throw EFileError("File " + PathToUtf8(path) + " is too large (" + std::to_string(size) + " bytes)");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file that shrank after file_size was taken gives fewer bytes rather than trailing zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(static_cast<const char*>(data), std::streamsize(size));
    // Covers both an open that failed and a write that failed part way.
    if (!out) throw EFileError("Cannot write file " + PathToUtf8(path));
}

std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder, std::string_view name) {
    if (name.empty()) return std::nullopt;
    const auto exact = folder / Utf8Path(name);
    if (FileExists(exact)) return exact;
    std::error_code ec;
    // A directory error ends the search quietly with nullopt. When several entries differ only in
    // case, the first one the iterator yields is returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameTextAscii(PathToUtf8(it->path().filename()), name) && FileExists(it->path())) return it->path();
    }
    return std::nullopt;
}

namespace {

// "CON", "PRN", "AUX", "NUL", "COM1".."COM9", "LPT1".."LPT9", "CONIN$" and
// "CONOUT$", compared without regard to case, up to the first dot and with
// blanks before it ignored ("nul .txt" is the device too).
bool IsDeviceName(std::string_view name) {
    // Only the part before the first dot counts, so "com1.backup.png" is tested as "com1".
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view d : kDevices)
        if (SameTextAscii(stem, d)) return true;
    // Any digit 0 to 9 passes, so "COM0" and "LPT0" are taken as devices too.
    if (stem.size() == 4 && (SameTextAscii(stem.substr(0, 3), "COM") || SameTextAscii(stem.substr(0, 3), "LPT")))
        return stem[3] >= '0' && stem[3] <= '9';
    // The superscript digits that Windows also takes as port numbers (UTF-8).
    if (stem.size() == 5 && (SameTextAscii(stem.substr(0, 3), "COM") || SameTextAscii(stem.substr(0, 3), "LPT")))
        return stem.substr(3) == "\xC2\xB9" || stem.substr(3) == "\xC2\xB2" || stem.substr(3) == "\xC2\xB3";
    return false;
}

} // namespace

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Control bytes below 0x20 and the characters Windows forbids in names make the name unusable.
    // Path separators and the colon are among those characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    // Refuses "a.bmp." and "a.bmp ".
    if (name.back() == '.' || name.back() == ' ') return false;
    return !IsDeviceName(name);
}

bool IsLocalAbsoluteFolder(std::string_view path) {
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    // OR-ing with 0x20 folds an upper-case ASCII letter to lower case, so "C:" and "c:" both pass
    // the letter test.
    const char drive = static_cast<char>(path.empty() ? 0 : path[0] | 0x20);
    if (path.size() < 3 || drive < 'a' || drive > 'z' || path[1] != ':' || !isSeparator(path[2]))
        return false;
    // Starts at the separator, so the drive colon is skipped and any later colon fails, as in
    // "C:\a:b".
    for (char c : path.substr(2))
        if (c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

} // namespace vk
