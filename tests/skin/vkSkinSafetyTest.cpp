// Skins are downloaded: what a crafted skin may say, and what loading makes
// of it.
#include "paint/vkColors.h"
#include "paint/vkPicture.h"
#include "skin/vkConvert.h"
#include "skin/vkFiles.h"
#include "skin/vkItemCheck.h"
#include "skin/vkSkin.h"
#include "skin/vkSkinLoader.h"
#include "vkSkinTestFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>

using namespace vk;
using vk::test::TTempFolder;

namespace {

// Pictures held in memory; counts how often each is read.
class TCountingFiles : public TvkSkinFiles {
public:
    // Lookup is by exact name, so letter case matters here, unlike in the folder source.
    std::map<std::string, TByteStream> files;
    // Mutable because Read is const; only successful reads are counted.
    mutable std::map<std::string, int> reads;
    // Returns a copy of the stored bytes, or nullopt for an unknown name.
    std::optional<TByteStream> Read(std::string_view name) const override {
        const auto it = files.find(std::string(name));
        if (it == files.end()) return std::nullopt;
        ++reads[it->first];
        return it->second;
    }
};

// Fills every pixel of a w x h bitmap with argb, then encodes it as BMP bytes.
TByteStream SolidBmp(int w, int h, std::uint32_t argb) {
    TvkBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.Row32(y)[x] = argb;
    return WriteBmp(b);
}

// The skin is created on the heap for every load. notices collects the load's warnings, while
// errors arrive as exceptions.
struct TLoaded {
    std::unique_ptr<TvkSkin> skin = std::make_unique<TvkSkin>();
    std::vector<std::string> notices;
    std::string AllNotices() const {
        std::string all;
        for (const auto& n : notices) all += n + "\n";
        return all;
    }
};

// Parses text as an options file and loads it into a new skin. An ESkinLoad from LoadSkinData
// passes out to the caller.
TLoaded Load(const std::string& text, const TvkSkinFiles& files, TvkLoadSettings settings = {}) {
    TLoaded out;
    LoadSkinData(*out.skin, TvkOptionsFile::Parse(text), files, settings, &out.notices);
    return out;
}

bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ------------------------------------------------------------------ item geometry

TEST(SkinSafety, ItemsThatDoNotFitTheirPicturesAreLeftOutWithANotice) {
    // The master picture is 64 x 64 and P.BMP is 9 x 9. Each item below must fit whichever of the
    // two it names.
    TCountingFiles files;
    files.files["MASTER.BMP"] = SolidBmp(64, 64, 0xFF102030);
    files.files["P.BMP"] = SolidBmp(9, 9, 0xFF405060);
    struct Case {
        const char* value;
        const char* why;
    };
    // Each value is one bad item; why is the fragment that its notice line must contain.
    const Case cases[] = {
        {"# (2147483647,0,-1,10) (65535,0,1,1)", "numbers out of range"}, // 65535 frames would become -1
        {"# (-2147483648,0,2147483647,10) (1,0,0,1)", "leaves its picture"},
        {"@-010@0000@0010@0010@1@1", "leaves its picture"},
        {"^0000^0000^0060^-040^-099^-099^-099^-099^3^1^4^1", "is empty"}, // bottom above top
        {"^0000^0000^0070^0010^0001^0001^0001^0001^1^0^0^1", "leaves its picture"}, // right of 64
        {"~0010~0000~0005~0010~00~0", "is empty"},                                   // upside down
        {"@0000@0000@0010@0004@1@9", "mask rows"},                                   // ten rows in 4 pixels
        {"@0000@0000@0004@0004@9@0", "frames"},                                      // nine frames in 4 pixels
        {"@0000@0000@0010@0010@0@0", "frames"},
        {"^0000^0000^0030^0030^-005^0005^0005^0005^1^0^0^0", "negative margins"},
        {"^0000^0000^0030^0010^0020^0001^0001^0001^3^0^0^0", "larger than a frame"},
        {"# (0,0,30,30) (1,0,40,1)", "larger than a frame"}, // border width 40 in a 30-pixel frame
        {"!P.BMP!99!0!0!1!1!1!1", "frames"},
        {"!P.BMP!1!0!0!1!-5!1!1", "negative margins"},
    };
    // GOOD is valid and stays. K0 to K13 follow it in S, and T inherits from S to show that
    // lookups still resolve after items are dropped.
    std::string text = "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n[S]\nGOOD=^0000^0000^0030^0010^0003^0003^0003^0003^3^0^0^1\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) text += "K" + std::to_string(i) + "=" + cases[i].value + "\n";
    text += "[T]\nPARENTCLASS=S\n";

    const TLoaded l = Load(text, files);
    // All fourteen faults go into a single notice.
    ASSERT_EQ(l.notices.size(), 1u) << l.AllNotices();
    const std::string& notice = l.notices[0];
    EXPECT_TRUE(Mentions(notice, "do not fit their pictures")) << notice;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "K" + std::to_string(i);
        EXPECT_EQ(l.skin->MaskIndexExact("S", key), -1) << cases[i].value;
        // Only the first ten places are listed with their reason. The remaining 14 - 10 = 4 are
        // only counted, as "(4 more)".
        if (i < 10) {
            EXPECT_TRUE(Mentions(notice, "S." + key + ": ") && Mentions(notice, cases[i].why)) << key;
        }
    }
    EXPECT_TRUE(Mentions(notice, "(4 more)")) << "ten places are listed, the rest counted";
    // The rest of the skin loads and resolves as usual.
    const int good = l.skin->MaskIndexExact("S", "GOOD");
    ASSERT_GE(good, 0);
    // The dropped items leave no trace in T. T gets no border item, yet GOOD is still found
    // through T on S.
    EXPECT_EQ(l.skin->Sections[std::size_t(l.skin->SectionIndexOf("T"))].BorderItem, -1);
    EXPECT_EQ(l.skin->MaskIndexOf(l.skin->SectionIndexOf("T"), "T", "GOOD"), good);
}

