// skingen: writes the project's own skins (folders and packed files) and the
// library's raw-data pictures. Deterministic: the same build gives the same
// bytes, so the committed files can be checked against a fresh run.
//
//   skingen --skins DIR       skins into DIR (one folder and one .vkz per skin)
//   skingen --resources DIR   the raw-data pictures into DIR
#include "tools/skingen/sgSkinSet.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    std::string skins, resources;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--skins" || a == "--resources") && i + 1 < argc) {
            (a == "--skins" ? skins : resources) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: skingen [--skins DIR] [--resources DIR]\n");
            return 2;
        }
    }
    if (skins.empty() && resources.empty()) {
        std::fprintf(stderr, "usage: skingen [--skins DIR] [--resources DIR]\n");
        return 2;
    }
    try {
        if (!skins.empty())
            for (const auto& f : vk::skingen::WriteSkinSet(skins)) std::printf("%s/%s\n", skins.c_str(), f.c_str());
        if (!resources.empty())
            for (const auto& f : vk::skingen::WriteResources(resources))
                std::printf("%s/%s\n", resources.c_str(), f.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skingen: %s\n", e.what());
        return 1;
    }
    return 0;
}
