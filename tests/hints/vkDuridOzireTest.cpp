// The hint manager under Wine: the alpha hint window replaces the
// application's, appears after the hint pause, is layered with the
// template's alpha, points the way its place asks, fades in 31 steps, hides
// after PauseHide, draws from the skin's hint section, shows HTML and frames,
// and gives the application's own window back when it steps down.
#include "HintFixture.h"

#include "vcl/vclForm.h"

namespace {

using namespace vk;
using namespace vk::test;

bool Blue(std::uint32_t p) { return (p >> 24) == 255 && (p & 0xFF) > 150 && ((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90; }
bool Red(std::uint32_t p) { return (p >> 24) == 255 && ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90; }

using HintManager = HintFixture;

// A ring channel as the layered window gets it: multiplied by the ring's alpha.
std::uint32_t Premultiplied(std::uint32_t channel) { return ((channel & 0xFF) * kRingAlpha + 127) / 255; }

TEST_F(HintManager, ALayeredHintAppearsAfterThePauseWithTheTemplatesAlpha) {
    Application().HintPause = 300;
    hints->SetAnimated(false);
    MoveMouseTo(*target, 100, 50);
    EXPECT_FALSE(HintShowing()) << "not before the pause";
    ASSERT_TRUE(PumpUntil(HintShowing));
    TvkCustomHintWindow* window = AlphaHintWindow();
    ASSERT_NE(window, nullptr) << "the manager's window, not the application's own";
    EXPECT_EQ(TsDuridOzire::Current(), hints);
    HWND h = window->Handle();
    EXPECT_TRUE(GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrW(h, GWL_STYLE) & WS_BORDER);
    EXPECT_NE(GetForegroundWindow(), h);
    EXPECT_EQ(window->Tag(), -98);
    EXPECT_EQ(window->Caption(), "Template hint");

    // One picture at full opacity, the size of the window.
    ASSERT_EQ(opacities, std::vector<int>{255});
    const TRect r = WindowRect(h);
    ASSERT_EQ(picture.Width(), r.Width());
    ASSERT_EQ(picture.Height(), r.Height());
    // Below-right: the pointer corner at the cursor.
    const TPoint cursor = target->ClientToScreen(TPoint{100, 50});
    EXPECT_EQ(r.Left, cursor.X);
    EXPECT_EQ(r.Top, cursor.Y);
    // The transparent corner, the ring at its alpha (premultiplied), the text
    // in the template's font colour on the opaque centre.
    EXPECT_EQ(Pixel(picture, 0, 0), 0u);
    EXPECT_EQ(Pixel(picture, picture.Width() - 1, picture.Height() - 1), 0u);
    const std::uint32_t ring = Pixel(picture, 4, picture.Height() / 2);
    EXPECT_EQ(ring >> 24, kRingAlpha);
    EXPECT_EQ((ring >> 16) & 0xFF, Premultiplied(kRingDefault >> 16));
    EXPECT_GT(Count(Rect(8, 8, picture.Width() - 8, picture.Height() - 8), Blue), 10) << "the text";
    EXPECT_EQ(Count(Rect(0, 0, picture.Width(), 3), Blue), 0) << "no text over the ring";
}

TEST_F(HintManager, FadesInThirtyOneStepsOfEightMilliseconds) {
    ASSERT_TRUE(ShowHint());
    EXPECT_EQ(waits, std::vector<unsigned>(31, 8u));
    ASSERT_EQ(opacities.size(), 32u);
    EXPECT_EQ(opacities.front(), 0);
    EXPECT_EQ(opacities.back(), 255);
    for (std::size_t i = 1; i < opacities.size(); ++i) {
        EXPECT_GE(opacities[i] - opacities[i - 1], 8) << i;
        EXPECT_LE(opacities[i] - opacities[i - 1], 9) << i;
    }
    // Shown again while visible: no second fade.
    opacities.clear();
    Application().ActivateHint(target->ClientToScreen(TPoint{110, 50}));
    EXPECT_EQ(opacities, std::vector<int>{255});
}

TEST_F(HintManager, FromTheSkinsHintSectionWithItsShapeAndTransparency) {
    hints->SetUseSkinData(true);
    ASSERT_TRUE(ShowHint());
    TvkCustomHintWindow* window = AlphaHintWindow();
    ASSERT_TRUE(window->FromSkin());
    // Transparency 50: the fade ends at 127.5, rounded.
    ASSERT_EQ(opacities.size(), 32u);
    EXPECT_TRUE(opacities.back() == 127 || opacities.back() == 128) << opacities.back();
    // The border's keyed 2 x 2 corners are outside; the border and the
    // section's colour opaque; the text in the section's font colour.
    EXPECT_EQ(Pixel(picture, 0, 0), 0u);
    EXPECT_EQ(Pixel(picture, 1, 1), 0u);
    EXPECT_EQ(Pixel(picture, 2, 2), 0xFF000000u | SwapRB(kBorder0));
    EXPECT_EQ(Pixel(picture, 6, 6), 0xFF000000u | SwapRB(kHintSkinColor));
    EXPECT_GT(Count(Rect(8, 8, picture.Width() - 8, picture.Height() - 8), Red), 5);
    // The window takes the same shape, and a shadow.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window->Handle(), region), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 5, 5));
    DeleteObject(region);
    EXPECT_TRUE(GetClassLongPtrW(window->Handle(), GCL_STYLE) & CS_DROPSHADOW);

    // A section the skin lacks: "EDIT" serves.
    hints->SetSkinSection("NOSUCHSECTION");
    ASSERT_TRUE(ShowHint());
    EXPECT_EQ(Pixel(picture, picture.Width() / 2, 2), 0xFF000000u | SwapRB(kEditColor));
    // Back to the template, the region and shadow go.
    hints->SetUseSkinData(false);
    ASSERT_TRUE(ShowHint());
    EXPECT_FALSE(AlphaHintWindow()->FromSkin());
    EXPECT_FALSE(GetClassLongPtrW(AlphaHintWindow()->Handle(), GCL_STYLE) & CS_DROPSHADOW);
}

TEST_F(HintManager, ANonClientPaintGivesASizedSkinHintTheShapeOfItsNewSize) {
    hints->SetUseSkinData(true);
    ASSERT_TRUE(ShowHint());
    TvkCustomHintWindow* window = AlphaHintWindow();
    ASSERT_TRUE(window->FromSkin());
    const TRect before = WindowRect(window->Handle());
    const int w = before.Width() + 37, h = before.Height() + 23;
    SetWindowPos(window->Handle(), nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window->Handle(), WM_NCPAINT, 1, 0);

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(window->Handle(), region), COMPLEXREGION);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.right, w);
    EXPECT_EQ(box.bottom, h);
    // The keyed 2 x 2 corners sit at the new corners; the old ones are inside now.
    struct Probe { int x, y; bool inside; };
    for (const Probe p : {Probe{w - 1, h - 1, false}, Probe{w - 2, 0, false}, Probe{0, h - 2, false},
                          Probe{w - 3, h - 3, true}, Probe{before.Width() - 1, before.Height() - 1, true}})
        EXPECT_EQ(bool(PtInRegion(region, p.x, p.y)), p.inside) << p.x << "," << p.y;
    DeleteObject(region);

    // A template hint keeps no region, whatever paints its frame.
    hints->SetUseSkinData(false);
    ASSERT_TRUE(ShowHint());
    SendMessageW(AlphaHintWindow()->Handle(), WM_NCPAINT, 1, 0);
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(AlphaHintWindow()->Handle(), none), ERROR);
    DeleteObject(none);
}

