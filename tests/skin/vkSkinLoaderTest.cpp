/*
 * Runs LoadSkinData over small option texts and pictures held in memory, then inspects the skin it
 * builds. The tests cover typed values and PARENTCLASS inheritance, state mirroring, gradients,
 * global info and version notices. They also cover each image-item notation, picture files and
 * common sections merged in from the settings. A bad word in a strict field aborts the whole load
 * with EConvertError, and an item that cannot be built aborts with ESkinLoad.
 */
#include "skin/vkSkinLoader.h"

#include "paint/vkPicture.h"
#include "skin/vkConvert.h"
#include "skin/vkSkin.h"
#include "skin/vkSkinManagerCore.h"
#include "skin/vkFiles.h"
#include "skin/vkSystemColors.h"

#include <gtest/gtest.h>

#include <map>

using namespace vk;

namespace {

// Pictures held in memory, looked up without regard to case like a folder.
class TMemoryFiles : public TvkSkinFiles {
public:
    // Keys keep the case they were written with; lookups ignore case.
    std::map<std::string, TByteStream> files;
    // Scans every entry with an ASCII compare that ignores case and returns a copy of the bytes.
    // nullopt stands for a missing file, which the loader treats differently from bytes it cannot
    // decode.
    std::optional<TByteStream> Read(std::string_view name) const override {
        for (const auto& [n, bytes] : files)
            if (SameTextAscii(n, name)) return bytes;
        return std::nullopt;
    }
};

// Builds a w x h 24-bit bitmap of one colour and encodes it as BMP bytes. The low byte of bgr is
// blue, then green, then red, matching the byte order of a pixel in a scan line; 0xFF00FF gives
// blue 0xFF, green 0 and red 0xFF.
TByteStream Bmp24(int w, int h, std::uint32_t bgr) {
    TvkBitmap b(w, h, TPixelFormat::pf24bit);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            b.ScanLine(y)[3 * x] = std::uint8_t(bgr);
            b.ScanLine(y)[3 * x + 1] = std::uint8_t(bgr >> 8);
            b.ScanLine(y)[3 * x + 2] = std::uint8_t(bgr >> 16);
        }
    return WriteBmp(b);
}

// Owns the loaded skin and the notices the loader reported. S and M find a section or an item by
// name and record a missing one as a failure before at() throws, since index -1 turns into the
// largest size_t.
struct TLoaded {
    std::unique_ptr<TvkSkin> skin = std::make_unique<TvkSkin>();
    std::vector<std::string> notices;
    const TsGeneralData& S(const char* name) const {
        const int i = skin->SectionIndexOf(name);
        EXPECT_GE(i, 0) << name;
        return skin->Sections.at(std::size_t(i));
    }
    const TsMaskData& M(const char* section, const char* key) const {
        const int i = skin->MaskIndexExact(section, key);
        EXPECT_GE(i, 0) << section << "." << key;
        return skin->Masks.at(std::size_t(i));
    }
};

// Parses text and loads it into a fresh skin. With the default empty file store, items that name a
// picture file find nothing.
TLoaded Load(const std::string& text, const TMemoryFiles& files = {}, TvkLoadSettings settings = {}) {
    TLoaded out;
    LoadSkinData(*out.skin, TvkOptionsFile::Parse(text), files, settings, &out.notices);
    return out;
}

// ------------------------------------------------------------------ values and inheritance

