// Our own BMP reader at both depths, then the key-colour conversion.
#include "paint/vkPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vk;
    const TBytes bytes(data, size);
    for (TDecodeDepth depth : {TDecodeDepth::Natural, TDecodeDepth::Bits32}) {
        try {
            TvkBitmap bmp = ReadBmp(bytes, depth);
            bmp = ConvertToKeyed32(std::move(bmp));
            ApplyKeyColour(bmp);
        } catch (const EPictureError&) {
        } catch (const EBitmapSize&) {
        }
    }
    return 0;
}
