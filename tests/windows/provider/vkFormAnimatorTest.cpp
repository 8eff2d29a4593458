/*
 * Checks the form animations that the skin manager's AnimEffects drive: a fade-in on show, a
 * fading cover on hide, a blend on a skin change, a hide during a show, and a soak of repeated
 * cycles. Each test sends every frame through AnimationTrace's OnFrame hook, which records the
 * window drawn and its opacity. Its Wait hook is a no-op, so the steps follow each other without
 * delay. The fixture turns show and hide on with Time 0, so a test opts into animation by raising
 * a Time. TearDown finishes any pending hide before it resets the hooks.
 */
#include "windows/provider/vkFormAnimator.h"

#include "FormSkins.h"
#include "ProviderFixtures.h"
#include "../../vcl/ThreadWindows.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// A skinned form's animations with the manager's effects set per test; the
// frames are counted and the waits between them skipped.
class FormAnimation : public testing::Test {
protected:
    TFormSkins skins;
    // Every animation frame in order: the window it was drawn into and its opacity, from 0 to 255.
    std::vector<std::pair<HWND, BYTE>> frames;

    void SetUp() override {
        AnimationTrace().OnFrame = [this](HWND w, const TvkBitmap&, BYTE opacity) { frames.push_back({w, opacity}); };
        // A no-op Wait removes the delay between steps, so a show or skin change has recorded all
        // its frames when the call that started it returns.
        AnimationTrace().Wait = [](unsigned) {};
        TvkAnimEffects& e = skins.manager->AnimEffects;
        e.FormShow.Active = e.FormHide.Active = true;
        // Time 0 gives no frames, just as Time 11 does in the second test, so each test opts in by
        // setting a Time of its own.
        e.FormShow.Time = e.FormHide.Time = 0;
        // Skin changes stay unanimated unless a test turns them on, so building the skinned forms
        // adds no frames.
        e.SkinChanging.Active = false;
    }
    void TearDown() override {
        // A hide animation may still be running on its ticks; it is ended here while OnFrame still
        // points at this fixture's vector.
        FinishHideAnimation();
        AnimationTrace() = {};
    }
    TvkAnimEffects& Effects() { return skins.manager->AnimEffects; }
    // Builds a form at a fixed screen rectangle with a skin provider; the provider's pointer is
    // not kept, and its lifetime is left to the form it is given.
    std::unique_ptr<TForm> NewForm() {
        auto form = std::make_unique<TForm>(&Application());
        form->SetPosition(TPosition::poDesigned);
        form->SetBounds(140, 140, 300, 220);
        form->SetText("Animated");
        new TsSkinProvider(form.get());
        return form;
    }
    // Counts the recorded frames drawn into w; the hide test uses it for a single cover window.
    int FramesOf(HWND w) const {
        int n = 0;
        for (const auto& f : frames)
            n += f.first == w;
        return n;
    }
};

