// The text memo gives back what a drawing left only over the very pixels
// it saw, under the same key and rectangle, and keeps a few looks.

#include "framework/vkTextMemo.h"

#include "paint/sZudevGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vk;

namespace {

std::vector<std::uint32_t> PixelsOf(const TvkBitmap& bmp) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < bmp.Height(); ++y)
        out.insert(out.end(), bmp.Row32(y), bmp.Row32(y) + bmp.Width());
    return out;
}

TvkBitmap Filled(int w, int h, std::uint32_t seed) {
    TvkBitmap bmp = NewBitmap32(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.Row32(y)[x] = (seed * 2654435761u) ^ std::uint32_t(y * 131 + x * 7);
    return bmp;
}

// What a drawing does: a stripe of a colour over part of the rectangle.
void Draw(TvkBitmap& bmp, TRect r, std::uint32_t colour) {
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, bmp.Height()); y += 2)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, bmp.Width()); ++x)
            bmp.Row32(y)[x] = colour;
}

TEST(TextMemo, ReplaysOnlyOverTheSamePixelsUnderTheSameKey) {
    TvkTextMemo memo;
    const TRect r = Rect(-3, 2, 10, 40); // clipped to the bitmap
    TvkBitmap bmp = Filled(16, 12, 1);
    memo.Begin("a", bmp, r);
    Draw(bmp, r, 0xFF123456u);
    memo.End(bmp);
    const auto drawn = PixelsOf(bmp);

    TvkBitmap again = Filled(16, 12, 1);
    EXPECT_TRUE(memo.Replay("a", again, r));
    EXPECT_TRUE(PixelsOf(again) == drawn);

    struct TCase {
        const char* What;
        std::string Key;
        TRect Rect;
        std::function<void(TvkBitmap&)> Change;
    };
    const std::vector<TCase> misses = {
        {"another key", "b", r, [](TvkBitmap&) {}},
        {"another rectangle", "a", Rect(0, 2, 9, 12), [](TvkBitmap&) {}},
        {"one pixel beneath differs", "a", r, [](TvkBitmap& b) { b.Row32(11)[9] ^= 1u; }},
        {"its alpha differs", "a", r, [](TvkBitmap& b) { b.Row32(2)[0] ^= 0x01000000u; }},
    };
    for (const TCase& c : misses) {
        SCOPED_TRACE(c.What);
        TvkBitmap other = Filled(16, 12, 1);
        c.Change(other);
        const auto before = PixelsOf(other);
        EXPECT_FALSE(memo.Replay(c.Key, other, c.Rect));
        EXPECT_TRUE(PixelsOf(other) == before) << "a miss leaves the bitmap alone";
    }
    // Pixels outside the rectangle are not its business.
    TvkBitmap outside = Filled(16, 12, 1);
    outside.Row32(0)[0] = 0;
    outside.Row32(5)[12] = 0;
    EXPECT_TRUE(memo.Replay("a", outside, r));
    EXPECT_EQ(memo.Hits(), 2);
}

TEST(TextMemo, KeepsTheMostRecentlyUsedLooksAndNoHugeOnes) {
    TvkTextMemo memo;
    const TRect r = Rect(0, 0, 8, 8);
    const auto record = [&](std::uint32_t seed) {
        TvkBitmap bmp = Filled(8, 8, seed);
        memo.Begin("k", bmp, r);
        Draw(bmp, r, seed);
        memo.End(bmp);
    };
    const auto known = [&](std::uint32_t seed) {
        TvkBitmap bmp = Filled(8, 8, seed);
        return memo.Replay("k", bmp, r);
    };
    for (std::uint32_t seed = 1; seed <= TvkTextMemo::kEntries; ++seed)
        record(seed);
    EXPECT_TRUE(known(1)); // now the most recently used
    record(100);           // pushes out seed 2, the least recently used
    EXPECT_EQ(memo.Size(), TvkTextMemo::kEntries);
    EXPECT_TRUE(known(1));
    EXPECT_FALSE(known(2));
    EXPECT_TRUE(known(100));

    TvkBitmap huge = NewBitmap32(130, 40);
    memo.Begin("h", huge, Rect(0, 0, 130, 40));
    memo.End(huge);
    EXPECT_FALSE(memo.Replay("h", huge, Rect(0, 0, 130, 40)));
    // The bitmap resized between the two halves: nothing is kept.
    TvkBitmap shrinking = Filled(8, 8, 7);
    memo.Begin("s", shrinking, r);
    shrinking.SetSize(4, 4, TPixelFormat::pf32bit);
    memo.End(shrinking);
    TvkBitmap same = Filled(8, 8, 7);
    EXPECT_FALSE(memo.Replay("s", same, r));
}

} // namespace
