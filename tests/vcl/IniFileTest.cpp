// Ini files: the line grammar, value readers, writing and the file round trip.
#include "StringsFixture.h"

#include "vcl/vclIniFiles.h"
#include "vcl/vclStreams.h"
#include "vcl/vclStrings.h"
#include "vcl/vclText.h"

#include <windows.h>

#include <gtest/gtest.h>


namespace {

using namespace vk;

using vktest::Items;

// A file name in the temporary folder, removed at the end of the test.
class TTempFile {
public:
    // Builds the full path from the temporary folder and the given name, then deletes any file
    // already there, so each test starts with no file and Bytes answers "(none)".
    explicit TTempFile(const char* name) {
        wchar_t dir[MAX_PATH];
        // GetTempPathW returns a path that ends in a backslash, so the name is appended with no
        // separator.
        GetTempPathW(MAX_PATH, dir);
        path_ = Narrow(dir) + name;
        DeleteFileW(Widen(path_).c_str());
    }
    ~TTempFile() { DeleteFileW(Widen(path_).c_str()); }
    const std::string& Path() const { return path_; }
    std::string Bytes() const {
        // A missing file gives "(none)" rather than "", which keeps it apart from an existing
        // empty file (the last test expects "" after EraseSection).
        if (GetFileAttributesW(Widen(path_).c_str()) == INVALID_FILE_ATTRIBUTES)
            return "(none)";
        TMemoryStream stream;
        stream.LoadFromFile(path_);
        // Copies the raw bytes with no decoding, so tests compare the exact encoding and line ends
        // on disk.
        return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
    }
    // Replaces the file with exactly these bytes, so the test can feed encodings the writer never
    // produces.
    void Write(const std::string& bytes) const {
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SaveToFile(path_);
    }

private:
    std::string path_;
};

TEST(IniFile, LinesFollowTheOptionsGrammar) {
    TMemIniFile ini("");
    // Line ends are mixed on purpose. "Url=a=b\r" is followed by "EMPTY=\n" and both keys are
    // found, so a lone CR also ends a line.
    ini.SetText("orphan=before any section\r\n"
                "[ BUTTON ]\r\n"
                "  COLOR = 255 \t\r\n"
                "; COMMENT=1\n"
                "\r"
                "NOEQUALS\n"
                "COLOR=1\n"
                "Url=a=b\r"
                "EMPTY=\n"
                "[EDIT]\n"
                "color=7\n"
                "[BUTTON]\n"
                "LATE=yes\n");
    // "?" is the default passed to ReadString, so an expected "?" means the key was not found.
    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"BUTTON", "COLOR", "255"},      // blanks around '=' and at both ends go; the first occurrence counts
        {"BUTTON", "Url", "a=b"},        // split at the first '='
        {"BUTTON", "EMPTY", ""},         // present with an empty value
        {"BUTTON", "LATE", "yes"},       // a repeated header continues the section
        {"BUTTON", "NOEQUALS", "?"},     // a line without '=' is never found
        {"BUTTON", "; COMMENT", "?"},    // comments are ignored
        {"BUTTON", "color", "?"},        // keys match case included
        {"button", "COLOR", "?"},        // so do sections
        {"EDIT", "color", "7"},
        {"", "orphan", "?"},             // lines before the first section are ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "?"), c.expected) << c.section << "/" << c.key;
    // ValueExists tells an empty value apart from a missing key. NOEQUALS has no '=' and so is no
    // key at all.
    EXPECT_TRUE(ini.ValueExists("BUTTON", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("BUTTON", "NOEQUALS"));

    TStringList sections, keys;
    // BUTTON is listed once even though its header appears twice, and sections come in the order
    // of their first header.
    ini.ReadSections(sections);
    EXPECT_EQ(Items(sections), (std::vector<std::string>{"BUTTON", "EDIT"}));
    ini.ReadSection("BUTTON", keys);
    // Keys come in file order with duplicates kept, gathered from both BUTTON headers. The comment
    // line and the line without '=' are left out.
    EXPECT_EQ(Items(keys), (std::vector<std::string>{"COLOR", "COLOR", "Url", "EMPTY", "LATE"}));
}

TEST(IniFile, CaseInsensitiveLookupWhenAsked) {
    TMemIniFile ini("");
    ini.SetText("[Main]\nWidth=640\nwidth=1\n");
    // With case ignored, "MAIN"/"WIDTH" matches the first fitting line, Width=640, not width=1.
    ini.SetCaseSensitive(false);
    EXPECT_EQ(ini.ReadInteger("MAIN", "WIDTH", 0), 640);
    // The write changes the first fitting line and keeps its stored spelling of section and key.
    // Text writes CRLF line ends and a blank line after each section.
    ini.WriteInteger("main", "WIDTH", 800);
    EXPECT_EQ(ini.Text(), "[Main]\r\nWidth=800\r\nwidth=1\r\n\r\n");
    ini.SetCaseSensitive(true);
    // Back to exact case, "width" reaches only the second line.
    EXPECT_EQ(ini.ReadInteger("Main", "width", 0), 1);
}

TEST(IniFile, ValueReadersFollowTheValueTypes) {
    // The expected results per text show the rules. Integers take decimal, 0x, 0X and '$' hex, and
    // "$FFFFFFFF" wraps to -1. Text out of int range ("99999999999") falls back to the default but
    // reads as a float. A bool is true only for "1" or "true" in any case; any other present text
    // gives false, not the default. ReadFloat returns 0 rather than the default -5 for a present
    // non-number.
    struct Case {
        const char* text;
        int integer; // fallback 42 when the text is no integer
        bool boolean;
        double number;
    } cases[] = {
        {"255", 255, false, 255},
        {"-17", -17, false, -17},
        {"0x0000FF", 255, false, 0},
        {"0X1f", 31, false, 0},
        {"$0000FF", 255, false, 0},
        {"$FFFFFFFF", -1, false, 0},
        {"red", 42, false, 0},
        {"12abc", 42, false, 0},
        {"$", 42, false, 0},
        {"-", 42, false, 0},
        {"99999999999", 42, false, 99999999999.0},
        {"1", 1, true, 1},
        {"TRUE", 42, true, 0},
        {"true", 42, true, 0},
        {"yes", 42, false, 0},
        {"7.5", 42, false, 7.5},
        {"7,5", 42, false, 0}, // '.' is the only decimal separator
        {"", 42, false, 0},
    };
    for (const Case& c : cases) {
        TMemIniFile ini("");
        // Each case gets a fresh document. The empty text still makes K present, as "K=".
        ini.SetText(std::string("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", 42), c.integer) << c.text;
        EXPECT_EQ(ini.ReadBool("S", "K", true), c.boolean) << c.text;
        EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "K", -5), c.number) << c.text;
    }
    // A missing key, unlike a present unreadable one, gives every reader its own default.
    TMemIniFile empty("");
    EXPECT_EQ(empty.ReadInteger("S", "K", 42), 42);
    EXPECT_TRUE(empty.ReadBool("S", "K", true));
    EXPECT_DOUBLE_EQ(empty.ReadFloat("S", "K", -5), -5);
}

