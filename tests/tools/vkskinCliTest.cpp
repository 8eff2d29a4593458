// The vkskin program as a skin pipeline runs it: exit statuses, where the
// messages go, and that packing, unpacking and dumping agree with each other.
#include "../skin/vkDamagedSkin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;

// Status stays -1 when the command did not end with a normal exit and on Windows, where no command
// is run; Out and Err hold everything the program wrote to each stream.
struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Reads the whole file as bytes; a file that was never written yields an empty string, which the
// callers' checks then reject.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the line naming the folder the skin was read from: it differs per checkout and per source.
std::string WithoutSkinFolder(const std::string& json) {
    // Each kept line gets a newline back, so a dump that ends without a final newline still
    // compares equal to one that has it.
    std::istringstream in(json);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"SkinFolder\"") == std::string::npos) out += line + "\n";
    return out;
}

class VkskinCli : public testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "runs the native tool; the Windows build shares its code";
#endif
        // Each test gets its own folder named after the test, cleared first so files left by an
        // earlier run cannot leak into this one.
        work_ = fs::temp_directory_path() /
                ("vkskin-cli-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(work_);
        fs::create_directories(work_);
    }
    void TearDown() override {
        // The folder is empty when SetUp skipped before setting it, and then nothing is removed.
        if (!work_.empty())
            fs::remove_all(work_);
    }

    TRun Run(const std::string& args) {
        const fs::path out = work_ / "stdout.txt", err = work_ / "stderr.txt";
        // VKSKIN_EXE is a string literal joined at compile time; the two streams go to separate
        // files so each test can check them apart.
        const std::string command =
            "'" VKSKIN_EXE "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        TRun run;
#ifndef _WIN32
        // Only a normal exit gives a status; a program ended by a signal leaves -1, which no
        // expected status matches.
        const int raw = std::system(command.c_str());
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
        // Both streams are read even on failure, so the failure messages can show what the program
        // printed.
        run.Out = Slurp(out);
        run.Err = Slurp(err);
        return run;
    }

    const fs::path fixtures_{VK_FIXTURES};
    // Kept already quoted so the commands can paste it in as a single shell word.
    const std::string probe_ = "'" + (fixtures_ / "skins" / "Probe").string() + "'";
    fs::path work_;
};

TEST_F(VkskinCli, WrongUsageAndUnreadableSkinsHaveTheirOwnStatus) {
    struct Case {
        std::string args;
        int status;
        std::string message; // on stderr
    };
    // Status 1 marks wrong usage and status 2 a skin, section or folder that cannot be found;
    // every case also expects its own message on stderr.
    const Case cases[] = {
        {"", 1, "usage: vkskin COMMAND"},
        {"frobnicate", 1, "unknown command 'frobnicate'"},
        {"dump", 1, "usage: vkskin dump"},
        {"dump " + probe_ + " --hue ten", 1, "'ten' is not a number"},
        {"dump '" + (fixtures_ / "no-such-skin").string() + "'", 2, "no skin at"},
        {"render " + probe_ + " BUTTON -o x.png", 1, "usage: vkskin render"},
        {"render " + probe_ + " NOSUCHSECTION --size 10x10 -o x.png", 2, "no section NOSUCHSECTION"},
        {"list " + probe_ + " --filter 7", 1, "--filter takes 0, 1 or 2"},
        {"pack '" + (fixtures_ / "no-such-folder").string() + "' x.vkz", 2, "no folder"},
    };
    for (const Case& c : cases) {
        const TRun run = Run(c.args);
        EXPECT_EQ(run.Status, c.status) << c.args;
        EXPECT_NE(run.Err.find(c.message), std::string::npos) << c.args << "\nstderr: " << run.Err;
        EXPECT_EQ(run.Out, "") << c.args << ": errors leave standard output clean";
    }
}

TEST_F(VkskinCli, DumpPrintsTheReviewedModel) {
    const TRun run =
        Run("dump " + probe_ + " --common-sections '" + (fixtures_ / "probe-common.txt").string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The SkinFolder line is dropped from both sides because it names a path that differs between
    // machines.
    EXPECT_EQ(WithoutSkinFolder(run.Out), WithoutSkinFolder(Slurp(fixtures_ / "probe-dump.json")));
}

TEST_F(VkskinCli, PackedUnpackedAndFolderSkinsDumpAlike) {
    const fs::path packed = work_ / "Probe.vkz";
    const fs::path unpacked = work_ / "unpacked" / "Probe";
    ASSERT_EQ(Run("pack " + probe_ + " '" + packed.string() + "'").Status, 0);
    ASSERT_EQ(Run("unpack '" + packed.string() + "' '" + unpacked.string() + "'").Status, 0);

    // The same hue shift is given to all three dumps, so only the source of the skin differs.
    const TRun fromFolder = Run("dump " + probe_ + " --hue 40");
    const TRun fromPack = Run("dump '" + packed.string() + "' --hue 40");
    const TRun fromUnpacked = Run("dump '" + unpacked.string() + "' --hue 40");
    ASSERT_EQ(fromFolder.Status, 0) << fromFolder.Err;
    EXPECT_EQ(WithoutSkinFolder(fromPack.Out), WithoutSkinFolder(fromFolder.Out));
    EXPECT_EQ(WithoutSkinFolder(fromUnpacked.Out), WithoutSkinFolder(fromFolder.Out));

    const TRun list = Run("list '" + work_.string() + "' --filter 2");
    ASSERT_EQ(list.Status, 0) << list.Err;
    // The pack and the unpacked folder under the work folder must be listed once, as a single
    // name.
    EXPECT_EQ(list.Out, "Probe\n") << "the pack and the folder beside it are one skin name";
}

TEST_F(VkskinCli, RenderWritesAPng) {
    const fs::path out = work_ / "button.png";
    const TRun run = Run("render " + probe_ + " BUTTON --size 40x16 --state 1 -o '" + out.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string png = Slurp(out);
    ASSERT_GT(png.size(), 8u);
    // A PNG signature starts with one non-text byte followed by the letters PNG.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(VkskinCli, DamagedItemValuesRenderWithoutFault) {
    vk::test::WriteDamagedSkin(work_ / "Damaged");
    const std::string skin = "'" + (work_ / "Damaged").string() + "'";
    const std::string commands[] = {
        "render " + skin + " --sheet",
        "render " + skin + " --sheet --size 7x5 --hue 30",
        "render " + skin + " BUTTON --size 64x64 --state 2",
        "render " + skin + " WIDE --size 1x1",
    };
    for (const std::string& command : commands) {
        const fs::path out = work_ / "out.png";
        // Removing the previous picture keeps an older PNG from passing the check for this
        // command.
        fs::remove(out);
        const TRun run = Run(command + " -o '" + out.string() + "'");
        ASSERT_EQ(run.Status, 0) << command << "\nstderr: " << run.Err;
        EXPECT_EQ(Slurp(out).substr(1, 3), "PNG") << command;
    }
}

} // namespace
