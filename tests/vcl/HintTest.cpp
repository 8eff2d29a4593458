// Application hints: the pause, the short pause between hints, the hide
// pause, OnShowHint, cancelling, graphic controls, and a swapped hint window.
#include "DemoForm.h"

#include "vcl/vclHintWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TDemoForm;

// Checks done, then waits up to 10 ms for input and pumps messages, for at most about 5 seconds.
// It returns a final check, so a condition met on the last pass still counts.
bool PumpUntil(const std::function<bool()>& done) {
    const DWORD end = GetTickCount() + 5000;
    while (!done() && GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Pump();
    }
    return done();
}

// The hint counts as showing only if the window exists, is active, has a handle and is visible on
// screen.
bool HintShowing() {
    THintWindow* w = Application().HintWindow();
    return w && w->Active() && w->HandleAllocated() && IsWindowVisible(w->Handle());
}

// Puts the real pointer over a point of control and tells the control, as the
// platform would: the pointer must really be there or the control is left at once.
void MoveMouseTo(TControl& control, int x, int y) {
    const TPoint screen = control.ClientToScreen(TPoint{x, y});
    SetCursorPos(screen.X, screen.Y);
    // A control without its own window, such as a graphic control, gets the move through its
    // parent, with the point converted into the parent's client coordinates.
    TWinControl* window = dynamic_cast<TWinControl*>(&control);
    TPoint at{x, y};
    if (!window) {
        window = control.Parent();
        at = window->ScreenToClient(screen);
    }
    SendMessageW(window->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.X, at.Y));
}

// Restores the application's hint settings after each test.
class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pauses of 1 ms make hints appear almost at once. Ok's text has a short part before the
        // bar, and that short part is what the hint shows.
        Application().HintPause = 1;
        Application().HintShortPause = 1;
        Application().HintHidePause = 0;
        form_.Ok->SetHint("Accept|Accepts the name and closes the form");
        form_.Ok->SetShowHint(true);
        form_.Title->SetHint("The name to greet");
        form_.Title->SetShowHint(true);
        form_.Show();
        Pump();
    }
    void TearDown() override {
        // Application is shared by every test, so the hint, the handler, the window factory and
        // the pauses are all reset here.
        Application().CancelHint();
        Application().OnShowHint = nullptr;
        Application().SetHintWindowClass(nullptr);
        Application().SetShowHint(true);
        Application().HintPause = 500;
        Application().HintShortPause = 50;
        Application().HintHidePause = 2500;
    }
    TDemoForm form_{nullptr};
};

