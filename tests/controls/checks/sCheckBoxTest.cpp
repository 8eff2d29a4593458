/*
 * Tests the skinned check box and radio button against the ChecksTabsSkin colours. In that skin
 * each section, state and glyph frame has its own colour, so one pixel of the control's cache
 * shows what was painted. The BoxOnAForm fixture, made for both TsCheckBox and TsRadioButton,
 * builds a form holding the box under test and a second check box that holds the focus. Its Paint
 * forces the box's cache to be rebuilt, and At reads that cache. Each case drives the box with
 * mouse and key messages sent to its window, then compares the glyph centre, a background corner
 * and the caption pixels with the expected skin items and frames.
 */
#include "controls/checks/sCheckBox.h"
#include "controls/checks/sRadioButton.h"

#include "ChecksTabsSkin.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"
#include "vcl/vclImageList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace vk;
using namespace vk::test;

namespace {

// Square 16 x 16 frames side by side, each of one colour.
void Strip(TBitmap& strip, std::initializer_list<TColor> frames) {
    // Each frame is 16 pixels wide, so two colours make a 32 x 16 strip. A user glyph's frame
    // count decides which state uses which frame.
    strip.SetSize(int(frames.size()) * 16, 16);
    int x = 0;
    for (TColor c : frames) {
        FillPixels(strip.Image(), Bounds(x, 0, 16, 16), c);
        x += 16;
    }
}

// The same colour but for the rounding of an alpha blend (a channel at most 2 off).
bool Near(TColor a, TColor b) {
    // Compares the red, green and blue bytes (shifts 0, 8 and 16) and ignores the top byte. For
    // example, 0x101010 is near 0x121010 but not near 0x131010.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

// Colour channels of c lie between those of a and b.
bool Between(TColor c, TColor a, TColor b) {
    for (int shift = 0; shift < 24; shift += 8) {
        // lo and hi are taken per channel, so the order of a and b does not matter.
        const int v = int((c >> shift) & 0xFF), lo = int(std::min((a >> shift) & 0xFF, (b >> shift) & 0xFF)),
                  hi = int(std::max((a >> shift) & 0xFF, (b >> shift) & 0xFF));
        if (v < lo || v > hi)
            return false;
    }
    return true;
}

// A check box (150 x 30, not sized by its caption) on a form, and another
// one that keeps the focus unless a case takes it: a focused box shows hot.
template <class TBox>
class BoxOnAForm : public testing::Test {
protected:
    // Built before the form, so the skin manager is already active when the boxes are created and
    // still exists while they are destroyed.
    TChecksTabsSkins skins;
    std::unique_ptr<TForm> form;
    TBox* box = nullptr;
    TsCheckBox* elsewhere = nullptr;

    void SetUp() override {
        FadingDisabled = true;
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 360, 220);
        box = new TBox(form.get());
        box->SetParent(form.get());
        // Auto size is turned off so the box stays 150 x 30 whatever its caption. The glyph
        // rectangles expected below depend on that height.
        box->SetAutoSize(false);
        box->SetBounds(20, 30, 150, 30);
        box->SetCaption("Box");
        elsewhere = new TsCheckBox(form.get());
        elsewhere->SetParent(form.get());
        elsewhere->SetBounds(200, 30, 100, 20);
        form->Show();
        // Focus is given after Show, because a hidden window cannot take the focus.
        elsewhere->SetFocus();
        Paint();
    }
    void TearDown() override {
        FadingDisabled = false;
        form.reset();
    }
    void Paint() {
        // Forces the box's cache to be rebuilt on the repaint that follows, so no earlier image is
        // read.
        box->SkinData()->BackgroundChanged = true;
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    }
    TColor At(int x, int y) {
        // Paints any pending invalid part first, so the cache reflects the last message. It
        // returns clNone while no cache exists yet.
        UpdateWindow(box->Handle());
        const TvkBitmap* cache = box->SkinData()->Cache();
        if (!cache || cache->Empty())
            return clNone;
        GdiFlush();
        return PixelAt(*cache, x, y);
    }
    // The middle of the glyph, and a corner of the section away from glyph and caption.
    TColor Glyph() {
        // For the usual Bounds(2, 7, 16, 16) this reads (10, 15).
        const TRect r = box->GlyphRect();
        return At(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    }
    // On a 150-wide box this is (147, 3). Row 3 lies above the glyph, which starts at 7, and away
    // from the caption, even when the box sits on the right.
    TColor Back() { return At(box->Width() - 3, 3); }
    // Pixels of colour c in the caption's rectangle.
    int CaptionPixels(TColor c) {
        UpdateWindow(box->Handle());
        const TRect r = box->CaptionRect();
        int n = 0;
        // Scans one pixel past the caption rectangle on the left, right and bottom, clipped to the
        // control, to catch ink at its edges.
        for (int y = std::max(0, r.Top); y < std::min(r.Bottom + 1, box->Height()); ++y)
            for (int x = std::max(0, r.Left - 1); x < std::min(r.Right + 1, box->Width()); ++x)
                n += At(x, y) == c;
        return n;
    }
    void Click() {
        SendMessageW(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
};

using CheckBoxTest = BoxOnAForm<TsCheckBox>;

TEST_F(CheckBoxTest, HoverPressAndReleaseChangeSectionGlyphAndCaption) {
    ASSERT_TRUE(box->SkinData()->IsSkinnedNow());
    EXPECT_EQ(Back(), kCheckNormal);
    EXPECT_EQ(Glyph(), GlyphColor(giBoxUnchecked, 0));
    EXPECT_GT(CaptionPixels(kCheckFont), 0) << "the caption in the section's font colour";

    SendMessageW(box->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Back(), kCheckHot) << "hot under the mouse";
    EXPECT_EQ(Glyph(), GlyphColor(giBoxUnchecked, 1));
    EXPECT_GT(CaptionPixels(kCheckHotFont), 0);

    SendMessageW(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(box->Pressed());
    EXPECT_EQ(Glyph(), GlyphColor(giBoxUnchecked, 2)) << "the pressed frame";
    int clicks = 0;
    // The handler is set between press and release. The click still counts, because it fires on
    // the release.
    box->OnClick = [&](TObject*) { ++clicks; };
    SendMessageW(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(box->Pressed());
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Glyph(), GlyphColor(giBoxChecked, 1)) << "checked, focused by the press";

    box->Perform(CM_MOUSELEAVE);
    // Both the mouse and the focus must leave before the normal frame returns, since either one
    // alone shows the box hot.
    elsewhere->SetFocus();
    EXPECT_EQ(Back(), kCheckNormal) << "neither under the mouse nor focused";
    EXPECT_EQ(Glyph(), GlyphColor(giBoxChecked, 0));
}

TEST_F(CheckBoxTest, EveryStateDrawsItsGlyphAtItsRectangle) {
    TImageList images(nullptr, 16, 16);
    TBitmap picture;
    Strip(picture, {0x0000A0});
    images.Add(picture);
    Strip(picture, {0x00A000});
    images.Add(picture);
    // Each glyph rectangle is centred vertically. (30 - 16) / 2 gives the top of 7, and the
    // 40-high multiline case gives 12. Right alignment puts the box at 150 - 16 - 2 = 132, and a
    // margin of 5 moves the left to 5.
    struct TCase {
        const char* Name;
        std::function<void(TsCheckBox&)> Setup;
        TColor Glyph;
        TRect Rect;
    } cases[] = {
        {"unchecked", [](TsCheckBox&) {}, GlyphColor(giBoxUnchecked, 0), Bounds(2, 7, 16, 16)},
        {"checked", [](TsCheckBox& b) { b.SetChecked(true); }, GlyphColor(giBoxChecked, 0), Bounds(2, 7, 16, 16)},
        {"grayed",
         [](TsCheckBox& b) {
             b.SetAllowGrayed(true);
             b.SetState(TCheckBoxState::cbGrayed);
         },
         GlyphColor(giBoxGrayed, 0), Bounds(2, 7, 16, 16)},
        {"multiline",
         [](TsCheckBox& b) {
             b.SetWordWrap(true);
             b.SetBounds(20, 30, 150, 40);
             b.SetCaption("A caption long enough to wrap onto a second line");
         },
         GlyphColor(giBoxUnchecked, 0), Bounds(2, 12, 16, 16)},
        {"box on the right", [](TsCheckBox& b) { b.SetAlignment(TAlignment::taLeftJustify); },
         GlyphColor(giBoxUnchecked, 0), Bounds(150 - 16 - 2, 7, 16, 16)},
        {"wider margin", [](TsCheckBox& b) { b.SetMargin(5); }, GlyphColor(giBoxUnchecked, 0), Bounds(5, 7, 16, 16)},
        {"user glyph",
         [](TsCheckBox& b) { Strip(b.GlyphUnChecked(), {0x0A0B0C, 0x0D0E0F}); },
         0x0A0B0C, Bounds(2, 7, 16, 16)},
        {"images unchecked",
         [&](TsCheckBox& b) {
             b.SetImages(&images);
             b.SetImgChecked(1);
             b.SetImgUnchecked(0);
         },
         0x0000A0, Bounds(2, 7, 16, 16)},
        {"images checked",
         [&](TsCheckBox& b) {
             b.SetImages(&images);
             b.SetImgChecked(1);
             b.SetImgUnchecked(0);
             b.SetChecked(true);
         },
         0x00A000, Bounds(2, 7, 16, 16)},
        {"image index past the list's end", [&](TsCheckBox& b) {
             b.SetImages(&images);
             b.SetImgChecked(1);
             // The list holds only two pictures, so index 7 draws nothing and the glyph centre
             // shows the section colour.
             b.SetImgUnchecked(7);
         },
         kCheckNormal, Bounds(2, 7, 16, 16)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new box: it is made, swapped into the fixture's pointer, and the old
        // box is deleted, so no setting carries over from the case before.
        TsCheckBox* fresh = new TsCheckBox(form.get());
        fresh->SetParent(form.get());
        fresh->SetAutoSize(false);
        fresh->SetBounds(20, 30, 150, 30);
        fresh->SetCaption("Box");
        std::swap(fresh, box);
        delete fresh;
        c.Setup(*box);
        Paint();
        EXPECT_EQ(box->GlyphRect(), c.Rect);
        // Pictures with alpha go through the alpha blend; skin items are copied.
        EXPECT_TRUE(Near(Glyph(), c.Glyph)) << std::hex << Glyph() << " for " << c.Glyph;
    }
    // Detaches the local list before it goes out of scope while the box lives on with the form.
    box->SetImages(nullptr);
}

TEST_F(CheckBoxTest, RightToLeftMirrorsTheBoxAndReadsTheCaptionFromTheRight) {
    box->SetCaption("Box caption");
    struct Case { const char* name; TAlignment alignment; int glyphLeft; };
    // Box 150 wide, margin 2, glyph 16: the box goes to the other side.
    for (const Case c : {Case{"caption right of the box", TAlignment::taRightJustify, 150 - 16 - 2},
                         Case{"caption left of the box", TAlignment::taLeftJustify, 2}}) {
        SCOPED_TRACE(c.name);
        box->SetAlignment(c.alignment);
        const LONG_PTR ex = GetWindowLongPtrW(box->Handle(), GWL_EXSTYLE);
        // Adds right-to-left reading to the window's own style. The style is restored at the end
        // of each pass.
        SetWindowLongPtrW(box->Handle(), GWL_EXSTYLE, ex | WS_EX_RTLREADING);
        Paint();
        EXPECT_EQ(box->GlyphRect(), Bounds(c.glyphLeft, 7, 16, 16));
        EXPECT_EQ(Glyph(), GlyphColor(giBoxUnchecked, 0));
        // The caption lies clear of the box and ends next to it.
        const TRect caption = box->CaptionRect(), glyph = box->GlyphRect();
        EXPECT_TRUE(caption.Right <= glyph.Left || caption.Left >= glyph.Right);
        // Finds the leftmost and rightmost pixels in the font colour across the whole box, which
        // gives the extent of the caption's ink.
        int inkLeft = box->Width(), inkRight = -1;
        for (int y = 0; y < box->Height(); ++y)
            for (int x = 0; x < box->Width(); ++x)
                if (At(x, y) == kCheckFont)
                    inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        ASSERT_GE(inkRight, 0) << "the caption is drawn";
        EXPECT_TRUE(inkRight < glyph.Left || inkLeft >= glyph.Right) << inkLeft << ".." << inkRight;
        if (c.alignment == TAlignment::taRightJustify) {
            // Right-aligned text must end within 12 pixels of the box's left edge.
            EXPECT_GT(inkRight, glyph.Left - 12) << "right-aligned up to the box";
        }
        SetWindowLongPtrW(box->Handle(), GWL_EXSTYLE, ex);
    }
}

TEST_F(CheckBoxTest, ADisabledBoxIsBlendedTowardsItsParent) {
    box->SetChecked(true);
    Paint();
    const TColor enabled = Glyph();
    box->SetEnabled(false);
    Paint();
    // ColorToRGB turns the form's colour, which may be a system colour, into a plain RGB value
    // that can be compared channel by channel.
    const TColor disabled = Glyph(), parent = ColorToRGB(form->Color());
    EXPECT_NE(disabled, enabled);
    // Each channel must lie between the enabled glyph and the parent's colour, which is what
    // blending towards the parent gives.
    EXPECT_TRUE(Between(disabled, enabled, parent)) << std::hex << disabled;
    EXPECT_EQ(box->GlyphRect(), Bounds(2, 7, 16, 16));
}

TEST_F(CheckBoxTest, UserGlyphFramesFollowTheState) {
    // Three frames: normal, hot and pressed, from left to right.
    Strip(box->GlyphUnChecked(), {0x101010, 0x202020, 0x303030});
    Paint();
    EXPECT_TRUE(Near(Glyph(), 0x101010)) << std::hex << Glyph();
    SendMessageW(box->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(Near(Glyph(), 0x202020)) << "hot";
    SendMessageW(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(Near(Glyph(), 0x303030)) << "pressed";
    SendMessageW(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));

    // One square frame serves every state.
    Strip(box->GlyphChecked(), {0x404040});
    Paint();
    EXPECT_TRUE(Near(Glyph(), 0x404040));
    SendMessageW(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(Near(Glyph(), 0x404040));
}

TEST_F(CheckBoxTest, ReadOnlyIgnoresHoverClicksAndSpace) {
    box->SetReadOnly(true);
    SendMessageW(box->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Glyph(), GlyphColor(giBoxUnchecked, 0)) << "hover keeps the normal glyph";
    EXPECT_EQ(Back(), kCheckNormal);
    Click();
    EXPECT_FALSE(box->Checked());
    box->SetFocus();
    SendMessageW(box->Handle(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(box->Handle(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(box->Checked());

    // Without a skin the system's button does the clicking; it is kept from it.
    skins.manager->SetActive(false);
    Application().ProcessMessages();
    ASSERT_FALSE(box->SkinData()->IsSkinnedNow());
    Click();
    SendMessageW(box->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Application().ProcessMessages();
    EXPECT_FALSE(box->Checked());
    box->SetReadOnly(false);
    Click();
    Application().ProcessMessages();
    EXPECT_TRUE(box->Checked()) << "and clicks again once writable";
    // Restores skinning for the fixture's teardown.
    skins.manager->SetActive(true);
}

TEST_F(CheckBoxTest, AllowGrayedCyclesThroughThreeStatesEachWithItsItem) {
    box->SetAllowGrayed(true);
    const struct {
        TCheckBoxState State;
        int Item;
    } cycle[] = {{TCheckBoxState::cbChecked, giBoxChecked},
                 {TCheckBoxState::cbGrayed, giBoxGrayed},
                 {TCheckBoxState::cbUnchecked, giBoxUnchecked}};
    // From unchecked, each click moves to the next state: checked, then grayed, then unchecked.
    // Each step shows frame 1 because the click focuses the box.
    for (const auto& step : cycle) {
        Click();
        EXPECT_EQ(box->State(), step.State);
        EXPECT_EQ(Glyph(), GlyphColor(step.Item, 1)) << "focused by the click";
    }
    box->SetFocus();
    SendMessageW(box->Handle(), WM_KEYDOWN, VK_SPACE, 0);
    // Space shows pressed while held, and its release toggles the box as a click would.
    EXPECT_TRUE(box->Pressed());
    EXPECT_EQ(Glyph(), GlyphColor(giBoxUnchecked, 2));
    SendMessageW(box->Handle(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(box->State(), TCheckBoxState::cbChecked) << "Space toggles as a click does";
}

TEST_F(CheckBoxTest, TheFocusFrameFollowsShowFocus) {
    // Counts the pixels in the focus colour along the caption's top row. A dotted frame gives
    // about half the width, hence the thresholds of half and a quarter.
    auto frameDots = [&] {
        const TRect r = box->CaptionRect();
        int n = 0;
        for (int x = r.Left; x < r.Right; ++x)
            n += At(x, r.Top) == kCheckHotFont;
        return n;
    };
    box->SetFocus();
    Paint();
    const int width = box->CaptionRect().Width();
    EXPECT_GE(frameDots(), width / 2) << "a dotted frame along the caption's top";
    box->SetShowFocus(false);
    Paint();
    EXPECT_LT(frameDots(), width / 4);
}

TEST_F(CheckBoxTest, ASkinWithoutBoxItemsKeepsTheGlyphArea) {
    // Switches to the skin that has no box, radio or close items. The glyph area must still be
    // kept.
    skins.manager->SetSkinName("Bare");
    Paint();
    ASSERT_TRUE(box->SkinData()->IsSkinnedNow());
    EXPECT_EQ(box->GlyphRect(), Bounds(2, 7, 16, 16));
    EXPECT_EQ(Glyph(), kCheckNormal) << "no glyph drawn";
    // The caption starts after the margin of 2, the glyph of 16 and a gap of 4, so at 22.
    EXPECT_EQ(box->CaptionRect().Left, 2 + 16 + 4);
}

TEST_F(CheckBoxTest, AutoSizeFollowsGlyphAndCaption) {
    box->SetAutoSize(true);
    const int before = box->Width();
    box->SetCaption("A much longer caption than before");
    EXPECT_GT(box->Width(), before);
    const int longer = box->Width();
    box->SetCaption("");
    // An empty caption leaves only the glyph: 16 plus a margin of 2 on each side gives a width of
    // 20, and the height is 16 + 2 = 18.
    EXPECT_EQ(box->Width(), 16 + 2 * 2) << "the glyph and its margins";
    EXPECT_EQ(box->Height(), 16 + 2);
    box->SetCaption("A much longer caption than before");
    EXPECT_EQ(box->Width(), longer);
}

TEST_F(CheckBoxTest, FreedByItsOwnClickHandler) {
    box->OnClick = [&](TObject*) {
        delete box;
        box = nullptr;
    };
    // The window handle is kept, because the box pointer is cleared inside the handler.
    HWND window = box->Handle();
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(box, nullptr);
    EXPECT_FALSE(IsWindow(window));
    box = new TsCheckBox(form.get()); // for the fixture's end
    box->SetParent(form.get());
}

using RadioButtonTest = BoxOnAForm<TsRadioButton>;

TEST_F(RadioButtonTest, ButtonsBesideEachOtherExcludeEachOther) {
    // The three radio buttons share the form as parent, which makes them one group.
    auto* second = new TsRadioButton(form.get());
    second->SetParent(form.get());
    second->SetAutoSize(false);
    second->SetBounds(20, 70, 150, 30);
    auto* third = new TsRadioButton(form.get());
    third->SetParent(form.get());
    third->SetAutoSize(false);
    third->SetBounds(20, 110, 150, 30);
    box->SetChecked(true);
    Paint();
    EXPECT_EQ(Glyph(), GlyphColor(giRadioChecked, 0));
    EXPECT_EQ(Back(), kRadioNormal);

    SendMessageW(second->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(second->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(third->Checked());
    EXPECT_EQ(Glyph(), GlyphColor(giRadioUnchecked, 0)) << "the first repaints unchecked";
    GdiFlush();
    const TRect r = second->GlyphRect();
    UpdateWindow(second->Handle());
    // Frame 1, because the clicked button took the focus.
    EXPECT_EQ(PixelAt(*second->SkinData()->Cache(), r.Left + 8, r.Top + 8), GlyphColor(giRadioChecked, 1));

    SendMessageW(third->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(third->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(third->Checked());
    EXPECT_FALSE(second->Checked());
    // Clicking the checked button twice leaves it checked.
    Click();
    Click();
    EXPECT_TRUE(box->Checked()) << "a click never unchecks a radio button";
}

} // namespace
