#include "paint/vkButtonGlyph.h"

#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

#include <array>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

// Pixels in memory order (0xAARRGGBB as a 32-bit value).
constexpr std::uint32_t kOlive = 0x00808000u; // transparent colour of frame 0
constexpr std::uint32_t kTeal = 0x00008080u;  // transparent colour of frame 1
constexpr std::uint32_t kInk = 0x00C8643Cu;   // red 200, green 100, blue 60
constexpr std::uint32_t kPale = 0x00FEFEFEu;
constexpr std::uint32_t kDark = 0x00102030u;
constexpr std::uint32_t kUnder = 0x00202020u; // the destination before drawing

// Frame 0:  ink   olive      Frame 1:  dark  teal
//           olive pale                 teal  olive
// Each frame's bottom-left pixel is its transparent colour; frame 1's olive
// pixel is therefore drawn.
TvkBitmap Strip(int frames) {
    TvkBitmap g = Solid(2 * frames, 2, 0);
    Px(g, 0, 0) = kInk, Px(g, 1, 0) = kOlive, Px(g, 0, 1) = kOlive, Px(g, 1, 1) = kPale;
    if (frames > 1)
        Px(g, 2, 0) = kDark, Px(g, 3, 0) = kTeal, Px(g, 2, 1) = kTeal, Px(g, 3, 1) = kOlive;
    return g;
}

struct TGlyphCase {
    const char* Name;
    int Frames;
    TButtonGlyphLook Look;
    // Destination pixels at (1, 1), (2, 1), (1, 2), (2, 2): the glyph is drawn at the rect's top-left.
    std::array<std::uint32_t, 4> Expected;
};

TButtonGlyphLook Look(int frames, int state, bool enabled, int blend = 0, TsDisabledGlyphKinds kind = 0) {
    TButtonGlyphLook look;
    look.Frames = frames;
    look.State = state;
    look.Enabled = enabled;
    look.Blend = blend;
    look.DisabledKind = kind;
    return look;
}

// Blends keep half of the destination (channel d = round(s - (s - d) / 2)), alpha untouched:
// ink -> 116, 66, 46; pale -> 143; the gray of ink is 120 -> 76.
constexpr std::array<std::uint32_t, 4> kCopied = {0xFFC8643Cu, kUnder, kUnder, 0xFFFEFEFEu};
constexpr std::array<std::uint32_t, 4> kHalfBlended = {0x0074422Eu, kUnder, kUnder, 0x008F8F8Fu};

const TGlyphCase kGlyphCases[] = {
    {"OneFrameNormalCopiesAllButTheKey", 1, Look(1, 0, true), kCopied},
    {"OneFrameNormalWithBlend", 1, Look(1, 0, true, 50), kHalfBlended},
    {"OneFrameHotIgnoresBlend", 1, Look(1, 1, true, 50), kCopied},
    {"OneFrameDisabledPlain", 1, Look(1, 0, false), kCopied},
    {"OneFrameDisabledGrayed", 1, Look(1, 0, false, 0, dgGrayed), {0xFF787878u, kUnder, kUnder, 0xFFFEFEFEu}},
    {"OneFrameDisabledBlended", 1, Look(1, 0, false, 0, dgBlended), kHalfBlended},
    {"OneFrameDisabledGrayedAndBlended", 1, Look(1, 0, false, 0, dgGrayed | dgBlended),
     {0x004C4C4Cu, kUnder, kUnder, 0x008F8F8Fu}},
    {"FramesHotShowsFrameOneWithItsOwnKey", 2, Look(2, 1, true), {0xFF102030u, kUnder, kUnder, 0xFF808000u}},
    {"FramesNormalIgnoresBlendWhenEnabled", 2, Look(2, 0, true, 50), kCopied},
    {"FramesDisabledShowsFrameZero", 2, Look(2, 1, false, 0, dgGrayed), kCopied},
    {"FramesDisabledNormalWithBlend", 2, Look(2, 0, false, 50), kHalfBlended},
};

class DrawButtonGlyphTable : public testing::TestWithParam<TGlyphCase> {};

