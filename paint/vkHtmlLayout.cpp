/*
 * Renders a hint text in a small HTML subset in one pass. Init must come first: it keeps the text
 * as given in source_ for drawing and an upper-cased copy of equal length in scan_ for tag
 * matching, so one index serves both, and resets pen and font. Render scans scan_ for tags, hands
 * each run of text between them to DrawRun, and lets ApplyTag change font_ (saved and restored
 * through a bounded stack) or start a new line. Finish then turns the widest line end and the
 * pen's height into the result.
 */
#include "paint/vkHtmlLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace vk {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

int AddClamped(int a, std::int64_t b) {
    // Pen arithmetic is done in 64 bits, then clamped: 1048570 plus 20 stops at 1048576.
    return int(std::clamp<std::int64_t>(std::int64_t(a) + b, 0, TvkHtmlLayout::kMaxExtent));
}

bool IsDelimiter(char c) {
    // Quotes, equal signs and brackets split words, so <FONT SIZE="+2"> gives FONT, SIZE and +2.
    return c == '\n' || c == '\r' || c == ' ' || c == '"' || c == '<' || c == '=' || c == '>';
}

struct TWord {
    std::string_view Text;
    std::size_t End; // position after the word in the tag
};

std::vector<TWord> SplitWords(std::string_view tag) {
    std::vector<TWord> words;
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && IsDelimiter(tag[i]))
            ++i;
        const std::size_t start = i;
        while (i < tag.size() && !IsDelimiter(tag[i]))
            ++i;
        // End lets FACE look for its quotes after its own word.
        if (i > start)
            words.push_back({tag.substr(start, i - start), i});
    }
    return words;
}

// A whole decimal number without sign; false when it is none or does not fit.
bool DecimalValue(std::string_view text, int& value) {
    if (text.empty())
        return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // Checked after each digit, so v stays far inside 64 bits and anything above 2147483647
        // fails.
        if (v > 0x7FFFFFFF)
            return false;
    }
    value = int(v);
    return true;
}

} // namespace

std::uint32_t HtmlHexValue(std::string_view text) {
    // Worked: "FFH" and "FF" both give 255; a lower-case digit gives 0, which text from the
    // upper-cased scan never holds.
    if (!text.empty() && text.back() == 'H')
        text.remove_suffix(1);
    std::uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        // Past eight digits the high ones shift out of the 32 bits.
        value = (value << 4) | std::uint32_t(digit);
    }
    return value;
}

TColor HtmlColorValue(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, TColor>, 16> kNamed{{
        {"AQUA", 0xFFFF00}, {"BLACK", 0x000000}, {"BLUE", 0xFF0000},   {"FUCHSIA", 0xFF00FF},
        {"GRAY", 0x808080}, {"GREEN", 0x008000}, {"LIME", 0x00FF00},   {"MAROON", 0x000080},
        {"NAVY", 0x800000}, {"OLIVE", 0x008080}, {"PURPLE", 0x800080}, {"RED", 0x0000FF},
        {"SILVER", 0xC0C0C0}, {"TEAL", 0x808000}, {"WHITE", 0xFFFFFF}, {"YELLOW", 0x00FFFF},
    }};
    // Names are tried only without a leading #; a name not in the table is read as hex instead,
    // and any non-hex letter in it makes it 0.
    if (!text.empty() && text.front() != '#')
        for (const auto& [name, color] : kNamed)
            if (text == name)
                return color;
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    // Written RRGGBB; the platform keeps red in the lowest byte.
    const std::uint32_t rgb = HtmlHexValue(text) & 0xFFFFFFu;
    // Worked: #FF0000 is 0xFF0000 as written and 0x0000FF as a platform colour.
    return TColor(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16));
}

void TvkHtmlLayout::Init(std::string_view text, TRect area, const TvkHtmlFont& font) {
    source_.assign(text);
    scan_.resize(source_.size());
    // Equal lengths keep every position found in scan_ valid in source_.
    std::transform(source_.begin(), source_.end(), scan_.begin(), Upper);
    area_ = area;
    font_ = font;
    // The starting font is held to the same limits as changes made by tags.
    font_.Size = std::clamp(font_.Size, kMinFontSize, kMaxFontSize);
    if (font_.Name.size() > kMaxFaceLength)
        font_.Name.resize(kMaxFaceLength);
    fontStack_.clear();
    unsavedFonts_ = 0;
    penX_ = std::clamp(area.Left, 0, kMaxExtent);
    penY_ = std::clamp(area.Top, 0, kMaxExtent);
    widest_ = lineEndX_ = lineHeight_ = totalHeight_ = 0;
    result_ = {};
}

