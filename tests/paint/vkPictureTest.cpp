/*
 * Tests the picture module: the BMP reader at each depth and row order, the PNG and BMP writers
 * read back, the key-colour conversions, the decoders on fixture files, and the refusal of broken
 * or oversized headers. BMP files are built in memory by MakeBmp with one field changed at a time,
 * and fixtures are read from the VK_FIXTURES directory. Px reads any decoded pixel as a
 * little-endian word, so every test compares B, G, R and A the same way.
 */
#include "paint/vkPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace vk;

namespace {

// Reads the whole fixture file into bytes; a file that fails to open gives an empty vector.
std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(VK_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A BMP file of any supported depth, rows given top-down as palette indices
// (4, 8 bits) or raw B, G, R(, A) bytes.
std::vector<std::uint8_t> MakeBmp(int w, int h, int bpp, bool topDown, const std::vector<std::uint32_t>& palette,
                                  const std::vector<std::vector<std::uint8_t>>& rows) {
    // Each row is padded to a multiple of 4 bytes. For 3 pixels that is ((3 × 24 + 31) / 32) × 4 =
    // 12 bytes at 24 bits, and 4 bytes at 4 bits.
    const std::size_t rowBytes = ((std::size_t(w) * bpp + 31) / 32) * 4;
    // Pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry.
    const std::size_t off = 54 + palette.size() * 4;
    std::vector<std::uint8_t> f(off + rowBytes * h);
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&f[at], &v, 4); };
    f[0] = 'B';
    f[1] = 'M';
    // These are the BMP fields: file size at 2, pixel offset at 10, header size at 14, width at
    // 18, height at 22, planes at 26, bits per pixel at 28 and palette count at 46. Fields not set
    // stay zero, so there is no compression.
    put32(2, std::uint32_t(f.size()));
    put32(10, std::uint32_t(off));
    put32(14, 40);
    put32(18, std::uint32_t(w));
    // A negative height marks a file stored top-down; otherwise the last row comes first in the
    // file.
    put32(22, std::uint32_t(topDown ? -h : h));
    f[26] = 1;
    f[28] = std::uint8_t(bpp);
    put32(46, std::uint32_t(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) put32(54 + 4 * i, palette[i]);
    for (int y = 0; y < h; ++y) {
        const int fileRow = topDown ? y : h - 1 - y;
        // Only the given bytes are copied; the padding stays zero from the vector's construction.
        std::memcpy(&f[off + rowBytes * fileRow], rows[y].data(), rows[y].size());
    }
    return f;
}

// A pixel as a word with byte 0 lowest: B, G and R, plus A in the top byte only for 4-byte
// formats.
std::uint32_t Px(const TvkBitmap& b, int x, int y) {
    const std::uint8_t* p = b.ScanLine(y) + x * b.BytesPerPixel();
    return p[0] | (p[1] << 8) | (p[2] << 16) | (b.BytesPerPixel() == 4 ? std::uint32_t(p[3]) << 24 : 0);
}

struct BmpCase {
    const char* name;
    int bpp;
    bool topDown;
};

class ReadBmpDepths : public testing::TestWithParam<BmpCase> {};

// The same 3 × 2 colours are encoded at each depth. At 4 and 8 bits the palette holds the colours
// and a pixel's index is y * 3 + x. At 4 bits two pixels share a byte, high nibble first, so row 1
// (indices 3, 4, 5) is the bytes 0x34 and 0x50.
TEST_P(ReadBmpDepths, GivesTheSamePixelsWhateverTheDepthAndRowOrder) {
    const auto& c = GetParam();
    // 3 x 2 pixels as they lie in memory (blue in the low byte).
    const std::uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x123456}};
    std::vector<std::uint32_t> palette;
    std::vector<std::vector<std::uint8_t>> rows(2);
    if (c.bpp <= 8) palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x123456};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const int index = y * 3 + x;
            const std::uint32_t bgr = colours[y][x];
            if (c.bpp == 8) rows[y].push_back(std::uint8_t(index));
            if (c.bpp == 4) {
                if (x % 2 == 0) {
                    rows[y].push_back(std::uint8_t(index << 4));
                } else {
                    rows[y].back() |= std::uint8_t(index);
                }
            }
            if (c.bpp >= 24) {
                rows[y].push_back(std::uint8_t(bgr));
                rows[y].push_back(std::uint8_t(bgr >> 8));
                rows[y].push_back(std::uint8_t(bgr >> 16));
                if (c.bpp == 32) rows[y].push_back(0x80);
            }
        }
    const TvkBitmap bmp = ReadBmp(MakeBmp(3, 2, c.bpp, c.topDown, palette, rows));
    ASSERT_EQ(bmp.Width(), 3);
    ASSERT_EQ(bmp.Height(), 2);
    // Every depth but 32 decodes to 24-bit pixels.
    EXPECT_EQ(bmp.PixelFormat(), c.bpp == 32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Only the colour is compared here; the alpha of 32-bit files is checked on its own
            // below.
            EXPECT_EQ(Px(bmp, x, y) & 0xFFFFFF, colours[y][x]) << c.name << " " << x << "," << y;
        }
    if (c.bpp == 32) {
        EXPECT_EQ(Px(bmp, 0, 0) >> 24, 0x80u);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, ReadBmpDepths,
                         testing::Values(BmpCase{"4", 4, false}, BmpCase{"8", 8, false}, BmpCase{"8td", 8, true},
                                         BmpCase{"24", 24, false}, BmpCase{"24td", 24, true},
                                         BmpCase{"32", 32, false}));

