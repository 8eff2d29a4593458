/*
 * Holds the table of vkskin subcommands, each with its name, usage text, summary and function.
 * main looks up args[1] in this table in the order listed, and Usage prints the entries in that
 * same order.
 */
#include "tools/vkskin/vkskinCommands.h"

namespace vk::tool {

// One line per subcommand.
constexpr TCommand kCommands[] = {
    {"dump", "SKIN [--hue N] [--saturation N] [--common-sections FILE]",
     "print the loaded model of a skin folder or .vkz file as JSON", RunDump},
    {"pack", "FOLDER FILE.vkz", "pack a skin folder into one file", RunPack},
    {"unpack", "FILE.vkz FOLDER", "write the files of a packed skin into a folder", RunUnpack},
    {"list", "DIR [--filter 0|1|2]", "list the skins of a directory (0 folders, 1 packed, 2 both)", RunList},
    {"render", "SKIN (SECTION --size WxH [--state N] | --sheet [--size WxH]) [--hue N] [--saturation N] [--parent 0xBBGGRR] -o OUT.png", "paint a section, or every section in every state, into a PNG", RunRender},
};

// The span views the static array, so it stays valid for the whole program.
std::span<const TCommand> Commands() { return kCommands; }

} // namespace vk::tool
