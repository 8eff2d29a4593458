// Cutting blocks to the pictures they touch, and the primitives that cut with
// it, at int's limits: nothing overflows, and what lies inside both pictures
// lands where the translation puts it.
#include "paint/vkClip.h"

#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "paint/vkResample.h"
#include "paint/vkZudevDraw.h"
#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

// Each case cuts a width by height block against two places and checks the cut's width and height.
// Skips are checked only where the expected cut is non-empty. Example "far before both": skipping
// kFar - 2 columns brings the block to column 0 of the first place, which is column -kFar + 4 +
// kFar - 2 = 2 of the second, leaving 10 - 2 = 8 columns. Vertically, nothing is skipped and the
// second place's offset of 1 leaves 10 - 1 = 9 rows.
TEST(CutBlock, KeepsWhatLiesInsideEveryPlace) {
    // 2^40 puts block sizes and positions far outside int, so the cut has to be worked out in 64
    // bits.
    constexpr std::int64_t kFar = std::int64_t(1) << 40;
    struct Case {
        const char* name;
        std::int64_t width, height;
        TBlockPlace a, b;
        TBlockCut expected;
    } cases[] = {
        {"inside both", 3, 2, {1, 1, 10, 10}, {0, 0, 5, 5}, {0, 0, 3, 2}},
        {"left of and above the first", 6, 6, {-2, -3, 10, 10}, {0, 0, 10, 10}, {2, 3, 4, 3}},
        {"past the second's edges", 6, 6, {0, 0, 10, 10}, {7, 8, 10, 10}, {0, 0, 3, 2}},
        {"a mask row below the picture", 4, 4, {0, 6, 10, 10}, {0, 2, 10, 10}, {0, 0, 4, 4}},
        {"mask rows above the image", 4, 4, {0, 0, 10, 10}, {0, -3, 10, 10}, {0, 3, 4, 1}},
        {"beyond", 4, 4, {20, 0, 10, 10}, {0, 0, 10, 10}, {}},
        {"upside-down", -4, 4, {0, 0, 10, 10}, {0, 0, 10, 10}, {}},
        {"far before both", 2 * kFar, 2 * kFar, {-kFar + 2, 0, 10, 10}, {-kFar + 4, 1, 10, 10}, {kFar - 2, 0, 8, 9}},
        {"int's width from int's lowest point", std::int64_t(UINT_MAX), 1, {INT_MIN, 0, 10, 10}, {INT_MIN, 0, 5, 5},
         {std::int64_t(1) << 31, 0, 5, 1}},
    };
    // The "past the second's edges" case shows the rule: a block at (7, 8) in a 10 x 10 place
    // keeps 10 - 7 = 3 columns and 10 - 8 = 2 rows.
    for (const auto& c : cases) {
        const TBlockCut cut = CutBlock(c.width, c.height, {c.a, c.b});
        EXPECT_EQ(cut.Width, c.expected.Width) << c.name;
        EXPECT_EQ(cut.Height, c.expected.Height) << c.name;
        // The empty cases expect a value-initialised cut, so their skips carry no meaning and are
        // not compared.
        if (!c.expected.Empty()) {
            EXPECT_EQ(cut.SkipX, c.expected.SkipX) << c.name;
            EXPECT_EQ(cut.SkipY, c.expected.SkipY) << c.name;
            EXPECT_GE(cut.X(c.a), 0) << c.name;
            EXPECT_LE(cut.X(c.b) + cut.Width, c.b.Width) << c.name;
        }
    }
}

// A width of INT_MAX - INT_MIN would be 2^32 - 1, which is held at INT_MAX. The reversed
// rectangles are held at INT_MIN rather than wrapping to a positive size.
TEST(CutBlock, RectangleSizesSaturateAtIntsLimits) {
    EXPECT_EQ(Rect(INT_MIN, 0, INT_MAX, 1).Width(), INT_MAX);
    EXPECT_EQ(Rect(INT_MAX, 0, INT_MIN, 1).Width(), INT_MIN);
    EXPECT_EQ(Rect(0, INT_MAX, 0, -1).Height(), INT_MIN);
    EXPECT_EQ(Rect(3, 4, 10, 6).Width(), 7);
    // The right edge here is INT_MAX - 1 + 5, which would pass int's range and is expected to be
    // held at INT_MAX.
    EXPECT_EQ(Bounds(INT_MAX - 1, 0, 5, 5).Right, INT_MAX);
    // Widening to 64 bits before taking the width keeps the full 2^32 - 1 that the int rectangle
    // could not.
    EXPECT_EQ(Rect64(Rect(INT_MIN, 0, INT_MAX, 1)).Width(), std::int64_t(UINT_MAX));
}

