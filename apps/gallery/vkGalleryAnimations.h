#pragma once
// The gallery's "Skinned animations" page: switches for the skin manager's
// animation effects, a form to show and hide with them, and the magnifier.

namespace vk {

class TPageControl;
class TTabSheet;
class RoZiroVudediz;

TTabSheet* AddSkinnedAnimationsPage(TPageControl& pages, RoZiroVudediz& manager);
// Opens the page's magnifier over the gallery (for screenshots).
void OpenGalleryMagnifier(TTabSheet& page, int x, int y);

} // namespace vk
