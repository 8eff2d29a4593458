#include "vcl/vclImaging.h"

#include "paint/vkPicture.h"
#include "vcl/vclGdi.h"

#include <cstring>

namespace vk {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Decoders may give the rows they got from a cut file; a picture is taken
// only whole. A PNG is whole when its chunks reach the end chunk inside the data.
bool PngComplete(const std::vector<std::uint8_t>& data) {
    std::size_t at = 8;
    while (at + 12 <= data.size()) {
        const std::uint64_t length = BigEndian32(&data[at]);
        if (length > data.size() - at - 12)
            return false;
        if (std::memcmp(&data[at + 4], "IEND", 4) == 0)
            return true;
        at += 12 + std::size_t(length);
    }
    return false;
}

// A JPEG is whole when its end marker follows the start of its scan: the
// scan's data stuffs every 0xFF byte, so the marker cannot appear inside it.
bool JpegComplete(const std::vector<std::uint8_t>& data) {
    bool scan = false;
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        if (data[i] != 0xFF)
            continue;
        if (data[i + 1] == 0xDA)
            scan = true;
        else if (data[i + 1] == 0xD9 && scan)
            return true;
    }
    return false;
}

} // namespace

// ------------------------------------------------------------------ TRasterImage

void TRasterImage::TakePixels(TvkBitmap pixels) {
    if (pixels.PixelFormat() != TPixelFormat::pf32bit)
        pixels = ConvertToOpaque32(std::move(pixels));
    bitmap_.Replace(std::move(pixels));
    Changed();
}

void TRasterImage::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TRasterImage*>(source)) {
        if (other != this)
            TakePixels(other->bitmap_.Empty() ? TvkBitmap() : other->bitmap_.Image().Clone());
        return;
    }
    if (auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        TBitmap copy;
        copy.Assign(bitmap);
        copy.SetPixelFormat(TPixelFormat::pf32bit);
        TvkBitmap pixels = copy.Empty() ? TvkBitmap() : copy.Image().Clone();
        // What GDI drew leaves the fourth byte 0: such a bitmap is opaque.
        bool anyAlpha = false;
        for (int y = 0; y < pixels.Height() && !anyAlpha; ++y)
            for (int x = 0; x < pixels.Width() && !anyAlpha; ++x)
                anyAlpha = (pixels.Row32(y)[x] >> 24) != 0;
        if (!anyAlpha)
            pixels = ConvertToOpaque32(std::move(pixels));
        TakePixels(std::move(pixels));
        return;
    }
    TGraphic::Assign(source);
}

void TRasterImage::Draw(TCanvas& canvas, const TRect& rect) {
    if (Empty())
        return;
    // The platform blends colour already multiplied by alpha.
    const int width = Width(), height = Height();
    TvkBitmap blend(width, height, TPixelFormat::pf32bit);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = bitmap_.Image().ScanLine(y);
        std::uint8_t* d = blend.ScanLine(y);
        for (int x = 0; x < width; ++x, s += 4, d += 4) {
            const unsigned a = s[3];
            d[0] = std::uint8_t(s[0] * a / 255);
            d[1] = std::uint8_t(s[1] * a / 255);
            d[2] = std::uint8_t(s[2] * a / 255);
            d[3] = std::uint8_t(a);
        }
    }
    TMemoryDC dc;
    TSelectObject select(dc.Get(), static_cast<HBITMAP>(blend.NativeHandle()));
    const BLENDFUNCTION fn{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), dc.Get(), 0, 0, width, height, fn);
}

// ------------------------------------------------------------------ TPngImage

void TPngImage::LoadFromStream(TStream& stream) {
    const std::vector<std::uint8_t> data = ReadPictureData(stream);
    if (data.size() >= 8 && !PngComplete(data))
        throw EInvalidGraphic("PNG image is not valid: the file is truncated");
    bool alpha = false;
    TvkBitmap pixels = DecodeChecked("PNG", [&] { return DecodePng(data, TDecodeDepth::Bits32, &alpha); });
    hasAlpha_ = alpha;
    TakePixels(std::move(pixels));
}

void TPngImage::SaveToStream(TStream& stream) {
    if (Empty())
        throw EInvalidGraphic("Cannot save an empty PNG image");
    GdiFlush();
    if (hasAlpha_) {
        WritePictureData(stream, WritePng(bitmap_.Image()));
        return;
    }
    // Opaque pictures go out as 24-bit files, as they came in.
    TBitmap opaque;
    opaque.Assign(&bitmap_);
    opaque.SetPixelFormat(TPixelFormat::pf24bit);
    WritePictureData(stream, WritePng(opaque.Image()));
}

void TPngImage::Assign(const TPersistent* source) {
    TRasterImage::Assign(source);
    if (auto* png = dynamic_cast<const TPngImage*>(source))
        hasAlpha_ = png->hasAlpha_;
    else if (dynamic_cast<const TBitmap*>(source))
        hasAlpha_ = true; // a bitmap's fourth byte is kept as it is
}

// ------------------------------------------------------------------ TJPEGImage

void TJPEGImage::LoadFromStream(TStream& stream) {
    std::vector<std::uint8_t> data = ReadPictureData(stream);
    if (data.size() >= 3 && !JpegComplete(data))
        throw EInvalidGraphic("JPEG image is not valid: the file is truncated");
    TvkBitmap pixels = DecodeChecked("JPEG", [&] { return DecodeJpeg(data, TDecodeDepth::Bits32); });
    TakePixels(std::move(pixels));
    file_ = std::move(data);
}

void TJPEGImage::SaveToStream(TStream& stream) {
    if (file_.empty())
        throw EInvalidGraphic("Cannot save a JPEG image that was not read from a JPEG file");
    WritePictureData(stream, file_);
}

void TJPEGImage::Assign(const TPersistent* source) {
    TRasterImage::Assign(source);
    auto* jpeg = dynamic_cast<const TJPEGImage*>(source);
    file_ = jpeg ? jpeg->file_ : std::vector<std::uint8_t>();
}

} // namespace vk
