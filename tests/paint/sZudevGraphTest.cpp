/*
 * Checks the 32-bit picture routines and the pixel kernels against values worked out by hand. Each
 * test builds tiny bitmaps with the fixtures, calls one routine and reads single pixels back with
 * Px or Byte. Rects are Rect(left, top, right, bottom); some routines stop before right and bottom
 * and others include them, and the tests pin down which. Kernel tests use fixed seeds, so a
 * failure repeats exactly.
 */
#include "paint/sZudevGraph.h"
#include "paint/vkPixelKernels.h"

#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

// ---------------------------------------------------------------- accessors

TEST(Fast32, RefusesBitmapsBelowTwoByTwoAndOtherFormats) {
    // Sizes with a side below 2 make Attach return false and leave Width at 0, while a 24-bit
    // bitmap throws EBitmapFormat instead, so both ways of refusing are covered.
    for (auto [w, h] : {std::pair{1, 5}, {5, 1}, {0, 0}, {1, 1}}) {
        TvkBitmap bmp(w, h);
        TvkFast32 f;
        EXPECT_FALSE(f.Attach(bmp)) << w << " x " << h;
        EXPECT_EQ(f.Width, 0);
    }
    TvkBitmap rgb(4, 4, TPixelFormat::pf24bit);
    TvkFast32 f;
    try {
        f.Attach(rgb);
        FAIL() << "a 24-bit bitmap must be refused";
    } catch (const EBitmapFormat& e) {
        EXPECT_STREQ(e.what(), "Bitmap format is not supported");
    }
}

TEST(Fast32, PixelsTravelAsPlatformColoursWithAlphaOnTop) {
    TvkBitmap bmp = Solid(3, 2, 0);
    TvkFast32 f;
    ASSERT_TRUE(f.Attach(bmp));
    // TColor 0x80332211 is stored as 0x80112233: the lowest and third bytes swap, the top byte
    // stays, and Pixel swaps them back.
    f.SetPixel(2, 1, TColor(0x80332211));
    EXPECT_EQ(Px(bmp, 2, 1), 0x80112233u) << "red and blue exchanged, top byte kept";
    EXPECT_EQ(f.Pixel(2, 1), TColor(0x80332211));
    // FillRect writes top byte 0xFF although the colour's top byte is 0, and Rect(-5, -5, 2, 1)
    // clips to columns 0 and 1 of row 0, so right and bottom are exclusive.
    f.FillRect(Rect(-5, -5, 2, 1), 0x00445566);
    EXPECT_EQ(Px(bmp, 0, 0), 0xFF665544u);
    EXPECT_EQ(Px(bmp, 1, 0), 0xFF665544u);
    EXPECT_EQ(Px(bmp, 2, 0), 0u) << "only the clipped rect";
}

// ---------------------------------------------------------------- fills

TEST(Fills, FramePixelsPaintFourStripsAndLeaveTheInside) {
    TvkBitmap bmp = Solid(8, 6, 0);
    // The four numbers are strip thicknesses for left, top, right and bottom: column 1, rows 1 and
    // 2, columns 4 to 6 and row 5 of a frame covering columns 1 to 6 and rows 1 to 5.
    FillFramePixels(bmp, Rect(1, 1, 7, 6), 0x0000FF, 1, 2, 3, 1);
    const char* expected[] = {"........",
                              ".######.",
                              ".######.",
                              ".#..###.",
                              ".#..###.",
                              ".######."};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Px(bmp, x, y) == 0xFFFF0000u, expected[y][x] == '#') << x << "," << y;
}

TEST(Fills, ZadovSkipFlagSparesOnlyTheTrueKey) {
    TvkBitmap bmp = Solid(3, 2, 0x00FF00FF);
    Px(bmp, 1, 0) = 0xFFFF00FF; // key colour with alpha already set
    Px(bmp, 2, 0) = 0x00123456;
    // With the flag set, a pixel is spared only when all 32 bits equal 0x00FF00FF; the same colour
    // with top byte 0xFF still gets 0x40.
    SetZudevInRect(bmp, Rect(0, 0, 3, 1), 0x40, true);
    EXPECT_EQ(Px(bmp, 0, 0), 0x00FF00FFu);
    EXPECT_EQ(Px(bmp, 1, 0), 0x40FF00FFu);
    EXPECT_EQ(Px(bmp, 2, 0), 0x40123456u);
    SetZudevInRect(bmp, Rect(2, 1, 0, 2), 0x40, false); // negative width: empty
    EXPECT_EQ(Px(bmp, 0, 1), 0x00FF00FFu);
}

