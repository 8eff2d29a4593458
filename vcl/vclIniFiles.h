#pragma once
// Ini files: sections of key=value lines held in memory (TMemIniFile) or
// written back on every change (TIniFile).
//
// The grammar is the one skin options files use, so a settings file and an
// options file read the same way:
//  - a line is trimmed of blanks and control characters at both ends;
//  - empty lines and lines starting with ';' are ignored;
//  - "[name]" opens a section (name trimmed); lines before the first one are ignored;
//  - key and value are the trimmed text around the first '='; a line without
//    '=' stays in its section but is never found by key;
//  - names match exactly, case included (unless CaseSensitive is switched off);
//    the first of two equal keys counts; sections keep the order of the file.

#include "vcl/vclComponent.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace vk {

class TStrings;

class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCustomIniFile : public TObject {
    VK_CLASS(TCustomIniFile, TObject)
public:
    explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    const std::string& FileName() const { return fileName_; }

    virtual bool SectionExists(const std::string& section) const = 0;
    virtual bool ValueExists(const std::string& section, const std::string& key) const = 0;
    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& fallback) const = 0;
    virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
    // Keys of a section, in order; the names of all sections, in order;
    // the "key=value" lines of a section.
    virtual void ReadSection(const std::string& section, TStrings& keys) const = 0;
    virtual void ReadSections(TStrings& sections) const = 0;
    virtual void ReadSectionValues(const std::string& section, TStrings& lines) const = 0;
    virtual void EraseSection(const std::string& section) = 0;
    virtual void DeleteKey(const std::string& section, const std::string& key) = 0;
    virtual void UpdateFile() = 0;

    // Decimal with an optional '-', or hex after "$", "0x" or "0X"; anything
    // else (and an absent key) gives fallback.
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // "1" or "TRUE" in any letter case is true, any other text false.
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;
    void WriteBool(const std::string& section, const std::string& key, bool value);
    // '.' is the decimal separator whatever the locale; text that is no number reads as 0.
    double ReadFloat(const std::string& section, const std::string& key, double fallback) const;
    void WriteFloat(const std::string& section, const std::string& key, double value);

protected:
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }

private:
    std::string fileName_;
};

// The text grammar's value readers, shared with whoever reads the same
// format from a string rather than a file.
bool TryParseIniInteger(const std::string& text, std::int64_t& value);
double ParseIniFloat(const std::string& text);

class TMemIniFile : public TCustomIniFile {
    VK_CLASS(TMemIniFile, TCustomIniFile)
public:
    // Reads fileName when it exists; a missing file is an empty document.
    explicit TMemIniFile(const std::string& fileName);

    bool SectionExists(const std::string& section) const override;
    bool ValueExists(const std::string& section, const std::string& key) const override;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback) const override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void ReadSection(const std::string& section, TStrings& keys) const override;
    void ReadSections(TStrings& sections) const override;
    void ReadSectionValues(const std::string& section, TStrings& lines) const override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& key) override;
    // Writes the document to FileName: "[section]", its lines, an empty line; CR LF.
    void UpdateFile() override;

    void Clear();
    // The document as text in the written form, and replaced from text.
    std::string Text() const;
    void SetText(const std::string& text);
    void GetStrings(TStrings& lines) const;
    void SetStrings(const TStrings& lines);
    // Points the document at another file, reading it when reload is set.
    void Rename(const std::string& fileName, bool reload);

    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);

protected:
    // Called after every change; TIniFile writes the file there.
    virtual void Modified() {}

private:
    struct Line {
        std::string key; // the whole trimmed line when it holds no '='
        std::string value;
        bool hasValue = false;
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> index; // folded key -> first line
    };

    std::string Fold(const std::string& name) const;
    const Section* Find(const std::string& section) const;
    Section& FindOrAdd(const std::string& section);
    void Reindex();
    void IndexSection(Section& section) const;
    void Load();

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; // folded name -> section
    bool caseSensitive_ = true;
};

// An ini file that writes itself back after every change.
class TIniFile : public TMemIniFile {
    VK_CLASS(TIniFile, TMemIniFile)
public:
    using TMemIniFile::TMemIniFile;

protected:
    void Modified() override { UpdateFile(); }
};

} // namespace vk
