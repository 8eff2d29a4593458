// Recolouring 1024 x 1024 pictures, side by side in one run: our two effects
// (fast path and the plain reference loop) against MagickCore's hue and
// saturation modulation of the same picture, and against the memory floor
// (memcpy of the same bytes). Three pictures: a photo-like one (every pixel
// its own colour, no key), a skin-like one (our Obsidian skin's master picture
// tiled) and the synthetic mix this benchmark used before (key, grey, flat and
// per-pixel colour cells), kept so figures compare with earlier runs. Then
// loading the Walnut skin plain and with a hue offset, and the rotation of
// that skin's pictures alone.
//
// Argument 0 is the photo-like picture, 1 the skin-like one, 2 the mix.
#include "paint/vkBitmap.h"
#include "paint/vkColors.h"
#include "skin/vkFiles.h"
#include "skin/vkSkinManagerCore.h"

#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vk;
namespace fs = std::filesystem;

constexpr int kSide = 1024;
constexpr int kHueDelta = 30;
constexpr int kSaturationAmount = 50;
// MagickCore takes percentages: hue 100 + degrees / 1.8, saturation 100 + amount.
constexpr const char* kMagickHue = "100,100,116.6667";
constexpr const char* kMagickSaturation = "100,150,100";

// The committed skin set, found from this file's place in the source tree.
fs::path SkinsDir() { return fs::path(__FILE__).parent_path().parent_path() / "skins"; }

std::unique_ptr<TvkSkinManagerCore> SkinManager(int hueOffset) {
    const std::string dir = PathToUtf8(fs::absolute(SkinsDir()).make_preferred());
    auto manager = std::make_unique<TvkSkinManagerCore>(dir + std::string(1, kPathDelim));
    manager->SetSkinDirectory(dir);
    manager->PreviewMode = true; // the folder, as the generator writes it
    manager->SetHueOffset(hueOffset);
    return manager;
}

// Smooth colour fields with per-pixel grain, opaque, like a photograph: next
// to no two neighbours share a colour.
TvkBitmap PhotoLikePicture() {
    TvkBitmap b(kSide, kSide);
    std::uint32_t grain = 12345;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const auto channel = [&](int base, int shift) {
                return std::uint32_t((base + int((grain >> shift) & 15)) & 0xFF);
            };
            b.Row32(y)[x] = 0xFF000000u | channel(x / 5 + 40, 4) | channel(y / 5 + 20, 12) << 8 |
                            channel((x + y) / 9 + 60, 20) << 16;
        }
    return b;
}

// The Obsidian skin's master picture as a load hands it over (key colour
// applied), repeated over the whole picture.
TvkBitmap SkinLikePicture() {
    const auto manager = SkinManager(0);
    const auto outcome = manager->SetSkinName("Obsidian");
    if (!outcome.Error.empty()) throw std::runtime_error("Obsidian: " + outcome.Error);
    const TvkBitmap& master = manager->Skin().MasterBitmap;
    if (master.Empty() || master.PixelFormat() != TPixelFormat::pf32bit)
        throw std::runtime_error("Obsidian has no 32-bit master picture");
    TvkBitmap b(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            b.Row32(y)[x] = master.Row32(y % master.Height())[x % master.Width()];
    return b;
}

// Cells of 64 x 64: key, a grey ramp, one flat colour, and three of a colour
// per pixel.
TvkBitmap MixedPicture() {
    TvkBitmap b(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            std::uint32_t v;
            const int cell = (x / 64 + y / 64) % 6;
            if (cell == 0) v = 0x00FF00FF;
            else if (cell == 1) v = 0xFF000000u | 0x010101u * std::uint32_t((x + y) & 0xFF);
            else if (cell == 2) v = 0xFF3366CCu;
            else v = 0xFF000000u | std::uint32_t(x & 0xFF) | std::uint32_t(y & 0xFF) << 8 | std::uint32_t((x ^ y) & 0xFF) << 16;
            b.Row32(y)[x] = v;
        }
    return b;
}

const TvkBitmap& Picture(std::int64_t which) {
    static const TvkBitmap photo = PhotoLikePicture();
    static const TvkBitmap skin = SkinLikePicture();
    static const TvkBitmap mixed = MixedPicture();
    return which == 0 ? photo : which == 1 ? skin : mixed;
}

void SetLabelAndBytes(benchmark::State& state) {
    static const char* const kNames[] = {"photo-like", "skin-like", "mixed"};
    state.SetLabel(kNames[state.range(0)]);
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
}

// Every iteration starts from the same picture: our fast path depends on the
// colours it meets, and repeated recolouring would change them.
void RunOurs(benchmark::State& state, void (*effect)(TvkBitmap&, int), int amount) {
    const TvkBitmap& source = Picture(state.range(0));
    TvkBitmap work(kSide, kSide);
    const std::size_t bytes = std::size_t(source.Stride()) * kSide;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.ScanLine(0), source.ScanLine(0), bytes);
        state.ResumeTiming();
        effect(work, amount);
        benchmark::DoNotOptimize(work.Row32(0));
    }
    SetLabelAndBytes(state);
}

