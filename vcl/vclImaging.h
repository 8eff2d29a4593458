#pragma once
// Pictures decoded by the platform's decoder: PNG (with its alpha) and JPEG.
// Both keep their pixels in a 32-bit bitmap; PNG draws with its alpha.

#include "vcl/vclBitmap.h"

#include <cstdint>
#include <vector>

namespace vk {

// A graphic whose pixels live in a 32-bit bitmap, drawn with their alpha.
class TRasterImage : public TGraphic {
    VK_CLASS(TRasterImage, TGraphic)
public:
    int Width() const override { return bitmap_.Width(); }
    int Height() const override { return bitmap_.Height(); }
    void Assign(const TPersistent* source) override;
    void Draw(TCanvas& canvas, const TRect& rect) override;
    // The pixels, straight (not multiplied by alpha).
    const TBitmap& Bitmap() const { return bitmap_; }

protected:
    void TakePixels(TvkBitmap pixels);
    TBitmap bitmap_;
};

class TPngImage : public TRasterImage {
    VK_CLASS(TPngImage, TRasterImage)
public:
    void LoadFromStream(TStream& stream) override;
    // A PNG file of the pixels: with alpha where the picture had it.
    void SaveToStream(TStream& stream) override;
    bool HasAlpha() const { return hasAlpha_; }
    void Assign(const TPersistent* source) override;

private:
    bool hasAlpha_ = false;
};

class TJPEGImage : public TRasterImage {
    VK_CLASS(TJPEGImage, TRasterImage)
public:
    void LoadFromStream(TStream& stream) override;
    // The file it was read from. There is no JPEG encoder here: a picture
    // not read from a JPEG file cannot be saved as one.
    void SaveToStream(TStream& stream) override;
    void Assign(const TPersistent* source) override;

private:
    std::vector<std::uint8_t> file_;
};

} // namespace vk