TEST(SkinLoader, ValueTypesAndInheritance) {
    // A word that is not an integer, or -1, counts as absent, so the value comes from the
    // PARENTCLASS chain or else from the default. GSIZE keeps only its low byte: 300 & 0xFF = 44.
    // Only "true" and "1" read as true here, while "yes" gives false. SELF names itself as its
    // parent and still ends with the default white. The negative COLOR of SYS is taken as a system
    // colour, the button face.
    const auto l = Load(
        "[A]\nCOLOR = 255\nHOTCOLOR=$00FF00\nFONTCOLOR=0x0000FF\nSTATES=2\nFADINGENABLED=true\nSHOWFOCUS=yes\n"
        "GSIZE=300\nTRANSPARENCY=-1\nGIVEOWNFONT=?\n"
        "[B]\nPARENTCLASS=A\nCOLOR=red\nTRANSPARENCY=7\nGIVEOWNFONT=1\nSTATES=1\nHOTCOLOR=1\n"
        "[C]\nPARENTCLASS=B\nFONTCOLOR=-1\n"
        "[SELF]\nPARENTCLASS=SELF\n"
        "[SYS]\nCOLOR=-2147483633\n");
    const auto& a = l.S("A");
    EXPECT_EQ(a.Color, 255);
    EXPECT_EQ(a.HotColor, 0x00FF00);
    EXPECT_EQ(a.FontColor[0], 255);
    EXPECT_TRUE(a.FadingEnabled);
    EXPECT_FALSE(a.ShowFocus);
    EXPECT_EQ(a.GlowSize, 300 & 0xFF);
    EXPECT_EQ(a.Transparency, 0); // -1 counts as absent, no parent: default
    const auto& b = l.S("B");
    EXPECT_EQ(b.Color, 255); // "red" is no integer: inherited
    EXPECT_EQ(b.Transparency, 7);
    EXPECT_EQ(b.States, 1);
    EXPECT_EQ(b.HotColor, 0); // hot keys not read below two states
    const auto& c = l.S("C");
    EXPECT_EQ(c.ParentClass, "B");
    EXPECT_EQ(c.Transparency, 7);   // through B
    EXPECT_EQ(c.FontColor[0], 255); // -1 inherited through B from A
    EXPECT_TRUE(c.GiveOwnFont);
    EXPECT_EQ(c.States, 1);
    EXPECT_EQ(l.S("SELF").Color, 0xFFFFFF);
    EXPECT_EQ(l.S("SYS").Color, PlatformSysColor(COLOR_BTNFACE_INDEX));
}

TEST(SkinLoader, StatesBelowTwoMirrorTheNormalEntry) {
    // With STATES=1 the hot entry StateValues[1] is a full copy of the normal entry, gradient
    // percent included, and HOTCOLOR is not read at all.
    const auto l = Load("[S]\nSTATES=1\nCOLOR=10\nHOTCOLOR=20\nTCLEFT=5\nGRADIENTDATA=1;2;100;0;0\n"
                        "GRADIENTPERCENT=40\n[H]\nCOLOR=10\nHOTCOLOR=20\nHOTGRADIENTDATA=3;4;50;1;0;\n");
    const auto& s = l.S("S");
    const auto& n = s.StateValues[0];
    const auto& h = s.StateValues[1];
    EXPECT_EQ(n.Color, 10);
    EXPECT_EQ(n.TCLeft, 5);
    EXPECT_EQ(h.Color, n.Color);
    EXPECT_EQ(h.TCLeft, n.TCLeft);
    EXPECT_EQ(h.GradientPercent, 40);
    EXPECT_EQ(s.HotColor, 0);
    // The normal entry shares its gradient with the flat fields.
    EXPECT_TRUE(n.GradientArray.SharesWith(s.GradientArray));
    // A write through the section's flat array has to show in the normal state entry, which shows
    // that both hold the same storage rather than copies.
    const_cast<TsGeneralData&>(s).GradientArray.Pieces()[0].Color1 = 99;
    EXPECT_EQ(n.GradientArray[0].Color1, 99);
    // H gives no STATES, so its hot keys are read. Its hot entry shares HotGradientArray, which
    // holds the one complete piece of HOTGRADIENTDATA.
    const auto& hot = l.S("H");
    EXPECT_EQ(hot.StateValues[1].Color, 20);
    EXPECT_TRUE(hot.StateValues[1].GradientArray.SharesWith(hot.HotGradientArray));
    EXPECT_EQ(hot.HotGradientArray.size(), 1u);
}

TEST(SkinLoader, GradientShorterThanTwoForcesThePercentToZero) {
    // Only GRADIENTDATA text shorter than two characters forces the percent to 0. B's text passes
    // that test but yields no piece, because its only group lacks a fifth word. The default single
    // blank of C is also too short.
    const auto l = Load("[A]\nGRADIENTDATA=1\nGRADIENTPERCENT=80\n[B]\nGRADIENTDATA=16777215;0;100;0\n"
                        "GRADIENTPERCENT=80\n[C]\nGRADIENTPERCENT=80\n");
    EXPECT_EQ(l.S("A").GradientPercent, 0);
    EXPECT_TRUE(l.S("A").GradientArray.empty());
    EXPECT_EQ(l.S("B").GradientPercent, 80); // long enough, but no complete piece
    EXPECT_TRUE(l.S("B").GradientArray.empty());
    EXPECT_EQ(l.S("C").GradientData, " "); // the default is one blank
    EXPECT_EQ(l.S("C").GradientPercent, 0);
}

