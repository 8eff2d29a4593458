#pragma once
// The gallery's "Skinned menus and MDI" page: a popup menu on a button, a
// window with a skinned menu bar (sub-menus, check and radio items,
// pictures, the extra line) and the MDI window of three children, skinned.

namespace vk {

class TPageControl;
class TTabSheet;

// openMenu: the window with the menu bar opens at start, its Edit menu dropped.
TTabSheet* AddSkinnedMenusPage(TPageControl& pages, bool openMenu = false);

} // namespace vk
