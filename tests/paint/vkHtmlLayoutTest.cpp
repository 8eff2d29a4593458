// The HTML hint layout on a surface whose glyphs are as wide as the font's
// size in points (one more when bold) and whose "X" is 4/3 of it high: the
// runs, their places and fonts, and the reported size, for a table of
// markups; then hostile texts that must stay bounded.
#include "paint/vkHtmlLayout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace vk;

// One PutText call as recorded. The defaulted == lets whole vectors of runs be compared, and the
// defaults let a case list only position, text and size.
struct TRun {
    int X, Y;
    std::string Text;
    int Size;
    bool Bold = false;
    TColor Color = clBlack;
    friend bool operator==(const TRun&, const TRun&) = default;
};

// Lets gtest print runs when vectors differ; the colour is shown in hex and the stream is switched
// back to decimal.
std::ostream& operator<<(std::ostream& out, const TRun& r) {
    return out << "{" << r.X << "," << r.Y << " '" << r.Text << "' size " << r.Size << (r.Bold ? " bold" : "")
               << " colour " << std::hex << r.Color << std::dec << "}";
}

// A fake surface with fixed metrics, recording every run and font it is asked to draw. At 8 points
// a glyph is 8 wide (9 bold) and letters are 8 * 4 / 3 = 10 high. At 12 points they are 16 high,
// and at 20 points 26.
class TRecordingSurface : public IvkHtmlSurface {
public:
    std::vector<TRun> Runs;
    std::vector<TvkHtmlFont> Fonts;
    // Example: "<b>ab</b>c" gives "ab" a width of 2 × 9 = 18, so "c" starts at 18 and the line
    // ends at 26.
    int TextWidth(const TvkHtmlFont& font, std::string_view text) override {
        return int(text.size()) * (font.Size + (font.Bold ? 1 : 0));
    }
    int LetterHeight(const TvkHtmlFont& font) override { return font.Size * 4 / 3; }
    void PutText(int x, int y, const TvkHtmlFont& font, std::string_view text) override {
        Runs.push_back({x, y, std::string(text), font.Size, font.Bold, font.Color});
        Fonts.push_back(font);
    }
};

// Size is the rectangle Render returns, not the layout area.
struct TLayoutCase {
    const char* Name;
    const char* Markup;
    std::vector<TRun> Runs;
    TRect Size;
};

// Default font: 8 points, so 8 pixels a glyph and lines 10 high.
const std::vector<TLayoutCase> kCases = {
    {"plain", "Hello", {{0, 0, "Hello", 8}}, Rect(0, 0, 40, 10)},
    {"line break", "ab<br>c", {{0, 0, "ab", 8}, {0, 12, "c", 8}}, Rect(0, 0, 16, 22)},
    {"self-closed break", "a<BR/>b", {{0, 0, "a", 8}, {0, 12, "b", 8}}, Rect(0, 0, 8, 22)},
    {"break on an empty line moves 2 pixels", "<br>x", {{0, 2, "x", 8}}, Rect(0, 0, 8, 12)},
    {"paragraph with attributes does not centre", "a<p align=\"center\">b", {{0, 0, "a", 8}, {0, 12, "b", 8}},
     Rect(0, 0, 8, 22)},
    {"bold then plain", "<b>ab</b>c", {{0, 0, "ab", 8, true}, {18, 0, "c", 8}}, Rect(0, 0, 26, 10)},
    {"styles do not nest", "<b><b>a</b>b", {{0, 0, "a", 8, true}, {9, 0, "b", 8}}, Rect(0, 0, 17, 10)},
    {"a closing BR clears bold and breaks nothing", "<b>a</br>b", {{0, 0, "a", 8, true}, {9, 0, "b", 8}},
     Rect(0, 0, 17, 10)},
    {"two < show one", "a<<b>", {{0, 0, "a", 8}, {8, 0, "<b>", 8}}, Rect(0, 0, 32, 10)},
    {"< without > is dropped", "a<b c", {{0, 0, "a", 8}, {8, 0, "b c", 8}}, Rect(0, 0, 32, 10)},
    {"unknown tag shows as text", "a</p>b", {{0, 0, "a", 8}, {8, 0, "</p>b", 8}}, Rect(0, 0, 48, 10)},
    {"line ends leave the runs", "a\r\nb", {{0, 0, "ab", 8}}, Rect(0, 0, 16, 10)},
    {"nested fonts restore in order", "<font size=10>a<font size=12>b</font>c</font>d",
     {{0, 0, "a", 10}, {10, 0, "b", 12}, {22, 0, "c", 10}, {32, 0, "d", 8}},
     Rect(0, 0, 40, 16)},
    {"relative sizes; a bare sign changes nothing", "<font size=+4>a</font><font size=-3>b</font><font size=+>c",
     {{0, 0, "a", 12}, {12, 0, "b", 5}, {17, 0, "c", 8}},
     Rect(0, 0, 25, 16)},
    {"hex and named red are the same", "<font color=#FF0000>a</font><font color=\"red\">b",
     {{0, 0, "a", 8, false, 0x0000FF}, {8, 0, "b", 8, false, 0x0000FF}},
     Rect(0, 0, 16, 10)},
    {"bare hex, trailing H and bad digits", "<font color=00FF00H>a<font color=navy>b<font color=#GG0000>c",
     {{0, 0, "a", 8, false, 0x00FF00}, {8, 0, "b", 8, false, 0x800000}, {16, 0, "c", 8, false, 0}},
     Rect(0, 0, 24, 10)},
    {"a closing FONT with nothing open does nothing", "</font>a", {{0, 0, "a", 8}}, Rect(0, 0, 8, 10)},
    {"tallest run sets the line", "a<font size=20>b</font><br>c",
     {{0, 0, "a", 8}, {8, 0, "b", 20}, {0, 28, "c", 8}},
     Rect(0, 0, 28, 38)},
};

