/*
 * Checks PaintGradient and PaintGradientWithTexture, which fill a rectangle of a bitmap from a
 * list of pieces. Each piece gives two colours, a percent of the extent and a mode; per these
 * cases, mode 0 runs top to bottom, mode 1 runs left to right and mode 2 paints triangles from
 * corner colours. Expected pixels are written in memory order with an opaque top byte. The tests
 * cover rounding where pieces meet, inputs that must paint nothing, clamping to the bitmap, 24-bit
 * output and texture mixing.
 */
#include "paint/vkGradient.h"

#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;
constexpr std::uint32_t kRedPx = 0xFFFF0000u, kBluePx = 0xFF0000FFu, kGreenPx = 0xFF00FF00u;

// The percent is narrowed to a byte and the last field is always 0.
TsGradPiece Piece(TColor a, TColor b, int percent, int mode) {
    return TsGradPiece{a, b, std::uint8_t(percent), mode, 0};
}

TEST(Gradient, VerticalRunsFromFirstRowToLastRow) {
    TvkBitmap bmp = Solid(3, 100, 0);
    PaintGradient(bmp, Rect(0, 0, 3, 100), {Piece(kRed, kBlue, 100, 0)});
    EXPECT_EQ(Px(bmp, 0, 0), kRedPx);
    EXPECT_EQ(Px(bmp, 2, 99), kBluePx);
    // Row 33 of 99 steps: red 255 - 255 * 33 / 99 = 170, blue 85.
    EXPECT_EQ(Px(bmp, 1, 33), 0xFFAA0055u);
}

TEST(Gradient, HorizontalHalvesMeetInTheMiddleColumn) {
    TvkBitmap bmp = Solid(11, 2, 0);
    // Each piece covers half of the 11 columns.
    PaintGradient(bmp, Rect(0, 0, 11, 2), {Piece(kRed, kGreen, 50, 1), Piece(kBlue, kRed, 50, 1)});
    EXPECT_EQ(Px(bmp, 0, 0), kRedPx);
    // First piece ends at round(5.5) = 6 and the second piece starts there.
    EXPECT_EQ(Px(bmp, 5, 1), 0xFF2BD500u);
    EXPECT_EQ(Px(bmp, 6, 1), kBluePx) << "the next piece overwrites the shared column";
    EXPECT_EQ(Px(bmp, 10, 1), kRedPx);
}

// Each of these inputs must leave every pixel of the bitmap unchanged.
TEST(Gradient, EdgeCasesPaintNothingWhereTheyShould) {
    struct Case {
        const char* name;
        TsGradPieces pieces;
        TRect rect;
    } cases[] = {
        {"a single row has no extent to run over", {Piece(kRed, kRed, 0, 0)}, Rect(0, 0, 4, 1)},
        {"unknown direction", {Piece(kRed, kRed, 100, 7)}, Rect(0, 0, 4, 4)},
        {"no pieces", {}, Rect(0, 0, 4, 4)},
        {"empty rect", {Piece(kRed, kRed, 100, 0)}, Rect(2, 2, 2, 4)},
        {"rect beside the bitmap", {Piece(kRed, kRed, 100, 1)}, Rect(10, 0, 20, 4)},
    };
    for (const auto& c : cases) {
        TvkBitmap bmp = Solid(4, 4, 0x12345678);
        PaintGradient(bmp, c.rect, c.pieces);
        EXPECT_TRUE(SamePixels(bmp, Solid(4, 4, 0x12345678))) << c.name;
    }
    TvkBitmap bmp = Solid(4, 8, 0);
    // A 0 percent first piece takes no rows, so row 0 already shows the second piece's colour.
    PaintGradient(bmp, Rect(0, 0, 4, 8), {Piece(kRed, kRed, 0, 0), Piece(kGreen, kGreen, 100, 0)});
    EXPECT_EQ(Px(bmp, 0, 0), kGreenPx) << "a 0 percent piece leaves its band to the next";
}

