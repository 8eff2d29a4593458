/*
 * Exercises the glow that a hot skinned control gets: entering the control makes its skin data ask
 * GlowWindows() for a glow, which shows in a layered, click-through window and is tracked by an
 * integer handle kept in the control's GlowHandle, -1 meaning none. The fixture hooks OnPicture to
 * record the size of each picture handed to a glow window, so the tests can check geometry without
 * reading pixels. TearDown unhooks that callback and hides every glow before the form goes.
 * Handles are slots: a hidden glow's number is handed out again, and repeated show and hide cycles
 * leave no GDI objects behind.
 */
#include "framework/sGlow.h"

#include "SkinnedProbes.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

// A form with a skinned control whose section glows (a 4-pixel-margin glow
// picture, overlapping the control by 2 pixels), the pictures handed to the
// layered windows kept.
class GlowTest : public testing::Test {
protected:
    // Declared first so it is built before the form; the third test passes its manager to
    // ShowGlowWindow and the second switches its Effects.AllowGlowing off.
    TFlatSkins skins;
    std::unique_ptr<TForm> form;
    TProbeControl* control = nullptr;
    // Width and height of each bitmap passed to OnPicture, in call order; tests clear it before
    // the call whose pictures they count.
    std::vector<TSize> pictures;

    void SetUp() override {
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(50, 50, 300, 200);
        control = new TProbeControl(form.get());
        // The control is 120 by 32, and the glow sizes expected in the first test are built from
        // these two numbers.
        control->SetBounds(20, 30, 120, 32);
        form->Show();
        // The lambda captures this, so it has to be cleared in TearDown before the fixture is
        // destroyed.
        GlowWindows().OnPicture = [this](const TvkBitmap& b) { pictures.push_back(TSize{b.Width(), b.Height()}); };
    }
    void TearDown() override {
        // Unhooked before hiding, so that taking the remaining glows down cannot push into a
        // vector of a fixture that is being torn down; both steps run while the form still exists.
        GlowWindows().OnPicture = nullptr;
        GlowWindows().HideAllGlows();
        form.reset();
    }
    // GetWindowRect gives screen coordinates for any window, so the glow window and the control
    // can be compared in one frame whatever their parents are.
    TRect ScreenRect(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return Rect(r.left, r.top, r.right, r.bottom);
    }
};

TEST_F(GlowTest, AHotControlGlowsInAClickThroughWindowAroundIt) {
    control->Perform(CM_MOUSEENTER);
    // A handle of 0 or more means a glow is shown for the control; -1 would mean none.
    const int handle = control->SkinData()->GlowHandle;
    ASSERT_GE(handle, 0);
    HWND glow = GlowWindows().WindowOf(handle);
    ASSERT_TRUE(IsWindowVisible(glow));
    // The control plus the picture's margins, less the overlap on each side.
    ASSERT_EQ(pictures.size(), 1u);
    // 120 + 8 - 4 gives 124 wide, and 32 + 8 - 4 gives 36 high, the same numbers as the "whole"
    // case of the third test.
    EXPECT_EQ(pictures[0].cx, 120 + 4 + 4 - 2 * 2);
    EXPECT_EQ(pictures[0].cy, 32 + 4 + 4 - 2 * 2);
    const TRect c = ScreenRect(control->Handle()), g = ScreenRect(glow);
    // The glow starts 2 pixels left of and above the control: its 4-pixel margin less the 2 pixels
    // that overlap the control.
    EXPECT_EQ(g.Left, c.Left - 2);
    EXPECT_EQ(g.Top, c.Top - 2);
    const LONG_PTR ex = GetWindowLongPtrW(glow, GWL_EXSTYLE);
    // Layered for a per-pixel picture, transparent so mouse input passes through, no-activate so
    // it does not take focus, and tool window so it stays off the taskbar.
    for (LONG_PTR bit : {LONG_PTR(WS_EX_LAYERED), LONG_PTR(WS_EX_TRANSPARENT), LONG_PTR(WS_EX_NOACTIVATE), LONG_PTR(WS_EX_TOOLWINDOW)})
        EXPECT_TRUE(ex & bit) << std::hex << bit;
    // A hit test inside the glow answers HTTRANSPARENT, so clicks there go to the window
    // underneath.
    EXPECT_EQ(SendMessageW(glow, WM_NCHITTEST, 0, MAKELPARAM(g.Left + 1, g.Top + 1)), HTTRANSPARENT);
    // FindControl maps the glow's HWND back to a framework control, so the glow window is itself a
    // control.
    EXPECT_EQ(TWinControl::FindControl(glow)->Tag(), -98);

    // A second request while it shows hides it rather than adding another.
    control->SkinData()->ShowGlow(true);
    // ShowGlow(true) on a control already glowing toggles the glow off: the handle goes back to -1
    // and the window is destroyed.
    EXPECT_EQ(control->SkinData()->GlowHandle, -1);
    EXPECT_FALSE(IsWindow(glow));

    control->Perform(CM_MOUSEENTER);
    glow = GlowWindows().WindowOf(control->SkinData()->GlowHandle);
    // Leaving the control takes its glow down, and no other glow remains shown.
    control->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(GlowWindows().ShownCount(), 0);
    EXPECT_FALSE(IsWindow(glow));
}

