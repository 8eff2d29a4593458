#pragma once
// Recolouring of a freshly loaded skin: a hue rotation and a saturation
// shift over the master bitmap, the items' own pictures and every colour of
// the sections (pattern pictures are left as they are). Applied once per load,
// so the effect never accumulates.

namespace vk {

class TvkSkin;

// d degrees; nothing for 0. Title-button pictures listed by the skin's
// BIKeepHue keep their hue.
void RotateSkinHue(TvkSkin& skin, int d);
// s is taken modulo 101 with the sign of s; nothing for 0.
void ShiftSkinSaturation(TvkSkin& skin, int s);

} // namespace vk
