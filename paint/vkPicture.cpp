#include "paint/vkPicture.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace vk {

// ------------------------------------------------------------------ helpers

namespace {

std::uint32_t Le32(TBytes d, std::size_t at) {
    return std::uint32_t(d[at]) | (std::uint32_t(d[at + 1]) << 8) | (std::uint32_t(d[at + 2]) << 16) |
           (std::uint32_t(d[at + 3]) << 24);
}
std::uint16_t Le16(TBytes d, std::size_t at) { return std::uint16_t(d[at] | (d[at + 1] << 8)); }

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(v >> (8 * i)));
}

[[noreturn]] void Bad(const std::string& what) { throw EPictureError(what); }

} // namespace

void CheckPictureSize(std::int64_t width, std::int64_t height, std::size_t dataBytes, std::int64_t maxRatio,
                      std::int64_t maxPixels) {
    if (width <= 0 || height <= 0) Bad("Picture has no pixels");
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > std::min(maxPixels, kMaxPicturePixels))
        throw EPictureTooLarge("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is too large");
    if (maxRatio > 0 && width * height > std::int64_t(dataBytes) * maxRatio)
        Bad("Picture claims " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels but holds only " + std::to_string(dataBytes) + " bytes");
}

TPictureFormat SniffPictureFormat(TBytes d) {
    if (d.size() >= 2 && d[0] == 'B' && d[1] == 'M') return TPictureFormat::Bmp;
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (d.size() >= 8 && std::memcmp(d.data(), kPng, 8) == 0) return TPictureFormat::Png;
    if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return TPictureFormat::Jpeg;
    return TPictureFormat::Unknown;
}

TvkBitmap DecodePicture(TBytes data, TDecodeDepth depth, bool* sourceHasAlpha, std::int64_t maxPixels) {
    if (sourceHasAlpha) *sourceHasAlpha = false;
    switch (SniffPictureFormat(data)) {
    case TPictureFormat::Bmp: return ReadBmp(data, depth, sourceHasAlpha, maxPixels);
    case TPictureFormat::Png: return DecodePng(data, depth, sourceHasAlpha, maxPixels);
    case TPictureFormat::Jpeg: return DecodeJpeg(data, depth, maxPixels);
    default: Bad("Unknown picture format");
    }
}

// ------------------------------------------------------------------ BMP

