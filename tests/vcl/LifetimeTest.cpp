// Threads that synchronise with a modal loop, handle counts over many forms,
// and the screenshot of the demo form.
#include "DemoForm.h"

#include "vcl/vclApplication.h"
#include "vcl/vclThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

using namespace vk;
using vktest::TDemoForm;

class TWorker : public TThread {
public:
    explicit TWorker(TButton* button) : button_(button) {}
    std::atomic<int> uiThreadCalls{0};
    DWORD callThread = 0;

protected:
    void Execute() override {
        // Waits until the form is modal, then touches it from the user-interface thread.
        while (!Terminated() && !ready)
            Sleep(1);
        Synchronize([this] {
            callThread = GetCurrentThreadId();
            ++uiThreadCalls;
        });
        Synchronize([this] { SendMessageW(button_->Handle(), BM_CLICK, 0, 0); });
    }

public:
    std::atomic<bool> ready{false};

private:
    TButton* button_;
};

TEST(Thread, SynchronizeRunsOnTheUiThreadWhileItSitsInAModalLoop) {
    TDemoForm form(nullptr);
    TWorker worker(form.Ok);
    form.OnShow = [&](TObject*) { worker.ready = true; };
    worker.Start();
    EXPECT_EQ(form.ShowModal(), mrOk);
    worker.WaitFor();
    EXPECT_EQ(worker.uiThreadCalls, 1);
    EXPECT_EQ(worker.callThread, GetCurrentThreadId());
    EXPECT_FALSE(worker.FatalException());
}

TEST(Thread, AnExceptionInASynchronizedCallReachesTheWorker) {
    struct TThrower : TThread {
        bool caught = false;
        void Execute() override {
            try {
                Synchronize([] { throw std::runtime_error("boom"); });
            } catch (const std::runtime_error&) {
                caught = true;
            }
        }
    } thrower;
    thrower.Start();
    thrower.WaitFor(); // keeps running synchronized calls while it waits
    EXPECT_TRUE(thrower.caught);
}

TEST(Handles, CountsStayFlatOverTwoHundredForms) {
    // Windows of this thread, counted directly: the platform's own USER
    // count is not available everywhere.
    auto windows = [] {
        int n = 0;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM data) -> BOOL {
                ++*reinterpret_cast<int*>(data);
                EnumChildWindows(
                    w, [](HWND, LPARAM d) -> BOOL { return ++*reinterpret_cast<int*>(d), TRUE; }, data);
                return TRUE;
            },
            LPARAM(&n));
        return n;
    };
    auto counts = [] {
        return std::pair{GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                         GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
    };
    auto cycle = [] {
        auto* form = new TDemoForm(nullptr);
        form->Show();
        form->Canvas();
        UpdateWindow(form->Handle());
        form->Title->SetCaption("changed");
        form->Font().SetSize(11);
        vk::Application().ProcessMessages();
        delete form;
    };
    for (int i = 0; i < 5; ++i) // classes, stock objects and caches settle first
        cycle();
    const auto before = counts();
    const int windowsBefore = windows();
    for (int i = 0; i < 200; ++i)
        cycle();
    EXPECT_EQ(windows(), windowsBefore);
    const auto after = counts();
    // FIXME: Wine answers 0 here; the GDI count is checked on Windows only.
    EXPECT_LE(after.first, before.first + 5) << "GDI objects";
    EXPECT_LE(after.second, before.second + 5) << "USER objects";
}

// Shows the demo form for a screenshot; runs only when asked for with
// --gtest_also_run_disabled_tests --gtest_filter=Screenshot.*
TEST(Screenshot, DISABLED_ShowDemoForm) {
    TDemoForm form(nullptr);
    form.Show();
    const DWORD end = GetTickCount() + 8000;
    while (GetTickCount() < end) {
        vk::Application().ProcessMessages();
        Sleep(20);
    }
}

} // namespace
