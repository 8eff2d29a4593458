#include "skin/vkGradientText.h"

#include "skin/vkConvert.h"

#include <algorithm>
#include <vector>

namespace vk {

namespace {

// A gradient never needs more pieces than this; the bound keeps a hostile
// text from growing the array without limit (the text itself is bounded by
// the options file's line limit anyway).
constexpr std::size_t kMaxWords = 5 * 4096;

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= text.size() && words.size() < kMaxWords) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

} // namespace

int GradientWordCount(std::string_view text) { return static_cast<int>(SplitWords(text).size()); }

TsGradPieces ParseGradient(std::string_view text) {
    const auto words = SplitWords(text);
    TsGradPieces pieces;
    pieces.reserve(words.size() / 5);
    for (std::size_t i = 0; i + 5 <= words.size(); i += 5) {
        TsGradPiece piece;
        piece.Color1 = std::max(StrToInt(words[i]), 0);
        piece.Color2 = std::max(StrToInt(words[i + 1]), 0);
        piece.Percent = static_cast<std::uint8_t>(std::clamp(StrToInt(words[i + 2]), 0, 100));
        piece.Mode = StrToInt(words[i + 3]);
        pieces.push_back(piece);
    }
    return pieces;
}

std::string FormatGradient(const TsGradPieces& pieces) {
    std::string text;
    for (const auto& p : pieces) {
        for (int v : {int(p.Color1), int(p.Color2), int(p.Percent), int(p.Mode), int(p.Reserved)}) {
            text += std::to_string(v);
            text += ';';
        }
    }
    return text;
}

} // namespace vk
