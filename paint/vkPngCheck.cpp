/*
 * Validates a PNG file's structure without decoding its pixels. CheckPngFile walks the chunks in
 * order and checks lengths, letters and CRCs. It requires IHDR first, a valid colour type and
 * depth, the palette rules and one unbroken run of IDAT chunks, and joins all IDAT bodies into one
 * buffer. From the header, RawSize derives how many filtered bytes the picture needs.
 * CheckImageData then inflates the joined stream, only counting the output, and requires exactly
 * that size. The first failure returns through Fail with its problem code; success returns the
 * size and alpha flag collected along the way.
 */
#include "paint/vkPngCheck.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <vector>

namespace vk {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool Named(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Bit 5 of the first type letter is clear for an upper-case letter, which PNG uses to mark a chunk
// that a decoder must understand.
bool Critical(const std::uint8_t* type) { return (type[0] & 0x20) == 0; }

// Samples per pixel; 0 marks a colour type that PNG does not define.
int SamplesOf(int colorType) {
    switch (colorType) {
    case 0: return 1; // gray
    case 2: return 3; // RGB
    case 3: return 1; // palette index
    case 4: return 2; // gray + alpha
    case 6: return 4; // RGBA
    default: return 0;
    }
}

// Called after the depth is known to be 1, 2, 4, 8 or 16. Grey takes any of these, palette at most
// 8, and the colour types with several samples 8 or 16.
bool DepthAllowed(int colorType, int depth) {
    switch (colorType) {
    case 0: return true;
    case 3: return depth <= 8;
    default: return depth >= 8;
    }
}

// Bytes of filtered image data: every row of every pass with its filter byte.
std::uint64_t RawSize(std::uint64_t width, std::uint64_t height, int bitsPerPixel, bool interlaced) {
    auto passBytes = [&](std::uint64_t w, std::uint64_t h) -> std::uint64_t {
        if (w == 0 || h == 0)
            return 0;
        // One filter byte per row plus the row's bits rounded up to whole bytes. For example, 10
        // pixels of 8-bit RGB (24 bits) give 1 + 30 = 31 bytes per row.
        return h * (1 + (w * std::uint64_t(bitsPerPixel) + 7) / 8);
    };
    if (!interlaced)
        return passBytes(width, height);
    // Adam7: starting column/row and step of each pass.
    static constexpr int kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static constexpr int kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    std::uint64_t total = 0;
    for (int p = 0; p < 7; ++p) {
        // A pass covers ceil((size - start) / step) pixels in each dimension, or 0 when the image
        // does not reach the start. A 1 x 1 image has only pass 0, and empty passes add no bytes.
        const std::uint64_t w = width > std::uint64_t(kStart[p][0]) ? (width - kStart[p][0] + kStep[p][0] - 1) / kStep[p][0] : 0;
        const std::uint64_t h = height > std::uint64_t(kStart[p][1]) ? (height - kStart[p][1] + kStep[p][1] - 1) / kStep[p][1] : 0;
        total += passBytes(w, h);
    }
    return total;
}

// Inflates the joined image data into a small scratch buffer, counting what
// comes out against what the picture needs.
TPngProblem CheckImageData(const std::vector<std::uint8_t>& compressed, std::uint64_t expected) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return TPngProblem::CompressionError;
    // Output goes to a 32 KiB buffer that is overwritten each round. Only the count matters, so
    // memory stays fixed whatever size the picture claims.
    std::array<std::uint8_t, 1 << 15> scratch;
    std::uint64_t produced = 0;
    std::size_t fed = 0;
    TPngProblem problem = TPngProblem::None;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (z.avail_in == 0 && fed < compressed.size()) {
            // Input is handed to zlib at most 1 MiB at a time, since avail_in is a uInt.
            const std::size_t piece = std::min<std::size_t>(compressed.size() - fed, 1u << 20);
            z.next_in = const_cast<Bytef*>(compressed.data() + fed);
            z.avail_in = uInt(piece);
            fed += piece;
        }
        z.next_out = scratch.data();
        z.avail_out = uInt(scratch.size());
        status = inflate(&z, Z_NO_FLUSH);
        produced += scratch.size() - z.avail_out;
        // Stops as soon as the output exceeds the expected size, without inflating the rest.
        if (produced > expected) {
            problem = TPngProblem::ExtraCompressedData;
            break;
        }
        if (status == Z_STREAM_END)
            break;
        // A buffer error after all input is consumed means the stream needs more data than the
        // file holds.
        if (status == Z_BUF_ERROR && z.avail_in == 0 && fed >= compressed.size()) {
            problem = TPngProblem::DataTooShort;
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            problem = TPngProblem::CompressionError;
            break;
        }
    }
    // After a clean end, the counts must match exactly, and no compressed bytes may remain, either
    // in zlib's buffer or not yet fed.
    if (problem == TPngProblem::None) {
        if (produced < expected)
            problem = TPngProblem::DataTooShort;
        else if (z.avail_in > 0 || fed < compressed.size())
            problem = TPngProblem::ExtraCompressedData;
    }
    // Reached on every path after a successful init, so zlib's state is released every time.
    inflateEnd(&z);
    return problem;
}