// Each case patches one field of a valid 70-byte 2 × 2 file: depth, compression, width, height,
// pixel offset or header size. Each must raise EPictureError, not fail by reading out of bounds.
TEST(Pictures, BadBmpsAreClearErrors) {
    auto good = MakeBmp(2, 2, 24, false, {}, {std::vector<std::uint8_t>(6), std::vector<std::uint8_t>(6)});
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    for (Case c : {Case{"15 bits", 28, 15}, Case{"RLE on 24 bits", 30, 1}, Case{"huge width", 18, 0x7FFFFFFF},
                   Case{"tall and tiny", 22, 30000}, Case{"pixels past the end", 10, 1000}, Case{"header of 11 bytes", 14, 11}}) {
        auto bad = good;
        // The depth is patched as one byte, matching how MakeBmp writes it; the other fields are
        // 32-bit.
        if (c.at == 28) {
            bad[28] = std::uint8_t(c.value);
        } else {
            std::memcpy(&bad[c.at], &c.value, 4);
        }
        EXPECT_THROW(ReadBmp(bad), EPictureError) << c.what;
    }
    // Cut to 60 bytes, the headers are whole but only 6 of the 16 pixel bytes remain.
    EXPECT_THROW(ReadBmp(std::vector<std::uint8_t>(good.begin(), good.begin() + 60)), EPictureError);
    EXPECT_THROW(DecodePicture(std::vector<std::uint8_t>{'G', 'I', 'F', '8'}), EPictureError);
}

// Both writers must keep every byte, alpha included; the pixel at x 1, y 1 is 0x20406080 +
// 0x01010101 = 0x21416181.
TEST(Pictures, WritersReadBack) {
    TvkBitmap src(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) src.Row32(y)[x] = 0x10203040u * std::uint32_t(x + 1) + std::uint32_t(y) * 0x01010101u;
    const TvkBitmap png = DecodePng(WritePng(src));
    const TvkBitmap bmp = ReadBmp(WriteBmp(src));
    ASSERT_EQ(png.PixelFormat(), TPixelFormat::pf32bit);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(Px(png, x, y), src.Row32(y)[x]);
            EXPECT_EQ(Px(bmp, x, y), src.Row32(y)[x]);
        }
    TvkBitmap rgb(3, 2, TPixelFormat::pf24bit);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 9; ++i) rgb.ScanLine(y)[i] = std::uint8_t(i * 25 + y);
    const TvkBitmap png24 = DecodePng(WritePng(rgb));
    // Asking for Bits32 instead adds an opaque alpha of 0xFF to each pixel.
    EXPECT_EQ(png24.PixelFormat(), TPixelFormat::pf24bit); // no alpha in the file: 24-bit
    const TvkBitmap png32 = DecodePng(WritePng(rgb), TDecodeDepth::Bits32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(Px(png24, x, y), Px(rgb, x, y));
            EXPECT_EQ(Px(png32, x, y), Px(rgb, x, y) | 0xFF000000u);
        }
}