TEST(IniFile, WritesEditAndEraseInPlace) {
    TMemIniFile ini("");
    ini.SetText("[A]\nx=1\nNOTE\nx=2\n[B]\ny=3\n");
    // Only the first x line is rewritten; x=2 and the NOTE line stay as they are.
    ini.WriteString("A", "x", "10");
    // Blanks at both ends of the value are dropped, and a new key goes at the end of its section,
    // after x=2.
    ini.WriteString("A", "z", " padded ");
    // Section C does not exist yet, so it is appended after B. WriteBool stores true as "1", and
    // WriteFloat stores 0.25 as "0.25".
    ini.WriteBool("C", "on", true);
    ini.WriteFloat("C", "ratio", 0.25);
    EXPECT_EQ(ini.Text(), "[A]\r\nx=10\r\nNOTE\r\nx=2\r\nz=padded\r\n\r\n"
                          "[B]\r\ny=3\r\n\r\n"
                          "[C]\r\non=1\r\nratio=0.25\r\n\r\n");
    // Only the first x line goes, which uncovers x=2.
    ini.DeleteKey("A", "x");
    EXPECT_EQ(ini.ReadString("A", "x", "?"), "2") << "the next line with the key counts now";
    ini.EraseSection("B");
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_EQ(ini.ReadString("C", "ratio", "?"), "0.25") << "sections after the erased one are still found";
    ini.DeleteKey("missing", "x"); // nothing to do, no error
    ini.EraseSection("missing");

    TStringList values;
    // Gives the section's key=value lines. NOTE has no '=' and does not appear.
    ini.ReadSectionValues("A", values);
    EXPECT_EQ(Items(values), (std::vector<std::string>{"x=2", "z=padded"}));
}

