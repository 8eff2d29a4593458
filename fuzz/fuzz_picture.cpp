// PNG and JPEG through the platform decoders, as the loader calls them, and
// the PNG structure check the picture class runs first.
#include "paint/vkPicture.h"
#include "paint/vkPngCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vk;
    const TBytes bytes(data, size);
    (void)CheckPngFile(bytes);
    try {
        bool alpha = false;
        TvkBitmap bmp = DecodePicture(bytes, size % 2 ? TDecodeDepth::Bits32 : TDecodeDepth::Natural, &alpha);
        if (alpha) ClearTransparentWhite(bmp);
    } catch (const EPictureError&) {
    } catch (const EBitmapSize&) {
    }
    try {
        (void)DecodePng(bytes);
    } catch (const EPictureError&) {
    }
    try {
        (void)DecodeJpeg(bytes);
    } catch (const EPictureError&) {
    }
    return 0;
}
