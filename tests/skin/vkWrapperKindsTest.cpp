/*
 * Checks how controls are matched to wrapper kinds. One route goes by class name through numbered
 * class lists, where the list index picks the kind. The other goes by window class, style bits and
 * visibility for dialog children, and also yields a skin section and two flags. DemoLists fills
 * most lists with class names, and the cases check the kind each name ends with. Out-of-range list
 * indices and unknown names map to None.
 */
#include "skin/vkWrapperKinds.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

using K = TvkWrapperKind;

// The lists the demonstration program configures, in the lists' order.
std::vector<std::vector<std::string>> DemoLists() {
    // Sized to kClassListCount, with lists 10 to 12 left empty.
    std::vector<std::vector<std::string>> lists(kClassListCount);
    lists[0] = {"TEdit", "TMemo", "TMaskEdit", "TLabeledEdit", "THotKey", "TListBox", "TCheckListBox", "TRichEdit",
                "TDateTimePicker"};
    lists[1] = {"TButton"};
    lists[2] = {"TBitBtn"};
    lists[3] = {"TCheckBox", "TRadioButton", "TGroupButton"};
    lists[4] = {"TComboBox", "TColorBox"};
    lists[5] = {"TStringGrid", "TDrawGrid", "TValueListEditor"};
    lists[6] = {"TGroupBox", "TRadioGroup"};
    lists[7] = {"TListView"};
    lists[8] = {"TPanel"};
    lists[9] = {"TTreeView"};
    lists[13] = {"TPageControl"};
    lists[14] = {"TTabControl"};
    lists[15] = {"TToolBar"};
    lists[16] = {"TStatusBar"};
    lists[17] = {"TSpeedButton"};
    return lists;
}

TEST(WrapperClassLists, TheDemoConfigurationGivesEachControlItsWrapper) {
    const auto lists = DemoLists();
    const struct {
        const char* className;
        K kind;
    } cases[] = {
        {"TEdit", K::Edit},           {"TMemo", K::Edit},           {"TListBox", K::Edit},
        {"TButton", K::Button},       {"TBitBtn", K::BitBtn},       {"TRadioButton", K::CheckBox},
        {"TComboBox", K::ComboBox},   {"TStringGrid", K::Grid},     {"TRadioGroup", K::GroupBox},
        {"TListView", K::ListView},   {"TPanel", K::Panel},         {"TTreeView", K::TreeView},
        {"TPageControl", K::PageControl}, {"TTabControl", K::TabControl}, {"TToolBar", K::ToolBarVCL},
        {"TStatusBar", K::StatusBar}, {"TSpeedButton", K::SpeedButton}, {"tedit", K::Edit},
        {"TsEdit", K::None},          {"", K::None},
    };
    // 'tedit' still finds TEdit, so list entries match without regard to case, while a class in no
    // list, such as TsEdit, or an empty name gives None.
    for (const auto& c : cases)
        EXPECT_EQ(WrapperOfClassList(ClassListOf(lists, c.className)), c.kind) << c.className;
}

TEST(WrapperClassLists, AClassInTwoListsGetsTheFirstListsWrapper) {
    auto lists = DemoLists();
    // TEdit now sits in lists 0 and 7. The scan returns the lower index, and list 7 answers only
    // once list 0 is cleared.
    lists[7].push_back("TEdit"); // also a list view
    EXPECT_EQ(ClassListOf(lists, "TEdit"), 0);
    lists[0].clear();
    EXPECT_EQ(ClassListOf(lists, "TEdit"), 7);
}

TEST(WrapperClassLists, ShortOrOverlongListSetsStayInBounds) {
    EXPECT_EQ(ClassListOf({}, "TEdit"), -1);
    // Forty lists, more than the known ones; a match at index 30 still gives -1 instead of that
    // index.
    std::vector<std::vector<std::string>> many(40);
    many[30] = {"TEdit"}; // beyond the known lists: no wrapper
    EXPECT_EQ(ClassListOf(many, "TEdit"), -1);
    // Both -1, which ClassListOf returns for no match, and kClassListCount, one past the last
    // list, give None.
    EXPECT_EQ(WrapperOfClassList(-1), K::None);
    EXPECT_EQ(WrapperOfClassList(kClassListCount), K::None);
}

