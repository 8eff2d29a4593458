/*
 * Covers the text-to-number conversions. TryStrToInt reads decimal and hexadecimal text leniently
 * into a 32-bit value or nullopt. StrToInt and StrToIntField throw EConvertError with the platform
 * message. The float reader and writer always use a dot.
 */
#include "skin/vkConvert.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vk;

namespace {

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class TryStrToIntTable : public testing::TestWithParam<IntCase> {};

TEST_P(TryStrToIntTable, Reads) { EXPECT_EQ(TryStrToInt(GetParam().text), GetParam().value); }

// Hex text is read as an unsigned 32-bit pattern, so $FFFFFFFF comes back as -1, but decimal text
// must fit int32 itself, so 2147483648 fails. Leading blanks are accepted and trailing ones are
// not. Empty text, a lone sign, two signs, a bare 0x or a decimal point all fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, TryStrToIntTable,
    testing::Values(IntCase{"255", 255}, IntCase{"-1", -1}, IntCase{"+7", 7}, IntCase{"  12", 12},
                    IntCase{"$0000FF", 255}, IntCase{"0x0000FF", 255}, IntCase{"0XfF", 255},
                    IntCase{"$FFFFFFFF", -1}, IntCase{"2147483647", 2147483647},
                    IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", std::nullopt},
                    IntCase{"$123456789", std::nullopt}, IntCase{"12 ", std::nullopt},
                    IntCase{"red", std::nullopt}, IntCase{"", std::nullopt}, IntCase{"-", std::nullopt},
                    IntCase{"+-5", std::nullopt}, IntCase{"0x", std::nullopt}, IntCase{"1.5", std::nullopt}));

TEST(Convert, StrictFormsRaiseThePlatformMessage) {
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
    EXPECT_EQ(StrToInt(" 5"), 5);
    EXPECT_THROW(StrToIntField(" 5"), EConvertError); // fixed-width fields carry zeros, not blanks
    EXPECT_EQ(StrToIntField("0005"), 5);
}

// A comma is no separator, so "7,5" reads as 0, the same as the empty text. The writer drops
// trailing zeros and never uses an exponent, yet 1e300 still survives the round trip exactly.
TEST(Convert, FloatsUseTheDotWhateverTheLocale) {
    EXPECT_DOUBLE_EQ(StrToFloatDot("7.5"), 7.5);
    EXPECT_DOUBLE_EQ(StrToFloatDot("7,5"), 0);
    EXPECT_DOUBLE_EQ(StrToFloatDot("8"), 8);
    EXPECT_DOUBLE_EQ(StrToFloatDot(""), 0);
    EXPECT_EQ(FloatToStrDot(7.00), "7");
    EXPECT_EQ(FloatToStrDot(7.31), "7.31");
    EXPECT_EQ(FloatToStrDot(10), "10"); // never "1e+01"
    EXPECT_EQ(FloatToStrDot(1200), "1200");
    EXPECT_EQ(FloatToStrDot(-0.25), "-0.25");
    EXPECT_EQ(StrToFloatDot(FloatToStrDot(1e300)), 1e300);
}

} // namespace
