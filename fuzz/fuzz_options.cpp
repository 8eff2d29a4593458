// The options text through the whole loader. Bytes after the first 0x01 are
// the common sections.
#include "paint/vkColors.h"
#include "skin/vkSkin.h"
#include "skin/vkSkinDump.h"
#include "skin/vkSkinLoader.h"
#include "vkFuzzFiles.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vk;
    static const fuzz::TFuzzFiles files;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\x01');
    TvkLoadSettings settings;
    settings.HueOffset = size % 7 == 0 ? 45 : 0;
    settings.Saturation = size % 5 == 0 ? -30 : 0;
    settings.CommonFiles = &files;
    if (split != std::string_view::npos) settings.CommonSections = std::string(all.substr(split + 1));
    try {
        const TvkOptionsFile options = TvkOptionsFile::Parse(all.substr(0, split));
        TvkSkin skin;
        std::vector<std::string> notices;
        LoadSkinData(skin, options, files, settings, &notices);
        (void)SkinToJson(skin);
        (void)skin.SelectionColor(true);
        for (std::size_t i = 0; i < skin.Sections.size(); ++i)
            (void)skin.MaskIndexOf(int(i), skin.Sections[i].SectionName, "BORDERSMASK");
    } catch (const std::exception&) {
        // Bad skins are refused with a message; only crashes and leaks count.
    }
    return 0;
}
