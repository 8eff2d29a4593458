// Threads that synchronise with a modal loop, handle counts over many forms,
// and the screenshot of the demo form.
#include "DemoForm.h"
#include "ThreadWindows.h"

#include "vcl/vclApplication.h"
#include "vcl/vclCoolBar.h"
#include "vcl/vclDateTimePicker.h"
#include "vcl/vclGdi.h"
#include "vcl/vclHotKey.h"
#include "vcl/vclImageList.h"
#include "vcl/vclLabeledEdit.h"
#include "vcl/vclMonthCalendar.h"
#include "vcl/vclThread.h"
#include "vcl/vclValueListEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>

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

using vktest::ThreadWindows;

TEST(Handles, CountsStayFlatOverTwoHundredForms) {
    auto windows = ThreadWindows;
    auto cycle = [] {
        auto* form = new TDemoForm(nullptr);
        form->Show();
        form->Canvas();
        UpdateWindow(form->Handle());
        form->Title->SetCaption("changed");
        form->Font().SetSize(11);
        form->SetColor(clWindow);
        auto* picture = new TBitmap(8, 8);
        picture->Canvas().Brush().SetColor(clRed);
        picture->Canvas().FillRect(Rect(0, 0, 8, 8));
        form->Canvas().Draw(0, 0, *picture);
        auto* images = new TImageList(form, 8, 8);
        images->Add(*picture);
        delete picture;
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        vk::Application().ProcessMessages();
        delete form;
    };
    for (int i = 0; i < 5; ++i) // classes, stock objects and caches settle first
        cycle();
    const int gdiBefore = LiveGdiObjects();
    const DWORD platformGdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    const int windowsBefore = windows();
    for (int i = 0; i < 200; ++i)
        cycle();
    EXPECT_EQ(windows(), windowsBefore);
    EXPECT_EQ(LiveGdiObjects(), gdiBefore) << "GDI objects held by the layer";
    // Where the platform counts (Windows; Wine answers 0) its count must stay flat too.
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), platformGdiBefore + 5) << "GDI objects";
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore + 5) << "USER objects";
}

// The layer's count sees a leaked object of every kind its owners hold, so
// the test above fails on a leak even where the platform does not count.
TEST(Handles, TheLayersCountSeesEachKindOfObject) {
    struct Case {
        const char* what;
        std::function<std::function<void()>()> leak; // makes the object, returns how to free it
    } cases[] = {
        {"font", [] { auto* f = new TFont; f->Handle(); return std::function<void()>([f] { delete f; }); }},
        {"brush", [] { auto* b = new TBrush; b->Handle(); return std::function<void()>([b] { delete b; }); }},
        {"pen", [] { auto* p = new TPen; p->Handle(); return std::function<void()>([p] { delete p; }); }},
        {"bitmap", [] { auto* b = new TBitmap(4, 4); return std::function<void()>([b] { delete b; }); }},
        {"bitmap canvas", [] {
             auto* b = new TBitmap(4, 4);
             b->Canvas().Handle();
             return std::function<void()>([b] { delete b; });
         }},
        {"image list", [] {
             auto* l = new TImageList(nullptr, 4, 4);
             l->Handle();
             return std::function<void()>([l] { delete l; });
         }},
    };
    for (const Case& c : cases) {
        const int before = LiveGdiObjects();
        auto free = c.leak();
        EXPECT_GT(LiveGdiObjects(), before) << c.what;
        free();
        EXPECT_EQ(LiveGdiObjects(), before) << c.what;
    }
}

// Pickers, calendars, value lists and cool bars leave no window or GDI
// object behind, however they were changed and in whichever order they go.
TEST(Handles, CountsStayFlatOverTheLaterControls) {
    TImageList pictures(nullptr, 16, 16);
    auto cycle = [&pictures] {
        auto* form = new TForm(nullptr);
        form->SetBounds(0, 0, 500, 400);
        form->Show();
        auto* edit = new TLabeledEdit(form);
        edit->SetParent(form);
        edit->EditLabel()->SetCaption("Label");
        edit->SetLabelPosition(TLabelPosition::lpLeft);
        auto* key = new THotKey(form);
        key->SetParent(form);
        key->SetHotKey(TShortCut(scCtrl | 'H'));
        auto* picker = new TDateTimePicker(form);
        picker->SetParent(form);
        picker->SetShowCheckbox(true);
        picker->SetKind(TDateTimeKind::dtkTime);
        auto* calendar = new TMonthCalendar(form);
        calendar->SetParent(form);
        calendar->SetWeekNumbers(true);
        auto* list = new TValueListEditor(form);
        list->SetParent(form);
        list->Strings().SetText("A=1\r\nB=2\r\n");
        auto* bar = new TCoolBar(form);
        bar->SetParent(form);
        bar->SetImages(&pictures);
        auto* inBand = new TEdit(form);
        bar->Bands().Add()->SetControl(inBand);
        bar->Bands().Add()->SetText("Two");
        bar->SetVertical(true);
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        vk::Application().ProcessMessages();
        delete inBand; // before its bar
        delete edit->EditLabel();
        delete form;
    };
    cycle();
    cycle();
    const int gdiBefore = LiveGdiObjects();
    const int windowsBefore = ThreadWindows();
    for (int i = 0; i < 20; ++i)
        cycle();
    EXPECT_EQ(ThreadWindows(), windowsBefore);
    EXPECT_EQ(LiveGdiObjects(), gdiBefore);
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
