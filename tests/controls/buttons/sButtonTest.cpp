/*
 * Tests skinned push, bit and speed buttons under the flat skin. The checks cover which state (0
 * normal, 1 hot, 2 pressed) is painted as mouse, keys, Down and Default change; a quick click
 * keeping the pressed look while fading is on; the window region cut by rounded corners; fallbacks
 * between image indexes; where images, glyphs and captions are placed; and that a thousand skin
 * switches leave window and GDI object counts unchanged. ButtonOnAForm puts the button under test
 * on a form beside a second button that holds the focus, and the fixtures below it add state and
 * pixel readers.
 */
#include "controls/buttons/sBitBtn.h"
#include "controls/buttons/sButton.h"
#include "controls/buttons/sSpeedButton.h"

#include "../../framework/SkinnedProbes.h"
#include "../../vcl/ThreadWindows.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"
#include "vcl/vclImageList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// The border's colour at (2, 2) of each frame of the flat skin tells the state painted.
constexpr TColor kStateBorder[3] = {kBorder0, kBorder1, 0x606060};

// A button that notes the state and time of every content paint.
class TWatchedButton : public TsButton {
    VK_CLASS(TWatchedButton, TsButton)
public:
    using TsButton::TsButton;
    // One entry per PaintContent call: the state painted and when the paint began, so tests can
    // check order and how long a look stayed.
    struct TPaint {
        int State;
        std::chrono::steady_clock::time_point At;
    };
    std::vector<TPaint> Paints;

protected:
    // The paint is recorded before the base paints, so At is the moment the paint started.
    void PaintContent(TvkBitmap& cache, int state) override {
        Paints.push_back({state, std::chrono::steady_clock::now()});
        TsButton::PaintContent(cache, state);
    }
};


// A form with the button under test (120 wide, height as given) and another
// button that keeps the focus unless a case takes it: a focused button shows hot.
template <class TButtonKind>
class ButtonOnAForm : public testing::Test {
protected:
    // The height depends on the fixture: 32 for push buttons, 40 for bit buttons, and the pixel
    // positions in the glyph tests are worked out from 40.
    explicit ButtonOnAForm(int height) : height_(height) {}
    TFlatSkins skins;
    std::unique_ptr<TForm> form;
    TButtonKind* button = nullptr;
    TsButton* elsewhere = nullptr;

    void SetUp() override {
        FadingDisabled = true; // each state painted at once unless a case fades
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 320, 200);
        button = new TButtonKind(form.get());
        button->SetParent(form.get());
        button->SetBounds(20, 30, 120, height_);
        elsewhere = new TsButton(form.get());
        elsewhere->SetParent(form.get());
        elsewhere->SetBounds(200, 30, 80, 32);
        form->Show();
        elsewhere->SetFocus();
        Paint();
    }
    void TearDown() override {
        FadingDisabled = false;
        form.reset();
    }
    // Setting BackgroundChanged forces the cached image to be rebuilt. RDW_UPDATENOW with
    // RDW_ALLCHILDREN paints the form and the button before this call returns.
    void Paint() {
        button->SkinData()->BackgroundChanged = true;
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    }

private:
    int height_;
};

class ButtonTest : public ButtonOnAForm<TWatchedButton> {
protected:
    ButtonTest() : ButtonOnAForm(32) {}
    // The caption is set after the base setup and painted again, so every case starts with a cache
    // that shows it.
    void SetUp() override {
        ButtonOnAForm::SetUp();
        button->SetCaption("Save");
        Paint();
    }
    // The state the cached image shows, from its border.
    int PaintedState() {
        // Any invalidation left by the last message is painted first, so the cache is current. -1
        // means there is no image, and -2 means a border colour that belongs to no state; both
        // stay apart from the valid states 0 to 2 in a failure.
        UpdateWindow(button->Handle());
        const TvkBitmap* cache = button->SkinData()->Cache();
        if (!cache || cache->Empty())
            return -1;
        GdiFlush();
        // For example, a border equal to kBorder1 returns 1, hot.
        const TColor border = PixelAt(*cache, 2, 2);
        for (int s = 0; s < 3; ++s)
            if (border == kStateBorder[s])
                return s;
        return -2;
    }
    // Packs x into the low word and y into the high word, as mouse messages carry them.
    LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
};