void RunMagick(benchmark::State& state, const char* geometry) {
    MagickCoreGenesis(nullptr, MagickFalse);
    SetMagickResourceLimit(ThreadResource, 1); // one core, like our loop
    const TvkBitmap& source = Picture(state.range(0));
    ExceptionInfo* ex = AcquireExceptionInfo();
    for (auto _ : state) {
        state.PauseTiming();
        Image* image = ConstituteImage(kSide, kSide, "BGRA", CharPixel, source.ScanLine(0), ex);
        state.ResumeTiming();
        ModulateImage(image, geometry);
        benchmark::DoNotOptimize(image);
        state.PauseTiming();
        DestroyImage(image);
        state.ResumeTiming();
    }
    DestroyExceptionInfo(ex);
    SetLabelAndBytes(state);
}

void BM_RotateHueOfBitmap(benchmark::State& state) { RunOurs(state, RotateHueOfBitmap, kHueDelta); }
void BM_RotateHueOfBitmapReference(benchmark::State& state) {
    RunOurs(state, RotateHueOfBitmapReference, kHueDelta);
}
void BM_MagickModulateHue(benchmark::State& state) { RunMagick(state, kMagickHue); }
void BM_ShiftSaturationOfBitmap(benchmark::State& state) {
    RunOurs(state, ShiftSaturationOfBitmap, kSaturationAmount);
}
void BM_ShiftSaturationOfBitmapReference(benchmark::State& state) {
    RunOurs(state, ShiftSaturationOfBitmapReference, kSaturationAmount);
}
void BM_MagickModulateSaturation(benchmark::State& state) { RunMagick(state, kMagickSaturation); }

void BM_MemcpySameBytes(benchmark::State& state) {
    const TvkBitmap& source = Picture(state.range(0));
    TvkBitmap work(kSide, kSide);
    for (auto _ : state) {
        std::memcpy(work.ScanLine(0), source.ScanLine(0), std::size_t(source.Stride()) * kSide);
        benchmark::ClobberMemory();
    }
    SetLabelAndBytes(state);
}

BENCHMARK(BM_RotateHueOfBitmap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateHueOfBitmapReference)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickModulateHue)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftSaturationOfBitmap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftSaturationOfBitmapReference)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickModulateSaturation)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Loading the Walnut skin from its folder, plain (argument 0) and with the
// skin manager's hue offset (argument 120): the difference is what
// recolouring adds to a load.
void BM_LoadWalnut(benchmark::State& state) {
    const auto manager = SkinManager(int(state.range(0)));
    for (auto _ : state) {
        const auto outcome = manager->SetSkinName("Walnut");
        if (!outcome.Error.empty()) state.SkipWithError(outcome.Error.c_str());
        benchmark::DoNotOptimize(manager->Skin().Masks.data());
    }
    state.SetLabel(state.range(0) == 0 ? "plain" : "HueOffset " + std::to_string(state.range(0)));
}
BENCHMARK(BM_LoadWalnut)->Arg(0)->Arg(120)->Unit(benchmark::kMillisecond);

// What a hue offset of 120 costs a Walnut load: its master and own pictures
// (as a plain load hands them over) rotated, fast path (argument 0) against
// the reference loop (argument 1).
void BM_RotateHueOfWalnutPictures(benchmark::State& state) {
    const auto manager = SkinManager(0);
    if (const auto outcome = manager->SetSkinName("Walnut"); !outcome.Error.empty()) {
        state.SkipWithError(outcome.Error.c_str());
        return;
    }
    const TvkSkin& skin = manager->Skin();
    std::vector<const TvkBitmap*> pictures = {&skin.MasterBitmap};
    for (const TsMaskData& item : skin.Masks)
        if (item.OwnPicture) pictures.push_back(item.OwnPicture.get());
    const auto rotate = state.range(0) == 0 ? RotateHueOfBitmap : RotateHueOfBitmapReference;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TvkBitmap> work;
        for (const TvkBitmap* p : pictures) work.push_back(p->Clone());
        state.ResumeTiming();
        for (TvkBitmap& p : work) rotate(p, 120);
        benchmark::DoNotOptimize(work.data());
        pixels = 0;
        for (const TvkBitmap& p : work) pixels += std::int64_t(p.Width()) * p.Height();
    }
    state.counters["pixels"] = double(pixels);
    state.SetLabel(state.range(0) == 0 ? "fast" : "reference");
}
BENCHMARK(BM_RotateHueOfWalnutPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