// Each primitive handed rectangles at int's limits; the expected picture is
// what the translation of source to destination puts inside the bitmap.
TEST(CutBlock, PrimitivesAtIntsLimitsDrawOnlyWhatLiesInside) {
    // The destination is 5 x 5 and filled with one colour, so any pixel a primitive touches shows
    // up as a difference from before.
    const TvkBitmap src = Noise(6, 6, 17);
    const TvkBitmap before = Solid(5, 5, 0x01020304);
    // The destination showing the source's pixels from (sx, sy) on.
    const auto shifted = [&](int sx, int sy) {
        TvkBitmap out = before.Clone();
        // Destination pixels whose source position falls past column or row 5 keep the fill. For
        // shifted(2, 1), destination (4, 0) would read source column 6, so it stays as before.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                if (x + sx < 6 && y + sy < 6)
                    Px(out, x, y) = Px(src, x + sx, y + sy);
        return out;
    };
    // This rectangle spans all of int on both axes, so every primitive has to clip it to the
    // bitmaps without overflowing.
    const TRect widest = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    TvkBitmap source = src.Clone();
    // With all four margins at INT_MIN, the nine-part case is expected to come out as a plain
    // copy, shifted(0, 0).
    TNinePartModes lowestMargins;
    lowestMargins.MarginLeft = lowestMargins.MarginTop = lowestMargins.MarginRight = lowestMargins.MarginBottom = INT_MIN;
    // Cases whose expected picture is before.Clone() must leave the destination exactly as it was.
    struct Case {
        const char* name;
        std::function<void(TvkBitmap&)> paint;
        TvkBitmap expected;
    } cases[] = {
        {"opaque pixels from int's lowest point to it",
         [&](TvkBitmap& d) { CopyOpaquePixels(d, src, INT_MIN, INT_MIN, 0x7F7F7F7F, widest); }, shifted(0, 0)},
        {"keyed rect clamped to the source, negative destination",
         [&](TvkBitmap& d) { CopyKeyedRect(d, src, -2, -1, false, MakeCacheInfo(d), 0x7F7F7F7F, widest); },
         shifted(2, 1)},
        {"keyed blend at int's highest point",
         [&](TvkBitmap& d) { BlendKeyedRect(d, INT_MAX, 0, 0x7F7F7F7F, 0.5, widest, src); }, before.Clone()},
        {"replaced keys over int's width", [&](TvkBitmap& d) { ReplaceKeyedPixels(d, widest, src, TPoint{}); },
         before.Clone()},
        {"stretch onto int's width", [&](TvkBitmap& d) { StretchColorOnColor(d, Rect(INT_MIN, 0, INT_MAX, 5), src, Rect(0, 0, 6, 6)); },
         [&] {
             // Destination column x is column ((x + 2^31 + 1) * 6 - 1) / (2^32 - 1) = 3 of the source.
             TvkBitmap out = before.Clone();
             // Rows map as y * 6 / 5, so destination rows 0 to 4 take source rows 0, 1, 2, 3 and
             // 4.
             for (int y = 0; y < 5; ++y)
                 for (int x = 0; x < 5; ++x)
                     Px(out, x, y) = Px(src, 3, y * 6 / 5);
             return out;
         }()},
        {"stretch from int's width", [&](TvkBitmap& d) { StretchColorOnColor(d, Rect(0, 0, 5, 5), src, Rect(INT_MIN, 0, INT_MAX, 6)); },
         before.Clone()},
        {"alpha picture onto int's lowest point",
         [&](TvkBitmap& d) { ZudevDraw(widest, Rect(0, 0, 6, 6), d, src, TZudevDrawOptions{0, clNone, false, true}); },
         before.Clone()},
        {"alpha picture from int's lowest point",
         [&](TvkBitmap& d) { ZudevDraw(Rect(0, 0, 5, 5), widest, d, src, TZudevDrawOptions{0, clNone, false, true}); },
         before.Clone()},
        {"areas from int's lowest point to it",
         [&](TvkBitmap& d) { BlendAreas(d, source, 0, TPoint{INT_MIN, INT_MIN}, widest); },
         [&] {
             // Destination weight 0: every byte becomes (s * 255 + 127) / 256.
             TvkBitmap out = before.Clone();
             // 20 bytes per row is 5 pixels of 4 bytes. Every byte, alpha included, goes through
             // the same formula.
             for (int y = 0; y < 5; ++y)
                 for (int i = 0; i < 20; ++i)
                     out.ScanLine(y)[i] = std::uint8_t((src.ScanLine(y)[i] * 255 + 127) / 256);
             return out;
         }()},
        {"nine parts with margins of int's lowest value",
         [&](TvkBitmap& d) { DrawNineParts(d, src, Rect(0, 0, 5, 5), Rect(0, 0, 6, 6), lowestMargins); },
         shifted(0, 0)},
    };
    // Each case paints a fresh clone of before, so one case's pixels cannot leak into the next
    // case's check.
    for (auto& c : cases) {
        TvkBitmap dst = before.Clone();
        c.paint(dst);
        EXPECT_TRUE(SamePixels(dst, c.expected)) << c.name;
    }
}

} // namespace
