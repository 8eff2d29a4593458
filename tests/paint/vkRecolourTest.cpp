// The fast recolouring path (integer colour arithmetic, a memo of colours,
// runs of equal pixels) against the plain per-pixel reference: identical
// bytes on seeded random pictures and on the pictures of the skin set, for a
// table of hue and saturation steps.
#include "paint/vkColors.h"
#include "skin/vkFiles.h"
#include "skin/vkSkinManagerCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace vk;

namespace {

const std::vector<int> kHueSteps = {-360, -359, -315, -270, -225, -181, -180, -135, -90, -61, -45, -1, 1,
                                    29,   45,   90,   119,  135,  180,  225,  270,  301,  315, 359, 360};
const std::vector<int> kSaturationSteps = {-100, -99, -75, -67, -50, -33, -25, -10, -1, 1,
                                           3,    10,  25,  33,  50,  67,  75,  99,  100};

struct TEffect {
    const char* Name;
    void (*Fast)(TvkBitmap&, int);
    void (*Reference)(TvkBitmap&, int);
    const std::vector<int>* Steps;
};

const TEffect kEffects[] = {
    {"hue", RotateHueOfBitmap, RotateHueOfBitmapReference, &kHueSteps},
    {"saturation", ShiftSaturationOfBitmap, ShiftSaturationOfBitmapReference, &kSaturationSteps},
};

// Every step of both effects on a copy of the picture, fast against reference.
void ExpectFastMatchesReference(const TvkBitmap& picture, const std::string& what) {
    for (const TEffect& effect : kEffects)
        for (int amount : *effect.Steps) {
            TvkBitmap fast = picture.Clone();
            TvkBitmap reference = picture.Clone();
            effect.Fast(fast, amount);
            effect.Reference(reference, amount);
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x)
                    ASSERT_EQ(fast.Row32(y)[x], reference.Row32(y)[x])
                        << what << ", " << effect.Name << " " << amount << ", pixel (" << x << ", " << y
                        << ") was " << std::hex << picture.Row32(y)[x];
        }
}

// ------------------------------------------------------------------ random pictures

enum class TContent { KeyRuns, FewColours, FullyRandom };

// A colour from the cases that matter: the key, opaque fuchsia (not the key),
// greys, two equal channels (not grey), colours with any alpha, anything.
std::uint32_t SomeColour(std::mt19937& rng) {
    switch (rng() % 7) {
    case 0: return 0x00FF00FFu;
    case 1: return 0xFFFF00FFu;
    case 2: return (rng() & 0xFF000000u) | 0x010101u * (rng() & 0xFF);
    case 3: {
        const std::uint32_t c = rng() & 0xFF, other = (c + 1 + rng() % 255) & 0xFF;
        const std::uint32_t pairs[3] = {c | c << 8 | other << 16, c | other << 8 | c << 16, other | c << 8 | c << 16};
        return (rng() & 0xFF000000u) | pairs[rng() % 3];
    }
    default: return rng();
    }
}

TvkBitmap RandomPicture(int w, int h, TContent content, std::mt19937& rng) {
    TvkBitmap bmp(w, h);
    std::vector<std::uint32_t> palette(12);
    for (auto& c : palette) c = SomeColour(rng);
    std::uint32_t current = 0;
    int runLeft = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (runLeft-- <= 0) {
                switch (content) {
                case TContent::KeyRuns:
                    // Long key runs (across row ends too) between short runs of colour.
                    current = rng() % 2 ? 0x00FF00FFu : palette[rng() % palette.size()];
                    runLeft = current == 0x00FF00FFu ? int(rng() % 40) : int(rng() % 5);
                    break;
                case TContent::FewColours:
                    current = palette[rng() % palette.size()];
                    runLeft = int(rng() % 8);
                    break;
                case TContent::FullyRandom:
                    current = rng();
                    break;
                }
            }
            bmp.Row32(y)[x] = current;
        }
    return bmp;
}

TEST(RecolourFastPath, MatchesTheReferenceOnSeededRandomPictures) {
    std::mt19937 rng(20240611);
    for (TContent content : {TContent::KeyRuns, TContent::FewColours, TContent::FullyRandom})
        for (int round = 0; round < 6; ++round) {
            // Odd widths leave a tail after every block of four pixels.
            const int w = 2 * int(rng() % 40) + 1, h = int(rng() % 23) + 1;
            const TvkBitmap picture = RandomPicture(w, h, content, rng);
            ExpectFastMatchesReference(picture, "content " + std::to_string(int(content)) + ", " +
                                                    std::to_string(w) + " x " + std::to_string(h));
        }
}

