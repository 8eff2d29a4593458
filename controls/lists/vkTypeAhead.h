#pragma once
// Finding a list's item by typing its start: characters typed within the
// delay of each other add up to one prefix; a longer pause starts a new one.

#include <cstdint>
#include <functional>
#include <string>

namespace vk {

class TvkTypeAhead {
public:
    // The text of item i of count.
    using TItemText = std::function<std::string(int index)>;

    // typed: one character (UTF-8) typed at time now (milliseconds, wrapping
    // like the system's tick count). Returns the first item whose text starts
    // with the prefix typed so far, case aside, or -1.
    int Type(const std::string& typed, std::uint32_t now, std::uint32_t delay, int count, const TItemText& text);
    // A key typed at now would add to the prefix rather than start one.
    bool Continues(std::uint32_t now, std::uint32_t delay) const { return !prefix_.empty() && now - last_ <= delay; }
    void Reset() { prefix_.clear(); }
    const std::string& Prefix() const { return prefix_; }

private:
    std::string prefix_;
    std::uint32_t last_ = 0;
};

} // namespace vk
