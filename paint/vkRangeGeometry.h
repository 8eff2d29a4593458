#pragma once
// The arithmetic of the range controls: percentages, progress blocks and the
// scroll-bar control's thumb. Every range may be empty (Max = Min) or a page
// may exceed it; such a range shows empty, never divides by zero, and wide
// ranges (near the int limits) are computed in 64 bits.

#include "paint/vkScrollGeometry.h"

namespace vk {

// round((value - min) * 100 / (max - min)) kept in 0..100; 0 for an empty range.
int RangePercent(int value, int min, int max);

// round((value - min) * parts / (max - min)) kept in 0..parts; 0 for an empty range.
int RangeShare(int value, int min, int max, int parts);

// How many blocks of block pixels with 2-pixel gaps fit along length.
int ProgressBlockCount(int length, int block);

// The scroll-bar control of a given length with arrow buttons of arrow pixels
// (at most half the length) and its thumb: 14 pixels without a page, else the
// page's share of the track, never shorter than 14 nor longer than the track.
TvkBarGeometry ScrollControlGeometry(int length, int arrow, const TvkScrollRange& range);

// The highest position the thumb can take: Max less a page.
int ScrollControlHighest(const TvkScrollRange& range);

// The position the mouse at coordinate stands for, the thumb's middle under
// it, kept in Min..highest.
int ScrollControlValueAt(const TvkBarGeometry& bar, const TvkScrollRange& range, int coordinate);

} // namespace vk
