// Timers: a real window timer that runs only while enabled, with an
// interval and a handler, and that follows interval changes.
#include "DemoForm.h"

#include "vcl/vclTimer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vk;

// Pumps messages until done() or a generous deadline (a guard, not a measurement).
bool PumpUntil(const std::function<bool()>& done) {
    const DWORD end = GetTickCount() + 5000;
    while (!done() && GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        vktest::Pump();
    }
    return done();
}

// Whether the platform holds a timer for t; puts it back as it was.
bool TimerInstalled(TTimer& t) {
    if (!KillTimer(t.Handle(), TTimer::TimerId))
        return false;
    SetTimer(t.Handle(), TTimer::TimerId, t.Interval(), nullptr);
    return true;
}

TEST(Timer, RunsOnlyWithIntervalHandlerAndEnabled) {
    TTimer timer(nullptr);
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(TimerInstalled(timer)) << "no handler yet";
    int ticks = 0;
    timer.SetInterval(10);
    timer.SetOnTimer([&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    });
    EXPECT_TRUE(TimerInstalled(timer));
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; })) << "the window timer fires repeatedly";

    struct Step {
        const char* what;
        std::function<void()> apply;
        bool installed;
    } steps[] = {
        {"disabled", [&] { timer.SetEnabled(false); }, false},
        {"enabled again", [&] { timer.SetEnabled(true); }, true},
        {"interval 0", [&] { timer.SetInterval(0); }, false},
        {"interval back", [&] { timer.SetInterval(20); }, true},
        {"handler removed", [&] { timer.SetOnTimer(nullptr); }, false},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(TimerInstalled(timer), step.installed) << step.what;
    }
}

TEST(Timer, FollowsIntervalChangesAndMayFreeItselfInItsHandler) {
    auto* timer = new TTimer(nullptr);
    int ticks = 0;
    timer->SetInterval(60000);
    timer->SetOnTimer([&](TObject*) {
        ++ticks;
        delete timer;
        timer = nullptr;
    });
    vktest::Pump();
    EXPECT_EQ(ticks, 0);
    timer->SetInterval(5); // replaces the minute-long timer
    EXPECT_TRUE(PumpUntil([&] { return ticks == 1; }));
    EXPECT_EQ(timer, nullptr);
}

TEST(Timer, StartsOnlyWhenTheFormIsLoaded) {
    TComponent owner(nullptr);
    owner.BeginLoading();
    auto* timer = new TTimer(&owner);
    timer->SetInterval(10);
    timer->SetOnTimer([](TObject*) {});
    EXPECT_FALSE(TimerInstalled(*timer));
    owner.EndLoading();
    EXPECT_TRUE(TimerInstalled(*timer));
    EXPECT_STREQ(timer->ClassName(), "TTimer");
}

} // namespace
