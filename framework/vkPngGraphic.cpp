/*
 * Loads, saves, draws and turns into icons a TBitmap that keeps a PNG's alpha. Loading checks the
 * whole file before decoding and turns every failure into EInvalidGraphic with a PngLoadMessage
 * text. hasAlpha_ records whether the decoded picture is 32-bit with alpha, and it decides both
 * how Draw paints and whether SaveToStream keeps the alpha. Icons come from AlphaPicture, a 32-bit
 * copy, plus a monochrome mask of its zero-alpha pixels. RegisterPngGraphic adds the format,
 * recognising files by their first eight bytes.
 */
#include "framework/vkPngGraphic.h"

#include "paint/sZudevGraph.h"
#include "paint/vkPicture.h"
#include "paint/vkResample.h"
#include "paint/vkZudevDraw.h"
#include "vcl/vclGdi.h"
#include "vcl/vclStreams.h"

#include <cstring>
#include <vector>

namespace vk {
namespace {

// Compared with a file's first eight bytes in Recognise.
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// A monochrome bitmap: rows of bits, most significant first, each row a
// whole number of 16-bit words as the platform wants them.
TBitmapHandle MonochromeMask(const TvkBitmap& picture, bool (*transparent)(const std::uint8_t* pixel)) {
    const int width = picture.Width(), height = picture.Height();
    // Bytes per row, rounded up to whole 16-bit words. Example: width 20 → (35/16)·2 = 4 bytes;
    // width 16 → 2 bytes.
    const int stride = (width + 15) / 16 * 2;
    std::vector<std::uint8_t> bits(std::size_t(stride) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = picture.ScanLine(y);
        std::uint8_t* row = bits.data() + std::size_t(stride) * std::size_t(y);
        // Steps 4 bytes per pixel, so the picture must be 32-bit; both callers pass Opaque32
        // results. Example: x 10 sets bit 0x20 of byte 1.
        for (int x = 0; x < width; ++x, s += 4)
            if (transparent(s))
                row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
    }
    return TBitmapHandle(CreateBitmap(width, height, 1, 1, bits.data()));
}

TIconHandle IconOf(const TvkBitmap& color, const TBitmapHandle& mask) {
    // An empty handle when either bitmap is missing.
    if (!mask || !color.NativeHandle())
        return {};
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.Get();
    info.hbmColor = static_cast<HBITMAP>(color.NativeHandle());
    // Pending GDI work on the colour bitmap finishes before the icon is built from it.
    GdiFlush();
    return TIconHandle(CreateIconIndirect(&info));
}

TvkBitmap Opaque32(const TvkBitmap& picture) {
    // Always returns an independent copy; non-32-bit pictures are converted after cloning.
    if (picture.PixelFormat() == TPixelFormat::pf32bit)
        return picture.Clone();
    return ConvertToOpaque32(picture.Clone());
}

// The picture at another size: colour by whole pixels, alpha smoothly, so
// edges stay soft without the colours bleeding into each other.
TvkBitmap StretchedPicture(const TvkBitmap& picture, int width, int height) {
    // Colour is stretched whole-pixel over the full output first, alpha included.
    TvkBitmap out(width, height, TPixelFormat::pf32bit);
    StretchColorOnColor(out, Rect(0, 0, width, height), picture, Rect(0, 0, picture.Width(), picture.Height()));
    // Pictures narrower or lower than 2 pixels keep that alpha and skip resampling.
    if (picture.Width() < 2 || picture.Height() < 2)
        return out;
    TvkBitmap smooth;
    ResampleBitmap(picture, smooth, width, height, rfTriangle);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = smooth.ScanLine(y);
        std::uint8_t* d = out.ScanLine(y);
        // Only the alpha byte is taken from the triangle-filtered copy.
        for (int x = 0; x < width; ++x)
            d[4 * x + 3] = s[4 * x + 3];
    }
    return out;
}

} // namespace

TIconHandle CreateAlphaIcon(const TvkBitmap& picture) {
    if (picture.Empty())
        return {};
    const TvkBitmap color = Opaque32(picture);
    // The platform blends alpha icons by their colour's alpha; the mask
    // stays for the places that draw icons without it.
    return IconOf(color, MonochromeMask(color, [](const std::uint8_t* p) { return p[3] == 0; }));
}

