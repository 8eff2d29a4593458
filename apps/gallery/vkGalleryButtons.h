#pragma once
// The gallery's "Skinned buttons" page: the skinned buttons in their kinds
// and styles, a chooser of the skins the manager knows, and hue and
// saturation sliders that recolour the skin as they move.

namespace vk {

class RoZiroVudediz;
class TPageControl;
class TTabSheet;

TTabSheet* AddSkinnedButtonsPage(TPageControl& pages, RoZiroVudediz& manager);

} // namespace vk