void TvkHtmlLayout::DrawRun(std::size_t from, std::size_t to) {
    if (to <= from)
        return;
    std::string text;
    text.reserve(to - from);
    // Line breaks in the text itself are dropped; only BR and P tags end a line.
    for (std::size_t i = from; i < to; ++i)
        if (source_[i] != '\r' && source_[i] != '\n')
            text += source_[i];
    if (text.empty())
        return;
    // The line height grows even for runs past the extent, so the line still advances by their
    // height.
    lineHeight_ = std::max(lineHeight_, std::clamp(surface_.LetterHeight(font_), 0, kMaxExtent));
    // Past the largest extent nothing can be seen: the run is only skipped.
    if (penX_ < kMaxExtent && penY_ < kMaxExtent) {
        const int width = surface_.TextWidth(font_, text);
        surface_.PutText(penX_, penY_, font_, text);
        // A negative width from the surface leaves the pen where it is.
        penX_ = AddClamped(penX_, std::max(width, 0));
    }
    lineEndX_ = penX_;
}

void TvkHtmlLayout::NewLine() {
    penX_ = std::clamp(area_.Left, 0, kMaxExtent);
    // Lines are separated by their tallest run plus two pixels: penY 4 with height 13 moves to 19.
    penY_ = AddClamped(penY_, std::int64_t(lineHeight_) + 2);
    // A line's end counts toward the width only once NewLine or Finish closes it.
    widest_ = std::max(widest_, lineEndX_);
    lineEndX_ = 0;
    lineHeight_ = 0;
}

void TvkHtmlLayout::PushFont() {
    // Tags past the depth limit are only counted, so their closing tags use up the count before
    // any saved font is restored.
    if (int(fontStack_.size()) < kMaxFontDepth)
        fontStack_.push_back(font_);
    else
        ++unsavedFonts_;
}

void TvkHtmlLayout::PopFont() {
    if (unsavedFonts_ > 0) {
        --unsavedFonts_;
        return;
    }
    // A closing FONT with nothing open is ignored.
    if (fontStack_.empty())
        return;
    font_ = std::move(fontStack_.back());
    fontStack_.pop_back();
}

void TvkHtmlLayout::ApplyFontAttributes(std::string_view tag) {
    const std::vector<TWord> words = SplitWords(tag);
    // The tag's double quotes, found once: however many FACE words the tag
    // holds, each looks its quotes up instead of searching the tag again.
    std::vector<std::size_t> quotes;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (tag[i] == '"')
            quotes.push_back(i);
    auto quoteFrom = [&](std::size_t from) {
        const auto it = std::lower_bound(quotes.begin(), quotes.end(), from);
        return it == quotes.end() ? std::string_view::npos : *it;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i].Text;
        // Worked: font 8 with SIZE=+3 becomes 11, SIZE=-10 gives -2 and is held to 1, SIZE=12 sets
        // 12; a lone sign is skipped.
        if (word == "SIZE" && i + 1 < words.size()) {
            std::string_view value = words[++i].Text;
            int sign = 0;
            // value is never empty here, since SplitWords keeps only non-empty words.
            if (value.front() == '+' || value.front() == '-') {
                sign = value.front() == '+' ? 1 : -1;
                value.remove_prefix(1);
                if (value.empty())
                    continue;
            }
            int number = 0;
            if (!DecimalValue(value, number))
                throw EvkHtmlSize("'" + std::string(words[i].Text) + "' is not a valid integer value");
            const std::int64_t size = sign == 0 ? number : std::int64_t(font_.Size) + sign * std::int64_t(number);
            font_.Size = int(std::clamp<std::int64_t>(size, kMinFontSize, kMaxFontSize));
        } else if (word == "COLOR" && i + 1 < words.size()) {
            font_.Color = HtmlColorValue(words[++i].Text);
        } else if (word == "FACE") {
            // The face is the text between the first two quotes after the FACE word; it comes from
            // the upper-cased tag, so the name is upper case, and it is cut to kMaxFaceLength.
            const std::size_t open = quoteFrom(words[i].End);
            const std::size_t close = open == std::string_view::npos ? open : quoteFrom(open + 1);
            if (close != std::string_view::npos)
                font_.Name = std::string(tag.substr(open + 1, std::min(close - open - 1, kMaxFaceLength)));
        }
    }
}

