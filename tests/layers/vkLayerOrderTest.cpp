// Calls go downwards only. Every folder shares one include root, so an
// upward include would compile without complaint; this reads every
// `#include "folder/..."` of the library and the tools and fails on one that
// reaches a layer its file may not use.
#include "skin/vkFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The layers, bottom to top. The portable core (skin/ and paint/ without
// their win32 folders) is below everything; the tools use the core only; the
// Win32 layers each use the core and the Win32 layers below them.
enum class TLayer { Core, Tools, Vcl, Messages, SkinWin, Framework, Windows, Controls, Hints, Apps };

const char* Name(TLayer l) {
    static const char* const kNames[] = {"core (skin/, paint/)", "tools/", "vcl/", "framework/ messages",
                                         "skin/win32/, paint/win32/", "framework/", "windows/", "controls/",
                                         "hints/", "apps/"};
    return kNames[int(l)];
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The layer of a source path relative to the root ("framework/sMessages.h"),
// nullopt for files outside the layered folders.
std::optional<TLayer> LayerOf(const std::string& path) {
    if (StartsWith(path, "skin/win32/") || StartsWith(path, "paint/win32/")) return TLayer::SkinWin;
    if (StartsWith(path, "skin/") || StartsWith(path, "paint/")) return TLayer::Core;
    // The message module and the skinned-window registry need only vcl/ and
    // sit below the skin manager, although they live in framework/.
    if (StartsWith(path, "framework/sMessages.") || StartsWith(path, "framework/vkSkinnedWindows."))
        return TLayer::Messages;
    static const std::pair<const char*, TLayer> kFolders[] = {
        {"tools/", TLayer::Tools},         {"vcl/", TLayer::Vcl},           {"framework/", TLayer::Framework},
        {"windows/", TLayer::Windows},     {"controls/", TLayer::Controls}, {"hints/", TLayer::Hints},
        {"apps/", TLayer::Apps}};
    for (const auto& [folder, layer] : kFolders)
        if (StartsWith(path, folder)) return layer;
    return std::nullopt;
}

bool MayUse(TLayer from, TLayer to) {
    if (to == TLayer::Core) return true;
    if (from == TLayer::Tools || to == TLayer::Tools) return from == to;
    return int(to) <= int(from);
}

// The quoted includes of one file's text.
std::vector<std::string> QuotedIncludes(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
        const auto open = line.find('"', start);
        const auto close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos) out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

// "file: includes target (layer may not use layer)" for every upward include.
std::vector<std::string> UpwardIncludes(const std::string& file, const std::string& text) {
    std::vector<std::string> faults;
    const auto from = LayerOf(file);
    if (!from) return faults;
    for (const std::string& target : QuotedIncludes(text)) {
        const auto to = LayerOf(target);
        if (to && !MayUse(*from, *to))
            faults.push_back(file + ": includes " + target + " (" + Name(*from) + " may not use " + Name(*to) + ")");
    }
    return faults;
}

TEST(LayerOrder, RulesCatchAnUpwardInclude) {
    struct Case {
        const char* file;
        const char* include;
        bool upward;
    };
    const Case cases[] = {
        {"skin/win32/sSkinManager.cpp", "framework/sMessages.h", false},
        {"skin/win32/sSkinManager.cpp", "framework/sCommonData.h", true},
        {"framework/sMessages.cpp", "skin/win32/sSkinManager.h", true},
        {"framework/sCommonData.cpp", "skin/win32/sSkinManager.h", false},
        {"paint/sGraphUtils.cpp", "skin/vkSkin.h", false}, // the core is one layer
        {"paint/vkBitmap.cpp", "vcl/vclGraphics.h", true},
        {"skin/platform/win32/vkSystemColorsWin.cpp", "vcl/vclGdi.h", true},
        {"vcl/vclButton.cpp", "controls/buttons/sButton.h", true},
        {"controls/buttons/sButton.cpp", "windows/provider/sSkinProvider.h", false},
        {"windows/provider/sSkinProvider.cpp", "controls/buttons/sButton.h", true},
        {"hints/vkDuridOzire.cpp", "apps/showroom/vkMainForm.h", true},
        {"tools/vkskin/vkskinRender.cpp", "paint/vkSectionRender.h", false},
        {"tools/vkskin/vkskinRender.cpp", "vcl/vclForm.h", true},
        {"vcl/vclForm.cpp", "tools/skingen/sgSkinSet.h", true},
        {"apps/gallery/vkGalleryForm.cpp", "vcl/vclForm.h", false},
    };
    for (const Case& c : cases) {
        const auto faults = UpwardIncludes(c.file, std::string("#include \"") + c.include + "\"\n");
        EXPECT_EQ(!faults.empty(), c.upward) << c.file << " -> " << c.include;
    }
    // Only real include lines count; system headers are not layers.
    EXPECT_TRUE(UpwardIncludes("vcl/vclForm.cpp", "// #include \"controls/x.h\" in a comment\n"
                                                  "#include <controls/x.h>\n  #  include \"y.h\"\n")
                    .empty());
    EXPECT_EQ(UpwardIncludes("vcl/vclForm.cpp", "  #include \"hints/vkDuridOzire.h\" // indented\n").size(), 1u);
}

TEST(LayerOrder, TheSourceTreeKeepsToIt) {
    const std::filesystem::path root = std::filesystem::path(VK_FIXTURES).parent_path().parent_path();
    int files = 0;
    std::vector<std::string> faults;
    for (const char* folder : {"skin", "paint", "vcl", "framework", "windows", "controls", "hints", "apps", "tools"}) {
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const auto ext = it->path().extension();
            if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const std::string relative = vk::PathToUtf8(std::filesystem::relative(it->path(), root));
            std::string path = relative;
            for (char& c : path)
                if (c == '\\') c = '/';
            const auto found = UpwardIncludes(path, text.str());
            faults.insert(faults.end(), found.begin(), found.end());
            ++files;
        }
    }
    EXPECT_GT(files, 100) << "the source tree was not found under " << vk::PathToUtf8(root);
    for (const auto& f : faults) ADD_FAILURE() << f;
}

} // namespace
