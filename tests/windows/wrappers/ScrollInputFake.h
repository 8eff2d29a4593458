#pragma once
// The skinned scroll bars' clock and mouse, driven by a test.

#include "windows/wrappers/vkScrollBar.h"

#include <utility>
#include <vector>

namespace vk::test {

struct TScrollInputFake final : IvkScrollInput {
    POINT cursor{};
    std::vector<std::pair<UINT_PTR, UINT>> started;
    std::vector<UINT_PTR> stopped;
    POINT Cursor() override { return cursor; }
    void StartTimer(HWND, UINT_PTR id, UINT ms) override { started.emplace_back(id, ms); }
    void StopTimer(HWND, UINT_PTR id) override { stopped.push_back(id); }
};

} // namespace vk::test
