/*
 * Parses settings text into ordered sections of lines and keeps a hash index from each folded
 * section name and key to its first occurrence, so lookups follow the first-wins rule while Text
 * and the Read* lists still see every line. Load decodes the file to UTF-8 and hands it to
 * SetText. Each edit keeps the indexes matching vector positions through FindOrAdd, IndexSection
 * or Reindex, then calls Modified, which TIniFile uses to rewrite the whole file. The typed
 * readers and writers rely only on ValueExists, ReadString and WriteString.
 */
#include "vcl/vclIniFiles.h"

#include "vcl/vclStreams.h"
#include "vcl/vclStrings.h"
#include "vcl/vclText.h"

#include <windows.h>

#include <cmath>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace vk {

namespace {

// Every byte up to space counts as blank, tabs and control characters included; the unsigned cast
// keeps UTF-8 bytes (0x80 and up) from counting.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trim(const std::string& s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return i == a.size() && b[i] == '\0';
}

bool IsValidUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        unsigned c = *p++;
        // Number of continuation bytes the lead byte announces: 110xxxxx gives 1, 1110xxxx 2,
        // 11110xxx 3; a stray continuation byte or a byte from 0xF8 up gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // 0xC0 and 0xC1 can only start overlong two-byte forms; a sequence cut off by the end of
        // the string also fails.
        if (extra < 0 || (c >= 0xC0 && c <= 0xC1) || end - p < extra)
            return false;
        for (int i = 0; i < extra; ++i)
            if ((*p++ >> 6) != 0x2)
                return false;
    }
    return true;
}