TEST_F(ButtonTest, MouseMovesThroughTheStates) {
    ASSERT_TRUE(button->SkinData()->IsSkinnedNow());
    EXPECT_EQ(PaintedState(), 0);
    SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, At(10, 10));
    EXPECT_EQ(PaintedState(), 1) << "hot under the mouse";
    SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    EXPECT_EQ(PaintedState(), 2) << "pressed";
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    SendMessageW(button->Handle(), WM_LBUTTONUP, 0, At(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(PaintedState(), 1) << "released inside: hot again";
    // The button stays hot after the mouse leaves, because the click gave it the focus. It only
    // goes back to 0 once the focus moves to elsewhere.
    button->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(PaintedState(), 1) << "left, but the click gave it the focus";
    elsewhere->SetFocus();
    EXPECT_EQ(PaintedState(), 0) << "left and without the focus";
}

TEST_F(ButtonTest, DownDefaultAndSpaceRaiseTheState) {
    button->SetDown(true);
    EXPECT_EQ(PaintedState(), 2);
    SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, At(10, 10));
    button->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(PaintedState(), 2) << "Down whatever the mouse does";
    button->SetDown(false);
    EXPECT_EQ(PaintedState(), 0);

    // The background is marked changed and the button invalidated, so the default look is painted
    // anew rather than read from the old cache.
    button->SetDefault(true);
    button->SkinData()->BackgroundChanged = true;
    InvalidateRect(button->Handle(), nullptr, FALSE);
    EXPECT_EQ(PaintedState(), 1) << "the default button shows hot";
    button->SetDefault(false);

    // The button takes the focus first, so the Space key messages are handled as a press on it.
    button->SetFocus();
    SendMessageW(button->Handle(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(PaintedState(), 2) << "Space presses";
    SendMessageW(button->Handle(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(PaintedState(), 1) << "released, still focused";
}

TEST_F(ButtonTest, AQuickClickShowsThePressedLookForAMoment) {
    button->SetFocus(); // a press that moves the focus repaints at once instead
    UpdateWindow(button->Handle());
    // Only mouse down and up animate. If the move still started a fade, EndFade finishes it at
    // once, so the press fades from a complete hot image.
    button->SetAnimatEvents(AnimatEvent(aeMouseDown) | AnimatEvent(aeMouseUp));
    // Fading is switched back on for this case only; TearDown turns it off again.
    FadingDisabled = false;
    SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, At(10, 10));
    if (auto& timer = button->SkinData()->FadeTimer)
        EndFade(timer, *button->SkinData());
    UpdateWindow(button->Handle()); // the hot look in the cache: a fade starts from it
    SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    ASSERT_TRUE(button->SkinData()->FadeTimer) << "the press fades";
    // The list is cleared after the press, so only the paints caused by the release are recorded.
    button->Paints.clear();
    const auto released = std::chrono::steady_clock::now();
    SendMessageW(button->Handle(), WM_LBUTTONUP, 0, At(10, 10));
    const auto after = std::chrono::steady_clock::now();
    ASSERT_FALSE(button->Paints.empty());
    EXPECT_EQ(button->Paints.front().State, 2) << "the pressed look is painted first";
    // The first paint after the release is the pressed look, and it is held at least 29 ms before
    // WM_LBUTTONUP returns.
    EXPECT_GE(after - button->Paints.front().At, std::chrono::milliseconds(29)) << "and kept";
    EXPECT_GE(after - released, std::chrono::milliseconds(29));
}

TEST_F(ButtonTest, RoundedCornersShapeTheWindowAndShrinkingRepaintsTheParent) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(button->Handle(), region), ERROR) << "a region from the skin's corners";
    // On the 120 x 32 button the corners (0, 0) and (119, 31) are cut away, while (2, 2) and the
    // centre (60, 16) stay inside.
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 119, 31));
    EXPECT_TRUE(PtInRegion(region, 2, 2));
    EXPECT_TRUE(PtInRegion(region, 60, 16));
    DeleteObject(region);

    // The form is painted and then validated, so any update area left afterwards comes from the
    // shrink alone.
    UpdateWindow(form->Handle());
    ValidateRect(form->Handle(), nullptr);
    button->SetBounds(20, 30, 80, 24);
    UpdateWindow(button->Handle());
    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(form->Handle(), &dirty, FALSE)) << "the parent repaints where the old border was";
    // The old bottom-right pixel was (20 + 119, 30 + 31) = (139, 61), and the parent must repaint
    // out to there.
    EXPECT_GE(dirty.right, 20 + 119);
    EXPECT_GE(dirty.bottom, 30 + 31);

    // No skin: the standard frame, no region.
    skins.manager->SetActive(false);
    Paint();
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR when the window has no region.
    EXPECT_EQ(GetWindowRgn(button->Handle(), none), ERROR);
    DeleteObject(none);
    skins.manager->SetActive(true);
}