TEST_F(FormAnimation, ShowingAFormFadesItInAndGivesItBackUnlayered) {
    Effects().FormShow.Time = 120;
    Effects().FormShow.Mode = atAero;
    auto form = NewForm();
    form->Show();
    ASSERT_EQ(frames.size(), 13u) << "invisible start, 11 steps, the final picture";
    EXPECT_EQ(frames[1].second, 26);
    EXPECT_EQ(frames[10].second, 255);
    // The frames are drawn into a separate picture window, not the form, and that window is
    // destroyed before Show returns.
    EXPECT_NE(frames[0].first, form->Handle());
    EXPECT_FALSE(IsWindow(frames[0].first));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    // The form is handed back without WS_EX_LAYERED once the fade ends.
    EXPECT_FALSE(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FALSE(AnimationInProgress);
    Pump(50);
    // The screen shows the skinned title of the form itself again.
    const RECT r = WindowRectOf(form->Handle());
    const TColor title = ScreenColor(r.left + 60, r.top + 8);
    // Either title colour passes, because the test doesn't make the form the foreground window.
    EXPECT_TRUE(title == kFlatColors.TitleActive || title == kFlatColors.TitleInactive) << std::hex << title;
}

TEST_F(FormAnimation, NoShowAnimationBelowOneStepOrWhenOff) {
    // One case is on with Time 11, which the test name calls below one step, and one is off with a
    // long Time; neither may record a frame, but the form must still become visible.
    for (const auto& [active, time] : {std::pair{true, 11}, std::pair{false, 240}}) {
        Effects().FormShow.Active = active;
        Effects().FormShow.Time = WORD(time);
        frames.clear();
        auto form = NewForm();
        form->Show();
        EXPECT_TRUE(frames.empty()) << time;
        EXPECT_TRUE(IsWindowVisible(form->Handle()));
    }
}

TEST_F(FormAnimation, HidingAFormLeavesItsPictureFadingOutAndThenNoWindow) {
    auto form = NewForm();
    form->Show();
    Pump(30);
    // The window count is taken while the form is shown, so the cover that Hide creates must be
    // gone again by the end.
    const int before = vktest::ThreadWindows();
    Effects().FormHide.Time = 48;
    form->Hide();
    ASSERT_FALSE(frames.empty());
    const HWND cover = frames[0].first;
    EXPECT_EQ(frames[0].second, 255);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    // The hide fade runs on ticks after Hide returns, so messages are pumped for up to 3 seconds
    // until HideAnimationRunning turns false.
    const DWORD end = GetTickCount() + 3000;
    while (HideAnimationRunning() && GetTickCount() < end)
        Pump(5);
    EXPECT_FALSE(IsWindow(cover));
    EXPECT_EQ(frames.back().second, 0);
    // With Time 48, the cover gets its full-opacity first frame plus five fade steps, the last of
    // them at opacity 0.
    EXPECT_EQ(FramesOf(cover), 1 + 5);
    EXPECT_EQ(vktest::ThreadWindows(), before);
}

TEST_F(FormAnimation, ASkinChangeBlendsIntoTheNewSkinAndEndsOnItsPixels) {
    TSkinnedForm shown(TFormBorderStyle::bsSizeable);
    EXPECT_EQ(shown.Pixel(60, 8), kFlatColors.TitleActive);
    Effects().SkinChanging.Active = true;
    Effects().SkinChanging.Time = 60;
    Effects().SkinChanging.Mode = atFading;
    // Drops any frames from the form's showing, so only the blend is counted.
    frames.clear();
    skins.manager->SetSkinName("Other");
    std::set<HWND> windows;
    for (const auto& f : frames)
        windows.insert(f.first);
    // At least a start frame, six steps for Time 60 and a final frame; more are allowed because
    // the frames of all the blended windows are counted together.
    EXPECT_GE(frames.size(), 1u + 6u + 1u);
    EXPECT_EQ(frames.back().second, 255);
    for (HWND w : windows)
        EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(AnimationInProgress);
    Pump(50);
    EXPECT_EQ(shown.Pixel(60, 8), kOtherTitleActive);
}

TEST_F(FormAnimation, AFormHiddenDuringItsShowAnimationEndsItAndStaysHidden) {
    Effects().FormShow.Time = 240;
    Effects().FormHide.Time = 120;
    auto form = NewForm();
    // Replaces the fixture's hook so that the form is hidden from inside the fifth frame, in the
    // middle of Show.
    AnimationTrace().OnFrame = [&](HWND w, const TvkBitmap&, BYTE opacity) {
        frames.push_back({w, opacity});
        if (frames.size() == 5)
            form->Hide();
    };
    form->Show();
    EXPECT_EQ(frames.size(), 5u) << "no frame after the hide, and no hide animation inside the show";
    EXPECT_FALSE(IsWindow(frames[0].first));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_FALSE(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FALSE(AnimationInProgress);
    EXPECT_FALSE(HideAnimationRunning());
    // Shown again without animation, it shows at once.
    Effects().FormShow.Active = false;
    form->Show();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST(AnimationsSoak, TwoHundredAnimatedShowsAndHidesKeepHandlesFlat) {
    TFormSkins skins;
    TvkAnimEffects& e = skins.manager->AnimEffects;
    e.FormShow.Active = e.FormHide.Active = true;
    e.FormShow.Time = 36;
    e.FormHide.Time = 36;
    int frames = 0;
    AnimationTrace().OnFrame = [&](HWND, const TvkBitmap&, BYTE) { ++frames; };
    AnimationTrace().Wait = [](unsigned) {};
    auto form = std::make_unique<TForm>(&Application());
    form->SetPosition(TPosition::poDesigned);
    form->SetBounds(100, 100, 260, 180);
    new TsSkinProvider(form.get());
    const auto cycle = [&](int i) {
        // Odd cycles use aero and even cycles use fading, for both show and hide.
        e.FormShow.Mode = e.FormHide.Mode = i % 2 ? atAero : atFading;
        form->Show();
        form->Hide();
        // In nine of every ten cycles, the next Show starts while the previous hide may still be
        // running.
        if (i % 10 == 0) // some run out on their ticks, the rest are cut short
            for (const DWORD end = GetTickCount() + 1000; HideAnimationRunning() && GetTickCount() < end;)
                Pump(5);
    };
    // Four warm-up cycles run both modes before the baseline is taken, so one-time allocations are
    // not counted as growth.
    for (int i = 0; i < 4; ++i)
        cycle(i);
    FinishHideAnimation();
    Pump(20);
    const int windows = vktest::ThreadWindows();
    const int gdi = LiveGdiObjects();
    const HANDLE self = GetCurrentProcess();
    const DWORD platformGdi = GetGuiResources(self, GR_GDIOBJECTS), user = GetGuiResources(self, GR_USEROBJECTS);
    frames = 0;
    for (int i = 0; i < 200; ++i)
        cycle(i);
    FinishHideAnimation();
    Pump(20);
    // 200 cycles of at least seven frames each show that no cycle skipped its animation.
    EXPECT_GE(frames, 200 * (5 + 2));
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    EXPECT_EQ(LiveGdiObjects(), gdi);
    // The platform's own counts get a slack of 5, while the library's live GDI objects and the
    // thread's windows must match exactly.
    EXPECT_LE(GetGuiResources(self, GR_GDIOBJECTS), platformGdi + 5);
    EXPECT_LE(GetGuiResources(self, GR_USEROBJECTS), user + 5);
    // This test has no fixture, so it clears the hooks itself.
    AnimationTrace() = {};
}

} // namespace