TEST(SkinLoader, GlobalInfo) {
    // VERSION is read as a float with a dot, so "7,5" gives 0. MaxHeight equals TITLEHEIGHT when
    // only that is given (22) and takes MAXHEIGHT when that is given (40). Without global info,
    // SHADOW1BLUR is -1.
    const auto l = Load("[GLOBALINFO]\nVERSION=7,5\nTITLEHEIGHT=22\nSHADOW1BLUR=3\nBIKEEPHUE=2\n");
    const auto& d = l.skin->SkinData;
    EXPECT_EQ(d.Version, 0); // a comma is not the separator
    EXPECT_EQ(d.TitleHeight, 22);
    EXPECT_EQ(d.MaxHeight, 22);
    EXPECT_EQ(d.Shadow1Blur, 3);
    EXPECT_EQ(d.BorderWidth, 4);
    EXPECT_EQ(d.FormOffset, PlatformSizingFrameWidth());
    EXPECT_EQ(Load("[GLOBALINFO]\nMAXHEIGHT=40\n").skin->SkinData.MaxHeight, 40);
    EXPECT_EQ(Load("").skin->SkinData.Shadow1Blur, -1);
}

TEST(SkinLoader, VersionNotices) {
    // VERSION=8 produces kNewerSkinVersionNotice. An older version produces a notice only when
    // NoticeOldVersions is set, and that notice names SkinName.
    EXPECT_EQ(Load("[GLOBALINFO]\nVERSION=8\n").notices, std::vector<std::string>{kNewerSkinVersionNotice});
    EXPECT_TRUE(Load("[GLOBALINFO]\nVERSION=6\n").notices.empty());
    TvkLoadSettings test;
    test.NoticeOldVersions = true;
    test.SkinName = "Old";
    const auto l = Load("[GLOBALINFO]\nVERSION=6.5\n", {}, test);
    ASSERT_EQ(l.notices.size(), 1u);
    EXPECT_EQ(l.notices[0].rfind("You are using an old version of the \"Old\" skin.", 0), 0u);
}

TEST(SkinLoader, StrictIntegersAbortTheLoad) {
    struct Case {
        const char* text;
        const char* bad;
    };
    // The message quotes the bad word exactly as found, trailing blank included ("006 "). A value
    // left empty, an @ item cut short after two fields, and a # item whose first group has only
    // three numbers all quote the empty word.
    for (Case c : {Case{"[GLOBALINFO]\nSHADOW1OFFSET=two\n", "two"}, Case{"[GLOBALINFO]\nBICONMAXGLOW=\n", ""},
                   Case{"[A]\nGRADIENTDATA=1;x;3;4;5\n", "x"},
                   Case{"[A]\nBORDERSMASK=^0010^0020^0050^006 ^0005^0005^0005^0005^3^1^0^1\n", "006 "},
                   Case{"[A]\nGLYPHMASK=@0010@0020@0050@0060@x@0\n", "x"},
                   Case{"[A]\nTEX=~0010~0020~0050~0060~x1~0\n", "x1"},
                   Case{"[A]\nBORDERSMASK=@0010@0020\n", ""},
                   Case{"[A]\nOLD=#(1,2,3)(1,0)\n", ""}}) {
        try {
            Load(c.text);
            ADD_FAILURE() << c.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(c.bad) + "' is not a valid integer value") << c.text;
        }
    }
}

// ------------------------------------------------------------------ image items

