#pragma once
// The gallery's "Skinned hints" page: a hint manager with a chooser of its
// templates (and of the skin's hint section), buttons with plain, HTML and
// frame hints, and a way to show one of them at start for screenshots.

#include <string>

namespace vk {

class TPageControl;
class TTabSheet;

TTabSheet* AddSkinnedHintsPage(TPageControl& pages);
// Shows the hint of one of the page's buttons once the program runs: kind is
// "skin", "template", "html" or "frame"; anything else is an error.
void ShowGalleryHintAtStart(TTabSheet& page, const std::string& kind);

} // namespace vk
