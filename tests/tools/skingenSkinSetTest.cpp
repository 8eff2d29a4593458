// The committed skin set (skins/): every skin loads cleanly from its folder
// and from its packed file, the full skins hold every section and item the
// library and the programs name, and their pictures are laid out so that the
// painter reads what the generator meant.
#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "paint/vkSectionRender.h"
#include "skin/vkFiles.h"
#include "skin/vkSkinDump.h"
#include "skin/vkSkinManagerCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vk {
namespace {

namespace fs = std::filesystem;

const fs::path& SkinsDir() {
    static const fs::path dir = fs::path(VK_FIXTURES).parent_path().parent_path() / "skins";
    return dir;
}

const std::vector<std::string> kFullSkins = {"Daylight", "Obsidian", "Walnut", "Horizon"};
const std::vector<std::string> kAllSkins = {"Daylight", "Obsidian", "Walnut", "Horizon", "Bare"};

// Sections the library and the two programs look up by name.
const std::vector<std::string> kSections = {
    "GLOBALINFO", "FORM", "DIALOG", "FORMTITLE", "CAPTION", "MDIAREA", "BAR", "BARTITLE", "BARPANEL", "PANEL",
    "PANEL_LOW", "GROUPBOX", "CHECKBOX", "RADIOBUTTON", "BUTTON", "BUTTON_BIG", "BUTTON_HUGE", "SPEEDBUTTON",
    "SPEEDBUTTON_SMALL", "TOOLBUTTON", "WEBBUTTON", "EDIT", "ALPHAEDIT", "COMBOBOX", "ALPHACOMBOBOX", "COMBOBTN",
    "UPDOWNBTN", "TOOLBAR", "STATUSBAR", "HINT", "GAUGE", "PROGRESSH", "PROGRESSV", "TRACKBAR", "SPLITTER",
    "DRAGBAR", "PAGECONTROL", "PAGECONTROLBOTTOM", "PAGECONTROLLEFT", "PAGECONTROLRIGHT", "TABSHEET", "TABTOP",
    "TABBOTTOM", "TABLEFT", "TABRIGHT", "SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H", "SCROLLBAR2V",
    "SCROLLSLIDERH", "SCROLLSLIDERV", "SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT", "SCROLLBTNBOTTOM",
    "SELECTION", "COLHEADER", "DIVIDER", "DIVIDERV", "MAINMENU", "MENUITEM", "MENULINE", "ICOLINE", "EXTRALINE"};

// Items looked up as (section, key), with inheritance where the library uses it.
const std::vector<std::pair<std::string, std::string>> kItems = {
    {"GLOBALINFO", "BOXCHECKED"}, {"GLOBALINFO", "BOXUNCHECKED"}, {"GLOBALINFO", "BOXGRAYED"},
    {"GLOBALINFO", "RADIOCHECKED"}, {"GLOBALINFO", "RADIOUNCHECKED"}, {"GLOBALINFO", "RADIOGRAYED"},
    {"GLOBALINFO", "SMALLCHECKED"}, {"GLOBALINFO", "SMALLUNCHECKED"}, {"GLOBALINFO", "SMALLGRAYED"},
    {"GLOBALINFO", "CHECK"}, {"GLOBALINFO", "GRIPIMAGE"}, {"GLOBALINFO", "BICONCLOSE"},
    {"GLOBALINFO", "BICLOSEALONE"}, {"GLOBALINFO", "BICONMAX"}, {"GLOBALINFO", "BICONMIN"},
    {"GLOBALINFO", "BICONNORM"}, {"GLOBALINFO", "BICONHELP"}, {"GLOBALINFO", "SICONCLOSE"},
    {"GLOBALINFO", "SICLOSEALONE"}, {"GLOBALINFO", "SICONMAX"}, {"GLOBALINFO", "SICONMIN"},
    {"GLOBALINFO", "SICONNORM"}, {"GLOBALINFO", "SICONHELP"}, {"GLOBALINFO", "TITLEBUTTON"},
    {"FORMTITLE", "TITLEBAR"}, {"COMBOBOX", "GLYPHMASK"}, {"COMBOBTN", "GLYPHMASK"},
    {"STATUSBAR", "STATUSPANELMASK"}, {"TRACKBAR", "SLIDERCHANNEL"}, {"TRACKBAR", "SLIDERMASK"},
    {"TRACKBAR", "SLIDERVMASK"}, {"TRACKBAR", "TICKHORZ"}, {"TRACKBAR", "TICKVERT"},
    {"SCROLLBTNLEFT", "GLYPHMASK"}, {"SCROLLBTNTOP", "GLYPHMASK"}, {"SCROLLBTNRIGHT", "GLYPHMASK"},
    {"SCROLLBTNBOTTOM", "GLYPHMASK"}, {"SCROLLSLIDERH", "GLYPHMASK"}, {"SCROLLSLIDERV", "GLYPHMASK"},
    {"FORM", "BORDERSMASK"}, {"BUTTON", "BORDERSMASK"}, {"EDIT", "BORDERSMASK"}, {"TABTOP", "BORDERSMASK"},
    {"TABBOTTOM", "BORDERSMASK"}, {"TABLEFT", "BORDERSMASK"}, {"TABRIGHT", "BORDERSMASK"},
    {"DIVIDER", "BORDERSMASK"}, {"DIVIDERV", "BORDERSMASK"}, {"COLHEADER", "BORDERSMASK"}};

struct TLoaded {
    std::unique_ptr<TvkSkinManagerCore> Manager;
    TvkLoadOutcome Outcome;
    const TvkSkin& Skin() const { return Manager->Skin(); }
};

// Through the manager, as programs load skins: a folder in preview mode, the
// packed file otherwise.
TLoaded Load(const std::string& name, bool packed) {
    TLoaded l;
    // Absolute, with a drive on Windows: the manager takes a directory without one as
    // relative to the program's folder.
    const std::string dir = PathToUtf8(fs::absolute(SkinsDir()).make_preferred());
    l.Manager = std::make_unique<TvkSkinManagerCore>(dir + std::string(1, kPathDelim));
    l.Manager->SetSkinDirectory(dir);
    l.Manager->PreviewMode = !packed;
    l.Outcome = l.Manager->SetSkinName(name);
    return l;
}

class SkinSetLoad : public ::testing::TestWithParam<std::string> {};

TEST_P(SkinSetLoad, FolderAndPackLoadCleanlyToTheSameModel) {
    const TLoaded folder = Load(GetParam(), false);
    const TLoaded pack = Load(GetParam(), true);
    for (const TLoaded* l : {&folder, &pack}) {
        EXPECT_EQ(l->Outcome.Error, "");
        EXPECT_TRUE(l->Outcome.Notices.empty()) << l->Outcome.Notices.front();
        EXPECT_TRUE(l->Manager->Active());
        EXPECT_FALSE(l->Skin().Sections.empty());
    }
    EXPECT_FALSE(folder.Manager->LoadedFromPacked());
    EXPECT_TRUE(pack.Manager->LoadedFromPacked());
    // Same sections, items, pictures and values either way (only the folder differs).
    folder.Manager->Skin().SkinData.SkinFolder.clear();
    pack.Manager->Skin().SkinData.SkinFolder.clear();
    const std::string a = SkinToJson(folder.Skin()), b = SkinToJson(pack.Skin());
    if (a != b) {
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        ADD_FAILURE() << "folder and packed models differ near: " << a.substr(at > 80 ? at - 80 : 0, 160);
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinSetLoad, ::testing::ValuesIn(kAllSkins));

class FullSkinCoverage : public ::testing::TestWithParam<std::string> {};

TEST_P(FullSkinCoverage, EveryNamedSectionAndItemResolves) {
    for (bool packed : {false, true}) {
        const TLoaded l = Load(GetParam(), packed);
        const TvkSkin& skin = l.Skin();
        for (const auto& s : kSections) EXPECT_GE(skin.SectionIndexOf(s), 0) << s << (packed ? " (packed)" : "");
        for (const auto& [section, key] : kItems)
            EXPECT_GE(skin.MaskIndexOf(skin.SectionIndexOf(section), section, key), 0)
                << section << "/" << key << (packed ? " (packed)" : "");
        // The cached indices the painters use.
        const CachedSkinIndices& ix = skin.Indices;
        for (int i : {int(ix.BoxCheckedItem), int(ix.BoxUncheckedItem), int(ix.BoxGrayedItem),
                      int(ix.RadioCheckedItem), int(ix.RadioUncheckedItem), int(ix.RadioGrayedItem),
                      int(ix.SmallCheckedItem), int(ix.SmallUncheckedItem), int(ix.SmallGrayedItem),
                      int(ix.ComboBtnBorderItem), int(ix.ComboBoxGlyph), int(ix.TabTopBorder), int(ix.TabBottomBorder),
                      int(ix.TabLeftBorder), int(ix.TabRightBorder), int(ix.ScrollBtnTopGlyph),
                      int(ix.ScrollBtnBottomGlyph), int(ix.ScrollBtnLeftGlyph), int(ix.ScrollBtnRightGlyph),
                      int(ix.ScrollSliderHBorder), int(ix.ScrollSliderVBorder)})
            EXPECT_GE(i, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, FullSkinCoverage, ::testing::ValuesIn(kFullSkins));

// The checks the skin editor makes of every image item: inside its picture,
// frames of equal width, an even height when a mask row halves it, and
// margins that leave room in a frame.
TEST(SkinSetItems, EveryItemFitsItsPictureAndFrames) {
    for (const auto& name : kAllSkins) {
        const TLoaded l = Load(name, false);
        for (const TsMaskData& m : l.Skin().Masks) {
            SCOPED_TRACE(name + " " + m.SectionName + "/" + m.KeyName);
            const TvkBitmap& src = l.Skin().ItemSource(m);
            const TRect r = m.ItemRect;
            ASSERT_FALSE(src.Empty());
            EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= src.Width() && r.Bottom <= src.Height());
            EXPECT_FALSE(r.IsEmpty());
            EXPECT_GE(m.FrameCount, 1);
            if (m.FrameCount > 1) {
                EXPECT_EQ(r.Width() % m.FrameCount, 0);
            }
            if (m.MaskRows == 1) {
                EXPECT_EQ(r.Height() % 2, 0);
            }
            if (m.ItemKind == 0) {
                const int fw = r.Width() / std::max<int>(m.FrameCount, 1);
                const int fh = m.MaskRows == 1 ? r.Height() / 2 : r.Height();
                EXPECT_LE(m.WL + m.WR, fw);
                EXPECT_LE(m.WT + m.WB, fh);
            }
        }
    }
}

// What the set as a whole demonstrates, read from the loaded models.
TEST(SkinSetItems, TogetherTheSkinsUseEveryFormOfTheFormat) {
    std::set<int> fillModes;
    std::set<int> gradientModes;
    bool largePattern = false, smallJpegTexture = false, ownPng = false, masterGlyph = false, olderBitmap = false,
         olderRect = false, exBorder = false;
    int longestChain = 0;
    for (const auto& name : kAllSkins) {
        const TLoaded l = Load(name, false);
        const TvkSkin& skin = l.Skin();
        for (const auto& p : skin.Patterns)
            largePattern |= p.Picture && std::int64_t(p.Picture->Width()) * p.Picture->Height() >= 900000;
        for (const TsMaskData& m : skin.Masks) {
            if (m.ItemKind == 1 && !m.OwnPicture) fillModes.insert(m.FillMode);
            if (m.ItemKind == 1 && m.OwnPicture) smallJpegTexture = true;
            if (m.OwnPicture && m.ItemKind == 2) ownPng = true;
            if (!m.OwnPicture && m.ItemKind == 2) masterGlyph = true;
            // The older bitmap form: three frames above a mask row, margins a ninth and a sixth.
            if (m.OwnPicture && m.ItemKind == 0 && m.FrameCount == 3 && m.MaskRows == 1 &&
                m.WL == m.ItemRect.Width() / 9 && m.WT == m.ItemRect.Height() / 6)
                olderBitmap = true;
            if (m.KeyName == "EXBORDER") exBorder = true;
        }
        for (const TsGeneralData& s : skin.Sections) {
            for (const auto* pieces : {&s.GradientArray, &s.HotGradientArray})
                if (!pieces->empty()) gradientModes.insert((*pieces)[0].Mode);
            int depth = 0;
            for (int i = skin.SectionIndexOf(s.ParentClass); i >= 0 && depth < 10;
                 i = skin.SectionIndexOf(skin.Sections[std::size_t(i)].ParentClass))
                ++depth;
            longestChain = std::max(longestChain, depth);
        }
        if (name == "Horizon") olderRect = skin.MaskIndexExact("DRAGBAR", "BORDERSMASK") >= 0;
    }
    EXPECT_EQ(fillModes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 10}));
    EXPECT_EQ(gradientModes, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(largePattern);
    EXPECT_TRUE(smallJpegTexture);
    EXPECT_TRUE(ownPng);
    EXPECT_TRUE(masterGlyph);
    EXPECT_TRUE(olderBitmap);
    EXPECT_TRUE(olderRect);
    EXPECT_TRUE(exBorder);
    EXPECT_GE(longestChain, 2);
}

TEST(SkinSetItems, MinimalSkinLeavesTheGlobalLookupsEmpty) {
    const TLoaded l = Load("Bare", false);
    const TvkSkin& skin = l.Skin();
    EXPECT_EQ(skin.SectionIndexOf("GLOBALINFO"), -1);
    EXPECT_EQ(skin.Indices.GlobalInfoSection, -1);
    EXPECT_EQ(skin.Indices.BoxCheckedItem, -1);
    EXPECT_EQ(skin.Indices.ExBorderItem, -1);
    EXPECT_TRUE(skin.MasterBitmap.Empty());
    const int button = skin.SectionIndexOf("BUTTON");
    ASSERT_GE(button, 0);
    EXPECT_GE(skin.Sections[std::size_t(button)].BorderItem, 0);
}

// A soft-edged button painted over a known parent: its outer corner shows the
// parent, the middle its own gradient, the edge its outline; the pixel just
// inside the rounded corner belongs to the button, not the parent.
TEST(SkinSetItems, MaskedBorderBlendsWithParentOutsideAndKeepsItsOwnBackgroundInside) {
    for (const std::string name : {"Obsidian", "Walnut", "Horizon"}) {
        SCOPED_TRACE(name);
        const TLoaded l = Load(name, false);
        const TvkSkin& skin = l.Skin();
        const int button = skin.SectionIndexOf("BUTTON");
        ASSERT_GE(button, 0);
        const TColor parent = 0x00FF00; // green, far from every skin colour
        const TvkBitmap img = RenderSection(skin, button, TSize{60, 24}, 0, parent);
        ASSERT_EQ(img.Width(), 60);
        auto rgb = [&](int x, int y) { return TColor(SwapRB(img.Row32(y)[x] & 0xFFFFFF)); };
        EXPECT_EQ(rgb(0, 0), parent);
        EXPECT_EQ(rgb(59, 23), parent);
        EXPECT_NE(rgb(30, 12), parent);
        EXPECT_NE(rgb(30, 0), parent);
        // Just inside the top-left curve: the button's own gradient, as in the middle of that row.
        const TColor inside = rgb(2, 2), middle = rgb(30, 2);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((inside >> shift) & 0xFF), int((middle >> shift) & 0xFF), 8)
                << std::hex << inside << " vs " << middle;
    }
}

// A large JPEG is held as a pattern, and a form paints its grain.
TEST(SkinSetItems, LargeJpegPatternShowsOnTheForm) {
    const TLoaded l = Load("Walnut", false);
    const TvkSkin& skin = l.Skin();
    ASSERT_GE(skin.PatternIndexOf(skin.SectionIndexOf("FORM"), "FORM", "PATTERN"), 0);
    const TvkBitmap img = RenderSection(skin, skin.SectionIndexOf("FORM"), TSize{200, 120}, 0, 0);
    std::set<std::uint32_t> colours;
    for (int y = 20; y < 100; ++y)
        for (int x = 20; x < 180; ++x) colours.insert(img.Row32(y)[x] & 0xFFFFFF);
    EXPECT_GT(colours.size(), 10u) << "the paper shows no grain";
}

// The editor's checks of background values, which a finished skin passes:
// percentages that add up to at most 100, a texture and a gradient wherever a
// percentage asks for one, and none defined where nothing would show it.
TEST(SkinSetItems, BackgroundValuesAreConsistent) {
    for (const auto& name : kAllSkins) {
        const TLoaded l = Load(name, false);
        const TvkSkin& skin = l.Skin();
        for (std::size_t i = 0; i < skin.Sections.size(); ++i) {
            const TsGeneralData& s = skin.Sections[i];
            const int states = s.States >= 2 ? 2 : 1;
            for (int hot = 0; hot < states; ++hot) {
                SCOPED_TRACE(name + " " + s.SectionName + (hot ? " hot" : ""));
                const int I = hot ? s.HotImagePercent : s.ImagePercent;
                const int G = hot ? s.HotGradientPercent : s.GradientPercent;
                const int T = hot ? s.HotTransparency : s.Transparency;
                const TsGradArray& pieces = hot ? s.HotGradientArray : s.GradientArray;
                const char* key = hot ? "HOTPATTERN" : "PATTERN";
                const int item = skin.MaskIndexOf(int(i), s.SectionName, key);
                const bool masked = item >= 0 && skin.Masks[std::size_t(item)].MaskRows >= 1;
                const bool texture = item >= 0 || skin.PatternIndexOf(int(i), s.SectionName, key) >= 0;
                EXPECT_LE(I + G, 100);
                if (I > 0) {
                    EXPECT_TRUE(texture) << "a texture weight without texture";
                    EXPECT_LT(T, 100) << "a texture that transparency hides";
                } else if (texture) {
                    // Only a texture with a mask part is laid over the background without a weight.
                    EXPECT_TRUE(masked) << "a texture without weight";
                }
                if (G > 0) {
                    EXPECT_FALSE(pieces.empty()) << "a gradient weight without gradient";
                    EXPECT_LT(T, 100) << "a gradient that transparency hides";
                } else {
                    EXPECT_TRUE(pieces.empty()) << "a gradient without weight";
                }
            }
        }
    }
}

// WCAG relative luminance and contrast of two platform colours.
double Luminance(TColor c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin((c >> 16) & 0xFF);
}
double Contrast(TColor a, TColor b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Text stays readable: every section that carries text sets a text colour
// that stands out from its own colour, or from the form's when it lets its
// parent show through.
TEST(SkinSetItems, TextColoursContrastWithTheirBackgrounds) {
    const std::vector<std::string> withText = {
        "FORM", "FORMTITLE", "BAR", "BARTITLE", "BARPANEL", "PANEL", "PANEL_LOW", "GROUPBOX", "CHECKBOX",
        "BUTTON", "BUTTON_BIG", "BUTTON_HUGE", "SPEEDBUTTON", "TOOLBUTTON", "WEBBUTTON", "EDIT", "COMBOBOX",
        "COMBOBTN", "STATUSBAR", "HINT", "GAUGE", "PROGRESSH", "PAGECONTROL", "TABSHEET", "TABTOP", "TABBOTTOM",
        "SELECTION", "COLHEADER", "MAINMENU", "MENUITEM", "MENULINE", "EXTRALINE", "DRAGBAR"};
    for (const auto& name : kFullSkins) {
        const TLoaded l = Load(name, false);
        const TvkSkin& skin = l.Skin();
        const TColor face = skin.GlobalColor();
        for (const auto& section : withText) {
            const int index = skin.SectionIndexOf(section);
            ASSERT_GE(index, 0) << name << " " << section;
            const TsGeneralData& s = skin.Sections[std::size_t(index)];
            for (int hot = 0; hot < (s.States >= 2 ? 2 : 1); ++hot) {
                const TsGenState& v = s.StateValues[std::size_t(hot)];
                const TColor back = v.Transparency >= 50 ? face : v.Color;
                EXPECT_GE(Contrast(v.FontColor, back), 3.0)
                    << name << " " << section << (hot ? " hot" : "") << std::hex << ": text " << v.FontColor
                    << " on " << back;
            }
        }
    }
}

// Glyphs drawn as the controls draw them, over a green parent: each state
// shows something, its outer corner lets the parent through, a check box's
// mark is there, and the hot and pressed plates of title buttons are whole.
TEST(SkinSetItems, GlyphsDrawTheirStatesOverTheParent) {
    constexpr TColor green = 0x00FF00;
    const std::vector<std::string> plates = {"BICONCLOSE", "BICONMAX", "BICONNORM", "BICONMIN", "BICONHELP",
                                             "SICONCLOSE", "SICONMAX", "SICONNORM", "SICONMIN", "SICONHELP",
                                             "TITLEBUTTON"};
    for (const auto& name : kFullSkins) {
        const TLoaded l = Load(name, false);
        const TvkSkin& skin = l.Skin();
        const int global = skin.SectionIndexOf("GLOBALINFO");
        auto draw = [&](const std::string& key, int state) {
            const TsMaskData& m = skin.Masks[std::size_t(skin.MaskIndexOf(global, "GLOBALINFO", key))];
            const int w = m.ItemRect.Width() / std::max<int>(m.FrameCount, 1);
            const int h = m.MaskRows == 1 ? m.ItemRect.Height() / 2 : m.ItemRect.Height();
            TvkBitmap bmp = NewBitmap32(w, h);
            FillPixels(bmp, Rect(0, 0, w, h), green);
            DrawSkinGlyph(bmp, TPoint{0, 0}, state, EmptyCI, m, 1);
            return bmp;
        };
        auto rgb = [](const TvkBitmap& b, int x, int y) { return TColor(SwapRB(b.Row32(y)[x] & 0xFFFFFF)); };
        for (const auto& [section, key] : kItems) {
            if (section != "GLOBALINFO") continue;
            const TsMaskData& m = skin.Masks[std::size_t(skin.MaskIndexOf(global, section, key))];
            // A user title button shows only its own glyph until the mouse comes.
            for (int state = key == "TITLEBUTTON" ? 1 : 0; state < m.FrameCount; ++state) {
                SCOPED_TRACE(name + " " + key + " state " + std::to_string(state));
                const TvkBitmap b = draw(key, state);
                EXPECT_EQ(rgb(b, 0, 0), green);
                bool drawn = false;
                for (int y = 0; y < b.Height() && !drawn; ++y)
                    for (int x = 0; x < b.Width() && !drawn; ++x) drawn = rgb(b, x, y) != green;
                EXPECT_TRUE(drawn);
            }
        }
        for (const char* box : {"BOXCHECKED", "SMALLCHECKED", "RADIOCHECKED"}) {
            const std::string unchecked = std::string(box).replace(std::string(box).find("CHECKED"), 7, "UNCHECKED");
            const TvkBitmap on = draw(box, 0), off = draw(unchecked, 0);
            EXPECT_NE(rgb(on, on.Width() / 2, on.Height() / 2), rgb(off, off.Width() / 2, off.Height() / 2))
                << name << " " << box << " shows no mark";
        }
        for (const auto& key : plates)
            for (int state : {1, 2}) {
                const TvkBitmap b = draw(key, state);
                for (int y = 4; y < b.Height() - 4; ++y)
                    for (int x = 4; x < b.Width() - 4; ++x)
                        ASSERT_NE(rgb(b, x, y), green) << name << " " << key << " state " << state << " has a hole at "
                                                        << x << "," << y;
            }
    }
}

// Glow pictures reach beyond the element they surround (the glow window is
// the element plus the picture's margins less the glow margin), and the
// extended-border picture leaves a shadow outside the form's own offset.
TEST(SkinSetItems, GlowAndShadowPicturesReachBeyondTheirElements) {
    int glows = 0;
    for (const auto& name : kFullSkins) {
        const TLoaded l = Load(name, false);
        TvkSkin& skin = l.Manager->Skin();
        auto reachesOut = [&](const std::string& section, const std::string& key, int margin) {
            SCOPED_TRACE(name + " " + section + "/" + key);
            const int item = skin.MaskIndexExact(section, key);
            ASSERT_GE(item, 0);
            const TsMaskData& m = skin.Masks[std::size_t(item)];
            EXPECT_GT(m.WL, margin);
            EXPECT_GT(m.WT, margin);
            EXPECT_GT(m.WR, margin);
            EXPECT_GT(m.WB, margin);
            ++glows;
        };
        // The picture is looked up in the section itself, so a GLOW value
        // inherited without one would promise a glow that never shows.
        for (const TsGeneralData& s : skin.Sections)
            if (s.Glow >= 1) reachesOut(s.SectionName, "GLOW0", s.GlowMargin);
        const TsSkinData& d = skin.SkinData;
        if (d.BIconCloseGlow >= 1) reachesOut("GLOBALINFO", "BICONCLOSEGLOW0", d.BIconCloseGlowMargin);
        if (d.BIconMaxGlow >= 1) reachesOut("GLOBALINFO", "BICONMAXGLOW0", d.BIconMaxGlowMargin);
        if (d.BIconMinGlow >= 1) reachesOut("GLOBALINFO", "BICONMINGLOW0", d.BIconMinGlowMargin);
        if (name == "Horizon") {
            skin.ComputeExtendedBorders(true, nullptr, nullptr, false);
            const TRect m = skin.ShadowMargins;
            EXPECT_GT(m.Left, 0);
            EXPECT_EQ(m.Left, m.Right);
            EXPECT_EQ(m.Top, m.Bottom);
            EXPECT_FALSE(skin.ShadowActive.Empty());
            EXPECT_FALSE(skin.ShadowInactive.Empty());
        }
    }
    EXPECT_GE(glows, 8); // the glossy and the textured skins glow
}

} // namespace
} // namespace vk
