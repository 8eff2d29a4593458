// Skinned scroll bars of a wrapped window: geometry, hit test, pressing,
// repeating, dragging, and the pixels of their parts.

#include "ScrollInputFake.h"
#include "WrapperSkins.h"
#include "windows/wrappers/vkScrollBar.h"
#include "windows/wrappers/vkWrappers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vk::test {
namespace {

// A window that keeps its own scroll position and records the scroll
// messages it gets: command and position.
std::vector<std::pair<int, int>>* received = nullptr;

// Records each WM_VSCROLL's command and its position, read as signed, and moves the scroll
// position by one for a line down or up. Other commands leave the position alone, and other
// messages go to the default procedure.
LRESULT CALLBACK ScrolledProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_VSCROLL) {
        if (received)
            received->emplace_back(LOWORD(wp), short(HIWORD(wp)));
        const int pos = GetScrollPos(w, SB_VERT);
        if (LOWORD(wp) == SB_LINEDOWN)
            SetScrollPos(w, SB_VERT, pos + 1, TRUE);
        else if (LOWORD(wp) == SB_LINEUP)
            SetScrollPos(w, SB_VERT, pos - 1, TRUE);
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

// SetUp builds a 200 x 200 popup at 50, 60 with a vertical bar of range 0 to 99 and page 10. It
// installs the fake input before wrapping, so the bars' timers and cursor come from it. TearDown
// releases the wrapper before destroying its window and removes the fake last.
class SkinnedScrollBar : public testing::Test {
protected:
    TWrapperSkins skins;
    TScrollInputFake input;
    std::vector<std::pair<int, int>> scrolls;
    HWND window = nullptr;
    TvkWrapperPtr wrapper;
    TvkScrollWnd* bars = nullptr;
    // The platform's bar width, which the skinned bar is expected to take in the frame.
    int thick = GetSystemMetrics(SM_CXVSCROLL);

    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ScrolledProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VkScrolledTestWindow";
        // The result is ignored: after the first test the class already exists, and that
        // registration is used.
        RegisterClassW(&wc);
        window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VSCROLL, 50, 60, 200, 200, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        // Size, mask, min 0, max 99, page 10, position 0, track position 0.
        SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 10, 0, 0};
        SetScrollInfo(window, SB_VERT, &si, FALSE);
        received = &scrolls;
        SetScrollInput(&input);
        TvkWrapParams params;
        params.Window = window;
        params.Section = "EDIT";
        params.RecalcFrame = true;
        wrapper = CreateWrapper(TvkWrapperKind::Scroll, params);
        bars = static_cast<TvkScrollWnd*>(wrapper.get());
    }
    void TearDown() override {
        wrapper.reset();
        DestroyWindow(window);
        SetScrollInput(nullptr);
        received = nullptr;
    }
    // A point of the bar in screen coordinates, y from the window's top.
    LPARAM BarPoint(int y) const { return MAKELPARAM(50 + 200 - thick / 2, 60 + y); }
    // Presses the bar at y through the non-client button message, with the hit code of a vertical
    // bar.
    void Press(int y) { SendMessageW(window, WM_NCLBUTTONDOWN, HTVSCROLL, BarPoint(y)); }
    void Tick(UINT_PTR id) { SendMessageW(window, WM_TIMER, id, 0); }
    int Count(int command) const {
        int n = 0;
        for (const auto& s : scrolls)
            n += s.first == command;
        return n;
    }
};

TEST_F(SkinnedScrollBar, TheBarTakesItsPlaceInTheFrameAndAnswersTheHitTest) {
    ASSERT_TRUE(bars);
    RECT client{};
    GetClientRect(window, &client);
    // The bar's width comes off the client width; the height is untouched.
    EXPECT_EQ(client.right, 200 - thick);
    EXPECT_EQ(client.bottom, 200);
    const TRect bar = bars->BarRect(SB_VERT);
    EXPECT_EQ(bar.Left, 200 - thick);
    EXPECT_EQ(bar.Right, 200);
    EXPECT_EQ(bar.Top, 0);
    EXPECT_EQ(bar.Bottom, 200);
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, BarPoint(100)), HTVSCROLL);
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(60, 100)), HTCLIENT);
    const TvkBarGeometry g = bars->Geometry(SB_VERT);
    EXPECT_EQ(g.Arrow, 16);
    // The track is 200 less two 16-pixel arrows, 168; a page of 10 in a range of 100 gives 168 ×
    // 10 / 100 = 16.8, rounded to 17.
    EXPECT_EQ(g.ThumbSize, MulDivRound(10, 200 - 32, 100));
    EXPECT_EQ(g.ThumbStart, 16);
}