TEST(SkinSafety, ItemGeometryRules) {
    // The margins are WL, WT, WR, WB, then BorderWidth, each narrowed to int16.
    const auto item = [](TRect r, int frames, int rows, std::array<int, 5> margins = {}) {
        TsMaskData m;
        m.ItemRect = r;
        m.FrameCount = std::int16_t(frames);
        m.MaskRows = std::int16_t(rows);
        m.WL = std::int16_t(margins[0]), m.WT = std::int16_t(margins[1]);
        m.WR = std::int16_t(margins[2]), m.WB = std::int16_t(margins[3]);
        m.BorderWidth = std::int16_t(margins[4]);
        return m;
    };
    struct Case {
        TsMaskData m;
        bool fits;
    };
    // The number of rows is MaskRows + 1. For a 60 x 20 rect with 3 frames and MaskRows 1, a frame
    // is 20 wide and 10 tall. So margins of 20, 10, 20, 10 fit, a left margin of 21 does not, and
    // a border width of 11 is taller than a row.
    const Case cases[] = {
        {item(Rect(0, 0, 64, 64), 1, 0), true},                          // the whole picture
        {item(Rect(0, 0, 64, 64), 64, 63), true},                        // one pixel per frame and row
        {item(Rect(0, 0, 64, 64), 65, 0), false},
        {item(Rect(0, 0, 64, 64), 1, 64), false},
        {item(Rect(0, 0, 64, 64), 1, -1), false},                        // no height
        {item(Rect(1, 1, 65, 10), 1, 0), false},
        {item(Rect(INT32_MIN, 0, INT32_MAX, 10), 1, 0), false},
        {item(Rect(0, 0, 60, 20), 3, 1, {20, 10, 20, 10, 0}), true},     // margins of a whole frame
        {item(Rect(0, 0, 60, 20), 3, 1, {21, 0, 0, 0, 0}), false},
        {item(Rect(0, 0, 60, 20), 3, 1, {0, 0, 0, 0, 11}), false},       // border width taller than a row
        {item(Rect(0, 0, 60, 20), 3, 1, {0, 0, 0, -1, 0}), false},
    };
    // ItemGeometryFault reports a fault for an item that does not fit a 64 x 64 picture, so its
    // negation must equal fits.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(!ItemGeometryFault(cases[i].m, 64, 64), cases[i].fits) << "case " << i;
}

