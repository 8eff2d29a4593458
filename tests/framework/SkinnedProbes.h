#pragma once
// Skinned test controls on the shared handling, and a flat skin written at
// run time whose sections and states each have their own colour, so that
// one pixel of a cached image tells what was painted.

#include "../skin/vkSkinTestFolder.h"
#include "framework/vkSkinnedControl.h"
#include "paint/sZudevGraph.h"
#include "paint/vkPicture.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclForm.h"

#include <memory>
#include <string>

namespace vk::test {

// A windowed skinned control that counts how often its content is painted.
class TProbeControl : public TsSkinned<TCustomControl> {
    VK_CLASS(TProbeControl, TsSkinned<TCustomControl>)
public:
    explicit TProbeControl(TWinControl* parent, int kind = 300) : TsSkinned(parent) {
        SkinData()->ControlKind = kind;
        SetParent(parent);
    }
    int ContentPainted = 0;
    int LastState = -1;

protected:
    void PaintContent(TvkBitmap&, int state) override {
        ++ContentPainted;
        LastState = state;
    }
};

// The same without a window: painted by its parent.
class TProbeGraphic : public TsSkinned<TGraphicControl> {
    VK_CLASS(TProbeGraphic, TsSkinned<TGraphicControl>)
public:
    explicit TProbeGraphic(TWinControl* parent) : TsSkinned(parent) {
        SkinData()->ControlKind = 300;
        SetParent(parent);
    }
};

// Colours of the flat skin (0x00BBGGRR).
inline constexpr TColor kProbeNormal = 0x0000C0, kProbeHot = 0x00C000, kBorder0 = 0x202020, kBorder1 = 0x404040,
                        kGlobal = 0x808080, kGradTop = 0xFF0000, kGradBottom = 0x0000FF, kHalf = 0x0000FF,
                        kFlatPanel = 0x336699;

// A 3-frame border of 12 x 12 frames with 4-pixel margins; the 2 x 2
// outer corner pixels of each frame are the key colour.
inline std::string BorderPicture() {
    TvkBitmap bmp = NewBitmap32(36, 12);
    const TColor frames[3] = {kBorder0, kBorder1, 0x606060};
    for (int f = 0; f < 3; ++f) {
        FillPixels(bmp, Bounds(f * 12, 0, 12, 12), frames[f]);
        for (int y : {0, 1, 10, 11})
            for (int x : {0, 1, 10, 11})
                bmp.Row32(y)[f * 12 + x] = kKeyPixel;
    }
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string FlatSkinOptions(TColor normal = kProbeNormal) {
    const auto n = [](TColor c) { return std::to_string(c); };
    return "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kGlobal) +
           "\r\n"
           "[TPROBECONTROL]\r\nSTATES=3\r\nCOLOR=" + n(normal) + "\r\nHOTCOLOR=" + n(kProbeHot) +
           "\r\nFONTCOLOR=1\r\nHOTFONTCOLOR=2\r\n"
           "BORDERSMASK=^0000^0000^0036^0012^0004^0004^0004^0004^3^0^0^0\r\n"
           "FADINGENABLED=1\r\nFADINGITERATIONS=5\r\nGLOW=1\r\nGLOWMARGIN=2\r\nGLOW0=^0000^0000^0012^0012^0004^0004^0004^0004^1^0^0^0\r\n"
           "[TPROBEGRAPHIC]\r\nSTATES=2\r\nCOLOR=" + n(normal) + "\r\nHOTCOLOR=" + n(kProbeHot) + "\r\n"
           "[GRADPANEL]\r\nSTATES=1\r\nCOLOR=" + n(kGlobal) + "\r\nGRADIENTPERCENT=100\r\nGRADIENTDATA=" + n(kGradTop) +
           ";" + n(kGradBottom) + ";100;0;0;\r\n"
           "[FLATPANEL]\r\nSTATES=1\r\nCOLOR=" + n(kFlatPanel) + "\r\n"
           "[GLASS]\r\nSTATES=1\r\nTRANSPARENCY=100\r\nCOLOR=255\r\n"
           "[HALF]\r\nSTATES=1\r\nTRANSPARENCY=40\r\nCOLOR=" + n(kHalf) + "\r\n"
           "[EDIT]\r\nSTATES=2\r\nCOLOR=" + n(0x00E0E0) + "\r\nFONTCOLOR=" + n(0x000080) + "\r\n"
           "[BUTTON]\r\nSTATES=3\r\nCOLOR=" + n(normal) + "\r\nHOTCOLOR=" + n(kProbeHot) +
           "\r\nFONTCOLOR=1\r\nHOTFONTCOLOR=2\r\nSHOWFOCUS=1\r\n"
           "BORDERSMASK=^0000^0000^0036^0012^0004^0004^0004^0004^3^0^0^0\r\n"
           "FADINGENABLED=1\r\nFADINGITERATIONS=5\r\n"
           "[SPEEDBUTTON]\r\nSTATES=3\r\nCOLOR=" + n(normal) + "\r\nHOTCOLOR=" + n(kProbeHot) +
           "\r\nFONTCOLOR=1\r\nHOTFONTCOLOR=2\r\n"
           "BORDERSMASK=^0000^0000^0036^0012^0004^0004^0004^0004^3^0^0^0\r\n";
}

// A skin folder with the flat skin (and a second one of another colour) and
// a default manager showing it.
struct TFlatSkins {
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TFlatSkins() {
        tmp.Write("skins/Flat/Options.dat", FlatSkinOptions());
        tmp.Write("skins/Flat/MASTER.BMP", BorderPicture());
        tmp.Write("skins/Other/Options.dat", FlatSkinOptions(0xC00000));
        tmp.Write("skins/Other/MASTER.BMP", BorderPicture());
        manager = MakeManager("Flat");
        manager->SetIsDefault(true);
    }
    std::unique_ptr<RoZiroVudediz> MakeManager(const char* skin) {
        auto m = std::make_unique<RoZiroVudediz>(nullptr);
        m->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        m->SetSkinName(skin);
        return m;
    }
};

inline TColor PixelAt(const TvkBitmap& bmp, int x, int y) { return TColor(SwapRB(bmp.Row32(y)[x]) & 0xFFFFFF); }

} // namespace vk::test
