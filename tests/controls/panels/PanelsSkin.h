#pragma once
// A flat skin for panels, bars and labels, written at run time: each
// section and state its own colour, so one pixel of a cached image tells
// what was painted. "Panels" frames status-bar panels with an item of the
// probes' border picture; "Divided" parts them with the divider's border.

#include "../../framework/SkinnedProbes.h"

#include <string>

namespace vk::test {

// 0x00BBGGRR
inline constexpr TColor kPanel = 0x113355, kPanelFont = 0x010203, kPanelLow = 0x115533, kDragBar = 0x553311,
                        kStatus = 0x335511, kStatusFont = 0x020304, kToolBar = 0x551133, kSplitter = 0x446688,
                        kSplitterHot = 0x448866, kBar = 0x664422, kBarPanel = 0x227799, kDivider = 0x0A0B0C;
// Normal and hot faces; the border's frame tells the pressed look apart.
inline constexpr TColor kToolButton[3] = {0x202060, 0x206020, 0x602020};
inline constexpr TColor kBarTitle[3] = {0x305070, 0x307050, 0x705030};
inline constexpr TColor kFrameOf[3] = {kBorder0, kBorder1, 0x606060};

inline std::string PanelsSkinOptions(bool panelItem, TColor panel = kPanel) {
    const auto n = [](TColor c) { return std::to_string(c); };
    const std::string border = "^0000^0000^0036^0012^0004^0004^0004^0004^3^0^0^0\r\n";
    const auto flat = [&](const char* name, TColor c, TColor font = 0) {
        return std::string("[") + name + "]\r\nSTATES=1\r\nCOLOR=" + n(c) + "\r\nFONTCOLOR=" + n(font) + "\r\n";
    };
    const auto states = [&](const char* name, const TColor (&c)[3]) {
        return std::string("[") + name + "]\r\nSTATES=3\r\nCOLOR=" + n(c[0]) + "\r\nHOTCOLOR=" + n(c[1]) +
               "\r\nFONTCOLOR=1\r\nHOTFONTCOLOR=2\r\nBORDERSMASK=" + border;
    };
    std::string s = "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kGlobal) + "\r\n";
    s += flat("PANEL", panel, kPanelFont) + flat("PANEL_LOW", kPanelLow) + flat("DRAGBAR", kDragBar) +
         flat("TOOLBAR", kToolBar) + flat("BAR", kBar) + flat("BARPANEL", kBarPanel) + flat("CHECKBOX", kPanel) +
         flat("FUCHSIAPANEL", kPanelLow, clFuchsia);
    s += "[STATUSBAR]\r\nSTATES=1\r\nCOLOR=" + n(kStatus) + "\r\nFONTCOLOR=" + n(kStatusFont) + "\r\n";
    if (panelItem)
        s += "STATUSPANELMASK=" + border;
    else
        s += "[DIVIDER]\r\nSTATES=1\r\nCOLOR=" + n(kDivider) + "\r\nBORDERSMASK=" + border;
    // Pressed looks of tool buttons and titles have colours of their own.
    s += states("TOOLBUTTON", kToolButton);
    s += "[SPLITTER]\r\nSTATES=2\r\nCOLOR=" + n(kSplitter) + "\r\nHOTCOLOR=" + n(kSplitterHot) + "\r\n";
    s += states("BARTITLE", kBarTitle);
    return s;
}

// The skins and a default manager showing "Panels".
struct TPanelsSkins {
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TPanelsSkins() {
        tmp.Write("skins/Panels/Options.dat", PanelsSkinOptions(true));
        tmp.Write("skins/Panels/MASTER.BMP", BorderPicture());
        tmp.Write("skins/Divided/Options.dat", PanelsSkinOptions(false, 0x123456));
        tmp.Write("skins/Divided/MASTER.BMP", BorderPicture());
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Panels");
        manager->SetIsDefault(true);
    }
};

} // namespace vk::test