TEST_F(HintTest, ShowsTheShortHintOfTheControlUnderTheMouse) {
    MoveMouseTo(*form_.Ok, 10, 10);
    EXPECT_EQ(Application().HintControl(), form_.Ok);
    ASSERT_TRUE(PumpUntil(HintShowing));
    THintWindow* window = Application().HintWindow();
    EXPECT_EQ(window->Caption(), "Accept");
    wchar_t cls[32] = {};
    GetClassNameW(window->Handle(), cls, 32);
    EXPECT_STREQ(cls, L"THintWindow");
    EXPECT_TRUE(GetWindowLongW(window->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(GetForegroundWindow(), window->Handle()) << "a hint never takes the activation";
    RECT r;
    GetWindowRect(window->Handle(), &r);
    EXPECT_GT(r.right - r.left, 10);
    // The hint window's top edge is at or below the pointer's screen position.
    EXPECT_GE(r.top, form_.Ok->ClientToScreen(TPoint{10, 10}).Y) << "below the pointer";

    // A button press hides it and forgets the control.
    SendMessageW(form_.Ok->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(form_.Ok->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(90, 90)); // released outside: no click
    EXPECT_FALSE(HintShowing());
    EXPECT_EQ(Application().HintControl(), nullptr);
}

TEST_F(HintTest, GraphicControlsAndParentsWithoutHints) {
    MoveMouseTo(*form_.Title, 5, 5);
    ASSERT_TRUE(PumpUntil(HintShowing));
    EXPECT_EQ(Application().HintWindow()->Caption(), "The name to greet");

    // The edit has no hint and the form shows none: nothing to show.
    MoveMouseTo(*form_.NameEdit, 5, 5);
    EXPECT_EQ(Application().HintControl(), nullptr);
    EXPECT_FALSE(HintShowing());
    form_.SetHint("Form hint");
    form_.SetShowHint(true);
    MoveMouseTo(*form_.NameEdit, 6, 5);
    EXPECT_EQ(Application().HintControl(), &form_) << "the nearest parent with a hint";
}

TEST_F(HintTest, OnShowHintMayChangeOrRefuseAndTheHidePauseEnds) {
    // A 1 ms hide pause lets the shown hint vanish quickly. The handler refuses the first request
    // and allows the second, with its text changed to "Changed".
    Application().HintHidePause = 1;
    int asked = 0;
    Application().OnShowHint = [&](std::string& text, bool& canShow, THintInfo& info) {
        ++asked;
        EXPECT_EQ(info.HintControl, form_.Ok);
        EXPECT_EQ(text, "Accept");
        text = "Changed";
        canShow = asked > 1;
    };
    MoveMouseTo(*form_.Ok, 10, 10);
    ASSERT_TRUE(PumpUntil([&] { return asked == 1; }));
    Pump();
    EXPECT_FALSE(HintShowing()) << "refused";
    // Cancelling and moving to a new point starts a second request.
    Application().CancelHint();
    MoveMouseTo(*form_.Ok, 11, 10);
    ASSERT_TRUE(PumpUntil([&] { return asked == 2; }));
    EXPECT_EQ(Application().HintWindow()->Caption(), "Changed");
    EXPECT_TRUE(PumpUntil([] { return !HintShowing(); })) << "the hide pause hides it";
    // Once hidden by the pause, the hint stays down while the pointer rests, though the control is
    // still remembered.
    EXPECT_EQ(Application().HintControl(), form_.Ok) << "and resting on the control does not bring it back";
}

TEST_F(HintTest, TheApplicationMakesItsHintWindowThroughTheFactory) {
    // Counts ActivateHint calls, then shows the hint as the base class does.
    struct TFancyHint : THintWindow {
        using THintWindow::THintWindow;
        int shown = 0;
        void ActivateHint(const TRect& rect, const std::string& hint) override {
            ++shown;
            THintWindow::ActivateHint(rect, hint);
        }
    };
    TFancyHint* made = nullptr;
    // The factory returns an owning unique_ptr. made keeps a plain pointer only so the test can
    // compare it and read the count.
    Application().SetHintWindowClass([&] {
        auto window = std::make_unique<TFancyHint>(nullptr);
        made = window.get();
        return window;
    });
    MoveMouseTo(*form_.Ok, 10, 10);
    ASSERT_TRUE(PumpUntil(HintShowing));
    EXPECT_EQ(Application().HintWindow(), made);
    EXPECT_EQ(made->shown, 1);

    // Switching hints off hides the hint and drops the window.
    Application().SetShowHint(false);
    EXPECT_EQ(Application().HintWindow(), nullptr);
    MoveMouseTo(*form_.Ok, 12, 10);
    EXPECT_EQ(Application().HintControl(), nullptr);
}

TEST_F(HintTest, AFreedHintControlIsForgotten) {
    MoveMouseTo(*form_.Ok, 10, 10);
    ASSERT_TRUE(PumpUntil(HintShowing));
    // Ok is deleted directly, and the Application must drop it as its hint control and hide the
    // hint.
    delete form_.Ok;
    form_.Ok = nullptr;
    EXPECT_EQ(Application().HintControl(), nullptr);
    EXPECT_FALSE(HintShowing());
}

} // namespace
