/*
 * Checks, row by row, which default skin section each control kind maps to and whether the kind is
 * in the editor, container and no-glow sets. Each row's kind is printed with any mismatch, and
 * EXPECT keeps checking the rows after a failing one.
 */
#include "skin/vkControlKinds.h"

#include <gtest/gtest.h>

using namespace vk;

namespace {

// The four answers do not depend on each other. Kinds 9 and 77 are editors with no section, and
// 55, 110 and 142 are containers with no section. Kinds 85 and 227 map to EDIT but are not
// editors, and 53 and 54 both map to TOOLBAR while only 54 is no-glow.
TEST(ControlKinds, DefaultSectionsAndSets) {
    struct Case {
        int kind;
        const char* section;
        bool editor, container, noGlow;
    };
    const Case cases[] = {
        {1, "", false, false, false},           {2, "EDIT", true, false, false},
        {8, "EDIT", true, false, false},        {9, "", true, false, false}, // an editor without a section
        {10, "EDIT", true, false, false},       {11, "COMBOBOX", true, false, false},
        {18, "COMBOBOX", true, false, false},   {19, "BAR", false, true, false},
        {20, "BARTITLE", false, false, false},  {32, "CHECKBOX", false, false, false},
        {33, "RADIOBUTTON", false, false, false}, {51, "PANEL", false, true, true},
        {52, "PANEL_LOW", false, true, true},   {53, "TOOLBAR", false, true, false},
        {54, "TOOLBAR", false, true, true},     {55, "", false, true, false},
        {56, "DRAGBAR", false, true, true},     {57, "TABSHEET", false, true, true},
        {60, "TOOLBAR", false, true, true},     {74, "GROUPBOX", false, true, true},
        {75, "SPLITTER", false, false, false},  {77, "", true, false, false},
        {81, "COMBOBOX", true, false, false},   {85, "EDIT", false, false, false},
        {92, "SPEEDBUTTON", false, false, false}, {93, "BUTTON", false, false, false},
        {98, "TOOLBUTTON", false, false, false}, {110, "", false, true, true},
        {140, "EDIT", true, false, false},      {141, "PAGECONTROL", false, true, true},
        {142, "", false, true, false},          {151, "STATUSBAR", false, true, true},
        {152, "CHECKBOX", false, true, false}, {161, "GAUGE", false, true, true},
        {162, "", false, false, false},         {165, "TRACKBAR", false, false, false},
        {226, "GROUPBOX", false, false, true},  {227, "EDIT", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultSectionOfKind(c.kind), c.section) << c.kind;
        EXPECT_EQ(IsEditorKind(c.kind), c.editor) << c.kind;
        EXPECT_EQ(IsContainerKind(c.kind), c.container) << c.kind;
        EXPECT_EQ(IsNoGlowKind(c.kind), c.noGlow) << c.kind;
    }
}

} // namespace
