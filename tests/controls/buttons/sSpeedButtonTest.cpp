// Speed buttons: states through the parent's mouse routing, what shows
// through their transparent corners, the drop-down part and its menu, the
// colour chooser with the system's colour dialog, the repeating button.
#include "controls/buttons/sBitBtn.h"
#include "controls/buttons/sSpeedButton.h"

#include "../../framework/SkinnedProbes.h"
#include "../../vcl/LaterAction.h"
#include "vcl/vclApplication.h"
#include "vcl/vclImageList.h"
#include "vcl/vclMenus.h"
#include "vcl/vclTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

using namespace vk;
using namespace vk::test;
using vktest::ShowingSystemDialog;
using vktest::TLater;

namespace {

// Border colour of each painted state of the flat probe skin, indexed by state: 0 normal, 1 hot, 2
// pressed. PaintedState turns a cache pixel back into that index.
constexpr TColor kStateBorder[3] = {kBorder0, kBorder1, 0x606060};

// Each test gets a shown 320 x 200 form with the flat skins active. Every control a test makes has
// the form as owner and parent.
class SpeedButtonTest : public testing::Test {
protected:
    // Declared before form, so it is built before any control and destroyed after the form, since
    // members are destroyed in reverse order.
    TFlatSkins skins;
    std::unique_ptr<TForm> form;

