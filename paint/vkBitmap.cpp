/*
 * Sizes and copies bitmap pixel memory. SetSize checks the requested dimensions and total bytes
 * against the library bounds before the platform store allocates rows padded by StrideFor.
 */
#include "paint/vkBitmap.h"

#include <cstring>
#include <string>

namespace vk {

std::size_t TvkBitmap::StrideFor(int width, TPixelFormat format) {
    // Rows round up to 4 bytes: width 5 at 24 bits is 15 bytes, giving a stride of 16.
    const std::size_t rowBytes = std::size_t(width) * (static_cast<int>(format) / 8);
    return (rowBytes + 3) & ~std::size_t(3);
}

TvkBitmap::TvkBitmap(int width, int height, TPixelFormat format) { SetSize(width, height, format); }

void TvkBitmap::SetSize(int width, int height, TPixelFormat format) {
    // Same size and format keeps the existing pixels without reallocating.
    if (width == width_ && height == height_ && format == format_ && (store_ || Empty()))
        return;
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        throw EBitmapSize("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                          " is out of range");
    const std::size_t stride = StrideFor(width, format);
    // Multiplied in 64 bits, so stride times height cannot overflow before the limit is compared.
    if (std::int64_t(stride) * height > kMaxBitmapBytes)
        throw EBitmapSize("Bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels is too large");
    // Cleared before allocating, so if NewPixelStore throws, the bitmap is left empty with no
    // stale size.
    store_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
    stride_ = 0;
    format_ = format;
    if (width == 0 || height == 0)
        return;
    store_ = NewPixelStore(width, height, static_cast<int>(format), stride);
    bits_ = store_->Bits();
    width_ = width;
    height_ = height;
    stride_ = static_cast<std::ptrdiff_t>(stride);
}

TvkBitmap TvkBitmap::Clone() const {
    TvkBitmap copy(width_, height_, format_);
    // Only pixel bytes are copied; row padding in the copy stays as allocated.
    const std::size_t rowBytes = std::size_t(width_) * BytesPerPixel();
    for (int y = 0; y < height_; ++y)
        std::memcpy(copy.ScanLine(y), ScanLine(y), rowBytes);
    return copy;
}

} // namespace vk
