/*
 * Converts premultiplied floating-point TsgImage pictures into 32-bit or 24-bit TvkBitmap pixels
 * in several forms (key-colour transparency, a colour half above a mask half, straight or
 * premultiplied alpha, or composited onto a matte), and encodes 24-bit bitmaps as JPEG. Every
 * converter walks the picture row by row, reads four floats per pixel and writes one packed value
 * through Pack, which fixes the byte order they all share. Unpremultiply ties the keyed and masked
 * forms together: a visible pixel is never allowed to equal the key.
 */
#include "tools/skingen/sgPictures.h"

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace vk::skingen {

namespace {

std::uint8_t Byte(float v) { return std::uint8_t(std::clamp(int(std::lround(v * 255.f)), 0, 255)); }

// BGRA in memory, as TvkBitmap keeps 32-bit pixels.
std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Blue lands in the lowest byte and alpha in the highest, so Pack(255, 0, 255, 255) equals
    // kKeyPixel.
    return std::uint32_t(b) | std::uint32_t(g) << 8 | std::uint32_t(r) << 16 | std::uint32_t(a) << 24;
}

constexpr std::uint32_t kKeyPixel = 0xFFFF00FF; // fuchsia, opaque in a 32-bit picture

// Straight colour of a premultiplied pixel.
void Unpremultiply(const float* p, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    // A zero alpha divides by 1 instead, so there is no division by zero. For example, (0.25, 0,
    // 0.25, 0.5) straightens to bytes 128, 0, 128.
    const float a = p[3] > 0 ? p[3] : 1.f;
    r = Byte(p[0] / a);
    g = Byte(p[1] / a);
    b = Byte(p[2] / a);
    // A straight colour that lands on the key would read as transparent.
    if (r == 255 && g == 0 && b == 255) g = 1;
}

} // namespace

TvkBitmap ToKeyed(const TsgImage& img) {
    TvkBitmap out(img.Width(), img.Height());
    for (int y = 0; y < img.Height(); ++y) {
        const float* s = img.Row(y);
        std::uint32_t* d = out.Row32(y);
        for (int x = 0; x < img.Width(); ++x) {
            const float* p = s + x * 4;
            // Hard threshold: coverage below one half becomes the key and everything else turns
            // fully opaque, so soft edges become stair-stepped in this form.
            if (p[3] < 0.5f) {
                d[x] = kKeyPixel;
                continue;
            }
            std::uint8_t r, g, b;
            Unpremultiply(p, r, g, b);
            d[x] = Pack(r, g, b, 255);
        }
    }
    return out;
}

TvkBitmap ToMasked(const TsgImage& img, const TsgImage* interior) {
    const int w = img.Width(), h = img.Height();
    // The output is twice as tall: rows 0..h-1 carry the colour and rows h..2h-1 the mask for the
    // same pixel.
    TvkBitmap out(w, h * 2);
    for (int y = 0; y < h; ++y) {
        const float* s = img.Row(y);
        const float* in = interior ? interior->Row(y) : nullptr;
        std::uint32_t* top = out.Row32(y);
        std::uint32_t* mask = out.Row32(y + h);
        for (int x = 0; x < w; ++x) {
            const float* p = s + x * 4;
            // Without an interior picture no pixel counts as inside; interior is read at the same
            // row and column, so it must be at least as large as img.
            const bool inside = in && in[x * 4 + 3] >= 0.5f;
            // Alpha below one byte step counts as empty.
            if (p[3] < 1.f / 255.f) {
                // Nothing drawn: the element's own background inside, the parent outside.
                top[x] = inside ? Pack(0, 0, 0, 255) : kKeyPixel;
                mask[x] = Pack(255, 255, 255, 255);
                continue;
            }
            std::uint8_t r, g, b;
            Unpremultiply(p, r, g, b);
            top[x] = Pack(r, g, b, 255);
            // The mask is the inverse of coverage. Alpha 0.25 gives Byte 64 and mask 191, and a
            // fully opaque pixel gets mask 0.
            const std::uint8_t m = std::uint8_t(255 - Byte(p[3]));
            mask[x] = Pack(m, m, m, 255);
        }
    }
    return out;
}

