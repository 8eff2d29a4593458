// A skin folder loaded as the tools load it, each section rendered alone,
// and single pixels checked against what the painting rules predict.
#include "paint/vkSectionRender.h"

#include "paint/sZudevGraph.h"
#include "paint/vkColors.h"
#include "skin/vkSkinManagerCore.h"
#include "../skin/vkDamagedSkin.h"
#include "../skin/vkSkinTestFolder.h"
#include "sZudevGraphFixtures.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::testing_pixels;

namespace {

constexpr const char* kOptions = "[GLOBALINFO]\r\n"
                                 "VERSION=7.31\r\n"
                                 "COLOR=12632256\r\n"
                                 "[FLAT]\r\n"
                                 "STATES=2\r\n"
                                 "COLOR=255\r\n"
                                 "HOTCOLOR=65280\r\n"
                                 "[GLASS]\r\n"
                                 "COLOR=16711680\r\n"
                                 "TRANSPARENCY=100\r\n"
                                 "[HALF]\r\n"
                                 "COLOR=16711680\r\n"
                                 "TRANSPARENCY=50\r\n"
                                 "[GRAD]\r\n"
                                 "GRADIENTDATA=255;16711680;100;0;0;\r\n"
                                 "GRADIENTPERCENT=100\r\n";

class SectionRender : public testing::Test {
protected:
    void SetUp() override {
        folder.Write("Render/Options.dat", kOptions);
        manager.SetSkinDirectory(PathToUtf8(folder.Path()));
        manager.PreviewMode = true;
        const TvkLoadOutcome outcome = manager.SetSkinName("Render");
        ASSERT_TRUE(outcome.Error.empty()) << outcome.Error;
        ASSERT_TRUE(manager.Active());
    }
    std::uint32_t Probe(const char* section, int state, TColor parent, int x, int y) {
        const TvkSkin& skin = manager.Skin();
        const TvkBitmap bmp = RenderSection(skin, skin.SectionIndexOf(section), TSize{40, 20}, state, parent);
        return Px(bmp, x, y);
    }

    test::TTempFolder folder;
    TvkSkinManagerCore manager{PathToUtf8(folder.Path())};
};

TEST_F(SectionRender, ProbePixelsFollowTheSectionValues) {
    const TColor parent = manager.Skin().GlobalColor();
    ASSERT_EQ(parent, 12632256);
    const std::uint32_t half = 0xFF000000u | SwapRB(std::uint32_t(MixColors(parent, 16711680, 0.5)));
    struct Case {
        const char* section;
        int state;
        int x, y;
        std::uint32_t expected;
    } cases[] = {
        {"FLAT", 0, 20, 10, 0xFFFF0000u},
        {"FLAT", 1, 20, 10, 0xFF00FF00u},
        {"FLAT", 5, 0, 0, 0xFF00FF00u},   // beyond the states: the last one
        {"GLASS", 0, 5, 5, 0xFFC0C0C0u},  // all parent
        {"HALF", 0, 5, 5, half},          // colour mixed with the parent's
        {"GRAD", 0, 3, 0, 0xFFFF0000u},   // first row red
        {"GRAD", 0, 3, 19, 0xFF0000FFu},  // last row blue
        {"NOSUCH", 0, 3, 3, 0xFFC0C0C0u}, // nothing but the parent
    };
    for (const auto& c : cases)
        EXPECT_EQ(Probe(c.section, c.state, parent, c.x, c.y), c.expected) << c.section << " state " << c.state;
    EXPECT_EQ(Probe("GLASS", 0, 0x00FF00, 1, 1), 0xFF00FF00u) << "another parent colour shows through";
}

// Damaged item values loaded as the tools load them (extended borders on, so
// the border item's margins are worked out at load) and every section painted
// in every state at a few sizes.
TEST(SectionRenderOfDamagedSkins, EverySectionPaintsInEveryState) {
    test::TTempFolder folder;
    test::WriteDamagedSkin(folder / "Damaged");
    TvkSkinManagerCore manager{PathToUtf8(folder.Path())};
    manager.SetSkinDirectory(PathToUtf8(folder.Path()));
    manager.PreviewMode = true;
    manager.SetExtendedBorders(true);
    const TvkLoadOutcome outcome = manager.SetSkinName("Damaged");
    ASSERT_TRUE(outcome.Error.empty()) << outcome.Error;
    const TvkSkin& skin = manager.Skin();
    const int button = skin.SectionIndexOf("BUTTON");
    ASSERT_GE(button, 0);
    for (std::size_t i = 0; i < skin.Sections.size(); ++i)
        for (int state = 0; state < std::min(int(skin.Sections[i].States), 4); ++state)
            for (TSize size : {TSize{40, 20}, TSize{3, 3}, TSize{1, 1}}) {
                const TvkBitmap bmp = RenderSection(skin, int(i), size, state, 0x808080);
                ASSERT_EQ(bmp.Width(), size.cx);
                if (int(i) != button || size.cx != 40)
                    continue;
                // The glyph left of its picture shows at most its right half
                // (x 10..19); the top-right corner without frames and the
                // upside-down border draw nothing over the white background.
                for (int y = 0; y < size.cy; ++y)
                    for (int x = 20; x < size.cx; ++x)
                        ASSERT_EQ(Px(bmp, x, y), 0xFFFFFFFFu) << "state " << state << " at " << x << "," << y;
            }
}

} // namespace