TIconHandle CreateIconOnColor(const TvkBitmap& picture, TColor background) {
    if (picture.Empty())
        return {};
    const TvkBitmap source = Opaque32(picture);
    const int width = source.Width(), height = source.Height();
    TvkBitmap color(width, height, TPixelFormat::pf32bit);
    // The background as a pixel value: SwapRB of its RGB with the top byte cleared.
    const std::uint32_t fill = SwapRB(std::uint32_t(ColorToRGB(background))) & 0x00FFFFFF;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* d = color.Row32(y);
        for (int x = 0; x < width; ++x)
            d[x] = fill;
    }
    // Blends the picture over the solid fill with default options.
    ZudevDraw(Rect(0, 0, width, height), Rect(0, 0, width, height), color, source, {});
    // Masked pixels must be black in the colour part, and no alpha anywhere
    // so that the mask is what counts.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = source.ScanLine(y);
        std::uint32_t* d = color.Row32(y);
        for (int x = 0; x < width; ++x)
            d[x] = s[4 * x + 3] == 0 ? 0 : (d[x] & 0x00FFFFFF);
    }
    // The mask must come from the source, because the colour bitmap's alpha bytes are all zero by
    // now.
    return IconOf(color, MonochromeMask(source, [](const std::uint8_t* p) { return p[3] == 0; }));
}

void DrawAlphaPicture(TCanvas& canvas, const TRect& rect, const TvkBitmap& picture, bool reflection) {
    // Only non-empty 32-bit pictures are drawn, and only into a non-empty rect.
    if (picture.Empty() || picture.PixelFormat() != TPixelFormat::pf32bit || rect.IsEmpty())
        return;
    const int width = rect.Width(), height = rect.Height();
    TvkBitmap stretched;
    const TvkBitmap* source = &picture;
    // Stretches only when the size differs; source then points at the temporary.
    if (width != picture.Width() || height != picture.Height()) {
        stretched = StretchedPicture(picture, width, height);
        source = &stretched;
    }
    // Example: rect height 31 gives 15 extra rows below.
    const int below = reflection ? height / 2 : 0;
    TvkBitmap work(width, height + below, TPixelFormat::pf32bit);
    if (!work.NativeHandle())
        return;
    const HDC target = canvas.Handle();
    TMemoryDC dc(target);
    TSelectObject select(dc.Get(), static_cast<HBITMAP>(work.NativeHandle()));
    // Reads the canvas back, including the rows below that the reflection goes into.
    BitBlt(dc.Get(), 0, 0, width, height + below, target, rect.Left, rect.Top, SRCCOPY);
    // Bits are written directly next, so pending GDI work must be done first.
    GdiFlush();
    TZudevDrawOptions options;
    options.Reflection = reflection;
    ZudevDraw(Rect(0, 0, width, height), Rect(0, 0, width, height), work, *source, options);
    // Writes the whole area back, the reflection rows included.
    BitBlt(target, rect.Left, rect.Top, width, height + below, dc.Get(), 0, 0, SRCCOPY);
}

std::string PngLoadMessage(const TPngCheck& check) {
    // None gives an empty string; InvalidFormat and any unlisted value get the generic message.
    switch (check.Problem) {
    case TPngProblem::None: return {};
    case TPngProblem::CrcError: return "Cannot load image. CRC error found in PNG file.";
    case TPngProblem::UnknownCriticalChunk: return "Cannot load PNG image. Unexpected but critical chunk detected.";
    case TPngProblem::InvalidPalette: return "Cannot load image. Palette in PNG file is invalid.";
    case TPngProblem::InvalidColorType: return "Invalid color format in PNG file.";
    case TPngProblem::InvalidBitDepth: return "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
    case TPngProblem::BitDepthNotForColorType:
        return "Sample count per pixel does not correspond to the given color scheme.";
    case TPngProblem::MethodNotSupported: return "Cannot load image. " + check.Detail + " not supported for PNG files.";
    case TPngProblem::CompressionError: return "Cannot load image. Compression error found in PNG file.";
    case TPngProblem::DataTooShort: return "LZ77 decompression error.";
    case TPngProblem::ExtraCompressedData: return "Cannot load image. Extra compressed data found in PNG file.";
    case TPngProblem::InvalidFormat: break;
    }
    return "Cannot load image. Invalid or unexpected PNG image format.";
}

// ------------------------------------------------------------------ TPNGGraphic

void TPNGGraphic::Progress(TProgressStage stage, int percent, const std::string& message) {
    if (OnProgress)
        OnProgress(this, stage, percent, message);
}

