// One frame of the skin-change blend of an 800 x 600 form as the cover path
// draws it: the old and new pictures mixed at the frame's weight, and the
// result copied to the cover window. Against memcpy of the same bytes (one
// 800 x 600 picture). Runs under Wine; the cases alternate in batches so all
// see the same noise.

#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vkBenchTiming.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace vk;
using vk::bench::Median;
using vk::bench::TimeBatch;

namespace {

TvkBitmap Filled(int w, int h, std::uint32_t seed) {
    TvkBitmap b = NewBitmap32(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = b.Row32(y);
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | ((seed * 2654435761u) ^ std::uint32_t(x * 7 + y * 13));
    }
    return b;
}

} // namespace

int main() {
    constexpr int w = 800, h = 600, calls = 20;
    TForm form(&Application());
    form.SetBounds(0, 0, w + 20, h + 40);
    form.Show();
    Application().ProcessMessages();
    TvkBitmap before = Filled(w, h, 1), after = Filled(w, h, 2), work = NewBitmap32(w, h);
    std::vector<std::uint8_t> a(std::size_t(w) * h * 4), b(a.size());
    int weight = 255;
    const auto mix = [&] { MixBitmaps(work, before, after, std::uint8_t(weight = (weight + 205) % 256)); };
    const auto mixAndCopy = [&] {
        mix();
        TWindowDC dc(form.Handle());
        TvkMemoryDC source(work);
        BitBlt(dc.Get(), 0, 0, w, h, source.Handle(), 0, 0, SRCCOPY);
    };
    const auto copy = [&] { std::memcpy(b.data(), a.data(), a.size()); };
    std::vector<double> mixed, shown, copied;
    for (int round = 0; round < 31; ++round) {
        mixed.push_back(TimeBatch(mix, calls));
        shown.push_back(TimeBatch(mixAndCopy, calls));
        copied.push_back(TimeBatch(copy, calls));
    }
    const double m = Median(mixed), s = Median(shown), c = Median(copied);
    std::printf("One skin-change blend frame, %d x %d (median of 31 batches)\n", w, h);
    std::printf("mix %9.2f us (%5.1f x memcpy)   mix + copy %9.2f us (%5.1f x memcpy)   memcpy %8.2f us\n", m, m / c, s,
                s / c, c);
    return 0;
}
