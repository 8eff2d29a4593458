// The core's GDI halves, and our portable painting held against the
// platform's own: the triangle gradient against GradientFill, the
// colour-on-colour stretch against StretchBlt.
#include "paint/win32/vkGdiPaint.h"

#include "paint/sZudevGraph.h"
#include "paint/vkGradient.h"
#include "paint/vkResample.h"
#include "../sZudevGraphFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

TEST(GdiFills, SolidFillsFramesAndBevelsLandOnTheirPixels) {
    TvkBitmap bmp = Solid(8, 8, 0);
    {
        // The DC exists only inside this block, and GdiFlush makes sure batched GDI drawing has
        // reached the pixels before they are read.
        TvkMemoryDC dc(bmp);
        FillWithColor(dc.Handle(), Rect(0, 0, 2, 2), 0x0000FF);
        FillFrameWithColor(dc.Handle(), Rect(2, 2, 8, 8), 0x00FF00, 1, 2, 1, 1);
        DrawBevelFrames(dc.Handle(), Rect(0, 4, 3, 7), 0xFFFFFF, 1, 0x808080);
        GdiFlush();
    }
    // Only colour bytes are compared; the TColor 0x0000FF reads back as 0xFF0000 because TColor
    // keeps red in its low byte.
    EXPECT_EQ(Px(bmp, 1, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Px(bmp, 2, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(Px(bmp, 5, 2) & 0xFFFFFF, 0x00FF00u) << "top strip";
    // The frame covers x 2 to 7, so x 6 lying in it shows that this side is two pixels wide.
    EXPECT_EQ(Px(bmp, 6, 4) & 0xFFFFFF, 0x00FF00u) << "right strip, two wide";
    EXPECT_EQ(Px(bmp, 4, 4) & 0xFFFFFF, 0u) << "inside";
    // In Rect(0, 4, 3, 7) the light edge lands on the top-left pixel and the dark edge on the
    // bottom-right one.
    EXPECT_EQ(Px(bmp, 0, 4) & 0xFFFFFF, 0xFFFFFFu) << "bevel light edge";
    EXPECT_EQ(Px(bmp, 2, 6) & 0xFFFFFF, 0x808080u) << "bevel dark edge";
    EXPECT_EQ(Px(bmp, 1, 5) & 0xFFFFFF, 0u) << "one frame only";
}

TEST(GdiRegions, KeyColouredPixelsAreCutOut) {
    TvkBitmap bmp = Solid(6, 4, 0x00102030);
    Px(bmp, 0, 0) = Px(bmp, 1, 0) = Px(bmp, 5, 3) = 0x00FF00FF;
    // The caller owns the region and deletes it once the points are checked.
    HRGN region = RegionExcludingColor(bmp, clKeyColor);
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 1, 0));
    EXPECT_TRUE(PtInRegion(region, 2, 0));
    EXPECT_FALSE(PtInRegion(region, 5, 3));
    EXPECT_TRUE(PtInRegion(region, 4, 3));
    DeleteObject(region);
    TvkBitmap line = Solid(6, 1, 0);
    // A null region is a possible result, so callers must check for it.
    EXPECT_EQ(RegionExcludingColor(line, clKeyColor), nullptr);
}

TEST(GdiText, TheRasteriserDrawsDarkCoverageOnlyInsideTheRect) {
    TGdiTextRasteriser gdi;
    TvkTextRasteriser* previous = TextRasteriser();
    // The previous rasteriser is put back before any expectation runs, so a failure cannot leave
    // this local one installed.
    SetTextRasteriser(&gdi);
    TvkBitmap bmp = Solid(80, 30, 0x00FFFFFF);
    TextOnBitmap32(bmp, "Жук Hg", Rect(10, 5, 70, 25), TvkFont{"Tahoma", -14}, tfSingleLine | tfVCenter, 0x0000FF);
    SetTextRasteriser(previous);
    int red = 0, outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t p = Px(bmp, x, y);
            if (p == 0x00FFFFFFu)
                continue;
            const bool inside = x >= 10 && x < 70 && y >= 5 && y < 25;
            outside += !inside;
            // A pixel counts as red text when it lies inside the rect, has alpha 255 and has more
            // red than blue.
            red += inside && (p >> 24) == 0xFF && ((p >> 16) & 0xFF) > (p & 0xFF);
        }
    EXPECT_GT(red, 20) << "text pixels turn towards red with alpha 255";
    EXPECT_EQ(outside, 0);
}