TEST_F(ButtonTest, ImageIndexesFallBackToTheNormalOne) {
    TImageList images(nullptr, 16, 16);
    for (int i = 0; i < 5; ++i)
        images.Add(TBitmap(16, 16));
    button->SetImages(&images);
    button->SetImageIndex(2);
    button->SetHotImageIndex(7);
    button->SetPressedImageIndex(4);
    // With five images: hot index 7 is beyond the list and falls back to the normal index 2;
    // pressed uses 4; disabled uses 3 when it is set and 2 when it is -1.
    const struct {
        int State;
        bool Enabled;
        int DisabledIndex;
        int Expected;
    } cases[] = {
        {0, true, -1, 2},
        {1, true, -1, 2}, // hot index beyond the list
        {2, true, -1, 4},
        {0, false, 3, 3},
        {0, false, -1, 2},
    };
    for (const auto& c : cases) {
        button->SetEnabled(c.Enabled);
        button->SetDisabledImageIndex(c.DisabledIndex);
        EXPECT_EQ(button->ImageIndexForState(c.State), c.Expected) << c.State << c.Enabled << c.DisabledIndex;
    }
    button->SetEnabled(true);
    button->SetImageIndex(9);
    // An index outside the list has nothing to fall back to, so the result is -1 rather than
    // another index.
    EXPECT_EQ(button->ImageIndexForState(0), -1) << "an index outside the list draws no image";
    button->SetImages(nullptr);
}

TEST_F(ButtonTest, ImageAndCaptionPlaces) {
    TImageList images(nullptr, 16, 16);
    images.Add(TBitmap(16, 16));
    button->SetImages(&images);
    button->SetImageIndex(0);
    button->ImageMargins().SetLeft(3);
    // The vertical centre is (32 - 16) / 2 = 8, and the left edge is the margin of 3 plus 6,
    // giving 9.
    EXPECT_EQ(button->ImageRect(0), Bounds(3 + 6, (32 - 16) / 2, 16, 16)) << "left, centred";
    EXPECT_EQ(button->ImageRect(2), Bounds(3 + 6 + 1, (32 - 16) / 2 + 1, 16, 16)) << "pressed moves by one";
    button->SetImageAlignment(TImageAlignment::iaRight);
    // Right alignment with a right margin of 0 puts the right edge at 120 - 6 = 114.
    EXPECT_EQ(button->ImageRect(0).Right, 120 - 0 - 6);
    button->SetImageAlignment(TImageAlignment::iaCenter);
    // Centred: (120 - 16) / 2 = 52.
    EXPECT_EQ(button->ImageRect(0).Left, (120 - 16) / 2);
    button->SetImages(nullptr);
    button->SetStyle(TButtonStyle::bsCommandLink);
    // With no image list, a command link still reserves a 32 x 32 image at (9, 6).
    EXPECT_EQ(button->ImageRect(0), Bounds(3 + 6, 6, 32, 32)) << "a command link keeps 32 x 32";
}

TEST(ButtonHandlesSoak, ThousandSkinSwitchesKeepWindowsAndGdiObjectsFlat) {
    FadingDisabled = true;
    TFlatSkins skins;
    TForm form(&Application());
    form.SetBounds(0, 0, 640, 480);
    // Push, bit and speed buttons: windows with regions, and graphic controls.
    for (int i = 0; i < 100; ++i) {
        // i % 3 cycles through the kinds: 34 push buttons, 33 bit buttons and 33 speed buttons.
        TControl* b = i % 3 == 0 ? static_cast<TControl*>(new TsButton(&form))
                      : i % 3 == 1 ? static_cast<TControl*>(new TsBitBtn(&form))
                                   : static_cast<TControl*>(new TsSpeedButton(&form));
        b->SetParent(&form);
        // Ten to a row, 62 pixels apart across and 40 down.
        b->SetBounds(5 + (i % 10) * 62, 5 + (i / 10) * 40, 60, 30);
        b->SetCaption("B" + std::to_string(i));
    }
    form.Show();
    // A switch repaints the windowed buttons at once; the graphic ones paint
    // with their parent, and now and then everything is painted again.
    auto cycle = [&](int i) {
        skins.manager->SetSkinName(i % 2 ? "Other" : "Flat");
        if (i % 50 == 0)
            RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    };
    // The warm-up makes every cache once. The counts are taken only after it, so any change over
    // the 1000 switches is growth, not first-time creation.
    for (int i = 0; i < 4; ++i)
        cycle(i); // every cache and region made once
    // And every caption painted again from its memo: a caption that comes
    // back from the memo leaves the canvas's brush made for the layout in
    // place instead of making it again on each paint.
    cycle(0);
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows();
    for (int i = 0; i < 1000; ++i)
        cycle(i);
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    FadingDisabled = false;
}

