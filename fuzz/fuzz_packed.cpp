// The packed container reader: bounded sizes, exact stream ends.
#include "skin/vkSkinPack.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vk;
    TvkSkinConvertor conv;
    conv.PackedStream.assign(data, data + size);
    try {
        ReadPacked(conv);
        // Every entry is either an item or an options file.
        if (int(conv.Entries.size()) > conv.EntryCount + 1) std::abort();
        (void)conv.FindEntry("MASTER.BMP");
    } catch (const EPackedSkin&) {
    }
    return 0;
}