TEST_P(DrawButtonGlyphTable, DrawsTheFrameByTheRules) {
    const TGlyphCase& c = GetParam();
    TvkBitmap dst = Solid(4, 4, kUnder);
    DrawButtonGlyph(Strip(c.Frames), dst, Rect(1, 1, 4, 4), c.Look);
    EXPECT_EQ(Px(dst, 1, 1), c.Expected[0]);
    EXPECT_EQ(Px(dst, 2, 1), c.Expected[1]);
    EXPECT_EQ(Px(dst, 1, 2), c.Expected[2]);
    EXPECT_EQ(Px(dst, 2, 2), c.Expected[3]);
    EXPECT_EQ(Px(dst, 0, 0), kUnder) << "nothing outside the frame";
    EXPECT_EQ(Px(dst, 3, 1), kUnder);
}

INSTANTIATE_TEST_SUITE_P(Looks, DrawButtonGlyphTable, testing::ValuesIn(kGlyphCases),
                         [](const testing::TestParamInfo<TGlyphCase>& info) { return info.param.Name; });

struct TFrameCase {
    bool Enabled;
    int State;
    bool Down;
    int Frames;
    bool SixteenColours;
    int Frame;
};

TEST(ButtonGlyphFrame, FollowsStateDownAndFrameCount) {
    const TFrameCase cases[] = {
        {false, 2, true, 4, false, 0}, // disabled: always the first frame
        {true, 0, false, 4, false, 0},
        {true, 1, false, 4, false, 1},
        {true, 1, false, 4, true, 0},  // 16-colour strips have no hot frame
        {true, 2, false, 4, false, 2},
        {true, 2, true, 4, false, 3},
        {true, 2, true, 3, false, 1},  // no down frame: the hot one
        {true, 2, false, 2, false, 1},
        {true, 2, true, 3, true, 0},   // ... or the first for 16 colours
        {true, 1, false, 1, false, 0}, // one frame serves every state
        {true, 7, false, 4, false, 0},
    };
    for (const TFrameCase& c : cases) {
        TButtonGlyphLook look;
        look.Enabled = c.Enabled;
        look.State = c.State;
        look.Down = c.Down;
        look.Frames = c.Frames;
        look.SixteenColours = c.SixteenColours;
        EXPECT_EQ(ButtonGlyphFrame(look), c.Frame)
            << "enabled " << c.Enabled << " state " << c.State << " down " << c.Down << " frames " << c.Frames
            << " 16 colours " << c.SixteenColours;
    }
}

TEST(DrawButtonGlyph, GlyphsWithoutAlphaAndOddSizesAreHandled) {
    // A 24-bit glyph: its bottom-left colour is transparent as well.
    TvkBitmap glyph24 = Solid(2, 2, 0x808000, TPixelFormat::pf24bit);
    glyph24.ScanLine(0)[0] = 0x3C, glyph24.ScanLine(0)[1] = 0x64, glyph24.ScanLine(0)[2] = 0xC8;
    TvkBitmap dst = Solid(3, 3, kUnder);
    DrawButtonGlyph(glyph24, dst, Rect(0, 0, 3, 3), Look(1, 0, true));
    EXPECT_EQ(Px(dst, 0, 0), 0xFFC8643Cu);
    EXPECT_EQ(Px(dst, 1, 0), kUnder);

    // Drawn partly outside the destination, more frames than columns, no glyph: no fault, no stray pixel.
    TvkBitmap small = Solid(2, 2, kUnder);
    DrawButtonGlyph(Strip(2), small, Rect(-1, -1, 1, 1), Look(2, 1, true));
    EXPECT_EQ(Px(small, 0, 0), 0xFF808000u) << "frame 1's bottom-right pixel lands at (0, 0)";
    DrawButtonGlyph(Strip(1), small, Rect(1, 1, 2, 2), Look(5, 0, true));
    DrawButtonGlyph(TvkBitmap(), small, Rect(0, 0, 2, 2), Look(1, 0, true));
    EXPECT_EQ(Px(small, 1, 1), kUnder);
}

} // namespace
