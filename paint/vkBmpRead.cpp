// Our own BMP reader. Files come from skins and from programs' own pictures,
// both untrusted: every header field is checked against the bytes given before
// anything is allocated, and the run-length decoder writes only inside the
// bitmap whatever its codes say.
//
// What is read:
//   header   12 bytes (OS/2 1.x: 16-bit sizes, 3-byte palette entries),
//            16..64 (OS/2 2.x, fields past the given size are zero),
//            40, 52, 56, 108, 124 (Windows)
//   depths   1, 4, 8 (palette), 16 (5-5-5, or any masks), 24, 32
//   coding   none; RLE8 on 8 bits, RLE4 on 4 bits; bit-field masks on 16 and
//            32 bits (32 bits only in the B, G, R, A layout)
#include "paint/vkPicture.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vk {

namespace {

// Compression codes of the file header.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kOs2Header = 64;

// A run of two bytes gives at most 255 pixels; a picture that claims many more
// pixels a byte than that is made of skips and is refused before allocation.
constexpr std::int64_t kRleMaxPixelsPerByte = 128;

std::uint32_t Le32(TBytes d, std::size_t at) {
    return std::uint32_t(d[at]) | (std::uint32_t(d[at + 1]) << 8) | (std::uint32_t(d[at + 2]) << 16) |
           (std::uint32_t(d[at + 3]) << 24);
}
std::uint16_t Le16(TBytes d, std::size_t at) { return std::uint16_t(d[at] | (d[at + 1] << 8)); }

[[noreturn]] void Bad(const std::string& what) { throw EPictureError(what); }

// One channel of a bit-field pixel, scaled to 8 bits.
struct TChannelMask {
    int shift = 0;
    std::uint32_t max = 0; // the channel's largest value; 0: no such channel