// Settings files are written as UTF-8. Files from older programs were written
// in the Cyrillic single-byte code page; text that is not valid UTF-8 is read as that.
std::string DecodeFileText(std::string bytes) {
    // A UTF-8 byte order mark is dropped before the check so it never reaches the parser as part
    // of the first line.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    if (IsValidUtf8(bytes))
        return bytes;
    // Each conversion runs twice: the first call, with no buffer, returns the needed length and
    // the second fills it. Empty input never gets here, since an empty string is valid UTF-8.
    const int n = MultiByteToWideChar(1251, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(1251, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

// A name or value that would read back as something else (a line break
// starts a new line, a key holding '=' splits elsewhere) is refused rather
// than written: it could add sections or keys to the file.
void CheckWritable(const std::string& section, const std::string& key, const std::string& value) {
    auto hasBreak = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    if (section.empty() || hasBreak(section))
        throw EIniFileException("Invalid section name '" + section + "'");
    if (key.empty() || hasBreak(key) || key.find('=') != std::string::npos || key[0] == ';' || key[0] == '[')
        throw EIniFileException("Invalid key name '" + key + "'");
    if (hasBreak(value))
        throw EIniFileException("Invalid value for key '" + key + "'");
}

// Settings files are written by the programs; this only keeps a damaged or
// foreign file from exhausting memory.
constexpr std::int64_t kMaxFileSize = 64 * 1024 * 1024;

} // namespace

// ------------------------------------------------------------------ value readers

bool TryParseIniInteger(const std::string& text, std::int64_t& value) {
    const std::string s = Trim(text);
    std::size_t pos = 0;
    bool negative = false;
    int base = 10;
    // Only one prefix is taken: "-$10" and "-0x10" reach the number parse with the rest of the
    // prefix still in the text and fail.
    if (!s.empty() && s[0] == '$') {
        base = 16;
        pos = 1;
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        pos = 2;
    } else if (!s.empty() && s[0] == '-') {
        negative = true;
        pos = 1;
    }
    if (pos >= s.size())
        return false;
    std::uint64_t magnitude = 0;
    const char* first = s.data() + pos;
    const char* last = s.data() + s.size();
    // from_chars takes no sign, so "+5" fails, and end must reach the last character, so "12abc"
    // fails instead of giving 12.
    auto [end, ec] = std::from_chars(first, last, magnitude, base);
    if (ec != std::errc() || end != last)
        return false;
    if (base == 16) {
        // Hex writes the 32-bit pattern: $FFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull)
            return false;
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }
    // Decimal values keep int's range: "-2147483648" is accepted because the negative limit is one
    // larger, "2147483648" is refused.
    if (magnitude > (negative ? std::uint64_t(INT_MAX) + 1 : std::uint64_t(INT_MAX)))
        return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

double ParseIniFloat(const std::string& text) {
    const std::string s = Trim(text);
    double value = 0;
    // general accepts both fixed and exponent forms ("1.5", "2e3"); "inf" and "nan" parse but fail
    // the finiteness test, and any failure gives 0, not a fallback.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return 0;
    return value;
}

// ------------------------------------------------------------------ TCustomIniFile

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
    std::int64_t value = 0;
    // A present key whose text does not parse still gives fallback, unlike ReadFloat, which gives
    // 0.
    if (!ValueExists(section, key) || !TryParseIniInteger(ReadString(section, key, ""), value))
        return fallback;
    // The cast cannot lose digits: both the hex and the decimal path of TryParseIniInteger stay
    // within int's range.
    return static_cast<int>(value);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
    if (!ValueExists(section, key))
        return fallback;
    const std::string text = ReadString(section, key, "");
    return text == "1" || EqualsNoCase(text, "TRUE");
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& section, const std::string& key, double fallback) const {
    if (!ValueExists(section, key))
        return fallback;
    return ParseIniFloat(ReadString(section, key, ""));
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    char buffer[64];
    // Shortest text that reads back to the same number, with '.' always.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    WriteString(section, key, std::string(buffer, end));
}

// ------------------------------------------------------------------ TMemIniFile

TMemIniFile::TMemIniFile(const std::string& fileName) : TCustomIniFile(fileName) { Load(); }

// Gives the lookup key for both indexes; with case sensitivity off only a-z are upper-cased, so
// names differing only in the case of other letters stay distinct.
std::string TMemIniFile::Fold(const std::string& name) const {
    if (caseSensitive_)
        return name;
    // Settings names are ASCII; other characters are matched as written.
    std::string out = name;
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

// Rebuilds the folded key to line position map from scratch; it is needed whenever lines are
// erased, because later positions shift. Lines without '=' are not indexed.
void TMemIniFile::IndexSection(Section& section) const {
    section.index.clear();
    for (std::size_t i = 0; i < section.lines.size(); ++i)
        if (section.lines[i].hasValue)
            section.index.emplace(Fold(section.lines[i].key), i); // emplace keeps the first
}

// Rebuilds every index: EraseSection needs this because removing a section shifts the positions
// after it, and SetCaseSensitive because every folded name changes.
void TMemIniFile::Reindex() {
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        sectionIndex_.emplace(Fold(sections_[i].name), i);
        IndexSection(sections_[i]);
    }
}

const TMemIniFile::Section* TMemIniFile::Find(const std::string& section) const {
    auto it = sectionIndex_.find(Fold(section));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

TMemIniFile::Section& TMemIniFile::FindOrAdd(const std::string& section) {
    // The tentative position is the current size, which is exactly where push_back puts the new
    // section; the name keeps the letter case it was first written with.
    auto [it, added] = sectionIndex_.emplace(Fold(section), sections_.size());
    if (added)
        sections_.push_back(Section{section, {}, {}});
    return sections_[it->second];
}

void TMemIniFile::SetText(const std::string& text) {
    sections_.clear();
    sectionIndex_.clear();
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at CR LF, a lone CR or a lone LF.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(pos, end - pos));
        // Steps past the break: two characters for CR LF, one otherwise. For "a\r\nb" the first
        // line ends at 1 and the next starts at 3.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        // Comment and empty lines are dropped here, so Text and UpdateFile never write them back.
        if (line.empty() || line[0] == ';')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // A repeated header continues the section of that name: its
            // keys follow the earlier ones, so the first occurrence still counts.
            current = &FindOrAdd(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        // Lines before the first header belong to no section and are discarded.
        if (!current)
            continue;
        const std::size_t eq = line.find('=');
        Line entry;
        // A line without '=' keeps the whole line as its key with hasValue false: it is written
        // back but never indexed or found.
        if (eq == std::string::npos) {
            entry.key = line;
        } else {
            entry.key = Trim(line.substr(0, eq));
            entry.value = Trim(line.substr(eq + 1));
            entry.hasValue = true;
        }
        current->lines.push_back(std::move(entry));
    }
    for (Section& section : sections_)
        IndexSection(section);
}

std::string TMemIniFile::Text() const {
    std::string out;
    for (const Section& section : sections_) {
        out += '[' + section.name + "]\r\n";
        for (const Line& line : section.lines)
            out += line.hasValue ? line.key + '=' + line.value + "\r\n" : line.key + "\r\n";
        out += "\r\n";
    }
    return out;
}

void TMemIniFile::Load() {
    // Cleared first, so an empty name, a missing file, a directory or the size error below all
    // leave an empty document.
    Clear();
    if (FileName().empty())
        return;
    const DWORD attributes = GetFileAttributesW(Widen(FileName()).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    TFileStream stream(FileName(), fmOpenRead);
    const std::int64_t size = stream.Size();
    if (size > kMaxFileSize)
        throw EIniFileException("File " + FileName() + " is too large for a settings file");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.ReadBuffer(bytes.data(), size);
    // Either encoding reaches the parser as UTF-8, so a file read in the older code page is
    // written back as UTF-8 by UpdateFile.
    SetText(DecodeFileText(std::move(bytes)));
}

void TMemIniFile::UpdateFile() {
    const std::string text = Text();
    TFileStream stream(FileName(), fmCreate);
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void TMemIniFile::Clear() {
    sections_.clear();
    sectionIndex_.clear();
}

void TMemIniFile::Rename(const std::string& fileName, bool reload) {
    SetFileName(fileName);
    if (reload)
        Load();
}

void TMemIniFile::SetCaseSensitive(bool value) {
    if (value == caseSensitive_)
        return;
    caseSensitive_ = value;
    // Sections that now share a name stay apart in the list; lookups find the first.
    Reindex();
}

bool TMemIniFile::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

bool TMemIniFile::ValueExists(const std::string& section, const std::string& key) const {
    const Section* s = Find(section);
    return s && s->index.count(Fold(key)) != 0;
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const {
    const Section* s = Find(section);
    if (!s)
        return fallback;
    auto it = s->index.find(Fold(key));
    return it == s->index.end() ? fallback : s->lines[it->second].value;
}

void TMemIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    // Stored as a reader of the file would see it.
    CheckWritable(section, key, value);
    // Checked twice: the raw check catches a line break anywhere, which trimming could strip from
    // the ends; the trimmed check catches names that trimming turns empty or into ones starting
    // with ';' or '[', such as " ;x".
    const std::string name = Trim(section), k = Trim(key), v = Trim(value);
    CheckWritable(name, k, v);
    Section& s = FindOrAdd(name);
    auto it = s.index.find(Fold(k));
    // Only the first line of an existing key changes, in place, so later duplicates and the line
    // order are kept.
    if (it != s.index.end()) {
        s.lines[it->second].value = v;
    } else {
        // A new line goes at the end, so no indexed position moves and the index is updated
        // directly instead of rebuilt.
        s.index.emplace(Fold(k), s.lines.size());
        s.lines.push_back(Line{k, v, true});
    }
    // For TIniFile this rewrites the whole file on each write.
    Modified();
}

// Keys come from the lines, not the index, so a repeated key is listed as often as it is written;
// lines without '=' are left out.
void TMemIniFile::ReadSection(const std::string& section, TStrings& keys) const {
    keys.BeginUpdate();
    keys.Clear();
    if (const Section* s = Find(section))
        for (const Line& line : s->lines)
            if (line.hasValue)
                keys.Add(line.key);
    keys.EndUpdate();
}

void TMemIniFile::ReadSections(TStrings& sections) const {
    sections.BeginUpdate();
    sections.Clear();
    for (const Section& s : sections_)
        sections.Add(s.name);
    sections.EndUpdate();
}

void TMemIniFile::ReadSectionValues(const std::string& section, TStrings& lines) const {
    lines.BeginUpdate();
    lines.Clear();
    if (const Section* s = Find(section))
        for (const Line& line : s->lines)
            if (line.hasValue)
                lines.Add(line.key + '=' + line.value);
    lines.EndUpdate();
}

void TMemIniFile::EraseSection(const std::string& section) {
    // Only the section the index finds is removed; after Reindex another one with the same folded
    // name, if any, takes its place.
    auto it = sectionIndex_.find(Fold(section));
    if (it == sectionIndex_.end())
        return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    Modified();
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& key) {
    auto sit = sectionIndex_.find(Fold(section));
    if (sit == sectionIndex_.end())
        return;
    Section& s = sections_[sit->second];
    auto it = s.index.find(Fold(key));
    if (it == s.index.end())
        return;
    // Later lines with the same key are left: the next one now counts, as in a reader of the file.
    s.lines.erase(s.lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    IndexSection(s);
    Modified();
}

void TMemIniFile::GetStrings(TStrings& lines) const {
    lines.BeginUpdate();
    lines.Clear();
    for (const Section& section : sections_) {
        lines.Add('[' + section.name + ']');
        for (const Line& line : section.lines)
            lines.Add(line.hasValue ? line.key + '=' + line.value : line.key);
        lines.Add("");
    }
    lines.EndUpdate();
}

// Entries are joined with LF and reparsed, so an entry holding a line break becomes several lines.
void TMemIniFile::SetStrings(const TStrings& lines) {
    std::string text;
    for (int i = 0; i < lines.Count(); ++i)
        text += lines.Get(i) + '\n';
    SetText(text);
}

} // namespace vk
