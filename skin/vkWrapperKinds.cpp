/*
 * Turns a control's class name and style bits into a wrapper kind and a skin section. Lookups by
 * kind or list position go through fixed tables, which must stay in enum order and list order.
 * Class names are compared case-insensitively, ASCII only. WrapperOfWindowClass lower-cases the
 * name once, compares it with fixed literals, and hands static and button windows to style-bit
 * tests. Anything unrecognised gives a default TvkWindowChoice, with kind None and an empty
 * section.
 */
#include "skin/vkWrapperKinds.h"

#include <array>

namespace vk {

namespace {

// Lowers ASCII letters only, without the locale, so non-ASCII bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

TvkWindowChoice Choice(TvkWrapperKind kind, const char* section, bool dialogMode = false, bool lifts = false) {
    return TvkWindowChoice{kind, section, dialogMode, lifts};
}

// Static control types (the low five bits of the style).
constexpr std::uint32_t kSsGrayRect = 5, kSsWhiteRect = 6, kSsSimple = 11, kSsOwnerDraw = 0xD;
constexpr std::uint32_t kWsExStaticEdge = 0x20000;

TvkWindowChoice StaticChoice(std::uint32_t style, std::uint32_t exStyle) {
    // type is the low five bits of the style.
    const std::uint32_t type = style & 0x1F;
    // Owner-drawn, simple and filled-rectangle statics paint themselves in
    // full: they stay as they are. Tested before the picture types, whose
    // bit masks a simple static would match as well.
    if ((style & kSsOwnerDraw) == kSsOwnerDraw || type == kSsGrayRect || type == kSsWhiteRect || type == kSsSimple)
        return {};
    // Remaining types with both low bits set (e.g. 3) or with bits 1 to 3 set (e.g. 0xE) get Edge
    // when the static-edge extended bit is set, and Icon otherwise.
    if ((style & 3) == 3 || (style & 0xE) == 0xE)
        return (exStyle & kWsExStaticEdge) ? Choice(TvkWrapperKind::Edge, "EDIT")
                                           : Choice(TvkWrapperKind::Icon, "CHECKBOX");
    return Choice(TvkWrapperKind::Static, "CHECKBOX");
}

TvkWindowChoice ButtonChoice(std::uint32_t style) {
    // Low three bits all set, as in 7, is a group box.
    if ((style & 7) == 7)
        return Choice(TvkWrapperKind::GroupBox, "GROUPBOX");
    // This amounts to bit 1 set, bit 2 set, or bits 0 and 3 both set. Example: 2, 4, 6 and 9
    // become check boxes, while 0, 1 and 8 stay buttons.
    if ((style & 3) == 3 || (style & 2) || (style & 5) == 5 || (style & 9) == 9 || (style & 4))
        return Choice(TvkWrapperKind::CheckBox, "CHECKBOX");
    return Choice(TvkWrapperKind::Button, "BUTTON");
}

} // namespace

const char* WrapperClassName(TvkWrapperKind kind) {
    // Indexed by enum value, so the entries must follow TvkWrapperKind's order. The size comes
    // from SpeedButton, the last enumerator, and None maps to the empty string.
    static constexpr std::array<const char*, std::size_t(TvkWrapperKind::SpeedButton) + 1> names{
        "",                "TvkStaticWnd",      "TvkEdgeWnd",     "TvkIconWnd",       "TvkLinkWnd",
        "TvkBtnWnd",       "TvkBitBtnWnd",      "TvkCheckBoxWnd", "TvkGroupBoxWnd",   "TvkSizerWnd",
        "TvkSpinWnd",      "TvkTrackWnd",       "TvkToolBarWnd",  "TvkToolBarVCLWnd", "TvkStatusBarWnd",
        "TvkTransPanelWnd", "TvkPanelWnd",      "TvkScrollWnd",   "TvkEditWnd",       "TvkComboListWnd",
        "TvkComboBoxWnd",  "TvkWWComboBoxWnd",  "TvkListViewWnd", "TvkTreeViewWnd",   "TvkGridWnd",
        "TvkGridEhWnd",    "TvkVirtualTreeViewWnd", "TvkTabControlWnd", "TvkPageControlWnd", "TvkPageWnd",
        "TvkSpeedButtonHandler"};
    return names[std::size_t(kind)];
}

TvkWrapperKind WrapperOfClassList(int listIndex) {
    using K = TvkWrapperKind;
    // Positions follow the foreign-class lists, and kClassListCount sizes the array, so adding a
    // list means changing both.
    static constexpr std::array<K, kClassListCount> kinds{
        K::Edit,     K::Button,      K::BitBtn,     K::CheckBox,    K::ComboBox,   K::Grid,
        K::GroupBox, K::ListView,    K::Panel,      K::TreeView,    K::WWComboBox, K::GridEh,
        K::VirtualTree, K::PageControl, K::TabControl, K::ToolBarVCL, K::StatusBar, K::SpeedButton};
    // A negative index or one past the end gives None.
    return listIndex >= 0 && listIndex < kClassListCount ? kinds[std::size_t(listIndex)] : K::None;
}

const char* DefaultSectionOfKind(TvkWrapperKind kind) {
    using K = TvkWrapperKind;
    // Kinds not named here, such as Static, Edit, ListView or TreeView, fall to "EDIT".
    switch (kind) {
    case K::Button:
    case K::BitBtn: return "BUTTON";
    case K::CheckBox: return "CHECKBOX";
    case K::GroupBox: return "GROUPBOX";
    case K::ComboBox:
    case K::WWComboBox:
    case K::ComboList: return "COMBOBOX";
    case K::Panel: return "PANEL";
    case K::PageControl:
    case K::TabControl:
    case K::Page: return "PAGECONTROL";
    case K::ToolBarVCL: return "TOOLBAR";
    case K::StatusBar: return "STATUSBAR";
    case K::Track: return "TRACKBAR";
    case K::Spin: return "SPEEDBUTTON_SMALL";
    case K::SpeedButton: return "SPEEDBUTTON";
    case K::None: return "";
    default: return "EDIT";
    }
}

int ClassListOf(const std::vector<std::vector<std::string>>& lists, std::string_view className) {
    if (className.empty())
        return -1;
    // Searches only the first kClassListCount lists, or fewer when fewer are given. The lowest
    // list index naming the class wins.
    const int count = int(lists.size()) < kClassListCount ? int(lists.size()) : kClassListCount;
    for (int i = 0; i < count; ++i)
        for (const std::string& name : lists[std::size_t(i)])
            if (SameNoCase(name, className))
                return i;
    return -1;
}

TvkWindowChoice WrapperOfWindowClass(std::string_view className, std::uint32_t style, std::uint32_t exStyle,
                                     bool visible) {
    using K = TvkWrapperKind;
    // Lower-cased once here, so every comparison below uses lower-case literals.
    const std::string name = LowerCopy(className);
    if (name == "static")
        return StaticChoice(style, exStyle);
    if (name == "#32770" || name == "shbrowseforfolder")
        return Choice(K::TransPanel, "CHECKBOX");
    if (name == "tpanel")
        return Choice(K::Panel, "CHECKBOX");
    if (name == "tsilentpaintpanel")
        return Choice(K::Panel, "GROUPBOX");
    // An invisible edit gets no wrapper.
    if (name == "edit")
        return visible ? Choice(K::Edit, "EDIT", true, true) : TvkWindowChoice{};
    if (name == "button")
        return ButtonChoice(style);
    if (name == "combobox")
        return Choice(K::ComboBox, "COMBOBOX", true, true);
    if (name == "comboboxex32")
        return Choice(K::ComboBox, "COMBOBOX", false, true);
    if (name == "combolbox")
        return Choice(K::ComboList, "COMBOBOX", false, true);
    // Scroll bars get the Sizer wrapper only when style bit 0x10 is set.
    if (name == "scrollbar")
        return (style & 0x10) ? Choice(K::Sizer, "CHECKBOX") : TvkWindowChoice{};
    // Tab controls with style bit 0x2000 are left unwrapped.
    if (name == "systabcontrol32")
        return (style & 0x2000) ? TvkWindowChoice{} : Choice(K::TabControl, "PAGECONTROL");
    if (name == "syslistview32")
        return Choice(K::ListView, "EDIT", true);
    if (name == "msctls_updown32")
        return Choice(K::Spin, "SPEEDBUTTON_SMALL");
    if (name == "msctls_trackbar32")
        return Choice(K::Track, "TRACKBAR");
    if (name == "listbox")
        return Choice(K::Edit, "EDIT", true, true);
    if (name == "link window" || name == "syslink")
        return Choice(K::Link, "CHECKBOX");
    // Style bit 0x200 selects section "BAR" instead of "CHECKBOX".
    if (name == "toolbarwindow32")
        return Choice(K::ToolBar, (style & 0x200) ? "BAR" : "CHECKBOX");
    if (name == "systreeview32")
        return Choice(K::TreeView, "EDIT", true);
    return {};
}

} // namespace vk