void TPNGGraphic::LoadFromStream(TStream& stream) {
    Progress(TProgressStage::psStarting, 0, "Preparing...");
    // The whole stream is read into memory before any check.
    const std::vector<std::uint8_t> data = ReadPictureData(stream);
    const TPngCheck check = CheckPngFile(data);
    if (!check)
        throw EInvalidGraphic(PngLoadMessage(check));
    bool alpha = false;
    TvkBitmap pixels;
    // Too-large pictures keep their own message; other picture errors get the conversion message.
    try {
        pixels = DecodePng(data, TDecodeDepth::Natural, &alpha);
    } catch (const EPictureTooLarge& e) {
        throw EInvalidGraphic(e.what());
    } catch (const EPictureError&) {
        throw EInvalidGraphic("Color conversion failed. Could not find a proper method.");
    }
    Progress(TProgressStage::psRunning, 50, "Transfering...");
    // Alpha counts only when the decoded picture is 32-bit.
    hasAlpha_ = alpha && pixels.PixelFormat() == TPixelFormat::pf32bit;
    Replace(std::move(pixels));
    Progress(TProgressStage::psEnding, 100, "Transfering...");
}

void TPNGGraphic::SaveToStream(TStream& stream) {
    // Empty pictures cannot be saved.
    if (Empty())
        throw EInvalidGraphic("Cannot save an empty PNG image");
    GdiFlush();
    // Pictures with alpha, and 24-bit ones, go to WritePng unchanged.
    if (hasAlpha_ || PixelFormat() == TPixelFormat::pf24bit) {
        WritePictureData(stream, WritePng(Image()));
        return;
    }
    // A 32-bit picture without alpha goes out as a 24-bit file.
    TvkBitmap opaque(Width(), Height(), TPixelFormat::pf24bit);
    for (int y = 0; y < Height(); ++y) {
        const std::uint8_t* s = Image().ScanLine(y);
        std::uint8_t* d = opaque.ScanLine(y);
        // Keeps the first three bytes of every pixel and drops the fourth.
        for (int x = 0; x < Width(); ++x, s += 4, d += 3)
            std::memcpy(d, s, 3);
    }
    WritePictureData(stream, WritePng(opaque));
}

void TPNGGraphic::Assign(const TPersistent* source) {
    if (auto* png = dynamic_cast<const TPNGGraphic*>(source)) {
        // Self-assignment returns early; another TPNGGraphic is deep-copied, flags included.
        if (png == this)
            return;
        hasAlpha_ = png->hasAlpha_;
        reflected_ = png->reflected_;
        Replace(png->Empty() ? TvkBitmap() : png->Image().Clone());
        return;
    }
    // For other sources, alpha follows the pixel format alone and the reflection setting stays.
    TBitmap::Assign(source);
    hasAlpha_ = PixelFormat() == TPixelFormat::pf32bit;
}

void TPNGGraphic::SetReflected(std::uint8_t value) {
    // Any nonzero value becomes 1, so Changed fires only on a real switch.
    value = value ? 1 : 0;
    if (value == reflected_)
        return;
    reflected_ = value;
    Changed();
}

TvkBitmap TPNGGraphic::AlphaPicture() const {
    if (Empty())
        return {};
    // Pending GDI drawing is flushed before the copy.
    GdiFlush();
    return Opaque32(Image());
}

void TPNGGraphic::Draw(TCanvas& canvas, const TRect& rect) {
    if (Empty())
        return;
    // Pictures without alpha ignore the reflection setting.
    if (!hasAlpha_) {
        TBitmap::Draw(canvas, rect);
        return;
    }
    GdiFlush();
    DrawAlphaPicture(canvas, rect, Image(), reflected_ != 0);
}

// The caller owns the returned icon.
TIconHandle TPNGGraphic::MakeIcon() const { return CreateAlphaIcon(AlphaPicture()); }

TIconHandle TPNGGraphic::MakeIconOnColor(TColor background) const {
    return CreateIconOnColor(AlphaPicture(), background);
}

void RegisterPngGraphic() {
    // When "png" already maps to this class, nothing happens, so repeated calls register once.
    const TPictureFileFormat* known = TPicture::FormatOfExtension("png");
    if (known && known->GraphicClass == &TPNGGraphic::StaticClass())
        return;
    TPictureFileFormat format;
    format.Extension = "png";
    format.Description = "Portable network graphics (Vesperkit)";
    format.GraphicClass = &TPNGGraphic::StaticClass();
    format.Create = [] { return std::make_unique<TPNGGraphic>(); };
    format.Recognise = [](std::span<const std::uint8_t> head) {
        // Heads shorter than 8 bytes are never recognised.
        return head.size() >= 8 && std::memcmp(head.data(), kPngSignature, 8) == 0;
    };
    TPicture::RegisterFileFormat(std::move(format));
}

} // namespace vk
