/*
 * Copies form-animation settings between objects, gives the fixed property names of the
 * foreign-control lists, fills empty list texts with defaults, and converts between a multi-line
 * text and a list of lines. JoinLines ends every line with CR LF, the last one too, and SplitLines
 * adds no empty line after a final break. A list of lines without breaks in them therefore comes
 * back unchanged: ["a", ""] joins to "a\r\n\r\n" and splits back to ["a", ""].
 */
#include "skin/win32/vkManagerProps.h"

namespace vk {

// Only Active and Time are copied. Subclass fields such as BlendValue, Events or Mode keep their
// values. A source of any other class goes to the base Assign.
void TvkFormAnimation::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TvkFormAnimation*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    Active = other->Active;
    Time = other->Time;
}

// The order matches TvkThirdKind, so index tkButtons gives "ThirdButtons".
const std::array<const char*, kThirdKindCount>& ThirdPartyList::Names() {
    static const std::array<const char*, kThirdKindCount> names{
        "ThirdEdits",     "ThirdButtons",       "ThirdBitBtns",     "ThirdCheckBoxes",  "ThirdComboBoxes",
        "ThirdGrids",     "ThirdGroupBoxes",    "ThirdListViews",   "ThirdPanels",      "ThirdTreeViews",
        "ThirdWWEdits",   "ThirdGridEh",        "ThirdVirtualTrees", "ThirdPageControl", "ThirdTabControl",
        "ThirdToolBar",   "ThirdStatusBar",     "ThirdSpeedButton"};
    return names;
}

// For example, an empty Texts[tkButtons] becomes "TButton" and an empty Texts[tkEdits] becomes a
// single blank; texts that are not empty are kept.
void ApplyThirdPartyDefaults(ThirdPartyList& list) {
    for (int kind = 0; kind < kThirdKindCount; ++kind)
        if (list.Texts[std::size_t(kind)].empty()) list.Texts[std::size_t(kind)] = kind == tkButtons ? "TButton" : " ";
}

TvkClassList SplitLines(const std::string& text) {
    TvkClassList lines;
    std::size_t start = 0;
    // An empty text gives an empty list. CR LF counts as one break, so "a\r\nb\rc" gives "a", "b",
    // "c".
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string JoinLines(const TvkClassList& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

} // namespace vk
