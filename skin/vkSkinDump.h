#pragma once
// The loaded model of a skin as one JSON object: skin-wide values, sections,
// image items, patterns and cached indices, every field under its own name.
// Skin tools print it; tests compare loads with it.

#include <string>

namespace vk {

class TvkSkin;

std::string SkinToJson(const TvkSkin& skin);

} // namespace vk