// The pixels are B, G, R bytes. Exactly B FF, G 00, R FF is the key and gets alpha 0, while the
// pixel with blue FE next to it stays opaque. ClearTransparentWhite zeroes only a white pixel
// whose alpha is 0; alpha 1, or any other colour, is left alone.
TEST(Pictures, KeyColourRules) {
    TvkBitmap rgb(3, 1, TPixelFormat::pf24bit);
    const std::uint8_t px[9] = {0xFF, 0x00, 0xFF, 0xFE, 0x00, 0xFF, 0x10, 0x20, 0x30};
    std::memcpy(rgb.ScanLine(0), px, 9);
    const TvkBitmap keyed = ConvertToKeyed32(rgb.Clone());
    EXPECT_EQ(keyed.Row32(0)[0], 0x00FF00FFu); // fuchsia keeps alpha 0
    EXPECT_EQ(keyed.Row32(0)[1], 0xFFFF00FEu);
    EXPECT_EQ(keyed.Row32(0)[2], 0xFF302010u);
    TvkBitmap decoded32 = ConvertToOpaque32(rgb.Clone());
    EXPECT_EQ(decoded32.Row32(0)[0], 0xFFFF00FFu); // JPEG textures have no key
    ApplyKeyColour(decoded32);
    EXPECT_EQ(decoded32.Row32(0)[0], 0x00FF00FFu);
    TvkBitmap alpha(3, 1);
    alpha.Row32(0)[0] = 0x00FFFFFFu;
    alpha.Row32(0)[1] = 0x01FFFFFFu;
    alpha.Row32(0)[2] = 0x00FF00FFu;
    ClearTransparentWhite(alpha);
    EXPECT_EQ(alpha.Row32(0)[0], 0u);
    EXPECT_EQ(alpha.Row32(0)[1], 0x01FFFFFFu);
    EXPECT_EQ(alpha.Row32(0)[2], 0x00FF00FFu);
}

