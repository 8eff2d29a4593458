/*
 * Holds pictures in memory and moves them between streams, files and GDI handles. ReadPictureData
 * takes the rest of a stream as a size-limited buffer. The format classes decode it: bitmaps
 * through ReadBmp, icons through a checked walk of the icon directory and the system's icon
 * loader. TPicture picks the class from the data's first bytes, then from the file extension,
 * using a format registry built on first use. TBitmap opens a memory DC only when its canvas needs
 * a handle, and SetSize, SetPixelFormat, Assign and the loaders swap pixels through Replace.
 * Changes go up through OnChange from a graphic to the picture holding it.
 */
#include "vcl/vclBitmap.h"

#include "paint/vkPicture.h"
#include "vcl/vclGdi.h"
#include "vcl/vclImaging.h"
#include "vcl/vclStreams.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vk {

// ------------------------------------------------------------------ reading pictures

std::vector<std::uint8_t> ReadPictureData(TStream& stream) {
    // Reads from the current position to the end: a 1000-byte stream at position 200 gives 800
    // bytes. Empty or oversized data throws before any buffer is allocated.
    const std::int64_t rest = stream.Size() - stream.Position();
    if (rest <= 0)
        throw EInvalidGraphic("The picture data is empty");
    if (rest > kMaxPictureFileBytes)
        throw EInvalidGraphic("The picture data is too large");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(rest));
    stream.ReadBuffer(data.data(), rest);
    return data;
}

void WritePictureData(TStream& stream, std::span<const std::uint8_t> data) {
    stream.WriteBuffer(data.data(), std::int64_t(data.size()));
}

// A decoder's EPictureError becomes EInvalidGraphic with the kind in front, so callers catch one
// exception type; other exceptions pass through unchanged.
TvkBitmap DecodeChecked(const char* kind, const std::function<TvkBitmap()>& decode) {
    try {
        return decode();
    } catch (const EPictureError& e) {
        throw EInvalidGraphic(std::string(kind) + " image is not valid: " + e.what());
    }
}

void TGraphic::SetTransparent(bool value) {
    if (value == transparent_)
        return;
    transparent_ = value;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange)
        OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead);
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const std::string& fileName) {
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

// ------------------------------------------------------------------ TBitmapCanvas

void TBitmapCanvas::CreateHandle() {
    // No DC is made for an empty bitmap, and an existing one is reused.
    if (memoryDc_ || bitmap_.Empty())
        return;
    memoryDc_ = CreateCompatibleDC(nullptr);
    if (!memoryDc_)
        return;
    NoteGdiObject(+1);
    // The DC's first bitmap is kept, so FreeContext can select it back and free the pixel store
    // before the DC is deleted.
    oldBitmap_ = SelectObject(memoryDc_, bitmap_.Handle());
    SetHandle(memoryDc_);
}

void TBitmapCanvas::FreeContext() {
    if (!memoryDc_)
        return;
    // The canvas is detached before its DC is destroyed.
    SetHandle(nullptr);
    SelectObject(memoryDc_, oldBitmap_);
    DeleteDC(memoryDc_);
    NoteGdiObject(-1);
    memoryDc_ = nullptr;
}

// ------------------------------------------------------------------ TBitmap

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TPixelFormat format) {
    TvkBitmap image(width, height, format);
    // Every row is zeroed in full, including the padding StrideFor adds.
    for (int y = 0; y < height; ++y)
        std::memset(image.ScanLine(y), 0, TvkBitmap::StrideFor(width, format));
    NoteGdiObject(image.NativeHandle() ? 1 : 0);
    image_ = std::move(image);
}

TBitmap::~TBitmap() {
    // The canvas goes first, because its DC still has the pixel store selected.
    canvas_.reset();
    if (image_.NativeHandle())
        NoteGdiObject(-1);
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_)
        canvas_ = std::make_unique<TBitmapCanvas>(*this);
    return *canvas_;
}

