#pragma once
// File access for skins: UTF-8 names on every platform, bounded reads, and
// the case-insensitive name lookup that skins written on Windows rely on.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::filesystem::path Utf8Path(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// The whole file, or nullopt when it does not exist or cannot be opened.
// A file larger than maxBytes raises EFileError.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);
// Creates or replaces the file; EFileError on failure.
void WriteFileBytes(const std::filesystem::path& path, const void* data, std::size_t size);

// The entry of `folder` named `name`, compared without regard to ASCII letter
// case when no exact match exists (Windows file systems ignore case, so skins
// name their files in any case). nullopt when there is none.
std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder, std::string_view name);

bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);

// A name that stays inside a folder on every platform: non-empty, no path
// separator, drive or colon, not "." or "..", no control characters or
// characters Windows forbids in names, not ending in a dot or blank (Windows
// drops them, so "a.bmp." would be another file), and no device name ("CON",
// "NUL.bmp", "COM1.png"...), which Windows opens as the device in any folder.
bool IsBareFileName(std::string_view name);

// A folder on a local drive in Windows form: a drive letter, a colon and a
// separator ("C:\Skins"). No UNC path ("\\host\share"), no device path
// ("\\.\", "\\?\"), no further colon (a stream), no control characters.
bool IsLocalAbsoluteFolder(std::string_view path);

} // namespace vk
