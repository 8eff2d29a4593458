/*
 * Encodes and decodes skin pictures and converts them to the 32-bit layouts the skin format uses.
 * DecodePicture reads the leading bytes and passes the data to the BMP, PNG or JPEG decoder.
 * CheckPictureSize refuses a picture by its claimed dimensions. WriteBmp and WritePng turn a 24-
 * or 32-bit bitmap back into file bytes through the little- and big-endian helpers and the chunk
 * writer. The conversions widen a picture to 32 bits through To32, choosing alpha per pixel, or
 * rewrite alpha in place on a bitmap that is already 32-bit.
 */
#include "paint/vkPicture.h"

#include <zlib.h>

#include <cstring>

namespace vk {

// ------------------------------------------------------------------ helpers

namespace {

// Writes v least significant byte first, the byte order of BMP header fields.
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
// Writes v most significant byte first, the order of PNG chunk lengths, header fields and
// checksums.
void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(v >> (8 * i)));
}

[[noreturn]] void Bad(const std::string& what) { throw EPictureError(what); }

} // namespace

// The checks run in a fixed order. Sizes of zero or less fail first with the plain error, then the
// absolute and caller limits raise EPictureTooLarge, then the plausibility ratio is tested. The ||
// stops before the product when either side exceeds kMaxPictureSide, so width * height is at most
// 2^30 when it is computed.
void CheckPictureSize(std::int64_t width, std::int64_t height, std::size_t dataBytes, std::int64_t maxRatio,
                      std::int64_t maxPixels) {
    if (width <= 0 || height <= 0) Bad("Picture has no pixels");
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > std::min(maxPixels, kMaxPicturePixels))
        throw EPictureTooLarge("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is too large");
    // Example: a PNG of 100 bytes that claims 1000 x 1000 pixels, at ratio 1100, gives 1,000,000 >
    // 110,000, so it is refused as implausible.
    if (maxRatio > 0 && width * height > std::int64_t(dataBytes) * maxRatio)
        Bad("Picture claims " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels but holds only " + std::to_string(dataBytes) + " bytes");
}

// Tests BMP, then PNG, then JPEG, each only when there are enough bytes for its signature. A JPEG
// must start with the start-of-image marker followed by the 0xFF of the next marker.
TPictureFormat SniffPictureFormat(TBytes d) {
    if (d.size() >= 2 && d[0] == 'B' && d[1] == 'M') return TPictureFormat::Bmp;
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (d.size() >= 8 && std::memcmp(d.data(), kPng, 8) == 0) return TPictureFormat::Png;
    if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return TPictureFormat::Jpeg;
    return TPictureFormat::Unknown;
}

TvkBitmap DecodePicture(TBytes data, TDecodeDepth depth, bool* sourceHasAlpha, std::int64_t maxPixels) {
    // Cleared first so that the JPEG path, which takes no alpha flag, reports no alpha.
    if (sourceHasAlpha) *sourceHasAlpha = false;
    switch (SniffPictureFormat(data)) {
    case TPictureFormat::Bmp: return ReadBmp(data, depth, sourceHasAlpha, maxPixels);
    case TPictureFormat::Png: return DecodePng(data, depth, sourceHasAlpha, maxPixels);
    case TPictureFormat::Jpeg: return DecodeJpeg(data, depth, maxPixels);
    default: Bad("Unknown picture format");
    }
}

// ------------------------------------------------------------------ BMP writer

std::vector<std::uint8_t> WriteBmp(const TvkBitmap& bmp) {
    // Writes a 14-byte file header and a 40-byte info header (54 bytes before the pixels). The
    // height is positive, so rows are stored bottom-up, which is why the loop below runs from the
    // last scan line to the first.
    const int bpp = static_cast<int>(bmp.PixelFormat());
    if (bpp != 24 && bpp != 32) Bad("Only 24- and 32-bit bitmaps are written as BMP");
    const std::size_t rowBytes = TvkBitmap::StrideFor(bmp.Width(), bmp.PixelFormat());
    const std::size_t pixelBytes = rowBytes * std::size_t(bmp.Height());
    std::vector<std::uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, std::uint32_t(54 + pixelBytes));
    PutLe32(out, 0);
    PutLe32(out, 54);
    PutLe32(out, 40);
    PutLe32(out, std::uint32_t(bmp.Width()));
    PutLe32(out, std::uint32_t(bmp.Height()));
    PutLe16(out, 1);
    PutLe16(out, std::uint16_t(bpp));
    // Compression 0: plain uncompressed rows.
    PutLe32(out, 0);
    PutLe32(out, std::uint32_t(pixelBytes));
    PutLe32(out, 2835); // 72 dpi
    PutLe32(out, 2835);
    // Zero colours used and zero important colours, so no palette follows the header.
    PutLe32(out, 0);
    PutLe32(out, 0);
    // Only Width * bytes-per-pixel bytes of each scan line are pixels, and the rest up to rowBytes
    // is written as zeros. For example, a 3-pixel 24-bit row uses 9 bytes and, with a 12-byte
    // stride, gets 3 zero bytes.
    const std::size_t used = std::size_t(bmp.Width()) * (bpp / 8);
    for (int y = bmp.Height() - 1; y >= 0; --y) {
        const std::uint8_t* row = bmp.ScanLine(y);
        out.insert(out.end(), row, row + used);
        out.insert(out.end(), rowBytes - used, 0);
    }
    return out;
}

// ------------------------------------------------------------------ PNG writer