TEST(RecolourFastPath, MatchesTheReferenceWhenColoursOutnumberTheMemo) {
    // More distinct colours than memo slots: slots are overwritten while runs
    // and repeats still hit.
    std::mt19937 rng(77);
    for (TContent content : {TContent::FullyRandom, TContent::FewColours}) {
        const TvkBitmap picture = RandomPicture(255, 181, content, rng);
        ExpectFastMatchesReference(picture, "255 x 181, content " + std::to_string(int(content)));
    }
}

// ------------------------------------------------------------------ the skin set

namespace fs = std::filesystem;

TEST(RecolourFastPath, MatchesTheReferenceOnThePicturesOfTheSkinSet) {
    const fs::path skins = fs::path(VK_FIXTURES).parent_path().parent_path() / "skins";
    const std::string dir = PathToUtf8(fs::absolute(skins).make_preferred());
    for (const char* name : {"Daylight", "Obsidian", "Walnut", "Horizon", "Bare"}) {
        // Loaded without recolouring: the pictures exactly as a load hands them over.
        TvkSkinManagerCore manager(dir + std::string(1, kPathDelim));
        manager.SetSkinDirectory(dir);
        manager.PreviewMode = true;
        ASSERT_EQ(manager.SetSkinName(name).Error, "") << name;
        const TvkSkin& skin = manager.Skin();
        int pictures = 0;
        if (!skin.MasterBitmap.Empty()) {
            ++pictures;
            ExpectFastMatchesReference(skin.MasterBitmap, std::string(name) + " master");
        }
        for (const TsMaskData& item : skin.Masks)
            if (item.OwnPicture) {
                ++pictures;
                ExpectFastMatchesReference(*item.OwnPicture, std::string(name) + " " + item.KeyName);
            }
        EXPECT_GT(pictures, 0) << name;
    }
}

// ------------------------------------------------------------------ colour arithmetic

// Every pair of largest and smallest channel (so every saturation and every
// value), the middle channel and the channel order drawn at random, against
// the real-valued colour functions; halfway cases fall back and must agree too.
TEST(RecolourFastPath, IntegerColourArithmeticEqualsTheRealValuedFunctions) {
    std::mt19937 rng(9);
    for (int mx = 1; mx < 256; ++mx)
        for (int mn = 0; mn < mx; ++mn) {
            int ch[3] = {mx, mn, mn + int(rng() % unsigned(mx - mn + 1))};
            std::shuffle(std::begin(ch), std::end(ch), rng);
            const TColor colour = ch[0] | ch[1] << 8 | ch[2] << 16;
            const auto bgr = static_cast<std::uint32_t>(SwapRedBlue(colour));
            for (int delta : kHueSteps)
                ASSERT_EQ(RotateHueOfBgr(delta, bgr),
                          static_cast<std::uint32_t>(SwapRedBlue(RotateHue(delta, colour))))
                    << std::hex << colour << std::dec << " hue " << delta;
            for (int amount : kSaturationSteps)
                ASSERT_EQ(ShiftSaturationOfBgr(amount, bgr),
                          static_cast<std::uint32_t>(SwapRedBlue(ShiftSaturation(amount, colour))))
                    << std::hex << colour << std::dec << " saturation " << amount;
        }
}

TEST(RecolourFastPath, AmountsBeyondTheSkinRangeStillMatch) {
    // Controls pass their own hue and saturation values, unbounded.
    std::mt19937 rng(31);
    for (int amount : {-2147483647 - 1, -100000, -721, -101, 101, 150, 721, 100000, 2147483647})
        for (int i = 0; i < 2000; ++i) {
            const TColor colour = TColor(rng() & 0xFFFFFF);
            const auto bgr = static_cast<std::uint32_t>(SwapRedBlue(colour));
            ASSERT_EQ(RotateHueOfBgr(amount, bgr),
                      static_cast<std::uint32_t>(SwapRedBlue(RotateHue(amount, colour))))
                << std::hex << colour << std::dec << " hue " << amount;
            ASSERT_EQ(ShiftSaturationOfBgr(amount, bgr),
                      static_cast<std::uint32_t>(SwapRedBlue(ShiftSaturation(amount, colour))))
                << std::hex << colour << std::dec << " saturation " << amount;
        }
}

} // namespace
