#pragma once
// The gallery's "Skinned dialogs and shell" page: the shell combo, tree and
// list linked to each other over the Windows folder, and buttons that open
// the library's message boxes, colour dialog and folder dialog.

#include <string>

namespace vk {

class TPageControl;
class TTabSheet;

// dialogAtStart ("message", "color", "folder" or empty) opens that dialog once the form shows.
TTabSheet* AddSkinnedShellPage(TPageControl& pages, const std::string& dialogAtStart);

} // namespace vk
