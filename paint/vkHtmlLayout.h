#pragma once
// Hint texts in a small subset of HTML: bold, italic, underline, line breaks,
// paragraphs and font changes (size, colour, face). Lines end only at
// line-break and paragraph tags; there is no word wrapping. Laying out and
// drawing are one pass: each run of text is measured and handed to the
// surface where it stands, and the pass reports the size it took.
//
// The text comes from wherever a hint comes from, so every quantity is
// bounded: font sizes, the depth of nested FONT tags, the length of a face
// name and the coordinates the pen reaches. Work stays linear in the text.

#include "paint/vkTypes.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct TvkHtmlFont {
    std::string Name = "Tahoma";
    int Size = 8; // points
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    friend bool operator==(const TvkHtmlFont&, const TvkHtmlFont&) = default;
};

// What the layout draws on: the platform measures and draws the runs.
class IvkHtmlSurface {
public:
    virtual ~IvkHtmlSurface() = default;
    // The advance of text in font, in pixels.
    virtual int TextWidth(const TvkHtmlFont& font, std::string_view text) = 0;
    // The height of "X" in font: the line height a run contributes.
    virtual int LetterHeight(const TvkHtmlFont& font) = 0;
    virtual void PutText(int x, int y, const TvkHtmlFont& font, std::string_view text) = 0;
};

// A SIZE value that is no whole decimal number.
class EvkHtmlSize : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TvkHtmlLayout {
public:
    // Font sizes are held to this range (points).
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 200;
    // FONT tags nested deeper than this change the font but keep no copy to
    // restore: their closing tags do nothing.
    static constexpr int kMaxFontDepth = 64;
    // No platform font name is longer (LF_FACESIZE - 1).
    static constexpr std::size_t kMaxFaceLength = 31;
    // The pen never goes past this (pixels); runs beyond it are neither
    // measured nor drawn, and the reported size stops there.
    static constexpr int kMaxExtent = 1 << 20;

    explicit TvkHtmlLayout(IvkHtmlSurface& surface) : surface_(surface) {}

    // The text, the starting point (area's left and top; right and bottom are
    // kept, not used) and the font in effect at the start.
    void Init(std::string_view text, TRect area, const TvkHtmlFont& font);
    // Lays out and draws the whole text; (0, 0, widest line end, total
    // height). Throws EvkHtmlSize for a SIZE value that is no number, after
    // Result() has been set from what was laid out so far.
    TRect Render();
    TRect Result() const { return result_; }
    // The font in effect after the last run (tags left open keep theirs).
    const TvkHtmlFont& Font() const { return font_; }
    int FontDepth() const { return int(fontStack_.size()) + unsavedFonts_; }

private:
    void DrawRun(std::size_t from, std::size_t to);
    void NewLine();
    // hasFont: the tag holds "FONT" with at least one character after it.
    bool ApplyTag(std::string_view tag, bool hasFont);
    void ApplyFontAttributes(std::string_view tag);
    void PushFont();
    void PopFont();
    void Finish();

    IvkHtmlSurface& surface_;
    std::string source_, scan_;
    TRect area_{};
    TvkHtmlFont font_;
    std::vector<TvkHtmlFont> fontStack_;
    int unsavedFonts_ = 0;
    int penX_ = 0, penY_ = 0, widest_ = 0, lineEndX_ = 0, lineHeight_ = 0, totalHeight_ = 0;
    TRect result_{};
};

// Hexadecimal as hint colours are written: upper case, one trailing "H"
// ignored; any other character makes the value 0, and so does an empty one.
std::uint32_t HtmlHexValue(std::string_view text);
// A COLOR value: "#RRGGBB", one of the sixteen colour names, or RRGGBB in
// hexadecimal; as a platform colour (red in the lowest byte).
TColor HtmlColorValue(std::string_view upperText);

} // namespace vk
