// One image-item value in every section position the loader reads it from.
#include "skin/vkSkin.h"
#include "skin/vkSkinLoader.h"
#include "vkFuzzFiles.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vk;
    static const fuzz::TFuzzFiles files;
    // The value is capped at 4096 bytes and line breaks become spaces, so it stays one value on
    // one line.
    std::string value(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096));
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    // The same value fills a GLOBALINFO item, a plain key, a BORDERSMASK key and the common
    // section's key, under a nonzero hue offset.
    const std::string text = "[GLOBALINFO]\nMASTERBITMAP=A.BMP\nBICONCLOSE=" + value + "\nBIKEEPHUE=2\n[S]\nK=" + value +
                             "\nBORDERSMASK=" + value + "\n";
    TvkLoadSettings settings;
    settings.HueOffset = 90;
    settings.CommonFiles = &files;
    settings.CommonSections = "[C]\r\nK=" + value + "\r\n";
    try {
        TvkSkin skin;
        LoadSkinData(skin, TvkOptionsFile::Parse(text), files, settings, nullptr);
        // Margins are read from each loaded mask.
        for (const auto& m : skin.Masks) {
            (void)MaskMarginLeft(m);
            (void)MaskMarginBottom(m);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