void TBitmap::Replace(TvkBitmap image) {
    // The canvas's DC holds the old store selected, so it is closed before the swap; the canvas
    // makes a new DC the next time it is used.
    if (canvas_)
        canvas_->FreeContext();
    // The pixel store is a DIB section: counted with the other GDI objects.
    NoteGdiObject((image.NativeHandle() ? 1 : 0) - (image_.NativeHandle() ? 1 : 0));
    image_ = std::move(image);
    Changed();
}

void TBitmap::SetSize(int width, int height) {
    // The same size is a no-op that keeps the pixels and the open DC.
    if (width == Width() && height == Height())
        return;
    TvkBitmap next;
    // A zero or negative side gives an empty image.
    if (width > 0 && height > 0) {
        next = TvkBitmap(width, height, image_.PixelFormat());
        const std::size_t rowBytes = TvkBitmap::StrideFor(width, next.PixelFormat());
        // The overlap is kept: growing 10x10 to 20x5 copies the first 10 pixels of rows 0 to 4 and
        // leaves the rest zero.
        const std::size_t keepBytes =
            std::size_t(std::min(width, Width())) * std::size_t(next.BytesPerPixel());
        const int keepRows = std::min(height, Height());
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = next.ScanLine(y);
            std::memset(row, 0, rowBytes);
            if (y < keepRows)
                std::memcpy(row, image_.ScanLine(y), keepBytes);
        }
    }
    Replace(std::move(next));
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == image_.PixelFormat())
        return;
    // An empty bitmap only records the format, which a later SetSize uses.
    if (Empty()) {
        TvkBitmap next;
        next.SetSize(0, 0, format);
        Replace(std::move(next));
        return;
    }
    // GDI converts between formats for us.
    TvkBitmap next(Width(), Height(), format);
    {
        TMemoryDC dc;
        TSelectObject select(dc.Get(), static_cast<HBITMAP>(next.NativeHandle()));
        // This opens the canvas DC on the old store; Replace closes it again.
        HDC source = Canvas().Handle();
        BitBlt(dc.Get(), 0, 0, Width(), Height(), source, 0, 0, SRCCOPY);
    }
    Replace(std::move(next));
}

void TBitmap::Assign(const TPersistent* source) {
    if (auto* b = dynamic_cast<const TBitmap*>(source)) {
        if (b == this)
            return;
        // The pixels are cloned, while an empty source gives an empty image.
        Replace(b->image_.Empty() ? TvkBitmap() : b->image_.Clone());
        transparentColor_ = b->transparentColor_;
        transparentMode_ = b->transparentMode_;
        // Replace has fired Changed already; SetTransparent fires again only when the flag
        // differs.
        SetTransparent(b->Transparent());
        return;
    }
    TGraphic::Assign(source);
}

