#include "skin/vkGradientText.h"

#include "skin/vkConvert.h"

#include <gtest/gtest.h>

using namespace vk;

namespace {

struct ParseCase {
    const char* text;
    TsGradPieces pieces;
};

class ParseGradientTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseGradientTable, Parses) { EXPECT_EQ(ParseGradient(GetParam().text), GetParam().pieces); }

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseGradientTable,
    testing::Values(ParseCase{"", {}}, ParseCase{" ", {}},
                    ParseCase{"16777215;0;100;0;0", {{0xFFFFFF, 0, 100, 0, 0}}},
                    // without its fifth word the only group is incomplete
                    ParseCase{"16777215;0;100;0", {}},
                    // nine words: the second group is dropped
                    ParseCase{"1;2;30;1;0;5;6;7;8", {{1, 2, 30, 1, 0}}},
                    // empty words are skipped, negative colours read 0, percent clamped,
                    // the fifth word is not read (not even checked)
                    ParseCase{";;-5;;$FF;250;2;junk;", {{0, 255, 100, 2, 0}}},
                    ParseCase{"1;2;-3;0;0;4;5;50;1;9;", {{1, 2, 0, 0, 0}, {4, 5, 50, 1, 0}}}));

TEST(GradientText, BadWordAbortsWithThePlatformMessage) {
    for (const char* text : {"255;red;100;0;0", "1;2;3;4 5;0", "1;2;99999999999;0;0"}) {
        try {
            ParseGradient(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find("' is not a valid integer value"), std::string::npos);
        }
    }
    EXPECT_THROW(ParseGradient("255;red;100;0;0"), EConvertError);
    try {
        ParseGradient("255;red;100;0;0");
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'red' is not a valid integer value");
    }
}

TEST(GradientText, FormatWritesFiveWordsPerPieceAndReadsBack) {
    const TsGradPieces pieces{{255, 16711680, 40, 1, 7}, {0, 0x123456, 60, 1, 0}};
    const std::string text = FormatGradient(pieces);
    EXPECT_EQ(text, "255;16711680;40;1;7;0;1193046;60;1;0;");
    TsGradPieces back = ParseGradient(text);
    back[0].Reserved = 7; // the reserved word is written but never read
    EXPECT_EQ(back, pieces);
    EXPECT_EQ(GradientWordCount(text), 10);
}

} // namespace