bool TvkHtmlLayout::ApplyTag(std::string_view tag, bool hasFont) {
    // Closing tags match by their first letters: any closing tag whose name begins with B clears
    // bold, and so on; others return false and are shown as text.
    if (tag.size() > 2 && tag[1] == '/') {
        const std::string_view name = tag.substr(2);
        if (name.starts_with("B"))
            font_.Bold = false;
        else if (name.starts_with("I"))
            font_.Italic = false;
        else if (name.starts_with("U"))
            font_.Underline = false;
        else if (name.starts_with("FONT"))
            PopFont();
        else
            return false;
        return true;
    }
    // Opening B, I, U and BR must match exactly; P may carry attributes after a space.
    if (tag == "<BR>" || tag == "<BR/>")
        NewLine();
    else if (tag == "<B>")
        font_.Bold = true;
    else if (tag == "<I>")
        font_.Italic = true;
    else if (tag == "<U>")
        font_.Underline = true;
    else if (tag == "<P>" || tag.starts_with("<P "))
        NewLine();
    else if (hasFont) {
        // The font is saved before the attributes change it, so the matching closing tag restores
        // the font from before this tag.
        PushFont();
        ApplyFontAttributes(tag);
    } else
        return false;
    return true;
}

void TvkHtmlLayout::Finish() {
    widest_ = std::max(widest_, lineEndX_);
    lineEndX_ = 0;
    // The last line's height is added here, since no NewLine followed it.
    totalHeight_ = AddClamped(penY_, lineHeight_);
    result_ = Rect(0, 0, widest_, totalHeight_);
}

TRect TvkHtmlLayout::Render() {
    const std::size_t n = scan_.size();
    std::size_t p = 0, s = 0;
    // The next ">" and the next "FONT" at or after a position, each found
    // again only once the scan has passed it: many "<" without a ">", or
    // many unknown tags before one ">", cost no more than one scan.
    std::size_t close = 0, font = 0;
    bool closeKnown = false, fontKnown = false;
    auto nextAt = [this](std::size_t& cached, bool& known, std::string_view what, std::size_t from) {
        // A cached position is searched again only once the scan has moved past it; npos, once
        // found, holds for every later position.
        if (!known || (cached != std::string::npos && cached < from)) {
            cached = scan_.find(what, from);
            known = true;
        }
        return cached;
    };
    try {
        while (p < n) {
            if (scan_[p] != '<') {
                ++p;
                continue;
            }
            // Example: in a<B>b the run "a" is drawn before <B> turns bold on, and "b" after it.
            DrawRun(s, p);
            if (p + 1 < n && scan_[p + 1] == '<') {
                // Two in a row show one.
                s = p + 1;
                // The run restarts at the second "<", so it is drawn as text, and scanning resumes
                // after both.
                p += 2;
                continue;
            }
            nextAt(close, closeKnown, ">", p + 1);
            if (close == std::string::npos) {
                // With npos cached, no later "<" finds a ">" either, so each is dropped the same
                // way.
                s = ++p; // the "<" is dropped
                continue;
            }
            // "FONT" anywhere in the tag with something after it (the ">" at least).
            const std::size_t fontAt = nextAt(font, fontKnown, "FONT", p);
            // fontAt + 4 <= close: the four letters end before the ">", so a FONT found past this
            // tag's ">" does not count.
            const bool hasFont = fontAt != std::string::npos && fontAt + 4 <= close;
            // An unknown tag's "<" starts the next run and scanning goes on after it, so tags
            // inside the unknown one are still found.
            if (ApplyTag(std::string_view(scan_).substr(p, close - p + 1), hasFont)) {
                s = p = close + 1;
            } else {
                // Shown as text, brackets and all.
                s = p++;
            }
        }
        DrawRun(s, n);
    } catch (...) {
        // Finish runs even when a SIZE value throws, so Result() reflects the text laid out so far
        // before the exception leaves Render.
        Finish();
        throw;
    }
    Finish();
    return result_;
}

} // namespace vk
