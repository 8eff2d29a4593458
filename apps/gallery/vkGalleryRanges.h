#pragma once
// The gallery's "Skinned ranges" page: track bars across and upright, with
// ticks, a selection and an empty range; scroll bars with and without a
// page; gauges of every kind; progress bars in blocks, smooth, upright and
// as a marquee.

namespace vk {

class TPageControl;
class TTabSheet;

TTabSheet* AddSkinnedRangesPage(TPageControl& pages);

} // namespace vk
