// The change notifier: a change reaches the handler on the user-interface
// thread, no thread runs without a handler, and a notifier destroyed while
// changes keep arriving (or by its own handler) ends without a deadlock.
#include "controls/shell/vkShellChangeNotifier.h"

#include "ShellFixture.h"

#include <atomic>
#include <thread>

using namespace vk;
using namespace vktest;

namespace {

// Makes and removes a file in a folder until told to stop.
class TChurn {
public:
    explicit TChurn(const TTempFolderTree& folders)
        : worker_([this, &folders] {
              for (int n = 0; !stop_; ++n) {
                  const std::wstring name = L"beta\\churn" + std::to_wstring(n % 4) + L".txt";
                  folders.Write(name, "x");
                  folders.Remove(name);
              }
          }) {}
    ~TChurn() {
        stop_ = true;
        worker_.join();
    }
    TChurn(const TChurn&) = delete;
    TChurn& operator=(const TChurn&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

using ShellNotifierTest = ShellFormTest;

TEST_F(ShellNotifierTest, AChangeReachesTheHandlerOnTheUserInterfaceThread) {
    TvkShellChangeNotifier notifier(nullptr);
    EXPECT_EQ(notifier.Root(), "C:\\");
    EXPECT_TRUE(notifier.WatchSubTree());
    EXPECT_EQ(notifier.NotifyFilters(), unsigned(nfFileNameChange | nfDirNameChange));
    notifier.SetRoot(folders.Root());
    EXPECT_FALSE(notifier.Watching()) << "no handler, no thread";
    int changes = 0;
    DWORD thread = 0;
    notifier.SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, &notifier);
        thread = GetCurrentThreadId();
        ++changes;
    });
    EXPECT_TRUE(notifier.Watching());
    folders.Write(L"deep.txt", "deep");
    EXPECT_TRUE(PumpUntil([&] { return changes > 0; }));
    EXPECT_EQ(thread, GetCurrentThreadId());
    // Another folder: changes in the old one no longer count.
    notifier.SetWatchSubTree(false);
    notifier.SetRoot(folders.Path(L"beta"));
    PumpUntil([] { return false; }, 200);
    changes = 0;
    folders.Write(L"alpha\\other.txt", "x");
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(changes, 0);
    folders.Write(L"beta\\here.txt", "x");
    EXPECT_TRUE(PumpUntil([&] { return changes > 0; }));
    notifier.SetOnChange(nullptr);
    EXPECT_FALSE(notifier.Watching());
}

TEST_F(ShellNotifierTest, DestroyedWhileChangesKeepArrivingItEndsWithoutDeadlock) {
    const TChurn churn(folders);
    int changes = 0;
    for (int i = 0; i < 100; ++i) {
        auto notifier = std::make_unique<TvkShellChangeNotifier>(nullptr);
        notifier->SetRoot(folders.Path(L"beta"));
        notifier->SetOnChange([&](TObject*) { ++changes; });
        // Sometimes right away, sometimes while a hand-over is waiting.
        if (i % 2)
            PumpUntil([] { return false; }, 20);
        else
            Sleep(5);
        notifier.reset();
    }
    EXPECT_GT(changes, 0) << "changes did arrive meanwhile";
}

TEST_F(ShellNotifierTest, ANotifierFreedByItsOwnHandlerEnds) {
    const TChurn churn(folders);
    for (int i = 0; i < 10; ++i) {
        auto* notifier = new TvkShellChangeNotifier(nullptr);
        bool freed = false;
        notifier->SetRoot(folders.Path(L"beta"));
        notifier->SetOnChange([&freed, notifier](TObject*) {
            if (!freed) {
                freed = true;
                delete notifier;
            }
        });
        EXPECT_TRUE(PumpUntil([&] { return freed; }));
    }
}

} // namespace
