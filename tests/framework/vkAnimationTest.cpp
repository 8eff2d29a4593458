/*
 * Tests for form show, hide and change animations. The `AnimationTrace` hooks record each frame
 * (its window, opacity, and the alpha of the picture's corner and centre pixels) and replace each
 * wait between frames with a counter. Show and change animations therefore run to the end inside
 * the call, with no real delay. The fixture shows a 240 x 160 form and wraps it in `TFlatOwner`,
 * which supplies a flat frame image of the window's size. `TearDown` clears the hooks and ends any
 * running hide animation before destroying the owner and then the form.
 */
#include "framework/vkAnimation.h"

#include "paint/sZudevGraph.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace vk;

namespace {

// Runs the message loop for about `ms` milliseconds. It makes at least one pass, even for 0, and
// sleeps 1 ms between passes.
void Pump(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    } while (GetTickCount() < end);
}

struct TFrameSeen {
    HWND Window;
    BYTE Opacity;
    // Alpha is bits 24..31 of a 32-bit pixel.
    BYTE CornerAlpha; // of the picture's top-left pixel
    BYTE CentreAlpha;
};

// A plain form whose "frame image" is a flat picture of its window's size.
class TFlatOwner : public IvkAnimatedForm {
public:
    explicit TFlatOwner(TCustomForm& form) : form_(form) {}
    // Clears the shared alive flag, so anything still holding `AliveToken` can see the owner is
    // gone.
    ~TFlatOwner() override { *alive_ = false; }
    TCustomForm* AnimatedForm() const override { return &form_; }
    const TvkBitmap* RebuildFrameImage() override {
        RECT r{};
        GetWindowRect(form_.Handle(), &r);
        // The frame image is rebuilt at the window's current outer size on each call.
        image_ = NewBitmap32(r.right - r.left, r.bottom - r.top);
        FillPixels(image_, Rect(0, 0, image_.Width(), image_.Height()), 0x3060C0);
        return &image_;
    }
    TvkFormRenderInfo RenderInfo() const override { return {}; }
    std::shared_ptr<bool> AliveToken() const override { return alive_; }

private:
    TCustomForm& form_;
    TvkBitmap image_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Frames are recorded and the waits between them skipped.
class WindowAnimation : public testing::Test {
protected:
    std::vector<TFrameSeen> frames;
    int waits = 0;
    std::unique_ptr<TForm> form;
    std::unique_ptr<TFlatOwner> owner;