class HtmlLayoutTable : public testing::TestWithParam<TLayoutCase> {};

// Each case lays out in a 300 × 100 area at the origin with the default font. In "tallest run sets
// the line", "b" at 20 points is 26 high, so the next line starts 26 + 2 = 28 down and ends at 28
// + 10 = 38.
TEST_P(HtmlLayoutTable, RunsAndSize) {
    const TLayoutCase& c = GetParam();
    TRecordingSurface surface;
    TvkHtmlLayout layout(surface);
    layout.Init(c.Markup, Rect(0, 0, 300, 100), TvkHtmlFont{});
    const TRect size = layout.Render();
    EXPECT_EQ(surface.Runs, c.Runs) << c.Markup;
    EXPECT_EQ(size, c.Size) << c.Markup << " -> " << size.Right << " x " << size.Bottom;
}

// gtest names allow only letters, digits and underscores, so every other character of the case
// name becomes '_'. The cast to unsigned char keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Markups, HtmlLayoutTable, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.Name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// The area starts at (5, 7), so the first run is drawn there. The reported size still counts from
// 0: 5 + 2 × 8 for "ab" + 9 for "c" at 9 points = 30 wide, and 7 + 9 * 4 / 3 = 19 high.
TEST(HtmlLayout, FaceComesFromTheQuotesAndTheWidthCountsFromZero) {
    TRecordingSurface surface;
    TvkHtmlLayout layout(surface);
    layout.Init("ab<font face=\"Courier New\" size=9>c", Rect(5, 7, 0, 0), TvkHtmlFont{});
    const TRect size = layout.Render();
    ASSERT_EQ(surface.Fonts.size(), 2u);
    EXPECT_EQ(surface.Fonts[1].Name, "COURIER NEW") << "the scanned, upper-case text";
    EXPECT_EQ(surface.Runs[0].X, 5);
    EXPECT_EQ(surface.Runs[0].Y, 7);
    EXPECT_EQ(size, Rect(0, 0, 5 + 16 + 9, 7 + 12)) << "from 0, not from the area's corner";
    // Without quotes the face stays.
    TRecordingSurface other;
    TvkHtmlLayout second(other);
    second.Init("<font face=Arial>x", Rect(0, 0, 0, 0), TvkHtmlFont{});
    second.Render();
    // An unquoted face is ignored, and the default font's name stays.
    EXPECT_EQ(other.Fonts[0].Name, "Tahoma");
}

// Render throws on a size it cannot read, yet Result keeps what was laid out before it: "ab" at 16
// × 10.
TEST(HtmlLayout, ASizeThatIsNoNumberRaisesWithTheResultSet) {
    TRecordingSurface surface;
    TvkHtmlLayout layout(surface);
    layout.Init("ab<font size=abc>cd", Rect(0, 0, 0, 0), TvkHtmlFont{});
    EXPECT_THROW(layout.Render(), EvkHtmlSize);
    EXPECT_EQ(layout.Result(), Rect(0, 0, 16, 10));
    EXPECT_EQ(surface.Runs.size(), 1u) << "nothing after the bad value";
}

