/*
 * Maps integer ranges onto pixel lengths for progress bars and scroll controls.
 * ScrollControlGeometry places the thumb by scaling the position onto the free track, and
 * ScrollControlValueAt reverses that for a pointer coordinate. Both clamp to ScrollControlHighest,
 * the last position at which a full page still fits.
 */
#include "paint/vkRangeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vk {

namespace {

// The smallest thumb, in pixels, when a page size is given.
constexpr int kMinThumb = 14;

// a * b / c rounded half away from zero, c > 0.
std::int64_t RoundDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t n = a * b;
    // Halves round away from zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4.
    return n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c);
}

} // namespace

int RangeShare(int value, int min, int max, int parts) {
    if (max <= min || parts <= 0)
        return 0;
    const std::int64_t span = std::int64_t(max) - min;
    // The value is clamped into the range. With 0..200 and 100 parts, 250 gives 100 and 50 gives
    // 25.
    const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t(value) - min, 0, span);
    return int(std::clamp<std::int64_t>(RoundDiv(offset, parts, span), 0, parts));
}

int RangePercent(int value, int min, int max) { return RangeShare(value, min, max, 100); }

// Each block takes its width plus 2, after 2 pixels of border; length 102 with blocks of 8 gives
// 10.
int ProgressBlockCount(int length, int block) { return std::max(0, (length - 2) / (std::max(block, 1) + 2)); }

int ScrollControlHighest(const TvkScrollRange& range) {
    // For example, Min 0, Max 99 and Page 10 give 90; the result is never below Min.
    const std::int64_t highest = std::int64_t(range.Max) - std::max(range.Page - 1, 0);
    return int(std::max<std::int64_t>(highest, range.Min));
}

TvkBarGeometry ScrollControlGeometry(int length, int arrow, const TvkScrollRange& range) {
    TvkBarGeometry g;
    g.Start = 0;
    g.End = std::max(length, 0);
    g.Arrow = std::clamp(arrow, 0, g.End / 2);
    const int track = g.Track();
    int thumb = kMinThumb;
    if (range.Page > 0) {
        const std::int64_t span = std::int64_t(range.Max) - range.Min + 1;
        // The thumb is track * Page / (Max - Min + 1), at least 14. With no page it stays 14, and
        // the clamp below caps it at the track.
        thumb = span > 0 ? int(std::clamp<std::int64_t>(RoundDiv(track, range.Page, span), kMinThumb, INT32_MAX))
                         : track;
    }
    g.ThumbSize = std::clamp(thumb, 0, std::max(track, 0));
    const int highest = ScrollControlHighest(range);
    const int pos = std::clamp(range.Pos, std::min(range.Min, highest), highest);
    g.ThumbStart = g.TrackStart() + RangeShare(pos, range.Min, highest, std::max(track - g.ThumbSize, 0));
    return g;
}

int ScrollControlValueAt(const TvkBarGeometry& bar, const TvkScrollRange& range, int coordinate) {
    const int highest = ScrollControlHighest(range);
    const int room = bar.Track() - bar.ThumbSize;
    if (room <= 0 || highest <= range.Min)
        return range.Min;
    // Half the thumb is subtracted so that the coordinate marks the thumb's centre.
    const std::int64_t offset = std::int64_t(coordinate) - bar.TrackStart() - bar.ThumbSize / 2;
    const std::int64_t value = range.Min + RoundDiv(offset, std::int64_t(highest) - range.Min, room);
    return int(std::clamp<std::int64_t>(value, range.Min, highest));
}

} // namespace vk