TEST_F(HintManager, NearTheBottomRightCornerItOpensAboveLeftWithThatCornersPicture) {
    hints->SetAnimated(false);
    form->SetBounds(1280 - 250, 1024 - 150, 250, 150);
    target->SetBounds(form->ClientWidth() - 200, form->ClientHeight() - 100, 200, 100);
    Application().ProcessMessages();
    ASSERT_TRUE(ShowHint(195, 95));
    TvkCustomHintWindow* window = AlphaHintWindow();
    EXPECT_EQ(window->Direction(), 3);
    const TRect r = WindowRect(window->Handle()), monitor = MonitorOf(window->Handle());
    const TPoint cursor = target->ClientToScreen(TPoint{195, 95});
    EXPECT_LE(r.Right, cursor.X);
    EXPECT_LT(r.Bottom, cursor.Y);
    EXPECT_GE(r.Left, monitor.Left);
    EXPECT_GE(r.Top, monitor.Top);
    // The ring is the right-bottom picture's.
    EXPECT_EQ((Pixel(picture, 4, picture.Height() / 2) >> 8) & 0xFF, Premultiplied(kRingRightBottom >> 8));

    // Without a picture for that corner the default one serves.
    hints->Templates().Items(0)->Img_RightBottom.ClearImage();
    ASSERT_TRUE(ShowHint(195, 95));
    EXPECT_EQ(AlphaHintWindow()->Direction(), 3);
    EXPECT_EQ((Pixel(picture, 4, picture.Height() / 2) >> 16) & 0xFF, Premultiplied(kRingDefault >> 16));
}

