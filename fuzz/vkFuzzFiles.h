#pragma once
// Pictures every fuzzed skin can name, so the loader's picture paths run:
// "A.BMP" (24-bit), "B.PNG" (32-bit with alpha), "C.JPG" is left missing.

#include "paint/vkPicture.h"
#include "skin/vkConvert.h"
#include "skin/vkSkinLoader.h"

namespace vk::fuzz {

class TFuzzFiles : public TvkSkinFiles {
public:
    TFuzzFiles() {
        TvkBitmap bmp(9, 6, TPixelFormat::pf24bit);
        for (int y = 0; y < 6; ++y)
            for (int i = 0; i < 27; ++i) bmp.ScanLine(y)[i] = std::uint8_t(i * 9 + y);
        bmp_ = WriteBmp(bmp);
        TvkBitmap png(6, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) png.Row32(y)[x] = 0x00FFFFFFu + std::uint32_t(x) * 0x11000000u;
        png_ = WritePng(png);
    }
    std::optional<TByteStream> Read(std::string_view name) const override {
        if (SameTextAscii(name, "A.BMP")) return bmp_;
        if (SameTextAscii(name, "B.PNG")) return png_;
        return std::nullopt;
    }

private:
    TByteStream bmp_, png_;
};

} // namespace vk::fuzz
