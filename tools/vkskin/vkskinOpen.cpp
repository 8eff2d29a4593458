// Opening the skin named on the command line, shared by the commands that read one.
#include "tools/vkskin/vkskinCommands.h"

#include "skin/vkFiles.h"
#include "skin/vkSkinManagerCore.h"

#include <cstdio>

namespace vk::tool {

int OpenSkin(const TSkinRequest& request, std::unique_ptr<TvkSkinManagerCore>& manager) {
    std::filesystem::path skinPath = std::filesystem::absolute(Utf8Path(request.Path));
    const bool packed = FileExists(skinPath);
    if (!packed && !FileExists(skinPath / "Options.dat") && !FindInFolder(skinPath, "Options.dat"))
        return Fail(2, "no skin at " + request.Path + " (neither a folder with Options.dat nor a packed file)");
    if (!skinPath.has_filename()) skinPath = skinPath.parent_path();

    const std::string folder = PathToUtf8(skinPath.parent_path());
    manager = std::make_unique<TvkSkinManagerCore>(folder);
    manager->SetSkinDirectory(folder);
    // A folder argument wins over a packed file of the same name beside it.
    manager->PreviewMode = !packed;
    // Recolouring and common sections before the name, so the skin loads once with them.
    manager->SetHueOffset(request.Hue);
    manager->SetSaturation(request.Saturation);
    if (!request.CommonSections.empty()) manager->SetCommonSections(request.CommonSections);
    const std::string name = PathToUtf8(packed ? skinPath.stem() : skinPath.filename());
    const TvkLoadOutcome outcome = manager->SetSkinName(name);
    if (!outcome.Error.empty()) return Fail(2, outcome.Error);
    if (!manager->Active()) return Fail(2, "no skin named " + name);
    for (const auto& notice : outcome.Notices) std::fprintf(stderr, "vkskin: note: %s\n", notice.c_str());
    return 0;
}

} // namespace vk::tool
