// vkskin dump: load a skin as the skin manager does and print its model.
#include "tools/vkskin/vkskinCommands.h"

#include "skin/vkConvert.h"
#include "skin/vkFiles.h"
#include "skin/vkSkinDump.h"
#include "skin/vkSkinManagerCore.h"

#include <cstdio>

namespace vk::tool {

namespace {

// Lines split on LF, and every CR is dropped. Empty lines inside the file are kept, but a last
// line without a newline is kept only if it is non-empty. A read failure throws EFileError, which
// main turns into status 2.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    const auto bytes = ReadFileBytes(file, kMaxOptionsBytes);
    if (!bytes) throw EFileError("Cannot read " + PathToUtf8(file));
    std::vector<std::string> lines;
    std::string line;
    for (std::uint8_t b : *bytes) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (b != '\r') {
            line += char(b);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

int RunDump(TArgs args) {
    std::string skinArg;
    int hue = 0, saturation = 0;
    std::vector<std::string> common;
    // Options and the skin may come in any order. The first argument not starting with "--" is the
    // skin; a second one, or an option missing its value, gives the usage error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((a == "--hue" || a == "--saturation") && hasValue) {
            const auto v = TryStrToInt(args[++i]);
            if (!v) return Fail(1, "'" + args[i] + "' is not a number");
            (a == "--hue" ? hue : saturation) = *v;
        } else if (a == "--common-sections" && hasValue) {
            common = ReadLines(Utf8Path(args[++i]));
        } else if (skinArg.empty() && a.rfind("--", 0) != 0) {
            skinArg = a;
        } else {
            return Fail(1, "usage: vkskin dump SKIN [--hue N] [--saturation N] [--common-sections FILE]");
        }
    }
    if (skinArg.empty()) return Fail(1, "usage: vkskin dump SKIN [--hue N] [--saturation N] [--common-sections FILE]");

    std::unique_ptr<TvkSkinManagerCore> manager;
    // OpenSkin has already printed the reason, so its non-zero status is returned unchanged.
    if (const int status = OpenSkin({skinArg, hue, saturation, common}, manager)) return status;
    const std::string json = SkinToJson(manager->Skin());
    // The JSON goes to stdout as raw bytes, with no newline added.
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}

} // namespace vk::tool
