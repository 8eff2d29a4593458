// Plain-memory pixels for platforms without a drawing system that needs its own.
#include "paint/vkBitmap.h"

#include <vector>

namespace vk {
namespace {

class THeapPixelStore final : public TvkPixelStore {
public:
    explicit THeapPixelStore(std::size_t bytes) : bytes_(bytes) {}
    std::uint8_t* Bits() override { return bytes_.data(); }
    void* NativeHandle() const override { return nullptr; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace

std::unique_ptr<TvkPixelStore> NewPixelStore(int, int height, int, std::size_t stride) {
    return std::make_unique<THeapPixelStore>(stride * std::size_t(height));
}

} // namespace vk
