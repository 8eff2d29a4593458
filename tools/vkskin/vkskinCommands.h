#pragma once
// The subcommands of vkskin. A subcommand is a function over its arguments
// (without the program and subcommand names) that returns the exit status:
// 0 success, 1 wrong usage, 2 the skin or file could not be processed.

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vk {
class TvkSkinManagerCore;
}

namespace vk::tool {

using TArgs = std::span<const std::string>;

struct TCommand {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(TArgs args);
};

std::span<const TCommand> Commands();

int RunDump(TArgs args);
int RunPack(TArgs args);
int RunUnpack(TArgs args);
int RunList(TArgs args);
int RunRender(TArgs args);

// Prints "vkskin: <text>" on stderr and returns the status.
int Fail(int status, const std::string& text);

// What a command asks of the skin it opens.
struct TSkinRequest {
    std::string Path; // a folder holding "Options.dat", or a packed file
    int Hue = 0;
    int Saturation = 0;
    std::vector<std::string> CommonSections;
};

// Loads the skin as the skin manager does, printing the loader's notices.
// Returns 0, or the exit status after printing why it failed.
int OpenSkin(const TSkinRequest& request, std::unique_ptr<TvkSkinManagerCore>& manager);

} // namespace vk::tool