// ---------------------------------------------------------------- blends

TEST(Blends, ColorIntoRectKeepsThePercentOfEachChannel) {
    struct Case {
        int keep;
        std::uint32_t expected;
    } cases[] = {{100, 0x7F204060u}, {0, 0x7F0000FFu}, {50, 0x7F1020B0u}, {25, 0x7F0810D7u}};
    for (const auto& c : cases) {
        TvkBitmap bmp = Solid(2, 2, 0x7F204060); // alpha 0x7F stays
        BlendColorIntoRect(bmp, Rect(0, 0, 1, 1), c.keep, 0xFF0000);
        EXPECT_EQ(Px(bmp, 1, 1), c.expected) << "inclusive right/bottom, keep " << c.keep;
    }
    TvkBitmap bmp = Solid(2, 2, 0x00204060);
    BlendColorIntoRect(bmp, Rect(-3, -3, 40, 40), 0, 0x000000);
    EXPECT_EQ(Px(bmp, 1, 1), 0u) << "edges clamped to the bitmap";
}

TEST(Blends, KeyedRectSkipsKeyAndShiftsForNegativeOrigins) {
    TvkBitmap src = Solid(3, 1, 0x00C8C8C8);
    Px(src, 1, 0) = kKeyPixel;
    TvkBitmap dst = Solid(3, 1, 0x00000000);
    // Left -1 moves the source one column right: source x 1, the key pixel, falls on destination x
    // 2, which stays 0, and destination x 0 gets nothing.
    BlendKeyedRect(dst, 0, 0, clKeyColor, 0.25, Rect(-1, 0, 3, 1), src);
    // Source x 0 lands at destination x 1: 200 - 200 * 0.25 = 150.
    EXPECT_EQ(Px(dst, 0, 0), 0u);
    EXPECT_EQ(Px(dst, 1, 0), 0x00969696u);
    EXPECT_EQ(Px(dst, 2, 0), 0u) << "key pixel leaves the destination";
}

TEST(Blends, CrossFadeNeedsEqualSizesAndRoundsLikeTheFormula) {
    TvkBitmap dst = Solid(4, 4, 0x00000000);
    TvkBitmap other = Solid(5, 4, 0xFFFFFFFF);
    // Weight 0 would give the full source by the formula below, so a still-black destination shows
    // that pictures of different width are left alone.
    CrossFade(dst, other, 0);
    EXPECT_EQ(Px(dst, 0, 0), 0u);
    TvkBitmap src = Solid(4, 4, 0xFF64C8FF);
    CrossFade(dst, src, 64);
    // d = (0 * 64 + s * 191 + 127) / 256
    EXPECT_EQ(Px(dst, 3, 3), std::uint32_t((255 * 191 + 127) / 256) << 24 | ((100 * 191 + 127) / 256) << 16 |
                                 ((200 * 191 + 127) / 256) << 8 | ((255 * 191 + 127) / 256));
}

TEST(Blends, AreasClipNegativePointsAgainstTheSource) {
    TvkBitmap dst = Solid(4, 4, 0x00000000);
    TvkBitmap src = Noise(4, 4, 7);
    // Point (-1, -2) pairs destination (x, y) with source (x + 1, y + 2); the source has only
    // three columns and two rows left, so destination (3, 2) stays 0.
    BlendAreas(dst, src, 0, TPoint{-1, -2}, Rect(0, 0, 4, 4));
    // Destination (0,0) receives source (1,2) at full source weight... less one rounding step.
    for (int ch = 0; ch < 4; ++ch)
        EXPECT_EQ(Byte(dst, 0, 0, ch), (Byte(src, 1, 2, ch) * 255 + 127) / 256);
    EXPECT_EQ(Px(dst, 3, 2), 0u) << "outside the clipped area";
}

