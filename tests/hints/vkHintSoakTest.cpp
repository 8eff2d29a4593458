// Two thousand hints shown and hidden in turn from a template, as HTML, from
// the skin and as frames: the windows and GDI objects stay as they were.
#include "HintFixture.h"

#include "../vcl/ThreadWindows.h"
#include "vcl/vclGdi.h"

namespace {

using namespace vk;
using namespace vk::test;

using HintSoak = HintFixture;

TEST_F(HintSoak, ShowingAndHiding2000HintsKeepsHandlesFlat) {
    // With animation off and no layered-update handler, each cycle below only has to show the hint
    // and release its handle.
    hints->SetAnimated(false);
    hints->OnLayeredUpdate = nullptr;
    int frames = 0;
    bool wantFrame = false;
    // A new 40 x 20 frame is handed out only on cycles where wantFrame is set, and frames counts
    // them. The last cycle, i = 1999, gives 1999 % 8 == 7, so it has no frame and HintFrame()
    // should end up null.
    hints->OnShowHint = [&](std::string&, bool&, THintInfo&, TFrame*& frame) {
        if (!wantFrame)
            return;
        auto* made = new TFrame(nullptr);
        made->SetBounds(0, 0, 40, 20);
        frame = made;
        ++frames;
    };
    ASSERT_TRUE(ShowHint());
    // The first ShowHint creates the application's hint window, and this pointer is compared
    // against it after the loop.
    THintWindow* window = Application().HintWindow();
    const TPoint at = target->ClientToScreen(TPoint{100, 50});
    // Each cycle has its own mode: i % 4 == 1 gives HTML text, i % 4 == 2 gives skin data, and i %
    // 8 == 3 (3, 11, 19, ...) gives a frame. The point moves i % 7 pixels to the right.
    auto cycle = [&](int i) {
        hints->SetUseSkinData(i % 4 == 2);
        hints->SetHTMLMode(i % 4 == 1);
        wantFrame = i % 8 == 3;
        target->SetHint(i % 4 == 1 ? "<b>Bold</b> <font color=red>" + std::to_string(i) + "</font>" : "Hint " + std::to_string(i));
        Application().ActivateHint(TPoint{at.X + i % 7, at.Y});
        // Releasing the handle every cycle makes the next activation create it again, so a leak in
        // that path would pile up.
        window->ReleaseHandle();
    };
    for (int i = 0; i < 8; ++i) // caches and classes settle first
        cycle(i);
    // The baselines are taken only after the eight warm-up cycles.
    const int windows = vktest::ThreadWindows();
    const int gdi = LiveGdiObjects();
    const HANDLE self = GetCurrentProcess();
    const DWORD platformGdi = GetGuiResources(self, GR_GDIOBJECTS), user = GetGuiResources(self, GR_USEROBJECTS);
    for (int i = 0; i < 2000; ++i)
        cycle(i);
    EXPECT_EQ(Application().HintWindow(), window) << "one window for every hint";
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_LE(GetGuiResources(self, GR_GDIOBJECTS), platformGdi + 5);
    EXPECT_LE(GetGuiResources(self, GR_USEROBJECTS), user + 5);
    // The main loop has 250 frame cycles and the warm-up has one more (i = 3), so 251 frames.
    EXPECT_GT(frames, 200);
    EXPECT_EQ(hints->HintFrame(), nullptr);
}

} // namespace
