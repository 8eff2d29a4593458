#pragma once
// Pictures: the graphic base, bitmaps over the library's bitmap type, icons,
// and the picture that holds any of them.

#include "paint/vkBitmap.h"
#include "vcl/vclGraphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vk {

class TStream;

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
    // The graphic in its file format, from the stream's position on.
    // Pictures are untrusted: data that is no valid picture of the format
    // raises EInvalidGraphic and leaves the graphic as it was.
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);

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
    // Bitmap files: 4-, 8-, 24- and 32-bit; comes out 32-bit (alpha 255 where the file has none).
    void LoadFromStream(TStream& stream) override;
    // An uncompressed bitmap file of the bitmap's depth.
    void SaveToStream(TStream& stream) override;
    void LoadFromResourceName(HINSTANCE instance, const std::string& name);
    // Takes the pixels (the picture classes decode into a bitmap).
    void Replace(TvkBitmap image);

private:
    void AdoptHandle(HBITMAP source);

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
    // An icon file: its largest picture of the most colours becomes the icon.
    void LoadFromStream(TStream& stream) override;
    // The file it was read from, or a 32-bit icon file of the handle.
    void SaveToStream(TStream& stream) override;
    void LoadFromResourceName(HINSTANCE instance, const std::string& name);

private:
    void ReleaseHandle();
    HICON icon_ = nullptr;
    int width_ = 0, height_ = 0;
    // The file the icon came from, written back as it was.
    std::vector<std::uint8_t> file_;
};

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

// A picture file format the picture knows: its extension (lower case,
// without the dot), what it is, the graphic class that reads it, and how
// to know its files by their first bytes.
struct TPictureFileFormat {
    std::string Extension;
    std::string Description;
    const TClassInfo* GraphicClass = nullptr;
    TGraphicFactory Create;
    std::function<bool(std::span<const std::uint8_t> head)> Recognise;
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
    // Picks the graphic class by the file's content, or by its extension
    // when the content is not recognised. A file that is not a valid picture
    // raises EInvalidGraphic naming the file, and the picture keeps what it had.
    void LoadFromFile(const std::string& fileName);
    // By content alone.
    void LoadFromStream(TStream& stream);
    void SaveToFile(const std::string& fileName);
    void SaveToStream(TStream& stream);

    // ---- the file formats: BMP, ICO, PNG and JPEG from the start
    static void RegisterFileFormat(TPictureFileFormat format);
    static void UnregisterGraphicClass(const TClassInfo& graphicClass);
    static const std::vector<TPictureFileFormat>& FileFormats();
    // The format of an extension (with or without the dot, any case), or nullptr.
    static const TPictureFileFormat* FormatOfExtension(std::string extension);
    // The format whose files start like head, or nullptr.
    static const TPictureFileFormat* FormatOfContent(std::span<const std::uint8_t> head);

    TNotifyEvent OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> graphic_;
};

class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- for the graphic classes: picture files in and out of streams

// A picture file larger than this is refused before it is read.
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(256) << 20;
// The rest of the stream; EInvalidGraphic when it is empty or too large.
std::vector<std::uint8_t> ReadPictureData(TStream& stream);
void WritePictureData(TStream& stream, std::span<const std::uint8_t> data);
// Runs a decoder of the core, its errors as EInvalidGraphic ("PNG image is not valid: ...").
TvkBitmap DecodeChecked(const char* kind, const std::function<TvkBitmap()>& decode);

} // namespace vk