TEST(SkinLoader, FixedWidthItemForms) {
    // ^ gives a rectangle, four margins, frames, rows, fill mode and border width. @ gives a glyph
    // rectangle, frames and rows. ~ gives a texture rectangle, fill mode and rows, with rows 0
    // when left out. # (l,t,r,b)(frames,rows[,border,fill]) is the older form, with border 0 and
    // fill 1 when left out. "#" alone and "N/A" make no item, so 8 of the 10 keys become masks.
    const auto l = Load("[A]\n"
                        "BORDERSMASK=^0010^0020^0050^0060^0005^0005^0005^0005^3^1^0^1\n"
                        "ZERO=^0000^0000^0090^0060^0000^0000^0000^0000^3^1^0^0\n"
                        "ZEROBW=^0000^0000^0090^0060^0000^0000^0000^0000^3^1^0^1\n"
                        "GLYPH=@0001@0002@0011@0012@4@1\n"
                        "TEX=~0001~0002~0011~0012~10~1\n"
                        "TEXSHORT=~0001~0002~0011~0012~03\n"
                        "OLDRECT=#(0,0,90,60)(3,1)\n"
                        "OLDRECTBW=# (0,0,90,60) (3,1,2,0)\n"
                        "HASH=#\n"
                        "NA=N/A\n");
    const auto& m = l.M("A", "BORDERSMASK");
    EXPECT_EQ(m.ItemRect, Rect(10, 20, 50, 60));
    EXPECT_EQ(std::tuple(m.WL, m.WT, m.WR, m.WB), std::tuple(5, 5, 5, 5));
    EXPECT_EQ(std::tuple(m.FrameCount, m.MaskRows, m.FillMode, m.BorderWidth, m.ItemKind),
              std::tuple(3, 1, 0, 1, ikBorderMask));
    // Zero margins are worked out from the item: a 90 x 60 strip of 3 frames in 1 row gets 10 on
    // each side, as OLDRECT does below. When a border width is given, the margins equal that width
    // instead, 1 here.
    const auto& z = l.M("A", "ZERO");
    EXPECT_EQ(std::tuple(z.WL, z.WT, z.WR, z.WB), std::tuple(10, 10, 10, 10));
    const auto& zb = l.M("A", "ZEROBW");
    EXPECT_EQ(std::tuple(zb.WL, zb.WT, zb.WR, zb.WB), std::tuple(1, 1, 1, 1));
    const auto& g = l.M("A", "GLYPH");
    EXPECT_EQ(std::tuple(g.ItemRect, g.FrameCount, g.MaskRows, g.ItemKind), std::tuple(Rect(1, 2, 11, 12), 4, 1, ikGlyph));
    const auto& t = l.M("A", "TEX");
    EXPECT_EQ(std::tuple(t.FillMode, t.MaskRows, t.FrameCount, t.ItemKind), std::tuple(10, 1, 1, ikTexture));
    EXPECT_EQ(l.M("A", "TEXSHORT").MaskRows, 0);
    const auto& o = l.M("A", "OLDRECT");
    EXPECT_EQ(std::tuple(o.FrameCount, o.MaskRows, o.BorderWidth, o.FillMode, o.WL, o.WT), std::tuple(3, 1, 0, 1, 10, 10));
    const auto& ob = l.M("A", "OLDRECTBW");
    EXPECT_EQ(std::tuple(ob.BorderWidth, ob.FillMode, ob.WL, ob.WB), std::tuple(2, 0, 2, 2));
    EXPECT_EQ(l.skin->MaskIndexExact("A", "HASH"), -1);
    EXPECT_EQ(l.skin->MaskIndexExact("A", "NA"), -1);
    EXPECT_EQ(l.skin->Masks.size(), 8u);
}