TEST_F(HintManager, StaysInsideTheMonitorNearEveryEdge) {
    hints->SetAnimated(false);
    hints->SetMaxWidth(300);
    target->SetHint("A hint long enough to need some room on the screen, wrapped at three hundred pixels");
    ASSERT_TRUE(ShowHint());
    HWND window = AlphaHintWindow()->Handle();
    const TRect monitor = MonitorOf(window);
    for (int x : {monitor.Left, monitor.Left + 5, (monitor.Left + monitor.Right) / 2, monitor.Right - 5, monitor.Right - 1})
        for (int y : {monitor.Top, monitor.Top + 5, (monitor.Top + monitor.Bottom) / 2, monitor.Bottom - 5, monitor.Bottom - 1}) {
            Application().ActivateHint(TPoint{x, y});
            const TRect r = WindowRect(window);
            EXPECT_GE(r.Left, monitor.Left) << x << "," << y;
            EXPECT_GE(r.Top, monitor.Top) << x << "," << y;
            EXPECT_LE(r.Right, monitor.Right) << x << "," << y;
            EXPECT_LE(r.Bottom, monitor.Bottom) << x << "," << y;
            EXPECT_EQ(r.Width(), picture.Width());
        }
}

// Where the tall letters of "MMMMMMMM....." stand in the text's ink: the
// gap between the ink's left edge and the first tall column, and between the
// last tall column and the ink's right edge. Tall ink is ink in the upper
// half of the text's height: the letters have it, the full stops do not.
struct TvkInkSides { int Left = -1, Right = -1; };
TvkInkSides TallInkSides(const TvkBitmap& picture, const std::function<bool(std::uint32_t)>& ink) {
    int x0 = picture.Width(), x1 = -1, y0 = picture.Height(), y1 = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (ink(picture.Row32(y)[x]))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0)
        return {};
    int t0 = x1, t1 = x0;
    for (int y = y0; y < (y0 + y1) / 2; ++y)
        for (int x = x0; x <= x1; ++x)
            if (ink(picture.Row32(y)[x]))
                t0 = std::min(t0, x), t1 = std::max(t1, x);
    return {t0 - x0, x1 - t1};
}