// The transparent white at (0, 0) comes back as stored, so decoding does not clear it.
TEST(Pictures, PlatformDecodersGiveTheFixturePixels) {
    // The same files must give the same pixels natively and on Windows.
    const TvkBitmap own = DecodePicture(FixtureBytes("skins/Probe/OWN.PNG"));
    ASSERT_EQ(own.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(Px(own, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(Px(own, 1, 2), 0xFFFF00FFu);
    EXPECT_EQ(Px(own, 5, 3), 0x80C82828u); // R 200, G 40, B 40, alpha 128
    const TvkBitmap jpg = DecodePicture(FixtureBytes("skins/Probe/TEX.JPG"));
    ASSERT_EQ(jpg.Width(), 16);
    // 8 x 8 checkers of (200, 100, 50) and half of it. JPEG is lossy and the
    // colour planes are subsampled, so decoders differ by some steps.
    const std::uint8_t* p = jpg.ScanLine(4) + 3 * 12;
    EXPECT_NEAR(p[2], 200, 12);
    EXPECT_NEAR(p[1], 100, 12);
    EXPECT_NEAR(p[0], 50, 12);
}

TEST(Pictures, HostileHeadersAreRefusedBeforeAllocating) {
    // A PNG header claiming 30000 x 30000 pixels with a few bytes of data.
    auto png = WritePng(TvkBitmap(1, 1));
    // The IHDR width and height start at byte 16, after the signature and the chunk's length and
    // type. They are stored big-endian, and the chunk's checksum is left as it was.
    png[16] = 0; png[17] = 0; png[18] = 0x75; png[19] = 0x30;
    png[20] = 0; png[21] = 0; png[22] = 0x75; png[23] = 0x30;
    EXPECT_THROW(DecodePng(png), EPictureError); // CRC or size: an error, never gigabytes
    EXPECT_THROW(CheckPictureSize(30000, 30000, 100, 1100), EPictureError);
    EXPECT_THROW(CheckPictureSize(kMaxPictureSide + 1, 1, 1u << 30, 0), EPictureError);
    EXPECT_NO_THROW(CheckPictureSize(1000, 1000, 1000, 1100));
    auto truncated = FixtureBytes("skins/Probe/TEX.JPG");
    // A third of the file ends inside the compressed data.
    truncated.resize(truncated.size() / 3);
    // A cut JPEG may decode to grey rows or fail; under the sanitizers this
    // shows that neither reads past the data.
    try {
        const TvkBitmap partial = DecodeJpeg(truncated);
        EXPECT_EQ(partial.Width(), 16);
    } catch (const EPictureError&) {
    }
    EXPECT_THROW(DecodeJpeg(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0x00}), EPictureError);
}

// The frame header (SOF0..SOF15 but DHT, JPG and DAC) of a JPEG, as the offset
// of its height field.
std::size_t JpegSizeField(const std::vector<std::uint8_t>& jpg) {
    // Segments start after the 2-byte start marker. Each one's big-endian length counts its own
    // two length bytes, so the next starts 2 + length on. The height follows the marker, the
    // length and one precision byte, hence i + 5, and the width is the two bytes after it.
    for (std::size_t i = 2; i + 9 < jpg.size();) {
        if (jpg[i] != 0xFF) return 0;
        const std::uint8_t marker = jpg[i + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return i + 5;
        i += 2 + std::size_t(jpg[i + 2] << 8 | jpg[i + 3]);
    }
    return 0;
}

TEST(Pictures, SizeLimitsOfTheCallerAndOfJpegData) {
    // A 17 KB JPEG whose header claims 8192 x 8192 pixels: no genuine JPEG
    // packs 64 megapixels into so few bytes, so it is refused before decoding.
    auto jpg = FixtureBytes("skins/Probe/BIG.JPG");
    const std::size_t at = JpegSizeField(jpg);
    ASSERT_NE(at, 0u);
    // The height and width both become 0x2000, the 8192 the error must name.
    jpg[at] = 0x20, jpg[at + 1] = 0, jpg[at + 2] = 0x20, jpg[at + 3] = 0;
    try {
        DecodeJpeg(jpg);
        ADD_FAILURE() << "decoded";
    } catch (const EPictureError& e) {
        EXPECT_NE(std::string(e.what()).find("8192 x 8192"), std::string::npos) << e.what();
    }
    // A caller's limit refuses a genuine picture as too large, by its own type.
    const auto big = FixtureBytes("skins/Probe/BIG.JPG");
    const TvkBitmap whole = DecodePicture(big);
    const std::int64_t pixels = std::int64_t(whole.Width()) * whole.Height();
    // The limit counts pixels. One fewer than the picture has is refused with EPictureTooLarge;
    // exactly its count passes.
    EXPECT_THROW(DecodePicture(big, TDecodeDepth::Bits32, nullptr, pixels - 1), EPictureTooLarge);
    EXPECT_NO_THROW(DecodePicture(big, TDecodeDepth::Bits32, nullptr, pixels));
    // PNG and BMP obey the same limit: 40 × 30 = 1200 pixels.
    const auto png = WritePng(TvkBitmap(40, 30));
    EXPECT_THROW(DecodePicture(png, TDecodeDepth::Bits32, nullptr, 40 * 30 - 1), EPictureTooLarge);
    const auto bmp = WriteBmp(TvkBitmap(40, 30));
    EXPECT_THROW(DecodePicture(bmp, TDecodeDepth::Bits32, nullptr, 40 * 30 - 1), EPictureTooLarge);
    EXPECT_EQ(DecodePicture(bmp, TDecodeDepth::Bits32, nullptr, 40 * 30).Width(), 40);
}

} // namespace