// ---------------------------------------------------------------- hostile texts

struct THostileCase {
    const char* Name;
    std::string Markup;
    // The size the last drawn run must have after clamping.
    int LastSize;
};

// Concatenates piece the given number of times, reserving the whole length once.
std::string Repeat(const std::string& piece, int times) {
    std::string s;
    s.reserve(piece.size() * std::size_t(times));
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// Sizes, absolute or relative, are clamped to kMinFontSize..kMaxFontSize, and zero counts as below
// the minimum. Three steps of +150 add up past the top and stop at the maximum. A value too large
// for 32 bits is not clamped but rejected.
TEST(HtmlLayoutHostile, SizesAreHeldToTheirRange) {
    const std::vector<THostileCase> cases = {
        {"absurd", "<font size=100000>x", TvkHtmlLayout::kMaxFontSize},
        {"negative relative", "<font size=-100000>x", TvkHtmlLayout::kMinFontSize},
        {"zero", "<font size=0>x", TvkHtmlLayout::kMinFontSize},
        {"beyond 32 bits is no number", "<font size=+99999999999>x", 8},
        {"relative past the top", Repeat("<font size=+150>", 3) + "x", TvkHtmlLayout::kMaxFontSize},
    };
    for (const auto& c : cases) {
        TRecordingSurface surface;
        TvkHtmlLayout layout(surface);
        layout.Init(c.Markup, Rect(0, 0, 0, 0), TvkHtmlFont{});
        try {
            layout.Render();
        } catch (const EvkHtmlSize&) {
            // Only the over-long number may throw; any other case that throws fails here and then
            // skips the run checks.
            EXPECT_STREQ(c.Name, "beyond 32 bits is no number");
            continue;
        }
        ASSERT_FALSE(surface.Runs.empty()) << c.Name;
        EXPECT_EQ(surface.Runs.back().Size, c.LastSize) << c.Name;
    }
}

// 20000 nested "+1" fonts clamp at the maximum size, and the same number of closing tags must
// bring the size back to 8 and the depth back to 0.
TEST(HtmlLayoutHostile, DeepNestingKeepsABoundedStackAndUnwindsToTheStart) {
    const int depth = 20000;
    const std::string markup = Repeat("<font size=+1>", depth) + "in" + Repeat("</font>", depth) + "out";
    TRecordingSurface surface;
    TvkHtmlLayout layout(surface);
    layout.Init(markup, Rect(0, 0, 0, 0), TvkHtmlFont{});
    layout.Render();
    ASSERT_EQ(surface.Runs.size(), 2u);
    EXPECT_EQ(surface.Runs[0].Size, TvkHtmlLayout::kMaxFontSize);
    EXPECT_EQ(surface.Runs[1].Size, 8) << "every closing tag matched";
    EXPECT_EQ(layout.FontDepth(), 0);

    // Left open, the depth counts every tag but only the bounded part is kept.
    TvkHtmlLayout open(surface);
    // The same surface is reused; its earlier runs are not checked again.
    open.Init(Repeat("<font>", depth), Rect(0, 0, 0, 0), TvkHtmlFont{});
    open.Render();
    EXPECT_EQ(open.FontDepth(), depth);
}

// One line about 300000 × 200 pixels wide, then 6000 more lines. The reported size stops at
// kMaxExtent on both axes, and no run starts at or beyond it. Fewer than 6001 runs means some
// lines below the extent were never drawn.
TEST(HtmlLayoutHostile, LongTextsStopAtTheLargestExtent) {
    TRecordingSurface surface;
    TvkHtmlLayout layout(surface);
    // 300 000 glyphs of 200 points: far past any screen in both directions.
    const std::string line = "<font size=200>" + std::string(300000, 'w');
    std::string markup = line;
    for (int i = 0; i < 6000; ++i)
        markup += "<br>w";
    layout.Init(markup, Rect(0, 0, 0, 0), TvkHtmlFont{});
    const TRect size = layout.Render();
    EXPECT_EQ(size.Right, TvkHtmlLayout::kMaxExtent);
    EXPECT_EQ(size.Bottom, TvkHtmlLayout::kMaxExtent);
    for (const TRun& run : surface.Runs) {
        ASSERT_LT(run.X, TvkHtmlLayout::kMaxExtent);
        ASSERT_LT(run.Y, TvkHtmlLayout::kMaxExtent);
    }
    EXPECT_LT(surface.Runs.size(), 6001u) << "lines below the extent are not drawn";
}

// A "<" with no ">" after it is dropped and its letter drawn, so 100000 pieces give 100000 runs
// and a width of 100000 × 8.
TEST(HtmlLayoutHostile, ManyOpenBracketsCostOneScan) {
    // Each "<" without a ">" would otherwise search the rest of the text.
    const std::string markup = Repeat("<a", 100000);
    TRecordingSurface surface;
    TvkHtmlLayout layout(surface);
    layout.Init(markup, Rect(0, 0, 0, 0), TvkHtmlFont{});
    const TRect size = layout.Render();
    EXPECT_EQ(surface.Runs.size(), 100000u);
    EXPECT_EQ(size.Right, 100000 * 8);

    // Unknown tags that all end at one far ">": each is looked at once.
    TRecordingSurface unknown;
    TvkHtmlLayout second(unknown);
    // Every "<x" is an unknown tag shown as text. The last one reaches the only ">", so its run is
    // "<x>".
    second.Init(Repeat("<x", 50000) + ">", Rect(0, 0, 0, 0), TvkHtmlFont{});
    second.Render();
    EXPECT_EQ(unknown.Runs.size(), 50000u);
    EXPECT_EQ(unknown.Runs.back().Text, "<x>");
}

// A size or colour attribute without a value keeps 8 points and clBlack, and a bare face keeps the
// previous face. A 5000-letter face is cut to kMaxFaceLength letters.
TEST(HtmlLayoutHostile, AttributesWithoutValuesAndOverlongFaces) {
    TRecordingSurface surface;
    TvkHtmlLayout layout(surface);
    layout.Init("<font size>a<font face=\"" + std::string(5000, 'Q') + "\">b<font color>c<font face>d",
                Rect(0, 0, 0, 0), TvkHtmlFont{});
    layout.Render();
    ASSERT_EQ(surface.Fonts.size(), 4u);
    EXPECT_EQ(surface.Fonts[0].Size, 8);
    EXPECT_EQ(surface.Fonts[1].Name, std::string(TvkHtmlLayout::kMaxFaceLength, 'Q'));
    EXPECT_EQ(surface.Fonts[2].Color, clBlack);
    EXPECT_EQ(surface.Fonts[3].Name, surface.Fonts[1].Name);

    // A tag of a hundred thousand FACE words, each after the same quotes.
    TRecordingSurface faces;
    TvkHtmlLayout third(faces);
    // The first quoted string after the FACE words is taken and upper-cased; the later "x" is not.
    third.Init("<font " + Repeat("face ", 100000) + "\"Mono\" \"x\">y", Rect(0, 0, 0, 0), TvkHtmlFont{});
    third.Render();
    ASSERT_EQ(faces.Fonts.size(), 1u);
    EXPECT_EQ(faces.Fonts[0].Name, "MONO");
}

// Hex digits may end in an H, and an empty or bad string reads as 0. "#RRGGBB" comes back with red
// in the low byte: "#123456" gives 0x563412, just as "#FF0000" gave 0x0000FF in the table. Named
// colours use the same order, and unknown names give 0.
TEST(HtmlColours, HexReadingAndNames) {
    EXPECT_EQ(HtmlHexValue("FF"), 0xFFu);
    EXPECT_EQ(HtmlHexValue("1AH"), 0x1Au);
    EXPECT_EQ(HtmlHexValue(""), 0u);
    EXPECT_EQ(HtmlHexValue("1G"), 0u);
    EXPECT_EQ(HtmlColorValue("#123456"), 0x563412);
    EXPECT_EQ(HtmlColorValue("#FFFFFFFFFF"), 0xFFFFFF) << "more digits keep the last six";
    EXPECT_EQ(HtmlColorValue("AQUA"), 0xFFFF00);
    EXPECT_EQ(HtmlColorValue("MAROON"), 0x000080);
    EXPECT_EQ(HtmlColorValue("NOTACOLOUR"), 0);
}

} // namespace
