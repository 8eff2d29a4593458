/*
 * Exercises fade animation between a skinned control's states, its rules and the threaded timer.
 * ChangeStateAnimated hangs a fade timer on the control's skin data; each Step blends the old
 * image towards the new one and offers the frame to the control as a ShowFadeFrame skin command,
 * else paints it to the window. TFrameTaker records each offered frame's centre pixel, Mixed
 * predicts the blend, and Near allows one unit per channel of rounding. The timer tests pump
 * messages and CheckSynchronize so that ticks queued by the worker run on the interface thread.
 */
#include "framework/sFade.h"

#include "SkinnedProbes.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace vk;
using namespace vk::test;

namespace {

// A control that takes the fade's frames itself and keeps the centre pixel of each.
class TFrameTaker : public TProbeControl {
    VK_CLASS(TFrameTaker, TProbeControl)
public:
    using TProbeControl::TProbeControl;
    // When false, the command falls through to the base procedure, so the fade paints the frame on
    // the window itself.
    bool TakeFrames = true;
    std::vector<TColor> Frames;
    // Only a ShowFadeFrame command with a non-null bitmap is consumed, with result 1; any other
    // message, or a null frame, goes on to TProbeControl.
    void WndProc(TMessage& m) override {
        if (IsSkinMessage(m) && CommandOf(m) == SkinCommand::ShowFadeFrame && TakeFrames) {
            if (auto* frame = SkinCommandPointer<TvkBitmap>(m)) {
                // (60,16) is the middle of the 120 x 32 control, inside the border, where only the
                // section colour shows.
                Frames.push_back(PixelAt(*frame, 60, 16));
                m.Result = 1;
                return;
            }
        }
        TProbeControl::WndProc(m);
    }
};

// Blends each of the three low bytes, w of 255 going to from and the rest to to. Example: from 0,
// to 255, w 204 gives (255*51+127)/256 = 51.
TColor Mixed(TColor from, TColor to, int w) {
    TColor out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((from >> shift) & 0xFF), b = int((to >> shift) & 0xFF);
        // Dividing by 256 while the weights sum to 255 can land one below the exact value; Near
        // absorbs that.
        out |= TColor((a * w + b * (255 - w) + 127) / 256) << shift;
    }
    return out;
}