TEST(IniFile, RefusesWritesThatWouldReadBackAsOtherLines) {
    TMemIniFile ini("");
    struct Case {
        const char *section, *key, *value;
    } cases[] = {
        {"A", "k", "1\r\n[GLOBALINFO]"},
        {"A\n", "k", "1"},
        {"", "k", "1"},
        {"A", "k=v", "1"},
        {"A", ";k", "1"},
        {"A", "[k", "1]"},
        {"A", "  ", "1"},
    };
    // Each write would break the line grammar on reading back: a line break in a value or section,
    // an empty section, or a key with '=', a leading ';' or '[', or blanks only. Each must throw
    // EIniFileException.
    for (const Case& c : cases)
        EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), EIniFileException) << c.key;
    // The refused writes left nothing behind, not even a section header.
    EXPECT_EQ(ini.Text(), "");
}

TEST(IniFile, FileRoundTripAndCodePages) {
    TTempFile file("vk_ini_roundtrip.ini");
    {
        TMemIniFile ini(file.Path()); // a missing file is an empty document
        EXPECT_EQ(ini.Text(), "");
        ini.WriteString("Окно", "Заголовок", "Привет");
        ini.WriteInteger("Окно", "Left", -3);
        // Nothing touches the disk before UpdateFile; the file is still missing.
        EXPECT_EQ(file.Bytes(), "(none)") << "a memory file writes only on UpdateFile";
        ini.UpdateFile();
    }
    // UpdateFile wrote the whole text with CRLF line ends and nothing before the first '['.
    EXPECT_EQ(file.Bytes(), "[Окно]\r\nЗаголовок=Привет\r\nLeft=-3\r\n\r\n");
    {
        TMemIniFile ini(file.Path());
        EXPECT_EQ(ini.ReadString("Окно", "Заголовок", ""), "Привет");
        EXPECT_EQ(ini.ReadInteger("Окно", "Left", 0), -3);
    }
    // Older files are single-byte Cyrillic; a UTF-8 mark at the start is skipped.
    file.Write("[\xCE\xEA\xED\xEE]\r\nK=\xC4\xE0\r\n");
    // Bytes given in the single-byte code page still match the section name written as a UTF-8
    // literal, so loading converts them.
    EXPECT_EQ(TMemIniFile(file.Path()).ReadString("Окно", "K", ""), "Да");
    file.Write("\xEF\xBB\xBF[S]\nK=v\n");
    // The mark is dropped, so the first header is read as "S" and not as a name with the mark in
    // front.
    EXPECT_EQ(TMemIniFile(file.Path()).ReadString("S", "K", ""), "v");
}

TEST(IniFile, IniFileWritesEveryChange) {
    TTempFile file("vk_ini_direct.ini");
    TIniFile ini(file.Path());
    ini.WriteString("S", "a", "1");
    // TIniFile writes the file on each call, with no UpdateFile.
    EXPECT_EQ(file.Bytes(), "[S]\r\na=1\r\n\r\n");
    ini.DeleteKey("S", "a");
    // Deleting the last key keeps the empty section's header and its blank line.
    EXPECT_EQ(file.Bytes(), "[S]\r\n\r\n");
    ini.EraseSection("S");
    // Erasing the only section leaves an empty file, not a missing one.
    EXPECT_EQ(file.Bytes(), "");
    EXPECT_STREQ(ini.ClassName(), "TIniFile");
    EXPECT_TRUE(ini.InheritsFrom("TCustomIniFile"));
}

} // namespace
