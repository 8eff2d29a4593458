#pragma once
// Packed skins (".vkz"): a skin folder in one file. Layout, all integers
// 32-bit little-endian: "VKpf", the entry count N, then N entries of
// (name length L, L name bytes, uncompressed size S, one complete zlib
// stream). The next entry starts right after the end of the previous stream.
//
// Entries of size 0 (an empty file in the folder) are written as an empty
// zlib stream and read back as an empty entry.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class EPackedSkin : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds for untrusted containers.
inline constexpr std::int32_t kMaxPackedEntries = 4096;
inline constexpr std::int32_t kMaxPackedNameLength = 255;
inline constexpr std::int64_t kMaxPackedEntryBytes = std::int64_t(256) << 20;
inline constexpr std::int64_t kMaxPackedTotalBytes = std::int64_t(512) << 20;
inline constexpr std::size_t kMaxPackedFileBytes = std::size_t(256) << 20;

using TByteStream = std::vector<std::uint8_t>;

struct TvkImageItem {
    std::string EntryName; // as stored
    bool BmpEntry = false; // the upper-cased extension is ".BMP"
    TByteStream EntryData;
};
using TvkImageItems = std::vector<TvkImageItem>;

// A packed skin opened in memory.
class TvkSkinConvertor {
public:
    int EntryCount = 0;        // N - 1
    TvkImageItems Entries;     // every entry but the options file, in file order
    TByteStream OptionsText;   // the last entry named "Options.dat" in any case
    bool HasOptions = false;
    TByteStream PackedStream;  // the packed bytes while they are being read

    void Clear();
    // The first entry whose upper-cased name equals the upper-cased name.
    const TvkImageItem* FindEntry(std::string_view name) const;
};

// One entry as stored, in file order (the options file included).
struct TvkPackedEntry {
    std::string Name;
    TByteStream Data;
};

// Every entry of a container; EPackedSkin for anything malformed:
// "Loaded data is not a packed VesperSkin file" for a wrong magic.
std::vector<TvkPackedEntry> ReadPackedEntries(const std::uint8_t* data, std::size_t size);

// Reads conv.PackedStream into Entries and OptionsText. A wrong magic empties
// the convertor and raises "Loaded data is not a packed VesperSkin file".
void ReadPacked(TvkSkinConvertor& conv);

// False (and the convertor untouched) when the file does not exist.
bool OpenPackedFile(const std::filesystem::path& file, TvkSkinConvertor& conv, bool freePacked);

// The container bytes for a folder's "*.dat", "*.bmp", "*.png", "*.jpg" files
// (in that order; names within a pattern sorted without regard to case).
TByteStream PackFolderToBytes(const std::filesystem::path& folder);
// Writes the container; nothing is written when the folder has no such file.
// Returns the number of entries written.
int PackFolder(const std::filesystem::path& folder, const std::filesystem::path& target);

// Writes every entry as a file of the folder (created when missing). The
// whole container is checked first: a wrong magic raises
// "<file> is not packed VesperSkin file", and a name that is not a bare file
// name (separator, "..", drive, colon) is refused before anything is written.
int UnpackToFolder(const std::filesystem::path& packedFile, const std::filesystem::path& folder);

} // namespace vk
