// The committed skins and raw-data pictures are exactly what the generator
// makes: it runs into a temporary folder and every file is compared byte for
// byte, both ways, so nothing is edited by hand, forgotten or left over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32) && defined(SKINGEN_EXE)
#define VK_HAVE_SKINGEN 1

const fs::path& RepoRoot() {
    static const fs::path root = fs::path(VK_FIXTURES).parent_path().parent_path();
    return root;
}

std::map<std::string, std::string> ReadTree(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), dir).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

void ExpectSameTree(const fs::path& committed, const fs::path& fresh) {
    const auto want = ReadTree(fresh);
    const auto have = ReadTree(committed);
    ASSERT_FALSE(want.empty());
    for (const auto& [name, bytes] : want) {
        const auto it = have.find(name);
        if (it == have.end())
            ADD_FAILURE() << name << " is made by the generator but not committed";
        else
            EXPECT_TRUE(it->second == bytes) << name << " differs from a fresh run of the generator";
    }
    for (const auto& [name, bytes] : have)
        EXPECT_TRUE(want.count(name)) << name << " is committed but the generator no longer makes it";
}

#endif

TEST(SkinGenerator, CommittedFilesMatchAFreshRun) {
#ifndef VK_HAVE_SKINGEN
    GTEST_SKIP() << "the generator is a native tool";
#else
    const fs::path out = fs::temp_directory_path() / ("skingen-test-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = std::string("'") + SKINGEN_EXE + "' --skins '" + (out / "skins").string() +
                            "' --resources '" + (out / "resources").string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    ExpectSameTree(RepoRoot() / "skins", out / "skins");
    ExpectSameTree(RepoRoot() / "resources", out / "resources");
    // Two runs agree with each other too: nothing depends on time or order of files.
    const fs::path again = out / "again";
    const std::string cmd2 = std::string("'") + SKINGEN_EXE + "' --skins '" + again.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd2.c_str()), 0);
    ExpectSameTree(out / "skins", again);
    fs::remove_all(out);
#endif
}

} // namespace