TEST(Blends, MixBitmapsFloorsAndKeepsDestinationAlpha) {
    TvkBitmap first = Solid(5, 2, 0x11000010);
    TvkBitmap second = Solid(5, 2, 0x22000020);
    TvkBitmap dst = Solid(5, 2, 0xAB000000);
    // Per channel the result is second + (first - second) * weight / 256, rounded towards minus
    // infinity, and the destination keeps its own top byte 0xAB.
    MixBitmaps(dst, first, second, 128);
    // blue: 32 + (16 - 32) * 128 / 256 = 24; rounded down for negative steps
    EXPECT_EQ(Px(dst, 4, 1), 0xAB000018u);
    MixBitmaps(dst, first, second, 1);
    EXPECT_EQ(Px(dst, 0, 0) & 0xFF, 31u) << "32 + floor(-16 / 256)";
    TvkBitmap mask = Solid(5, 2, 0x000000FF);
    // The mask's byte 255 takes the place of weight 0: 32 + floor(-16 * 255 / 256) = 32 - 16 = 16.
    MixBitmaps(dst, first, second, 0, &mask);
    EXPECT_EQ(Px(dst, 2, 0), 0xAB000010u) << "mask byte 255 gives the first picture nearly whole";
}

TEST(Blends, FadeAndTintMoveChannelsTowardsTheColour) {
    TvkBitmap bmp = Solid(2, 2, 0x00FF6400);
    Px(bmp, 1, 1) = kKeyPixel;
    // Halving 0xFF gives 0x80 and 0x64 gives 0x32, so 127.5 rounds up; the key pixel keeps its
    // value.
    FadeTowardsColor(bmp, 0x000000, 0.5);
    EXPECT_EQ(Px(bmp, 0, 0), 0x00803200u);
    EXPECT_EQ(Px(bmp, 1, 1), kKeyPixel);
    TvkBitmap tinted = Solid(2, 2, 0x00FFFFFF);
    TvkBitmap mask = Solid(2, 2, 0x00008000);
    TintThroughMask(tinted, mask, 0x0000FF);
    // blue c=0: 0 + 255*0/256; green: 0 + 255*128/256 = 127; red c=255: stays
    EXPECT_EQ(Px(tinted, 0, 0), 0x00FF7F00u);
}

TEST(BlendKernels, FastPathsMatchTheReferenceOnRandomSpans) {
    std::mt19937 rng(20240401);
    for (int round = 0; round < 300; ++round) {
        const std::size_t pixels = rng() % 67 + 1; // odd lengths and one-pixel spans
        std::vector<std::uint8_t> a(pixels * 4), b(pixels * 4), m(pixels * 4), s2(pixels * 4);
        for (auto* v : {&a, &b, &m, &s2})
            for (auto& x : *v)
                x = std::uint8_t(rng());
        const std::uint8_t alpha = std::uint8_t(rng());
        auto fast = a, ref = a;
        kernels::BlendBytes(fast.data(), b.data(), fast.size(), alpha);
        kernels::BlendBytesReference(ref.data(), b.data(), ref.size(), alpha);
        ASSERT_EQ(fast, ref) << "blend, " << pixels << " pixels, alpha " << int(alpha);
        for (const std::uint8_t* mask : {static_cast<const std::uint8_t*>(nullptr), static_cast<const std::uint8_t*>(m.data())}) {
            fast = a, ref = a;
            kernels::MixPixels(fast.data(), b.data(), s2.data(), mask, alpha, pixels);
            kernels::MixPixelsReference(ref.data(), b.data(), s2.data(), mask, alpha, pixels);
            ASSERT_EQ(fast, ref) << "mix, " << pixels << " pixels, mask " << (mask != nullptr);
        }
    }
}

TEST(BlendKernels, RowFillsStopAtTheirEndFromAnyAlignment) {
    std::mt19937 rng(99);
    std::vector<std::uint32_t> row(200);
    for (int round = 0; round < 200; ++round) {
        // Offsets 0 to 7 and counts 0 to 149 keep the fill inside the 200-word row; count 0 must
        // write nothing.
        const std::size_t start = rng() % 8, count = rng() % 150;
        std::fill(row.begin(), row.end(), 0x11111111u);
        kernels::FillRow32(row.data() + start, count, 0xABCDEF01u);
        for (std::size_t i = 0; i < row.size(); ++i)
            ASSERT_EQ(row[i], i >= start && i < start + count ? 0xABCDEF01u : 0x11111111u)
                << "start " << start << " count " << count << " at " << i;
    }
}

