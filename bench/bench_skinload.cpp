// Loading a skin folder against decoding the same pictures alone, and the
// peak heap of a load against the bytes it has to hold. Run side by side:
// the ratios are what counts on a noisy machine.
//
// The skin: a 1600 x 1000 master PNG, six own PNG items of 200 x 120 and a
// 1400 x 1000 JPEG pattern.
#include "paint/vkPicture.h"
#include "skin/vkFiles.h"
#include "skin/vkSkin.h"
#include "skin/vkSkinLoader.h"
#include "skin/vkSkinManagerCore.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

// ------------------------------------------------------------------ heap accounting
// The process's own malloc family, counting live bytes while switched on.

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gLive{0}, gPeak{0};

void Count(long long delta) {
    if (!gCounting.load(std::memory_order_relaxed)) return;
    const long long now = gLive.fetch_add(delta) + delta;
    long long peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}
} // namespace

extern "C" {
void* malloc(std::size_t n) {
    void* p = __libc_malloc(n);
    if (p) Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* calloc(std::size_t n, std::size_t m) {
    void* p = __libc_calloc(n, m);
    if (p) Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* realloc(void* old, std::size_t n) {
    const long long before = old ? static_cast<long long>(malloc_usable_size(old)) : 0;
    void* p = __libc_realloc(old, n);
    if (p) Count(static_cast<long long>(malloc_usable_size(p)) - before);
    return p;
}
void free(void* p) {
    if (p) Count(-static_cast<long long>(malloc_usable_size(p)));
    __libc_free(p);
}
}

namespace {

using namespace vk;

// ------------------------------------------------------------------ the skin on disk

void WriteJpeg(const std::filesystem::path& path, int w, int h) {
    std::FILE* f = std::fopen(PathToUtf8(path).c_str(), "wb");
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(std::size_t(w) * 3);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < w; ++x) {
            row[3 * x] = JSAMPLE((x + c.next_scanline) & 0xFF);
            row[3 * x + 1] = JSAMPLE((x * 3) & 0xFF);
            row[3 * x + 2] = JSAMPLE(c.next_scanline & 0xFF);
        }
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&c, &rp, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

TvkBitmap Picture(int w, int h, bool alpha) {
    TvkBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = std::uint32_t((x * 7 + y * 3) & 0xFF) | std::uint32_t((x ^ y) & 0xFF) << 8 |
                              std::uint32_t((y * 5) & 0xFF) << 16;
            if ((x / 40 + y / 40) % 5 == 0) v = 0xFF00FF; // key areas, as in real masters
            b.Row32(y)[x] = v | (alpha ? std::uint32_t((x + y) & 0xFF) << 24 : 0xFF000000u);
        }
    return b;
}

struct TBenchSkin {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "vk-bench-skinload";
    std::vector<std::filesystem::path> pictures;
    std::size_t optionsBytes = 0;

    TBenchSkin() {
        const auto dir = root / "Bench";
        std::filesystem::create_directories(dir);
        std::string options = "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.PNG\r\n";
        const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
            WriteFileBytes(dir / name, bytes.data(), bytes.size());
            pictures.push_back(dir / name);
        };
        TvkBitmap master = Picture(1600, 1000, false);
        TvkBitmap master24(1600, 1000, TPixelFormat::pf24bit);
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1600; ++x) std::memcpy(master24.ScanLine(y) + 3 * x, master.Row32(y) + x, 3);
        write("MASTER.PNG", WritePng(master24));
        for (int i = 0; i < 6; ++i) {
            const std::string name = "ITEM" + std::to_string(i) + ".PNG";
            write(name, WritePng(Picture(200, 120, true)));
            options += "[SECTION" + std::to_string(i) + "]\r\nBORDERSMASK=!" + name + "!3!1!0\r\n"
                       "COLOR=255\r\nGRADIENTDATA=255;0;100;0;0;\r\n"
                       "GLYPHMASK=@0010@0010@0050@0040@1@0\r\n";
        }
        WriteJpeg(dir / "BACK.JPG", 1400, 1000);
        pictures.push_back(dir / "BACK.JPG");
        options += "[FORM]\r\nPATTERN=BACK.JPG\r\n";
        WriteFileBytes(dir / "Options.dat", options.data(), options.size());
        optionsBytes = options.size();
    }
    ~TBenchSkin() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

const TBenchSkin& Skin() {
    static const TBenchSkin skin;
    return skin;
}

// Bytes of every picture the skin holds, each shared picture once.
std::size_t DecodedBytes(const TvkSkin& s) {
    std::set<const TvkBitmap*> seen;
    std::size_t n = 0;
    const auto add = [&](const TvkBitmap* b) {
        if (b && seen.insert(b).second) n += std::size_t(b->Stride()) * std::size_t(b->Height());
    };
    add(&s.MasterBitmap);
    for (const auto& m : s.Masks) add(m.OwnPicture.get());
    for (const auto& p : s.Patterns) add(p.Picture.get());
    return n;
}

// Peak live heap while `load` runs.
template <typename Load>
long long PeakHeapOf(Load load) {
    gLive = 0;
    gPeak = 0;
    gCounting = true;
    load();
    gCounting = false;
    return gPeak.load();
}

// ------------------------------------------------------------------ benchmarks

void BM_LoadSkinFolder(benchmark::State& state) {
    const TBenchSkin& skin = Skin();
    TvkSkinManagerCore manager(PathToUtf8(skin.root));
    manager.SetSkinDirectory(PathToUtf8(skin.root));
    for (auto _ : state) {
        const auto outcome = manager.SetSkinName("Bench");
        if (!outcome.Error.empty()) state.SkipWithError(outcome.Error.c_str());
        benchmark::DoNotOptimize(manager.Skin().Masks.data());
    }
}
BENCHMARK(BM_LoadSkinFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same files read and decoded to the 32-bit pictures a loaded skin holds,
// nothing else: the floor of a load.
void BM_DecodePicturesAlone(benchmark::State& state) {
    const TBenchSkin& skin = Skin();
    for (auto _ : state) {
        std::vector<TvkBitmap> decoded;
        for (const auto& path : skin.pictures) {
            const auto bytes = ReadFileBytes(path, 1u << 30);
            decoded.push_back(DecodePicture(*bytes, TDecodeDepth::Bits32));
        }
        benchmark::DoNotOptimize(decoded.data());
    }
}
BENCHMARK(BM_DecodePicturesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak live heap during one load (the previous skin already freed), against
// the decoded pictures plus the options text that the skin has to hold.
void BM_LoadPeakMemory(benchmark::State& state) {
    const TBenchSkin& skin = Skin();
    double ratio = 0;
    long long peak = 0;
    std::size_t held = 0;
    for (auto _ : state) {
        auto manager = std::make_unique<TvkSkinManagerCore>(PathToUtf8(skin.root));
        manager->SetSkinDirectory(PathToUtf8(skin.root));
        peak = PeakHeapOf([&] { manager->SetSkinName("Bench"); });
        held = DecodedBytes(manager->Skin()) + skin.optionsBytes;
        ratio = double(peak) / double(held);
    }
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["held_MB"] = double(held) / 1e6;
    state.counters["peak_ratio"] = ratio;
}
BENCHMARK(BM_LoadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// ------------------------------------------------------------------ crafted skins

// Options text only: N sections, each naming the next as its parent; the last
// gives every value and a border item. Inheritance is resolved once per key,
// so time grows with N, not with N squared.
void BM_LoadParentChain(benchmark::State& state) {
    const int n = int(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += "[S" + std::to_string(i) + "]\r\n";
        if (i + 1 < n) text += "PARENTCLASS=S" + std::to_string(i + 1) + "\r\n";
    }
    text += "COLOR=255\r\nSTATES=2\r\nHOTCOLOR=65280\r\nBORDERSMASK=^0000^0000^0030^0010^0003^0003^0003^0003^3^0^0^1\r\n";
    const TvkOptionsFile options = TvkOptionsFile::Parse(text);
    const TvkFolderFiles none(std::filesystem::temp_directory_path() / "vk-bench-no-such-skin");
    for (auto _ : state) {
        TvkSkin skin;
        LoadSkinData(skin, options, none, TvkLoadSettings{}, nullptr);
        skin.FillCachedIndices();
        benchmark::DoNotOptimize(skin.Sections.data());
    }
    state.counters["text_KB"] = double(text.size()) / 1e3;
}
BENCHMARK(BM_LoadParentChain)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One 4096 x 4096 PNG (a few kilobytes: one colour) named by 1 or by 40 items.
// Each file is decoded once per load, so forty names cost what one does.
struct TSharedPictureSkin {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "vk-bench-shared-picture";
    TSharedPictureSkin() {
        for (int items : {1, 40}) {
            const auto dir = root / ("Items" + std::to_string(items));
            std::filesystem::create_directories(dir);
            const auto png = WritePng(TvkBitmap(4096, 4096));
            WriteFileBytes(dir / "HUGE.PNG", png.data(), png.size());
            std::string options = "[GLOBALINFO]\r\nVERSION=7.31\r\n[S]\r\n";
            for (int i = 0; i < items; ++i) options += "K" + std::to_string(i) + "=!HUGE.PNG!1!0!0\r\n";
            WriteFileBytes(dir / "Options.dat", options.data(), options.size());
        }
    }
    ~TSharedPictureSkin() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_LoadOnePictureNamedByItems(benchmark::State& state) {
    static const TSharedPictureSkin skin;
    const std::string name = "Items" + std::to_string(state.range(0));
    long long peak = 0;
    for (auto _ : state) {
        auto manager = std::make_unique<TvkSkinManagerCore>(PathToUtf8(skin.root));
        manager->SetSkinDirectory(PathToUtf8(skin.root));
        peak = PeakHeapOf([&] {
            const auto outcome = manager->SetSkinName(name);
            if (!outcome.Error.empty()) state.SkipWithError(outcome.Error.c_str());
        });
    }
    state.counters["peak_MB"] = double(peak) / 1e6;
}
BENCHMARK(BM_LoadOnePictureNamedByItems)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
