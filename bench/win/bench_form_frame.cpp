// Repainting the frame of an 800 x 600 skinned form: the cached image
// rebuilt (form section, title gradient, caption, buttons), the frame sent
// to the screen from the cached image alone, and both as one WM_NCPAINT.
// Runs under Wine with one of the project's own skins; the cases alternate
// in batches so all see the same machine noise.

#include "paint/win32/vkGdiPaint.h"
#include "skin/vkFiles.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclText.h"
#include "windows/provider/sSkinProvider.h"
#include "vkBenchTiming.h"

#include <algorithm>
#include <cwchar>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace vk;
using vk::bench::Median;
using vk::bench::TimeBatch;

int main(int argc, char** argv) {
    static TGdiTextRasteriser gdi;
    if (!TextRasteriser())
        SetTextRasteriser(&gdi);
    const std::string skin = argc > 1 ? argv[1] : "Daylight";
    // The build's path of the skins, made a full path of this platform.
    wchar_t folder[MAX_PATH] = {};
    GetFullPathNameW(Widen(VK_SKINS_DIR).c_str(), MAX_PATH, folder, nullptr);
    RoZiroVudediz manager(nullptr);
    manager.SetIsDefault(true);
    manager.SetSkinDirectory(Narrow(folder, int(wcslen(folder))));
    manager.SetSkinName(skin);
    if (!manager.Active()) {
        std::fprintf(stderr, "the skin %s did not load from %s\n", skin.c_str(), VK_SKINS_DIR);
        return 1;
    }
    TForm form(&Application());
    form.SetPosition(TPosition::poDesigned);
    form.SetBounds(0, 0, 800, 600);
    form.SetText("Vesperkit — frame benchmark");
    auto* provider = new TsSkinProvider(&form);
    form.Show();
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    if (!provider->Skinned()) {
        std::fprintf(stderr, "the form is not skinned\n");
        return 1;
    }
    const HWND window = form.Handle();
    const auto rebuild = [&] {
        provider->SkinData()->BackgroundChanged = true;
        provider->PrepareCache();
    };
    const auto copy = [&] {
        HDC dc = GetWindowDC(window);
        CopyFrameToDC(*provider->SkinData()->Cache(), window, dc);
        ReleaseDC(window, dc);
    };
    const auto cachedPaint = [&] { SendMessageW(window, WM_NCPAINT, 1, 0); };
    const auto fullPaint = [&] { provider->RepaintFrame(); };
    std::vector<double> rebuilt, copied, cached, full;
    for (int round = 0; round < 21; ++round) {
        rebuilt.push_back(TimeBatch(rebuild, 20));
        copied.push_back(TimeBatch(copy, 20));
        cached.push_back(TimeBatch(cachedPaint, 20));
        full.push_back(TimeBatch(fullPaint, 20));
    }
    const double r = Median(rebuilt), c = Median(copied), n = Median(cached), f = Median(full);
    std::printf("800x600 form, skin %s (median of 21 batches of 20 calls)\n", skin.c_str());
    std::printf("  cache rebuild (whole window image)      %9.1f us\n", r);
    std::printf("  frame strips copied from the cache      %9.1f us\n", c);
    std::printf("  WM_NCPAINT, cache current               %9.1f us\n", n);
    std::printf("  frame repaint with rebuild              %9.1f us   %5.2f x cached paint\n", f, f / n);
    return 0;
}
