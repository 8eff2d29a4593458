// Gradient text: parsing never fails except with the conversion error, and
// what is formatted reads back as the same pieces.
#include "skin/vkConvert.h"
#include "skin/vkGradientText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vk;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TsGradPieces pieces;
    try {
        pieces = ParseGradient(text);
    } catch (const EConvertError&) {
        return 0;
    }
    TsGradPieces back = ParseGradient(FormatGradient(pieces));
    if (back != pieces) std::abort();
    return 0;
}
