// vkskin pack, unpack and list.
#include "tools/vkskin/vkskinCommands.h"

#include "skin/vkConvert.h"
#include "skin/vkFiles.h"
#include "skin/vkSkinManagerCore.h"
#include "skin/vkSkinPack.h"

#include <cstdio>

namespace vk::tool {

// PackFolder returns how many files it took; a count of zero ends the command with status 2, so an
// empty or unrelated folder is not reported as a success.
int RunPack(TArgs args) {
    if (args.size() != 2) return Fail(1, "usage: vkskin pack FOLDER FILE.vkz");
    if (!FolderExists(Utf8Path(args[0]))) return Fail(2, "no folder " + args[0]);
    const int count = PackFolder(Utf8Path(args[0]), Utf8Path(args[1]));
    if (count == 0) return Fail(2, args[0] + " holds no .dat, .bmp, .png or .jpg file; nothing written");
    std::printf("%d files packed into %s\n", count, args[1].c_str());
    return 0;
}

int RunUnpack(TArgs args) {
    if (args.size() != 2) return Fail(1, "usage: vkskin unpack FILE.vkz FOLDER");
    const int count = UnpackToFolder(Utf8Path(args[0]), Utf8Path(args[1]));
    std::printf("%d files written to %s\n", count, args[1].c_str());
    return 0;
}

int RunList(TArgs args) {
    std::string dir;
    int filter = slBoth;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --filter matches only when a value follows it; as the last argument it drops to the
        // positional branches and becomes DIR if no DIR was given yet, or a usage error otherwise.
        if (args[i] == "--filter" && i + 1 < args.size()) {
            const auto v = TryStrToInt(args[++i]);
            // The filter is limited to 0..2 here, before SkinNames sees it; without --filter the
            // default slBoth is used.
            if (!v || *v < 0 || *v > 2) return Fail(1, "--filter takes 0, 1 or 2");
            filter = *v;
        } else if (dir.empty()) {
            dir = args[i];
        } else {
            return Fail(1, "usage: vkskin list DIR [--filter 0|1|2]");
        }
    }
    if (dir.empty()) return Fail(1, "usage: vkskin list DIR [--filter 0|1|2]");
    // The directory is made absolute, and that same string becomes both the manager's base folder
    // and its skin directory before SkinNames fills the list that is printed one name per line.
    const std::string absolute = PathToUtf8(std::filesystem::absolute(Utf8Path(dir)));
    TvkSkinManagerCore manager(absolute);
    manager.SetSkinDirectory(absolute);
    std::vector<std::string> names;
    manager.SkinNames(names, filter);
    for (const auto& n : names) std::printf("%s\n", n.c_str());
    return 0;
}

} // namespace vk::tool