TEST(SkinSafety, ShadowMarginsOfAnItemMadeByHandDoNotOverflow) {
    TvkSkin skin;
    skin.Sections.push_back(TsGeneralData{});
    skin.Sections[0].SectionName = "GLOBALINFO";
    TsMaskData m;
    m.SectionName = "GLOBALINFO";
    m.KeyName = "EXBORDER";
    // A frame INT32_MAX pixels wide makes any margin sum able to pass the int range. Left must
    // come out as INT32_MAX, not as a wrapped value.
    m.ItemRect = Rect(0, 0, INT32_MAX, 10); // margins fall back to a frame this wide
    m.FrameCount = 1;
    skin.Masks.push_back(std::move(m));
    skin.SkinData.FormOffset = -1;
    // The hand-built skin gets its cached indices filled before ComputeExtendedBorders reads it.
    skin.FillCachedIndices();
    skin.ComputeExtendedBorders(true, nullptr, nullptr, false);
    EXPECT_EQ(skin.ShadowMargins.Left, INT32_MAX);
    EXPECT_EQ(skin.ShadowMargins.Top, 11);
    EXPECT_TRUE(skin.ShadowActive.Empty()) << "nothing is cut from a picture the item does not fit";
}

// ------------------------------------------------------------------ picture names

TEST(SkinSafety, BareFileNames) {
    // The refused names cover empty and dot names, separators in both directions, drive and UNC
    // forms, device paths, reserved device names with or without an extension, trailing dots or
    // blanks, and wildcard or control characters.
    const char* refused[] = {"", ".", "..", "../x.png", "..\\x.png", "/abs/x.bmp", "sub/x.bmp", "x:/y.bmp",
                             "C:x.bmp", "\\\\host\\share\\x.bmp", "\\\\.\\pipe\\x", "CON", "con.png", "NUL.bmp",
                             "COM1.png", "lpt3", "AUX.dat", "PRN.jpg", "CONIN$", "nul .bmp", "COM\xC2\xB9.bmp",
                             "x.bmp.", "x.bmp ", "a*.bmp", "a?.bmp", "a|b.bmp", "a<b.bmp", "a\"b.bmp", "tab\t.bmp"};
    // The accepted names merely start with a device name or contain dots, spaces or non-ASCII
    // UTF-8 bytes, so they stay ordinary files.
    const char* accepted[] = {"x.png", "MASTER.BMP", "console.bmp", "COM10.png", "com.png", "nul_x.bmp",
                              "a.b.c.png", ".hidden.bmp", "\xD0\xA4\xD0\xBE\xD0\xBD.bmp", "with space.bmp"};
    for (const char* n : refused) EXPECT_FALSE(IsBareFileName(n)) << n;
    for (const char* n : accepted) EXPECT_TRUE(IsBareFileName(n)) << n;
}

TEST(SkinSafety, PicturesOutsideTheSkinFolderAreNotLoaded) {
    TTempFolder tmp;
    const auto outside = SolidBmp(8, 8, 0xFF112233);
    WriteFileBytes(tmp / "outside.bmp", outside.data(), outside.size());
    std::filesystem::create_directories(tmp / "skins" / "Mine");
    const auto inside = SolidBmp(6, 6, 0xFF445566);
    WriteFileBytes(tmp / "skins" / "Mine" / "inside.bmp", inside.data(), inside.size());
    // The absolute path is written into the options text, so it is used in its UTF-8 form.
    const std::string absolute = PathToUtf8(tmp / "outside.bmp");
    const TvkFolderFiles files(tmp / "skins" / "Mine");
    // The options text names the outside picture in several ways: relative, absolute, through the
    // old form without the prefix, through a UNC path, as a device name, and as a pattern. Only
    // OWN names a file of the skin folder.
    const TLoaded l = Load("[GLOBALINFO]\nMASTERBITMAP=../../outside.bmp\n"
                           "[S]\nUP=!../../outside.bmp!1!0!0\nABS=!" + absolute + "!1!0!0\nOLD=" + absolute + "\n"
                           "UNC=!\\\\host\\share\\x.bmp!1!0!0\nDEV=!NUL.bmp!1!0!0\nPAT=../../outside.jpg\n"
                           "OWN=!inside.bmp!1!0!0\n",
                           files);
    EXPECT_TRUE(l.skin->MasterBitmap.Empty());
    for (const char* key : {"UP", "ABS", "OLD", "UNC", "DEV"}) EXPECT_EQ(l.skin->MaskIndexExact("S", key), -1) << key;
    // PAT names a pattern outside the folder, so no pattern is loaded at all.
    EXPECT_TRUE(l.skin->Patterns.empty());
    EXPECT_GE(l.skin->MaskIndexExact("S", "OWN"), 0) << "a bare name of the folder still loads";
    // All the refused names share one notice, which quotes the offending name.
    ASSERT_EQ(l.notices.size(), 1u) << l.AllNotices();
    EXPECT_TRUE(Mentions(l.notices[0], "outside its own folder")) << l.notices[0];
    EXPECT_TRUE(Mentions(l.notices[0], "\"../../outside.bmp\"")) << l.notices[0];
    // The folder source refuses such names by itself too.
    EXPECT_FALSE(files.Read("../../outside.bmp"));
    EXPECT_FALSE(files.Read(absolute));
    // The folder source matches names without regard to letter case, so INSIDE.BMP finds
    // inside.bmp.
    EXPECT_TRUE(files.Read("INSIDE.BMP")) << "letter case is still ignored";
}