// ---------------------------------------------------------------- keyed copies

TEST(KeyedCopy, CacheInfoDecidesWhatKeyPixelsBecome) {
    constexpr std::uint32_t kOpaque = 0x10203040, kParent = 0x00ABCDEF, kBefore = 0x55555555;
    TvkBitmap src = Solid(2, 1, kOpaque);
    Px(src, 1, 0) = kKeyPixel;
    TvkBitmap parent = Solid(10, 10, kParent);
    Px(parent, 5, 3) = 0x00000001; // the pixel behind destination (2, 1) at offset (3, 2)
    // Each case gives what destination (1, 1) and (2, 1) hold afterwards. With takeParent the
    // opaque pixel also gets top byte 0xFF. A parent bitmap supplies the key pixel's replacement
    // at destination plus offset, (2 + 3, 1 + 2) = (5, 3), but only with takeParent; fill colour
    // 0x000000FF goes in swapped with top byte 0xFF; EmptyCI gives 0xFFFF00FF; offset (8, 0)
    // points at parent x 10, past its width, so the key pixel keeps kBefore.
    struct Case {
        const char* name;
        bool takeParent;
        TCacheInfo ci;
        std::uint32_t opaque, key;
    } cases[] = {
        {"parent bitmap", true, MakeCacheInfo(parent, 3, 2), kOpaque | 0xFF000000u, 0xFF000001u},
        {"ready without take-parent", false, MakeCacheInfo(parent, 3, 2), kOpaque, kBefore},
        {"fill colour", false, TCacheInfo{nullptr, 0, 0, 0x000000FF, false}, kOpaque, 0xFFFF0000u},
        {"key fill colour", true, EmptyCI, kOpaque, 0xFFFF00FFu},
        {"parent out of reach", true, MakeCacheInfo(parent, 8, 0), kOpaque | 0xFF000000u, kBefore},
    };
    for (const auto& c : cases) {
        TvkBitmap dst = Solid(4, 2, kBefore);
        CopyKeyedRect(dst, src, 1, 1, c.takeParent, c.ci, clKeyColor, Rect(0, 0, 1, 0));
        EXPECT_EQ(Px(dst, 1, 1), c.opaque) << c.name;
        EXPECT_EQ(Px(dst, 2, 1), c.key) << c.name;
        EXPECT_EQ(Px(dst, 3, 1), kBefore) << c.name << ": right edge is inclusive, not beyond";
    }
}

TEST(KeyedCopy, ParentBeingTheDestinationKeepsKeysAndSetsAlphaElsewhere) {
    TvkBitmap src = Solid(3, 3, 0x00112233);
    Px(src, 1, 1) = kKeyPixel;
    TvkBitmap dst = Solid(3, 3, 0x00777777);
    // With the destination as its own parent, the key pixel keeps what the destination held and
    // gains no alpha, while copied pixels get top byte 0xFF.
    CopyKeyedRect(dst, src, 0, 0, true, MakeCacheInfo(dst), clKeyColor, Rect(-4, -4, 99, 99));
    EXPECT_EQ(Px(dst, 1, 1), 0x00777777u);
    EXPECT_EQ(Px(dst, 0, 2), 0xFF112233u);
}

