#pragma once
// Flat form skins written at run time: the form, its title and every title
// button image have colours of their own (one per state frame), so one
// pixel of the screen or of the cached image tells what was painted.

#include "../../skin/vkSkinTestFolder.h"
#include "paint/sZudevGraph.h"
#include "paint/vkPicture.h"
#include "skin/win32/sSkinManager.h"
#include "windows/provider/sSkinProvider.h"

#include <memory>
#include <string>

namespace vk::test {

// Colours as 0x00BBGGRR.
struct TFormColors {
    TColor FormInactive, FormActive, TitleInactive, TitleActive, Border;
};
inline constexpr TFormColors kFlatColors{0x204060, 0x306090, 0x808000, 0xC0C000, 0x101010};
inline constexpr TColor kOtherTitleActive = 0x00A0F0;
// The menu line: background and text, inactive and active.
struct TMenuLineColors {
    TColor Inactive, Active, Text, HotText;
};
inline constexpr TMenuLineColors kMenuLine{0x605040, 0x907050, 0x0000C0, 0x00E0FF};

// The title button images: 3 frames of kButtonW x kButtonH each.
inline constexpr int kButtonW = 16, kButtonH = 14;
enum TButtonImage { biClose, biMax, biNorm, biMin, biHelp, siClose, siMax, siMin, siNorm, siHelp, tiUser, kImageCount };
inline const char* const kImageKeys[kImageCount] = {"BICONCLOSE", "BICONMAX",  "BICONNORM", "BICONMIN",
                                                     "BICONHELP",  "SICONCLOSE", "SICONMAX", "SICONMIN",
                                                     "SICONNORM",  "SICONHELP",  "TITLEBUTTON"};
inline TColor ButtonColor(int image, int frame) { return TColor(0x100000 * (image + 1) + 0x40 * (frame + 1) + 0x0200); }
inline TPoint ImageOrigin(int image) { return TPoint{(image % 4) * 50, 20 + (image / 4) * 20}; }

// The size grip: one frame of kGripSize square.
inline constexpr int kGripSize = 10;
inline constexpr TColor kGripColor = 0x3050A0;

inline std::string FormMaster() {
    TvkBitmap bmp = NewBitmap32(200, 110);
    FillPixels(bmp, Rect(0, 0, 200, 110), 0x00FFFFFF);
    FillPixels(bmp, Bounds(0, 90, kGripSize, kGripSize), kGripColor);
    FillPixels(bmp, Bounds(20, 90, 12, 12), 0x00FFFF); // the close button's glow
    // The form's border: 2 frames of 12 x 12, margins 4, key corners of 2 x 2.
    for (int f = 0; f < 2; ++f) {
        FillPixels(bmp, Bounds(f * 12, 0, 12, 12), kFlatColors.Border);
        for (int y : {0, 1, 10, 11})
            for (int x : {0, 1, 10, 11})
                bmp.Row32(y)[f * 12 + x] = kKeyPixel;
    }
    for (int i = 0; i < kImageCount; ++i)
        for (int f = 0; f < 3; ++f) {
            const TPoint o = ImageOrigin(i);
            FillPixels(bmp, Bounds(o.X + f * kButtonW, o.Y, kButtonW, kButtonH), ButtonColor(i, f));
        }
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

// withButtons false: a skin without any title button image.
inline std::string FormSkinOptions(TColor titleActive, bool withButtons = true) {
    const auto n = [](TColor c) { return std::to_string(c); };
    const auto four = [](int v) {
        std::string s = std::to_string(v);
        return std::string(4 - s.size(), '0') + s;
    };
    std::string items;
    for (int i = 0; i < kImageCount && withButtons; ++i) {
        const TPoint o = ImageOrigin(i);
        items += std::string(kImageKeys[i]) + "=@" + four(o.X) + "@" + four(o.Y) + "@" + four(o.X + 3 * kButtonW) +
                 "@" + four(o.Y + kButtonH) + "@3@0\r\n";
    }
    const std::string glow = withButtons ? "BICONCLOSEGLOW=1\r\nBICONCLOSEGLOWMARGIN=3\r\n"
                                           "BICONCLOSEGLOW0=^0020^0090^0032^0102^0004^0004^0004^0004^1^0^0^0\r\n"
                                         : "";
    return "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kFlatColors.FormInactive) +
           "\r\nBIRIGHT=2\r\nBISPACE=1\r\nBIVALIGN=0\r\nBILEFT=0\r\nGRIPIMAGE=@0000@0090@0010@0100@1@0\r\n" + items + glow +
           "[FORM]\r\nSTATES=2\r\nCOLOR=" + n(kFlatColors.FormInactive) + "\r\nHOTCOLOR=" + n(kFlatColors.FormActive) +
           "\r\nFONTCOLOR=0\r\nHOTFONTCOLOR=0\r\nBORDERSMASK=^0000^0000^0024^0012^0004^0004^0004^0004^2^0^0^0\r\n"
           "[FORMTITLE]\r\nSTATES=2\r\nCOLOR=" + n(kFlatColors.TitleInactive) + "\r\nHOTCOLOR=" + n(titleActive) +
           "\r\nFONTCOLOR=0\r\nHOTFONTCOLOR=16777215\r\n"
           "[MENULINE]\r\nSTATES=2\r\nCOLOR=" + n(kMenuLine.Inactive) + "\r\nHOTCOLOR=" + n(kMenuLine.Active) +
           "\r\nFONTCOLOR=" + n(kMenuLine.Text) + "\r\nHOTFONTCOLOR=" + n(kMenuLine.HotText) + "\r\n";
}

// Two form skins ("Flat" and "Other", whose active title differs) and a
// default manager showing the first.
struct TFormSkins {
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TFormSkins() {
        tmp.Write("skins/Flat/Options.dat", FormSkinOptions(kFlatColors.TitleActive));
        tmp.Write("skins/Flat/MASTER.BMP", FormMaster());
        tmp.Write("skins/Other/Options.dat", FormSkinOptions(kOtherTitleActive));
        tmp.Write("skins/Other/MASTER.BMP", FormMaster());
        tmp.Write("skins/NoButtons/Options.dat", FormSkinOptions(kFlatColors.TitleActive, false));
        tmp.Write("skins/NoButtons/MASTER.BMP", FormMaster());
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Flat");
        manager->SetIsDefault(true);
    }
};

} // namespace vk::test
