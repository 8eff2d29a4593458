#pragma once
// Shortening a caption to a width with a trailing ellipsis, over any way of
// measuring text (the platform's fonts on a canvas, fixed widths in tests).

#include <functional>
#include <string>
#include <string_view>

namespace vk {

using TTextMeasure = std::function<int(std::string_view utf8)>;

// The text when it fits in width; otherwise the longest start of it that
// fits followed by "...", or "..." alone. UTF-8 text is cut only between
// characters. Empty text stays empty.
std::string ShortenToWidth(std::string_view text, int width, const TTextMeasure& measure);

} // namespace vk