    void SetUp() override {
        // A global switch, set before any control exists and cleared only in TearDown once the
        // form is gone, so it holds for the whole life of every control a test makes.
        FadingDisabled = true;
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 320, 200);
        form->Show();
    }
    void TearDown() override {
        form.reset();
        FadingDisabled = false;
    }
    // Makes a T with the form as owner and parent, then applies the rectangle's size. For example,
    // Bounds(20, 20, 60, 26) gives Left 20, Top 20, Width 60 and Height 26.
    template <class T = TsSpeedButton>
    T* Make(TRect bounds) {
        auto* b = new T(form.get());
        b->SetParent(form.get());
        b->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return b;
    }
    void Paint() {
        // RDW_ALLCHILDREN invalidates the buttons along with the form, and RDW_UPDATENOW paints
        // them before returning. ProcessMessages then runs whatever that painting posted.
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    }
    static TColor CacheAt(TsSpeedButton& b, int x, int y) {
        // Flushes GDI's batched calls for this thread, so the drawing has reached the cache bitmap
        // before its pixel is read.
        GdiFlush();
        return PixelAt(*b.SkinData()->Cache(), x, y);
    }
    // Forces the cache to be rebuilt, paints, then looks up the border pixel at (x, 2) in
    // kStateBorder. It returns -1 when no state matches. Row and column 2 lie just past the skin's
    // transparent key corner, which covers pixels 0 and 1, so the real border is read. For
    // example, a hot button gives kBorder1 there and so 1.
    int PaintedState(TsSpeedButton& b, int x = 2) {
        b.SkinData()->BackgroundChanged = true;
        Paint();
        const TColor border = CacheAt(b, x, 2);
        for (int s = 0; s < 3; ++s)
            if (border == kStateBorder[s])
                return s;
        return -1;
    }
    // A mouse message as the parent routes it to the control under the cursor.
    static void Mouse(TsSpeedButton& b, UINT message, int x, int y) {
        // Perform hands the message straight to the control, as the parent does for the control
        // under the cursor. wParam carries MK_LBUTTON only for the press, because on the release
        // the button is already up. lParam packs the client coordinates.
        b.Perform(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }
};

TEST_F(SpeedButtonTest, MouseAndGroupStates) {
    TsSpeedButton* button = Make(Bounds(20, 20, 60, 26));
    ASSERT_TRUE(button->SkinData()->IsSkinnedNow());
    EXPECT_EQ(PaintedState(*button), 0);
    // Sent directly, as the parent sends it when the cursor enters the control. No real mouse
    // movement is involved.
    button->Perform(CM_MOUSEENTER);
    EXPECT_EQ(PaintedState(*button), 1) << "hot under the mouse";
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Mouse(*button, WM_LBUTTONDOWN, 5, 5);
    EXPECT_EQ(PaintedState(*button), 2) << "pressed while held";
    Mouse(*button, WM_LBUTTONUP, 5, 5);
    // The click comes from the release over the button, not from the press.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(PaintedState(*button), 1);
    button->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(PaintedState(*button), 0);

    // Grouped: down stays pressed; another of the group takes it over.
    TsSpeedButton* other = Make(Bounds(100, 20, 60, 26));
    // Both buttons share group 1, so pressing one down must raise the other.
    button->SetGroupIndex(1);
    other->SetGroupIndex(1);
    button->SetDown(true);
    EXPECT_EQ(PaintedState(*button), 2);
    other->SetDown(true);
    EXPECT_EQ(PaintedState(*button), 0) << "the group's change repaints it";
    EXPECT_EQ(PaintedState(*other), 2);
}

TEST_F(SpeedButtonTest, TransparentCornersShowTheSiblingUnderneath) {
    // A skinned graphic sibling in its own colour, half under the button.
    auto* under = new TProbeGraphic(form.get());
    // The sibling covers form pixels 10 to 50 on both axes. The button covers 30 to 90 across and
    // 30 to 56 down, so only its top-left part lies over the sibling.
    under->SetBounds(10, 10, 40, 40);
    TsSpeedButton* button = Make(Bounds(30, 30, 60, 26));
    Paint();
    ASSERT_TRUE(under->SkinData()->IsSkinnedNow());
    ASSERT_TRUE(button->SkinData()->IsSkinnedNow());
    // The button's top-left key corner lies over the sibling, its right ones do not.
    EXPECT_EQ(CacheAt(*button, 0, 0), kProbeNormal) << "the sibling shows through";
    EXPECT_NE(CacheAt(*button, 59, 0), kProbeNormal);
    EXPECT_EQ(CacheAt(*button, 2, 2), kBorder0) << "the border itself stays";
    // And on the screen, where the parent painted both.
    HDC dc = GetDC(form->Handle());
    // GetPixel returns a COLORREF. Masking to the low 24 bits keeps only the colour. Form pixel
    // (30, 30) is the button's top-left corner.
    EXPECT_EQ(TColor(GetPixel(dc, 30, 30) & 0xFFFFFF), kProbeNormal);
    ReleaseDC(form->Handle(), dc);

    // A sibling above the button (after it in the order) is not painted into it.
    under->BringToFront();
    button->SkinData()->BackgroundChanged = true;
    Paint();
    EXPECT_NE(CacheAt(*button, 0, 0), kProbeNormal);
}

// A menu that notes where and in which state it was asked to show, without
// showing: a real popup menu would wait for the user.
class TNotingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    // Gets the screen position the button asks for. Popup only reports it and runs no menu loop,
    // so the press returns at once.
    std::function<void(int, int)> Shown;
    void Popup(int x, int y) override {
        if (Shown)
            Shown(x, y);
    }
};

