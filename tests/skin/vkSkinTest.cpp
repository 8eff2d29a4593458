/*
 * Exercises the skin model that LoadSkinData builds: section lookups that climb PARENTCLASS
 * chains, frame and margin sizes of mask items, colours drawn from several sections with
 * system-colour fallbacks, indices cached after loading, and shadow bitmaps cut from the master
 * bitmap. Each test builds its skin from inline options text through Load, so no files take part.
 * Lookups by section index and name are checked against MaskIndexExact, which ignores parents.
 * Broken or circular skins must end in -1 or in zero sizes, not in a hang or an overflow.
 */
#include "skin/vkSkin.h"

#include "skin/vkSkinLoader.h"
#include "skin/vkSystemColors.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vk;

namespace {

// Answers every Read with nullopt, so a skin loaded through it can use only what its options text
// holds.
class TNoFiles : public TvkSkinFiles {
public:
    std::optional<TByteStream> Read(std::string_view) const override { return std::nullopt; }
};

// Parses the text as an options file and loads it into a fresh skin, passing empty values for
// LoadSkinData's remaining parameters.
std::unique_ptr<TvkSkin> Load(const std::string& text) {
    auto skin = std::make_unique<TvkSkin>();
    LoadSkinData(*skin, TvkOptionsFile::Parse(text), TNoFiles(), {}, nullptr);
    return skin;
}

// A mask item value reused for several keys below; none of its fields are checked here, since
// MaskGeometry builds its own TsMaskData.
constexpr const char* kMask = "^0000^0000^0090^0060^0000^0000^0000^0000^3^1^0^0";

TEST(SkinModel, LookupsFollowParentChainsAndStopInCircles) {
    // A reaches C's items through B. X and Y point at each other, SELF points at itself and D
    // points at a section that does not exist, so each of those lookups has to stop and give -1.
    const auto skin = Load(std::string("[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=C\n[C]\nBORDERSMASK=") + kMask +
                           "\nPATTERN=~0000~0000~0010~0010~00\nHOTPATTERN=" + kMask +
                           "\n[X]\nPARENTCLASS=Y\n[Y]\nPARENTCLASS=X\n[SELF]\nPARENTCLASS=SELF\n"
                           "[D]\nPARENTCLASS=NOWHERE\n");
    const int a = skin->SectionIndexOf("A");
    const int c = skin->MaskIndexExact("C", "BORDERSMASK");
    ASSERT_GE(c, 0);
    // The lookup climbs from A to B to C and returns C's item index, and loading caches that same
    // index as A's BorderItem.
    EXPECT_EQ(skin->MaskIndexOf(a, "A", "BORDERSMASK"), c);
    EXPECT_EQ(skin->Sections[std::size_t(a)].BorderItem, c);
    EXPECT_EQ(skin->MaskIndexExact("A", "BORDERSMASK"), -1);
    // PATTERN is also found on C, and TextureIndexOf returns the same number as MaskIndexExact, so
    // textures and masks share one index numbering.
    EXPECT_EQ(skin->TextureIndexOf(a, "A", "PATTERN"), skin->MaskIndexExact("C", "PATTERN"));
    EXPECT_EQ(skin->TextureIndexOf(a, "A", "HOTPATTERN"), -1); // a mask, not a texture
    EXPECT_EQ(skin->MaskIndexOf(-1, "A", "BORDERSMASK"), -1);
    EXPECT_EQ(skin->MaskIndexOf(a, "", "BORDERSMASK"), -1);
    EXPECT_EQ(skin->MaskIndexOf(skin->SectionIndexOf("X"), "X", "BORDERSMASK"), -1);
    EXPECT_EQ(skin->MaskIndexOf(skin->SectionIndexOf("SELF"), "SELF", "BORDERSMASK"), -1);
    EXPECT_EQ(skin->MaskIndexOf(skin->SectionIndexOf("D"), "D", "BORDERSMASK"), -1);
    // Lower-case 'a' does not find section A.
    EXPECT_EQ(skin->SectionIndexOf("a"), -1);
    // The free SectionIndexOf accepts a null skin and returns -1.
    EXPECT_EQ(SectionIndexOf(nullptr, "A"), -1);
    EXPECT_TRUE(skin->IsValidSectionIndex(0));
    // Valid section indices run from 0 to Sections.size() - 1.
    EXPECT_FALSE(skin->IsValidSectionIndex(int(skin->Sections.size())));
    EXPECT_FALSE(skin->IsValidMaskIndex(-1));
}

TEST(SkinModel, MaskGeometry) {
    // Each case sets one mask's rectangle, counts and margins, then expects its frame size and all
    // four margins; right shares its input with left, and bottom shares its input with top.
    struct Case {
        TRect rect;
        int frames, rows, border, wl, wt;
        int frameW, frameH, left, top;
    };
    // Rect takes left, top, right and bottom. Expected widths are the rectangle width over
    // FrameCount, and expected heights are the height over MaskRows + 1: for example 90 / 3 = 30,
    // 60 / (1 + 1) = 30 and 60 / (2 + 1) = 20. With all margin inputs zero, a margin is the whole
    // frame. INT_MAX - INT_MIN is 4294967295: for one frame this clamps to INT_MAX, over three
    // frames it is 1431655765, and over 32767 + 1 rows it is 131071.
    const Case cases[] = {
        {Rect(0, 0, 90, 60), 3, 1, 0, 0, 0, 30, 30, 30, 30},  // no margins: the whole frame
        {Rect(0, 0, 90, 60), 3, 1, 2, 0, 0, 30, 30, 2, 2},    // BorderWidth
        {Rect(0, 0, 90, 60), 3, 1, 2, 7, 8, 30, 30, 7, 8},    // own margins first
        {Rect(0, 0, 90, 60), 0, 0, 0, 0, 0, 0, 60, 90, 60},   // no frames: width counts as one frame
        {Rect(0, 0, 90, 60), 1, -1, 0, 0, 0, 90, 0, 90, 0},   // no height
        {Rect(0, 0, 90, 60), 2, 2, 0, 0, 0, 45, 20, 45, 20},  // three rows
        // Values of damaged skins: sizes are never negative and never trap.
        {Rect(INT_MAX, 0, -1, 10), -1, 0, 0, 0, 0, 0, 10, 0, 10},                     // 65535 frames narrowed to -1
        {Rect(INT_MIN, 0, INT_MAX, 10), 1, 0, 0, 0, 0, INT_MAX, 10, INT_MAX, 10},     // wider than int
        {Rect(INT_MIN, 0, INT_MAX, 10), 3, 0, 0, 0, 0, 1431655765, 10, 1431655765, 10},
        {Rect(0, INT_MIN, 10, INT_MAX), 1, 32767, 0, 0, 0, 10, 131071, 10, 131071},  // higher than int
        {Rect(0, 0, 60, -40), 3, 1, 1, -99, -99, 20, 0, 1, 1},                        // upside-down, negative margins
        {Rect(10, 0, 0, 60), 0, -5, 0, -3, 0, 0, 0, 0, 0},                            // nothing at all
    };
    for (const Case& c : cases) {
        TsMaskData m;
        m.ItemRect = c.rect;
        // The struct holds 16-bit values, and every case passes values that this cast leaves
        // unchanged.
        m.FrameCount = std::int16_t(c.frames);
        m.MaskRows = std::int16_t(c.rows);
        m.BorderWidth = std::int16_t(c.border);
        m.WL = m.WR = std::int16_t(c.wl);
        m.WT = m.WB = std::int16_t(c.wt);
        EXPECT_EQ(MaskFrameWidth(m), c.frameW);
        EXPECT_EQ(MaskFrameHeight(m), c.frameH);
        EXPECT_EQ(MaskMarginLeft(m), c.left);
        EXPECT_EQ(MaskMarginRight(m), c.left);
        EXPECT_EQ(MaskMarginTop(m), c.top);
        EXPECT_EQ(MaskMarginBottom(m), c.top);
    }
}

TEST(SkinModel, DerivedColoursAndTheirFallbacks) {
    // Only MENUITEM is given. The global and edit colours fall back to system colours and the
    // global font colour falls back to clKeyColor. The selection colour becomes the system
    // highlight because the MENUITEM hot colour is white, and the selection font colour takes
    // MENUITEM's HOTFONTCOLOR of 255.
    const auto none = Load("[MENUITEM]\nHOTCOLOR=16777215\nHOTFONTCOLOR=255\n");
    EXPECT_EQ(none->GlobalColor(), PlatformSysColor(COLOR_BTNFACE_INDEX));
    EXPECT_EQ(none->GlobalFontColor(), clKeyColor);
    EXPECT_EQ(none->EditColor(), PlatformSysColor(COLOR_WINDOW_INDEX));
    EXPECT_EQ(none->EditFontColor(), PlatformSysColor(COLOR_WINDOWTEXT_INDEX));
    EXPECT_EQ(none->SelectionColor(true), PlatformSysColor(COLOR_HIGHLIGHT_INDEX)); // white MENUITEM
    EXPECT_EQ(none->SelectionFontColor(false), 255);
    // Every source is given: EditColor comes from GLOBALINFO's HOTCOLOR, EditFontColor comes from
    // EDIT, and the SELECTION keys win over MENUITEM's hot colour 9.
    const auto full = Load("[GLOBALINFO]\nCOLOR=1\nFONTCOLOR=2\nHOTCOLOR=3\n[EDIT]\nFONTCOLOR=4\n"
                           "[SELECTION]\nCOLOR=5\nHOTCOLOR=6\nFONTCOLOR=7\nHOTFONTCOLOR=8\n"
                           "[ONESTATE]\n[MENUITEM]\nHOTCOLOR=9\n");
    EXPECT_EQ(full->GlobalColor(), 1);
    EXPECT_EQ(full->GlobalFontColor(), 2);
    EXPECT_EQ(full->EditColor(), 3);
    EXPECT_EQ(full->EditFontColor(), 4);
    EXPECT_EQ(full->SelectionColor(false), 5);
    EXPECT_EQ(full->SelectionColor(true), 6);
    EXPECT_EQ(full->SelectionFontColor(true), 8);
    // This SELECTION colour is passed over, and MENUITEM's HOTCOLOR 9 is returned even for the
    // non-hot state.
    const auto keyed = Load("[SELECTION]\nCOLOR=16711935\n[MENUITEM]\nHOTCOLOR=9\n");
    EXPECT_EQ(keyed->SelectionColor(false), 9);
}

TEST(SkinModel, CachedIndices) {
    // TABBOTTOM inherits TABTOP's border, COMBOBTN inherits BASE's border and pattern, and
    // SCROLLBTNLEFT holds the only glyph.
    const auto skin = Load(std::string("[GLOBALINFO]\nBOXCHECKED=") + kMask + "\nEXBORDER=" + kMask +
                           "\n[TABTOP]\nBORDERSMASK=" + kMask + "\n[TABBOTTOM]\nPARENTCLASS=TABTOP\n"
                           "[COMBOBTN]\nPARENTCLASS=BASE\n[BASE]\nBORDERSMASK=" + kMask +
                           "\nPATTERN=~0000~0000~0010~0010~00\n"
                           "[SCROLLBTNLEFT]\nGLYPHMASK=@0000@0000@0010@0010@1@0\n");
    const auto& c = skin->Indices;
    // GLOBALINFO is the first section, hence index 0.
    EXPECT_EQ(c.GlobalInfoSection, 0);
    EXPECT_EQ(c.BoxCheckedItem, skin->MaskIndexExact("GLOBALINFO", "BOXCHECKED"));
    EXPECT_EQ(c.ExBorderItem, skin->MaskIndexExact("GLOBALINFO", "EXBORDER"));
    EXPECT_EQ(c.RadioCheckedItem, -1);
    // TabBottomBorder is found through TABBOTTOM's PARENTCLASS, unlike ComboBtnBorderItem below,
    // and ComboBtnTexture also follows COMBOBTN's parent to BASE.
    EXPECT_EQ(c.TabBottomBorder, skin->MaskIndexExact("TABTOP", "BORDERSMASK"));
    EXPECT_EQ(c.ComboBtnBorderItem, -1); // exact: the parent's item does not count
    EXPECT_EQ(c.ComboBtnTexture, skin->MaskIndexExact("BASE", "PATTERN"));
    EXPECT_EQ(c.ScrollBtnLeftGlyph, skin->MaskIndexExact("SCROLLBTNLEFT", "GLYPHMASK"));
    // No SCROLLBTNTOP section exists, so its glyph stays -1.
    EXPECT_EQ(c.ScrollBtnTopGlyph, -1);
    EXPECT_EQ(skin->Sections[0].BorderItem, -1); // GLOBALINFO gets no section items
    // Without a GLOBALINFO section, the global index and every item looked up in that section are
    // -1.
    const auto bare = Load("[BUTTON]\n");
    EXPECT_EQ(bare->Indices.GlobalInfoSection, -1);
    EXPECT_EQ(bare->Indices.BoxCheckedItem, -1);
    EXPECT_EQ(bare->Indices.ExBorderItem, -1);
}

TEST(SkinModel, ExtendedBorderSizesAndTemplates) {
    // The master bitmap is set by hand below, because Load reads no files.
    auto skin = Load(std::string("[GLOBALINFO]\nFORMOFFSET=3\nEXBORDER=^0000^0000^0020^0010^0006^0005^0007^0008^2^0^0^0\n"));
    skin->MasterBitmap = TvkBitmap(20, 10);
    // The left 10 columns are white with alpha 0 and the right 10 are opaque, so the pixel in each
    // shadow shows which half it was cut from: the inactive shadow from the left half, the active
    // one from the right half.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) skin->MasterBitmap.Row32(y)[x] = x < 10 ? 0x00FFFFFFu : 0xFF000080u;
    skin->ComputeExtendedBorders(true, nullptr, nullptr, false);
    EXPECT_EQ(skin->ShadowMargins, Rect(3, 2, 4, 5));
    ASSERT_EQ(skin->ShadowInactive.Width(), 10);
    EXPECT_EQ(skin->ShadowInactive.Row32(0)[0], 0u); // white with alpha 0 cleared
    EXPECT_EQ(skin->ShadowActive.Row32(0)[0], 0xFF000080u);
    // Setting BorderMode to 1 gives equal margins of 3 on every side.
    skin->SkinData.BorderMode = 1;
    skin->ComputeExtendedBorders(true, nullptr, nullptr, false);
    EXPECT_EQ(skin->ShadowMargins, Rect(3, 3, 3, 3));
    // Passing false as the first argument clears the margins to an empty rectangle.
    skin->ComputeExtendedBorders(false, nullptr, nullptr, false);
    EXPECT_EQ(skin->ShadowMargins, TRect{});
    // This skin has no EXBORDER, yet with two 4x4 bitmaps passed in and the last flag set, the
    // call still reports nonzero margins.
    auto plain = Load("[GLOBALINFO]\n");
    TvkBitmap a(4, 4), i(4, 4);
    plain->ComputeExtendedBorders(true, &a, &i, true);
    EXPECT_EQ(plain->ShadowMargins, Rect(12, 11, 12, 13));
}

} // namespace
