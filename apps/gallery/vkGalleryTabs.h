#pragma once
// The gallery's "Skinned tabs" page: skinned page controls with their tabs
// on each side, one with close buttons and a tab of its own section, and
// tab controls in the button styles.

namespace vk {

class TPageControl;
class TTabSheet;

TTabSheet* AddSkinnedTabsPage(TPageControl& pages);

} // namespace vk
