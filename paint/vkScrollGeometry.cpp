/*
 * Lays out a scroll bar along one axis and converts between thumb placement and scroll position.
 * RangeLength counts Min..Max in 64 bits, so wide or inverted ranges become 0. ComputeBarGeometry
 * places arrows and thumb using MulDivRound, BarPartAt hit-tests the result, and
 * PositionOfThumbStart inverts the thumb placement for dragging.
 */
#include "paint/vkScrollGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vk {

namespace {

// Max - Min + 1, or 0 when negative or beyond the int range.
int RangeLength(const TvkScrollRange& r) {
    const std::int64_t length = std::int64_t(r.Max) - r.Min + 1;
    return length <= 0 || length > INT_MAX ? 0 : int(length);
}

} // namespace

// Rounds magnitudes, then restores the sign, giving half away from zero: (5, 1, 2) gives 3 and
// (-5, 1, 2) gives -3. The 64-bit product of two ints cannot overflow.
int MulDivRound(int a, int b, int c) {
    if (c == 0)
        return -1;
    std::int64_t product = std::int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t pa = product < 0 ? -product : product;
    const std::int64_t pc = c < 0 ? -std::int64_t(c) : c;
    std::int64_t q = (pa + pc / 2) / pc;
    if (negative)
        q = -q;
    return q > INT_MAX || q < INT_MIN ? -1 : int(q);
}

TvkBarGeometry ComputeBarGeometry(int start, int length, int arrowLength, int minThumb, const TvkScrollRange& range) {
    TvkBarGeometry bar;
    length = std::max(0, length);
    bar.Start = start;
    bar.End = start + length;
    bar.Arrow = std::max(0, arrowLength);
    // Arrows that do not both fit share the length: 30 with arrows of 20 gives arrows of 15 and an
    // empty track, so no thumb.
    if (2 * bar.Arrow >= length)
        bar.Arrow = length / 2;
    const int track = bar.Track();
    const int rangeLength = RangeLength(range);
    if (rangeLength == 0 || track <= 0) {
        bar.ThumbStart = bar.TrackStart();
        return bar;
    }
    // Example: Min 0, Max 99, Page 10, track 200 gives size 20; Pos 90 gives offset 90*180/90 =
    // 180, the track's end. A page equal to the range length makes the divisor 0, and
    // MulDivRound's -1 is clamped to the start.
    int size = range.Page == 0 ? bar.Arrow : MulDivRound(range.Page, track, rangeLength);
    size = std::min(std::max(size, minThumb), track);
    int offset = MulDivRound(range.Pos - range.Min, track - size, rangeLength - std::max(1, range.Page));
    offset = std::clamp(offset, 0, track - size);
    bar.ThumbSize = size;
    bar.ThumbStart = bar.TrackStart() + offset;
    return bar;
}

int BarPartAt(const TvkBarGeometry& bar, int c) {
    // Arrows are tested before the thumb, and without a thumb the track reports bpNone.
    if (c < bar.Start || c >= bar.End)
        return bpNone;
    if (c < bar.Start + bar.Arrow)
        return bpFirstArrow;
    if (c >= bar.End - bar.Arrow)
        return bpSecondArrow;
    if (!bar.HasThumb())
        return bpNone;
    if (c >= bar.ThumbStart && c < bar.ThumbStart + bar.ThumbSize)
        return bpThumb;
    return c < bar.ThumbStart ? bpPageBefore : bpPageAfter;
}

int ClampThumbStart(const TvkBarGeometry& bar, int thumbStart) {
    return std::clamp(thumbStart, bar.TrackStart(), std::max(bar.TrackStart(), bar.TrackEnd() - bar.ThumbSize));
}

// Inverts the placement: with the example above, a thumb 180 pixels into the track gives
// 180*90/180 = 90.
int PositionOfThumbStart(const TvkBarGeometry& bar, const TvkScrollRange& range, int thumbStart) {
    const int rangeLength = RangeLength(range);
    const int free = bar.Track() - bar.ThumbSize;
    if (rangeLength == 0 || free <= 0)
        return range.Min;
    const int steps = rangeLength - std::max(1, range.Page);
    const int moved = ClampThumbStart(bar, thumbStart) - bar.TrackStart();
    const int pos = range.Min + std::max(0, MulDivRound(moved, steps, free));
    return std::clamp(pos, range.Min, range.Min + std::max(0, steps));
}

// Both arrows off disables the bar; switched off as a whole, it stays enabled only while the range
// exceeds a page; otherwise the style flag decides.
bool BarEnabled(std::uint8_t flags, const TvkScrollRange& range) {
    if ((flags & (sbfFirstArrowOff | sbfSecondArrowOff)) == (sbfFirstArrowOff | sbfSecondArrowOff))
        return false;
    if ((flags & sbfBarOff) && RangeLength(range) <= std::max(1, range.Page))
        return false;
    return (flags & sbfHasStyle) != 0;
}

} // namespace vk
