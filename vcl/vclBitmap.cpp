#include "vcl/vclBitmap.h"

#include "vcl/vclText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vk {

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

// ------------------------------------------------------------------ TBitmapCanvas

void TBitmapCanvas::CreateHandle() {
    if (memoryDc_ || bitmap_.Empty())
        return;
    memoryDc_ = CreateCompatibleDC(nullptr);
    if (!memoryDc_)
        return;
    NoteGdiObject(+1);
    oldBitmap_ = SelectObject(memoryDc_, bitmap_.Handle());
    SetHandle(memoryDc_);
}

void TBitmapCanvas::FreeContext() {
    if (!memoryDc_)
        return;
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
    for (int y = 0; y < height; ++y)
        std::memset(image.ScanLine(y), 0, TvkBitmap::StrideFor(width, format));
    NoteGdiObject(image.NativeHandle() ? 1 : 0);
    image_ = std::move(image);
}

TBitmap::~TBitmap() {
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
    if (canvas_)
        canvas_->FreeContext();
    // The pixel store is a DIB section: counted with the other GDI objects.
    NoteGdiObject((image.NativeHandle() ? 1 : 0) - (image_.NativeHandle() ? 1 : 0));
    image_ = std::move(image);
    Changed();
}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height())
        return;
    TvkBitmap next;
    if (width > 0 && height > 0) {
        next = TvkBitmap(width, height, image_.PixelFormat());
        const std::size_t rowBytes = TvkBitmap::StrideFor(width, next.PixelFormat());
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
        HDC source = Canvas().Handle();
        BitBlt(dc.Get(), 0, 0, Width(), Height(), source, 0, 0, SRCCOPY);
    }
    Replace(std::move(next));
}

void TBitmap::Assign(const TPersistent* source) {
    if (auto* b = dynamic_cast<const TBitmap*>(source)) {
        if (b == this)
            return;
        Replace(b->image_.Empty() ? TvkBitmap() : b->image_.Clone());
        transparentColor_ = b->transparentColor_;
        transparentMode_ = b->transparentMode_;
        SetTransparent(b->Transparent());
        return;
    }
    TGraphic::Assign(source);
}

TColor TBitmap::TransparentColor() const {
    if (transparentMode_ == TTransparentMode::tmFixed || Empty())
        return transparentColor_;
    // Automatic: the bottom-left pixel.
    const std::uint8_t* p = image_.ScanLine(Height() - 1);
    if (image_.BytesPerPixel() >= 3)
        return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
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
    if (!handle || !GetObjectW(handle, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight == 0)
        return false;
    const int width = info.bmWidth, height = std::abs(info.bmHeight);
    TvkBitmap next(width, height, TPixelFormat::pf32bit);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    TWindowDC screen(nullptr);
    GdiFlush(); // drawing still queued for the bitmap lands first
    if (GetDIBits(screen.Get(), handle, 0, UINT(height), next.ScanLine(0), &bi, DIB_RGB_COLORS) != height)
        return false;
    // The converter leaves the fourth byte 0 for pictures without alpha.
    if (info.bmBitsPixel < 32)
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = next.Row32(y);
            for (int x = 0; x < width; ++x)
                row[x] |= 0xFF000000u;
        }
    out = std::move(next);
    return true;
}

void TBitmap::AdoptHandle(HBITMAP handle) {
    TBitmapHandle owned(handle);
    TvkBitmap next;
    if (!ReadBitmapHandle(handle, next))
        throw EInvalidGraphic("Bitmap image is not valid");
    Replace(std::move(next));
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    auto handle = static_cast<HBITMAP>(
        LoadImageW(nullptr, Widen(fileName).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!handle)
        throw EInvalidGraphic("Cannot load bitmap " + fileName);
    AdoptHandle(handle);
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
    ReleaseHandle();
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
                height_ = bm.bmHeight / 2;
            }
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
        if (i != this)
            SetHandle(i->icon_ ? CopyIcon(i->icon_) : nullptr);
        return;
    }
    TGraphic::Assign(source);
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
    if (icon_)
        DrawIconEx(canvas.Handle(), rect.Left, rect.Top, icon_, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
}

void TIcon::LoadFromFile(const std::string& fileName) {
    auto icon = static_cast<HICON>(LoadImageW(nullptr, Widen(fileName).c_str(), IMAGE_ICON, 0, 0,
                                              LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (!icon)
        throw EInvalidGraphic("Cannot load icon " + fileName);
    SetHandle(icon);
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
    if (graphic_)
        graphic_->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

TBitmap& TPicture::Bitmap() {
    if (!dynamic_cast<TBitmap*>(graphic_.get()))
        SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*graphic_);
}

TIcon& TPicture::Icon() {
    if (!dynamic_cast<TIcon*>(graphic_.get()))
        SetGraphic(std::make_unique<TIcon>());
    return static_cast<TIcon&>(*graphic_);
}

void TPicture::Assign(const TPersistent* source) {
    if (!source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* p = dynamic_cast<const TPicture*>(source)) {
        Assign(p->graphic_.get());
        return;
    }
    if (auto* b = dynamic_cast<const TBitmap*>(source)) {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(b);
        SetGraphic(std::move(copy));
        return;
    }
    if (auto* i = dynamic_cast<const TIcon*>(source)) {
        auto copy = std::make_unique<TIcon>();
        copy->Assign(i);
        SetGraphic(std::move(copy));
        return;
    }
    TPersistent::Assign(source);
}

void TPicture::LoadFromFile(const std::string& fileName) {
    std::string ext = fileName.substr(fileName.find_last_of('.') == std::string::npos ? fileName.size()
                                                                                       : fileName.find_last_of('.'));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::unique_ptr<TGraphic> graphic;
    if (ext == ".bmp")
        graphic = std::make_unique<TBitmap>();
    else if (ext == ".ico")
        graphic = std::make_unique<TIcon>();
    else
        throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    graphic->LoadFromFile(fileName);
    SetGraphic(std::move(graphic));
}

} // namespace vk