    void SetUp() override {
        AnimationTrace().OnFrame = [this](HWND w, const TvkBitmap& b, BYTE opacity) {
            // Reads the alpha of pixel (0,0) and of the centre pixel of each frame handed to the
            // window.
            frames.push_back({w, opacity, BYTE(b.Row32(0)[0] >> 24), BYTE(b.Row32(b.Height() / 2)[b.Width() / 2] >> 24)});
        };
        AnimationTrace().Wait = [this](unsigned) { ++waits; };
        form = NewForm(200);
        owner = std::make_unique<TFlatOwner>(*form);
    }
    void TearDown() override {
        AnimationTrace() = {};
        FinishHideAnimation();
        owner.reset();
        form.reset();
    }
    static std::unique_ptr<TForm> NewForm(int left) {
        auto f = std::make_unique<TForm>(&Application());
        f->SetPosition(TPosition::poDesigned);
        f->SetBounds(left, 150, 240, 160);
        f->Show();
        Pump(30);
        return f;
    }
    std::vector<int> Opacities() const {
        std::vector<int> out;
        for (const TFrameSeen& f : frames)
            out.push_back(f.Opacity);
        return out;
    }
};

TEST_F(WindowAnimation, AShowOf120msRampsTheOpacityInTenStepsThenShowsTheFormAgain) {
    struct Case {
        TvkAnimType mode;
        BYTE final;
    };
    // Fading ends at full opacity; Aero ends at 200, so the clamp below is checked against a final
    // value below 255.
    for (const Case c : {Case{atFading, 255}, Case{atAero, 200}}) {
        frames.clear();
        waits = 0;
        AnimateFormShow(*owner, 120, c.final, c.mode);
        // The window starts invisible, then 11 frames (the last one clamped
        // to the end), then the full picture at the final opacity.
        std::vector<int> expected{0};
        for (int k = 1; k <= 11; ++k)
            expected.push_back(int(std::lround(std::min(double(c.final), c.final * k / 10.0))));
        expected.push_back(c.final);
        EXPECT_EQ(Opacities(), expected) << int(c.mode);
        EXPECT_EQ(waits, 11);
        // 1 invisible frame + 11 steps + 1 final picture = 13.
        ASSERT_EQ(frames.size(), 13u);
        if (c.mode == atAero) {
            // Three quarters of the size at first (its corner empty), whole at the end.
            EXPECT_EQ(frames[1].CornerAlpha, 0);
            EXPECT_EQ(frames[1].CentreAlpha, 255);
            EXPECT_EQ(frames[11].CornerAlpha, 255);
        } else {
            EXPECT_EQ(frames[1].CornerAlpha, 255);
        }
        EXPECT_FALSE(IsWindow(frames[0].Window)) << "the animation window is freed";
        EXPECT_FALSE(AnimationInProgress);
    }
}

TEST_F(WindowAnimation, ATimeBelowOneStepShowsTheFinalPictureAtOnce) {
    // 0 ms and 11 ms are both under one step, so no steps run and no waits happen.
    for (unsigned time : {0u, 11u}) {
        frames.clear();
        AnimateFormShow(*owner, time, 230, atAero);
        EXPECT_EQ(Opacities(), (std::vector<int>{230, 230})) << time;
        EXPECT_EQ(frames[0].CornerAlpha, 255);
    }
    EXPECT_EQ(waits, 0);
}

TEST_F(WindowAnimation, AHideFadesOutOnTheTimerAndLeavesNoWindow) {
    // A hide keeps going on a timer after the call returns, so the message loop has to run for it
    // to finish.
    AnimateFormHide(*owner, 60, atFading);
    form->Hide();
    ASSERT_FALSE(frames.empty());
    const HWND shown = frames[0].Window;
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_FALSE(AnimationInProgress) << "the ticks do not hold the flag";
    const DWORD end = GetTickCount() + 3000;
    // Pumps until the hide ends, with a 3-second limit so a stuck animation fails the test instead
    // of hanging.
    while (HideAnimationRunning() && GetTickCount() < end)
        Pump(5);
    EXPECT_FALSE(HideAnimationRunning());
    EXPECT_FALSE(IsWindow(shown));
    // 255 first, then 5 steps down by 51 to 0.
    EXPECT_EQ(Opacities(), (std::vector<int>{255, 204, 153, 102, 51, 0, 0}));
}

TEST_F(WindowAnimation, AHideOfNoTimeMakesNoWindowAndASecondHideEndsTheFirstAtOnce) {
    // A 5 ms hide makes no window and draws no frame.
    AnimateFormHide(*owner, 5, atAero);
    EXPECT_TRUE(frames.empty());
    EXPECT_FALSE(HideAnimationRunning());

    AnimateFormHide(*owner, 600, atAero);
    ASSERT_FALSE(frames.empty());
    const HWND first = frames[0].Window;
    auto other = NewForm(300);
    TFlatOwner otherOwner(*other);
    // Starting a second hide must end the first at once and free its window.
    AnimateFormHide(otherOwner, 600, atFading);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(HideAnimationRunning());
    FinishHideAnimation();
    EXPECT_FALSE(IsWindow(frames.back().Window));
}

TEST_F(WindowAnimation, AFormFreedDuringItsShowEndsTheAnimationCleanly) {
    AnimationTrace().OnFrame = [this](HWND w, const TvkBitmap&, BYTE opacity) {
        frames.push_back({w, opacity, 0, 0});
        // At the fourth frame the owner and form are destroyed, which clears the alive flag.
        if (frames.size() == 4) {
            owner.reset();
            form.reset();
        }
    };
    // A raw pointer is used because `owner` is reset inside the frame callback while the show is
    // still running.
    TFlatOwner* raw = owner.get();
    AnimateFormShow(*raw, 240, 255, atFading);
    EXPECT_EQ(frames.size(), 4u) << "no frame after the form went";
    EXPECT_FALSE(IsWindow(frames[0].Window));
    EXPECT_FALSE(AnimationInProgress);
}

TEST_F(WindowAnimation, ASecondAnimationStartedDuringOneEndsTheFirst) {
    auto other = NewForm(300);
    TFlatOwner otherOwner(*other);
    bool started = false;
    AnimationTrace().OnFrame = [&](HWND w, const TvkBitmap&, BYTE opacity) {
        frames.push_back({w, opacity, 0, 0});
        if (frames.size() == 3 && !started) {
            started = true;
            // A nested show of 120 ms adds its own 13 frames from inside the first animation's
            // callback.
            AnimateFormShow(otherOwner, 120, 255, atFading);
        }
    };
    AnimateFormShow(*owner, 240, 255, atFading);
    const HWND first = frames[0].Window;
    int firstFrames = 0;
    for (const TFrameSeen& f : frames)
        firstFrames += f.Window == first;
    EXPECT_EQ(firstFrames, 3) << "the first ends at the frame the second started in";
    EXPECT_EQ(frames.size(), 3u + 13u);
    EXPECT_FALSE(AnimationInProgress);
}

TEST_F(WindowAnimation, AControlChangeBlendsUnderACoverThatGoesAwayOnTheNewLook) {
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 120, 80);
    panel->SetColor(0x0000FF);
    Pump(30);
    // The cover keeps the panel's old look on screen while its colour changes beneath it.
    CaptureCover(panel);
    EXPECT_TRUE(CoverShowing());
    panel->SetColor(0x00FF00);
    // 60 ms gives 6 blended frames between the old picture and the new, with 5 waits between them.
    AnimateChange(panel, 60, 255, atFading);
    EXPECT_FALSE(CoverShowing());
    EXPECT_FALSE(AnimationInProgress);
    // The first pictures shown: the old screen, then 6 blended frames, then the new picture.
    ASSERT_EQ(frames.size(), 1u + 6u + 1u);
    EXPECT_EQ(waits, 5);
    Pump(30);
    const POINT at = {panel->ClientOrigin().X + 60, panel->ClientOrigin().Y + 40};
    HDC screen = GetDC(nullptr);
    // After the cover is gone and messages have run, the screen at the panel's centre shows the
    // new colour.
    EXPECT_EQ(GetPixel(screen, at.x, at.y) & 0xFFFFFF, 0x00FF00u);
    ReleaseDC(nullptr, screen);
}

} // namespace
