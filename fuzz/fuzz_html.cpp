// HTML hint text: laying out any text ends with a size inside the bounds,
// fonts inside their range, and work in proportion to the text: no run is
// drawn outside the largest extent and no more runs than characters.
#include "paint/vkHtmlLayout.h"

#include <cstdlib>

namespace {

// Widths and heights grow with the font size, as real fonts do.
class TFuzzSurface final : public vk::IvkHtmlSurface {
public:
    std::size_t Calls = 0, Characters = 0;
    int TextWidth(const vk::TvkHtmlFont& font, std::string_view text) override {
        Check(font);
        ++Calls;
        Characters += text.size();
        return int(text.size()) * (font.Size + (font.Bold ? 1 : 0));
    }
    int LetterHeight(const vk::TvkHtmlFont& font) override {
        Check(font);
        return font.Size * 4 / 3;
    }
    void PutText(int x, int y, const vk::TvkHtmlFont& font, std::string_view text) override {
        Check(font);
        if (x < 0 || y < 0 || x >= vk::TvkHtmlLayout::kMaxExtent || y >= vk::TvkHtmlLayout::kMaxExtent || text.empty())
            std::abort();
    }

private:
    static void Check(const vk::TvkHtmlFont& font) {
        if (font.Size < vk::TvkHtmlLayout::kMinFontSize || font.Size > vk::TvkHtmlLayout::kMaxFontSize ||
            font.Name.size() > vk::TvkHtmlLayout::kMaxFaceLength || (font.Color & ~0xFFFFFF) != 0)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vk;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TFuzzSurface surface;
    TvkHtmlLayout layout(surface);
    layout.Init(text, Rect(3, 2, 100, 100), TvkHtmlFont{});
    TRect r;
    try {
        r = layout.Render();
    } catch (const EvkHtmlSize&) {
        r = layout.Result();
    }
    if (r.Left != 0 || r.Top != 0 || r.Right < 0 || r.Bottom < 0 || r.Right > TvkHtmlLayout::kMaxExtent ||
        r.Bottom > TvkHtmlLayout::kMaxExtent)
        std::abort();
    if (surface.Calls > size || surface.Characters > size)
        std::abort();
    if (layout.FontDepth() < 0 || layout.FontDepth() > int(size))
        std::abort();
    return 0;
}