TvkBitmap ToStraightAlpha(const TsgImage& img) {
    TvkBitmap out(img.Width(), img.Height());
    for (int y = 0; y < img.Height(); ++y) {
        const float* s = img.Row(y);
        std::uint32_t* d = out.Row32(y);
        for (int x = 0; x < img.Width(); ++x) {
            const float* p = s + x * 4;
            const std::uint8_t a = Byte(p[3]);
            // Testing the rounded byte rather than the float makes pixels that would round to
            // alpha 0 entirely zero, colour included.
            if (a == 0) {
                d[x] = 0;
                continue;
            }
            std::uint8_t r, g, b;
            Unpremultiply(p, r, g, b);
            d[x] = Pack(r, g, b, a);
        }
    }
    return out;
}

TvkBitmap ToPremultiplied(const TsgImage& img) {
    TvkBitmap out(img.Width(), img.Height());
    for (int y = 0; y < img.Height(); ++y) {
        const float* s = img.Row(y);
        std::uint32_t* d = out.Row32(y);
        for (int x = 0; x < img.Width(); ++x) {
            const float* p = s + x * 4;
            // The premultiplied floats are rounded directly, without straightening; rounding each
            // channel on its own can put a colour byte one above alpha, which the min clips.
            const std::uint8_t a = Byte(p[3]);
            // Colour bytes never exceed alpha, as a layered window expects.
            d[x] = Pack(std::min(Byte(p[0]), a), std::min(Byte(p[1]), a), std::min(Byte(p[2]), a), a);
        }
    }
    return out;
}

TvkBitmap ToOpaque24(const TsgImage& img, TColor matte) {
    const TsgRgba m = Rgb(matte);
    TvkBitmap out(img.Width(), img.Height(), TPixelFormat::pf24bit);
    for (int y = 0; y < img.Height(); ++y) {
        const float* s = img.Row(y);
        std::uint8_t* d = out.ScanLine(y);
        for (int x = 0; x < img.Width(); ++x) {
            const float* p = s + x * 4;
            // Premultiplied colour plus the matte weighted by the uncovered share. Half-covered
            // pure red (0.5, 0, 0, 0.5) over white gives R 255, G 128, B 128.
            const float k = 1 - p[3];
            // Channels are written blue, green, red, the byte order of a 24-bit scan line here.
            d[x * 3 + 0] = Byte(p[2] + m.b * k);
            d[x * 3 + 1] = Byte(p[1] + m.g * k);
            d[x * 3 + 2] = Byte(p[0] + m.r * k);
        }
    }
    return out;
}

TvkBitmap To24(const TvkBitmap& bmp32) {
    TvkBitmap out(bmp32.Width(), bmp32.Height(), TPixelFormat::pf24bit);
    for (int y = 0; y < bmp32.Height(); ++y) {
        const std::uint8_t* s = bmp32.ScanLine(y);
        std::uint8_t* d = out.ScanLine(y);
        // Copies the first three bytes of each four-byte pixel (blue, green, red) and drops alpha.
        for (int x = 0; x < bmp32.Width(); ++x) std::memcpy(d + x * 3, s + x * 4, 3);
    }
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const TvkBitmap& bmp24, int quality) {
    // Other formats are rejected up front, because each row is read as three bytes per pixel.
    if (bmp24.PixelFormat() != TPixelFormat::pf24bit) throw std::invalid_argument("EncodeJpeg wants a 24-bit bitmap");
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // libjpeg allocates and grows the output buffer itself; mem and memSize hold the finished data
    // after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(bmp24.Width());
    cinfo.image_height = JDIMENSION(bmp24.Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Optimised Huffman tables make the file smaller at some extra encoding cost.
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(std::size_t(bmp24.Width()) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const std::uint8_t* s = bmp24.ScanLine(int(cinfo.next_scanline));
        for (int x = 0; x < bmp24.Width(); ++x) {
            // Each row is reordered into the red-green-blue order that JCS_RGB expects.
            row[std::size_t(x) * 3 + 0] = s[x * 3 + 2]; // stored B, G, R
            row[std::size_t(x) * 3 + 1] = s[x * 3 + 1];
            row[std::size_t(x) * 3 + 2] = s[x * 3 + 0];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The bytes are copied out before the compressor is destroyed, and the libjpeg buffer is then
    // released with std::free.
    std::vector<std::uint8_t> bytes(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return bytes;
}

} // namespace vk::skingen