TEST_F(SpeedButtonTest, DropDownPartOpensTheMenuPressed) {
    TsSpeedButton* button = Make(Bounds(20, 20, 80, 26));
    button->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    TNotingMenu menu(form.get());
    button->SetDropdownMenu(&menu);
    int popups = 0, clicks = 0, stateDuring = -1, arrowDuring = -1;
    POINT where{};
    menu.Shown = [&](int x, int y) {
        ++popups;
        where = POINT{x, y};
        stateDuring = button->ButtonState();
        GdiFlush();
        // The test takes the drop-down part to be the rightmost 16 pixels of the 80-wide button. x
        // = 80 - 16 + 2 = 66 reads that part's border two pixels in and checks it against the
        // pressed border.
        arrowDuring = CacheAt(*button, 80 - 16 + 2, 2) == kStateBorder[2] ? 2 : 0;
    };
    // No OnClick: a press anywhere opens the menu.
    Mouse(*button, WM_LBUTTONDOWN, 5, 5);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(stateDuring, 2) << "pressed while the menu shows";
    EXPECT_EQ(arrowDuring, 2) << "the drop-down part painted pressed";
    // Client (20, 47) is the button's left edge, one pixel below its bottom at 20 + 26. It is
    // converted to screen coordinates as Popup receives them.
    POINT expected{20, 20 + 26 + 1};
    ClientToScreen(form->Handle(), &expected);
    EXPECT_EQ(where.x, expected.x);
    EXPECT_EQ(where.y, expected.y) << "under the button's bottom-left corner";
    EXPECT_FALSE(button->DroppedDown());
    EXPECT_EQ(PaintedState(*button), 0) << "up again afterwards";

    // With OnClick: the main part clicks, the drop-down part opens the menu.
    button->OnClick = [&](TObject*) { ++clicks; };
    Mouse(*button, WM_LBUTTONDOWN, 5, 5);
    Mouse(*button, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popups, 1);
    // x = 75 falls in the drop-down part (64 to 79), so the press opens the menu instead of
    // clicking.
    Mouse(*button, WM_LBUTTONDOWN, 80 - 5, 5);
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(clicks, 1);

    // The menu freed before the button: nothing dangles.
    button->SetDropdownMenu(nullptr);
    {
        // The menu is freed while the button still refers to it. The button must notice this and
        // report no menu afterwards.
        auto* gone = new TNotingMenu(form.get());
        button->SetDropdownMenu(gone);
        delete gone;
    }
    EXPECT_EQ(button->DropdownMenu(), nullptr);
}

TEST_F(SpeedButtonTest, SeparatorAndDividerPaintNoButton) {
    TsSpeedButton* separator = Make(Bounds(20, 20, 8, 26));
    separator->SetButtonStyle(TToolButtonStyle::tbsSeparator);
    Paint();
    // (2, 2) is where a normal button's border would be, and (4, 13) is the middle of the 8 x 26
    // separator.
    EXPECT_NE(CacheAt(*separator, 2, 2), kBorder0) << "no border";
    EXPECT_NE(CacheAt(*separator, 4, 13), kProbeNormal) << "no face";
}

// TColor is 0x00BBGGRR, so blue sits in bits 16 to 23. The test accepts blue of at least 0xF0 with
// red and green under 8, allowing for rounding in the blend.
bool IsGlyphBlue(TColor c) { return (c >> 16) >= 0xF0 && (c & 0xFF) < 8 && ((c >> 8) & 0xFF) < 8; }

TEST_F(SpeedButtonTest, DrawOverBorderPutsTheBorderOnTop) {
    auto* bit = new TsBitBtn(form.get());
    bit->SetParent(form.get());
    bit->SetBounds(20, 80, 120, 40);
    TsSpeedButton* speed = Make(Bounds(160, 80, 120, 40));
    // Opaque blue over nearly the whole button (not a whole multiple of its
    // height, so it stays one frame).
    TBitmap glyph(118, 38);
    // Fills every pixel with 0xFF0000FF: opaque, with only the blue channel set. That leaves a
    // one-pixel gap on each side of the 120 x 40 button.
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 118; ++x)
            glyph.Image().Row32(y)[x] = 0xFF0000FFu;
    bit->SetGlyph(&glyph);
    speed->SetGlyph(&glyph);
    ASSERT_EQ(bit->NumGlyphs(), 1);
    // When drawn over the border, the glyph covers (2, 2) inside the border. Otherwise kBorder0 is
    // painted on top there. The centre (60, 20) stays blue in both cases.
    for (bool over : {true, false}) {
        bit->SetDrawOverBorder(over);
        speed->SetDrawOverBorder(over);
        bit->SkinData()->BackgroundChanged = true;
        speed->SkinData()->BackgroundChanged = true;
        Paint();
        GdiFlush();
        const TColor bitCorner = PixelAt(*bit->SkinData()->Cache(), 2, 2), speedCorner = CacheAt(*speed, 2, 2);
        EXPECT_EQ(IsGlyphBlue(bitCorner), over) << "bit button, over " << over << ": " << bitCorner;
        EXPECT_EQ(IsGlyphBlue(speedCorner), over) << "speed button, over " << over << ": " << speedCorner;
        if (!over) {
            EXPECT_EQ(bitCorner, kBorder0) << "the border on top";
            EXPECT_EQ(speedCorner, kBorder0);
        }
        EXPECT_TRUE(IsGlyphBlue(CacheAt(*speed, 60, 20))) << "the face stays in the middle";
    }
}