TColor TBitmap::TransparentColor() const {
    // A fixed mode, or an empty bitmap, returns the stored colour. Automatic mode reads the
    // bottom-left pixel on every call.
    if (transparentMode_ == TTransparentMode::tmFixed || Empty())
        return transparentColor_;
    // Automatic: the bottom-left pixel.
    const std::uint8_t* p = image_.ScanLine(Height() - 1);
    if (image_.BytesPerPixel() >= 3)
        return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
    // A one-byte pixel is read as a grey level.
    return TColor(p[0] | (p[0] << 8) | (p[0] << 16));
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    transparentMode_ = color == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
    if (Empty())
        return;
    HDC target = canvas.Handle();
    HDC source = Canvas().Handle();
    // Transparent drawing stretches through TransparentBlt with the key colour. Opaque drawing
    // uses a plain copy at the same size and COLORONCOLOR stretching otherwise.
    if (Transparent()) {
        TransparentBlt(target, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, Width(), Height(),
                       ColorToRGB(TransparentColor()));
    } else if (rect.Width() == Width() && rect.Height() == Height()) {
        BitBlt(target, rect.Left, rect.Top, Width(), Height(), source, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(target, COLORONCOLOR);
        StretchBlt(target, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, Width(), Height(),
                   SRCCOPY);
    }
}

bool ReadBitmapHandle(HBITMAP handle, TvkBitmap& out) {
    BITMAP info{};
    // A negative height means a top-down bitmap and is taken as its absolute value.
    if (!handle || !GetObjectW(handle, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight == 0)
        return false;
    const int width = info.bmWidth, height = std::abs(info.bmHeight);
    TvkBitmap next(width, height, TPixelFormat::pf32bit);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // The negative height asks GetDIBits for rows top-down, so row 0 of next is the top row.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    TWindowDC screen(nullptr);
    GdiFlush(); // drawing still queued for the bitmap lands first
    // Fails unless every row was copied.
    if (GetDIBits(screen.Get(), handle, 0, UINT(height), next.ScanLine(0), &bi, DIB_RGB_COLORS) != height)
        return false;
    // The converter leaves the fourth byte 0 for pictures without alpha.
    if (info.bmBitsPixel < 32)
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = next.Row32(y);
            // Sets the alpha byte to opaque.
            for (int x = 0; x < width; ++x)
                row[x] |= 0xFF000000u;
        }
    out = std::move(next);
    return true;
}

void TBitmap::AdoptHandle(HBITMAP handle) {
    // The handle is held for the length of this call; ReadBitmapHandle copies its pixels into
    // next, so the TBitmap keeps no reference to it.
    TBitmapHandle owned(handle);
    TvkBitmap next;
    if (!ReadBitmapHandle(handle, next))
        throw EInvalidGraphic("Bitmap image is not valid");
    Replace(std::move(next));
}

void TBitmap::LoadFromStream(TStream& stream) {
    const std::vector<std::uint8_t> data = ReadPictureData(stream);
    // Bitmaps are always decoded to 32 bits per pixel.
    Replace(DecodeChecked("Bitmap", [&] { return ReadBmp(data, TDecodeDepth::Bits32); }));
}

void TBitmap::SaveToStream(TStream& stream) {
    if (Empty())
        throw EInvalidGraphic("Cannot save an empty bitmap");
    GdiFlush(); // drawing still queued for the pixels lands first
    WritePictureData(stream, WriteBmp(image_));
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
    auto handle = static_cast<HBITMAP>(
        LoadImageW(instance, Widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!handle)
        throw EInvalidGraphic("Bitmap resource " + name + " not found");
    AdoptHandle(handle);
}

// ------------------------------------------------------------------ TIcon

void TIcon::ReleaseHandle() {
    if (icon_)
        DestroyIcon(icon_);
    icon_ = nullptr;
    width_ = height_ = 0;
}

void TIcon::SetHandle(HICON icon) {
    if (icon == icon_)
        return;
    // The stored file bytes no longer match the new handle, so SaveToStream rebuilds the file from
    // the handle.
    ReleaseHandle();
    file_.clear();
    icon_ = icon;
    if (icon_) {
        ICONINFO info{};
        if (GetIconInfo(icon_, &info)) {
            BITMAP bm{};
            if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bm), &bm)) {
                width_ = bm.bmWidth;
                height_ = bm.bmHeight;
            } else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof(bm), &bm)) {
                width_ = bm.bmWidth;
                // An icon with no colour bitmap keeps its AND and XOR masks stacked in one bitmap,
                // so a 32x64 mask means a 32x32 icon.
                height_ = bm.bmHeight / 2;
            }
            // GetIconInfo hands back new bitmaps, and the caller must delete them.
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            if (info.hbmMask)
                DeleteObject(info.hbmMask);
        }
    }
    Changed();
}