TPngCheck Fail(TPngProblem problem, std::string detail = {}) {
    TPngCheck check;
    check.Problem = problem;
    check.Detail = std::move(detail);
    return check;
}

} // namespace

TPngCheck CheckPngFile(std::span<const std::uint8_t> data) {
    // The file must hold the signature and at least one whole IHDR chunk: 12 bytes of length, type
    // and CRC plus a 13-byte body.
    if (data.size() < 8 + 25 || std::memcmp(data.data(), kSignature, 8) != 0)
        return Fail(TPngProblem::InvalidFormat);
    TPngCheck result;
    int colorType = -1, depth = 0;
    bool interlaced = false, sawPalette = false, sawData = false, dataEnded = false;
    std::vector<std::uint8_t> compressed;
    std::size_t at = 8;
    for (bool first = true;; first = false) {
        if (data.size() - at < 12)
            return Fail(TPngProblem::InvalidFormat);
        const std::uint32_t length = BigEndian32(&data[at]);
        // Comparing with data.size() - at - 12, which the check above keeps non-negative, avoids
        // overflowing at + length.
        if (length > 0x7FFFFFFFu || length > data.size() - at - 12)
            return Fail(TPngProblem::InvalidFormat);
        const std::uint8_t* type = &data[at + 4];
        const std::uint8_t* body = type + 4;
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z')))
                return Fail(TPngProblem::InvalidFormat);
        // The CRC covers the type and body, and the stored value follows the body. crc32(0,
        // nullptr, 0) gives zlib's starting value.
        if (crc32(crc32(0, nullptr, 0), type, uInt(length + 4)) != BigEndian32(body + length))
            return Fail(TPngProblem::CrcError);
        at += 12 + std::size_t(length);

        // IHDR must be the first chunk and may appear nowhere else.
        if (first != Named(type, "IHDR"))
            return Fail(TPngProblem::InvalidFormat);
        // Any other chunk after image data closes the IDAT run, so a later IDAT is refused.
        if (sawData && !Named(type, "IDAT"))
            dataEnded = true;
        if (Named(type, "IHDR")) {
            if (length != 13)
                return Fail(TPngProblem::InvalidFormat);
            const std::uint32_t width = BigEndian32(body), height = BigEndian32(body + 4);
            // This limit keeps the later int casts of width and height positive.
            if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
                return Fail(TPngProblem::InvalidFormat);
            depth = body[8];
            colorType = body[9];
            if (SamplesOf(colorType) == 0)
                return Fail(TPngProblem::InvalidColorType);
            if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)
                return Fail(TPngProblem::InvalidBitDepth);
            if (!DepthAllowed(colorType, depth))
                return Fail(TPngProblem::BitDepthNotForColorType);
            if (body[10] != 0)
                return Fail(TPngProblem::MethodNotSupported, "Compression method " + std::to_string(body[10]));
            if (body[11] != 0)
                return Fail(TPngProblem::MethodNotSupported, "Filter method " + std::to_string(body[11]));
            if (body[12] > 1)
                return Fail(TPngProblem::MethodNotSupported, "Interlace method " + std::to_string(body[12]));
            interlaced = body[12] == 1;
            result.Width = int(width);
            result.Height = int(height);
            result.HasAlpha = colorType == 4 || colorType == 6;
        } else if (Named(type, "PLTE")) {
            // A palette may appear once, before image data, with whole three-byte entries. It may
            // hold at most 2^depth entries for a palette image (16 for 4-bit) or 256 otherwise,
            // and is never allowed for grey types.
            if (sawPalette || sawData || length == 0 || length % 3 != 0 || length / 3 > (colorType == 3 ? (1u << depth) : 256u) ||
                colorType == 0 || colorType == 4)
                return Fail(TPngProblem::InvalidPalette);
            sawPalette = true;
        } else if (Named(type, "IDAT")) {
            if (dataEnded)
                return Fail(TPngProblem::InvalidFormat);
            if (colorType == 3 && !sawPalette)
                return Fail(TPngProblem::InvalidPalette);
            sawData = true;
            // IDAT bodies are concatenated because they form one zlib stream.
            compressed.insert(compressed.end(), body, body + length);
        } else if (Named(type, "tRNS")) {
            result.HasAlpha = true;
        } else if (Named(type, "IEND")) {
            // Bytes after IEND are not read.
            break;
        } else if (Critical(type)) {
            return Fail(TPngProblem::UnknownCriticalChunk);
        }
    }
    if (!sawData)
        return Fail(TPngProblem::InvalidFormat);
    // Bits per pixel are depth times samples; for example, 16-bit RGBA gives 64.
    const std::uint64_t expected = RawSize(std::uint64_t(result.Width), std::uint64_t(result.Height),
                                           depth * SamplesOf(colorType), interlaced);
    if (const TPngProblem problem = CheckImageData(compressed, expected); problem != TPngProblem::None)
        return Fail(problem);
    return result;
}

} // namespace vk
