#pragma once
// A form with one control that has a hint, a hint manager whose fade and
// layered pictures are recorded, a template with a distinct picture per
// pointer corner, and a skin whose "HINT" section has a keyed border and is
// half transparent.

#include "../framework/SkinnedProbes.h"
#include "hints/vkDuridOzire.h"
#include "hints/vkHintWindow.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk::test {

// Template colours (0x00RRGGBB as pixels read) and the ring's alpha.
inline constexpr std::uint32_t kRingDefault = 0x3050A0, kRingRightBottom = 0x20B040, kFill = 0xFFFFFF;
inline constexpr std::uint32_t kRingAlpha = 200;
inline constexpr TColor kHintSkinColor = 0x336699, kHintFontColor = 0x0000FF, kEditColor = 0x00E0E0;

// A 40 x 30 picture: a ring 8 pixels wide of ring colour at alpha 200 around
// an opaque white centre, its 3 x 3 outer corners fully transparent.
inline TvkBitmap TemplatePicture(std::uint32_t ring) {
    TvkBitmap bmp(40, 30, TPixelFormat::pf32bit);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool centre = x >= 8 && x < 32 && y >= 8 && y < 22;
            const bool corner = (x < 3 || x >= 37) && (y < 3 || y >= 27);
            bmp.Row32(y)[x] = corner ? 0x00123456u : centre ? 0xFF000000u | kFill : (kRingAlpha << 24) | ring;
        }
    return bmp;
}

inline std::string HintSkinOptions() {
    const auto n = [](TColor c) { return std::to_string(c); };
    return "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\nCOLOR=" + n(kGlobal) +
           "\r\n[HINT]\r\nSTATES=1\r\nCOLOR=" + n(kHintSkinColor) + "\r\nFONTCOLOR=" + n(kHintFontColor) +
           "\r\nTRANSPARENCY=50\r\nBORDERSMASK=^0000^0000^0036^0012^0004^0004^0004^0004^3^0^0^0\r\n"
           "[EDIT]\r\nSTATES=2\r\nCOLOR=" + n(kEditColor) + "\r\nFONTCOLOR=0\r\n";
}

// A pixel of a picture as 0xAARRGGBB.
inline std::uint32_t Pixel(const TvkBitmap& bmp, int x, int y) { return bmp.Row32(y)[x]; }

inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000) {
    const DWORD end = GetTickCount() + ms;
    while (!done() && GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Application().ProcessMessages();
    }
    return done();
}

inline TvkCustomHintWindow* AlphaHintWindow() {
    return dynamic_cast<TvkCustomHintWindow*>(Application().HintWindow());
}

inline bool HintShowing() {
    THintWindow* w = Application().HintWindow();
    return w && w->Active() && w->HandleAllocated() && IsWindowVisible(w->Handle());
}

inline TRect WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return Rect(r.left, r.top, r.right, r.bottom);
}

inline TRect MonitorOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return Rect(info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom);
}

class HintFixture : public testing::Test {
protected:
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> skins;
    std::unique_ptr<TForm> form;
    TPanel* target = nullptr;
    TsDuridOzire* hints = nullptr; // owned by the form
    std::vector<unsigned> waits;
    std::vector<int> opacities;
    TvkBitmap picture; // the last one handed to the layered window

    void SetUp() override {
        tmp.Write("skins/HintSkin/Options.dat", HintSkinOptions());
        tmp.Write("skins/HintSkin/MASTER.BMP", BorderPicture());
        skins = std::make_unique<RoZiroVudediz>(nullptr);
        skins->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        skins->SetSkinName("HintSkin");
        skins->SetIsDefault(true);

        form = std::make_unique<TForm>(&Application());
        form->SetBounds(100, 100, 400, 300);
        target = new TPanel(form.get());
        target->SetBounds(20, 20, 200, 100);
        target->SetParent(form.get());
        target->SetHint("Template hint");
        target->SetShowHint(true);
        hints = new TsDuridOzire(form.get());
        TvkHintTemplate* t = hints->Templates().Add();
        t->SetName("Rings");
        t->Font().SetName("Tahoma");
        t->Font().SetSize(10);
        t->Font().SetColor(0xFF0000); // blue
        t->ImageDefault.SetImage(TemplatePicture(kRingDefault));
        t->Img_RightBottom.SetImage(TemplatePicture(kRingRightBottom));
        for (TvkHintImage* image : {&t->ImageDefault, &t->Img_RightBottom}) {
            image->BordersWidths().SetAll(8, 8, 8, 8);
            image->ClientMargins().SetAll(8, 8, 8, 8);
        }
        hints->SetTemplateName("rings");
        hints->FadeWait = [this](unsigned ms) { waits.push_back(ms); };
        hints->OnLayeredUpdate = [this](const TvkBitmap& b, int opacity) {
            opacities.push_back(opacity);
            picture = b.Clone();
        };
        Application().HintPause = 1;
        Application().HintShortPause = 1;
        form->Show();
        Application().ProcessMessages();
    }
    void TearDown() override {
        Application().CancelHint();
        form.reset();
        skins.reset();
        Application().OnShowHint = nullptr;
        Application().SetHintWindowClass(nullptr);
        Application().HintPause = 500;
        Application().HintShortPause = 50;
        Application().HintHidePause = 2500;
    }

    // Puts the real pointer over a point of control and tells the control.
    void MoveMouseTo(TWinControl& control, int x, int y) {
        const TPoint screen = control.ClientToScreen(TPoint{x, y});
        SetCursorPos(screen.X, screen.Y);
        SendMessageW(control.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    // Shows the target's hint through the application's own pause.
    bool ShowHint(int x = 100, int y = 50) {
        Application().CancelHint();
        opacities.clear();
        waits.clear();
        MoveMouseTo(*target, x, y);
        return PumpUntil(HintShowing);
    }
    // Counts pixels of the last picture inside rect that pass test (0xAARRGGBB).
    int Count(TRect rect, const std::function<bool(std::uint32_t)>& test) const {
        int n = 0;
        for (int y = std::max(0, rect.Top); y < std::min(picture.Height(), rect.Bottom); ++y)
            for (int x = std::max(0, rect.Left); x < std::min(picture.Width(), rect.Right); ++x)
                n += test(picture.Row32(y)[x]);
        return n;
    }
};

} // namespace vk::test
