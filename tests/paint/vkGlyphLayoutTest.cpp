/*
 * Checks ArrangeGlyphAndText, which places a glyph's top-left and a caption rectangle inside a
 * client rectangle. The inputs are the placement (left of, right of, above or below the text), the
 * alignment, a right-to-left flag, a margin and a spacing, where -1 asks for a worked-out value.
 * The table fixes the client, glyph and caption sizes and varies the rest. Separate tests cover
 * zero-width parts and a caption wider than the client. The PrintTo overload in namespace vk lets
 * gtest show a TRect as (left,top,right,bottom) when a comparison fails.
 */
#include "paint/vkGlyphLayout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using namespace vk;

namespace vk {
[[maybe_unused]] static void PrintTo(const TRect& r, std::ostream* os) {
    *os << '(' << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom << ')';
}
} // namespace vk

namespace {

// A 100 x 40 client at (10, 20); a 16 x 16 glyph and a 40 x 12 caption.
const TRect kClient = Rect(10, 20, 110, 60);
// Example for "left of text, left": the glyph starts at 10 + 4 = 14 and the text at 14 + 16 + 3 =
// 33, ending at 73. For right alignment, the text ends at 110 - 4 = 106 and the glyph starts at 66
// - 3 - 16 = 47.
const TSize kGlyph{16, 16};
const TSize kText{40, 12};

// Glyph is the expected top-left in client coordinates; Text is the expected caption rectangle.
struct TArrangeCase {
    const char* Name;
    int Placement;
    int Alignment;
    bool RightToLeft;
    int Margin;
    int Spacing;
    TPoint Glyph;
    TRect Text;
};

// Horizontal pairs sit at y 32 (glyph) and 34 (text): (40 - h + 1) / 2 below the top.
const TArrangeCase kCases[] = {
    {"left of text, left", gpLeftOfText, gaLeft, false, 4, 3, {14, 32}, Rect(33, 34, 73, 46)},
    {"left of text, right", gpLeftOfText, gaRight, false, 4, 3, {47, 32}, Rect(66, 34, 106, 46)},
    {"left of text, centre", gpLeftOfText, gaCenter, false, 4, 3, {30, 32}, Rect(49, 34, 89, 46)},
    {"right of text, left", gpRightOfText, gaLeft, false, 4, 3, {57, 32}, Rect(14, 34, 54, 46)},
    {"right of text, right", gpRightOfText, gaRight, false, 4, 3, {90, 32}, Rect(47, 34, 87, 46)},
    {"right of text, centre", gpRightOfText, gaCenter, false, 4, 3, {73, 32}, Rect(30, 34, 70, 46)},
    // Right to left: the glyph changes sides, the alignment stays.
    {"rtl left of text, left", gpLeftOfText, gaLeft, true, 4, 3, {57, 32}, Rect(14, 34, 54, 46)},
    {"rtl left of text, right", gpLeftOfText, gaRight, true, 4, 3, {90, 32}, Rect(47, 34, 87, 46)},
    {"rtl left of text, centre", gpLeftOfText, gaCenter, true, 4, 3, {73, 32}, Rect(30, 34, 70, 46)},
    {"rtl right of text, left", gpRightOfText, gaLeft, true, 4, 3, {14, 32}, Rect(33, 34, 73, 46)},
    {"rtl right of text, right", gpRightOfText, gaRight, true, 4, 3, {47, 32}, Rect(66, 34, 106, 46)},
    {"rtl right of text, centre", gpRightOfText, gaCenter, true, 4, 3, {30, 32}, Rect(49, 34, 89, 46)},
    // Vertical pairs: top = (40 - 16 - 3 - 12) / 2 = 4; margin and alignment do not apply.
    {"above text", gpAboveText, gaLeft, false, 4, 3, {52, 24}, Rect(40, 43, 80, 55)},
    {"above text, right", gpAboveText, gaRight, false, 4, 3, {52, 24}, Rect(40, 43, 80, 55)},
    {"below text", gpBelowText, gaCenter, false, 4, 3, {52, 39}, Rect(40, 24, 80, 36)},
    {"rtl below text", gpBelowText, gaLeft, true, 4, 3, {52, 39}, Rect(40, 24, 80, 36)},
    // Automatic values; the free room across is 100 - 16 - 40 = 44.
    {"both automatic: thirds", gpLeftOfText, gaLeft, false, -1, -1, {24, 32}, Rect(54, 34, 94, 46)},
    {"margin automatic", gpLeftOfText, gaLeft, false, -1, 3, {30, 32}, Rect(49, 34, 89, 46)},
    {"spacing automatic, centred", gpLeftOfText, gaCenter, false, 4, -1, {22, 32}, Rect(58, 34, 98, 46)},
    {"spacing automatic, left", gpLeftOfText, gaLeft, false, 4, -1, {14, 32}, Rect(32, 34, 72, 46)},
    {"spacing automatic, above", gpAboveText, gaLeft, false, -1, -1, {52, 24}, Rect(40, 44, 80, 56)},
};

class ArrangeGlyphAndTextTable : public testing::TestWithParam<TArrangeCase> {};

TEST_P(ArrangeGlyphAndTextTable, PlacesGlyphAndText) {
    const TArrangeCase& c = GetParam();
    // The call takes spacing before margin, the reverse of the table's column order.
    const TGlyphTextPlaces got =
        ArrangeGlyphAndText(kClient, kGlyph, kText, c.RightToLeft, c.Spacing, c.Margin, c.Alignment, c.Placement);
    EXPECT_EQ(got.GlyphPos, c.Glyph) << "glyph at (" << got.GlyphPos.X << ',' << got.GlyphPos.Y << ')';
    EXPECT_EQ(got.TextRect, c.Text);
}

// gtest names allow only letters, digits and underscores, so "left of text, left" becomes
// "left_of_text__left".
INSTANTIATE_TEST_SUITE_P(Cases, ArrangeGlyphAndTextTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TArrangeCase>& info) {
                             std::string name;
                             for (const char* p = info.param.Name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Example for the first call: with a zero-width glyph and spacing 6, the caption still starts at
// 10 + 4 = 14 rather than 20. For the second call, with no caption and right alignment, the glyph
// ends at 110 - 4 = 106 and so starts at 90.
TEST(ArrangeGlyphAndText, AnEmptyGlyphOrCaptionTakesNoSpacing) {
    // The caption starts at the margin as if the zero-width glyph were not there.
    TGlyphTextPlaces got = ArrangeGlyphAndText(kClient, TSize{0, 16}, kText, false, 6, 4, gaLeft, gpLeftOfText);
    EXPECT_EQ(got.TextRect, Rect(14, 34, 54, 46));
    got = ArrangeGlyphAndText(kClient, kGlyph, TSize{0, 12}, false, 6, 4, gaRight, gpLeftOfText);
    EXPECT_EQ(got.GlyphPos, (TPoint{90, 32})) << "the glyph ends at the margin";
    // With margin 0 and no spacing between rows, the text top is 20 + 6 + 16 = 42.
    got = ArrangeGlyphAndText(kClient, TSize{0, 16}, kText, false, 6, 0, gaLeft, gpAboveText);
    EXPECT_EQ(got.TextRect.Top, 20 + (40 - 16 - 12) / 2 + 16) << "nor between rows";
}

// The caption is 120 wide in a 100-wide client, so the text rectangle is cut rather than pushing
// anything outside.
TEST(ArrangeGlyphAndText, ALongCaptionKeepsToTheRoomLeft) {
    const TSize wide{120, 12};
    TGlyphTextPlaces got = ArrangeGlyphAndText(kClient, kGlyph, wide, false, 3, 4, gaLeft, gpLeftOfText);
    EXPECT_EQ(got.TextRect, Rect(33, 34, 110, 46)) << "cut at the client's right edge";
    got = ArrangeGlyphAndText(kClient, kGlyph, wide, false, 3, 4, gaCenter, gpLeftOfText);
    EXPECT_EQ(got.GlyphPos.X, 14) << "a centred pair never puts the glyph left of the margin";
    // Example: the glyph sits flush with the client's right edge at 110 - 16 = 94, and the text
    // stops 3 short of it at 91.
    got = ArrangeGlyphAndText(kClient, kGlyph, wide, false, 3, 4, gaLeft, gpRightOfText);
    EXPECT_EQ(got.TextRect, Rect(14, 34, 91, 46)) << "room is kept for the glyph after the text";
    EXPECT_EQ(got.GlyphPos.X, 94);
}

} // namespace