TEST_F(GlowTest, AMoveHidesTheGlowAndNoGlowShowsWhenGlowingIsOff) {
    control->Perform(CM_MOUSEENTER);
    HWND glow = GlowWindows().WindowOf(control->SkinData()->GlowHandle);
    ASSERT_NE(glow, nullptr);
    // A move of 10 pixels would leave the glow where the control used to be, so the glow is
    // removed instead.
    control->SetLeft(control->Left() + 10);
    EXPECT_EQ(control->SkinData()->GlowHandle, -1);
    EXPECT_FALSE(IsWindow(glow));
    control->Perform(CM_MOUSELEAVE);

    // With glowing switched off no picture is even built, as the empty pictures vector shows.
    skins.manager->Effects.AllowGlowing = false;
    pictures.clear();
    control->Perform(CM_MOUSEENTER);
    EXPECT_EQ(control->SkinData()->GlowHandle, -1);
    EXPECT_EQ(GlowWindows().ShownCount(), 0);
    EXPECT_TRUE(pictures.empty());
}

TEST_F(GlowTest, APartlyHiddenControlsGlowIsCutOnTheHiddenSideOnly) {
    // onScreen is the control's screen rectangle, and each case's visible rectangle is given in
    // the control's own coordinates.
    const TRect onScreen = Bounds(100, 100, 120, 32);
    struct Case {
        const char* what;
        TRect visible;
        TSize size;
        TPoint at;
    } cases[] = {
        {"whole", Rect(0, 0, 120, 32), {124, 36}, {98, 98}},
        {"right half hidden", Rect(0, 0, 60, 32), {124 - (120 + 4 - 60 - 2), 36}, {98, 98}},
        {"left half hidden", Rect(60, 0, 120, 32), {124 - (4 + 60 - 2), 36}, {98 + 4 + 60 - 2, 98}},
        {"bottom rows hidden", Rect(0, 0, 120, 20), {124, 36 - (32 + 4 - 20 - 2)}, {98, 98}},
    };
    for (const Case& c : cases) {
        pictures.clear();
        // The last argument is 2, as the sizes above assume by taking 2 pixels off each side.
        const int handle = GlowWindows().ShowGlowWindow(onScreen, c.visible, "TPROBECONTROL", skins.manager.get(),
                                                        form->Handle(), 2);
        ASSERT_GE(handle, 0) << c.what;
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].cx, c.size.cx) << c.what;
        EXPECT_EQ(pictures[0].cy, c.size.cy) << c.what;
        const TRect g = ScreenRect(GlowWindows().WindowOf(handle));
        EXPECT_EQ(g.Left, c.at.X) << c.what;
        EXPECT_EQ(g.Top, c.at.Y) << c.what;
        // Each glow is hidden before the next case, so the pictures vector holds exactly one entry
        // per case.
        GlowWindows().HideGlow(handle);
    }
    // A section without a glow picture shows none.
    EXPECT_EQ(GlowWindows().ShowGlowWindow(onScreen, Rect(0, 0, 120, 32), "EDIT", skins.manager.get(), form->Handle(), 0),
              -1);
}

TEST_F(GlowTest, HandlesAreSlotsThatAreReusedAndWindowsDoNotPileUp) {
    const TRect onScreen = Bounds(100, 100, 40, 20), all = Rect(0, 0, 40, 20);
    // A null manager is accepted here; the first two glows take slots 0 and 1.
    const int a = GlowWindows().ShowGlowWindow(onScreen, all, "TPROBECONTROL", nullptr, form->Handle(), 2);
    const int b = GlowWindows().ShowGlowWindow(onScreen, all, "TPROBECONTROL", nullptr, form->Handle(), 2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    GlowWindows().HideGlow(a);
    GlowWindows().HideGlow(a); // twice, and nonsense handles: nothing
    GlowWindows().HideGlow(-5);
    GlowWindows().HideGlow(99);
    // The slot freed by hiding a is handed out again instead of a new one.
    EXPECT_EQ(GlowWindows().ShowGlowWindow(onScreen, all, "TPROBECONTROL", nullptr, form->Handle(), 2), a);
    GlowWindows().HideAllGlows();
    // Measured after HideAllGlows, so the baseline holds no glow; 100 enter and leave cycles must
    // end at the same count of live GDI objects.
    const int gdiBefore = LiveGdiObjects();
    for (int i = 0; i < 100; ++i) {
        control->Perform(CM_MOUSEENTER);
        control->Perform(CM_MOUSELEAVE);
    }
    EXPECT_EQ(GlowWindows().ShownCount(), 0);
    EXPECT_EQ(LiveGdiObjects(), gdiBefore);
}

} // namespace
