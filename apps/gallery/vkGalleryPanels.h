#pragma once
// The gallery's "Skinned panels and bars" page: panels of each bevel and a
// drag bar, the skinned labels, a month calendar with week numbers, a date
// edit and a calculator edit with their popups, a splitter between two
// panels and a status bar with panels and a grip.

namespace vk {

class TPageControl;
class TTabSheet;

// dropCalendar: the date edit's calendar opens once the page shows.
TTabSheet* AddSkinnedPanelsPage(TPageControl& pages, bool dropCalendar);

} // namespace vk