TEST_F(HintManager, TheTextReadsInItsControlsOrder) {
    hints->SetAnimated(false);
    target->SetHint("MMMMMMMM.....");
    // On the template's opaque white centre anything not white is text.
    const auto ink = [](std::uint32_t p) { return (p >> 24) == 255 && (p & 0xFFFFFF) != kFill; };
    struct Case { const char* name; bool html; bool skin; };
    for (const Case c : {Case{"template", false, false}, Case{"html", true, false}, Case{"skin", false, true}}) {
        hints->SetHTMLMode(c.html);
        hints->SetUseSkinData(c.skin);
        const auto text = c.skin ? std::function<bool(std::uint32_t)>(Red) : std::function<bool(std::uint32_t)>(ink);
        for (const bool rtl : {false, true}) {
            const LONG_PTR ex = GetWindowLongPtrW(target->Handle(), GWL_EXSTYLE);
            SetWindowLongPtrW(target->Handle(), GWL_EXSTYLE, rtl ? ex | WS_EX_RTLREADING : ex & ~LONG_PTR(WS_EX_RTLREADING));
            ASSERT_TRUE(ShowHint()) << c.name;
            const TvkInkSides sides = TallInkSides(picture, text);
            ASSERT_GE(sides.Left, 0) << c.name;
            // Left to right the stops follow the letters; right to left they
            // end the line on its left.
            if (rtl)
                EXPECT_GT(sides.Left, sides.Right + 6) << c.name;
            else
                EXPECT_GT(sides.Right, sides.Left + 6) << c.name;
        }
    }
}

TEST_F(HintManager, MaxWidthWrapsAndZeroMeansTheScreensWidth) {
    hints->SetAnimated(false);
    target->SetHint("a long hint of many words that would wrap at a hundred and twenty pixels "
                                           "but may use the whole width of the screen when the width is zero");
    ASSERT_TRUE(ShowHint());
    const int narrow = picture.Width();
    EXPECT_LE(narrow, 120 + 16);
    hints->SetMaxWidth(0);
    ASSERT_TRUE(ShowHint());
    EXPECT_GT(picture.Width(), 400);
    EXPECT_LT(picture.Height(), 60) << "one line";
}

TEST_F(HintManager, HidesAfterPauseHide) {
    hints->SetAnimated(false);
    hints->SetPauseHide(150);
    EXPECT_EQ(Application().HintHidePause, 150) << "at once";
    ASSERT_TRUE(ShowHint());
    EXPECT_TRUE(PumpUntil([] { return !HintShowing(); }));
    EXPECT_EQ(Application().HintControl(), target) << "resting on the control brings nothing back";
}

TEST_F(HintManager, HtmlHintsKeepTheTemplatesShape) {
    hints->SetAnimated(false);
    hints->SetHTMLMode(true);
    target->SetHint("<b>Bold</b><br><font color=#FF0000 size=12>Red</font>");
    ASSERT_TRUE(ShowHint());
    EXPECT_GT(Count(Rect(0, 0, picture.Width(), picture.Height()), Red), 10);
    EXPECT_GT(Count(Rect(0, 0, picture.Width(), picture.Height()), Blue), 10) << "the template's font colour";
    EXPECT_EQ(Pixel(picture, 0, 0), 0u);
    // Hostile markup draws what it can and never fails the hint.
    target->SetHint("<font size=100000>" + std::string(3000, 'W') + "<font size=abc>x");
    ASSERT_TRUE(ShowHint());
    const TRect r = WindowRect(AlphaHintWindow()->Handle()), monitor = MonitorOf(AlphaHintWindow()->Handle());
    EXPECT_LE(r.Width(), monitor.Width());
    EXPECT_LE(r.Height(), monitor.Height());
}

TEST_F(HintManager, AnEmptyTemplatePictureDrawsTheTextAlone) {
    hints->SetAnimated(false);
    TvkHintTemplate* t = hints->Templates().Items(0);
    t->ImageDefault.ClearImage();
    t->Img_RightBottom.ClearImage();
    ASSERT_TRUE(ShowHint());
    const int all = picture.Width() * picture.Height();
    const int opaque = Count(Rect(0, 0, picture.Width(), picture.Height()), [](std::uint32_t p) { return (p >> 24) == 255; });
    EXPECT_GT(Count(Rect(0, 0, picture.Width(), picture.Height()), Blue), 10);
    EXPECT_LT(opaque, all / 2) << "only where the text is";
    EXPECT_EQ(Pixel(picture, 0, 0) >> 24, 0u);
}

// A frame that tells when it is freed.
class TWatchedFrame : public TFrame {
public:
    TWatchedFrame(bool& freed) : TFrame(nullptr), freed_(freed) {}
    ~TWatchedFrame() override { freed_ = true; }

private:
    bool& freed_;
};

