// The BMP reader on the kinds programs' own pictures use: 1 and 16 bits,
// run-length codes, OS/2 headers; and on run-length streams built to break it.
#include "paint/vkPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vk;

namespace {

using TByteList = std::vector<std::uint8_t>;

// A BMP file put together field by field. Windows headers are 40 bytes unless
// headerSize says otherwise (masks then follow the 40-byte header); a 12-byte
// header is the OS/2 1.x one, with 16-bit sizes and 3-byte palette entries.
struct TBmpFileLayout {
    int width = 0;
    int height = 0; // negative: top-down
    int bpp = 8;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint32_t> masks;
    TByteList pixels; // exactly as stored after the tables
};

void Put(TByteList& f, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

TByteList BuildBmp(const TBmpFileLayout& s) {
    const bool core = s.headerSize == 12;
    const std::size_t entry = core ? 3 : 4;
    // Headers of 52 bytes and more carry the masks inside; a 40-byte one is followed by them.
    const bool masksInside = s.headerSize >= 52;
    const std::size_t tables = (masksInside ? 0 : s.masks.size() * 4) + s.palette.size() * entry;
    const std::size_t off = 14 + s.headerSize + tables;
    TByteList f(off);
    f[0] = 'B';
    f[1] = 'M';
    Put(f, 10, std::uint32_t(off), 4);
    Put(f, 14, s.headerSize, 4);
    if (core) {
        Put(f, 18, std::uint32_t(s.width), 2);
        Put(f, 20, std::uint32_t(s.height), 2);
        Put(f, 22, 1, 2);
        Put(f, 24, std::uint32_t(s.bpp), 2);
    } else {
        Put(f, 18, std::uint32_t(s.width), 4);
        Put(f, 22, std::uint32_t(s.height), 4);
        Put(f, 26, 1, 2);
        Put(f, 28, std::uint32_t(s.bpp), 2);
        if (s.headerSize >= 20)
            Put(f, 30, s.compression, 4);
        if (s.headerSize >= 36)
            Put(f, 46, std::uint32_t(s.palette.size()), 4);
    }
    std::size_t at = masksInside ? 14 + 40 : 14 + s.headerSize;
    for (std::uint32_t m : s.masks) {
        Put(f, at, m, 4);
        at += 4;
    }
    at = std::max(at, 14 + std::size_t(s.headerSize));
    for (std::uint32_t c : s.palette) {
        Put(f, at, c, int(entry));
        at += entry;
    }
    f.insert(f.end(), s.pixels.begin(), s.pixels.end());
    Put(f, 2, std::uint32_t(f.size()), 4);
    return f;
}

std::uint32_t Rgb(const TvkBitmap& b, int x, int y) {
    const std::uint8_t* p = b.ScanLine(y) + x * b.BytesPerPixel();
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
}

// Rows of colours top-down, as 0x00RRGGBB like the palette entries in the file.
using TRows = std::vector<std::vector<std::uint32_t>>;

void ExpectPixels(const TvkBitmap& bmp, const TRows& rows, const char* what) {
    ASSERT_EQ(bmp.Height(), int(rows.size())) << what;
    ASSERT_EQ(bmp.Width(), int(rows[0].size())) << what;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            EXPECT_EQ(Rgb(bmp, x, y), rows[std::size_t(y)][std::size_t(x)]) << what << " at " << x << "," << y;
}

constexpr std::uint32_t A = 0x102030, B = 0xA0B0C0, C = 0x00FF00, D = 0xFF00FF;

struct TBmpKind {
    const char* what;
    TBmpFileLayout layout;
    TRows expected;
};

std::vector<TBmpKind> Kinds() {
    return {
        // 1 bit, ten pixels: the row crosses a byte and is padded to four.
        {"1 bit",
         {10, 2, 1, 0, 40, {A, B}, {}, {0b10110000, 0b01000000, 0, 0, 0b01000000, 0b10000000, 0, 0}},
         {{A, B, A, A, A, A, A, A, B, A}, {B, A, B, B, A, A, A, A, A, B}}},
        // 16 bits without masks: 5-5-5, the top bit unused; 16 of 31 is 132 of 255.
        {"16 bits 5-5-5",
         {2, 2, 16, 0, 40, {}, {}, {0x1F, 0x00, 0x10, 0xC2, 0x00, 0x7C, 0xE0, 0x03}},
         {{0xFF0000, 0x00FF00}, {0x0000FF, 0x848484}}},
        // 16 bits 5-6-5 in bit fields; green 32 of 63 is 130 of 255.
        {"16 bits 5-6-5",
         {2, 1, 16, 3, 40, {}, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0x00, 0x04}},
         {{0xFF0000, 0x008200}}},
        // The same masks inside a 56-byte header.
        {"16 bits 5-6-5, long header",
         {2, 1, 16, 3, 56, {}, {0xF800, 0x07E0, 0x001F, 0}, {0x1F, 0x00, 0xE0, 0x07}},
         {{0x0000FF, 0x00FF00}}},
        // OS/2 1.x: 16-bit sizes, 3-byte palette entries.
        {"OS/2 8 bits",
         {3, 2, 8, 0, 12, {A, B, C, D}, {}, {3, 2, 1, 0, 0, 1, 2, 0}},
         {{A, B, C}, {D, C, B}}},
        {"OS/2 24 bits",
         {1, 2, 24, 0, 12, {}, {}, {0x30, 0x20, 0x10, 0, 0xC0, 0xB0, 0xA0, 0}},
         {{B}, {A}}},
        // OS/2 2.x header cut to 16 bytes: what it leaves out reads as zero.
        {"OS/2 2.x short header",
         {2, 1, 1, 0, 16, {A, B}, {}, {0b01000000, 0, 0, 0}},
         {{A, B}}},
        // RLE8, bottom row first: a run, an odd literal with its pad byte, end of
        // line; then a skip of one right and one up that leaves index 0 behind,
        // a run, end of picture.
        {"RLE8",
         {4, 3, 8, 1, 40, {A, B, C, D},
          {}, {1, 1, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 1, 3, 3, 0, 1}},
         {{A, D, D, D}, {A, A, A, A}, {B, B, C, D}}},
        // RLE4: a run alternates its two nibbles; a literal of three nibbles pads to a word.
        {"RLE4",
         {5, 2, 4, 2, 40, {A, B, C, D}, {},
          {5, 0x12, 0, 0, 0, 3, 0x32, 0x10, 0, 1}},
         {{D, C, B, A, A}, {B, C, B, C, B}}},
    };
}

TEST(BmpRead, KindsProgramsUseGiveTheirPixels) {
    for (const TBmpKind& k : Kinds()) {
        SCOPED_TRACE(k.what);
        for (TDecodeDepth depth : {TDecodeDepth::Natural, TDecodeDepth::Bits32}) {
            bool alpha = true;
            const TvkBitmap bmp = ReadBmp(BuildBmp(k.layout), depth, &alpha);
            EXPECT_FALSE(alpha) << k.what;
            EXPECT_EQ(bmp.PixelFormat(), depth == TDecodeDepth::Bits32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit)
                << k.what;
            ExpectPixels(bmp, k.expected, k.what);
            if (depth == TDecodeDepth::Bits32) {
                EXPECT_EQ(bmp.ScanLine(0)[3], 0xFF) << k.what;
            }
        }
    }
}

// Run-length codes that try to write outside the picture are cut at its edges.
TEST(BmpRead, RunsNeverLeaveThePicture) {
    struct Case {
        const char* what;
        TByteList codes;
        TRows expected; // 3 x 2
    };
    const Case cases[] = {
        {"run past the right edge", {255, 1, 0, 0, 2, 2, 0, 1}, {{C, C, A}, {B, B, B}}},
        {"literal past the right edge", {0, 5, 1, 2, 3, 1, 2, 0, 0, 1}, {{A, A, A}, {B, C, D}}},
        {"skip past the right edge, then a run", {0, 2, 200, 0, 4, 1, 0, 0, 1, 3, 0, 1},
         {{D, A, A}, {A, A, A}}},
        {"skip past the top ends the picture", {1, 3, 0, 2, 0, 200, 9, 1}, {{A, A, A}, {D, A, A}}},
        {"end of line past the top ends it too", {0, 0, 0, 0, 0, 0, 0, 0, 7, 1}, {{A, A, A}, {A, A, A}}},
        {"no end of picture after the last row", {3, 1, 0, 0, 3, 2, 0, 0}, {{C, C, C}, {B, B, B}}},
    };
    for (const Case& c : cases) {
        const TBmpFileLayout layout{3, 2, 8, 1, 40, {A, B, C, D}, {}, c.codes};
        ExpectPixels(ReadBmp(BuildBmp(layout)), c.expected, c.what);
    }
    // RLE4: the same for a run of nibbles and a literal.
    const TBmpFileLayout nibbles{3, 1, 4, 2, 40, {A, B, C, D}, {}, {0, 7, 0x12, 0x31, 0x23, 0x10, 200, 0x33, 0, 1}};
    ExpectPixels(ReadBmp(BuildBmp(nibbles)), {{B, C, D}}, "RLE4 literal past the right edge");
}

TEST(BmpRead, BrokenRunsAndHeadersAreClearErrors) {
    struct Case {
        const char* what;
        TBmpFileLayout layout;
    };
    const std::vector<std::uint32_t> pal{A, B};
    const Case cases[] = {
        {"stream ends inside a code", {3, 2, 8, 1, 40, pal, {}, {3, 1, 0}}},
        {"stream ends before the last row", {3, 2, 8, 1, 40, pal, {}, {3, 1, 0, 0}}},
        {"literal longer than the stream", {3, 2, 8, 1, 40, pal, {}, {0, 200, 1, 1}}},
        {"skip cut short", {3, 2, 8, 1, 40, pal, {}, {0, 2, 1}}},
        {"no codes at all", {3, 2, 8, 1, 40, pal, {}, {}}},
        {"top-down runs", {3, -2, 8, 1, 40, pal, {}, {0, 1}}},
        {"RLE8 on 4 bits", {3, 2, 4, 1, 40, pal, {}, {0, 1}}},
        {"RLE4 on 8 bits", {3, 2, 8, 2, 40, pal, {}, {0, 1}}},
        // A few bytes claiming a picture of 16 million pixels: refused before anything is allocated.
        {"huge picture of skips", {4096, 4096, 8, 1, 40, pal, {}, {0, 2, 255, 255, 0, 1}}},
        {"16-bit masks that overlap holes", {2, 1, 16, 3, 40, {}, {0xF00F, 0x0FF0, 0}, {0, 0, 0, 0}}},
        {"16-bit masks past 16 bits", {2, 1, 16, 3, 40, {}, {0xF0000, 0xFF0, 0xF}, {0, 0, 0, 0}}},
        {"bit fields on 8 bits", {2, 1, 8, 3, 40, pal, {0xE0, 0x1C, 0x03}, {0, 0, 0, 0}}},
        {"OS/2 2.x Huffman code", {8, 1, 1, 3, 64, pal, {}, {0, 0, 0, 0}}},
        {"OS/2 1.x without pixels", {3, 2, 8, 0, 12, pal, {}, {0, 0}}},
        {"15 bits", {2, 1, 15, 0, 40, {}, {}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(ReadBmp(BuildBmp(c.layout)), EPictureError) << c.what;
}

} // namespace
