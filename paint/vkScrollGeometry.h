#pragma once
// The arithmetic of a skinned scroll bar: where its arrows, page parts and
// thumb lie along the bar, which part a point hits, and which position a
// dragged thumb stands for. Coordinates run along the bar.

#include <cstdint>

namespace vk {

// The scroll information of a bar as the window keeps it.
struct TvkScrollRange {
    int Min = 0, Max = 0, Page = 0, Pos = 0;
};

// Parts of a bar (hit codes).
enum TvkBarPart : int {
    bpNone = -1,
    bpFirstArrow = 0,  // left or up
    bpSecondArrow = 1, // right or down
    bpPageBefore = 2,
    bpPageAfter = 3,
    bpThumb = 5,
};

struct TvkBarGeometry {
    int Start = 0, End = 0; // the bar
    int Arrow = 0;          // length of each arrow
    int ThumbStart = 0, ThumbSize = 0;
    int TrackStart() const { return Start + Arrow; }
    int TrackEnd() const { return End - Arrow; }
    int Track() const { return TrackEnd() - TrackStart(); }
    // A thumb and page parts exist only when the thumb is shorter than the track.
    bool HasThumb() const { return ThumbSize > 0 && ThumbSize < Track(); }
};

// a * b / c rounded half away from zero; -1 when c is 0 or the result
// leaves the int range (the platform's rule).
int MulDivRound(int a, int b, int c);

// The bar from start over length with arrows of arrowLength (halved when
// two do not fit) and a thumb of at least minThumb.
TvkBarGeometry ComputeBarGeometry(int start, int length, int arrowLength, int minThumb, const TvkScrollRange& range);

// The part at coordinate; bpNone outside the bar.
int BarPartAt(const TvkBarGeometry& bar, int coordinate);

// A dragged thumb's start kept between the arrows.
int ClampThumbStart(const TvkBarGeometry& bar, int thumbStart);

// The position a thumb starting at thumbStart stands for: the inverse of
// the thumb's placement, from Min to the last position a page allows.
int PositionOfThumbStart(const TvkBarGeometry& bar, const TvkScrollRange& range, int thumbStart);

// Scroll bar flags of a wrapped window's bar.
enum : std::uint8_t { sbfFirstArrowOff = 1, sbfSecondArrowOff = 2, sbfBarOff = 4, sbfHasStyle = 8 };

// The bar reacts: not both arrows off, not switched off as a whole unless
// its range still scrolls, and the window has the bar's style.
bool BarEnabled(std::uint8_t flags, const TvkScrollRange& range);

} // namespace vk