    explicit TChannelMask(std::uint32_t mask) {
        if (mask == 0)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        if (mask & (mask + 1))
            Bad("BMP picture has an unsupported colour layout"); // the bits are not contiguous
        max = mask;
    }
    std::uint8_t Of(std::uint32_t pixel) const {
        return max ? std::uint8_t((((pixel >> shift) & max) * 255 + max / 2) / max) : 0;
    }
};

struct TBmpLayout {
    std::int32_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t offBits = 0;
    std::array<std::uint32_t, 3> masks{}; // red, green, blue (16 bits)
    std::array<std::uint32_t, 256> palette{};
    std::size_t paletteCount = 0;
};

// Reads a field of a header that may be cut short (OS/2 2.x): missing fields are zero.
std::uint32_t HeaderField(TBytes d, std::uint32_t headerSize, std::uint32_t offset, int bytes) {
    if (offset + std::uint32_t(bytes) > headerSize)
        return 0;
    return bytes == 4 ? Le32(d, kFileHeader + offset) : Le16(d, kFileHeader + offset);
}

TBmpLayout ReadLayout(TBytes d, std::int64_t maxPixels) {
    if (d.size() < kFileHeader + kCoreHeader || d[0] != 'B' || d[1] != 'M')
        Bad("Not a BMP picture");
    TBmpLayout l;
    l.offBits = Le32(d, 10);
    const std::uint32_t headerSize = Le32(d, 14);
    const bool core = headerSize == kCoreHeader;
    if (!core && (headerSize < 16 || headerSize > 1024))
        Bad("BMP picture has an unsupported header (" + std::to_string(headerSize) + " bytes)");
    if (kFileHeader + std::size_t(headerSize) > d.size())
        Bad("BMP picture is truncated");
    std::uint16_t planes = 0;
    std::uint32_t colorsUsed = 0;
    std::int32_t rawHeight = 0;
    if (core) {
        l.width = Le16(d, 18);
        rawHeight = Le16(d, 20);
        planes = Le16(d, 22);
        l.bpp = Le16(d, 24);
    } else {
        l.width = static_cast<std::int32_t>(HeaderField(d, headerSize, 4, 4));
        rawHeight = static_cast<std::int32_t>(HeaderField(d, headerSize, 8, 4));
        planes = std::uint16_t(HeaderField(d, headerSize, 12, 2));
        l.bpp = HeaderField(d, headerSize, 14, 2);
        l.compression = HeaderField(d, headerSize, 16, 4);
        colorsUsed = HeaderField(d, headerSize, 32, 4);
    }
    if (planes != 1)
        Bad("BMP picture has " + std::to_string(planes) + " planes");
    if (l.bpp != 1 && l.bpp != 4 && l.bpp != 8 && l.bpp != 16 && l.bpp != 24 && l.bpp != 32)
        Bad("BMP pictures of " + std::to_string(l.bpp) + " bits per pixel are not supported");
    // OS/2 2.x numbers its own codings from 3 on (Huffman, 24-bit runs).
    const bool os2 = headerSize == kOs2Header || (headerSize < 40 && !core);
    const bool rle = (l.compression == kBiRle8 && l.bpp == 8) || (l.compression == kBiRle4 && l.bpp == 4);
    const bool bitfields = l.compression == kBiBitfields && !os2 && (l.bpp == 16 || l.bpp == 32);
    if (l.compression != kBiRgb && !rle && !bitfields)
        Bad("BMP pictures of this compression are not supported");

    l.topDown = rawHeight < 0;
    l.height = l.topDown ? -std::int64_t(rawHeight) : rawHeight;
    if (rle && l.topDown)
        Bad("BMP picture has top-down runs"); // the format defines runs bottom-up only
    CheckPictureSize(l.width, l.height, d.size(), rle ? kRleMaxPixelsPerByte : 0, maxPixels);
    if (l.offBits > d.size())
        Bad("BMP picture is truncated");

    // Masks follow a 40-byte header; later headers carry them inside.
    const std::size_t tableAt = kFileHeader + headerSize + (bitfields && headerSize < 52 ? 12 : 0);
    if (bitfields) {
        const std::size_t masksAt = kFileHeader + 40;
        if (masksAt + 12 > d.size())
            Bad("BMP picture is truncated");
        l.masks = {Le32(d, masksAt), Le32(d, masksAt + 4), Le32(d, masksAt + 8)};
        if (l.bpp == 32 && (l.masks[0] != 0x00FF0000u || l.masks[1] != 0x0000FF00u || l.masks[2] != 0x000000FFu))
            Bad("BMP picture has an unsupported colour layout");
        if (l.bpp == 16 && ((l.masks[0] | l.masks[1] | l.masks[2]) >> 16))
            Bad("BMP picture has an unsupported colour layout");
    } else if (l.bpp == 16) {
        l.masks = {0x7C00, 0x03E0, 0x001F};
    }

    if (l.bpp <= 8) {
        const std::size_t maxColors = std::size_t(1) << l.bpp;
        const std::size_t entry = core ? 3 : 4;
        if (core) {
            // The 1.x header has no count: the table fills the space before the pixels, up to the full set.
            const std::size_t room = l.offBits > tableAt ? (l.offBits - tableAt) / entry : 0;
            l.paletteCount = std::min(maxColors, room);
        } else {
            l.paletteCount = colorsUsed == 0 ? maxColors : std::min<std::size_t>(colorsUsed, maxColors);
        }
        if (tableAt + l.paletteCount * entry > l.offBits)
            Bad("BMP picture is truncated");
        for (std::size_t i = 0; i < l.paletteCount; ++i) {
            const std::size_t at = tableAt + entry * i;
            l.palette[i] = std::uint32_t(d[at]) | (std::uint32_t(d[at + 1]) << 8) | (std::uint32_t(d[at + 2]) << 16);
        }
    }
    return l;
}

// Run-length codes, bottom-up, into one palette index a byte laid out top-down.
// Pixels the codes skip keep index 0. Runs that reach past the right edge are
// cut there; codes that move past the top end the picture.
class TRleDecoder {
public:
    TRleDecoder(TBytes codes, int width, int height, int bpp)
        : codes_(codes), width_(width), height_(height), nibbles_(bpp == 4),
          indices_(std::size_t(width) * std::size_t(height), 0) {}

