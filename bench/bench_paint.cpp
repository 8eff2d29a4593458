// The pixel kernels side by side with their peers in one run: pixman for
// fills, constant-alpha blends and nearest scaling, MagickCore for filtered
// resizing and Gaussian blur, memcpy of the same bytes as the bandwidth
// floor. After the run a table of ratios of CPU time (ours / peer; below 1 is
// faster), which holds up better than wall time on a shared machine.
// MagickCore is held to one thread so both sides use one core.

#include "paint/sZudevGraph.h"
#include "paint/vkResample.h"

#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace vk;

namespace {

// Both sides of each blend, fill and nearest-scaling pair work over this same full frame.
constexpr int kW = 1920, kH = 1080;

// Only w * BytesPerPixel bytes of each row are filled, so any stride padding is left as allocated.
// The same seed gives the same pixels, so our kernel and its peer start from identical input.
TvkBitmap Noise(int w, int h, unsigned seed, TPixelFormat f = TPixelFormat::pf32bit) {
    TvkBitmap bmp(w, h, f);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * bmp.BytesPerPixel(); ++x)
            bmp.ScanLine(y)[x] = std::uint8_t(rng());
    return bmp;
}

// The pixman image wraps the bitmap's own rows rather than a copy, so the bitmap must outlive it;
// every caller unrefs the image before its bitmaps go out of scope. The stride is given in bytes.
pixman_image_t* Wrap(TvkBitmap& bmp) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, bmp.Width(), bmp.Height(),
                                    reinterpret_cast<uint32_t*>(bmp.ScanLine(0)), int(bmp.Stride()));
}

// ---------------------------------------------------------------- blends