TEST(KeyedCopy, OpaquePixelsReplacedPixelsAndChannels) {
    TvkBitmap src = Noise(3, 3, 11);
    Px(src, 0, 0) = kKeyPixel;
    TvkBitmap dst = Solid(3, 3, 0x01010101);
    // Offset -1 pairs destination x with source x + 1, so the key at source (0, 0) is never
    // reached and destination column 2 keeps 0x01010101.
    CopyOpaquePixels(dst, src, -1, 0, clKeyColor, Rect(0, 0, 3, 3));
    EXPECT_EQ(Px(dst, 0, 0), Px(src, 1, 0)) << "negative x drops the first source column";
    EXPECT_EQ(Px(dst, 2, 0), 0x01010101u);

    TvkBitmap keyed = Solid(3, 3, 0x00FF00FF);
    Px(keyed, 1, 1) = 0x12345678;
    Px(keyed, 2, 2) = 0xAAFF00FF; // low 24 bits decide
    // Only pixels whose low 24 bits are 0xFF00FF take the source pixel at the same place, as the
    // point is (0, 0); (0, 0) lies outside the rect.
    ReplaceKeyedPixels(keyed, Rect(1, 1, 3, 3), src, TPoint{0, 0});
    EXPECT_EQ(Px(keyed, 1, 1), 0x12345678u);
    EXPECT_EQ(Px(keyed, 2, 2), Px(src, 1, 1));
    EXPECT_EQ(Px(keyed, 0, 0), 0x00FF00FFu);

    TvkBitmap gray(3, 3, TPixelFormat::pf8bit);
    // Channel 3 is the top byte; InsertChannel puts it in byte 0 of a zeroed picture, and
    // CopyChannel moves only byte 2, so byte 1 stays 0.
    ExtractChannel(src, gray, 3);
    EXPECT_EQ(gray.ScanLine(2)[1], Byte(src, 1, 2, 3));
    TvkBitmap target = Solid(3, 3, 0);
    InsertChannel(target, gray, 0);
    EXPECT_EQ(Px(target, 1, 2), std::uint32_t(Byte(src, 1, 2, 3)));
    CopyChannel(target, src, 2);
    EXPECT_EQ(Byte(target, 2, 1, 2), Byte(src, 2, 1, 2));
    EXPECT_EQ(Byte(target, 2, 1, 1), 0);
}

// ---------------------------------------------------------------- effects, runs, rotation

TEST(Effects, GrayscaleAveragesAndTheExceptFormSparesTheKey) {
    TvkBitmap bmp = Solid(2, 2, 0x800A141E);
    Px(bmp, 1, 1) = kKeyPixel;
    TvkBitmap copy = bmp.Clone();
    // 0x1E, 0x14 and 0x0A average to 0x14 in all three colour bytes, top byte 0x80 kept; plain
    // Grayscale averages the key pixel too.
    GrayscaleExcept(bmp, clKeyColor);
    EXPECT_EQ(Px(bmp, 0, 0), 0x80141414u);
    EXPECT_EQ(Px(bmp, 1, 1), kKeyPixel);
    Grayscale(copy);
    EXPECT_EQ(Px(copy, 1, 1), 0x00AAAAAAu);
}

TEST(Regions, ColorRunsAreOneRowRectanglesOfMatchingLowBits) {
    TvkBitmap bmp = Solid(5, 2, 0);
    for (int x : {0, 1, 3})
        Px(bmp, x, 0) = 0x00FF00FF;
    Px(bmp, 4, 1) = 0x7FFF00FF;
    std::vector<TRect> runs;
    // Matching looks at the low 24 bits only, so (4, 1) with top byte 0x7F counts; each run is a
    // one-row rect with exclusive right and bottom.
    CollectColorRuns(bmp, clKeyColor, runs);
    const std::vector<TRect> expected = {Rect(0, 0, 2, 1), Rect(3, 0, 4, 1), Rect(4, 1, 5, 2)};
    EXPECT_EQ(runs, expected);
    TvkBitmap line = Solid(5, 1, 0x00FF00FF);
    // The 5 by 1 bitmap is refused, and runs keeps its three earlier entries rather than being
    // cleared.
    CollectColorRuns(line, clKeyColor, runs);
    EXPECT_EQ(runs.size(), 3u) << "a one-row bitmap is below the accessor's minimum";
}

TEST(Rotation, BothDirectionsMoveEachPixelWhereTheFormulaSays) {
    TvkBitmap src = Noise(3, 2, 5);
    // Clockwise sends source (x, y) to (H - 1 - y, x) and counterclockwise to (y, W - 1 - x), with
    // W 3 and H 2: source (0, 0) lands at (1, 0) and (0, 2).
    TvkBitmap cw = RotateBitmap32(src, true), ccw = RotateBitmap32(src, false);
    ASSERT_EQ(cw.Width(), 2);
    ASSERT_EQ(cw.Height(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(Px(cw, 2 - 1 - y, x), Px(src, x, y));
            EXPECT_EQ(Px(ccw, y, 3 - 1 - x), Px(src, x, y));
        }
    EXPECT_TRUE(RotateBitmap32(TvkBitmap(3, 2, TPixelFormat::pf24bit), true).Empty());
}

} // namespace