// Loading from form data ends in Loaded, which a test reaches through this.
class TLoadedBitBtn : public TsBitBtn {
public:
    using TsBitBtn::TsBitBtn;
    void FinishLoading() { Loaded(); }
};

TEST_F(SpeedButtonTest, GlyphChangesRepaintAndAListPictureReplacesAStoredGlyph) {
    auto* bit = new TLoadedBitBtn(form.get());
    bit->SetParent(form.get());
    bit->SetBounds(20, 80, 120, 40);
    TBitmap glyph(118, 38);
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 118; ++x)
            glyph.Image().Row32(y)[x] = 0xFF0000FFu;
    bit->SetGlyph(&glyph);
    Paint();
    GdiFlush();
    ASSERT_TRUE(IsGlyphBlue(PixelAt(*bit->SkinData()->Cache(), 60, 20)));
    bit->SetGlyph(nullptr); // no forced rebuild: the change itself asks for one
    Paint();
    GdiFlush();
    // With no glyph, the middle shows the plain face colour again.
    EXPECT_EQ(PixelAt(*bit->SkinData()->Cache(), 60, 20), kProbeNormal) << "the cleared glyph is gone";

    TImageList images(nullptr, 16, 16);
    images.Add(TBitmap(16, 16));
    bit->SetGlyph(&glyph);
    bit->SetImages(&images);
    bit->SetImageIndex(0);
    // Runs Loaded after the image list and index are set. That is the point where a stored glyph
    // gives way to the list's picture.
    bit->FinishLoading();
    EXPECT_TRUE(bit->Glyph().Empty()) << "the list's picture is used, the stored glyph dropped";
    // Detaches the local list before it goes out of scope, because the button lives on with the
    // form until TearDown.
    bit->SetImages(nullptr);
}

// The colour dialog's red, green and blue fields.
constexpr int kRedField = 706, kGreenField = 707, kBlueField = 708;

