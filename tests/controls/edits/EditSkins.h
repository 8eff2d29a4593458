#pragma once
// A flat skin for the edit family, written at run time: each section and
// state has its own colour, so one pixel of a cached image or of the screen
// tells what was painted. Edit frames are two pixels wide, as the system's
// client edge.

#include "../../framework/SkinnedProbes.h"

#include <string>
#include <memory>

#include <gtest/gtest.h>
#include "vcl/vclApplication.h"
#include "vcl/vclButton.h"
#include "vcl/vclForm.h"
#include "../../windows/wrappers/ScrollInputFake.h"

namespace vk::test {

// 0x00BBGGRR
inline constexpr TColor kEditBack = 0xF0E8E0, kEditText = 0x203040, kEditHotText = 0x102030,
                        kEditFrame0 = 0x505050, kEditFrame1 = 0xA05020, kComboBack = 0xE0F0E8, kComboText = 0x402010,
                        kComboFrame0 = 0x306030, kComboFrame1 = 0x60C060, kSelection = 0x8040C0,
                        kSelectionText = 0xFFFFF0, kButtonFace = 0x30A0D0, kScrollTrack = 0x70B0F0,
                        kScrollThumb = 0x2070B0, kScrollArrow = 0xB07020;
// The three state frames of the small buttons' border (the probes' picture).
inline constexpr TColor kButtonBorder[3] = {kBorder0, kBorder1, 0x606060};

// Row 0: the 3-frame border of the probes (36 x 12, margins 4). Row 1: the
// edit's 2 frames and the combo's 2 frames (12 x 12 each, margins 2).
inline std::string EditSkinPicture() {
    TvkBitmap bmp = NewBitmap32(48, 24);
    const TColor frames[3] = {kBorder0, kBorder1, 0x606060};
    for (int f = 0; f < 3; ++f)
        FillPixels(bmp, Bounds(f * 12, 0, 12, 12), frames[f]);
    FillPixels(bmp, Bounds(36, 0, 12, 12), 0);
    const TColor edits[4] = {kEditFrame0, kEditFrame1, kComboFrame0, kComboFrame1};
    for (int f = 0; f < 4; ++f)
        FillPixels(bmp, Bounds(f * 12, 12, 12, 12), edits[f]);
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string EditSkinOptions(TColor editBack = kEditBack) {
    const auto n = [](TColor c) { return std::to_string(c); };
    const std::string border3 = "BORDERSMASK=^0000^0000^0036^0012^0004^0004^0004^0004^3^0^0^0\r\n";
    return "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kGlobal) + "\r\n"
           "[EDIT]\r\nSTATES=2\r\nCOLOR=" + n(editBack) + "\r\nHOTCOLOR=" + n(editBack) +
           "\r\nFONTCOLOR=" + n(kEditText) + "\r\nHOTFONTCOLOR=" + n(kEditHotText) +
           "\r\nBORDERSMASK=^0000^0012^0024^0024^0002^0002^0002^0002^2^0^0^0\r\n"
           "[COMBOBOX]\r\nSTATES=2\r\nCOLOR=" + n(kComboBack) + "\r\nHOTCOLOR=" + n(kComboBack) +
           "\r\nFONTCOLOR=" + n(kComboText) + "\r\nHOTFONTCOLOR=" + n(kComboText) +
           "\r\nBORDERSMASK=^0024^0012^0048^0024^0002^0002^0002^0002^2^0^0^0\r\n"
           "[COMBOBTN]\r\nSTATES=3\r\nCOLOR=" + n(kButtonFace) + "\r\nHOTCOLOR=" + n(kButtonFace) + "\r\n" + border3 +
           "[SELECTION]\r\nSTATES=2\r\nCOLOR=" + n(kSelection) + "\r\nHOTCOLOR=" + n(kSelection) +
           "\r\nFONTCOLOR=" + n(kSelectionText) + "\r\nHOTFONTCOLOR=" + n(kSelectionText) + "\r\n"
           "[SPEEDBUTTON_SMALL]\r\nSTATES=3\r\nCOLOR=" + n(kButtonFace) + "\r\nHOTCOLOR=" + n(kButtonFace) +
           "\r\nFONTCOLOR=1\r\nHOTFONTCOLOR=2\r\n" + border3 +
           // The scroll bars of the combo boxes' lists.
           "[SCROLLBAR1V]\r\nSTATES=2\r\nCOLOR=" + n(kScrollTrack) + "\r\nHOTCOLOR=" + n(kScrollTrack) +
           "\r\n[SCROLLBAR2V]\r\nSTATES=2\r\nCOLOR=" + n(kScrollTrack) + "\r\nHOTCOLOR=" + n(kScrollTrack) +
           "\r\n[SCROLLSLIDERV]\r\nSTATES=2\r\nCOLOR=" + n(kScrollThumb) + "\r\nHOTCOLOR=" + n(kScrollThumb) +
           "\r\n[SCROLLBTNTOP]\r\nSTATES=2\r\nCOLOR=" + n(kScrollArrow) + "\r\nHOTCOLOR=" + n(kScrollArrow) +
           "\r\n[SCROLLBTNBOTTOM]\r\nSTATES=2\r\nCOLOR=" + n(kScrollArrow) + "\r\nHOTCOLOR=" +
           n(kScrollArrow) + "\r\n";
}

// A skin folder with the edit skin ("Edits") and one of another edit
// colour ("Other"), and a default manager showing the first.
struct TEditSkins {
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    TEditSkins() {
        tmp.Write("skins/Edits/Options.dat", EditSkinOptions());
        tmp.Write("skins/Edits/MASTER.BMP", EditSkinPicture());
        tmp.Write("skins/Other/Options.dat", EditSkinOptions(0xD0D0FF));
        tmp.Write("skins/Other/MASTER.BMP", EditSkinPicture());
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Edits");
        manager->SetIsDefault(true);
    }
};

// A shown form under the edit skins, the focus on a button away from the
// controls under test.
// The skinned scroll bars' mouse and clock, driven by the test.
class TEditFormTest : public testing::Test {
protected:
    TEditFormTest(int width, int height) : width_(width), height_(height) {}
    TEditSkins skins;
    std::unique_ptr<TForm> form;
    TButton* elsewhere = nullptr;

    void SetUp() override {
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, width_, height_);
        elsewhere = new TButton(form.get());
        elsewhere->SetParent(form.get());
        elsewhere->SetBounds(width_ - 100, height_ - 60, 80, 26);
        form->Show();
        elsewhere->SetFocus();
    }
    void TearDown() override { form.reset(); }

private:
    int width_, height_;
};

} // namespace vk::test
