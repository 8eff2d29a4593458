/*
 * Maps integer control kinds to a default skin section and to three membership tests, all by
 * inclusive ranges of kind numbers. DefaultSectionOfKind scans a table of range and section pairs,
 * while each test passes its own list of ranges to a shared helper. The table and the lists are
 * kept apart, so a kind can be an editor without a default section, as 9 and 77 are.
 */
#include "skin/vkControlKinds.h"

#include <algorithm>
#include <initializer_list>

namespace vk {

namespace {

struct TKindRange {
    int first, last;
};

// True when kind lies in any of the ranges with both bounds included, so {76, 84} takes 76 and 84
// as well as 80.
bool InRanges(int kind, std::initializer_list<TKindRange> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [&](TKindRange r) { return kind >= r.first && kind <= r.last; });
}

struct TKindSection {
    TKindRange kinds;
    std::string_view section;
};

// Searched in order, and the first pair whose range holds the kind gives the section: kind 83
// gives "EDIT", kind 81 gives "COMBOBOX".
constexpr TKindSection kDefaultSections[] = {
    {{2, 8}, "EDIT"},           {{10, 10}, "EDIT"},         {{41, 41}, "EDIT"},         {{76, 76}, "EDIT"},
    {{78, 78}, "EDIT"},         {{83, 85}, "EDIT"},         {{96, 96}, "EDIT"},         {{131, 131}, "EDIT"},
    {{140, 140}, "EDIT"},       {{227, 227}, "EDIT"},       {{11, 18}, "COMBOBOX"},     {{81, 82}, "COMBOBOX"},
    {{19, 19}, "BAR"},          {{20, 20}, "BARTITLE"},     {{32, 32}, "CHECKBOX"},     {{152, 152}, "CHECKBOX"},
    {{33, 33}, "RADIOBUTTON"},  {{51, 51}, "PANEL"},        {{59, 59}, "PANEL"},        {{68, 68}, "PANEL"},
    {{73, 73}, "PANEL"},        {{52, 52}, "PANEL_LOW"},    {{58, 58}, "PANEL_LOW"},    {{53, 54}, "TOOLBAR"},
    {{60, 60}, "TOOLBAR"},      {{56, 56}, "DRAGBAR"},      {{57, 57}, "TABSHEET"},     {{74, 74}, "GROUPBOX"},
    {{226, 226}, "GROUPBOX"},   {{75, 75}, "SPLITTER"},     {{92, 92}, "SPEEDBUTTON"},  {{95, 95}, "SPEEDBUTTON"},
    {{93, 94}, "BUTTON"},       {{98, 98}, "TOOLBUTTON"},   {{141, 141}, "PAGECONTROL"}, {{143, 143}, "PAGECONTROL"},
    {{151, 151}, "STATUSBAR"},  {{161, 161}, "GAUGE"},      {{165, 165}, "TRACKBAR"},
};

} // namespace

std::string_view DefaultSectionOfKind(int kind) {
    for (const TKindSection& k : kDefaultSections)
        if (kind >= k.kinds.first && kind <= k.kinds.last) return k.section;
    // Kinds in no range, such as 9 or 200, get an empty view.
    return {};
}

bool IsEditorKind(int kind) { return InRanges(kind, {{2, 18}, {41, 41}, {76, 84}, {96, 96}, {131, 140}}); }

bool IsContainerKind(int kind) { return InRanges(kind, {{19, 19}, {51, 74}, {110, 110}, {141, 161}}); }

bool IsNoGlowKind(int kind) {
    return InRanges(kind, {{51, 52}, {54, 54}, {56, 60}, {68, 68}, {73, 74}, {110, 110}, {141, 141}, {143, 143},
                           {151, 151}, {161, 161}, {226, 226}});
}

} // namespace vk