TEST(WrapperWindowClasses, DialogChildrenGetTheirWrapperAndSection) {
    const struct {
        const char* cls;
        std::uint32_t style, exStyle;
        bool visible;
        K kind;
        const char* section;
        bool dialogMode, lifts;
    } cases[] = {
        {"Static", 0x0 /* left text */, 0, true, K::Static, "CHECKBOX", false, false},
        {"STATIC", 0x3 /* icon */, 0, true, K::Icon, "CHECKBOX", false, false},
        {"static", 0xE /* bitmap */, 0x20000, true, K::Edge, "EDIT", false, false},
        {"static", 0xB /* simple */, 0, true, K::None, "", false, false},
        {"static", 0xD /* owner draw */, 0, true, K::None, "", false, false},
        {"static", 0x5, 0, true, K::None, "", false, false},
        {"static", 0x6, 0, true, K::None, "", false, false},
        {"#32770", 0, 0, true, K::TransPanel, "CHECKBOX", false, false},
        {"Edit", 0, 0, true, K::Edit, "EDIT", true, true},
        {"Edit", 0, 0, false, K::None, "", false, false},
        {"Button", 0x7 /* group box */, 0, true, K::GroupBox, "GROUPBOX", false, false},
        {"Button", 0x3 /* auto check */, 0, true, K::CheckBox, "CHECKBOX", false, false},
        {"Button", 0x9 /* auto radio */, 0, true, K::CheckBox, "CHECKBOX", false, false},
        {"Button", 0x4 /* radio */, 0, true, K::CheckBox, "CHECKBOX", false, false},
        {"Button", 0x0, 0, true, K::Button, "BUTTON", false, false},
        {"Button", 0x1 /* default */, 0, true, K::Button, "BUTTON", false, false},
        {"ComboBox", 0, 0, true, K::ComboBox, "COMBOBOX", true, true},
        {"ComboBoxEx32", 0, 0, true, K::ComboBox, "COMBOBOX", false, true},
        {"ComboLBox", 0, 0, true, K::ComboList, "COMBOBOX", false, true},
        {"ScrollBar", 0x10, 0, true, K::Sizer, "CHECKBOX", false, false},
        {"ScrollBar", 0x1, 0, true, K::None, "", false, false},
        {"SysTabControl32", 0, 0, true, K::TabControl, "PAGECONTROL", false, false},
        {"SysTabControl32", 0x2000, 0, true, K::None, "", false, false},
        {"SysListView32", 0, 0, true, K::ListView, "EDIT", true, false},
        {"msctls_updown32", 0, 0, true, K::Spin, "SPEEDBUTTON_SMALL", false, false},
        {"msctls_trackbar32", 0, 0, true, K::Track, "TRACKBAR", false, false},
        {"ListBox", 0, 0, true, K::Edit, "EDIT", true, true},
        {"SysLink", 0, 0, true, K::Link, "CHECKBOX", false, false},
        {"ToolbarWindow32", 0x200, 0, true, K::ToolBar, "BAR", false, false},
        {"ToolbarWindow32", 0, 0, true, K::ToolBar, "CHECKBOX", false, false},
        {"SysTreeView32", 0, 0, true, K::TreeView, "EDIT", true, false},
        {"SHBrowseForFolder", 0, 0, true, K::TransPanel, "CHECKBOX", false, false},
        {"DirectUIHWND", 0, 0, true, K::None, "", false, false},
    };
    // Window class names match without regard to case (Static, STATIC, static). Within a class the
    // style decides: Button group boxes, check and radio boxes, and push buttons get different
    // kinds. ToolbarWindow32 with 0x200 takes BAR and otherwise CHECKBOX. ScrollBar 0x10 gives
    // Sizer, while ScrollBar 0x1, SysTabControl32 with 0x2000, the static styles 0xB, 0xD, 0x5 and
    // 0x6, an invisible Edit and an unknown class all give None with an empty section.
    for (const auto& c : cases) {
        // DialogMode and LiftsPaintSuppression are independent: list and tree views set only the
        // first, ComboBoxEx32 and ComboLBox only the second, and Edit, ComboBox and ListBox set
        // both.
        const TvkWindowChoice choice = WrapperOfWindowClass(c.cls, c.style, c.exStyle, c.visible);
        // The trace labels any failing expectation below with the class and style, since one class
        // appears in several cases.
        SCOPED_TRACE(std::string(c.cls) + " style " + std::to_string(c.style));
        EXPECT_EQ(choice.Kind, c.kind);
        EXPECT_EQ(choice.Section, c.section);
        EXPECT_EQ(choice.DialogMode, c.dialogMode);
        EXPECT_EQ(choice.LiftsPaintSuppression, c.lifts);
    }
}

} // namespace
} // namespace vk