void TIcon::Assign(const TPersistent* source) {
    if (auto* i = dynamic_cast<const TIcon*>(source)) {
        if (i != this) {
            // Each icon gets its own handle to destroy. The bytes are copied after SetHandle,
            // because SetHandle clears them.
            SetHandle(i->icon_ ? CopyIcon(i->icon_) : nullptr);
            file_ = i->file_;
        }
        return;
    }
    TGraphic::Assign(source);
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
    if (icon_)
        DrawIconEx(canvas.Handle(), rect.Left, rect.Top, icon_, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
}

namespace {

// Reads little-endian: bytes 0x34, 0x12 give 0x1234.
std::uint16_t Word(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Dword(const std::uint8_t* p) { return std::uint32_t(Word(p)) | (std::uint32_t(Word(p + 2)) << 16); }
void PutWord(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutDword(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutWord(out, v & 0xFFFF);
    PutWord(out, v >> 16);
}

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// One picture of an icon file, checked to lie inside the file and to hold
// what its header promises, so the system parses nothing beyond it.
struct TIconEntry {
    int width = 0, height = 0, bits = 0;
    std::span<const std::uint8_t> image;
};

bool CheckIconImage(const TIconEntry& entry) {
    const auto& image = entry.image;
    // A PNG picture passes on its signature alone.
    if (image.size() >= 8 && std::memcmp(image.data(), kPngSignature, 8) == 0)
        return true; // the system's decoder reads it, bounded by the size it is given
    // Any other picture must start with a 40-byte BITMAPINFOHEADER.
    if (image.size() < 40 || Dword(image.data()) != 40)
        return false;
    const std::int32_t width = std::int32_t(Dword(image.data() + 4));
    const std::int32_t height2 = std::int32_t(Dword(image.data() + 8));
    const int bits = Word(image.data() + 14);
    // The header's height covers the colour and mask parts, which is why its limit of 512 is twice
    // the width limit of 256.
    if (width <= 0 || width > 256 || height2 <= 0 || height2 > 512 || Dword(image.data() + 16) != BI_RGB)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    const std::uint32_t colours = Dword(image.data() + 32);
    // The palette holds the colours-used count, capped at 256, or 2 to the power of bits when that
    // count is 0, at 4 bytes each.
    const std::uint64_t palette = bits <= 8 ? std::uint64_t(colours ? std::min<std::uint32_t>(colours, 256) : 1u << bits) * 4 : 0;
    const std::uint64_t height = std::uint64_t(height2) / 2;
    const std::uint64_t colourRow = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t maskRow = (std::uint64_t(width) + 31) / 32 * 4;
    // A 32x32 picture at 4 bits with header height 64 needs 40 + 64 + (16 + 4) * 32 = 744 bytes.
    return 40 + palette + (colourRow + maskRow) * height <= image.size();
}

std::vector<TIconEntry> ReadIconDirectory(std::span<const std::uint8_t> data) {
    // The header must give reserved 0 and type 1.
    if (data.size() < 6 || Word(data.data()) != 0 || Word(data.data() + 2) != 1)
        throw EInvalidGraphic("Icon image is not valid: no icon file header");
    const std::size_t count = Word(data.data() + 4);
    // The 16-byte entries follow the 6-byte header, so 3 entries need 54 bytes.
    if (count == 0 || 6 + count * 16 > data.size())
        throw EInvalidGraphic("Icon image is not valid: the directory is truncated");
    std::vector<TIconEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data.data() + 6 + i * 16;
        const std::uint32_t size = Dword(e + 8), offset = Dword(e + 12);
        // The bound is tested as size > length - offset, which cannot overflow the way offset +
        // size could.
        if (offset > data.size() || size > data.size() - offset)
            throw EInvalidGraphic("Icon image is not valid: a picture lies beyond the end of the file");
        TIconEntry entry;
        // A width or height byte of 0 stands for 256.
        entry.width = e[0] ? e[0] : 256;
        entry.height = e[1] ? e[1] : 256;
        entry.bits = Word(e + 6);
        entry.image = data.subspan(offset, size);
        if (!CheckIconImage(entry))
            throw EInvalidGraphic("Icon image is not valid: a picture is truncated or of an unknown kind");
        entries.push_back(entry);
    }
    return entries;
}

// An icon file of one 32-bit picture made from an icon handle.
std::vector<std::uint8_t> IconFileOf(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        throw EInvalidGraphic("Cannot save an empty icon");
    TBitmapHandle colour(info.hbmColor), mask(info.hbmMask);
    TvkBitmap pixels, maskPixels;
    // Both the colour bitmap and the mask must be readable.
    if (!colour || !ReadBitmapHandle(colour.Get(), pixels) || !ReadBitmapHandle(mask.Get(), maskPixels))
        throw EInvalidGraphic("Cannot save an icon without colours");
    const int width = pixels.Width(), height = pixels.Height();
    // A 32-bit colour picture whose alpha is all 0 has none: its mask shapes it.
    BITMAP colourInfo{};
    GetObjectW(colour.Get(), sizeof colourInfo, &colourInfo);
    bool hasAlpha = false;
    // The scan runs only for 32-bit colour bitmaps and stops at the first nonzero alpha.
    for (int y = 0; y < height && !hasAlpha && colourInfo.bmBitsPixel == 32; ++y)
        for (int x = 0; x < width; ++x)
            hasAlpha = hasAlpha || (pixels.Row32(y)[x] >> 24) != 0;
    const std::size_t maskRow = std::size_t(width + 31) / 32 * 4;
    // A 32x32 icon gives 40 + 4096 + 4 * 32 = 4264 bytes.
    const std::uint32_t imageBytes = std::uint32_t(40 + std::size_t(width) * height * 4 + maskRow * height);
    std::vector<std::uint8_t> out;
    // File header: reserved, type icon, one picture. The entry that follows gives the size (0 for
    // 256), no palette, 1 plane, 32 bits, the byte count, and offset 22 (6 + 16).
    PutWord(out, 0);
    PutWord(out, 1);
    PutWord(out, 1);
    out.push_back(std::uint8_t(width >= 256 ? 0 : width));
    out.push_back(std::uint8_t(height >= 256 ? 0 : height));
    out.push_back(0);
    out.push_back(0);
    PutWord(out, 1);
    PutWord(out, 32);
    PutDword(out, imageBytes);
    PutDword(out, 22);
    PutDword(out, 40);
    PutDword(out, std::uint32_t(width));
    // The icon header's height is doubled, to cover the colour rows and the mask rows.
    PutDword(out, std::uint32_t(height * 2));
    PutWord(out, 1);
    PutWord(out, 32);
    // The compression (BI_RGB), image size, resolutions and colour counts are all left 0.
    for (int i = 0; i < 6; ++i)
        PutDword(out, 0);
    // Rows bottom-up; where the picture has no alpha the mask gives it.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixels.Row32(y)[x];
            if (!hasAlpha)
                p = (maskPixels.Row32(y)[x] & 0xFFFFFF) ? 0 : (p | 0xFF000000u);
            PutDword(out, p);
        }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < width; ++x)
            if ((pixels.Row32(y)[x] >> 24) == 0 || (!hasAlpha && (maskPixels.Row32(y)[x] & 0xFFFFFF)))
                row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

void TIcon::LoadFromStream(TStream& stream) {
    std::vector<std::uint8_t> data = ReadPictureData(stream);
    const std::vector<TIconEntry> entries = ReadIconDirectory(data);
    // The largest picture, and of those the one with the most colours.
    const TIconEntry& best = *std::max_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.width * a.height < b.width * b.height || (a.width * a.height == b.width * b.height && a.bits < b.bits);
    });
    auto icon = CreateIconFromResourceEx(const_cast<PBYTE>(best.image.data()), DWORD(best.image.size()), TRUE,
                                         0x00030000, best.width, best.height, LR_DEFAULTCOLOR);
    if (!icon)
        throw EInvalidGraphic("Icon image is not valid: the system cannot read its picture");
    SetHandle(icon);
    // The whole file is kept, so saving writes back every picture it held.
    file_ = std::move(data);
}

