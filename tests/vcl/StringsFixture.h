#pragma once
// The lines of a string list as a vector, for comparing in one expectation.

#include "vcl/vclStrings.h"

#include <string>
#include <vector>

namespace vktest {

inline std::vector<std::string> Items(const vk::TStrings& strings) {
    std::vector<std::string> out;
    for (int i = 0; i < strings.Count(); ++i)
        out.push_back(strings[i]);
    return out;
}

} // namespace vktest
