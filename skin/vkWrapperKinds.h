#pragma once
// Which wrapper a foreign window gets: by the class name of its control,
// through the manager's lists of foreign control classes, and by the
// platform class of a window inside a standard dialog. Plain data and rules;
// the wrappers themselves live with the windows they serve.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

enum class TvkWrapperKind : std::uint8_t {
    None,
    Static, Edge, Icon, Link,
    Button, BitBtn, CheckBox, GroupBox,
    Sizer, Spin, Track,
    ToolBar, ToolBarVCL, StatusBar,
    TransPanel, Panel,
    Scroll, Edit, ComboList, ComboBox, WWComboBox,
    ListView, TreeView, Grid, GridEh, VirtualTree,
    TabControl, PageControl, Page,
    SpeedButton, // painted through graphic items, no window of its own
};

// The wrapper class's name ("TvkEditWnd"), for diagnostics and tests.
const char* WrapperClassName(TvkWrapperKind kind);

// The wrapper of each foreign-class list, in the lists' order (Edit,
// Button, BitBtn, CheckBox, ComboBox, Grid, GroupBox, ListView, Panel,
// TreeView, wwEdit, GridEh, VirtualTree, PageControl, TabControl, ToolBar,
// StatusBar, SpeedButton). None outside it.
TvkWrapperKind WrapperOfClassList(int listIndex);
inline constexpr int kClassListCount = 18;

// The first list naming className (case-insensitive, as class names are),
// -1 when none does.
int ClassListOf(const std::vector<std::vector<std::string>>& lists, std::string_view className);

// The section a wrapper of kind takes when its control names none.
const char* DefaultSectionOfKind(TvkWrapperKind kind);

// What a window of a standard dialog gets.
struct TvkWindowChoice {
    TvkWrapperKind Kind = TvkWrapperKind::None;
    std::string Section;
    // The window belongs to a standard dialog: plain window colours.
    bool DialogMode = false;
    // The dialog may paint once this window is wrapped.
    bool LiftsPaintSuppression = false;
};

// By the platform class name (any case) and the window's style bits.
TvkWindowChoice WrapperOfWindowClass(std::string_view className, std::uint32_t style, std::uint32_t exStyle,
                                     bool visible);

} // namespace vk