// ------------------------------------------------------------------ parent chains

TEST(SkinSafety, LongParentChainsAndCirclesResolveLikeShortOnes) {
    // S0 -> S1 -> ... -> S999; only the last gives COLOR and BORDERSMASK.
    constexpr int kChain = 1000;
    // Each section S0 to S998 names the next as its parent, which makes a chain 999 steps long.
    std::string text;
    for (int i = 0; i < kChain; ++i) {
        text += "[S" + std::to_string(i) + "]\n";
        if (i + 1 < kChain) text += "PARENTCLASS=S" + std::to_string(i + 1) + "\n";
    }
    // These lines belong to the last section written, S999.
    text += "COLOR=255\nBORDERSMASK=^0000^0000^0030^0010^0003^0003^0003^0003^3^0^0^1\n";
    // A circle A -> B -> C -> A where only B has values, and a tail T -> A.
    text += "[A]\nPARENTCLASS=B\n[B]\nPARENTCLASS=C\nCOLOR=7\nBORDERSMASK=^0000^0000^0003^0001^0000^0000^0000^0000^1^0^0^1\n"
            "[C]\nPARENTCLASS=A\nCOLOR=9\n[T]\nPARENTCLASS=A\n";
    // A section repeating an earlier name: its own chain, not the first one's.
    text += "[A]\nPARENTCLASS=C\n";
    const TCountingFiles files;
    const TLoaded l = Load(text, files);
    const TvkSkin& skin = *l.skin;
    const int last = skin.MaskIndexExact("S999", "BORDERSMASK");
    // Sections as far as 999 steps from S999 inherit its colour and border item.
    for (int i : {0, 1, 500, 999}) {
        const auto& s = skin.Sections[std::size_t(skin.SectionIndexOf("S" + std::to_string(i)))];
        EXPECT_EQ(s.Color, 255) << i;
        EXPECT_EQ(s.BorderItem, last) << i;
    }
    EXPECT_EQ(skin.MaskIndexOf(0, "S0", "BORDERSMASK"), last);
    const auto color = [&](std::size_t index) { return skin.Sections[index].Color; };
    // Sections keep their text order, so B, C, T and the second A sit at a + 1 to a + 4. The
    // colours follow: A takes 7 from B, C keeps its own 9, T gets 7 through A and B, and the
    // second A takes 9 from C.
    const std::size_t a = std::size_t(skin.SectionIndexOf("A")), b = a + 1, c = a + 2, t = a + 3, a2 = a + 4;
    EXPECT_EQ(std::tuple(color(a), color(b), color(c), color(t), color(a2)), std::tuple(7, 7, 9, 7, 9));
    const int circleItem = skin.MaskIndexExact("B", "BORDERSMASK");
    // Every section in the circle reaches B's item; for C the path is C, then A, then B.
    for (std::size_t i : {a, b, c, t}) EXPECT_EQ(skin.Sections[i].BorderItem, circleItem) << i;
    EXPECT_EQ(skin.MaskIndexOf(int(c), "C", "BORDERSMASK"), circleItem);
    // A search around a circle that holds no such item stops and returns -1 instead of looping.
    EXPECT_EQ(skin.MaskIndexOf(int(c), "C", "NOSUCH"), -1) << "a circle without the item ends";
}

