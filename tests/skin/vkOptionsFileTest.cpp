/*
 * Tests how Parse splits options text into named sections of key=value entries. It also checks
 * that an unedited document gives back its exact bytes, how WriteValue and DeleteKey change the
 * text, Windows-1251 handling and the size limit.
 */
#include "skin/vkOptionsFile.h"

#include <gtest/gtest.h>

using namespace vk;

namespace {

// Lines before the first header belong to no section, and a bare CR ends a line just as LF does.
// The repeated [BUTTON] header becomes a section of its own, which makes three. Section 0 keeps
// four entries: both COLOR lines, HOTCOLOR and color. The comment and the line without "=" are not
// entries.
TEST(OptionsFile, GrammarTrimsSkipsCommentsAndKeepsTheFirstKey) {
    const auto doc = TvkOptionsFile::Parse(
        "ORPHAN=1\r\n"
        "[ BUTTON ]\r\n"
        "  COLOR = 255  \n"
        "; COLOR=1\r"
        "\tnokey line\r\n"
        "COLOR=77\r\n"
        "HOTCOLOR==5\r\n"
        "color=9\r\n"
        "[BUTTON]\r\n"
        "COLOR=3\r\n"
        "[Edit]\r\n");
    ASSERT_EQ(doc.Sections().size(), 3u);
    EXPECT_EQ(doc.Sections()[0].Name, "BUTTON");
    EXPECT_EQ(doc.ReadValue("BUTTON", "COLOR"), "255");   // first occurrence wins
    EXPECT_EQ(doc.ReadValue("BUTTON", "HOTCOLOR"), "=5"); // split at the first "="
    EXPECT_EQ(doc.ReadValue("BUTTON", "color"), "9");     // case matters
    EXPECT_EQ(doc.ReadValue("BUTTON", "nokey line"), std::nullopt);
    EXPECT_EQ(doc.ReadValue("EDIT", "X"), std::nullopt);
    EXPECT_NE(doc.FindSection("Edit"), nullptr);
    EXPECT_EQ(doc.FindSection("ORPHAN"), nullptr);
    EXPECT_EQ(doc.Sections()[0].Entries.size(), 4u);
}

// Line ends are kept as found (CRLF, LF or bare CR), along with blank lines, comments, spaces, a
// missing final line end and non-ASCII bytes. That is why Text() of an untouched parse equals its
// input, the empty text included.
TEST(OptionsFile, UntouchedDocumentWritesTheSameBytes) {
    for (std::string text :
         {std::string("[A]\r\nX=1\r\n\r\n; note\n[B]\rY = 2"), std::string("no section\n\n[A]\r\n\r\n"),
          std::string("[\xC0\xC1]\r\nT=\xEF\xF0\xE8\xE2\xE5\xF2\r\n"), std::string()}) {
        EXPECT_EQ(TvkOptionsFile::Parse(text).Text(), text);
    }
}

// A changed key keeps its own line end but loses the blanks around "=". A new key goes after the
// section's entries with CRLF, and Z=3, which had no line end, gets a CRLF first. A missing
// section is appended behind a CRLF blank line. DeleteKey returns false once the key is gone.
TEST(OptionsFile, EditsReplaceInPlaceOrAppendWithCrLf) {
    auto doc = TvkOptionsFile::Parse("[A]\nX = 1\n; keep\nY=2\n\n[B]\nZ=3");
    doc.WriteValue("A", "X", "10");
    doc.WriteValue("A", "NEW", "N/A");
    doc.WriteValue("B", "W", "0");
    doc.WriteValue("C", "K", "v");
    EXPECT_TRUE(doc.DeleteKey("A", "Y"));
    EXPECT_FALSE(doc.DeleteKey("A", "Y"));
    EXPECT_EQ(doc.Text(), "[A]\nX=10\n; keep\nNEW=N/A\r\n\n[B]\nZ=3\r\nW=0\r\n\r\n[C]\r\nK=v\r\n\r\n");
    EXPECT_EQ(doc.ReadValue("A", "NEW"), "N/A");
    EXPECT_EQ(doc.ReadValue("C", "K"), "v");
}

// Values are handed out as UTF-8 and converted back to the document's code page when written, and
// a character with no byte in that page is written as "?". The last check round-trips a spread of
// high bytes through both conversions.
TEST(OptionsFile, Cp1251TextReadsAsUtf8AndIsWrittenBackInItsCodePage) {
    // "Кнопка" in Windows-1251.
    auto doc = TvkOptionsFile::Parse("[A]\r\nCAPTION=\xCA\xED\xEE\xEF\xEA\xE0\r\n");
    EXPECT_EQ(doc.Encoding(), TTextEncoding::Cp1251);
    EXPECT_EQ(doc.ReadValue("A", "CAPTION"), "\xD0\x9A\xD0\xBD\xD0\xBE\xD0\xBF\xD0\xBA\xD0\xB0");
    doc.WriteValue("A", "AUTHOR", "\xD0\xAF \xE2\x82\xAC \xE4\xB8\x80"); // "Я € 一": the last has no byte
    EXPECT_EQ(doc.Text(), "[A]\r\nCAPTION=\xCA\xED\xEE\xEF\xEA\xE0\r\nAUTHOR=\xDF \x88 ?\r\n");
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8("\x80\x98\xA8\xB8\xFF")), "\x80\x98\xA8\xB8\xFF");
}

TEST(OptionsFile, OversizedTextIsRefused) {
    // One byte over kMaxOptionsBytes is enough to make Parse throw EOptionsFile.
    EXPECT_THROW(TvkOptionsFile::Parse(std::string(kMaxOptionsBytes + 1, 'x')), EOptionsFile);
}

} // namespace
