/*
 * Tests the skin manager core in temporary folders. It checks how a skin directory resolves
 * against the program folder and how skin lists are filtered and sorted. Skins load from a folder,
 * a packed file or stored bytes, and a failed load leaves the previous skin and name in place. Hue
 * and saturation changes are applied again from the data as loaded rather than piling up. A
 * preview record from another program is taken only when its layout is exact and its name and
 * folder pass strict checks.
 */
#include "skin/vkSkinManagerCore.h"

#include "paint/vkColors.h"
#include "paint/vkPicture.h"
#include "skin/vkSkinDump.h"
#include "vkSkinTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vk;
using vk::test::ProbeSkin;
using vk::test::TTempFolder;

namespace {

// A stored skin with only its name set; its Data stays empty unless a test fills it.
TsStoredSkin Stored(const char* name) {
    TsStoredSkin s;
    s.Name = name;
    return s;
}

// ------------------------------------------------------------------ directories and lists

TEST(SkinManagerCore, SkinDirectoryResolvesAgainstTheProgramFolder) {
    struct Case {
        const char* dir;
        const char* resolved;
    };
    // Relative paths, with either slash and with or without a leading dot, are joined to the
    // program folder, and ".." climbs out of it. UNC and drive-rooted paths pass through
    // unchanged.
    for (Case c : {Case{".\\Skins", "D:\\App\\Skins"}, Case{"./Skins", "D:\\App\\Skins"}, Case{"..\\Skins", "D:\\Skins"},
                   Case{"Skins", "D:\\App\\Skins"}, Case{"\\\\server\\share", "\\\\server\\share"},
                   Case{"c:\\Skins", "c:\\Skins"}})
        EXPECT_EQ(ResolveSkinDirectory(c.dir, "D:\\App\\"), c.resolved) << c.dir;
    // A bare drive letter becomes its drive root, and kPathDelim is added only when the trailing
    // backslash is missing.
    EXPECT_EQ(PackedDirectoryPrefix("D"), "D:\\");
    EXPECT_EQ(PackedDirectoryPrefix("c:\\Skins\\"), "c:\\Skins\\");
    EXPECT_EQ(PackedDirectoryPrefix("c:\\Skins"), std::string("c:\\Skins") + kPathDelim);
    // Blanks are removed everywhere in header and key lines, inside values too ("a b" becomes
    // "ab"). Comment lines stay as written, and each line ends with CRLF.
    EXPECT_EQ(NormalizeCommonSections({"[ A ]", "KEY = a b", "; keep my blanks"}),
              "[A]\r\nKEY=ab\r\n; keep my blanks\r\n");
}

struct ListCase {
    int filter;
    std::vector<std::string> names;
};

class SkinLists : public testing::TestWithParam<ListCase> {};

// The filter lists folders holding Options.dat (0), packed .vkz files matched without regard to
// case (1), both (2), or nothing (3). A packed name is cut at its first dot, so two.dots.vkz lists
// as "two". The folder without Options.dat and the one starting with a dot are left out. The
// result is sorted without regard to case and replaces the old list contents.
TEST_P(SkinLists, FilterFoldersAndPackedFilesAndSortWithoutCase) {
    TTempFolder tmp;
    tmp.Write("skins/beta/Options.dat", "");
    tmp.Write("skins/Alpha/Options.dat", "");
    tmp.Write("skins/NoOptions/readme.txt", "");
    tmp.Write("skins/.hidden/Options.dat", "");
    tmp.Write("skins/Gamma.vkz", "");
    tmp.Write("skins/Upper.VKZ", "");
    tmp.Write("skins/two.dots.vkz", "");
    TvkSkinManagerCore m(PathToUtf8(tmp.Path()));
    m.SetSkinDirectory("skins");
    std::vector<std::string> list{"stale"};
    m.SkinNames(list, GetParam().filter);
    EXPECT_EQ(list, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Filters, SkinLists,
                         testing::Values(ListCase{0, {"Alpha", "beta"}}, ListCase{1, {"Gamma", "two"}},
                                         ListCase{2, {"Alpha", "beta", "Gamma", "two"}}, ListCase{3, {}}));

TEST(SkinManagerCore, InternalSkinsComeFirstInTheCombinedList) {
    TTempFolder tmp;
    tmp.Write("skins/Folder/Options.dat", "");
    TvkSkinManagerCore m(PathToUtf8(tmp.Path()));
    m.SetSkinDirectory("skins");
    m.InternalSkins = {Stored("Zeta"), Stored("alpha")};
    std::vector<std::string> list;
    // Stored skins are listed together with the directory's skins and sorted without regard to
    // case. The returned "Zeta" is both the first stored skin and the last sorted name.
    EXPECT_EQ(m.ExternalAndInternalSkinNames(list, slBoth), "Zeta");
    EXPECT_EQ(list, (std::vector<std::string>{"alpha", "Folder", "Zeta"}));
    m.SetSkinDirectory("missing");
    // With a missing directory the call returns an empty text and empties the list.
    EXPECT_EQ(m.SkinNames(list, slBoth), "");
    EXPECT_TRUE(list.empty());
}

// ------------------------------------------------------------------ loading

// A skin directory holding the Probe skin as a folder, and optionally packed.
struct TProbeDir {
    TTempFolder tmp;
    // Copies the Probe fixture as skins/Probe and/or packs it as skins/Probe.vkz. Manager returns
    // a new manager on each call, so every manager starts from default settings.
    TProbeDir(bool folder, bool packed) {
        std::filesystem::create_directories(tmp / "skins");
        if (folder) std::filesystem::copy(ProbeSkin(), tmp / "skins" / "Probe");
        if (packed) PackFolder(ProbeSkin(), tmp / "skins" / "Probe.vkz");
    }
    TvkSkinManagerCore Manager() const {
        TvkSkinManagerCore m(PathToUtf8(tmp.Path()));
        m.SetSkinDirectory("skins");
        return m;
    }
};

// Equal dumps, or the first line where they differ (whole dumps are too long to print).
testing::AssertionResult SameDump(const std::string& a, const std::string& b) {
    // Finds the first byte where the dumps differ and moves back to the start of that line in a.
    // It then prints 80 characters of both dumps from that offset. When one dump is a prefix of
    // the other, the line holding the end of the shorter is shown.
    if (a == b) return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t line = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return testing::AssertionFailure() << "dumps differ at: " << a.substr(line, 80) << " | " << b.substr(line, 80);
}

std::string DumpWithoutFolder(const TvkSkin& skin) {
    // The SkinFolder line is cut up to its line end because the folder path differs between the
    // loads being compared. The dump must contain that key, or erase throws.
    std::string json = SkinToJson(skin);
    const auto at = json.find("\"SkinFolder\"");
    return json.erase(at, json.find('\n', at) - at);
}

TEST(SkinManagerCore, FolderAndPackedFileGiveTheSameSkin) {
    // The same skin from its folder and from its packed file must give equal data apart from the
    // folder. Each item's own picture must match, compared through its PNG encoding, and so must
    // the master bitmap.
    TProbeDir folderOnly(true, false), packedOnly(false, true);
    auto a = folderOnly.Manager();
    auto b = packedOnly.Manager();
    ASSERT_EQ(a.SetSkinName("Probe").Error, "");
    ASSERT_EQ(b.SetSkinName("Probe").Error, "");
    EXPECT_FALSE(a.LoadedFromPacked());
    EXPECT_TRUE(b.LoadedFromPacked());
    EXPECT_FALSE(a.Skin().Masks.empty());
    EXPECT_TRUE(SameDump(DumpWithoutFolder(a.Skin()), DumpWithoutFolder(b.Skin())));
    for (std::size_t i = 0; i < a.Skin().Masks.size(); ++i) {
        const auto& pa = a.Skin().Masks[i].OwnPicture;
        const auto& pb = b.Skin().Masks[i].OwnPicture;
        ASSERT_EQ(bool(pa), bool(pb));
        if (pa) {
            EXPECT_TRUE(WritePng(*pa) == WritePng(*pb)) << i;
        }
    }
    EXPECT_TRUE(WritePng(a.Skin().MasterBitmap) == WritePng(b.Skin().MasterBitmap));
}

TEST(SkinManagerCore, SettingsThatMeanMoreThanTheyStore) {
    TProbeDir dir(true, false);
    auto m = dir.Manager();
    // An empty directory set at run time is the program's folder, not the
    // default of a new manager.
    m.SetSkinDirectory("");
    // SkinDirectory keeps the stored empty text, while FullSkinDirectory resolves it to the
    // program folder with a trailing delimiter.
    EXPECT_EQ(m.SkinDirectory(), "");
    EXPECT_EQ(m.FullSkinDirectory(), PathToUtf8(dir.tmp.Path()) + kPathDelim);
    m.SetSkinDirectory("skins");
    // Common sections load the named skin again, also when none is loaded
    // yet (an active manager whose name was set while it was inactive); an
    // empty name loads nothing and leaves the manager on.
    m.SetActive(false);
    EXPECT_EQ(m.SetCommonSections({"[NONE]"}).Error, "");
    m.StoreActive(true);
    EXPECT_EQ(m.SetCommonSections({"[NONE]"}).Error, "");
    EXPECT_TRUE(m.Active());
    m.SetActive(false);
    ASSERT_EQ(m.SetSkinName("Probe").Error, "");
    m.StoreActive(true);
    // The skin is named but not yet loaded, so its data is inactive. Setting the common sections
    // performs the load and adds LONE with COLOR 16.
    EXPECT_FALSE(m.Skin().SkinData.Active);
    EXPECT_EQ(m.SetCommonSections({"[LONE]", "COLOR = 16"}).Error, "");
    ASSERT_TRUE(m.Skin().SkinData.Active);
    const int lone = m.Skin().SectionIndexOf("LONE");
    ASSERT_GE(lone, 0);
    EXPECT_EQ(m.Skin().Sections[std::size_t(lone)].Color, 16);
}

TEST(SkinManagerCore, PackedFileWinsOverTheFolderUnlessPreviewing) {
    // By default the packed Probe.vkz is preferred over the Probe folder, and PreviewMode loads
    // the same name from the folder. SkinInfo gives the VERSION text, and for Probe the section
    // list starts with GLOBALINFO.
    TProbeDir both(true, true);
    auto m = both.Manager();
    m.SetSkinName("Probe");
    EXPECT_TRUE(m.LoadedFromPacked());
    m.PreviewMode = true;
    m.SetSkinName("Probe");
    EXPECT_FALSE(m.LoadedFromPacked());
    EXPECT_EQ(m.SkinInfo(), "7.31");
    std::vector<std::string> sections;
    m.ListSections(sections);
    EXPECT_EQ(sections.front(), "GLOBALINFO");
}

TEST(SkinManagerCore, ErrorsKeepThePreviousSkinAndName) {
    TProbeDir dir(true, false);
    // A failed load reports its error text: the platform conversion message, or the container
    // message for a file that is no packed skin. The skin data, its name and the active state stay
    // exactly as before.
    dir.tmp.Write("skins/Broken/Options.dat", "[GLOBALINFO]\r\nSHADOW1BLUR=soft\r\n");
    dir.tmp.Write("skins/Junk.vkz", "this is no container");
    auto m = dir.Manager();
    ASSERT_EQ(m.SetSkinName("Probe").Error, "");
    const std::string before = SkinToJson(m.Skin());
    const auto broken = m.SetSkinName("Broken");
    EXPECT_EQ(broken.Error, "'soft' is not a valid integer value");
    EXPECT_EQ(m.SkinName(), "Probe");
    EXPECT_TRUE(SameDump(SkinToJson(m.Skin()), before));
    EXPECT_EQ(m.SetSkinName("Junk").Error, "Loaded data is not a packed VesperSkin file");
    EXPECT_EQ(m.SkinName(), "Probe");
    EXPECT_TRUE(m.Active());
}

TEST(SkinManagerCore, UnknownNamesFallBackToStoredSkinsOrSwitchOff) {
    // The program folder does not exist, so "Nothing" is found neither as a folder nor as a packed
    // file. The manager falls back to stored skin A, the first in the list and the only one with
    // bytes, and loads it from those bytes with an empty SkinFolder. With no stored skins it
    // switches off, empties its sections and reports "N/A".
    TvkSkinManagerCore m("/nonexistent/program/");
    m.SetSkinDirectory("skins");
    m.InternalSkins = {Stored("A"), Stored("B")};
    m.InternalSkins[0].Data = PackFolderToBytes(ProbeSkin());
    const auto first = m.SetSkinName("Nothing");
    EXPECT_EQ(first.Error, "");
    EXPECT_EQ(m.SkinName(), "A");
    EXPECT_TRUE(m.LoadedFromPacked());
    EXPECT_EQ(m.Skin().SkinData.SkinFolder, "");
    EXPECT_EQ(m.Skin().SkinData.Author, "Vesperkit tests");
    m.InternalSkins.clear();
    m.SetSkinName("Nothing");
    EXPECT_FALSE(m.Active());
    EXPECT_TRUE(m.Skin().Sections.empty());
    EXPECT_EQ(m.SkinInfo(), "N/A");
    EXPECT_FALSE(m.SetActive(false).Changed); // already off: nothing happens
}

TEST(SkinManagerCore, NewerVersionsLoadWithANotice) {
    TTempFolder tmp;
    // A newer version still loads; the notice comes back in the outcome.
    tmp.Write("skins/New/Options.dat", "[GLOBALINFO]\r\nVERSION=8\r\n");
    TvkSkinManagerCore m(PathToUtf8(tmp.Path()));
    m.SetSkinDirectory("skins");
    const auto outcome = m.SetSkinName("New");
    EXPECT_EQ(outcome.Notices, std::vector<std::string>{kNewerSkinVersionNotice});
    EXPECT_EQ(m.SkinInfo(), "8");
}

// ------------------------------------------------------------------ recolouring

TEST(SkinManagerCore, HueChangesNeverAccumulate) {
    TProbeDir dir(true, false);
    // Setting 30 and then 60 on a loaded skin must give the same result as setting 60 before the
    // first load. Each change recolours the data as loaded, not the already shifted result. The
    // unshifted skin must differ, or the equality would prove nothing.
    auto stepwise = dir.Manager();
    stepwise.SetSkinName("Probe");
    stepwise.SetHueOffset(30);
    stepwise.SetHueOffset(60);
    auto direct = dir.Manager();
    direct.SetHueOffset(60);
    direct.SetSkinName("Probe");
    EXPECT_TRUE(SameDump(SkinToJson(stepwise.Skin()), SkinToJson(direct.Skin())));
    EXPECT_TRUE(WritePng(stepwise.Skin().MasterBitmap) == WritePng(direct.Skin().MasterBitmap));
    auto plain = dir.Manager();
    plain.SetSkinName("Probe");
    EXPECT_FALSE(SameDump(SkinToJson(plain.Skin()), SkinToJson(direct.Skin())));
}

TEST(SkinManagerCore, HueRotationOfColoursAndKeptTitleButtons) {
    TProbeDir dir(true, false);
    // A colour value holds red in its low byte, so 255 is red and 0x00FF00 is green, and a
    // 120-degree rotation turns one into the other.
    auto m = dir.Manager();
    m.SetHueOffset(120);
    m.SetSkinName("Probe");
    const TvkSkin& s = m.Skin();
    const auto& button = s.Sections[std::size_t(s.SectionIndexOf("BUTTON"))];
    EXPECT_EQ(button.Color, 0x00FF00);    // red turns green
    EXPECT_EQ(button.FontColor[1], -1);   // TCLEFT -1 stays
    EXPECT_EQ(button.StateValues[0].TCTop, RotateHue(120, 65280));
    EXPECT_EQ(button.GradientArray[0].Color1, 0x00FF00); // changed once through the shared array
    EXPECT_EQ(s.SkinData.Shadow1Color, 0x00FF00);
    // BIKEEPHUE=2: the close button in the master bitmap keeps its red, the
    // minimize button beside it turns green (pixels are B, G, R, A).
    EXPECT_EQ(s.MasterBitmap.Row32(70)[10], 0xFFFF0000u);
    EXPECT_EQ(s.MasterBitmap.Row32(70)[40], 0xFF00FF00u);
    EXPECT_EQ(s.MasterBitmap.Row32(10)[100], 0x00FF00FFu); // the key stays
}

TEST(SkinManagerCore, KeepHueOneKeepsOwnTitleButtonPictures) {
    // With BIKEEPHUE=1 the own pictures of the GLOBALINFO title-button keys BICONMAX,
    // BICONMAXGLOW0 and BICONHELP keep their red. The same picture under a section's BORDERSMASK
    // is rotated to green.
    TTempFolder tmp;
    std::filesystem::create_directories(tmp / "skins" / "K");
    TvkBitmap red(4, 4), alsoRed(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) red.Row32(y)[x] = alsoRed.Row32(y)[x] = 0xFFFF0000u;
    const auto png = WritePng(red);
    for (const char* name : {"MAX.PNG", "MAXGLOW.PNG", "OTHER.PNG"}) WriteFileBytes(tmp / "skins" / "K" / name, png.data(), png.size());
    tmp.Write("skins/K/Options.dat", "[GLOBALINFO]\r\nBIKEEPHUE=1\r\nBICONMAX=!MAX.PNG!1!0!3\r\n"
                                     "BICONMAXGLOW0=!MAXGLOW.PNG!1!0!3\r\nBICONHELP=!OTHER.PNG!1!0!3\r\n"
                                     "[X]\r\nBORDERSMASK=!OTHER.PNG!1!0!3\r\n");
    TvkSkinManagerCore m(PathToUtf8(tmp.Path()));
    m.SetSkinDirectory("skins");
    m.SetHueOffset(120);
    m.SetSkinName("K");
    const TvkSkin& s = m.Skin();
    const auto pixel = [&](const char* section, const char* key) {
        return s.Masks[std::size_t(s.MaskIndexExact(section, key))].OwnPicture->Row32(0)[0];
    };
    EXPECT_EQ(pixel("GLOBALINFO", "BICONMAX"), 0xFFFF0000u);
    EXPECT_EQ(pixel("GLOBALINFO", "BICONMAXGLOW0"), 0xFFFF0000u);
    EXPECT_EQ(pixel("GLOBALINFO", "BICONHELP"), 0xFFFF0000u);
    EXPECT_EQ(pixel("X", "BORDERSMASK"), 0xFF00FF00u);
}

TEST(SkinManagerCore, SaturationIsTakenModulo101) {
    // Saturation is taken modulo 101 before use, so 101 acts as 0 and leaves the skin unchanged.
    // The remainder keeps its sign in C++, so -150 % 101 = -49.
    TProbeDir dir(true, false);
    auto plain = dir.Manager();
    plain.SetSkinName("Probe");
    auto s101 = dir.Manager();
    s101.SetSaturation(101);
    s101.SetSkinName("Probe");
    EXPECT_TRUE(SameDump(SkinToJson(plain.Skin()), SkinToJson(s101.Skin())));
    auto minus150 = dir.Manager();
    minus150.SetSaturation(-150);
    minus150.SetSkinName("Probe");
    auto minus49 = dir.Manager();
    minus49.SetSaturation(-49);
    minus49.SetSkinName("Probe");
    EXPECT_TRUE(SameDump(SkinToJson(minus150.Skin()), SkinToJson(minus49.Skin())));
    const auto& b = minus49.Skin().Sections[std::size_t(minus49.Skin().SectionIndexOf("BUTTON"))];
    EXPECT_EQ(b.Color, ShiftSaturation(-49, 255));
}

// ------------------------------------------------------------------ preview payload

std::vector<std::uint8_t> Payload(const std::string& name, const std::string& dir, const std::string& options) {
    // Builds a record of kPreviewPayloadSize bytes. The two leading bytes are 0x00 and 0xA4.
    // Zero-filled fields follow: the name at offset 2 (128 bytes), the directory at 130 (513
    // bytes) and the options at 643 (30001 bytes). Each text is cut to its field, so a text as
    // long as its field leaves no terminating zero.
    std::vector<std::uint8_t> p(kPreviewPayloadSize, 0);
    p[0] = 0x00;
    p[1] = 0xA4;
    std::memcpy(p.data() + 2, name.data(), std::min<std::size_t>(name.size(), 128));
    std::memcpy(p.data() + 130, dir.data(), std::min<std::size_t>(dir.size(), 513));
    std::memcpy(p.data() + 643, options.data(), std::min<std::size_t>(options.size(), 30001));
    return p;
}

TEST(PreviewPayload, FieldsComeOutOfTheirOffsets) {
    const auto p = Payload("Blue", "c:\\Skins", "[GLOBALINFO]\r\nVERSION=7\r\n");
    const auto parsed = ParsePreviewPayload(p.data(), p.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->SkinName, "Blue");
    EXPECT_EQ(parsed->SkinDirectory, "c:\\Skins");
    EXPECT_EQ(parsed->Options, "[GLOBALINFO]\r\nVERSION=7\r\n");
    // The widest texts that still leave room for their zero.
    const auto full = Payload(std::string(127, 'n'), "d:\\" + std::string(509, 'd'), std::string(30000, 'o'));
    const auto widest = ParsePreviewPayload(full.data(), full.size());
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->SkinName.size(), 127u);
    EXPECT_EQ(widest->SkinDirectory.size(), 512u);
    EXPECT_EQ(widest->Options.size(), 30000u);
}

TEST(PreviewPayload, MalformedRecordsAreRefused) {
    // The record must be exactly the payload size with 0xA4 as its second byte. Each text must end
    // in a zero inside its field. A null pointer is refused even with the right size.
    const auto good = Payload("Blue", "c:\\Skins", "x");
    ASSERT_TRUE(ParsePreviewPayload(good.data(), good.size()));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases{
        {"one byte short", {good.begin(), good.end() - 1}},
        {"one byte long", [&] { auto b = good; b.push_back(0); return b; }()},
        {"wrong signature", [&] { auto b = good; b[1] = 0xA5; return b; }()},
        {"name fills its field", Payload(std::string(128, 'n'), "c:\\Skins", "x")},
        {"directory fills its field", Payload("Blue", "c:\\" + std::string(510, 'd'), "x")},
        {"options fill their field", Payload("Blue", "c:\\Skins", std::string(30001, 'o'))},
        {"empty", {}},
    };
    for (const auto& c : cases) EXPECT_FALSE(ParsePreviewPayload(c.bytes.data(), c.bytes.size())) << c.what;
    EXPECT_FALSE(ParsePreviewPayload(nullptr, kPreviewPayloadSize));
}

// Any program can send the record: its name and folder decide where the
// skin is read from.
TEST(PreviewPayload, OnlyBareNamesInLocalFoldersAreTaken) {
    // A name is taken only as a single component with no separator, drive prefix, "." or "..",
    // wildcard, trailing dot or trailing blank. It must also not be a reserved device name, with
    // or without an extension; COM10 is not one. The folder must be an absolute drive path: no UNC
    // or device-namespace form, no drive-relative or relative path, no stream suffix and no
    // control character. Empty names and folders are refused.
    struct Case {
        const char* name;
        const char* dir;
        bool taken;
    } cases[] = {
        {"Blue Steel", "C:\\Skins", true},
        {"Blue.v2", "c:/Program Files/App/Skins/", true},
        {"Console", "z:\\", true},
        {"COM10", "C:\\Skins", true},
        {"..", "C:\\Skins", false},
        {".", "C:\\Skins", false},
        {"..\\Windows", "C:\\Skins", false},
        {"a/../b", "C:\\Skins", false},
        {"C:Blue", "C:\\Skins", false},
        {"Blue.", "C:\\Skins", false},
        {"Blue ", "C:\\Skins", false},
        {"Blue?", "C:\\Skins", false},
        {"CON", "C:\\Skins", false},
        {"nul.txt", "C:\\Skins", false},
        {"Aux .skin", "C:\\Skins", false},
        {"com1", "C:\\Skins", false},
        {"LPT9", "C:\\Skins", false},
        {"COM\xC2\xB9", "C:\\Skins", false},
        {"conout$", "C:\\Skins", false},
        {"", "C:\\Skins", false},
        {"Blue", "\\\\host\\share\\Skins", false},
        {"Blue", "//host/share/Skins", false},
        {"Blue", "\\\\.\\C:\\Skins", false},
        {"Blue", "\\\\?\\C:\\Skins", false},
        {"Blue", "\\??\\C:\\Skins", false},
        {"Blue", "Skins", false},
        {"Blue", "C:Skins", false},
        {"Blue", "C:\\Skins:hidden", false},
        {"Blue", "C:\\Skins\tab", false},
        {"Blue", "", false},
    };
    for (const Case& c : cases) {
        // Each case sits in an otherwise valid record, so only its name or folder decides whether
        // it is taken.
        const auto record = Payload(c.name, c.dir, "[GLOBALINFO]\r\n");
        EXPECT_EQ(ParsePreviewPayload(record.data(), record.size()).has_value(), c.taken)
            << "name '" << c.name << "', folder '" << c.dir << "'";
    }
}

} // namespace
