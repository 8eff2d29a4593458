// Measures through the platform's fonts, shortening on a canvas, and the dotted focus frame.
#include "framework/vkDottedFrame.h"
#include "framework/vkTextMeasure.h"

#include "TextSkinFixture.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

TEST(TextMeasure, CanvasAndFontHandleAgree) {
    auto picture = TextPicture(10, 10);
    TCanvas& canvas = picture->Canvas();
    const TSize onCanvas = TextSizeOf(canvas, "Привет, world");
    EXPECT_GT(onCanvas.cx, 50);
    EXPECT_GT(onCanvas.cy, 20);
    EXPECT_EQ(TextSizeOf(canvas.Font().Handle(), "Привет, world"), onCanvas);
    EXPECT_EQ(TextWidthOf(canvas.Font().Handle(), "Привет, world"), TextWidthOf(canvas, "Привет, world"));
    EXPECT_EQ(TextHeightOf(canvas.Font().Handle(), "Ж"), TextHeightOf(canvas, "Ж"));
    EXPECT_EQ(TextSizeOf(HFONT(nullptr), "text"), (TSize{0, 0})) << "no font: nothing measured";
    EXPECT_EQ(TextWidthOf(canvas, ""), 0);
}

// With a limit exactly as wide as two letters plus the ellipsis, two letters stay; a 1-pixel limit
// still gives the bare ellipsis, so the result may be wider than the limit asked.
TEST(TextMeasure, ShortenTextKeepsTwoLettersAndTheEllipsis) {
    auto picture = TextPicture(10, 10);
    TCanvas& canvas = picture->Canvas();
    const std::string word = "Привет";
    const int twoAndDots = canvas.TextWidth("Пр...");
    EXPECT_EQ(ShortenText(canvas, word, twoAndDots), "Пр...");
    EXPECT_EQ(ShortenText(canvas, word, canvas.TextWidth(word)), word) << "a text that fits stays";
    EXPECT_EQ(ShortenText(canvas, "", 0), "");
    EXPECT_EQ(ShortenText(canvas, word, 1), "...");
}

TEST(DottedFrame, EveryThirdPositionAlongEachEdge) {
    constexpr TColor a = 0x0000FF, b = 0x00FF00;
    constexpr std::uint32_t kPaper = 0x00FFFFFFu;
    auto picture = TextPicture(12, 10);
    // The rect (1,1)-(11,9) has exclusive right and bottom edges, so the frame's right column is x
    // = 10 and its bottom row is y = 8.
    DrawDottedFrame(picture->Canvas(), Rect(1, 1, 11, 9), b, a);
    // Flushes queued GDI drawing so the image's pixels hold the frame before they are read.
    GdiFlush();
    const TvkBitmap& bmp = picture->Image();
    auto at = [&](int x, int y) { return bmp.Row32(y)[x] & 0xFFFFFF; };
    // Offsets 0, 3, 6, 9 colour A; 2, 5, 8 colour B; 1, 4, 7 stay.
    const std::uint32_t row[10] = {PixelOf(a), kPaper,     PixelOf(b), PixelOf(a), kPaper,
                                   PixelOf(b), PixelOf(a), kPaper,     PixelOf(b), PixelOf(a)};
    // Along each edge the colour repeats every three pixels: offset i is A when i % 3 is 0, B when
    // it is 2, and paper when it is 1; offset 9 is therefore A.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(at(1 + i, 1), row[i]) << "top edge, offset " << i;
        EXPECT_EQ(at(1 + i, 8), row[i]) << "bottom edge, one pixel inside, offset " << i;
    }
    // Offsets 0 and 7 are the corners, which the top and bottom rows above already cover.
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(at(1, 1 + i), row[i]) << "left edge, offset " << i;
        EXPECT_EQ(at(10, 1 + i), row[i]) << "right edge, one pixel inside, offset " << i;
    }
    // x = 11 is just past the exclusive right edge, and (5, 4) lies in the frame's interior.
    EXPECT_EQ(at(11, 4), kPaper) << "nothing outside the rect";
    EXPECT_EQ(at(5, 4), kPaper) << "nor inside";
}

} // namespace
