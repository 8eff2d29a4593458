// PNG and JPEG decoding through libpng and libjpeg. Both libraries report
// errors by longjmp, so each decode runs in a function whose frame holds only
// plain C data between setjmp and the end of decoding; the bitmap lives in the
// caller and is sized before decoding starts.
#include "paint/vkPicture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <vector>

namespace vk {

// ------------------------------------------------------------------ PNG

namespace {


// Memory source for libpng: pos only grows and does not pass size.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

struct PngError {
    char message[200];
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Because pos never exceeds size, size - pos cannot underflow. A short file raises a libpng
    // error instead of reading past the data.
    if (count > src->size - src->pos) png_error(png, "PNG picture is truncated");
    std::memcpy(out, src->data + src->pos, count);
    src->pos += count;
}

// Formats the message into the caller's buffer, then jumps back to the setjmp in DecodePngC.
// libpng requires that this handler does not return.
void PngFail(png_structp png, png_const_charp msg) {
    auto* err = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(err->message, sizeof err->message, "PNG picture is damaged: %s", msg);
    png_longjmp(png, 1);
}

// Warnings are dropped.
void PngWarn(png_structp, png_const_charp) {}

struct PngHeader {
    png_uint_32 width = 0, height = 0;
    bool alpha = false;
};

// Called between reading the header and the rows: sizes the target and hands
// back row pointers. Throws nothing (errors come back as an empty vector).
struct PngTarget {
    TvkBitmap* bitmap;
    bool force32;
    bool hadAlpha;
    std::size_t dataSize;
    // The pixel limit passed to CheckPictureSize together with dataSize.
    std::int64_t maxPixels;
    std::vector<png_bytep> rows;
    std::string error;
    // Keeps the exception's kind across the C frame, so RaiseTargetError can throw the same type.
    bool tooLarge = false;
};

bool PreparePngTarget(PngTarget& t, const PngHeader& h) {
    try {
        // The size is checked against the data's length and maxPixels before any memory is taken.
        CheckPictureSize(h.width, h.height, t.dataSize, kPngMaxPixelsPerByte, t.maxPixels);
        t.hadAlpha = h.alpha;
        t.bitmap->SetSize(int(h.width), int(h.height),
                          h.alpha || t.force32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
        // One pointer per row into the bitmap's scan lines, so libpng writes pixels straight into
        // the bitmap, interlaced passes included.
        t.rows.resize(h.height);
        for (png_uint_32 y = 0; y < h.height; ++y) t.rows[y] = t.bitmap->ScanLine(int(y));
        return true;
    } catch (const EPictureTooLarge& e) {
        t.error = e.what();
        t.tooLarge = true;
        return false;
    } catch (const std::exception& e) {
        t.error = e.what();
        return false;
    }
}

// Returns 0 on success, 1 on a libpng error (message in err), 2 when the
// target could not be prepared (message in target.error).
int DecodePngC(PngSource* src, PngError* err, PngTarget* target) {
    // err travels as libpng's error pointer so PngFail can fill in its message.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, err, PngFail, PngWarn);
    // Returns 1 with an empty message, so DecodePng falls back to its generic text.
    if (!png) return 1;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 1;
    }
    // volatile keeps the value written after setjmp valid after a longjmp back here.
    volatile int result = 1;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, src, PngRead);
        // Chunk bounds: a hostile file cannot make libpng hold huge ancillary data.
        png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
        // 8u << 20 caps each ancillary chunk allocation at 8 MiB.
        png_set_chunk_malloc_max(png, 8u << 20);
        png_read_info(png, info);
        PngHeader h;
        h.width = png_get_image_width(png, info);
        h.height = png_get_image_height(png, info);
        const int colorType = png_get_color_type(png, info);
        const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        h.alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || trns;
        // The transforms give 8-bit BGR or BGRA rows in bitmap order. They expand palettes and
        // low-depth grey, turn tRNS into alpha, cut 16-bit channels to 8 and widen grey to RGB.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        // Opaque pictures decoded to 32 bits get a filler alpha of 0xFF after each pixel.
        if (!h.alpha && target->force32) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        // Guards the row width: after the transforms there must be 4 channels for 32-bit targets
        // and 3 otherwise, matching the format PreparePngTarget chooses.
        if (png_get_channels(png, info) != (h.alpha || target->force32 ? 4 : 3))
            png_error(png, "unexpected channel layout");
        if (!PreparePngTarget(*target, h)) {
            result = 2;
        } else {
            png_read_image(png, target->rows.data());
            png_read_end(png, nullptr);
            result = 0;
        }
    }
    // Reached after success, after a preparation failure and after a longjmp from any libpng
    // error, so the structures are freed on each of these paths.
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

// The error of a target that could not be prepared, as the type it was raised as.
[[noreturn]] void RaiseTargetError(const std::string& error, bool tooLarge) {
    if (tooLarge) throw EPictureTooLarge(error);
    throw EPictureError(error);
}

} // namespace