void BM_CrossFade(benchmark::State& state) {
    TvkBitmap dst = Noise(kW, kH, 1), src = Noise(kW, kH, 2);
    for (auto _ : state) {
        CrossFade(dst, src, 100);
        // ClobberMemory keeps the compiler from dropping or merging the writes to dst across
        // iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CrossFade)->Unit(benchmark::kMicrosecond);

void BM_BlendAreas(benchmark::State& state) {
    TvkBitmap dst = Noise(kW, kH, 1), src = Noise(kW, kH, 2);
    for (auto _ : state) {
        // The area starts at origin 0,0 and spans the full frame, so it covers the same pixels as
        // CrossFade and the pixman peer.
        BlendAreas(dst, src, 100, TPoint{0, 0}, Rect(0, 0, kW, kH));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlendAreas)->Unit(benchmark::kMicrosecond);

void BM_PixmanConstAlphaOver(benchmark::State& state) {
    TvkBitmap dst = Noise(kW, kH, 1), src = Noise(kW, kH, 2);
    pixman_image_t* d = Wrap(dst);
    pixman_image_t* s = Wrap(src);
    // pixman colours use 16 bits per channel, so the 8-bit alpha 155 is scaled by 257 (255 * 257 =
    // 65535), giving 39835.
    const pixman_color_t alpha{0, 0, 0, std::uint16_t(155 * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
    for (auto _ : state) {
        // OVER through the solid mask blends src into dst at that constant alpha. dst is not reset
        // between passes, which is also true of our blend loops.
        pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(mask);
    pixman_image_unref(s);
    pixman_image_unref(d);
}
BENCHMARK(BM_PixmanConstAlphaOver)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State& state) {
    TvkBitmap dst = Noise(kW, kH, 1), src = Noise(kW, kH, 2);
    // Stride times height copies the padding as well, the whole buffer, which makes this the
    // bandwidth floor for touching these bytes.
    const std::size_t bytes = std::size_t(dst.Stride()) * kH;
    for (auto _ : state) {
        std::memcpy(dst.ScanLine(0), src.ScanLine(0), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- fills and nearest scaling

void BM_FillPixels(benchmark::State& state) {
    TvkBitmap dst = Noise(kW, kH, 1);
    for (auto _ : state) {
        FillPixels(dst, Rect(0, 0, kW, kH), 0x336699);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillPixels)->Unit(benchmark::kMicrosecond);

void BM_PixmanFill(benchmark::State& state) {
    TvkBitmap dst = Noise(kW, kH, 1);
    for (auto _ : state) {
        // pixman_fill takes its stride in 32-bit words, hence Stride / 4, and 32 is the bits per
        // pixel.
        pixman_fill(reinterpret_cast<uint32_t*>(dst.ScanLine(0)), int(dst.Stride() / 4), 32, 0, 0, kW, kH,
                    0xFF996633u);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PixmanFill)->Unit(benchmark::kMicrosecond);

void BM_StretchNearest(benchmark::State& state) {
    // The source is half the frame in each direction, so both sides scale it up 2x to full size.
    TvkBitmap src = Noise(kW / 2, kH / 2, 3), dst = Noise(kW, kH, 1);
    for (auto _ : state) {
        StretchColorOnColor(dst, Rect(0, 0, kW, kH), src, Rect(0, 0, kW / 2, kH / 2));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchNearest)->Unit(benchmark::kMicrosecond);

void BM_PixmanNearest(benchmark::State& state) {
    TvkBitmap src = Noise(kW / 2, kH / 2, 3), dst = Noise(kW, kH, 1);
    pixman_image_t* s = Wrap(src);
    pixman_image_t* d = Wrap(dst);
    pixman_transform_t t;
    // pixman's transform maps destination coordinates to source coordinates, so a 0.5 scale lets
    // the half-size source cover the whole destination; destination pixel 1918,1078 reads source
    // 959,539.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        // SRC with no mask overwrites dst with the scaled pixels, as a stretch does.
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
}
BENCHMARK(BM_PixmanNearest)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- filtered resizing and blur

constexpr int kFromW = 1280, kFromH = 720, kToW = 800, kToH = 450;

void BM_Resample(benchmark::State& state) {
    TvkBitmap src = Noise(kFromW, kFromH, 4), dst;
    for (auto _ : state) {
        // The argument is the filter constant. MagickCore's runs use the same values, so main can
        // pair the two by name.
        ResampleBitmap(src, dst, kToW, kToH, int(state.range(0)));
        benchmark::DoNotOptimize(dst.ScanLine(0));
    }
}
BENCHMARK(BM_Resample)->Arg(rfTriangle)->Arg(rfBSpline)->Arg(rfLanczos3)->Arg(rfMitchell)->Unit(benchmark::kMillisecond);

// ConstituteImage copies the bytes into an image of its own, so the bitmap may be freed on return;
// the caller owns the returned Image and must destroy it.
Image* MagickNoise(int w, int h, unsigned seed) {
    TvkBitmap bmp = Noise(w, h, seed);
    ExceptionInfo* e = AcquireExceptionInfo();
    Image* img = ConstituteImage(std::size_t(w), std::size_t(h), "BGRA", CharPixel, bmp.ScanLine(0), e);
    DestroyExceptionInfo(e);
    return img;
}

// Every value other than the first three, rfMitchell included, falls through to MitchellFilter.
FilterTypes MagickFilter(int ours) {
    switch (ours) {
    case rfTriangle: return TriangleFilter;
    case rfBSpline: return CubicFilter; // the cubic B-spline
    case rfLanczos3: return LanczosFilter;
    default: return MitchellFilter;
    }
}

void BM_MagickResize(benchmark::State& state) {
    Image* img = MagickNoise(kFromW, kFromH, 4);
    ExceptionInfo* e = AcquireExceptionInfo();
    for (auto _ : state) {
        // A blur factor of 1.0 leaves the filter support unchanged. A new image is made on each
        // pass, and its DestroyImage is timed along with the resize.
        Image* out = ResizeImage(img, kToW, kToH, MagickFilter(int(state.range(0))), 1.0, e);
        benchmark::DoNotOptimize(out);
        DestroyImage(out);
    }
    DestroyExceptionInfo(e);
    DestroyImage(img);
}
BENCHMARK(BM_MagickResize)->Arg(rfTriangle)->Arg(rfBSpline)->Arg(rfLanczos3)->Arg(rfMitchell)->Unit(benchmark::kMillisecond);

constexpr int kBlurW = 800, kBlurH = 600;

void BM_BlurGray8(benchmark::State& state) {
    const TvkBitmap src = Noise(kBlurW, kBlurH, 5, TPixelFormat::pf8bit);
    TvkBitmap work;
    for (auto _ : state) {
        // The clone is kept out of the timing; BlurGray8 works in place, so each pass must start
        // again from the untouched noise.
        state.PauseTiming();
        work = src.Clone();
        state.ResumeTiming();
        // The argument, 4 or 12, is passed as a double; the MagickCore peer takes the same number
        // as its sigma.
        BlurGray8(work, double(state.range(0)));
        benchmark::DoNotOptimize(work.ScanLine(0));
    }
}
BENCHMARK(BM_BlurGray8)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_MagickGaussianBlur(benchmark::State& state) {
    TvkBitmap gray = Noise(kBlurW, kBlurH, 5, TPixelFormat::pf8bit);
    ExceptionInfo* e = AcquireExceptionInfo();
    // One channel of intensity, as our 8-bit masks are.
    Image* img = ConstituteImage(kBlurW, kBlurH, "I", CharPixel, gray.ScanLine(0), e);
    for (auto _ : state) {
        // A radius of 0 lets MagickCore pick the kernel radius from the sigma.
        Image* out = GaussianBlurImageChannel(img, GrayChannel, 0.0, double(state.range(0)), e);
        benchmark::DoNotOptimize(out);
        DestroyImage(out);
    }
    DestroyImage(img);
    DestroyExceptionInfo(e);
}
BENCHMARK(BM_MagickGaussianBlur)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- ratios

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // For each plain iteration run, stores CPU time per iteration in nanoseconds under the run's
    // full name, including any /argument suffix. Errored runs and aggregates such as means are
    // skipped, and a later run with the same name overwrites an earlier one. Output is then
    // printed as usual.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                ns[r.benchmark_name()] = r.GetAdjustedCPUTime() * Scale(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    // If either name never ran, for example because a filter excluded it, nothing is printed. With
    // 850 ns for ours and 1000 ns for the peer, it prints 0.85.
    void Ratio(const std::string& ours, const std::string& peer) const {
        const auto a = ns.find(ours), b = ns.find(peer);
        if (a == ns.end() || b == ns.end())
            return;
        std::printf("  %-28s / %-30s = %5.2f\n", ours.c_str(), peer.c_str(), a->second / b->second);
    }

private:
    // Converts to nanoseconds so that pairs timed in different units still divide correctly; 1.2
    // ms becomes 1,200,000. Nanoseconds take the default factor of 1.
    static double Scale(benchmark::TimeUnit u) {
        switch (u) {
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kSecond: return 1e9;
        default: return 1;
        }
    }
    std::map<std::string, double> ns;
};

} // namespace

int main(int argc, char** argv) {
    // MagickCore must be started before its thread limit can be set, and both steps come before
    // any benchmark runs, so resize and blur stay on one core.
    MagickCoreGenesis(argv[0], MagickFalse);
    SetMagickResourceLimit(ThreadResource, 1);
    // Initialize strips the library's own flags from argc and argv.
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios of CPU time (ours / peer):\n");
    // Each of our two blends is paired with both the pixman blend and memcpy, which gives four
    // lines.
    for (const char* ours : {"BM_CrossFade", "BM_BlendAreas"}) {
        reporter.Ratio(ours, "BM_PixmanConstAlphaOver");
        reporter.Ratio(ours, "BM_Memcpy");
    }
    reporter.Ratio("BM_FillPixels", "BM_PixmanFill");
    reporter.Ratio("BM_StretchNearest", "BM_PixmanNearest");
    for (int f : {rfTriangle, rfBSpline, rfLanczos3, rfMitchell})
        reporter.Ratio("BM_Resample/" + std::to_string(f), "BM_MagickResize/" + std::to_string(f));
    for (int r : {4, 12})
        reporter.Ratio("BM_BlurGray8/" + std::to_string(r), "BM_MagickGaussianBlur/" + std::to_string(r));
    // The benchmark library is shut down before MagickCore, whose images are all destroyed by
    // then.
    benchmark::Shutdown();
    MagickCoreTerminus();
    return 0;
}
