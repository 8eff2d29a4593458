/*
 * Tests reading and writing of packed skin containers. TContainer builds the bytes by hand: four
 * magic bytes, a little-endian entry count, then for each entry a name length, the name, a claimed
 * size and a zlib stream with no stored compressed length. Open passes those bytes to ReadPacked
 * through a TvkSkinConvertor. The early tests check the entries, the options text and the
 * substrings of the EPackedSkin messages for damaged input. The later ones work on disk:
 * PackFolder and UnpackToFolder round trip a folder, and a hostile entry name must make unpacking
 * throw before any file appears.
 */
#include "skin/vkSkinPack.h"

#include "vkSkinTestFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

using namespace vk;
using vk::test::TTempFolder;

namespace {

// Builds containers entry by entry, so tests can also write what our own
// writer never would.
class TContainer {
public:
    // The count is written as given and need not match the entries added later; that is how the
    // "count beyond the data" case is built.
    explicit TContainer(int count, const char* magic = "VKpf") {
        bytes_.assign(magic, magic + 4);
        Int(count);
    }
    // A claimed value of -2 means "write the real size"; any other value, negative included, is
    // written as is. The test cases use this to make the claimed size disagree with the stream.
    TContainer& Entry(const std::string& name, const std::string& data, std::int32_t claimed = -2) {
        Int(std::int32_t(name.size()));
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        Int(claimed == -2 ? std::int32_t(data.size()) : claimed);
        // compressBound gives the worst-case buffer size; compress2 then lowers size to the bytes
        // it produced, and only that many are appended.
        uLongf size = compressBound(uLong(data.size()));
        std::vector<std::uint8_t> z(size);
        compress2(z.data(), &size, reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), 6);
        bytes_.insert(bytes_.end(), z.begin(), z.begin() + std::ptrdiff_t(size));
        return *this;
    }
    // Appends bytes with no length or framing, so they are read as whatever field comes next.
    TContainer& Raw(const std::vector<std::uint8_t>& raw) {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
        return *this;
    }
    TContainer& Int(std::int32_t v) {
        // Low byte first. For example, Int(300) appends 0x2C 0x01 0x00 0x00. A negative value goes
        // through uint32, so -1 becomes four 0xFF bytes.
        for (int i = 0; i < 4; ++i) bytes_.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        return *this;
    }
    // Returns a reference, so a test can cut or flip bytes of the finished container before using
    // it.
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A failure in ReadPacked throws EPackedSkin straight out of Open; the cases below catch it.
TvkSkinConvertor Open(std::vector<std::uint8_t> bytes) {
    TvkSkinConvertor conv;
    conv.PackedStream = std::move(bytes);
    ReadPacked(conv);
    return conv;
}

// Turns raw bytes into a string, so EXPECT_EQ can compare and print them.
std::string Text(const TByteStream& s) { return std::string(s.begin(), s.end()); }

// Two options entries differ only in letter case, and the later one's text is the one kept. The
// two MASTER entries also differ only in case, and FindEntry returns the first.
TEST(PackedSkin, ReadsEntriesInOrderAndTakesTheLastOptionsFile) {
    auto conv = Open(TContainer(5)
                         .Entry("Options.dat", "first")
                         .Entry("Master.bmp", "A")
                         .Entry("MASTER.BMP", "B")
                         .Entry("options.DAT", "[GLOBALINFO]")
                         .Entry("empty.png", "")
                         .Bytes());
    // EntryCount and Entries.size() are checked separately, and here they are expected to differ:
    // 4 against 3.
    EXPECT_EQ(conv.EntryCount, 4);
    ASSERT_EQ(conv.Entries.size(), 3u);
    EXPECT_EQ(conv.Entries[0].EntryName, "Master.bmp");
    // BmpEntry is set for the .bmp name and not for empty.png.
    EXPECT_TRUE(conv.Entries[0].BmpEntry);
    EXPECT_FALSE(conv.Entries[2].BmpEntry);
    EXPECT_EQ(Text(conv.OptionsText), "[GLOBALINFO]");
    ASSERT_NE(conv.FindEntry("MASTER.BMP"), nullptr);
    EXPECT_EQ(Text(conv.FindEntry("MASTER.BMP")->EntryData), "A"); // the first of the two
    EXPECT_TRUE(conv.Entries[2].EntryData.empty());                 // size-0 entries are read back
}

// A container holding only an options file yields no entries, but HasOptions is set.
TEST(PackedSkin, OnlyAnOptionsFile) {
    auto conv = Open(TContainer(1).Entry("Options.dat", "x=1").Bytes());
    EXPECT_EQ(conv.EntryCount, 0);
    EXPECT_TRUE(conv.Entries.empty());
    EXPECT_TRUE(conv.HasOptions);
}

// Each case must throw EPackedSkin with a message that contains the given fragment. A case that
// returns normally is reported by its name.
TEST(PackedSkin, MalformedContainersAreClearErrors) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Cutting the last five bytes removes the four-byte Adler-32 trailer and one more byte of
    // compressed data, so the stream ends early.
    auto truncated = TContainer(1).Entry("Options.dat", std::string(5000, 'q') + "tail").Bytes();
    truncated.resize(truncated.size() - 5);
    auto corrupt = TContainer(1).Entry("a.bmp", "abcdefgh").Bytes();
    // Index size - 3 lies inside the four-byte trailer, so the checksum no longer matches the
    // data.
    corrupt[corrupt.size() - 3] ^= 0xFF; // the Adler-32 trailer
    // The "huge name" case writes only the count and a name length of 2^30 with no name after it.
    // The "size beyond plausible" case claims 2,000,000,000 bytes for four.
    const Case cases[] = {
        {"wrong magic", TContainer(0, "PK\3\4").Bytes(), "Loaded data is not a packed VesperSkin file"},
        {"too short", {'V', 'K'}, "Loaded data is not a packed VesperSkin file"},
        {"negative count", TContainer(-1).Bytes(), "claims -1 entries"},
        {"absurd count", TContainer(1 << 30).Bytes(), "entries"},
        {"count beyond the data", TContainer(3).Entry("a.bmp", "x").Bytes(), "truncated"},
        {"huge name", TContainer(1).Int(1 << 30).Bytes(), "name of"},
        {"size beyond plausible", TContainer(1).Entry("a.bmp", "tiny", 2000000000).Bytes(), "claims"},
        {"more data than claimed", TContainer(1).Entry("a.bmp", "twelve bytes", 4).Bytes(), "damaged"},
        {"less data than claimed", TContainer(1).Entry("a.bmp", "abc", 40).Bytes(), "damaged"},
        {"truncated stream", truncated, "truncated"},
        {"corrupt stream", corrupt, "damaged"},
    };
    for (const auto& c : cases) {
        try {
            Open(c.bytes);
            ADD_FAILURE() << c.what;
        } catch (const EPackedSkin& e) {
            // Messages are matched by substring, so the wording around each fragment can change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(PackedSkin, ReadPositionFollowsEachStreamExactly) {
    // Entries back to back, the second starting right after the first
    // stream's trailer: read positions must not drift.
    auto conv = Open(TContainer(3)
                         .Entry("one.png", std::string(70000, 'a'))
                         .Entry("two.png", "second")
                         .Entry("Options.dat", "o")
                         .Bytes());
    // Options.dat is kept out of Entries, so only the two pictures remain.
    ASSERT_EQ(conv.Entries.size(), 2u);
    EXPECT_EQ(conv.Entries[0].EntryData.size(), 70000u);
    EXPECT_EQ(Text(conv.Entries[1].EntryData), "second");
}

// Only .bmp, .png and .jpg files are expected to be packed, in any letter case, and not the hidden
// .bmp. Options.dat comes first, then the bmp, png and jpg groups, with each group in name order.
TEST(PackedSkin, PackAndUnpackRoundTripThePatternsInOrder) {
    TTempFolder tmp;
    tmp.Write("skin/Options.dat", "[GLOBALINFO]\r\n");
    tmp.Write("skin/b.PNG", "png");
    tmp.Write("skin/a.bmp", "bmp");
    tmp.Write("skin/z.jpg", "jpg");
    tmp.Write("skin/skip.jpeg", "not packed");
    tmp.Write("skin/notes.txt", "not packed");
    tmp.Write("skin/empty.bmp", "");
    tmp.Write("skin/.hidden.bmp", "hidden");
    // Five entries are expected, Options.dat included, and empty.bmp still counts.
    EXPECT_EQ(PackFolder(tmp / "skin", tmp / "skin.vkz"), 5);
    // Reads the whole container with a limit of 1 MiB; the result is dereferenced, so it must be
    // present.
    const auto bytes = ReadFileBytes(tmp / "skin.vkz", 1 << 20);
    const auto entries = ReadPackedEntries(bytes->data(), bytes->size());
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Options.dat", "a.bmp", "empty.bmp", "b.PNG", "z.jpg"}));
    EXPECT_EQ(UnpackToFolder(tmp / "skin.vkz", tmp / "out"), 5);
    EXPECT_EQ(*ReadFileBytes(tmp / "out" / "b.PNG", 100), (std::vector<std::uint8_t>{'p', 'n', 'g'}));
    EXPECT_TRUE(FileExists(tmp / "out" / "empty.bmp"));
    EXPECT_FALSE(FileExists(tmp / "out" / "skip.jpeg"));
    // Packing a folder that does not exist returns 0 and creates no output file.
    EXPECT_EQ(PackFolder(tmp / "out" / "none", tmp / "none.vkz"), 0);
    EXPECT_FALSE(FileExists(tmp / "none.vkz"));
}

// Each hostile name follows a good entry. Unpacking must throw and leave even good.bmp unwritten,
// so every name has to be checked before any file is written. The NUL-carrying name is built with
// an explicit length of 8, because a plain literal would stop at the zero byte.
TEST(PackedSkin, HostileUnpackWritesNothingAnywhere) {
    // Windows opens device names in any folder and drops a trailing dot or
    // blank, so those names are not files of the folder either.
    const std::string names[] = {"../evil.bmp", "..\\evil.bmp", "sub/evil.bmp", "C:evil.bmp", "..", ".", "",
                                 std::string("nul\0.bmp", 8), "CON", "NUL.bmp", "com1.png", "Lpt9.BMP",
                                 "conout$.dat", "nul .bmp", "evil.bmp.", "evil.bmp ", "ev?l.bmp",
                                 "\\\\host\\share\\evil.bmp"};
    for (const std::string& name : names) {
        // A fresh folder for each name keeps a file left by one case from affecting the next.
        TTempFolder tmp;
        auto bytes = TContainer(2).Entry("good.bmp", "fine").Entry(name, "evil").Bytes();
        WriteFileBytes(tmp / "hostile.vkz", bytes.data(), bytes.size());
        EXPECT_THROW(UnpackToFolder(tmp / "hostile.vkz", tmp / "out" / "skin"), EPackedSkin) << name;
        EXPECT_FALSE(FileExists(tmp / "out" / "good.bmp"));
        EXPECT_FALSE(FileExists(tmp / "out" / "skin" / "good.bmp")) << "nothing is written, not even good names";
        EXPECT_FALSE(FileExists(tmp / "out" / "evil.bmp"));
        EXPECT_FALSE(FileExists(tmp / "evil.bmp"));
    }
    TTempFolder tmp;
    // A file with different magic bytes must be refused with a message that names the file, and
    // the output folder must not be created.
    tmp.Write("not.vkz", "PK\3\4 something else");
    try {
        UnpackToFolder(tmp / "not.vkz", tmp / "out");
        ADD_FAILURE();
    } catch (const EPackedSkin& e) {
        EXPECT_NE(std::string(e.what()).find("not.vkz is not packed VesperSkin file"), std::string::npos);
    }
    EXPECT_FALSE(FolderExists(tmp / "out"));
}

} // namespace
