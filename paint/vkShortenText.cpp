#include "paint/vkShortenText.h"

#include <vector>

namespace vk {
namespace {

constexpr std::string_view kEllipsis = "...";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string ShortenToWidth(std::string_view text, int width, const TTextMeasure& measure) {
    if (text.empty() || measure(text) <= width)
        return std::string(text);
    // Ends of the starts that may be kept: every character boundary before the end.
    std::vector<std::size_t> ends{0};
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!IsContinuationByte(text[i]))
            ends.push_back(i);
    auto fits = [&](std::size_t end) {
        std::string candidate(text.substr(0, end));
        candidate += kEllipsis;
        return measure(candidate) <= width;
    };
    // Removing characters from the end one by one stops at the longest start
    // that fits; text widths grow with the text, so halving finds the same
    // start with a logarithmic number of measures on long texts.
    std::size_t low = 0, high = ends.size(); // ends[low - 1] fits, ends[high] does not (virtually)
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (fits(ends[mid]))
            low = mid + 1;
        else
            high = mid;
    }
    std::string result(text.substr(0, low == 0 ? 0 : ends[low - 1]));
    result += kEllipsis;
    return result;
}

} // namespace vk