bool Near(TColor a, TColor b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

class FadeTest : public testing::Test {
protected:
    TFlatSkins skins;
    std::unique_ptr<TForm> form;
    TFrameTaker* control = nullptr;
    void SetUp() override {
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(0, 0, 300, 200);
        control = new TFrameTaker(form.get());
        control->SetBounds(20, 30, 120, 32);
        form->Show();
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    void TearDown() override { form.reset(); }
    // The mouse comes in; the fade is stepped by hand to its end.
    int RunFade(bool half) {
        control->SkinData()->MouseOver = true;
        TsCommonData& data = *control->SkinData();
        ChangeStateAnimated(data.FadeTimer, data, half, 1);
        int steps = 0;
        while (data.FadeTimer && steps < 50) {
            data.FadeTimer->Step();
            ++steps;
        }
        return steps;
    }
};

TEST_F(FadeTest, FiveIterationsShowFiveFramesFromTheOldLookToTheNew) {
    const int steps = RunFade(false);
    EXPECT_EQ(steps, 6); // five frames, then the tick that ends it
    ASSERT_EQ(control->Frames.size(), 5u);
    // Each frame moves the old look's weight down by 51 (255 over five frames), so the fifth frame
    // is all new look.
    const int weights[] = {204, 153, 102, 51, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Near(control->Frames[std::size_t(i)], Mixed(kProbeNormal, kProbeHot, weights[i])))
            << i << ": " << std::hex << control->Frames[std::size_t(i)];
    EXPECT_EQ(control->SkinData()->FadeTimer, nullptr);
    EXPECT_EQ(LivingFadeTimers, 0);
}

TEST_F(FadeTest, AHalfFadeRunsHalfTheSteps) {
    RunFade(true);
    // With half set, only the first two of the five frames are shown.
    EXPECT_EQ(control->Frames.size(), 2u);
}

TEST_F(FadeTest, AChangeDuringAFadeRestartsItFromTheImageOfThatMoment) {
    TsCommonData& data = *control->SkinData();
    data.MouseOver = true;
    ChangeStateAnimated(data.FadeTimer, data, false, 1);
    data.FadeTimer->Step();
    data.FadeTimer->Step();
    ASSERT_TRUE(data.FadeTimer);
    // The mouse leaves: back towards normal, from the hot image now cached.
    data.MouseOver = false;
    ChangeStateAnimated(data.FadeTimer, data, false, 2);
    ASSERT_TRUE(data.FadeTimer);
    EXPECT_EQ(data.FadeTimer->FadeLevel, 1);
    EXPECT_EQ(PixelAt(data.FadeTimer->FromImage(), 60, 16), kProbeHot);
    control->Frames.clear();
    data.FadeTimer->Step();
    // The restarted fade's first frame gives the hot image the same 204 weight a fresh fade gives
    // its old look.
    EXPECT_TRUE(Near(control->Frames.at(0), Mixed(kProbeHot, kProbeNormal, 204)));
}

TEST_F(FadeTest, FramesGoToTheWindowWhenTheControlDoesNotTakeThem) {
    control->TakeFrames = false;
    TsCommonData& data = *control->SkinData();
    data.MouseOver = true;
    ChangeStateAnimated(data.FadeTimer, data, false, 1);
    data.FadeTimer->Step();
    TWindowDC dc(control->Handle());
    // One step, nobody taking the frame: the window itself shows the first blend.
    EXPECT_TRUE(Near(TColor(GetPixel(dc.Get(), 60, 16)), Mixed(kProbeNormal, kProbeHot, 204)));
}

TEST_F(FadeTest, ADisabledControlEndsItsFadeAndNoFadeWhenFadingIsOff) {
    TsCommonData& data = *control->SkinData();
    data.MouseOver = true;
    ChangeStateAnimated(data.FadeTimer, data, false, 1);
    ASSERT_TRUE(data.FadeTimer);
    // Disabled mid-fade, the next step stops the timer, zeroes its iterations and offers no frame;
    // EndFade then frees it before the control is enabled again.
    control->SetEnabled(false);
    data.FadeTimer->Step();
    EXPECT_FALSE(data.FadeTimer->Enabled());
    EXPECT_EQ(data.FadeTimer->Iterations, 0);
    EXPECT_TRUE(control->Frames.empty());
    EndFade(data.FadeTimer, data);
    control->SetEnabled(true);

    // A global switch; it is cleared again right after the call, so no other test runs with fading
    // off.
    FadingDisabled = true;
    data.MouseOver = false;
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ChangeStateAnimated(data.FadeTimer, data, false, 1);
    FadingDisabled = false;
    EXPECT_FALSE(data.FadeTimer);
    EXPECT_FALSE(data.BackgroundChanged); // repainted at once
}

TEST_F(FadeTest, AFadeEndsCleanlyWhenTheSkinIsRemovedOrItsControlGoes) {
    // A baseline rather than zero, since other fixtures may still hold timers.
    const int living = LivingFadeTimers;
    TsCommonData& data = *control->SkinData();
    auto startHalfway = [&] {
        // Flipping MouseOver on each call makes every start a real change of state.
        data.MouseOver = !data.MouseOver;
        ChangeStateAnimated(data.FadeTimer, data, false, 1);
        ASSERT_TRUE(data.FadeTimer);
        data.FadeTimer->Step();
    };
    // The skin is removed halfway: the fade ends and its timer is freed.
    startHalfway();
    skins.manager->SetActive(false);
    // A bounded number of steps, so a fade that ignores the removed skin fails rather than loops.
    for (int i = 0; i < 10 && data.FadeTimer; ++i)
        data.FadeTimer->Step();
    EXPECT_FALSE(data.FadeTimer);
    EXPECT_EQ(LivingFadeTimers, living);

    // The control is freed halfway: its timer goes with it.
    skins.manager->SetActive(true);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    startHalfway();
    // Deleting the control must free its timer too; the pointer is cleared so the fixture keeps no
    // dangling control.
    delete control;
    control = nullptr;
    EXPECT_EQ(LivingFadeTimers, living);
}

TEST(FadeRules, WhichEventsAnimate) {
    TFlatSkins skins;
    // The manager's own choice: only mouse enter and mouse down animate.
    skins.manager->AnimEffects.Buttons.Events = beMouseEnter | beMouseDown;
    struct Case {
        TvkAnimatEvent event;
        TvkAnimatEvents control;
        bool allowed;
    } cases[] = {
        {aeMouseLeave, AnimatEvent(aeMouseLeave), true},             // the control's own choice
        {aeMouseLeave, AnimatEvent(aeMouseEnter), false},
        {aeMouseEnter, AnimatEvent(aeGlobalDef), true},              // the manager's
        {aeMouseLeave, AnimatEvent(aeGlobalDef), false},
        {aeMouseDown, AnimatEvent(aeGlobalDef), true},
        {aeGlobalDef, AnimatEvent(aeGlobalDef), true},                // its own bit is set
        {aeMouseUp, AnimatEvent(aeGlobalDef), false},
        {aeMouseUp, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationAllowed(c.event, c.control, skins.manager.get()), c.allowed) << c.event << " " << c.control;
}

// Interval 0 leaves the timer stopped even with a handler.
TEST(ThreadedTimer, TicksOnTheInterfaceThreadOnlyWithIntervalAndHandler) {
    TvkThreadedTimer timer(nullptr);
    int ticks = 0;
    const DWORD mainThread = GetCurrentThreadId();
    bool onMain = true;
    timer.SetInterval(0);
    timer.SetOnTimer([&](TObject*) {
        ++ticks;
        onMain = onMain && GetCurrentThreadId() == mainThread;
    });
    EXPECT_FALSE(timer.Running());
    // Waits for ticks while the interface thread handles messages, up to a bound.
    auto pump = [&](int wanted, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (ticks < wanted && std::chrono::steady_clock::now() < end) {
            Application().ProcessMessages();
            CheckSynchronize();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    // 200 ms is ample for a tick to show if one could come.
    pump(1, std::chrono::milliseconds(200)); // no interval: nothing may come
    EXPECT_EQ(ticks, 0);
    timer.SetInterval(15);
    EXPECT_TRUE(timer.Running());
    pump(3);
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(onMain);
    // After disabling, a further round of messages and synchronisation must deliver no tick left
    // queued.
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    const int stopped = ticks;
    Application().ProcessMessages();
    CheckSynchronize();
    EXPECT_EQ(ticks, stopped);
}

} // namespace

namespace {

// Handles messages until done() or the bound passes; false on the bound.
template <class Done>
bool PumpUntil(Done done, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Application().ProcessMessages();
        CheckSynchronize();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ThreadedTimer, FreedOrStoppedFromInsideItsOwnTick) {
    // Taken before this test's timers, so each part can check it comes back to it.
    const int running = RunningThreadedTimers();
    // Freed by its own handler: no deadlock, no tick afterwards.
    int ticks = 0;
    auto* timer = new TvkThreadedTimer(nullptr);
    timer->SetInterval(5);
    timer->SetOnTimer([&](TObject* sender) {
        ++ticks;
        // The handler frees its own sender; this must neither deadlock nor let a later tick run.
        delete static_cast<TvkThreadedTimer*>(sender);
    });
    ASSERT_TRUE(PumpUntil([&] { return ticks > 0; }));
    // An extra 100 ms of pumping, only to show no second tick arrives.
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(RunningThreadedTimers(), running);

    // Re-armed from inside its tick: it goes on with the new interval.
    TvkThreadedTimer rearmed(nullptr);
    int rearmedTicks = 0;
    rearmed.SetInterval(5);
    rearmed.SetOnTimer([&](TObject*) {
        if (++rearmedTicks == 1)
            rearmed.SetInterval(7);
        else if (rearmedTicks == 3)
            rearmed.SetEnabled(false);
    });
    ASSERT_TRUE(PumpUntil([&] { return rearmedTicks >= 3; }));
    EXPECT_FALSE(rearmed.Running());
    // 50 ms more pumping to show no fourth tick.
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(rearmedTicks, 3);
}

TEST(ThreadedTimer, FreedWhileItsWorkerWaitsToHandATickOver) {
    int ticks = 0;
    auto timer = std::make_unique<TvkThreadedTimer>(nullptr);
    timer->SetInterval(2);
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    // The interface thread is busy elsewhere: the worker blocks handing its tick over.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Must return although the worker waits on this thread.
    timer.reset(); // as another handler would free it
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    // The tick that was waiting is dropped, not delivered after the timer is gone.
    EXPECT_EQ(ticks, 0);
}

TEST(ThreadedTimer, TheSessionEndWaitIsBounded) {
    const int before = RunningThreadedTimers();
    // The wait reports true only when no timers run; with one still running it gives up at the
    // bound.
    EXPECT_EQ(before == 0, PumpWhileThreadedTimersRun(std::chrono::milliseconds(10)));
    TvkThreadedTimer timer(nullptr);
    // A long interval keeps the handler silent here yet counts the timer as running.
    timer.SetInterval(1000);
    timer.SetOnTimer([](TObject*) {});
    EXPECT_EQ(RunningThreadedTimers(), before + 1);
    EXPECT_FALSE(PumpWhileThreadedTimersRun(std::chrono::milliseconds(100))) << "comes back while it still runs";
    timer.SetEnabled(false);
    // Once disabled, the timer no longer counts and the wait returns within 10 ms.
    EXPECT_TRUE(PumpWhileThreadedTimersRun(std::chrono::milliseconds(10)));
}

} // namespace