// ------------------------------------------------------------------ picture memory

TEST(SkinSafety, APictureNamedByManyItemsIsDecodedAndRecolouredOnce) {
    TCountingFiles files;
    files.files["SHARED.BMP"] = SolidBmp(30, 10, 0xFF3060C0);
    // SHARED.BMP is named 41 times: by BICONCLOSE and by K0 to K39.
    std::string text = "[GLOBALINFO]\nBIKEEPHUE=2\nBICONCLOSE=!SHARED.BMP!3!0!0\n[S]\n";
    for (int i = 0; i < 40; ++i) text += "K" + std::to_string(i) + "=!SHARED.BMP!3!0!0\n";
    TvkLoadSettings hue;
    hue.HueOffset = 120;
    const TLoaded l = Load(text, files, hue);
    // The picture is read only once, however many items name it.
    EXPECT_EQ(files.reads["SHARED.BMP"], 1);
    const TsMaskData& first = l.skin->Masks[std::size_t(l.skin->MaskIndexExact("S", "K0"))];
    for (int i = 1; i < 40; ++i)
        EXPECT_EQ(l.skin->Masks[std::size_t(l.skin->MaskIndexExact("S", "K" + std::to_string(i)))].OwnPicture,
                  first.OwnPicture);
    // Rotated once, not forty times; the close button keeps its hue on its own copy.
    TvkBitmap expected(1, 1);
    // A single pixel of the same colour, rotated by the same 120, gives the expected result of one
    // rotation.
    expected.Row32(0)[0] = 0xFF3060C0;
    RotateHueOfBitmap(expected, 120);
    EXPECT_EQ(first.OwnPicture->Row32(0)[0], expected.Row32(0)[0]);
    const TsMaskData& close = l.skin->Masks[std::size_t(l.skin->MaskIndexExact("GLOBALINFO", "BICONCLOSE"))];
    EXPECT_NE(close.OwnPicture, first.OwnPicture);
    // The close button keeps the original colour on its own copy of the picture.
    EXPECT_EQ(close.OwnPicture->Row32(0)[0], 0xFF3060C0u);
}

TEST(SkinSafety, PicturesOfOneSkinStayWithinThePixelBudget) {
    // Each picture alone is allowed; together they are not. The budget of a
    // real load is 32 megapixels; here it is 1000 pixels of 30 x 10 pictures.
    TCountingFiles files;
    // Each PNG is 30 x 10, which is 300 pixels.
    for (const char* name : {"A.PNG", "B.PNG", "C.PNG", "D.PNG"}) files.files[name] = WritePng(TvkBitmap(30, 10));
    files.files["MASTER.BMP"] = SolidBmp(10, 10, 0xFF000000);
    TvkLoadSettings settings;
    settings.MaxPicturePixels = 1000;
    const std::string master = "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n";
    try {
        // Master 100 + A, B and C at 300 each makes 1000. D would reach 1300, so the load throws
        // and names D.PNG, the picture that passes the limit.
        Load(master + "[S]\nA=!A.PNG!1!0!0\nB=!B.PNG!1!0!0\nC=!C.PNG!1!0!0\nD=!D.PNG!1!0!0\n", files, settings);
        ADD_FAILURE() << "loaded";
    } catch (const ESkinLoad& e) {
        EXPECT_TRUE(Mentions(e.what(), "more than 1000 pixels") && Mentions(e.what(), "\"D.PNG\"")) << e.what();
    }
    // The master picture and three of them fill the budget exactly, and
    // naming one many times costs nothing more.
    EXPECT_NO_THROW(Load(master + "[S]\nA=!A.PNG!1!0!0\nB=!B.PNG!1!0!0\nC=!C.PNG!1!0!0\nA2=!A.PNG!1!0!0\n"
                                  "A3=!A.PNG!1!0!0\n",
                         files, settings));
}

} // namespace
