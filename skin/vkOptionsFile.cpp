/*
 * Keeps an options text as raw lines with their breaks, and rebuilds a parsed index of sections
 * and entries from those lines. Parse splits the bytes into lines and calls Reindex. WriteValue
 * and DeleteKey change lines_ and then call Reindex, because every insertion or removal shifts the
 * line numbers that headerLine_ and keyLines_ hold. sections_, headerLine_ and keyLines_ run in
 * parallel, and each keyLines_ row runs in parallel with its section's Entries.
 */
#include "skin/vkOptionsFile.h"

namespace vk {

// Bytes up to ' ' are ASCII in both encodings, so trimming raw bytes and trimming decoded text cut
// the same characters.
std::string_view TrimText(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return text.substr(b, e - b);
}

TvkOptionsFile TvkOptionsFile::Parse(std::string_view bytes) {
    if (bytes.size() > kMaxOptionsBytes)
        throw EOptionsFile("Options text is too large (" + std::to_string(bytes.size()) + " bytes)");
    TvkOptionsFile doc;
    // The encoding is decided once, from the whole text, and every later decode and encode uses
    // it.
    doc.encoding_ = DetectEncoding(bytes);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (doc.lines_.size() >= kMaxOptionsLines) throw EOptionsFile("Options text has too many lines");
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        Line line{std::string(bytes.substr(pos, end - pos)), {}};
        if (end < bytes.size()) {
            // CR LF, a lone CR and a lone LF each end a line, so "a\rb\n" gives "a" with "\r" and
            // "b" with "\n". Text that ends in a break adds no empty last line, so Text gives the
            // same bytes back.
            const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
            line.Eol = crlf ? "\r\n" : std::string(1, bytes[end]);
            end += line.Eol.size();
        }
        doc.lines_.push_back(std::move(line));
        pos = end;
    }
    doc.Reindex();
    return doc;
}

void TvkOptionsFile::Reindex() {
    sections_.clear();
    headerLine_.clear();
    keyLines_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Names and values are matched as UTF-8, so each line of a Windows-1251 file is decoded
        // first.
        const std::string text = DecodeText(lines_[i].Bytes, encoding_);
        const std::string_view t = TrimText(text);
        if (t.empty() || t[0] == ';') continue;
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            // A header written as "[ Colors ]" gives the name "Colors".
            sections_.push_back(Section{std::string(TrimText(t.substr(1, t.size() - 2))), {}});
            headerLine_.push_back(i);
            keyLines_.emplace_back();
            continue;
        }
        if (sections_.empty()) continue; // before the first header: ignored
        const std::size_t eq = t.find('=');
        if (eq == std::string_view::npos) continue; // kept, but never found by key
        sections_.back().Entries.push_back(
            Entry{std::string(TrimText(t.substr(0, eq))), std::string(TrimText(t.substr(eq + 1)))});
        // Duplicate keys each get an entry and a line; lookups stop at the first.
        keyLines_.back().push_back(i);
    }
}

const TvkOptionsFile::Section* TvkOptionsFile::FindSection(std::string_view name) const {
    for (const auto& s : sections_)
        if (s.Name == name) return &s;
    return nullptr;
}

std::optional<std::string_view> TvkOptionsFile::ValueIn(const Section& section, std::string_view key) {
    for (const auto& e : section.Entries)
        if (e.Key == key) return std::string_view(e.Value);
    return std::nullopt;
}

std::optional<std::string_view> TvkOptionsFile::ReadValue(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    return s ? ValueIn(*s, key) : std::nullopt;
}

void TvkOptionsFile::WriteValue(std::string_view section, std::string_view key, std::string_view value) {
    // The new line has no blanks around "=", whatever the old line had.
    const std::string bytes = EncodeText(std::string(key) + "=" + std::string(value), encoding_);
    for (std::size_t si = 0; si < sections_.size(); ++si) {
        if (sections_[si].Name != section) continue;
        const auto& entries = sections_[si].Entries;
        for (std::size_t k = 0; k < entries.size(); ++k)
            if (entries[k].Key == key) {
                // The old line break is kept and only the bytes change.
                lines_[keyLines_[si][k]].Bytes = bytes;
                Reindex();
                return;
            }
        // After the section's last non-blank line.
        std::size_t after = headerLine_[si];
        const std::size_t limit = si + 1 < sections_.size() ? headerLine_[si + 1] : lines_.size();
        // Blank lines at the section's end stay after the new line. With no non-blank line in the
        // section, the key goes straight after the header.
        for (std::size_t i = headerLine_[si] + 1; i < limit; ++i)
            if (!TrimText(lines_[i].Bytes).empty()) after = i;
        // A last line without a break gets one, or the new line would be joined to it.
        if (lines_[after].Eol.empty()) lines_[after].Eol = "\r\n";
        lines_.insert(lines_.begin() + std::ptrdiff_t(after) + 1, Line{bytes, "\r\n"});
        Reindex();
        return;
    }
    if (!lines_.empty() && lines_.back().Eol.empty()) lines_.back().Eol = "\r\n";
    // A blank line separates the new section from non-blank text before it.
    if (!lines_.empty() && !TrimText(lines_.back().Bytes).empty()) lines_.push_back(Line{"", "\r\n"});
    lines_.push_back(Line{EncodeText("[" + std::string(section) + "]", encoding_), "\r\n"});
    lines_.push_back(Line{bytes, "\r\n"});
    lines_.push_back(Line{"", "\r\n"});
    Reindex();
}

bool TvkOptionsFile::DeleteKey(std::string_view section, std::string_view key) {
    for (std::size_t si = 0; si < sections_.size(); ++si) {
        if (sections_[si].Name != section) continue;
        std::vector<std::size_t> doomed;
        for (std::size_t k = 0; k < sections_[si].Entries.size(); ++k)
            if (sections_[si].Entries[k].Key == key) doomed.push_back(keyLines_[si][k]);
        // The indices are in ascending order, so erasing from the back keeps the ones not yet
        // erased valid.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) lines_.erase(lines_.begin() + std::ptrdiff_t(*it));
        Reindex();
        return !doomed.empty();
    }
    return false;
}

std::string TvkOptionsFile::Text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l.Bytes;
        out += l.Eol;
    }
    return out;
}

} // namespace vk
