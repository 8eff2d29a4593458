// Hue rotation of a 1024 x 1024 skin picture against the memory floor
// (memcpy of the same bytes) and against MagickCore's hue modulation of the
// same picture, in one run.
#include "paint/vkColors.h"
#include "paint/vkBitmap.h"

#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>

#include <cstring>
#include <vector>

namespace {

using namespace vk;

constexpr int kSide = 1024;

// Smooth colour fields with flat runs, grey areas and key holes, like the
// pictures of a skin.
TvkBitmap SkinLikePicture() {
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

void BM_RotateHueOfBitmap(benchmark::State& state) {
    TvkBitmap pic = SkinLikePicture();
    int delta = 30;
    for (auto _ : state) {
        RotateHueOfBitmap(pic, delta);
        delta = -delta; // back and forth: the content stays skin-like
        benchmark::DoNotOptimize(pic.Row32(0));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_RotateHueOfBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpySameBytes(benchmark::State& state) {
    const TvkBitmap src = SkinLikePicture();
    TvkBitmap dst(kSide, kSide);
    for (auto _ : state) {
        std::memcpy(dst.ScanLine(0), src.ScanLine(0), std::size_t(src.Stride()) * kSide);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MagickModulateHue(benchmark::State& state) {
    MagickCoreGenesis(nullptr, MagickFalse);
    SetMagickResourceLimit(ThreadResource, 1); // one core, like our loop
    const TvkBitmap src = SkinLikePicture();
    ExceptionInfo* ex = AcquireExceptionInfo();
    Image* image = ConstituteImage(kSide, kSide, "BGRA", CharPixel, src.ScanLine(0), ex);
    // 30 degrees: hue percent 100 + 30 / 1.8.
    const char* geometry = "100,100,116.6667";
    const char* back = "100,100,83.3333";
    bool forth = true;
    for (auto _ : state) {
        ModulateImage(image, forth ? geometry : back);
        forth = !forth;
        benchmark::DoNotOptimize(image);
    }
    DestroyImage(image);
    DestroyExceptionInfo(ex);
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_MagickModulateHue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
