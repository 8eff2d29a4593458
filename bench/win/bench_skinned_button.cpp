// A skinned 120 x 32 push button against the system's own push button of
// the same size: the skinned one rebuilt and copied (normal and hot), the
// system's drawn by its visual-styles element (or, with no theme active,
// its classic frame control). Runs under Wine; the cases alternate in
// batches so that all see the same machine noise.

#include "controls/buttons/sButton.h"
#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkFiles.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vkBenchTiming.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

using namespace vk;
using vk::bench::Median;
using vk::bench::TimeBatch;

int main(int argc, char** argv) {
    // The project's own skins: the first argument, else the source tree's.
    const std::filesystem::path skins = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(VK_SKINS_DIR);
    RoZiroVudediz manager(nullptr);
    manager.SetIsDefault(true);
    manager.SetSkinDirectory(PathToUtf8(std::filesystem::absolute(skins)));
    manager.SetSkinName("Daylight");
    if (!manager.Active()) {
        std::fprintf(stderr, "the Daylight skin did not load from %s\n", PathToUtf8(skins).c_str());
        return 1;
    }
    TForm form(&Application());
    form.SetBounds(0, 0, 300, 200);
    auto* button = new TsButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 120, 32);
    button->SetCaption("Save");
    // The focus elsewhere: a focused button shows hot whatever the mouse does.
    auto* elsewhere = new TsButton(&form);
    elsewhere->SetParent(&form);
    elsewhere->SetBounds(150, 10, 80, 32);
    form.Show();
    elsewhere->SetFocus();
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    TvkBitmap target = NewBitmap32(120, 32);
    TvkMemoryDC dc(target);
    TsCtrlSkinData& data = *button->SkinData();
    const auto skinned = [&](bool hot) {
        return [&, hot] {
            data.MouseOver = hot;
            data.BackgroundChanged = true;
            SendMessageW(button->Handle(), WM_PRINTCLIENT, WPARAM(dc.Handle()), PRF_CLIENT);
        };
    };
    HTHEME theme = OpenThemeData(button->Handle(), L"BUTTON");
    RECT r{0, 0, 120, 32};
    const auto system = [&](int state) {
        return [&, state] {
            if (theme) {
                DrawThemeBackground(theme, dc.Handle(), BP_PUSHBUTTON, state, &r, nullptr);
            } else {
                RECT frame = r;
                DrawFrameControl(dc.Handle(), &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
            }
        };
    };
    std::vector<double> sn, sh, pn, ph, bare;
    for (int round = 0; round < 31; ++round) {
        sn.push_back(TimeBatch(skinned(false), 200));
        pn.push_back(TimeBatch(system(PBS_NORMAL), 200));
        sh.push_back(TimeBatch(skinned(true), 200));
        ph.push_back(TimeBatch(system(PBS_HOT), 200));
        // What the caption costs: the same button without one.
        button->SetCaption("");
        bare.push_back(TimeBatch(skinned(false), 200));
        button->SetCaption("Save");
    }
    const double a = Median(sn), b = Median(pn), c = Median(sh), d = Median(ph);
    const char* peer = theme ? "DrawThemeBackground (push button)" : "DrawFrameControl (no theme active)";
    std::printf("120x32 push button, skinned (rebuild + copy) vs %s, median of 31 batches of 200\n", peer);
    std::printf("  normal  skinned %8.2f us   system %8.2f us   ratio %5.2f\n", a, b, a / b);
    std::printf("  hot     skinned %8.2f us   system %8.2f us   ratio %5.2f\n", c, d, c / d);
    std::printf("  normal without a caption, skinned %8.2f us\n", Median(bare));
    if (theme)
        CloseThemeData(theme);
    return 0;
}