void TIcon::SaveToStream(TStream& stream) {
    // An icon loaded from a stream saves its original bytes unchanged.
    if (!file_.empty()) {
        WritePictureData(stream, file_);
        return;
    }
    if (!icon_)
        throw EInvalidGraphic("Cannot save an empty icon");
    WritePictureData(stream, IconFileOf(icon_));
}

void TIcon::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
    auto icon = static_cast<HICON>(LoadImageW(instance, Widen(name).c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    if (!icon)
        throw EInvalidGraphic("Icon resource " + name + " not found");
    SetHandle(icon);
}

// ------------------------------------------------------------------ TPicture

void TPicture::Changed() {
    if (OnChange)
        OnChange(this);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    // The picture takes over the graphic's OnChange, replacing any handler set on it before.
    if (graphic_)
        graphic_->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

TBitmap& TPicture::Bitmap() {
    // Asking for the bitmap of a picture that holds some other graphic replaces that graphic with
    // an empty bitmap; Icon does the same.
    if (!dynamic_cast<TBitmap*>(graphic_.get()))
        SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*graphic_);
}

TIcon& TPicture::Icon() {
    if (!dynamic_cast<TIcon*>(graphic_.get()))
        SetGraphic(std::make_unique<TIcon>());
    return static_cast<TIcon&>(*graphic_);
}

// ------------------------------------------------------------------ file formats

namespace {

bool StartsWith(std::span<const std::uint8_t> head, std::initializer_list<std::uint8_t> bytes) {
    if (head.size() < bytes.size())
        return false;
    return std::equal(bytes.begin(), bytes.end(), head.begin());
}

std::vector<TPictureFileFormat>& Formats() {
    // Built once, on the first call.
    static std::vector<TPictureFileFormat> formats = [] {
        auto bmp = [](auto head) { return StartsWith(head, {'B', 'M'}); };
        auto ico = [](auto head) { return StartsWith(head, {0, 0, 1, 0}); };
        auto png = [](auto head) { return StartsWith(head, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}); };
        auto jpeg = [](auto head) { return StartsWith(head, {0xFF, 0xD8, 0xFF}); };
        auto make = [](auto tag) -> TGraphicFactory {
            // Each factory makes a new, default-constructed graphic of the tag's type.
            return [] { return std::unique_ptr<TGraphic>(new typename decltype(tag)::type); };
        };
        return std::vector<TPictureFileFormat>{
            {"bmp", "Bitmaps", &TBitmap::StaticClass(), make(std::type_identity<TBitmap>{}), bmp},
            {"ico", "Icons", &TIcon::StaticClass(), make(std::type_identity<TIcon>{}), ico},
            {"png", "Portable Network Graphics", &TPngImage::StaticClass(), make(std::type_identity<TPngImage>{}), png},
            {"jpg", "JPEG Image File", &TJPEGImage::StaticClass(), make(std::type_identity<TJPEGImage>{}), jpeg},
            {"jpeg", "JPEG Image File", &TJPEGImage::StaticClass(), make(std::type_identity<TJPEGImage>{}), jpeg},
        };
    }();
    return formats;
}

std::string LowerExtension(std::string extension) {
    // ".PNG" becomes "png".
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

} // namespace

void TPicture::RegisterFileFormat(TPictureFileFormat format) {
    format.Extension = LowerExtension(format.Extension);
    auto& formats = Formats();
    // A later registration of an extension replaces the earlier one.
    std::erase_if(formats, [&](const TPictureFileFormat& f) { return f.Extension == format.Extension; });
    formats.push_back(std::move(format));
}

void TPicture::UnregisterGraphicClass(const TClassInfo& graphicClass) {
    // Every extension of the class goes, such as both jpg and jpeg.
    std::erase_if(Formats(), [&](const TPictureFileFormat& f) { return f.GraphicClass == &graphicClass; });
}

const std::vector<TPictureFileFormat>& TPicture::FileFormats() { return Formats(); }

const TPictureFileFormat* TPicture::FormatOfExtension(std::string extension) {
    extension = LowerExtension(std::move(extension));
    for (const TPictureFileFormat& f : Formats())
        if (f.Extension == extension)
            return &f;
    return nullptr;
}

const TPictureFileFormat* TPicture::FormatOfContent(std::span<const std::uint8_t> head) {
    // The first match in registration order wins; jpg and jpeg share a recogniser, so the jpg
    // entry is returned.
    for (const TPictureFileFormat& f : Formats())
        if (f.Recognise && f.Recognise(head))
            return &f;
    return nullptr;
}

// ------------------------------------------------------------------ TPicture

void TPicture::Assign(const TPersistent* source) {
    if (!source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* p = dynamic_cast<const TPicture*>(source)) {
        // A picture is copied through its graphic; an empty picture passes null and clears this
        // one.
        Assign(p->graphic_.get());
        return;
    }
    if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        for (const TPictureFileFormat& f : Formats())
            if (f.GraphicClass == &graphic->ClassType()) {
                std::unique_ptr<TGraphic> copy = f.Create();
                copy->Assign(graphic);
                SetGraphic(std::move(copy));
                return;
            }
    }
    TPersistent::Assign(source);
}