TEST_F(HintManager, AFrameFromOnShowHintIsShownAndFreed) {
    hints->SetAnimated(false);
    bool freed = false;
    int asked = 0;
    hints->OnShowHint = [&](std::string& text, bool& canShow, THintInfo& info, TFrame*& frame) {
        ++asked;
        EXPECT_EQ(text, "Template hint");
        EXPECT_TRUE(canShow);
        EXPECT_EQ(info.HintControl, target);
        EXPECT_EQ(frame, nullptr);
        auto* made = new TWatchedFrame(freed);
        made->SetBounds(0, 0, 60, 24);
        made->SetColor(0x00FF00);
        frame = made;
    };
    ASSERT_TRUE(ShowHint());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(freed) << "freed once painted";
    EXPECT_EQ(hints->HintFrame(), nullptr);
    EXPECT_EQ(picture.Width(), 60 + 16);
    EXPECT_EQ(picture.Height(), 24 + 16);
    EXPECT_EQ(Pixel(picture, 8 + 30, 8 + 12), 0xFF00FF00u) << "the frame's colour";

    // Refused: the frame goes at once and nothing shows.
    freed = false;
    hints->OnShowHint = [&](std::string&, bool& canShow, THintInfo&, TFrame*& frame) {
        frame = new TWatchedFrame(freed);
        canShow = false;
    };
    Application().CancelHint();
    MoveMouseTo(*target, 90, 40);
    PumpUntil([&] { return freed; });
    EXPECT_TRUE(freed);
    EXPECT_FALSE(HintShowing());
}

TEST_F(HintManager, SteppingDownGivesTheApplicationsOwnWindowBack) {
    hints->SetAnimated(false);
    hints->SetActive(false);
    EXPECT_EQ(TsDuridOzire::Current(), nullptr);
    ASSERT_TRUE(ShowHint());
    EXPECT_EQ(AlphaHintWindow(), nullptr);
    wchar_t cls[32] = {};
    GetClassNameW(Application().HintWindow()->Handle(), cls, 32);
    EXPECT_STREQ(cls, L"THintWindow");
    EXPECT_TRUE(opacities.empty());
    hints->SetActive(true);
    ASSERT_TRUE(ShowHint());
    EXPECT_NE(AlphaHintWindow(), nullptr);

    // Freed, it takes its window with it.
    form.reset();
    hints = nullptr;
    EXPECT_EQ(TsDuridOzire::Current(), nullptr);
    EXPECT_EQ(Application().HintWindow(), nullptr);
}

TEST_F(HintManager, ATaggedManagerNeverInstallsItself) {
    TComponent holder(nullptr);
    holder.BeginLoading();
    auto* copy = new TsDuridOzire(&holder);
    copy->SetTag(-98);
    holder.EndLoading();
    EXPECT_EQ(TsDuridOzire::Current(), hints) << "the first manager stays";
    copy->Assign(hints);
    EXPECT_EQ(copy->Templates().Count(), 1);
    EXPECT_EQ(copy->TemplateName(), "rings");
    EXPECT_EQ(&copy->CurrentTemplate(), copy->Templates().Items(0));
    copy->SetActive(true);
    EXPECT_EQ(TsDuridOzire::Current(), hints);
}

TEST_F(HintManager, LoadedSetsTheApplicationsPauses) {
    TComponent holder(nullptr);
    holder.BeginLoading();
    auto* other = new TsDuridOzire(&holder);
    other->SetPauseHide(1234);
    other->SetSkinSection("");
    Application().HintPause = 1;
    holder.EndLoading();
    EXPECT_EQ(Application().HintHidePause, 1234);
    EXPECT_EQ(Application().HintPause, 500);
    EXPECT_EQ(Application().HintShortPause, 200);
    EXPECT_EQ(other->SkinSection(), "HINT");
    EXPECT_EQ(TsDuridOzire::Current(), other) << "the last one installed serves";
}

} // namespace
