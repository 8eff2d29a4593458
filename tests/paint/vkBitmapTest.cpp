/*
 * Checks TvkBitmap's row layout and size limits. The stride is width times bytes per pixel rounded
 * up to a multiple of four, and rows sit one stride apart. Every byte a row uses is writable and
 * survives Clone. Bad sizes throw EBitmapSize and leave the bitmap as it was, and a zero side
 * gives an empty bitmap.
 */
#include "paint/vkBitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace vk;

namespace {

struct StrideCase {
    int width;
    TPixelFormat format;
    std::size_t stride;
};

class BitmapStride : public testing::TestWithParam<StrideCase> {};

TEST_P(BitmapStride, RowsArePaddedToFourBytesLikeDibs) {
    const auto& c = GetParam();
    EXPECT_EQ(TvkBitmap::StrideFor(c.width, c.format), c.stride);
    TvkBitmap bmp(c.width, 3, c.format);
    EXPECT_EQ(bmp.Stride(), std::ptrdiff_t(c.stride));
    EXPECT_EQ(bmp.ScanLine(2) - bmp.ScanLine(0), 2 * std::ptrdiff_t(c.stride));
}

// Width 5 at 24 bits uses 15 bytes and pads to 16; width 1 at 8 bits pads 1 byte to 4; width 7 at
// 32 bits needs no padding.
INSTANTIATE_TEST_SUITE_P(Formats, BitmapStride,
                         testing::Values(StrideCase{1, TPixelFormat::pf8bit, 4},
                                         StrideCase{5, TPixelFormat::pf8bit, 8},
                                         StrideCase{1, TPixelFormat::pf24bit, 4},
                                         StrideCase{3, TPixelFormat::pf24bit, 12},
                                         StrideCase{5, TPixelFormat::pf24bit, 16},
                                         StrideCase{7, TPixelFormat::pf32bit, 28}),
                         [](const testing::TestParamInfo<StrideCase>& info) {
                             // Names each case from its width and the numeric value of its format,
                             // for example w5_bpp followed by that value.
                             return "w" + std::to_string(info.param.width) + "_bpp" +
                                    std::to_string(static_cast<int>(info.param.format));
                         });

TEST(Bitmap, EveryRowIsWritableToItsLastByte) {
    // Writes the whole area; the sanitizer build catches a store that is too small.
    TvkBitmap bmp(33, 17, TPixelFormat::pf24bit);
    for (int y = 0; y < bmp.Height(); ++y)
        for (int i = 0; i < bmp.Width() * 3; ++i)
            bmp.ScanLine(y)[i] = std::uint8_t(y * 31 + i);
    TvkBitmap copy = bmp.Clone();
    for (int y = 0; y < bmp.Height(); ++y)
        for (int i = 0; i < bmp.Width() * 3; ++i)
            ASSERT_EQ(copy.ScanLine(y)[i], std::uint8_t(y * 31 + i)) << y << "," << i;
}

TEST(Bitmap, AbsurdSizesAreRefusedBeforeAllocating) {
    // kMaxBitmapSide + 1 is the first width past the limit; negative sides are refused as well.
    const std::tuple<int, int> bad[] = {{-1, 1}, {1, -1}, {kMaxBitmapSide + 1, 1}, {100000, 100000}};
    for (auto [w, h] : bad)
        EXPECT_THROW(TvkBitmap(w, h), EBitmapSize) << w << " x " << h;
    TvkBitmap bmp(4, 4);
    EXPECT_THROW(bmp.SetSize(100000, 100000), EBitmapSize);
    EXPECT_EQ(bmp.Width(), 4) << "a refused resize keeps the bitmap as it was";
}

TEST(Bitmap, EmptyBitmapHasNoRows) {
    // A zero width makes the height read 0 too, so an empty bitmap keeps neither side; SetSize
    // then gives it rows again.
    TvkBitmap bmp(0, 10);
    EXPECT_TRUE(bmp.Empty());
    EXPECT_EQ(bmp.Width(), 0);
    EXPECT_EQ(bmp.Height(), 0);
    bmp.SetSize(2, 2);
    EXPECT_FALSE(bmp.Empty());
}

} // namespace