namespace {

// A chunk is its big-endian body length, the four type letters, the body, then a CRC-32 over the
// type and body only. typeAt marks where the type starts so the CRC can begin there.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    PutBe32(out, std::uint32_t(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0L, out.data() + typeAt, uInt(4 + body.size()));
    PutBe32(out, std::uint32_t(crc));
}

} // namespace

std::vector<std::uint8_t> WritePng(const TvkBitmap& bmp) {
    const int bpp = static_cast<int>(bmp.PixelFormat());
    if ((bpp != 24 && bpp != 32) || bmp.Empty()) Bad("Only non-empty 24- and 32-bit bitmaps are written as PNG");
    const int channels = bpp / 8;
    // Each raw row is one filter byte plus the pixels; for example, 10 pixels of 32 bits give 41
    // bytes.
    const std::size_t rowBytes = 1 + std::size_t(bmp.Width()) * channels;
    std::vector<std::uint8_t> raw(rowBytes * std::size_t(bmp.Height()));
    for (int y = 0; y < bmp.Height(); ++y) {
        const std::uint8_t* src = bmp.ScanLine(y);
        std::uint8_t* dst = raw.data() + rowBytes * std::size_t(y);
        *dst++ = 0; // no filter
        for (int x = 0; x < bmp.Width(); ++x, src += channels, dst += channels) {
            // The bitmap holds B, G, R(, A) and PNG wants R, G, B(, A), so the first and third
            // bytes swap.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            if (channels == 4) dst[3] = src[3];
        }
    }
    // compressBound gives zlib's worst-case output size. compress2 then lowers packedSize to the
    // real length, which the resize keeps.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> idat(packedSize);
    if (compress2(idat.data(), &packedSize, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        Bad("PNG compression failed");
    idat.resize(packedSize);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> ihdr;
    PutBe32(ihdr, std::uint32_t(bmp.Width()));
    PutBe32(ihdr, std::uint32_t(bmp.Height()));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then compression, filter and interlace method,
    // all 0.
    ihdr.insert(ihdr.end(), {8, std::uint8_t(channels == 4 ? 6 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", idat);
    PutChunk(out, "IEND", {});
    return out;
}

// ------------------------------------------------------------------ conversions

namespace {

// Widens an 8-bit grey or 24-bit bitmap to 32 bits. It builds each pixel's low 24 bits and lets
// rule choose the alpha byte. A bitmap that is already 32-bit is returned as it is, and rule is
// never called.
template <typename PixelRule>
TvkBitmap To32(TvkBitmap bmp, PixelRule rule) {
    if (bmp.PixelFormat() == TPixelFormat::pf32bit) return bmp;
    TvkBitmap out(bmp.Width(), bmp.Height(), TPixelFormat::pf32bit);
    const bool gray = bmp.PixelFormat() == TPixelFormat::pf8bit;
    for (int y = 0; y < bmp.Height(); ++y) {
        const std::uint8_t* src = bmp.ScanLine(y);
        std::uint32_t* dst = out.Row32(y);
        for (int x = 0; x < bmp.Width(); ++x) {
            // Grey g is copied to all three colour bytes, so 0x40 becomes 0x404040. Any other
            // format is read as three bytes per pixel, with B in the lowest byte.
            const std::uint32_t bgr = gray ? std::uint32_t(src[x]) * 0x010101u
                                           : std::uint32_t(src[3 * x]) | (std::uint32_t(src[3 * x + 1]) << 8) |
                                                 (std::uint32_t(src[3 * x + 2]) << 16);
            dst[x] = rule(bgr);
        }
    }
    return out;
}

} // namespace

TvkBitmap ConvertToKeyed32(TvkBitmap bmp) {
    // In pixel order fuchsia is 0xFF00FF as well (red and blue both 255).
    return To32(std::move(bmp), [](std::uint32_t bgr) { return bgr == 0xFF00FFu ? 0x00FF00FFu : bgr | 0xFF000000u; });
}

// Only the low 24 bits are compared, so fuchsia with any alpha becomes the key. Bitmaps in other
// formats are left untouched.
void ApplyKeyColour(TvkBitmap& bmp) {
    if (bmp.PixelFormat() != TPixelFormat::pf32bit) return;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint32_t* row = bmp.Row32(y);
        for (int x = 0; x < bmp.Width(); ++x)
            if ((row[x] & 0xFFFFFFu) == 0xFF00FFu) row[x] = 0x00FF00FFu;
    }
}

TvkBitmap ConvertToOpaque32(TvkBitmap bmp) {
    // A 32-bit bitmap is made opaque in place and keeps its colours; other formats go through
    // To32.
    if (bmp.PixelFormat() == TPixelFormat::pf32bit) {
        for (int y = 0; y < bmp.Height(); ++y) {
            std::uint32_t* row = bmp.Row32(y);
            for (int x = 0; x < bmp.Width(); ++x) row[x] |= 0xFF000000u;
        }
        return bmp;
    }
    return To32(std::move(bmp), [](std::uint32_t bgr) { return bgr | 0xFF000000u; });
}

// Only the exact value 0x00FFFFFF is cleared. White with any other alpha, and other colours with
// alpha 0, stay as they are.
void ClearTransparentWhite(TvkBitmap& bmp) {
    if (bmp.PixelFormat() != TPixelFormat::pf32bit) return;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint32_t* row = bmp.Row32(y);
        for (int x = 0; x < bmp.Width(); ++x)
            if (row[x] == 0x00FFFFFFu) row[x] = 0;
    }
}

} // namespace vk
