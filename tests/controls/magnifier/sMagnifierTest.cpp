/*
 * Tests the screen magnifier against a topmost window painted with a known pattern, placed under
 * the magnifier's lens. The tests read the lens bitmap and the window's picture directly to check
 * scale, position, clamped settings, the lens style's clear corners and that opening and closing
 * releases everything. TsMagnifier::Window() is read as one shared window that stays the same
 * across repeated opens and is null once none is shown. Pump runs the message loop for a while so
 * that painting and the magnifier's timer can happen.
 */
#include "controls/magnifier/sMagnifier.h"

#include "../../vcl/ThreadWindows.h"
#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

using namespace vk;

namespace {

void Pump(DWORD ms) {
    // At least one pass of the loop runs even when ms is 0.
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

constexpr COLORREF kLeft = RGB(220, 0, 0), kRight = RGB(0, 0, 220), kBand = RGB(0, 200, 0);
constexpr int kPatternSize = 240, kBandHeight = 10;

// A topmost window with a known pattern: red left half, blue right half and
// a green band across its middle.
LRESULT CALLBACK PatternProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        const auto fill = [dc](RECT r, COLORREF c) {
            HBRUSH b = CreateSolidBrush(c);
            FillRect(dc, &r, b);
            DeleteObject(b);
        };
        // h is the pattern's middle. The band spans h - 5 to h + 5, so rows 115..124 of the 240.
        const int h = kPatternSize / 2;
        fill(RECT{0, 0, h, kPatternSize}, kLeft);
        fill(RECT{h, 0, kPatternSize, kPatternSize}, kRight);
        fill(RECT{0, h - kBandHeight / 2, kPatternSize, h + kBandHeight / 2}, kBand);
        EndPaint(w, &ps);
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

class Magnifier : public testing::Test {
protected:
    HWND pattern = nullptr;
    std::unique_ptr<TsMagnifier> magnifier = std::make_unique<TsMagnifier>(nullptr);

    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PatternProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"vkTestPattern";
        // Every SetUp registers the class again. Once the class exists, later registrations fail
        // and the first one stays in use.
        RegisterClassW(&wc);
    }
    void TearDown() override {
        // The magnifier is released before the pattern window it was showing.
        magnifier.reset();
        if (pattern)
            DestroyWindow(pattern);
    }
    // The pattern centred on the lens, above the magnifier.
    void CoverLensWithPattern() {
        const TRect lens = TsMagnifier::Window()->LensRect();
        const int cx = (lens.Left + lens.Right) / 2, cy = (lens.Top + lens.Bottom) / 2;
        // The pattern is centred on the lens's centre, and it is shown without taking activation.
        pattern = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"vkTestPattern", L"",
                                  WS_POPUP | WS_VISIBLE, cx - kPatternSize / 2, cy - kPatternSize / 2, kPatternSize,
                                  kPatternSize, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        UpdateWindow(pattern);
        // The pump gives the pattern time to paint before anything is captured.
        Pump(40);
    }
    static COLORREF LensColor(int x, int y) {
        const TvkBitmap& lens = TsMagnifier::Window()->Lens();
        const std::uint32_t p = lens.Row32(y)[x];
        // The lens pixel is unpacked as 0xAARRGGBB. For example, 0xFFDC0000 becomes RGB(220, 0,
        // 0), which is kLeft.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Rows of the band's colour down a column of the lens.
    static int BandRows(int x) {
        int n = 0;
        for (int y = 0; y < TsMagnifier::Window()->Lens().Height(); ++y)
            n += LensColor(x, y) == kBand;
        return n;
    }
    // Where the left half's colour ends along the lens's middle row (the
    // band's edge avoided).
    static int EdgeColumn() {
        // A quarter of the way down keeps the probed row above the band across the middle.
        const int y = TsMagnifier::Window()->Lens().Height() / 4;
        int x = 0;
        while (x < TsMagnifier::Window()->Lens().Width() && LensColor(x, y) == kLeft)
            ++x;
        return x;
    }
};

TEST_F(Magnifier, ShowsTheScreenUnderItsLensStretchedByTheScale) {
    magnifier->Execute(300, 200);
    TvkMagnForm* window = TsMagnifier::Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->UsesService()) << "the platform here has no magnification service";
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    // The manager's link records the open magnifier's handle.
    EXPECT_EQ(ManagerLinks().Magnifier, window->Handle());
    CoverLensWithPattern();
    struct Case {
        int scale;
    };
    const int w = window->LensRect().Width();
    for (const Case c : {Case{2}, Case{4}, Case{8}}) {
        magnifier->SetScaling(c.scale);
        window->Refresh();
        EXPECT_EQ(window->Zoom(), c.scale);
        // (w / 4, w / 4) lies in the pattern's left half above the band, and (3w / 4, w / 4) lies
        // in its right half.
        EXPECT_EQ(LensColor(w / 4, w / 4), kLeft) << c.scale;
        EXPECT_EQ(LensColor(3 * w / 4, w / 4), kRight) << c.scale;
        // The band's 10 rows are stretched by the scale; at 4 that is about 40 rows, give or take
        // 4.
        EXPECT_NEAR(BandRows(w / 4), kBandHeight * c.scale, c.scale) << c.scale;
        EXPECT_NEAR(EdgeColumn(), w / 2, c.scale) << c.scale;
    }
    // The window's picture: the lens inside the frame, the frame's rounded
    // corners clear.
    const TvkBitmap& picture = window->Picture();
    // The picture's corner is fully zero, while the alpha halfway down at a quarter of the width
    // is fully opaque.
    EXPECT_EQ(picture.Row32(0)[0], 0u);
    EXPECT_EQ(picture.Row32(picture.Height() / 2)[picture.Width() / 4] >> 24, 255u);
}

TEST_F(Magnifier, MovingTheWindowMovesWhatItMagnifies) {
    magnifier->SetScaling(2);
    magnifier->Execute(300, 200);
    CoverLensWithPattern();
    TvkMagnForm* window = TsMagnifier::Window();
    window->Refresh();
    const int centred = EdgeColumn();
    // The window moves 40 pixels to the right, from x = 300 to 340.
    SetWindowPos(window->Handle(), nullptr, 340, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(20);
    // 40 pixels to the right: the pattern's edge now shows 80 lens pixels to the left.
    EXPECT_NEAR(EdgeColumn(), centred - 80, 3);
}

TEST_F(Magnifier, ScalingAndSizeAreKeptInTheirRanges) {
    struct Case {
        int given, scaling;
    };
    // Scaling is held to 2..16: 1 becomes 2 and 20 becomes 16, while values inside the range stay
    // as given.
    for (const Case c : {Case{1, 2}, Case{2, 2}, Case{5, 5}, Case{16, 16}, Case{20, 16}}) {
        magnifier->SetScaling(c.given);
        EXPECT_EQ(magnifier->Scaling(), c.scaling) << c.given;
    }
    magnifier->SetWidth(20);
    magnifier->SetHeight(5000);
    // Width and height are held to their ranges: 20 rises to 150 and 5000 falls to 800.
    EXPECT_EQ(magnifier->Width(), 150);
    EXPECT_EQ(magnifier->Height(), 800);
}

TEST_F(Magnifier, OpeningTwiceShowsOneWindowInFrontAndTheLensStyleHasClearCorners) {
    magnifier->Style = TvkMagnStyle::amsLens;
    magnifier->Execute();
    TvkMagnForm* first = TsMagnifier::Window();
    const HWND handle = first->Handle();
    magnifier->Hide();
    EXPECT_FALSE(IsWindowVisible(handle));
    magnifier->Execute();
    // Opening again after Hide shows the same window object with the same handle.
    EXPECT_EQ(TsMagnifier::Window(), first);
    EXPECT_EQ(first->Handle(), handle);
    EXPECT_TRUE(IsWindowVisible(handle));
    const TvkBitmap& picture = first->Picture();
    const int w = picture.Width(), h = picture.Height();
    // The corners and (20, 20) are fully transparent in the lens style, while the centre is
    // opaque.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1},
                               std::pair{20, 20}})
        EXPECT_EQ(picture.Row32(y)[x], 0u) << x << "," << y;
    EXPECT_EQ(picture.Row32(h / 2)[w / 2] >> 24, 255u);
}

TEST_F(Magnifier, OpeningAndClosingLeavesNothingBehind) {
    // The fixture's own magnifier is released first so the counts include only the loop's
    // magnifiers.
    magnifier.reset();
    const auto cycle = [](int i) {
        TsMagnifier m(nullptr);
        m.Style = i % 2 ? TvkMagnStyle::amsLens : TvkMagnStyle::amsRectangle;
        m.Execute(100 + i, 100);
        m.SetScaling(2 + i % 8);
        Pump(25); // a tick or so of its timer
        m.Hide();
    };
    // One open and close runs before the counts are taken, so what the first open creates and
    // keeps is not counted as a leak.
    cycle(0);
    const int windows = vktest::ThreadWindows();
    const int gdi = LiveGdiObjects();
    for (int i = 1; i <= 30; ++i)
        cycle(i);
    // After the last Hide no magnifier window remains, and the manager's link is cleared.
    EXPECT_EQ(TsMagnifier::Window(), nullptr);
    EXPECT_EQ(ManagerLinks().Magnifier, nullptr);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    EXPECT_EQ(LiveGdiObjects(), gdi);
}

} // namespace