TEST_F(SpeedButtonTest, ColorSelectAsksForAColourAndKeepsIt) {
    auto* select = Make<TsColorSelect>(Bounds(20, 20, 40, 26));
    select->SetColorValue(0x00FF00);
    const TvkBitmap& glyph = select->Glyph().Image();
    ASSERT_EQ(glyph.Width(), 15);
    ASSERT_EQ(glyph.Height(), 15);
    // SwapRB puts the stored pixel into TColor's channel order before comparing. (7, 7) is the
    // centre of the 15 x 15 block.
    EXPECT_EQ(SwapRB(glyph.Row32(7)[7]) & 0xFFFFFF, 0x00FF00u) << "a block of the colour";
    EXPECT_EQ(SwapRB(glyph.Row32(0)[0]) & 0xFFFFFF, std::uint32_t(clFuchsia)) << "corners in the transparent colour";
    EXPECT_EQ(SwapRB(glyph.Row32(14)[14]) & 0xFFFFFF, std::uint32_t(clFuchsia));

    int changes = 0, clicks = 0;
    select->OnChange = [&](TObject*) { ++changes; };
    select->OnClick = [&](TObject*) { ++clicks; };
    {
        // Runs later, while Click waits on the colour dialog. It reports false until it finds the
        // system dialog, then types 10, 20 and 30 into the fields and posts IDOK so the dialog
        // handles it in its own loop.
        TLater choose([] {
            HWND dialog = ShowingSystemDialog();
            if (!dialog)
                return false;
            SetDlgItemInt(dialog, kRedField, 10, FALSE);
            SetDlgItemInt(dialog, kGreenField, 20, FALSE);
            SetDlgItemInt(dialog, kBlueField, 30, FALSE);
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        // The choice is checked right after this returns, so the dialog has closed by then. The
        // TLater ends with this scope.
        select->Click();
    }
    EXPECT_EQ(select->ColorValue(), TColor(RGB(10, 20, 30)));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1) << "the click runs after the choice";
    EXPECT_EQ(SwapRB(select->Glyph().Image().Row32(7)[7]) & 0xFFFFFF, std::uint32_t(RGB(10, 20, 30)));
    {
        // Types 200 into red and then cancels. Neither the colour nor the change count may move.
        TLater cancel([] {
            HWND dialog = ShowingSystemDialog();
            if (!dialog)
                return false;
            SetDlgItemInt(dialog, kRedField, 200, FALSE);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        select->Click();
    }
    EXPECT_EQ(select->ColorValue(), TColor(RGB(10, 20, 30))) << "a cancelled dialog keeps the colour";
    EXPECT_EQ(changes, 1);
    // The glyph's width follows the image width setting.
    select->SetImgWidth(9);
    EXPECT_EQ(select->Glyph().Width(), 9);
}

TEST_F(SpeedButtonTest, TimerButtonRepeatsAfter400ThenEvery100Ms) {
    auto* button = Make<TsTimerSpeedButton>(Bounds(20, 20, 22, 22));
    EXPECT_TRUE(button->AllowTimer());
    using clock = std::chrono::steady_clock;
    std::vector<clock::time_point> clicks;
    button->OnClick = [&](TObject*) { clicks.push_back(clock::now()); };
    const auto pressed = clock::now();
    Mouse(*button, WM_LBUTTONDOWN, 5, 5);
    EXPECT_TRUE(button->Repeating());
    // Pumps messages for 760 ms so the repeat timer can fire. With repeats at 400 ms and then
    // every 100 ms, this leaves room for repeats near 400, 500, 600 and 700 ms. The assertion asks
    // for only three clicks to allow for timer delays. Sleep(2) keeps the loop from spinning.
    while (clock::now() - pressed < std::chrono::milliseconds(760)) {
        Application().ProcessMessages();
        Sleep(2);
    }
    Mouse(*button, WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(button->Repeating());
    const std::size_t held = clicks.size();
    ASSERT_GE(held, 3u) << "a first repeat and at least one more, then the release's click";
    const auto ms = [](clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    // The bounds of 390 to 600 ms and 85 to 250 ms leave slack for timer resolution and a busy
    // machine.
    EXPECT_GE(ms(clicks[0] - pressed), 390) << "the first repeat waits 400 ms";
    EXPECT_LE(ms(clicks[0] - pressed), 600);
    EXPECT_GE(ms(clicks[1] - clicks[0]), 85) << "then every 100 ms";
    EXPECT_LE(ms(clicks[1] - clicks[0]), 250);
    const auto released = clock::now();
    // Three repeat intervals of pumping after the release, to catch any repeat still pending.
    while (clock::now() - released < std::chrono::milliseconds(300))
        Application().ProcessMessages();
    EXPECT_EQ(clicks.size(), held) << "released: no more repeats";

    // With the timer off, a press starts no repeating. Only the release's click is counted.
    button->SetAllowTimer(false);
    clicks.clear();
    Mouse(*button, WM_LBUTTONDOWN, 5, 5);
    EXPECT_FALSE(button->Repeating());
    Mouse(*button, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SpeedButtonTest, AButtonFreedByItsOwnClickIsNotTouchedAgain) {
    auto* button = Make<TsTimerSpeedButton>(Bounds(20, 20, 22, 22));
    bool freed = false;
    // The first repeat's click frees the button while its own timer handling is still running.
    button->OnClick = [&](TObject*) {
        delete button;
        freed = true;
    };
    Mouse(*button, WM_LBUTTONDOWN, 5, 5);
    const auto start = std::chrono::steady_clock::now();
    // Bounded by two seconds, so a missing repeat fails the test instead of hanging it.
    while (!freed && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
        Application().ProcessMessages();
    EXPECT_TRUE(freed) << "freed by its first repeat";
    // After the free, the form still repaints. This shows the freed button is neither painted nor
    // left registered with its parent.
    Paint();
}

} // namespace
