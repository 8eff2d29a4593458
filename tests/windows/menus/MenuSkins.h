#pragma once
// A flat menu skin written at run time: the form's sections of the form
// skins plus a colour of its own for the popup ("MAINMENU" and its border),
// the item ("MENUITEM", normal and hot, with text colours), the separator,
// the extra line, the check and radio marks, the MDI area and the frame
// sections, so one pixel tells what was painted.

#include "../provider/FormSkins.h"
#include "../provider/ProviderFixtures.h"

namespace vk::test {

struct TMenuColors {
    TColor Popup = 0x00A0C0, PopupBorder = 0x2020A0, Item = 0x40C040, ItemHot = 0xC04040, ItemText = 0x000040,
           ItemHotText = 0xFFFFFF, Divider = 0x808020, ExtraLine = 0x6000A0, Check = 0x10E0E0, Radio = 0xE010E0,
           MDIArea = 0x305070, Frame = 0x70A050, Clear = 0x505050;
};
inline constexpr TMenuColors kMenu{};

inline std::string MenuMaster() {
    const std::string formMaster = FormMaster();
    TvkBitmap bmp;
    {
        // The form master with the menu's items added in its free corner.
        TvkBitmap form = ReadBmp(TBytes(reinterpret_cast<const std::uint8_t*>(formMaster.data()), formMaster.size()));
        bmp = NewBitmap32(form.Width(), form.Height());
        CopyPixels(bmp, Rect(0, 0, form.Width(), form.Height()), form, TPoint{0, 0});
    }
    FillPixels(bmp, Bounds(40, 90, 10, 10), kMenu.Check);
    FillPixels(bmp, Bounds(60, 90, 10, 10), kMenu.Radio);
    FillPixels(bmp, Bounds(80, 90, 12, 12), kMenu.PopupBorder);
    FillPixels(bmp, Bounds(100, 90, 12, 6), kMenu.Divider);
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string MenuSkinOptions(bool withMarks = true) {
    const auto n = [](TColor c) { return std::to_string(c); };
    const auto section = [&](const char* name, TColor color, TColor hot, TColor text, TColor hotText,
                             const std::string& more = "") {
        return std::string("[") + name + "]\r\nSTATES=2\r\nCOLOR=" + n(color) + "\r\nHOTCOLOR=" + n(hot) +
               "\r\nFONTCOLOR=" + n(text) + "\r\nHOTFONTCOLOR=" + n(hotText) + "\r\n" + more;
    };
    std::string options = FormSkinOptions(kFlatColors.TitleActive);
    // Marks belong to GLOBALINFO, the first section.
    const std::string marks = withMarks ? "CHECK=@0040@0090@0050@0100@1@0\r\nRADIOCHECKED=@0060@0090@0070@0100@1@0\r\n" : "";
    options.insert(options.find("[FORM]"), marks);
    return options + section("MAINMENU", kMenu.Popup, kMenu.Popup, kMenu.ItemText, kMenu.ItemText,
                             "BORDERSMASK=^0080^0090^0092^0102^0003^0003^0003^0003^1^0^0^0\r\n") +
           section("MENUITEM", kMenu.Item, kMenu.ItemHot, kMenu.ItemText, kMenu.ItemHotText) +
           section("DIVIDERV", kMenu.Divider, kMenu.Divider, 0, 0,
                   "BORDERSMASK=^0100^0090^0112^0096^0002^0002^0002^0002^1^0^0^0\r\n") +
           section("EXTRALINE", kMenu.ExtraLine, kMenu.ExtraLine, 0xFFFFFF, 0xFFFFFF) +
           section("MDIAREA", kMenu.MDIArea, kMenu.MDIArea, 0, 0) +
           section("CHECKBOX", kMenu.Clear, kMenu.Clear, 0, 0, "TRANSPARENCY=100\r\n") +
           section("GROUPBOX", kMenu.Frame, kMenu.Frame, 0, 0) +
           section("CLEARFRAME", kMenu.Clear, kMenu.Clear, 0, 0, "TRANSPARENCY=100\r\nHOTTRANSPARENCY=100\r\n");
}

// The menu skin ("Menus"; "NoMarks" without check and radio images) and
// a default manager showing it.
struct TMenuSkins {
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TMenuSkins() {
        tmp.Write("skins/Menus/Options.dat", MenuSkinOptions());
        tmp.Write("skins/Menus/MASTER.BMP", MenuMaster());
        tmp.Write("skins/NoMarks/Options.dat", MenuSkinOptions(false));
        tmp.Write("skins/NoMarks/MASTER.BMP", MenuMaster());
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Menus");
        manager->SetIsDefault(true);
    }
};

} // namespace vk::test
