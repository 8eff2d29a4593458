#pragma once
// The library's one bitmap type: 8, 24 or 32 bits per pixel, rows reached
// through row pointers. Pixels of a 32-bit bitmap are blue, green, red, alpha
// in memory. On Windows the memory is a DIB section so GDI can draw into it
// through a memory DC; natively it is plain memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace vk {

enum class TPixelFormat : int { pf8bit = 8, pf24bit = 24, pf32bit = 32 };

// Bounds every bitmap obeys; a request beyond them is refused before any
// allocation (pictures come from untrusted skins).
inline constexpr int kMaxBitmapSide = 100000;
inline constexpr std::int64_t kMaxBitmapBytes = std::int64_t(1) << 30;

class EBitmapSize : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the pixels live; one implementation per platform, chosen at link time.
class TvkPixelStore {
public:
    virtual ~TvkPixelStore() = default;
    virtual std::uint8_t* Bits() = 0;
    virtual void* NativeHandle() const = 0; // HBITMAP on Windows, nullptr natively
};
std::unique_ptr<TvkPixelStore> NewPixelStore(int width, int height, int bitsPerPixel, std::size_t stride);

class TvkBitmap {
public:
    TvkBitmap() = default;
    TvkBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf32bit);
    TvkBitmap(TvkBitmap&&) noexcept = default;
    TvkBitmap& operator=(TvkBitmap&&) noexcept = default;
    TvkBitmap(const TvkBitmap&) = delete;
    TvkBitmap& operator=(const TvkBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TPixelFormat PixelFormat() const { return format_; }
    int BytesPerPixel() const { return static_cast<int>(format_) / 8; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Distance in bytes from row 0 to row 1 (rows are top-down, so positive).
    std::ptrdiff_t Stride() const { return stride_; }

    std::uint8_t* ScanLine(int y) { return bits_ + y * stride_; }
    const std::uint8_t* ScanLine(int y) const { return bits_ + y * stride_; }
    std::uint32_t* Row32(int y) { return reinterpret_cast<std::uint32_t*>(ScanLine(y)); }
    const std::uint32_t* Row32(int y) const { return reinterpret_cast<const std::uint32_t*>(ScanLine(y)); }

    // New size (and format); the contents are undefined afterwards.
    void SetSize(int width, int height, TPixelFormat format);
    void SetSize(int width, int height) { SetSize(width, height, format_); }
    // Same size, format and pixels.
    TvkBitmap Clone() const;

    void* NativeHandle() const { return store_ ? store_->NativeHandle() : nullptr; }

    // Row stride for a width and format: rows are padded to 4 bytes, as DIBs are.
    static std::size_t StrideFor(int width, TPixelFormat format);

private:
    std::unique_ptr<TvkPixelStore> store_;
    std::uint8_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
    TPixelFormat format_ = TPixelFormat::pf32bit;
};

} // namespace vk
