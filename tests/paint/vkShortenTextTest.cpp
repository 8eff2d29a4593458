#include "paint/vkShortenText.h"

#include <gtest/gtest.h>

using namespace vk;

namespace {

// Every character is 7 pixels wide; bytes of a UTF-8 sequence count once.
int SevenPerCharacter(std::string_view s) {
    int n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return 7 * n;
}

TEST(ShortenToWidth, KeepsWhatFitsAndCutsTheRestBeforeAnEllipsis) {
    struct {
        const char* Text;
        int Width;
        const char* Expected;
    } cases[] = {
        {"abcdef", 35, "ab..."},           // two letters and the ellipsis
        {"abcdef", 41, "ab..."},           // not quite three
        {"abcdef", 42, "abcdef"},          // fits as it is
        {"abcdef", 1000, "abcdef"},
        {"Привет", 35, "Пр..."},           // two-byte letters are never split
        {"a😀bcde", 34, "a..."},           // a four-byte character does not fit: cut before it
        {"a😀bcde", 35, "a😀..."},
        {"abcdef", 20, "..."},             // not even one letter beside the ellipsis
        {"abcdef", 0, "..."},
        {"", 0, ""},                       // empty stays empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenToWidth(c.Text, c.Width, SevenPerCharacter), c.Expected)
            << "'" << c.Text << "' in " << c.Width;
}

TEST(ShortenToWidth, ALongTextTakesFewMeasures) {
    // Measuring runs through the platform's fonts: a page of text must not be
    // measured once per character.
    const std::string text(10000, 'x');
    int measures = 0;
    const std::string got = ShortenToWidth(text, 7 * 40, [&](std::string_view s) {
        ++measures;
        return SevenPerCharacter(s);
    });
    EXPECT_EQ(got, std::string(37, 'x') + "...");
    EXPECT_LE(measures, 20);
}

} // namespace