TvkBitmap DecodePng(TBytes data, TDecodeDepth depth, bool* sourceHasAlpha, std::int64_t maxPixels) {
    TvkBitmap bitmap;
    PngSource src{data.data(), data.size(), 0};
    PngError err{};
    PngTarget target{&bitmap, depth == TDecodeDepth::Bits32, false, data.size(), maxPixels, {}, {}};
    switch (DecodePngC(&src, &err, &target)) {
    case 0:
        if (sourceHasAlpha) *sourceHasAlpha = target.hadAlpha;
        return bitmap;
    case 2: RaiseTargetError(target.error, target.tooLarge);
    // A libpng error without a message, such as a failed creation, gets a generic one.
    default: throw EPictureError(err.message[0] ? err.message : "PNG picture could not be read");
    }
}

// ------------------------------------------------------------------ JPEG

namespace {

// mgr must stay the first member, because JpegFail casts cinfo->err back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 40];
};

// Replaces libjpeg's default exit: it formats the message and then jumps back to the setjmp in
// DecodeJpegC.
void JpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    char text[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, text);
    std::snprintf(err->message, sizeof err->message, "JPEG picture is damaged: %s", text);
    std::longjmp(err->jump, 1);
}

// Warnings and trace messages are discarded.
void JpegQuiet(j_common_ptr, int) {}

struct JpegTarget {
    TvkBitmap* bitmap;
    bool force32;
    std::size_t dataSize;
    std::int64_t maxPixels;
    std::string error;
    bool tooLarge = false;
};

bool PrepareJpegTarget(JpegTarget& t, JDIMENSION w, JDIMENSION h) {
    try {
        CheckPictureSize(w, h, t.dataSize, kJpegMaxPixelsPerByte, t.maxPixels);
        t.bitmap->SetSize(int(w), int(h), t.force32 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
        return true;
    } catch (const EPictureTooLarge& e) {
        t.error = e.what();
        t.tooLarge = true;
        return false;
    } catch (const std::exception& e) {
        t.error = e.what();
        return false;
    }
}

int DecodeJpegC(const std::uint8_t* data, std::size_t size, JpegError* err, JpegTarget* target) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = JpegFail;
    err->mgr.emit_message = JpegQuiet;
    // Created before setjmp, so jpeg_destroy_decompress below has a valid object after any jump.
    jpeg_create_decompress(&cinfo);
    volatile int result = 1;
    if (setjmp(err->jump) == 0) {
        jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
        jpeg_read_header(&cinfo, TRUE);
        // CMYK and YCCK pictures leave result at 1 with this message, so DecodeJpeg throws it as
        // an EPictureError.
        if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
            std::snprintf(err->message, sizeof err->message, "CMYK JPEG pictures are not supported");
        } else if (!PrepareJpegTarget(*target, cinfo.image_width, cinfo.image_height)) {
            result = 2;
        } else {
            // libjpeg-turbo's extended colour spaces write BGR or BGRA directly in the bitmap's
            // byte order.
            cinfo.out_color_space = target->force32 ? JCS_EXT_BGRA : JCS_EXT_BGR;
            jpeg_start_decompress(&cinfo);
            while (cinfo.output_scanline < cinfo.output_height) {
                // Decodes one scan line at a time, straight into the bitmap row.
                JSAMPROW row = target->bitmap->ScanLine(int(cinfo.output_scanline));
                jpeg_read_scanlines(&cinfo, &row, 1);
            }
            jpeg_finish_decompress(&cinfo);
            result = 0;
        }
    }
    jpeg_destroy_decompress(&cinfo);
    return result;
}

} // namespace

TvkBitmap DecodeJpeg(TBytes data, TDecodeDepth depth, std::int64_t maxPixels) {
    TvkBitmap bitmap;
    // An empty buffer is rejected before libjpeg sees it.
    if (data.empty()) throw EPictureError("JPEG picture is empty");
    JpegError err{};
    JpegTarget target{&bitmap, depth == TDecodeDepth::Bits32, data.size(), maxPixels, {}};
    switch (DecodeJpegC(data.data(), data.size(), &err, &target)) {
    case 0: return bitmap;
    case 2: RaiseTargetError(target.error, target.tooLarge);
    default: throw EPictureError(err.message[0] ? err.message : "JPEG picture could not be read");
    }
}

} // namespace vk