TEST(GdiComparison, TriangleGradientFollowsThePlatformFill) {
    const TRect r = Rect(0, 0, 64, 40);
    const TsGradPieces pieces = {{0x0000FF, 0, 0, 2, 0}, {0xFFFFFF, 0, 0, 2, 0}, {0x00FF00, 0, 0, 2, 0},
                                 {0xFF0000, 0, 0, 2, 0}, {0x00FFFF, 0, 0, 2, 0}};
    TvkBitmap ours = Solid(64, 40, 0);
    PaintGradient(ours, r, pieces);

    TvkBitmap theirs = Solid(64, 40, 0);
    const TTriangleColors c = TriangleColors(pieces);
    // Four corners plus the centre; the four triangles below all meet at vertex 1, the centre.
    const POINT at[5] = {{r.Left, r.Top}, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, {r.Right, r.Top},
                         {r.Right, r.Bottom}, {r.Left, r.Bottom}};
    TRIVERTEX v[5];
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t col = std::uint32_t(c.Corner[i]);
        // TRIVERTEX takes 16-bit channels, so each byte moves into the high byte; red comes from
        // TColor's low byte.
        v[i] = TRIVERTEX{at[i].x, at[i].y, COLOR16((col & 0xFF) << 8), COLOR16(((col >> 8) & 0xFF) << 8),
                         COLOR16(((col >> 16) & 0xFF) << 8), 0xFF00};
    }
    GRADIENT_TRIANGLE tri[4] = {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}};
    {
        TvkMemoryDC dc(theirs);
        ASSERT_TRUE(GradientFill(dc.Handle(), v, 5, tri, 4, GRADIENT_FILL_TRIANGLE));
        GdiFlush();
    }
    int largest = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x)
            for (int ch = 0; ch < 3; ++ch)
                largest = std::max(largest, std::abs(Byte(ours, x, y, ch) - Byte(theirs, x, y, ch)));
    // The largest difference is printed and stored as a test property as well as bounded by the
    // checks below.
    std::printf("triangle gradient: largest channel difference from the platform fill: %d\n", largest);
    RecordProperty("LargestChannelDifference", largest);
    EXPECT_EQ(Px(ours, 0, 0) & 0xFFFFFF, Px(theirs, 0, 0) & 0xFFFFFF) << "top-left corner";
    for (auto [x, y] : {std::pair{63, 0}, {63, 39}, {0, 39}})
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_LE(std::abs(Byte(ours, x, y, ch) - Byte(theirs, x, y, ch)), 12) << x << "," << y;
    EXPECT_LE(largest, 16);
}

TEST(GdiComparison, NearestStretchMatchesColorOnColorOnIntegerFactors) {
    struct Case {
        int sw, sh, dw, dh;
    } cases[] = {{5, 3, 15, 6}, {7, 4, 7, 12}, {12, 9, 4, 3}, {6, 6, 3, 6}, {3, 2, 12, 8}};
    for (const auto& c : cases) {
        TvkBitmap src = Noise(c.sw, c.sh, unsigned(c.sw * 31 + c.dw));
        // Each result bitmap has a one-pixel margin around the destination rect, so writing
        // outside it shows up as a mismatch.
        TvkBitmap ours = Solid(c.dw + 2, c.dh + 2, 0), theirs = Solid(c.dw + 2, c.dh + 2, 0);
        StretchColorOnColor(ours, Bounds(1, 1, c.dw, c.dh), src, Rect(0, 0, c.sw, c.sh));
        {
            TvkMemoryDC from(src), to(theirs);
            // COLORONCOLOR picks whole source pixels without mixing them, the same kind of result
            // nearest stretching gives.
            SetStretchBltMode(to.Handle(), COLORONCOLOR);
            StretchBlt(to.Handle(), 1, 1, c.dw, c.dh, from.Handle(), 0, 0, c.sw, c.sh, SRCCOPY);
            GdiFlush();
        }
        for (int y = 0; y < c.dh + 2; ++y)
            for (int x = 0; x < c.dw + 2; ++x)
                ASSERT_EQ(Px(ours, x, y) & 0xFFFFFF, Px(theirs, x, y) & 0xFFFFFF)
                    << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " at " << x << "," << y;
    }
}

} // namespace
