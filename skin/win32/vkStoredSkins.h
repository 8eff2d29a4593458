#pragma once
// The "Data" of a skin stored inside the program: the bytes of a packed
// skin taken from the program's raw-data resources or from a file.

#include "skin/vkSkinManagerCore.h"

#include <windows.h>

#include <filesystem>
#include <string>

namespace vk {

// The RCDATA resource `resource` of module as a stored skin called name;
// throws EResNotFound when it is missing and EFileError when it is larger
// than any packed skin may be.
TsStoredSkin StoredSkinFromResource(HINSTANCE module, const std::string& resource, const std::string& name);
// The same from a packed file; throws EFileError when it cannot be read.
TsStoredSkin StoredSkinFromFile(const std::filesystem::path& file, const std::string& name);

} // namespace vk
