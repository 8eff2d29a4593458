// Time per call of painting a 120 x 32 button section: a masked nine-slice
// border, a vertical gradient mixed with a texture, over a parent background.

#include "paint/sGraphUtils.h"
#include "skin/vkGradientText.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace vk;

namespace {

// Builds a complete skin in memory, with one master picture, a border mask, a texture and one
// BUTTON section, so that painting is timed without any file loading.
class TButtonSkin {
public:
    TButtonSkin() {
        skin.MasterBitmap = TvkBitmap(64, 48);
        std::mt19937 rng(1);
        // Fills the master with opaque random colours; the border rows below are then overwritten
        // with the mask.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                skin.MasterBitmap.Row32(y)[x] = 0xFF000000u | (rng() & 0x00FFFFFFu);
        // Border: 4 frames of 12 x 12 with a mask part below (rows 12..23), margins 4.
        for (int y = 12; y < 24; ++y)
            for (int x = 0; x < 48; ++x) {
                // Each 12-wide frame gets a 2-pixel edge: x 13 gives 13 % 12 = 1, so it is edge,
                // while x 17 gives 5, so it is interior; rows work the same way after subtracting
                // 12.
                const bool edge = x % 12 < 2 || x % 12 >= 10 || y - 12 < 2 || y - 12 >= 10;
                // Mask pixels are either all zero or white with zero alpha.
                skin.MasterBitmap.Row32(y)[x] = edge ? 0x00000000u : 0x00FFFFFFu;
            }
        skin.MasterBitmap.Row32(0)[0] = 0x00FF00FFu; // a keyed corner pixel
        TsMaskData border;
        border.SectionName = "BUTTON";
        border.KeyName = "BORDERSMASK";
        border.ItemRect = Rect(0, 0, 48, 24);
        border.FrameCount = 4;
        border.MaskRows = 1;
        border.OwnerManager = &skin;
        border.WL = border.WT = border.WR = border.WB = 4;
        skin.Masks.push_back(std::move(border));
        TsMaskData texture;
        texture.SectionName = "BUTTON";
        texture.KeyName = "PATTERN";
        // The texture is a 16 x 16 square at x 48, to the right of the border's four frames.
        texture.ItemRect = Rect(48, 0, 64, 16);
        texture.FrameCount = 1;
        texture.ItemKind = ikTexture;
        texture.OwnerManager = &skin;
        skin.Masks.push_back(std::move(texture));
        TsGeneralData button;
        button.SectionName = "BUTTON";
        button.States = 4;
        // All four states get the same colour, percentages and gradient, so the state passed to
        // PaintSection changes none of these inputs.
        for (TsGenState& s : button.StateValues) {
            s.Color = 0xC0C0C0;
            s.ImagePercent = 30;
            s.GradientPercent = 70;
            s.GradientArray = TsGradArray(ParseGradient("16777215;12632256;50;0;0;12632256;8421504;50;0;0;"));
        }
        // 0 is the border's position in skin.Masks, which is why the border is pushed before the
        // texture.
        button.BorderItem = 0;
        skin.Sections.push_back(std::move(button));
    }
    TvkSkin skin;
};

void BM_PaintSectionButton(benchmark::State& state) {
    TButtonSkin s;
    TvkBitmap parent(400, 300), bmp(120, 32);
    // The parent is filled with a flat opaque grey, so whatever PaintSection copies from it is the
    // same on every pass.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            parent.Row32(y)[x] = 0xFF808080u;
    const TCacheInfo ci = MakeCacheInfo(parent, 50, 60);
    for (auto _ : state) {
        // Section 0 is the only section, and the whole 120 x 32 bitmap is painted each pass. The
        // benchmark argument, 0 or 1, is passed straight through after the rectangle, giving two
        // timings that differ only in that value.
        PaintSection(&s.skin, 0, ci, -1, 1, bmp, TPoint{}, Rect(0, 0, 120, 32), int(state.range(0)), true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintSectionButton)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// The library supplies main here, with no MagickCore setup or ratio table.
BENCHMARK_MAIN();