TEST(SkinLoader, PictureFileForms) {
    TMemoryFiles files;
    files.files["MASTER.BMP"] = Bmp24(4, 4, 0xFF00FF);
    files.files["Pic.bmp"] = Bmp24(18, 12, 0x123456);
    files.files["OLD.BMP"] = Bmp24(90, 60, 0x00FF00);
    // Row32 pixels read as 0xAARRGGBB. The three test pixels are white with alpha 0, half-opaque
    // fuchsia, and near-white with alpha 0.
    TvkBitmap alpha(12, 10); // room for the margins of OWNFULL
    alpha.Row32(0)[0] = 0x00FFFFFF;
    alpha.Row32(0)[1] = 0x80FF00FF;
    alpha.Row32(0)[2] = 0x00FFFFFE;
    files.files["A.PNG"] = WritePng(alpha);
    // The master file is found through MASTERBITMAP without regard to case. After the file name,
    // an ! item gives frames, rows and a kind number, then optionally four margins and a fill
    // mode. OWN's 18 x 12 picture of 3 frames in 1 row gets the whole picture as its rectangle and
    // margins of 2. In a 24-bit picture fuchsia becomes fully transparent and every other pixel
    // becomes opaque.
    const auto l = Load("[GLOBALINFO]\nMASTERBITMAP=master.bmp\n"
                        "[S]\nOWN=!PIC.BMP!3!1!7\nOWNFULL=!A.PNG!1!0!1!2!3!4!5!6\nGONE=!MISSING.BMP!1!0!0\n"
                        "NOEXT=!PIC!1!0!0\nold=old.bmp\n",
                        files);
    EXPECT_EQ(l.skin->MasterBitmap.Row32(0)[0], 0x00FF00FFu); // fuchsia keyed, alpha 0
    const auto& own = l.M("S", "OWN");
    ASSERT_TRUE(own.OwnPicture);
    EXPECT_EQ(own.ItemRect, Rect(0, 0, 18, 12));
    EXPECT_EQ(std::tuple(own.ItemKind, own.FillMode, own.WL, own.WT), std::tuple(4, 1, 2, 2));
    EXPECT_EQ(own.OwnPicture->Row32(0)[0], 0xFF123456u);
    const auto& full = l.M("S", "OWNFULL");
    EXPECT_EQ(std::tuple(full.WL, full.WT, full.WR, full.WB, full.FillMode), std::tuple(2, 3, 4, 5, 6));
    EXPECT_EQ(full.OwnPicture->Row32(0)[0], 0u);          // white with alpha 0: transparent black
    EXPECT_EQ(full.OwnPicture->Row32(0)[1], 0x80FF00FFu); // a 32-bit picture keeps fuchsia
    EXPECT_EQ(full.OwnPicture->Row32(0)[2], 0x00FFFFFEu);
    // A missing file and a name without an extension each leave the key without an item, and the
    // load goes on.
    EXPECT_EQ(l.skin->MaskIndexExact("S", "GONE"), -1);
    EXPECT_EQ(l.skin->MaskIndexExact("S", "NOEXT"), -1);
    const auto& old = l.M("S", "OLD"); // the older forms upper-case the key
    EXPECT_EQ(std::tuple(old.FrameCount, old.MaskRows, old.WL, old.WT, old.FillMode), std::tuple(3, 1, 10, 10, 0));
}

TEST(SkinLoader, BadPictureItemsAbort) {
    TMemoryFiles files;
    files.files["P.BMP"] = Bmp24(9, 9, 1);
    files.files["BROKEN.BMP"] = {'B', 'M', 0, 0};
    EXPECT_THROW(Load("[S]\nK=!P.BMP!1!0!-1\n", files), EConvertError);     // negative kind
    EXPECT_THROW(Load("[S]\nK=!P.BMP!0!0!0\n", files), ESkinLoad);          // no frames for margins
    EXPECT_THROW(Load("[S]\nK=!P.BMP!1!-1!0\n", files), ESkinLoad);         // no rows for margins
    // A ^ item with no frames and no rows has all-zero margins that have to be worked out, so it
    // aborts.
    EXPECT_THROW(Load("[S]\nK=^0000^0000^0009^0009^0000^0000^0000^0000^0^0^0^0\n"), ESkinLoad);
    EXPECT_THROW(Load("[S]\nK=!BROKEN.BMP!1!0!0\n", files), ESkinLoad);     // damaged, not missing
    EXPECT_NO_THROW(Load("[S]\nK=!P.BMP!0!0!0!1!1!1!1\n", files));         // margins given: no division
}

TEST(SkinLoader, JpegPatternsByThePixelRule) {
    TMemoryFiles files;
    // The fixtures are read with a 1 MiB cap.
    files.files["BIG.JPG"] = *ReadFileBytes(std::filesystem::path(VK_FIXTURES) / "skins/Probe/BIG.JPG", 1 << 20);
    files.files["SMALL.JPG"] = *ReadFileBytes(std::filesystem::path(VK_FIXTURES) / "skins/Probe/SMALL.JPG", 1 << 20);
    // Whether a JPEG becomes a pattern or a texture depends on its pixels. BIG.JPG, 900 lines
    // high, stays a pattern under its upper-cased key. SMALL.JPG, 1000 x 899, becomes an opaque
    // single-frame texture item. NONE.JPEG has no file and adds neither.
    const auto l = Load("[S]\nPATTERN=big.jpg\nHOTPATTERN=Small.JPG\nX=NONE.JPEG\n", files);
    ASSERT_EQ(l.skin->Patterns.size(), 1u);
    EXPECT_EQ(l.skin->Patterns[0].KeyName, "PATTERN");
    EXPECT_EQ(l.skin->Patterns[0].Picture->Height(), 900);
    const auto& tex = l.M("S", "HOTPATTERN");
    EXPECT_EQ(std::tuple(tex.ItemKind, tex.FrameCount, tex.ItemRect), std::tuple(ikTexture, 1, Rect(0, 0, 1000, 899)));
    EXPECT_EQ(tex.OwnPicture->Row32(0)[0] >> 24, 0xFFu);
    // Both lookups take the section index, its name and the key. The texture resolves to the same
    // index MaskIndexExact gives, and the pattern to index 0 in Patterns.
    EXPECT_EQ(l.skin->TextureIndexOf(l.skin->SectionIndexOf("S"), "S", "HOTPATTERN"), l.skin->MaskIndexExact("S", "HOTPATTERN"));
    EXPECT_EQ(l.skin->PatternIndexOf(l.skin->SectionIndexOf("S"), "S", "PATTERN"), 0);
}