TvkBitmap ReadBmp(TBytes d, TDecodeDepth depth, bool* sourceHasAlpha, std::int64_t maxPixels) {
    if (d.size() < 14 + 40 || d[0] != 'B' || d[1] != 'M') Bad("Not a BMP picture");
    const std::uint32_t offBits = Le32(d, 10);
    const std::uint32_t headerSize = Le32(d, 14);
    if (headerSize < 40 || headerSize > 1024 || 14 + std::size_t(headerSize) > d.size())
        Bad("BMP picture has an unsupported header (" + std::to_string(headerSize) + " bytes)");
    const auto width = static_cast<std::int32_t>(Le32(d, 18));
    const auto rawHeight = static_cast<std::int32_t>(Le32(d, 22));
    const std::uint16_t planes = Le16(d, 26);
    const std::uint16_t bpp = Le16(d, 28);
    const std::uint32_t compression = Le32(d, 30);
    const std::uint32_t colorsUsed = Le32(d, 46);
    if (planes != 1) Bad("BMP picture has " + std::to_string(planes) + " planes");
    if (bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        Bad("BMP pictures of " + std::to_string(bpp) + " bits per pixel are not supported");
    // 32-bit files may name their masks; only the usual B, G, R, A layout is read.
    const bool bitfields = compression == 3 && bpp == 32;
    if (compression != 0 && !bitfields) Bad("Compressed BMP pictures are not supported");
    if (bitfields) {
        const std::size_t masksAt = headerSize >= 52 ? 14 + 40 : 14 + headerSize;
        if (masksAt + 12 > d.size() || Le32(d, masksAt) != 0x00FF0000u || Le32(d, masksAt + 4) != 0x0000FF00u ||
            Le32(d, masksAt + 8) != 0x000000FFu)
            Bad("BMP picture has an unsupported colour layout");
    }
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -std::int64_t(rawHeight) : rawHeight;
    CheckPictureSize(width, height, d.size(), 0, maxPixels);
    const std::size_t rowBytes = ((std::size_t(width) * bpp + 31) / 32) * 4;
    if (offBits > d.size() || rowBytes * std::size_t(height) > d.size() - offBits)
        Bad("BMP picture is truncated");

    std::array<std::uint32_t, 256> palette{};
    std::size_t paletteCount = 0;
    if (bpp <= 8) {
        const std::size_t maxColors = std::size_t(1) << bpp;
        paletteCount = colorsUsed == 0 ? maxColors : std::min<std::size_t>(colorsUsed, maxColors);
        const std::size_t at = 14 + headerSize + (compression == 3 ? 12 : 0);
        if (at + paletteCount * 4 > offBits) Bad("BMP picture is truncated");
        for (std::size_t i = 0; i < paletteCount; ++i) palette[i] = Le32(d, at + 4 * i) & 0xFFFFFFu;
    }

    if (sourceHasAlpha) *sourceHasAlpha = bpp == 32;
    const bool out32 = bpp == 32 || depth == TDecodeDepth::Bits32;
    const int outBytes = out32 ? 4 : 3;
    TvkBitmap bmp(width, int(height), out32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
    for (int y = 0; y < int(height); ++y) {
        const int fileRow = topDown ? y : int(height) - 1 - y;
        const std::uint8_t* src = d.data() + offBits + std::size_t(fileRow) * rowBytes;
        std::uint8_t* dst = bmp.ScanLine(y);
        switch (bpp) {
        case 32: std::memcpy(dst, src, std::size_t(width) * 4); break;
        case 24:
            if (!out32) {
                std::memcpy(dst, src, std::size_t(width) * 3);
                break;
            }
            for (int x = 0; x < width; ++x, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = 0xFF;
            }
            break;
        default:
            for (int x = 0; x < width; ++x, dst += outBytes) {
                const unsigned index = bpp == 8 ? src[x] : (x & 1 ? src[x / 2] & 0x0F : src[x / 2] >> 4);
                const std::uint32_t c = index < paletteCount ? palette[index] : 0;
                dst[0] = std::uint8_t(c);
                dst[1] = std::uint8_t(c >> 8);
                dst[2] = std::uint8_t(c >> 16);
                if (out32) dst[3] = 0xFF;
            }
        }
    }
    return bmp;
}

std::vector<std::uint8_t> WriteBmp(const TvkBitmap& bmp) {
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
    PutLe32(out, 0);
    PutLe32(out, std::uint32_t(pixelBytes));
    PutLe32(out, 2835); // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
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
    const std::size_t rowBytes = 1 + std::size_t(bmp.Width()) * channels;
    std::vector<std::uint8_t> raw(rowBytes * std::size_t(bmp.Height()));
    for (int y = 0; y < bmp.Height(); ++y) {
        const std::uint8_t* src = bmp.ScanLine(y);
        std::uint8_t* dst = raw.data() + rowBytes * std::size_t(y);
        *dst++ = 0; // no filter
        for (int x = 0; x < bmp.Width(); ++x, src += channels, dst += channels) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            if (channels == 4) dst[3] = src[3];
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> idat(packedSize);
    if (compress2(idat.data(), &packedSize, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        Bad("PNG compression failed");
    idat.resize(packedSize);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> ihdr;
    PutBe32(ihdr, std::uint32_t(bmp.Width()));
    PutBe32(ihdr, std::uint32_t(bmp.Height()));
    ihdr.insert(ihdr.end(), {8, std::uint8_t(channels == 4 ? 6 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", idat);
    PutChunk(out, "IEND", {});
    return out;
}

// ------------------------------------------------------------------ conversions

namespace {

template <typename PixelRule>
TvkBitmap To32(TvkBitmap bmp, PixelRule rule) {
    if (bmp.PixelFormat() == TPixelFormat::pf32bit) return bmp;
    TvkBitmap out(bmp.Width(), bmp.Height(), TPixelFormat::pf32bit);
    const bool gray = bmp.PixelFormat() == TPixelFormat::pf8bit;
    for (int y = 0; y < bmp.Height(); ++y) {
        const std::uint8_t* src = bmp.ScanLine(y);
        std::uint32_t* dst = out.Row32(y);
        for (int x = 0; x < bmp.Width(); ++x) {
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

void ApplyKeyColour(TvkBitmap& bmp) {
    if (bmp.PixelFormat() != TPixelFormat::pf32bit) return;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint32_t* row = bmp.Row32(y);
        for (int x = 0; x < bmp.Width(); ++x)
            if ((row[x] & 0xFFFFFFu) == 0xFF00FFu) row[x] = 0x00FF00FFu;
    }
}

TvkBitmap ConvertToOpaque32(TvkBitmap bmp) {
    if (bmp.PixelFormat() == TPixelFormat::pf32bit) {
        for (int y = 0; y < bmp.Height(); ++y) {
            std::uint32_t* row = bmp.Row32(y);
            for (int x = 0; x < bmp.Width(); ++x) row[x] |= 0xFF000000u;
        }
        return bmp;
    }
    return To32(std::move(bmp), [](std::uint32_t bgr) { return bgr | 0xFF000000u; });
}

void ClearTransparentWhite(TvkBitmap& bmp) {
    if (bmp.PixelFormat() != TPixelFormat::pf32bit) return;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint32_t* row = bmp.Row32(y);
        for (int x = 0; x < bmp.Width(); ++x)
            if (row[x] == 0x00FFFFFFu) row[x] = 0;
    }
}

} // namespace vk