namespace {

std::unique_ptr<TGraphic> LoadGraphic(const TPictureFileFormat& format, std::span<const std::uint8_t> data) {
    std::unique_ptr<TGraphic> graphic = format.Create();
    TMemoryStream memory;
    memory.WriteBuffer(data.data(), std::int64_t(data.size()));
    memory.SetPosition(0);
    graphic->LoadFromStream(memory);
    return graphic;
}

} // namespace

void TPicture::LoadFromFile(const std::string& fileName) {
    // The extension counts only when the last dot comes after the last separator, so
    // "dir.v2\photo" has none and "a/b.JPG" gives "jpg".
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of("\\/");
    const std::string ext = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                ? std::string()
                                : LowerExtension(fileName.substr(dot));
    std::vector<std::uint8_t> data;
    {
        // The file is closed at the end of the block, before decoding starts.
        TFileStream file(fileName, fmOpenRead);
        try {
            data = ReadPictureData(file);
        } catch (const EInvalidGraphic& e) {
            throw EInvalidGraphic("Cannot load picture " + fileName + ": " + e.what());
        }
    }
    // The content decides before the extension, so PNG data in a ".bmp" file loads as PNG.
    const TPictureFileFormat* format = FormatOfContent(data);
    if (!format)
        format = FormatOfExtension(ext);
    if (!format)
        throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
    try {
        // The graphic is replaced only after a successful load, so a failed load leaves the
        // picture as it was.
        SetGraphic(LoadGraphic(*format, data));
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic("Cannot load picture " + fileName + ": " + e.what());
    }
}

void TPicture::LoadFromStream(TStream& stream) {
    const std::vector<std::uint8_t> data = ReadPictureData(stream);
    // A stream has no name, so only the content can choose the format.
    const TPictureFileFormat* format = FormatOfContent(data);
    if (!format)
        throw EInvalidGraphic("Unknown picture format");
    SetGraphic(LoadGraphic(*format, data));
}

void TPicture::SaveToFile(const std::string& fileName) {
    if (!graphic_)
        throw EInvalidGraphic("Cannot save an empty picture");
    graphic_->SaveToFile(fileName);
}

void TPicture::SaveToStream(TStream& stream) {
    if (!graphic_)
        throw EInvalidGraphic("Cannot save an empty picture");
    graphic_->SaveToStream(stream);
}

} // namespace vk
