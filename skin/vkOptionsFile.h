#pragma once
// The options file ("Options.dat") as an editable document: ordered sections,
// each with ordered key=value lines. Reading follows the ini grammar of the
// skin format (trimmed lines, ";" comments, "[NAME]" headers, the first "="
// splits key and value, first occurrence of a key wins, names match exactly).
// Every line keeps its original bytes and line break, so a document that is
// read and written untouched gives the same bytes back; edits replace a line
// in place or append one, and new lines end with CR LF.

#include "skin/vkCodePage.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class EOptionsFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds for untrusted text: larger input is refused before it is split.
inline constexpr std::size_t kMaxOptionsBytes = 16u << 20;
inline constexpr std::size_t kMaxOptionsLines = 1u << 20;

class TvkOptionsFile {
public:
    struct Entry {
        std::string Key;   // trimmed, as written
        std::string Value; // trimmed, UTF-8
    };
    struct Section {
        std::string Name;
        std::vector<Entry> Entries; // lines with "=", in order
    };

    TvkOptionsFile() = default;
    // Raises EOptionsFile for text beyond the bounds above.
    static TvkOptionsFile Parse(std::string_view bytes);

    const std::vector<Section>& Sections() const { return sections_; }
    // First section with that exact name, or null.
    const Section* FindSection(std::string_view name) const;
    // Value of the first occurrence of the key in the first section of that
    // name; nullopt when either is absent.
    std::optional<std::string_view> ReadValue(std::string_view section, std::string_view key) const;
    static std::optional<std::string_view> ValueIn(const Section& section, std::string_view key);

    TTextEncoding Encoding() const { return encoding_; }

    // --- editing
    // Replaces the key's first line in place, or appends it to the section
    // (a new section goes to the end of the file).
    void WriteValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of the key in the first section of that name.
    bool DeleteKey(std::string_view section, std::string_view key);
    // The file's bytes, in the encoding it was read in.
    std::string Text() const;

private:
    struct Line {
        std::string Bytes; // as on disk, without the line break
        std::string Eol;   // "\r\n", "\r", "\n" or "" for the last line
    };
    void Reindex();

    std::vector<Line> lines_;
    std::vector<Section> sections_;
    std::vector<std::size_t> headerLine_;             // line of each section's header
    std::vector<std::vector<std::size_t>> keyLines_;  // line of each entry
    TTextEncoding encoding_ = TTextEncoding::Utf8;
};

// Trims blanks and control characters (everything up to " ") from both ends.
std::string_view TrimText(std::string_view text);

} // namespace vk