TEST_F(SkinnedScrollBar, HoldingAnArrowScrollsAtOnceThenRepeatsWhileOverIt) {
    // The cursor sits where the press is made, inside the bottom arrow (184 to 200), so repeat
    // ticks find it over the arrow.
    input.cursor = POINT{50 + 200 - thick / 2, 60 + 195};
    Press(195);
    EXPECT_EQ(Count(SB_LINEDOWN), 1);
    ASSERT_FALSE(input.started.empty());
    // The press scrolls once and starts a first wait of 300 ms; the tick below replaces it with a
    // 55 ms repeat.
    EXPECT_EQ(input.started.back(), std::make_pair(kScrollFirstRepeat, 300u));
    EXPECT_EQ(bars->PressedPart(), bpSecondArrow);
    Tick(kScrollFirstRepeat); // the first wait is over: the quick repeat takes its place
    EXPECT_EQ(input.started.back(), std::make_pair(kScrollRepeat, 55u));
    EXPECT_EQ(Count(SB_LINEDOWN), 2);
    Tick(kScrollRepeat);
    EXPECT_EQ(Count(SB_LINEDOWN), 3);
    input.cursor = POINT{10, 10}; // off the arrow: the repeat pauses
    Tick(kScrollRepeat);
    Tick(kScrollRepeat);
    EXPECT_EQ(Count(SB_LINEDOWN), 3);
    input.cursor = POINT{50 + 200 - thick / 2, 60 + 195};
    Tick(kScrollRepeat);
    EXPECT_EQ(Count(SB_LINEDOWN), 4);
    // Releasing sends SB_ENDSCROLL and stops the repeat timer.
    SendMessageW(window, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
    EXPECT_NE(std::find(input.stopped.begin(), input.stopped.end(), kScrollRepeat), input.stopped.end());
    EXPECT_EQ(bars->PressedPart(), bpNone);
    Tick(kScrollRepeat); // a late tick after the release scrolls nothing
    EXPECT_EQ(Count(SB_LINEDOWN), 4);
}

TEST_F(SkinnedScrollBar, DraggingTheThumbPastTheEndSendsTheLastPosition) {
    const TvkBarGeometry g = bars->Geometry(SB_VERT);
    // At position 0 the thumb spans 16 to 33, so this presses its middle, y 24: tracking starts,
    // but nothing is sent yet.
    Press(g.ThumbStart + g.ThumbSize / 2);
    EXPECT_TRUE(bars->Tracking());
    EXPECT_TRUE(scrolls.empty());
    // y 900 lies beyond the bar's end, so the position stops at the last one a page of 10 allows:
    // 99 − 10 + 1 = 90.
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(100, 900)); // far below the window
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.back(), std::make_pair(int(SB_THUMBTRACK), 90));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(100, 900));
    ASSERT_GE(scrolls.size(), 3u);
    // On release, the final position comes just before SB_ENDSCROLL.
    EXPECT_EQ(scrolls[scrolls.size() - 2], std::make_pair(int(SB_THUMBPOSITION), 90));
    EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
    EXPECT_FALSE(bars->Tracking());
}

TEST_F(SkinnedScrollBar, DisabledArrowsAndAFullPageDoNotReact) {
    // With the up arrow disabled, pressing it at y 5 sends nothing and starts no timer.
    EnableScrollBar(window, SB_VERT, ESB_DISABLE_UP);
    Press(5);
    EXPECT_TRUE(scrolls.empty());
    EXPECT_TRUE(input.started.empty());
    // The other arrow still works.
    Press(195);
    EXPECT_EQ(Count(SB_LINEDOWN), 1);
    SendMessageW(window, WM_LBUTTONUP, 0, 0);
    scrolls.clear();
    EnableScrollBar(window, SB_VERT, ESB_ENABLE_BOTH);
    // A page of 500 exceeds the range of 100, so the thumb covers the whole track.
    SCROLLINFO si{sizeof(si), SIF_PAGE | SIF_POS, 0, 0, 500, 0, 0};
    SetScrollInfo(window, SB_VERT, &si, FALSE);
    Press(100); // the thumb fills the track: nothing to page
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(SkinnedScrollBar, PartsArePaintedFromTheirSections) {
    // Position 45 is half of the last position, 90, so the thumb sits mid-track with track visible
    // on both sides.
    SetScrollPos(window, SB_VERT, 45, FALSE);
    const TvkBarGeometry g = bars->Geometry(SB_VERT);
    const int x = 200 - thick / 2;
    TvkBitmap shot = Printed(window, true);
    EXPECT_EQ(Pixel(shot, x, 4), kArrowUp);
    EXPECT_EQ(Pixel(shot, x, 196), kArrowDown);
    // The first track part lies halfway between the top arrow's end, 16, and the thumb's start;
    // the second lies halfway between the thumb's end and the bottom arrow's start, 184.
    EXPECT_EQ(Pixel(shot, x, (16 + g.ThumbStart) / 2), kBar1);
    EXPECT_EQ(Pixel(shot, x, (g.ThumbStart + g.ThumbSize + 184) / 2), kBar2);
    EXPECT_EQ(Pixel(shot, x, g.ThumbStart + g.ThumbSize / 2), kThumb);
    // Pressed, the arrow shows its pressed state.
    input.cursor = POINT{50 + x, 60 + 4};
    Press(4);
    shot = Printed(window, true);
    // The pressed arrow shows SCROLLBTNTOP's hot colour.
    EXPECT_EQ(Pixel(shot, x, 4), kArrowUpHot);
    // Released, so the bar is not left pressed when the fixture tears down.
    SendMessageW(window, WM_LBUTTONUP, 0, 0);
}

} // namespace
} // namespace vk::test
