#pragma once
// Pictures: the graphic base, bitmaps over the library's bitmap type, icons,
// and the picture that holds any of them.

#include "paint/vkBitmap.h"
#include "vcl/vclGraphics.h"

#include <memory>
#include <string>

namespace vk {

// The pixels of any bitmap handle (device-dependent or DIB section) as a
// library bitmap of 32 bits per pixel, top-down. Pictures of fewer bits come
// out opaque; 32-bit pictures keep their alpha. False when the handle is no
// readable bitmap.
bool ReadBitmapHandle(HBITMAP handle, TvkBitmap& out);

class TGraphic : public TPersistent {
    VK_CLASS(TGraphic, TPersistent)
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // Draws the whole graphic into rect of the canvas (stretched when sizes differ).
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    virtual void LoadFromFile(const std::string& fileName) = 0;

    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    bool transparent_ = false;
};

// The canvas of a bitmap: a memory context holding the bitmap's DIB section.
class TBitmap;
class TBitmapCanvas : public TCanvas {
    VK_CLASS(TBitmapCanvas, TCanvas)
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    ~TBitmapCanvas() override { FreeContext(); }
    // Lets the bitmap go before it changes its pixel store.
    void FreeContext();

protected:
    void CreateHandle() override;

private:
    TBitmap& bitmap_;
    HDC memoryDc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};

enum class TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
    VK_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf32bit);
    ~TBitmap() override;

    void Assign(const TPersistent* source) override;
    int Width() const override { return image_.Width(); }
    int Height() const override { return image_.Height(); }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    // Contents are kept where the old and new sizes overlap; new pixels are 0.
    void SetSize(int width, int height);
    TPixelFormat PixelFormat() const { return image_.PixelFormat(); }
    void SetPixelFormat(TPixelFormat format);

    TvkBitmap& Image() { return image_; }
    const TvkBitmap& Image() const { return image_; }
    std::uint8_t* ScanLine(int y) { return image_.ScanLine(y); }
    HBITMAP Handle() const { return static_cast<HBITMAP>(image_.NativeHandle()); }
    TCanvas& Canvas();

    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    void Draw(TCanvas& canvas, const TRect& rect) override;
    // Bitmap files (.bmp) through the platform's loader.
    void LoadFromFile(const std::string& fileName) override;
    void LoadFromResourceName(HINSTANCE instance, const std::string& name);

private:
    void AdoptHandle(HBITMAP source);
    void Replace(TvkBitmap image);

    TvkBitmap image_;
    std::unique_ptr<TBitmapCanvas> canvas_;
    TColor transparentColor_ = clDefault;
    TTransparentMode transparentMode_ = TTransparentMode::tmAuto;
};

class TIcon : public TGraphic {
    VK_CLASS(TIcon, TGraphic)
public:
    TIcon() = default;
    ~TIcon() override { ReleaseHandle(); }
    void Assign(const TPersistent* source) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return icon_ == nullptr; }
    HICON Handle() const { return icon_; }
    // Takes ownership of icon.
    void SetHandle(HICON icon);
    void Draw(TCanvas& canvas, const TRect& rect) override;
    void LoadFromFile(const std::string& fileName) override;
    void LoadFromResourceName(HINSTANCE instance, const std::string& name);

private:
    void ReleaseHandle();
    HICON icon_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Holds one graphic of any kind.
class TPicture : public TPersistent {
    VK_CLASS(TPicture, TPersistent)
public:
    void Assign(const TPersistent* source) override;
    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    TBitmap& Bitmap();
    TIcon& Icon();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    // Picks the graphic class by the file's extension (.bmp, .ico).
    void LoadFromFile(const std::string& fileName);

    TNotifyEvent OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> graphic_;
};

class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vk
