#pragma once
// Whether an image item can be cut from its picture. Skins are downloaded, so
// the loader checks every item against the picture it names before any
// painter sees it; the skin editor's checks use the same rules.

#include "skin/vkSkinData.h"

#include <optional>
#include <string>

namespace vk {

// Why the item cannot be painted from a picture of that size, or nullopt
// when it can: its rectangle lies inside the picture and is not empty or
// upside down, it has 1 to width frames and 0 to height - 1 mask rows, and
// its margins and border width are not negative and none is larger than a
// frame.
std::optional<std::string> ItemGeometryFault(const TsMaskData& item, int pictureWidth, int pictureHeight);

} // namespace vk
