#pragma once
// The gallery's "Skinned lists" page: a list box long enough to scroll, a
// check list box in its three states, a tree with lines and a selected
// node, and a list view in report style with a sorted column.

namespace vk {

class TPageControl;
class TTabSheet;

TTabSheet* AddSkinnedListsPage(TPageControl& pages);

} // namespace vk
