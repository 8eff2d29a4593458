// Not a test: the cost of announcing a skin to a form with 200 skinned
// receivers, per receiver. Run with --gtest_also_run_disabled_tests.

#include "SkinReceivers.h"
#include "framework/sMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace vk;
using namespace vk::test;

TEST(AnnounceMeasure, DISABLED_TimePerReceiver) {
    constexpr int kReceivers = 200, kRounds = 200;
    // Receivers compare the message's LParam with this address, so they log only commands sent for
    // this manager.
    static const int manager = 0;
    TSkinLog log;
    auto form = std::make_unique<TLoggingForm>(log, "form");
    form->SetBounds(0, 0, 800, 600);
    for (int i = 0; i < kReceivers; ++i) {
        if (i % 2)
            new TSkinnedPanel(form.get(), log, "panel", &manager);
        else
            new TSkinnedGraphic(form.get(), log, "graphic", &manager);
    }
    form->HandleNeeded();
    TMessage m = SkinMessage(SkinCommand::SetNewSkin, reinterpret_cast<LPARAM>(&manager));
    // The warm-up broadcast keeps first-time costs out of the timed rounds; the log is cleared
    // afterwards so the count covers only those rounds.
    BroadcastToAllForms(m); // warm up
    log.Entries.clear();
    // Reserving keeps vector growth out of the timing: each round logs 201 entries, one per
    // receiver plus the form, so 200 rounds give 40200.
    log.Entries.reserve(std::size_t(kReceivers + 1) * kRounds);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) BroadcastToAllForms(m);
    const auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(log.Count(SkinCommand::SetNewSkin), (kReceivers + 1) * kRounds);
    // The time is divided by the 40000 receiver deliveries; the form's own entry is not counted.
    std::printf("announce: %.0f ns per receiver (%d receivers, %d rounds)\n", elapsed / (kReceivers * kRounds),
                kReceivers, kRounds);
}