TEST(Gradient, RectIsClampedAndOtherFormatsGetTheSameColours) {
    TvkBitmap bmp = Solid(4, 4, 0);
    // The rect is clamped to columns 0 to 1 and rows 0 to 3. Row 3 reaching pure blue shows that
    // the colour runs over the clamped rows, not the 12 rows asked for.
    PaintGradient(bmp, Rect(-2, -2, 2, 10), {Piece(kRed, kBlue, 100, 0)});
    EXPECT_EQ(Px(bmp, 0, 0), kRedPx);
    EXPECT_EQ(Px(bmp, 1, 3), kBluePx);
    // Column 2 lies outside the clamped rect.
    EXPECT_EQ(Px(bmp, 2, 0), 0u);
    TvkBitmap rgb = Solid(5, 2, 0, TPixelFormat::pf24bit);
    PaintGradient(rgb, Rect(0, 0, 5, 2), {Piece(kRed, kBlue, 100, 1)});
    // Each 24-bit pixel takes 3 bytes, so column 4 starts at byte 12.
    EXPECT_EQ(rgb.ScanLine(1)[4 * 3 + 0], 255) << "blue byte of the last column";
    EXPECT_EQ(rgb.ScanLine(1)[2], 255) << "red byte of the first column";
}

TEST(Gradient, TrianglesCarryTheCornerColoursAndBlendInside) {
    TvkBitmap bmp = Solid(21, 11, 0);
    // In mode 2, the first piece's colour lands at the top-left corner, the second at the centre,
    // the third at the top-right and the fourth at the bottom-right.
    const TsGradPieces pieces = {Piece(kRed, 0, 0, 2), Piece(0xFFFFFF, 0, 0, 2), Piece(kGreen, 0, 0, 2),
                                 Piece(kBlue, 0, 0, 2)}; // the fifth repeats blue
    PaintGradient(bmp, Rect(0, 0, 21, 11), pieces);
    EXPECT_EQ(Px(bmp, 0, 0), kRedPx);
    EXPECT_EQ(Px(bmp, 10, 5), 0xFFFFFFFFu);
    EXPECT_EQ(Px(bmp, 20, 0), kGreenPx);
    EXPECT_EQ(Px(bmp, 20, 10), kBluePx);
    EXPECT_EQ(Px(bmp, 0, 10), kBluePx);
    // Column 10 is halfway between the red and green corners, so red and green each come out at
    // 0x80.
    EXPECT_EQ(Px(bmp, 10, 0), 0xFF808000u) << "half red, half green on the top edge";
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(Px(bmp, x, y) >> 24, 0xFFu) << "every pixel covered";
}

TEST(Gradient, TextureMixesByWeightAndTilesFromTheTextureRect) {
    TvkBitmap texture = Solid(4, 4, 0xFF000000);
    Px(texture, 2, 1) = 0xFFFFFFFF;
    Px(texture, 3, 1) = 0xFF808080;
    TvkBitmap bmp = Solid(6, 3, 0);
    // With weight 128, each channel ends up about midway between the piece colour and the texture
    // pixel. For example, white's green of 255 gives 0x7F.
    PaintGradientWithTexture(bmp, Rect(0, 0, 6, 3), {Piece(kRed, kRed, 100, 1)}, 128, Rect(2, 1, 4, 2), texture);
    // Tiles of 2 x 1 from (2, 1): column x takes texture x mod 2 + 2.
    const std::uint32_t onWhite = 0xFFFF7F7Fu, onGray = 0xFFC04040u;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Px(bmp, x, y), x % 2 ? onGray : onWhite) << x << "," << y;
    TvkBitmap untouched = Solid(2, 2, 7);
    // Mode 2 with a texture must leave the bitmap untouched.
    PaintGradientWithTexture(untouched, Rect(0, 0, 2, 2), {Piece(kRed, kRed, 100, 2)}, 128, TRect{}, texture);
    EXPECT_EQ(Px(untouched, 0, 0), 7u) << "triangles have no texture form";
}

} // namespace
