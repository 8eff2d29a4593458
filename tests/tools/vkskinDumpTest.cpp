// The model that "vkskin dump" prints for the Probe skin with common
// sections: every image-item form, inheritance chains, a parent cycle, a
// pattern and a large texture, checked field by field against a reviewed copy.
#include "skin/vkFiles.h"
#include "skin/vkSkinDump.h"
#include "skin/vkSkinManagerCore.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vk;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find("\"SkinFolder\"") == std::string::npos) lines.push_back(line);
    }
    return lines;
}

TEST(VkskinDump, ProbeSkinWithCommonSectionsMatchesTheReviewedModel) {
    const std::filesystem::path fixtures(VK_FIXTURES);
    const auto common = ReadFileBytes(fixtures / "probe-common.txt", 1 << 16);
    const auto expected = ReadFileBytes(fixtures / "probe-dump.json", 1 << 20);
    ASSERT_TRUE(common && expected);
    std::vector<std::string> commonLines = Lines(std::string(common->begin(), common->end()));

    // Absolute, so that on Windows the directory carries its drive.
    const std::string skins = PathToUtf8(std::filesystem::absolute(fixtures / "skins"));
    TvkSkinManagerCore m(skins);
    m.SetSkinDirectory(skins);
    m.SetCommonSections(commonLines);
    const auto outcome = m.SetSkinName("Probe");
    ASSERT_EQ(outcome.Error, "");
    ASSERT_TRUE(m.Active());

    const auto want = Lines(std::string(expected->begin(), expected->end()));
    const auto got = Lines(SkinToJson(m.Skin()));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
}

} // namespace
