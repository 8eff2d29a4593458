#pragma once
// The gallery's "Skinned edits" page: the skinned edits, memos, combo
// edits, spin edits and combo boxes, each with its bound label, in their
// normal, disabled and read-only kinds.

namespace vk {

class TPageControl;
class TTabSheet;

TTabSheet* AddSkinnedEditsPage(TPageControl& pages);

} // namespace vk
