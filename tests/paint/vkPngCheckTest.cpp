/*
 * Tests CheckPngFile, which reports the first structural problem of a PNG along with its width,
 * height and whether it has alpha. TPngChunks builds files from a list of chunks and writes fresh
 * lengths and checksums in Bytes. A case can then break one header field, one chunk or the
 * compressed data and meet no other problem first. The table gives each built file the problem
 * expected, and the last test checks that every prefix of a valid file is refused.
 */
#include "paint/vkPngCheck.h"

#include "paint/vkPicture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace vk;

namespace {

using TBytesVec = std::vector<std::uint8_t>;

// Big-endian, as PNG stores lengths, sizes and checksums.
void Put32(TBytesVec& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

// A PNG file as a list of chunks, put together with correct checksums, so
// a case changes exactly the one thing it is about.
struct TPngChunks {
    // A chunk's four-letter type and its data, without the length and checksum that Bytes adds.
    struct TChunk {
        std::string Type;
        TBytesVec Data;
    };
    std::vector<TChunk> Chunks;

    static TPngChunks Of(const TBytesVec& file) {
        TPngChunks png;
        for (std::size_t at = 8; at + 12 <= file.size();) {
            const std::uint32_t length = (std::uint32_t(file[at]) << 24) | (std::uint32_t(file[at + 1]) << 16) |
                                         (std::uint32_t(file[at + 2]) << 8) | file[at + 3];
            png.Chunks.push_back({std::string(reinterpret_cast<const char*>(&file[at + 4]), 4),
                                  TBytesVec(file.begin() + std::ptrdiff_t(at + 8),
                                            file.begin() + std::ptrdiff_t(at + 8 + length))});
            at += 12 + length;
        }
        return png;
    }
    // A file of the given header fields and raw (filtered) image data.
    static TPngChunks Make(int width, int height, int depth, int colorType, const TBytesVec& raw,
                           int interlace = 0) {
        TPngChunks png;
        TBytesVec header;
        Put32(header, std::uint32_t(width));
        Put32(header, std::uint32_t(height));
        header.insert(header.end(), {std::uint8_t(depth), std::uint8_t(colorType), 0, 0, std::uint8_t(interlace)});
        png.Chunks.push_back({"IHDR", header});
        png.Chunks.push_back({"IDAT", Deflate(raw)});
        png.Chunks.push_back({"IEND", {}});
        return png;
    }
    // Compresses into a buffer of zlib's worst-case size, then shrinks it to what compress wrote.
    static TBytesVec Deflate(const TBytesVec& raw) {
        uLongf size = compressBound(uLong(raw.size()));
        TBytesVec out(size);
        compress(out.data(), &size, raw.data(), uLong(raw.size()));
        out.resize(size);
        return out;
    }
    // Returns the first chunk of that type, so edits go to the file's actual chunk; a missing type
    // throws.
    TChunk& Find(const std::string& type) {
        for (TChunk& c : Chunks)
            if (c.Type == type)
                return c;
        throw std::runtime_error("no chunk " + type);
    }
    // Inserts before the first chunk of that type; if there is none, nothing is inserted.
    void InsertBefore(const std::string& type, TChunk chunk) {
        for (std::size_t i = 0; i < Chunks.size(); ++i)
            if (Chunks[i].Type == type) {
                Chunks.insert(Chunks.begin() + std::ptrdiff_t(i), std::move(chunk));
                return;
            }
    }
    // The checksum covers the type and the data but not the length, so it starts at typeAt.
    TBytesVec Bytes() const {
        TBytesVec out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        for (const TChunk& c : Chunks) {
            Put32(out, std::uint32_t(c.Data.size()));
            const std::size_t typeAt = out.size();
            out.insert(out.end(), c.Type.begin(), c.Type.end());
            out.insert(out.end(), c.Data.begin(), c.Data.end());
            Put32(out, std::uint32_t(crc32(0, out.data() + typeAt, uInt(4 + c.Data.size()))));
        }
        return out;
    }
};

// 4 x 3 RGBA, every row filter 0.
TBytesVec RawRgba4x3() {
    TBytesVec raw;
    for (int y = 0; y < 3; ++y) {
        // Every row is a filter byte followed by 4 pixels × 4 bytes, 17 bytes in all, 51 for the
        // picture.
        raw.push_back(0);
        for (int x = 0; x < 16; ++x)
            raw.push_back(std::uint8_t(x * 16 + y));
    }
    return raw;
}

// A file from the module's own writer: 5 × 4, 32 bits, alpha 0x80.
TBytesVec WrittenPng() {
    TvkBitmap b(5, 4, TPixelFormat::pf32bit);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            b.Row32(y)[x] = 0x80000000u | std::uint32_t(x * 40 + y);
    return WritePng(b);
}

// File is a function, so each case builds its bytes afresh when run.
struct TProblemCase {
    const char* Name;
    std::function<TBytesVec()> File;
    TPngProblem Expected;
};

class PngCheckProblems : public testing::TestWithParam<TProblemCase> {};

// Only the problem is compared; size and alpha are tested on their own below.
TEST_P(PngCheckProblems, ReportsTheFirstProblem) {
    const TPngCheck check = CheckPngFile(GetParam().File());
    EXPECT_EQ(check.Problem, GetParam().Expected);
}

// Changes one byte of the IHDR data before the checksums are written, so the problem is that field
// and never a checksum.
TBytesVec WithHeaderByte(int at, std::uint8_t value) {
    TPngChunks png = TPngChunks::Make(4, 3, 8, 6, RawRgba4x3());
    png.Find("IHDR").Data[std::size_t(at)] = value;
    return png.Bytes();
}

const TProblemCase kProblemCases[] = {
    {"Whole", [] { return TPngChunks::Make(4, 3, 8, 6, RawRgba4x3()).Bytes(); }, TPngProblem::None},
    {"OurOwnWriter", WrittenPng, TPngProblem::None},
    {"NoSignature", [] { TBytesVec f = WrittenPng(); f[1] = 'Q'; return f; }, TPngProblem::InvalidFormat},
    {"CutInAChunk", [] { TBytesVec f = WrittenPng(); f.erase(f.end() - 20, f.end()); return f; }, TPngProblem::InvalidFormat},
    {"NoEndChunk", [] { TBytesVec f = WrittenPng(); f.erase(f.end() - 12, f.end()); return f; }, TPngProblem::InvalidFormat},
    {"ChecksumWrong", [] { TBytesVec f = WrittenPng(); f[8 + 8 + 13] ^= 1; return f; }, TPngProblem::CrcError},
    {"DataChecksumWrong",
     [] {
         TBytesVec f = WrittenPng();
         // The empty IEND chunk takes the last 12 bytes, so the byte before it ends the checksum
         // of the chunk ahead.
         f[f.size() - 12 - 1] ^= 0x40; // the last byte of the data chunk's checksum
         return f;
     },
     TPngProblem::CrcError},
    {"HeaderNotFirst",
     [] {
         TPngChunks png = TPngChunks::Make(4, 3, 8, 6, RawRgba4x3());
         // IDAT now comes first and IHDR second.
         std::swap(png.Chunks[0], png.Chunks[1]);
         return png.Bytes();
     },
     TPngProblem::InvalidFormat},
    {"ZeroWidth", [] { return WithHeaderByte(3, 0); }, TPngProblem::InvalidFormat},
    {"ColourType5", [] { return WithHeaderByte(9, 5); }, TPngProblem::InvalidColorType},
    {"Depth3", [] { return WithHeaderByte(8, 3); }, TPngProblem::InvalidBitDepth},
    {"RgbaOfDepth4", [] { return WithHeaderByte(8, 4); }, TPngProblem::BitDepthNotForColorType},
    {"PaletteOfDepth16",
     [] { return TPngChunks::Make(1, 1, 16, 3, {0, 0, 0}).Bytes(); },
     TPngProblem::BitDepthNotForColorType},
    {"CompressionMethod1", [] { return WithHeaderByte(10, 1); }, TPngProblem::MethodNotSupported},
    {"InterlaceMethod2", [] { return WithHeaderByte(12, 2); }, TPngProblem::MethodNotSupported},
    {"UnknownCriticalChunk",
     [] {
         TPngChunks png = TPngChunks::Make(4, 3, 8, 6, RawRgba4x3());
         // A type whose first letter is upper-case marks the chunk critical in PNG, and an unknown
         // critical chunk is a problem. The next case, starting lower-case, is ancillary and may
         // be skipped.
         png.InsertBefore("IDAT", {"ZZZZ", {1, 2, 3}});
         return png.Bytes();
     },
     TPngProblem::UnknownCriticalChunk},
    {"UnknownAncillaryChunkIsFine",
     [] {
         TPngChunks png = TPngChunks::Make(4, 3, 8, 6, RawRgba4x3());
         png.InsertBefore("IDAT", {"zzZz", {1, 2, 3}});
         return png.Bytes();
     },
     TPngProblem::None},
    {"PaletteMissing", [] { return TPngChunks::Make(2, 1, 8, 3, {0, 0, 0}).Bytes(); }, TPngProblem::InvalidPalette},
    {"PaletteNotWholeEntries",
     [] {
         TPngChunks png = TPngChunks::Make(2, 1, 8, 3, {0, 0, 0});
         // Four bytes are not a whole number of 3-byte palette entries.
         png.InsertBefore("IDAT", {"PLTE", {1, 2, 3, 4}});
         return png.Bytes();
     },
     TPngProblem::InvalidPalette},
    {"PaletteLongerThanTheDepth",
     [] {
         TPngChunks png = TPngChunks::Make(8, 1, 1, 3, {0, 0});
         // At 1 bit a pixel, only 2 entries can be used; 9 bytes hold 3.
         png.InsertBefore("IDAT", {"PLTE", TBytesVec(9, 7)});
         return png.Bytes();
     },
     TPngProblem::InvalidPalette},
    {"PaletteOfTwoColoursFine",
     [] {
         // The row is a filter byte and one byte of 8 one-bit pixels; 6 bytes are 2 entries, as
         // many as 1 bit allows.
         TPngChunks png = TPngChunks::Make(8, 1, 1, 3, {0, 0x5A});
         png.InsertBefore("IDAT", {"PLTE", TBytesVec(6, 7)});
         return png.Bytes();
     },
     TPngProblem::None},
    {"BrokenDeflate",
     [] {
         TPngChunks png = TPngChunks::Make(4, 3, 8, 6, RawRgba4x3());
         // Data that does not inflate gives CompressionError, not a short-data problem.
         png.Find("IDAT").Data = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF};
         return png.Bytes();
     },
     TPngProblem::CompressionError},
    {"DataShorterThanThePicture",
     [] {
         TBytesVec raw = RawRgba4x3();
         // Five bytes fewer than the 51 the header needs.
         raw.erase(raw.end() - 5, raw.end());
         return TPngChunks::Make(4, 3, 8, 6, raw).Bytes();
     },
     TPngProblem::DataTooShort},
    {"DataCutMidStream",
     [] {
         TPngChunks png = TPngChunks::Make(4, 3, 8, 6, RawRgba4x3());
         TBytesVec& data = png.Find("IDAT").Data;
         // The compressed stream is cut in half. This is reported as too short, not as broken
         // compression.
         data.erase(data.begin() + std::ptrdiff_t(data.size() / 2), data.end());
         return png.Bytes();
     },
     TPngProblem::DataTooShort},
    {"MoreDataThanThePicture",
     [] {
         TBytesVec raw = RawRgba4x3();
         // 17 more bytes, a whole extra row, after the picture's 51.
         raw.insert(raw.end(), 17, 0);
         return TPngChunks::Make(4, 3, 8, 6, raw).Bytes();
     },
     TPngProblem::ExtraCompressedData},
    {"BytesAfterTheStream",
     [] {
         TPngChunks png = TPngChunks::Make(4, 3, 8, 6, RawRgba4x3());
         // One byte after the end of the compressed stream counts as extra data too.
         png.Find("IDAT").Data.push_back(0);
         return png.Bytes();
     },
     TPngProblem::ExtraCompressedData},
    {"InterlacedSizedByPasses",
     [] {
         // 3 x 3 gray, 8-bit, in seven passes: the first 1 x 1, the second
         // and third empty, then 1 x 1, 2 x 1, 1 x 2 and 3 x 1.
         TBytesVec raw;
         // Each pass row is its filter byte plus its bytes, 15 bytes in all, and nothing for the
         // two empty passes.
         for (int rowBytes : {1, 1, 2, 1, 1, 3})
             raw.insert(raw.end(), std::size_t(1 + rowBytes), 0);
         return TPngChunks::Make(3, 3, 8, 0, raw, 1).Bytes();
     },
     TPngProblem::None},
    {"ChunkLongerThanTheFile",
     [] {
         TBytesVec f = WrittenPng();
         f[8] = 0x7F; // the header's length, far past the end
         return f;
     },
     TPngProblem::InvalidFormat},
};

// Case names are used as they stand, so they contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(PngCheck, PngCheckProblems, testing::ValuesIn(kProblemCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PngCheck, TellsSizeAndAlpha) {
    // Colour type 6 carries alpha. The check converts to true when the file has no problem.
    const TPngCheck rgba = CheckPngFile(TPngChunks::Make(4, 3, 8, 6, RawRgba4x3()).Bytes());
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba.Width, 4);
    EXPECT_EQ(rgba.Height, 3);
    EXPECT_TRUE(rgba.HasAlpha);

    TPngChunks gray = TPngChunks::Make(2, 1, 8, 0, {0, 1, 2});
    EXPECT_FALSE(CheckPngFile(gray.Bytes()).HasAlpha);
    // Grey without alpha gains it from a tRNS chunk.
    gray.InsertBefore("IDAT", {"tRNS", {0, 1}});
    EXPECT_TRUE(CheckPngFile(gray.Bytes()).HasAlpha);
}

TEST(PngCheck, NeverReadsPastTheData) {
    // Every prefix of a valid file: refused, never out of bounds (ASan watches).
    const TBytesVec file = WrittenPng();
    // Every length from 0 to one byte short of the whole file must be refused; the span views the
    // same bytes without copying them.
    for (std::size_t n = 0; n < file.size(); ++n)
        EXPECT_FALSE(CheckPngFile(std::span<const std::uint8_t>(file.data(), n))) << n;
}

} // namespace
