// One frame of a state fade as the fade timer makes it: the old look copied,
// cross-faded with the new one and copied to the control's window. For a
// 120 x 32 button and an 800 x 600 panel, against memcpy of the same bytes.
// Runs under Wine; the cases alternate in batches so all see the same noise.

#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vkBenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace vk;
using vk::bench::Median;
using vk::bench::TimeBatch;

namespace {

TvkBitmap Filled(int w, int h, std::uint32_t seed) {
    TvkBitmap b = NewBitmap32(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Row32(y)[x] = 0xFF000000u | ((seed * 2654435761u) ^ std::uint32_t(x * 7 + y * 13));
    return b;
}

void Measure(TForm& form, int w, int h, int calls) {
    TvkBitmap from = Filled(w, h, 1), to = Filled(w, h, 2), frame = from.Clone();
    std::vector<std::uint8_t> a(std::size_t(w) * h * 4), b(a.size());
    int weight = 0;
    const TRect whole = Rect(0, 0, w, h);
    // The timer's way: the old look copied into its frame bitmap, the new look faded in.
    const auto build = [&] {
        CopyPixels(frame, whole, from, TPoint{0, 0});
        CrossFade(frame, to, std::uint8_t(weight = (weight + 51) % 256));
    };
    const auto buildAndShow = [&] {
        build();
        TWindowDC dc(form.Handle());
        TvkMemoryDC source(frame);
        BitBlt(dc.Get(), 0, 0, w, h, source.Handle(), 0, 0, SRCCOPY);
    };
    const auto copy = [&] { std::memcpy(b.data(), a.data(), a.size()); };
    std::vector<double> built, shown, copied;
    for (int round = 0; round < 31; ++round) {
        built.push_back(TimeBatch(build, calls));
        shown.push_back(TimeBatch(buildAndShow, calls));
        copied.push_back(TimeBatch(copy, calls));
    }
    const double f = Median(built), s = Median(shown), m = Median(copied);
    std::printf("%4d x %-4d  frame built %9.2f us (%5.1f x memcpy)   built and shown %9.2f us (%5.1f x memcpy)"
                "   memcpy %8.2f us\n",
                w, h, f, f / m, s, s / m, m);
}

} // namespace

int main() {
    TForm form(&Application());
    form.SetBounds(0, 0, 820, 640);
    form.Show();
    Application().ProcessMessages();
    std::printf("One fade frame (median of 31 batches)\n");
    Measure(form, 120, 32, 400);
    Measure(form, 800, 600, 20);
    return 0;
}