    std::vector<std::uint8_t> Decode() {
        while (y_ < height_) {
            if (at_ + 2 > codes_.size())
                Bad("BMP picture is truncated");
            const std::uint8_t count = codes_[at_];
            const std::uint8_t value = codes_[at_ + 1];
            at_ += 2;
            if (count > 0) {
                Run(count, value);
                continue;
            }
            switch (value) {
            case 0: // end of line
                x_ = 0;
                ++y_;
                break;
            case 1: // end of picture
                return std::move(indices_);
            case 2: // skip right and up
                if (at_ + 2 > codes_.size())
                    Bad("BMP picture is truncated");
                x_ = std::min(x_ + codes_[at_], width_);
                y_ += codes_[at_ + 1];
                at_ += 2;
                break;
            default: Literal(value);
            }
        }
        return std::move(indices_);
    }

private:
    void Put(std::uint8_t index) {
        if (x_ < width_)
            indices_[std::size_t(height_ - 1 - y_) * std::size_t(width_) + std::size_t(x_++)] = index;
    }
    void Run(int count, std::uint8_t value) {
        for (int i = 0; i < count && x_ < width_; ++i)
            Put(nibbles_ ? std::uint8_t(i & 1 ? value & 0x0F : value >> 4) : value);
    }
    // Pixels given one by one, padded to a whole number of 16-bit words.
    void Literal(int count) {
        const std::size_t bytes = nibbles_ ? (std::size_t(count) + 1) / 2 : std::size_t(count);
        if (at_ + bytes > codes_.size())
            Bad("BMP picture is truncated");
        for (int i = 0; i < count; ++i) {
            const std::uint8_t b = codes_[at_ + (nibbles_ ? std::size_t(i) / 2 : std::size_t(i))];
            Put(nibbles_ ? std::uint8_t(i & 1 ? b & 0x0F : b >> 4) : b);
        }
        at_ += (bytes + 1) & ~std::size_t(1);
    }

    TBytes codes_;
    int width_, height_;
    bool nibbles_;
    std::vector<std::uint8_t> indices_;
    std::size_t at_ = 0;
    int x_ = 0, y_ = 0;
};

} // namespace

TvkBitmap ReadBmp(TBytes d, TDecodeDepth depth, bool* sourceHasAlpha, std::int64_t maxPixels) {
    const TBmpLayout l = ReadLayout(d, maxPixels);
    const int width = l.width;
    const int height = int(l.height);

    // Rows as they lie in the file, or palette indices a byte decoded from runs (top-down).
    std::vector<std::uint8_t> decoded;
    const std::uint8_t* pixels = d.data() + l.offBits;
    std::size_t rowBytes = ((std::size_t(width) * std::size_t(l.bpp) + 31) / 32) * 4;
    int bpp = l.bpp;
    bool topDown = l.topDown;
    if (l.compression == kBiRle8 || l.compression == kBiRle4) {
        decoded = TRleDecoder(d.subspan(l.offBits), width, height, l.bpp).Decode();
        pixels = decoded.data();
        rowBytes = std::size_t(width);
        bpp = 8;
        topDown = true;
    } else if (rowBytes * std::size_t(height) > d.size() - l.offBits) {
        Bad("BMP picture is truncated");
    }

    if (sourceHasAlpha)
        *sourceHasAlpha = bpp == 32;
    const bool out32 = bpp == 32 || depth == TDecodeDepth::Bits32;
    const int outBytes = out32 ? 4 : 3;
    const TChannelMask red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]);
    TvkBitmap bmp(width, height, out32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
    for (int y = 0; y < height; ++y) {
        const int fileRow = topDown ? y : height - 1 - y;
        const std::uint8_t* src = pixels + std::size_t(fileRow) * rowBytes;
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
        case 16:
            for (int x = 0; x < width; ++x, src += 2, dst += outBytes) {
                const std::uint32_t v = std::uint32_t(src[0]) | (std::uint32_t(src[1]) << 8);
                dst[0] = blue.Of(v);
                dst[1] = green.Of(v);
                dst[2] = red.Of(v);
                if (out32)
                    dst[3] = 0xFF;
            }
            break;
        default:
            for (int x = 0; x < width; ++x, dst += outBytes) {
                unsigned index;
                if (bpp == 8)
                    index = src[x];
                else if (bpp == 4)
                    index = x & 1 ? src[x / 2] & 0x0F : src[x / 2] >> 4;
                else
                    index = (src[x / 8] >> (7 - (x & 7))) & 1;
                const std::uint32_t c = index < l.paletteCount ? l.palette[index] : 0;
                dst[0] = std::uint8_t(c);
                dst[1] = std::uint8_t(c >> 8);
                dst[2] = std::uint8_t(c >> 16);
                if (out32)
                    dst[3] = 0xFF;
            }
        }
    }
    return bmp;
}

} // namespace vk
