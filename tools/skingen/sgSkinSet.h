#pragma once
// The project's own skins and the library's raw-data pictures.

#include "tools/skingen/sgSkinWriter.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vk::skingen {

// Every skin of the set, built in memory, the default first.
std::vector<std::unique_ptr<TsgSkinWriter>> BuildSkinSet();

// Writes each skin as a folder <dir>/<Name> and a packed <dir>/<Name>.vkz.
// Returns the paths written, relative to dir.
std::vector<std::string> WriteSkinSet(const std::filesystem::path& dir);

// Writes the library's raw-data pictures (PNG) into dir; returns the names.
std::vector<std::string> WriteResources(const std::filesystem::path& dir);

} // namespace vk::skingen
