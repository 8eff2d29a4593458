/*
 * Names each folder after the running test plus a process-wide counter, so two folders in one test
 * get different names, and clears any leftover of that name before creating it. Write creates
 * missing parent folders first, and ProbeSkin points at the Probe fixture skin.
 */
#pragma once
// A temporary folder for one test, removed with everything in it afterwards.

#include "skin/vkFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace vk::test {

class TTempFolder {
public:
    TTempFolder() {
        static std::atomic<int> counter{0};
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Outside a running test, current_test_info is null, so the name falls back to 'test'.
        std::string name = std::string("vk-") + (info ? info->name() : "test") + "-" + std::to_string(counter++);
        // Parameterised test names contain '/', which would otherwise make a nested path.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TTempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        WriteFileBytes(path_ / name, bytes.data(), bytes.size());
    }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path ProbeSkin() { return std::filesystem::path(VK_FIXTURES) / "skins" / "Probe"; }

} // namespace vk::test
