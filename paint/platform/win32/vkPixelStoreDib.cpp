// Pixels in a top-down DIB section, so GDI can draw into a bitmap through a memory DC.
#include "paint/vkBitmap.h"

#include <windows.h>

#include <new>

namespace vk {
namespace {

class TDibPixelStore final : public TvkPixelStore {
public:
    TDibPixelStore(int width, int height, int bitsPerPixel) {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = width;
        info.header.biHeight = -height; // negative: row 0 is the top row
        info.header.biPlanes = 1;
        info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
        info.header.biCompression = BI_RGB;
        if (bitsPerPixel == 8) {
            // A grey ramp, so an 8-bit bitmap reads as the byte values it holds.
            info.header.biClrUsed = 256;
            for (int i = 0; i < 256; ++i)
                info.colors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
        }
        handle_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_,
                                   nullptr, 0);
        if (!handle_ || !bits_)
            throw std::bad_alloc();
    }
    ~TDibPixelStore() override { DeleteObject(handle_); }
    TDibPixelStore(const TDibPixelStore&) = delete;
    TDibPixelStore& operator=(const TDibPixelStore&) = delete;

    std::uint8_t* Bits() override { return static_cast<std::uint8_t*>(bits_); }
    void* NativeHandle() const override { return handle_; }

private:
    HBITMAP handle_ = nullptr;
    void* bits_ = nullptr;
};

} // namespace

std::unique_ptr<TvkPixelStore> NewPixelStore(int width, int height, int bitsPerPixel, std::size_t) {
    return std::make_unique<TDibPixelStore>(width, height, bitsPerPixel);
}

} // namespace vk
