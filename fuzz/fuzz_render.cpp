// Fuzzed options text loaded over a small master picture, then every section
// painted in every state as vkskin render paints it, and every image item
// through the painters that cut from an item's picture. Item values take any
// value the loader lets through; painting must stay inside every bitmap.
#include "paint/sGraphUtils.h"
#include "paint/vkSectionRender.h"
#include "skin/vkSkin.h"
#include "skin/vkSkinLoader.h"
#include "vkFuzzFiles.h"

#include <algorithm>
#include <exception>

namespace {

using namespace vk;

// Any BMP name finds a 64 x 64 master picture (bands of colour, key pixels,
// black and white mask rows), any PNG name the small picture with alpha.
class TRenderFiles : public fuzz::TFuzzFiles {
public:
    TRenderFiles() {
        TvkBitmap master(64, 64, TPixelFormat::pf24bit);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* px = master.ScanLine(y) + 3 * x;
                const bool key = (x + 3 * y) % 11 == 0;
                const std::uint8_t mask = y % 16 < 8 ? 0 : 255;
                px[0] = key ? 255 : y >= 32 ? mask : std::uint8_t(4 * x);
                px[1] = key ? 0 : y >= 32 ? mask : std::uint8_t(8 * y);
                px[2] = key ? 255 : y >= 32 ? std::uint8_t(x * 4) : 90;
            }
        master_ = WriteBmp(master);
    }
    std::optional<TByteStream> Read(std::string_view name) const override {
        const std::string upper = UpperCase(name);
        if (upper.ends_with(".BMP") && upper != "A.BMP") return master_;
        if (upper.ends_with(".PNG")) return fuzz::TFuzzFiles::Read("B.PNG");
        return fuzz::TFuzzFiles::Read(name);
    }

private:
    TByteStream master_;
};

// Bounds that keep one input fast: painting cost grows with sections, states
// and items, none of which says more past a few dozen.
constexpr std::size_t kMaxText = 64 * 1024;
constexpr std::size_t kMaxSections = 48;
constexpr std::size_t kMaxItems = 48;
constexpr int kMaxStates = 8; // as many as vkskin's contact sheet shows

void PaintItems(const TvkSkin& skin) {
    TvkBitmap bmp = NewBitmap32(13, 9);
    TvkBitmap parent = NewBitmap32(7, 7);
    FillPixels(parent, Rect(0, 0, 7, 7), 0x336699);
    const TRect all = Rect(0, 0, 13, 9);
    for (std::size_t i = 0; i < std::min(skin.Masks.size(), kMaxItems); ++i) {
        const TsMaskData& item = skin.Masks[i];
        FillPixels(bmp, all, 0x808080);
        for (int state : {0, 1, 3}) {
            DrawSkinRect(bmp, all, MakeCacheInfo(parent, -2, 1), item, state, true);
            DrawSkinGlyph(bmp, TPoint{-2, 1}, state, MakeCacheInfo(bmp), item, 1);
            DrawSkinGlyph(bmp, TPoint{3, 2}, state, EmptyCI, item, 2);
            std::vector<TRect> runs;
            DrawSkinRectRegion(bmp, runs, true, state, item);
            CollectCornerKeyRuns(runs, 13, item, state == 1, 0);
        }
        TRect rest = all;
        FillTexture(bmp, rest, item, item.FillMode);
        FillMaskedTexture(bmp, all, MakeCacheInfo(parent, 1, 1), fmTiledWhole, item);
        RestoreKeyedCorner(bmp, parent, all, ckBottomRight, &skin, int(i), Rect(-1, -1, 6, 6));
        TPoint origin;
        (void)MakeGlowPicture(item, TSize{13, 9}, Rect(2, 0, 13, 9), 1, origin);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TRenderFiles files;
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, kMaxText));
    TvkSkin skin;
    try {
        LoadSkinData(skin, TvkOptionsFile::Parse(text), files, TvkLoadSettings{}, nullptr);
        // The border item's margins are worked out at load when extended borders are on.
        skin.ComputeExtendedBorders(true, nullptr, nullptr, false);
    } catch (const std::exception&) {
        return 0; // refused with a message
    }
    for (std::size_t i = 0; i < std::min(skin.Sections.size(), kMaxSections); ++i) {
        const int states = std::clamp(int(skin.Sections[i].States), 1, kMaxStates);
        for (int state = 0; state < states; ++state)
            for (TSize size : {TSize{37, 21}, TSize{3, 2}})
                (void)RenderSection(skin, int(i), size, state, 0xC0C0C0);
    }
    PaintItems(skin);
    return 0;
}