// ------------------------------------------------------------------ common sections

TEST(SkinLoader, CommonSectionsMergeWithoutReplacing) {
    // NormalizeCommonSections removes the blanks in header and key lines but leaves comment lines
    // alone. Common sections the skin already has, such as BUTTON and MYPANEL, are not merged
    // into.
    TMemoryFiles files;
    files.files["OLD.BMP"] = Bmp24(18, 12, 7);
    TvkLoadSettings settings;
    settings.CommonFiles = &files;
    settings.CommonSections = NormalizeCommonSections(
        {"[BUTTON]", "COLOR = 0", "[MY PANEL]", "PARENTCLASS = button", "FONTCOLOR=0x0000FF", "STATES=1",
         "FRAME=#(0,0,90,60)(3,1)", "PIC=OLD.BMP", "GLYPH=@0000@0000@0010@0010@1@0", "; COLOR = 1"});
    const auto l = Load("[BUTTON]\nCOLOR=255\nHOTCOLOR=65280\nTRANSPARENCY=30\n[MYPANEL]\nSTATES=9\n", files, settings);
    EXPECT_EQ(l.S("BUTTON").Color, 255); // an existing section stays as it is
    // "MY PANEL" lost its blank; it exists in the skin already, so it is not added.
    EXPECT_EQ(l.skin->Sections.size(), 2u);
    // A section the skin lacks is added. Its PARENTCLASS is upper-cased and resolved against the
    // skin's own sections. Its STATES is ignored. The # and plain-file forms become items, while @
    // does not.
    settings.CommonSections = NormalizeCommonSections(
        {"[NEW]", "PARENTCLASS=button", "FONTCOLOR=0x0000FF", "STATES=1", "FRAME=#(0,0,90,60)(3,1)",
         "PIC=OLD.BMP", "GLYPH=@0000@0000@0010@0010@1@0"});
    const auto m = Load("[BUTTON]\nCOLOR=255\nHOTCOLOR=65280\nTRANSPARENCY=30\n", files, settings);
    ASSERT_EQ(m.skin->Sections.size(), 2u);
    const auto& n = m.S("NEW");
    EXPECT_EQ(n.ParentClass, "BUTTON");
    EXPECT_EQ(n.Color, 255);       // from the parent
    EXPECT_EQ(n.Transparency, 30); // from the parent
    EXPECT_EQ(n.FontColor[0], 255);
    EXPECT_EQ(n.States, 4);      // STATES of the added text has no effect
    EXPECT_EQ(n.HotColor, 65280); // hot values read: four states
    EXPECT_GE(m.skin->MaskIndexExact("NEW", "FRAME"), 0);
    EXPECT_GE(m.skin->MaskIndexExact("NEW", "PIC"), 0);
    EXPECT_EQ(m.skin->MaskIndexExact("NEW", "GLYPH"), -1); // only the older forms in common sections
    // The settings are copied inside the lambda, so the shared settings object keeps its own
    // common sections. A section without PARENTCLASS gets "-1" as its parent and the defaults, and
    // 0x10 reads as 16.
    const auto lone = Load("", files, [&] {
        TvkLoadSettings s = settings;
        s.CommonSections = "[LONE]\r\nCOLOR=0x10\r\n";
        return s;
    }());
    EXPECT_EQ(lone.S("LONE").ParentClass, "-1");
    EXPECT_EQ(lone.S("LONE").Color, 16);
    EXPECT_EQ(lone.S("LONE").FadingIterations, 5);
}

} // namespace
