#pragma once
// The gallery's "Skinned checks and groups" page: skinned check boxes in
// every state, radio buttons, group boxes with their captions placed three
// ways, and radio groups of none, one and seven items.

namespace vk {

class TPageControl;
class TTabSheet;

TTabSheet* AddSkinnedChecksPage(TPageControl& pages);

} // namespace vk