class BitBtnTest : public ButtonOnAForm<TsBitBtn> {
protected:
    BitBtnTest() : ButtonOnAForm(40) {}
    // GdiFlush completes pending GDI drawing before the cache pixel is read.
    TColor CacheAt(int x, int y) {
        GdiFlush();
        return PixelAt(*button->SkinData()->Cache(), x, y);
    }
};

// Every pixel has alpha 0x80, so no pixel is opaque and the glyph draws with a transparent colour
// instead. Glyph column 12 lies in the red half, and column 2 lies in the green half, where the
// background kProbeNormal shows through.
TEST_F(BitBtnTest, AGlyphWithoutOpaquePixelsDrawsWithItsTransparentColour) {
    // Half-transparent everywhere: no real alpha. Its bottom-left colour (green) is the transparent one.
    TBitmap glyph(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            glyph.Image().Row32(y)[x] = x < 8 ? 0x8000FF00u : 0x80FF0000u;
    button->SetGlyph(&glyph);
    button->SetCaption("");
    Paint();
    ASSERT_TRUE(button->SkinData()->IsSkinnedNow());
    // The 16 x 16 glyph is centred: (120 - 16) / 2 = 52, (40 - 16 + 1) / 2 = 12.
    EXPECT_EQ(CacheAt(52 + 12, 12 + 4), TColor(0x0000FF)) << "red drawn whole, not half";
    EXPECT_EQ(CacheAt(52 + 2, 12 + 4), kProbeNormal) << "green is the transparent colour";
}

TEST_F(BitBtnTest, AlphaGlyphsBlendGrayAndFollowTheState) {
    TBitmap glyph(32, 16); // two frames: red, then blue, both opaque
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            glyph.Image().Row32(y)[x] = x < 16 ? 0xFFFF0000u : 0xFF0000FFu;
    button->SetGlyph(&glyph);
    button->SetNumGlyphs(2);
    button->SetCaption("");
    Paint();
    // The centre of the 16 x 16 frame, which starts at (52, 12).
    const int gx = 52 + 8, gy = 12 + 8;
    EXPECT_EQ(CacheAt(gx, gy), TColor(0x0000FE)) << "frame 0 at full alpha";
    button->SetBlend(100);
    Paint();
    // Blend 100 makes the glyph fully see-through, leaving the background.
    EXPECT_EQ(CacheAt(gx, gy), kProbeNormal) << "Blend 100 lets everything through";
    button->SetBlend(0);
    button->SetGrayed(true);
    Paint();
    const TColor gray = CacheAt(gx, gy);
    // A gray pixel has red and green within 3 of each other.
    EXPECT_NEAR(int(gray & 0xFF), int((gray >> 8) & 0xFF), 3) << "gray in the normal state";
    button->SetGrayed(false);
    button->SetDown(true);
    Paint();
    // Pressed shows frame 1 moved by one pixel, so it is sampled at (61, 21); bits 16 to 23 of a
    // TColor hold blue.
    EXPECT_EQ(CacheAt(gx + 1, gy + 1) >> 16, 0xFEu) << "pressed: the second (blue) frame, moved by one";
}

TEST_F(BitBtnTest, GlyphAndCaptionFollowTheLayout) {
    TBitmap glyph(16, 16);
    button->SetGlyph(&glyph);
    button->SetCaption("Go");
    button->SetMargin(4);
    button->SetSpacing(3);
    button->SetAlignment(TAlignment::taLeftJustify);
    // The 1 x 1 bitmap only supplies a canvas with the button's font, so Places can measure the
    // caption.
    TBitmap scratch(1, 1);
    TCanvas& canvas = scratch.Canvas();
    canvas.Font().Assign(&button->Font());
    TButtonPlaces places = button->Places(canvas, 0);
    // A margin of 4 puts the glyph at x = 4, and the caption starts after the glyph and the
    // spacing: 4 + 16 + 3 = 23.
    EXPECT_EQ(places.GlyphPos.X, 4);
    EXPECT_EQ(places.CaptionRect.Left, 4 + 16 + 3);
    button->SetLayout(TButtonLayout::blGlyphTop);
    places = button->Places(canvas, 0);
    EXPECT_EQ(places.GlyphPos.X, (120 - 16 + 1) / 2);
    EXPECT_LT(places.GlyphPos.Y, places.CaptionRect.Top);
    button->SetReflected(true);
    // Reflection lifts the glyph by 16 / 6, which is 2 in integer division.
    EXPECT_EQ(button->Places(canvas, 0).GlyphPos.Y, places.GlyphPos.Y - 16 / 6) << "lifted for its mirror";
}

} // namespace
