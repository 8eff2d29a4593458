// Two classes of one name in one namespace compile without complaint as
// long as no file sees both, and then the linker keeps one vtable, one set
// of inline functions and one type for `catch` for both: whichever object
// it met first. This reads every header of the library and fails on a name
// that two of them define.
#include "skin/vkFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The classes a header defines at namespace level, as "ns::Name"; forward
// declarations and specialisations do not count.
std::vector<std::string> DefinedClasses(const std::string& text) {
    static const std::regex kOpen(R"(^namespace\s*([A-Za-z_][\w:]*)?\s*\{)");
    static const std::regex kClose(R"(^\}\s*//\s*namespace)");
    static const std::regex kClass(R"(^(?:class|struct)\s+([A-Za-z_]\w*)(?:\s+final)?\s*(:(?!:)[^;{]*)?\{?\s*$)");
    std::vector<std::string> spaces, out;
    std::istringstream lines(text);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::regex_search(line, m, kOpen)) {
            spaces.push_back(m[1].matched ? m[1].str() : "(anonymous)");
        } else if (std::regex_search(line, kClose) && !spaces.empty()) {
            spaces.pop_back();
        } else if (std::regex_match(line, m, kClass)) {
            std::string name;
            for (const auto& s : spaces) name += s + "::";
            out.push_back(name + m[1].str());
        }
    }
    return out;
}

TEST(ClassNames, DefinitionsAreFoundAndDeclarationsSkipped) {
    struct Case {
        const char* Text;
        std::vector<std::string> Classes;
    };
    const Case cases[] = {
        {"namespace vk {\nclass TA : public TB {\n};\n} // namespace vk\n", {"vk::TA"}},
        {"namespace vk {\nclass TA;\nstruct TB {\nstruct TC final {\n} // namespace vk\n", {"vk::TB", "vk::TC"}},
        {"namespace vk {\nnamespace spin {\nclass TA\n    : public TB {\n} // namespace spin\n"
         "class TA {\n} // namespace vk\n",
         {"vk::spin::TA", "vk::TA"}},
        {"namespace vk {\ntemplate <>\nstruct THash<int> {\nclass TA::TInner {\n} // namespace vk\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefinedClasses(c.Text), c.Classes) << c.Text;
}

TEST(ClassNames, NoTwoHeadersDefineOneName) {
    const std::filesystem::path root = std::filesystem::path(VK_FIXTURES).parent_path().parent_path();
    std::map<std::string, std::vector<std::string>> where;
    for (const char* folder : {"skin", "paint", "vcl", "framework", "windows", "controls", "hints", "apps", "tools"}) {
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".h") continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            for (const std::string& name : DefinedClasses(text.str()))
                where[name].push_back(vk::PathToUtf8(std::filesystem::relative(it->path(), root)));
        }
    }
    EXPECT_GT(where.size(), 200u) << "the headers were not found under " << vk::PathToUtf8(root);
    for (const auto& [name, files] : where)
        if (files.size() > 1)
            ADD_FAILURE() << name << " is defined in " << files[0] << " and " << files[1];
}

} // namespace
