#pragma once
// The subcommands of vkskin. A subcommand is a function over its arguments
// (without the program and subcommand names) that returns the exit status:
// 0 success, 1 wrong usage, 2 the skin or file could not be processed.

#include <span>
#include <string>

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

} // namespace vk::tool
