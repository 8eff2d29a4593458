/*
 * Tests a skinned page control and tab control by reading back the pixels they paint. Most checks
 * read the control's skin cache bitmap and compare the pixels with the test skins' known colours.
 * A tab's state is read from its border colour. The fixture builds a form with three top tabs and
 * a check box that holds the focus, and it turns fading off for the test. Paint redraws
 * synchronously and At reads pixels after flushing GDI, so each check sees a finished image. Some
 * tests rebuild the control on another side, or switch skins or skinning off, before painting
 * again.
 */
#include "controls/checks/sCheckBox.h"
#include "controls/tabs/sPageControl.h"
#include "controls/tabs/sTabBtn.h"
#include "controls/tabs/sTabControl.h"
#include "controls/tabs/vkPageBlend.h"

#include "../../vcl/ThreadWindows.h"
#include "../checks/ChecksTabsSkin.h"
#include "framework/vkParentBackground.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"
#include "vcl/vclImageList.h"
#include "vcl/vclPanel.h"
#include "windows/wrappers/vkMainWnd.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// The border's colour at (2, 2) of each frame tells the state a tab was painted in.
constexpr TColor kStateBorder[3] = {kBorder0, kBorder1, 0x606060};

// Each test starts with a shown form holding a page control with pages "First", "Second" and
// "Third", the first one active, and the focus on a check box outside the pages.
class PageControlTest : public testing::Test {
protected:
    // Declared before form, so the skins are destroyed after the form and its controls.
    TChecksTabsSkins skins;
    std::unique_ptr<TForm> form;
    TsPageControl* pages = nullptr;
    // Takes the focus in SetUp so the page control starts unfocused. The focus test compares
    // against that state.
    TsCheckBox* elsewhere = nullptr;

    void SetUp() override {
        // A global switch: set for every test here and cleared again in TearDown.
        FadingDisabled = true;
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 420, 320);
        elsewhere = new TsCheckBox(form.get());
        elsewhere->SetParent(form.get());
        elsewhere->SetBounds(4, 270, 100, 20);
        pages = MakePages(TTabPosition::tpTop);
        form->Show();
        elsewhere->SetFocus();
        Paint();
    }
    void TearDown() override {
        FadingDisabled = false;
        form.reset();
    }
    // The sheets are owned by the form and joined to the control through SetPageControl. The
    // caption order gives their indices 0, 1 and 2.
    TsPageControl* MakePages(TTabPosition position) {
        auto* control = new TsPageControl(form.get());
        control->SetParent(form.get());
        control->SetBounds(10, 10, 300, 220);
        control->SetTabPosition(position);
        for (const char* caption : {"First", "Second", "Third"}) {
            auto* sheet = new TsTabSheet(form.get());
            sheet->SetCaption(caption);
            sheet->SetPageControl(control);
        }
        control->SetActivePageIndex(0);
        return control;
    }
    void Paint() {
        // BackgroundChanged is set before the redraw on every call. RDW_ALLCHILDREN with
        // RDW_UPDATENOW repaints the form and every child before RedrawWindow returns, and the
        // pump then handles whatever those paints posted.
        pages->SkinData()->BackgroundChanged = true;
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    }
    TColor At(int x, int y) {
        // Reads in the control's own coordinates from its skin cache. Pending paint is finished
        // and batched GDI calls are flushed first, so the pixel is the latest drawn.
        UpdateWindow(pages->Handle());
        GdiFlush();
        return PixelAt(*pages->SkinData()->Cache(), x, y);
    }
    TColor At(TPoint p) { return At(p.X, p.Y); }
    // The state a tab shows, from its left border halfway down (where no
    // neighbour overlaps it); -1 for none of them.
    int TabStateOf(int tab) {
        // Samples 2 px inside the painted tab's left edge, halfway down. The colour is matched
        // against kStateBorder: 0 normal and 1 hot, while 2 is the active tab's border, as the
        // tests expect.
        const TRect r = pages->TabPainter().PaintedTabRect(tab);
        const TColor border = At(r.Left + 2, (r.Top + r.Bottom) / 2);
        for (int s = 0; s < 3; ++s)
            if (border == kStateBorder[s])
                return s;
        return -1;
    }
    // An integer midpoint: Left 10 and Right 31 give X 20.
    TPoint Middle(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    void ClickAt(TPoint p) {
        // Press and release at one point, both sent synchronously, then a pump for the work they
        // post.
        SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
        SendMessageW(pages->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
        Application().ProcessMessages();
    }
};

TEST_F(PageControlTest, TabsOnEverySidePaintTheirSectionsAndPageArea) {
    const struct {
        TTabPosition Position;
        TColor Page;
    } cases[] = {{TTabPosition::tpTop, kPage},
                 {TTabPosition::tpBottom, kPageBottom},
                 {TTabPosition::tpLeft, kPageLeft},
                 {TTabPosition::tpRight, kPageRight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Position));
        // The control is rebuilt for each side, so each case starts from fresh layout and skin
        // data.
        delete pages;
        pages = MakePages(c.Position);
        Paint();
        ASSERT_TRUE(pages->Skinned());
        const TRect page = pages->TabPainter().PageArea(), strip = pages->TabPainter().StripArea();
        EXPECT_FALSE(strip.IsEmpty());
        EXPECT_EQ(At(Middle(page)), c.Page) << "the page section of the side";
        EXPECT_EQ(TabStateOf(0), 2) << "the active tab";
        EXPECT_EQ(TabStateOf(1), 0);
        const TRect active = pages->TabPainter().PaintedTabRect(0), inactive = pages->TabPainter().PaintedTabRect(1);
        // Only horizontal tabs are probed at (5, 5) for the tab colours. The side cases check only
        // the border states.
        if (c.Position == TTabPosition::tpTop || c.Position == TTabPosition::tpBottom) {
            EXPECT_EQ(At(active.Left + 5, active.Top + 5), kTabHot) << "the active tab in its hot colours";
            EXPECT_EQ(At(inactive.Left + 5, inactive.Top + 5), kTabNormal);
        }
        // The active tab sticks out of the row and overlaps the page.
        if (c.Position == TTabPosition::tpTop) {
            const TRect system = pages->TabRect(0);
            // At the top, the painted active tab is 2 px wider on each side than the rectangle the
            // platform reports, and it reaches below the page area's top edge.
            EXPECT_EQ(active.Left, system.Left - 2);
            EXPECT_EQ(active.Right, system.Right + 2);
            EXPECT_GT(active.Bottom, page.Top);
        }
    }
    // Without the page section of its side the page area takes the control's colour.
    skins.manager->SetSkinName("Bare");
    delete pages;
    pages = MakePages(TTabPosition::tpBottom);
    Paint();
    // ColorToRGB turns the control's colour into the plain RGB value the cache holds, even when
    // Color() names a system colour.
    EXPECT_EQ(At(Middle(pages->TabPainter().PageArea())), ColorToRGB(pages->Color()));
}

TEST_F(PageControlTest, HotTrackingLightsTheTabUnderTheMouse) {
    pages->SetHotTrack(true);
    Paint();
    const TPoint second = Middle(pages->TabRect(1));
    SendMessageW(pages->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(second.X, second.Y));
    // Hovering tab 1 makes it the hot tab and paints it in state 1, while tab 2 stays normal.
    EXPECT_EQ(pages->TabLogic().HotTab(), 1);
    EXPECT_EQ(TabStateOf(1), 1);
    EXPECT_EQ(TabStateOf(2), 0);
    const TPoint active = Middle(pages->TabRect(0));
    SendMessageW(pages->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(active.X, active.Y));
    // Moving onto the active tab clears the hot tab. Tab 1 returns to normal and the active tab
    // keeps state 2.
    EXPECT_EQ(pages->TabLogic().HotTab(), -1) << "the active tab never becomes hot";
    EXPECT_EQ(TabStateOf(1), 0);
    EXPECT_EQ(TabStateOf(0), 2);
    SendMessageW(pages->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(second.X, second.Y));
    // CM_MOUSELEAVE clears the hot tab left by the move just before it.
    pages->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(pages->TabLogic().HotTab(), -1);
    EXPECT_EQ(TabStateOf(1), 0);
}

TEST_F(PageControlTest, TheFocusFramesTheActiveCaptionWithShowFocus) {
    // The active tab's pixels, as a list.
    auto activeTab = [&] {
        const TRect r = pages->TabPainter().PaintedTabRect(0);
        std::vector<TColor> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    };
    // Taken while the check box still holds the focus from SetUp.
    const auto unfocused = activeTab();
    pages->SetFocus();
    Paint();
    const auto focused = activeTab();
    EXPECT_NE(focused, unfocused) << "a dotted frame around the caption";
    // Only the difference in kCheckHotFont pixels counts, so caption text already in that colour
    // does not add to it.
    const int frameDots = int(std::count(focused.begin(), focused.end(), kCheckHotFont)) -
                          int(std::count(unfocused.begin(), unfocused.end(), kCheckHotFont));
    EXPECT_GT(frameDots, 10) << "in the caption's colour";
    // With ShowFocus off the focused tab paints exactly as it did unfocused.
    pages->SetShowFocus(false);
    Paint();
    EXPECT_EQ(activeTab(), unfocused);
}

TEST_F(PageControlTest, ATabSkinPaintsThatTabInItsOwnSection) {
    auto* second = dynamic_cast<TsTabSheet*>(pages->Pages(1));
    // The sheet names its own skin section. "BUTTON" paints kButtonTab, while a name the skin
    // lacks falls back to the ordinary tab.
    second->SetTabSkin("BUTTON");
    Paint();
    const TRect r = pages->TabPainter().PaintedTabRect(1);
    EXPECT_EQ(At(r.Left + 5, r.Top + 5), kButtonTab);
    second->SetTabSkin("NOSUCHSECTION");
    Paint();
    EXPECT_EQ(At(r.Left + 5, r.Top + 5), kTabNormal) << "a missing section: the default tab";
}

TEST_F(PageControlTest, CloseButtonsCloseHideOrKeepTheirPage) {
    pages->SetShowCloseBtns(true);
    Paint();
    const TRect button = pages->TabPainter().CloseButtonRect(1);
    ASSERT_FALSE(button.IsEmpty());
    // The glyph frame is 16 px wide, so (8, 8) from the button's corner is its middle.
    EXPECT_EQ(button.Width(), 16) << "the SICONCLOSE frame";
    // GlyphColor frame 0 is the normal look; frame 2 is the pressed look checked below.
    EXPECT_EQ(At(button.Left + 8, button.Top + 8), GlyphColor(giClose, 0));

    // A press on the button and a release elsewhere close nothing.
    const TPoint on = Middle(button);
    SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.X, on.Y));
    EXPECT_EQ(At(button.Left + 8, button.Top + 8), GlyphColor(giClose, 2)) << "pressed";
    // The release lands 100 px below the button. Nothing closes, and the press did not make tab 1
    // the active one either.
    SendMessageW(pages->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(on.X, on.Y + 100));
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->ActivePageIndex(), 0) << "the press did not select the tab";

    // The handler may keep the page, or only hide its tab.
    bool canClose = false;
    TvkCloseAction action = cbaFree;
    int asked = -1;
    pages->OnCloseBtnClick = [&](TComponent*, int tab, bool& close, TvkCloseAction& act) {
        asked = tab;
        close = canClose;
        act = action;
    };
    // The handler gets the tab index but leaves close false, so all three pages stay.
    ClickAt(on);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pages->PageCount(), 3);
    canClose = true;
    action = cbaHide;
    TTabSheet* hidden = pages->Pages(1);
    // cbaHide keeps the page but hides its tab: PageCount stays 3 while TabCount drops to 2.
    ClickAt(on);
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_FALSE(hidden->TabVisible());
    EXPECT_EQ(pages->TabCount(), 2);

    // Freed: the default action.
    pages->OnCloseBtnClick = nullptr;
    // Visible tab 1 is now "Third", because "Second" is hidden. The default action frees that
    // page, which takes PageCount from 3 to 2.
    ClickAt(Middle(pages->TabPainter().CloseButtonRect(1)));
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->TabLogic().HotTab(), -1);
    // After the layout changes, every remaining close button must still lie inside its own painted
    // tab.
    for (int tab = 0; tab < pages->TabCount(); ++tab) {
        const TRect t = pages->TabPainter().PaintedTabRect(tab), b = pages->TabPainter().CloseButtonRect(tab);
        EXPECT_TRUE(b.Left >= t.Left && b.Right <= t.Right && b.Top >= t.Top) << "buttons follow their tabs";
    }
}

TEST_F(PageControlTest, ClosingTheActiveLastPageActivatesTheNewLastOne) {
    pages->SetShowCloseBtns(true);
    pages->SetActivePageIndex(2);
    Paint();
    // Closing the active page at index 2 leaves two pages, and the new last page, index 1, becomes
    // both the active page and the selected tab.
    ClickAt(Middle(pages->TabPainter().CloseButtonRect(2)));
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_EQ(pages->TabIndex(), 1);
    EXPECT_TRUE(pages->ActivePage()->Visible());
}

TEST_F(PageControlTest, AHandlerThatFreesThePageItselfIsNotUndone) {
    pages->SetShowCloseBtns(true);
    pages->SetActivePageIndex(1);
    Paint();
    TTabSheet* doomed = pages->Pages(1);
    // The handler frees the page itself and still reports close. The control must not act on the
    // freed page again, and "Third" moves into index 1.
    pages->OnCloseBtnClick = [&](TComponent*, int tab, bool& close, TvkCloseAction&) {
        delete pages->Pages(tab);
        close = true;
    };
    ClickAt(Middle(pages->TabPainter().CloseButtonRect(1)));
    EXPECT_EQ(pages->PageCount(), 2);
    for (int i = 0; i < pages->PageCount(); ++i)
        EXPECT_NE(pages->Pages(i), doomed);
    ASSERT_NE(pages->ActivePage(), nullptr);
    EXPECT_EQ(pages->ActivePageIndex(), 1) << "the page now at the closed one's place";
    Paint();
    // The page now at index 1 is active and paints with the active border.
    EXPECT_EQ(TabStateOf(1), 2);
}

TEST_F(PageControlTest, WithoutASkinCloseButtonsAreSpeedButtonsOnTheTabs) {
    pages->SetShowCloseBtns(true);
    skins.manager->SetActive(false);
    Application().ProcessMessages();
    ASSERT_FALSE(pages->Skinned());
    auto* second = dynamic_cast<TsTabSheet*>(pages->Pages(1));
    ASSERT_NE(second->CloseButton(), nullptr);
    const TRect tab = pages->TabRect(1);
    // The button sits 16 px in from the tab's right edge and 1 px down, 15 px square. A tab ending
    // at x 150 gives a button from 134 to 149.
    EXPECT_EQ(second->CloseButton()->BoundsRect(), Bounds(tab.Right - 16, tab.Top + 1, 15, 15));
    EXPECT_EQ(second->CloseButton()->Caption(), "X");
    // Its click closes the page once the click is over.
    second->CloseButton()->Click();
    // The close takes effect only after the pump, not inside Click itself.
    Application().ProcessMessages();
    EXPECT_EQ(pages->PageCount(), 2);
    skins.manager->SetActive(true);
    Application().ProcessMessages();
    auto* first = dynamic_cast<TsTabSheet*>(pages->Pages(0));
    // Once skinning is back, the sheets no longer carry speed buttons.
    EXPECT_EQ(first->CloseButton(), nullptr) << "skinned, the control draws the buttons";
}

TEST_F(PageControlTest, APageChangeBlendsAndEndsOnTheNewPage) {
    auto* panel = new TPanel(form.get());
    panel->SetParent(pages->Pages(1));
    panel->SetBounds(10, 10, 80, 60);
    // A colour no other part of the picture uses, so finding it marks the new page.
    panel->SetColor(0x00C0FF);
    panel->SetBevelOuter(TPanelBevel::bvNone);
    skins.manager->AnimEffects.PageChange.Time = 120;
    // With BlendAtOnce the whole blend runs during the click, so afterwards the cover is already
    // gone.
    pages->BlendAtOnce = true;
    Paint();
    ClickAt(Middle(pages->TabRect(1)));
    ASSERT_EQ(pages->ActivePageIndex(), 1);
    TvkPageBlend* blend = pages->Blend();
    ASSERT_NE(blend, nullptr);
    EXPECT_FALSE(blend->Covering()) << "the cover is gone";
    const TPoint inPanel{pages->Pages(1)->Left() + 40, pages->Pages(1)->Top() + 30};
    GdiFlush();
    // The panel's colour marks the pictures: missing from the old page's picture, present in the
    // last frame.
    EXPECT_NE(PixelAt(blend->OldPicture(), inPanel.X, inPanel.Y), TColor(0x00C0FF));
    EXPECT_EQ(PixelAt(blend->Frame(), inPanel.X, inPanel.Y), TColor(0x00C0FF)) << "the last frame is the new page";

    // Step by step: ten steps of 12 ms, from the old picture to the new one.
    pages->BlendAtOnce = false;
    ClickAt(Middle(pages->TabRect(0)));
    blend = pages->Blend();
    ASSERT_NE(blend, nullptr);
    ASSERT_TRUE(blend->Running());
    EXPECT_TRUE(blend->Covering());
    int steps = 0;
    // Capped at 100 steps so a blend that never ends fails the test instead of hanging it.
    while (blend->Running() && steps < 100) {
        blend->Step();
        ++steps;
    }
    // 120 ms in 12 ms steps gives blend levels 0 to 10, which is 11 frames, plus the old and new
    // pictures: 13 frames in all.
    EXPECT_EQ(blend->FramesShown(), 1 + 11 + 1) << "the old picture, blends 0 to 10, the new picture";
    EXPECT_FALSE(blend->Covering());
    GdiFlush();
    EXPECT_EQ(PixelAt(blend->Frame(), inPanel.X, inPanel.Y), PixelAt(blend->NewPicture(), inPanel.X, inPanel.Y));
}

TEST_F(PageControlTest, ARefusedChangeLeavesNoCover) {
    skins.manager->AnimEffects.PageChange.Time = 120;
    pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
    // The count of this thread's windows, so any cover window left behind would show as an extra
    // one.
    const int before = vktest::ThreadWindows();
    ClickAt(Middle(pages->TabRect(1)));
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    EXPECT_EQ(pages->Blend(), nullptr);
    EXPECT_EQ(vktest::ThreadWindows(), before);
}

TEST_F(PageControlTest, TabCaptionsReadInTheControlsOrder) {
    // "MMMMMM....." : the letters reach the upper half of the text, the
    // stops do not; read right to left, the stops end the line on its left.
    pages->Pages(1)->SetCaption("MMMMMM.....");
    // The original style is kept so it can be put back after both passes.
    const LONG_PTR ex = GetWindowLongPtrW(pages->Handle(), GWL_EXSTYLE);
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        SetWindowLongPtrW(pages->Handle(), GWL_EXSTYLE, rtl ? ex | WS_EX_RTLREADING : ex & ~LONG_PTR(WS_EX_RTLREADING));
        Paint();
        const TRect tab = pages->TabPainter().PaintedTabRect(1);
        // A bounding box of every pixel that is not the plain tab colour, 4 px inside the tab,
        // which keeps the border out of it.
        int x0 = tab.Right, x1 = -1, y0 = tab.Bottom, y1 = -1;
        const auto ink = [&](int x, int y) { return At(x, y) != kTabNormal; };
        for (int y = tab.Top + 4; y < tab.Bottom - 4; ++y)
            for (int x = tab.Left + 4; x < tab.Right - 4; ++x)
                if (ink(x, y))
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        ASSERT_GE(x1, 0) << "the caption is drawn";
        int t0 = x1, t1 = x0;
        // Only the upper half of the ink rows is scanned, where the letters show and the stops do
        // not. t0 to t1 is the letters' span. For left to right, letters over 40 px followed by
        // stops reaching 20 px further give before 0 and after 20.
        for (int y = y0; y < (y0 + y1) / 2; ++y)
            for (int x = x0; x <= x1; ++x)
                if (ink(x, y))
                    t0 = std::min(t0, x), t1 = std::max(t1, x);
        const int before = t0 - x0, after = x1 - t1;
        // The side holding the stops must exceed the other side by more than 6 px.
        EXPECT_GT(rtl ? before : after, (rtl ? after : before) + 6) << before << " " << after;
    }
    SetWindowLongPtrW(pages->Handle(), GWL_EXSTYLE, ex);
}

TEST_F(PageControlTest, SideTabsShowTheirImageBesideTheTurnedCaption) {
    constexpr TColor kImage = 0x00A0B0;
    TImageList images(nullptr, 12, 12);
    TBitmap picture;
    picture.SetSize(12, 12);
    FillPixels(picture.Image(), Rect(0, 0, 12, 12), kImage);
    images.Add(picture);
    // Left tabs: the caption runs upwards, the image below it; right tabs:
    // the caption runs downwards, the image above it.
    for (const TTabPosition position : {TTabPosition::tpLeft, TTabPosition::tpRight}) {
        SCOPED_TRACE(int(position));
        delete pages;
        pages = MakePages(position);
        // A taller control than MakePages sets.
        pages->SetBounds(10, 10, 300, 240);
        pages->SetImages(&images);
        pages->Pages(1)->SetCaption("Second page");
        pages->Pages(1)->SetImageIndex(0);
        Paint();
        const TRect tab = pages->TabPainter().PaintedTabRect(1);
        int imageTop = tab.Bottom, imageBottom = -1, textTop = tab.Bottom, textBottom = -1;
        for (int y = tab.Top + 4; y < tab.Bottom - 4; ++y)
            for (int x = tab.Left + 4; x < tab.Right - 4; ++x) {
                const TColor c = At(x, y);
                if (c == kImage)
                    imageTop = std::min(imageTop, y), imageBottom = std::max(imageBottom, y);
                else if (c != kTabNormal)
                    textTop = std::min(textTop, y), textBottom = std::max(textBottom, y);
            }
        // Rows are counted inclusively, so 11 means all 12 rows of the image show.
        ASSERT_EQ(imageBottom - imageTop, 11) << "the whole image shows";
        ASSERT_GE(textBottom, 0) << "the caption shows";
        if (position == TTabPosition::tpLeft) {
            // Left tabs put the image below the caption; right tabs put it above.
            EXPECT_GT(imageTop, textBottom);
        } else {
            EXPECT_LT(imageBottom, textTop);
        }
        // Cleared so the control does not refer to the image list after the list, a local of this
        // test, is destroyed at the test's end.
        pages->SetImages(nullptr);
    }
}

TEST_F(PageControlTest, OnDrawTabDrawsSkinnedTabsItself) {
    constexpr TColor kDrawn = 0x1020F0;
    std::vector<int> drawn;
    pages->SetOwnerDraw(true);
    pages->OnDrawTab = [&](TCustomTabControl* control, int tab, const TRect& r, bool active) {
        drawn.push_back(tab);
        // active is true exactly for the control's selected tab.
        EXPECT_EQ(active, tab == control->TabIndex());
        // In the control's coordinates: the canvas's origin follows the tab.
        TCanvas& canvas = control->Canvas();
        canvas.Brush().SetColor(kDrawn);
        // A 6 by 4 block at offset (6, 6) within the tab. The probe at (8, 8) falls inside it and
        // the one at (20, 8) outside.
        canvas.FillRect(Rect(r.Left + 6, r.Top + 6, r.Left + 12, r.Top + 10));
    };
    Paint();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 1), drawn.end()) << "the handler ran for an inactive tab";
    const TRect tab = pages->TabPainter().PaintedTabRect(1);
    EXPECT_EQ(At(tab.Left + 8, tab.Top + 8), kDrawn) << "its pixels show";
    EXPECT_EQ(At(tab.Left + 20, tab.Top + 8), kTabNormal) << "the skin's tab around them";
    // The caption is the handler's: none of the section's font colour.
    int caption = 0;
    for (int y = tab.Top + 4; y < tab.Bottom - 4; ++y)
        for (int x = tab.Left + 4; x < tab.Right - 4; ++x)
            caption += At(x, y) == kCheckFont;
    EXPECT_EQ(caption, 0);
    pages->OnDrawTab = nullptr;
    pages->SetOwnerDraw(false);
}

TEST_F(PageControlTest, APagesBorderShowsThePageAreaAroundItsControls) {
    auto* sheet = static_cast<TsTabSheet*>(pages->Pages(0));
    constexpr TColor kSheet = 0x123456;
    // Reads the real screen rather than a cache, relative to the sheet's window rectangle, so the
    // form must be shown and not covered.
    const auto screenAt = [&](int x, int y) {
        RECT window{};
        GetWindowRect(sheet->Handle(), &window);
        HDC screen = GetDC(nullptr);
        const TColor c = GetPixel(screen, window.left + x, window.top + y);
        ReleaseDC(nullptr, screen);
        return c;
    };
    skins.manager->SetActive(false);
    sheet->SetColor(kSheet);
    sheet->SetBorderWidth(6);
    Application().ProcessMessages();
    RECT client{};
    GetClientRect(sheet->Handle(), &client);
    // A 6 px border on each side makes the client area 12 px narrower and 12 px shorter than the
    // window.
    EXPECT_EQ(client.right, sheet->Width() - 12);
    EXPECT_EQ(client.bottom, sheet->Height() - 12);
    POINT origin{0, 0};
    ClientToScreen(sheet->Handle(), &origin);
    RECT window{};
    GetWindowRect(sheet->Handle(), &window);
    EXPECT_EQ(origin.x - window.left, 6) << "its controls start inside the border";
    const int w = sheet->Width(), h = sheet->Height();
    // Each probe lies within 6 px of an edge, so it falls in the border band and not in the client
    // area.
    const TPoint probes[] = {{2, 2}, {w - 3, h / 2}, {w / 2, h - 3}, {3, h - 2}};
    for (const TPoint p : probes)
        EXPECT_EQ(screenAt(p.X, p.Y), kSheet) << "without a skin the page's colour, at " << p.X << "," << p.Y;

    skins.manager->SetActive(true);
    Paint();
    // Skinned, the border shows the page control's own cache pixel at the same spot, moved by the
    // sheet's position within the control.
    for (const TPoint p : probes)
        EXPECT_EQ(screenAt(p.X, p.Y), At(sheet->Left() + p.X, sheet->Top() + p.Y))
            << "skinned the page control's image under it, at " << p.X << "," << p.Y;
    EXPECT_EQ(screenAt(2, 2), kPage);
    // Its controls' background lies a border further in.
    TvkBackgroundInfo info;
    // The background for the sheet's controls is offset by the sheet's position plus the 6 px
    // border.
    RequestControlBackground(info, sheet, false);
    EXPECT_EQ(info.Offset_X, sheet->Left() + 6);
    EXPECT_EQ(info.Offset_Y, sheet->Top() + 6);
}

TEST_F(PageControlTest, TabsThatDoNotFitScrollWithSkinnedArrows) {
    // Twelve more sheets, fifteen tabs in all, are too many for 300 px, so the platform's up-down
    // arrows appear as a child of the control.
    for (int i = 0; i < 12; ++i) {
        auto* sheet = new TsTabSheet(form.get());
        sheet->SetCaption("Page number " + std::to_string(i));
        sheet->SetPageControl(pages);
    }
    Paint();
    const HWND arrows = FindWindowExW(pages->Handle(), nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_NE(arrows, nullptr) << "the platform shows arrows for tabs that do not fit";
    // Reads the arrows' skin cache through their wrapper, and gives clNone when they are not
    // wrapped or have no cache yet.
    const auto arrowPixel = [&](int x, int y) -> TColor {
        TvkMainWnd* wrapper = TvkMainWnd::Find(arrows);
        if (!wrapper)
            return clNone;
        RedrawWindow(arrows, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        GdiFlush();
        const TvkBitmap* cache = wrapper->SkinData().Cache();
        return cache ? PixelAt(*cache, x, y) : clNone;
    };
    struct Case { const char* skin; const char* section; TColor color; };
    // The "Checks" skin has its own UPDOWNBTN section. "Bare" has none, and the arrows then use
    // the BUTTON section.
    for (const Case c : {Case{"Checks", "UPDOWNBTN", kArrows}, Case{"Bare", "BUTTON", kButtonTab}}) {
        SCOPED_TRACE(c.skin);
        skins.manager->SetSkinName(c.skin);
        Paint();
        TvkMainWnd* wrapper = TvkMainWnd::Find(arrows);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(pages->TabLogic().Arrows().Wrapper(), wrapper);
        EXPECT_EQ(wrapper->SkinData().SkinSection(), c.section);
        EXPECT_EQ(arrowPixel(5, 5), c.color) << "the left arrow";
        RECT r{};
        GetClientRect(arrows, &r);
        EXPECT_EQ(arrowPixel(r.right - 5, 5), c.color) << "the right arrow";
    }

    // A click on the right arrow scrolls the tabs, and the cache follows.
    const TRect before = pages->TabRect(1);
    RECT r{};
    GetClientRect(arrows, &r);
    // 4 px from the right edge, halfway down: inside the right arrow.
    const LPARAM right = MAKELPARAM(r.right - 4, r.bottom / 2);
    SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, right);
    SendMessageW(arrows, WM_LBUTTONUP, 0, right);
    Application().ProcessMessages();
    const TRect after = pages->TabRect(1);
    EXPECT_LT(after.Left, before.Left) << "tab 1 moved left";
    Application().ProcessMessages();
    ASSERT_GT(after.Right, 10);
    // The max keeps the probe inside the control when the tab has scrolled partly off its left
    // edge.
    EXPECT_EQ(At(std::max(after.Left, 0) + 5, after.Top + 5), kTabNormal) << "painted where it is now";

    // Without a skin the arrows are the platform's again; with one, skinned again.
    skins.manager->SetActive(false);
    Application().ProcessMessages();
    // Turning skinning off removes the wrapper from the arrows, and turning it back on adds a new
    // one.
    EXPECT_EQ(TvkMainWnd::Find(arrows), nullptr);
    EXPECT_EQ(pages->TabLogic().Arrows().Wrapper(), nullptr);
    skins.manager->SetActive(true);
    Paint();
    EXPECT_NE(TvkMainWnd::Find(arrows), nullptr);
}

TEST_F(PageControlTest, PagesTakeTheirBackgroundFromTheControl) {
    Paint();
    GdiFlush();
    TvkBackgroundInfo info;
    RequestControlBackground(info, pages->Pages(0), false);
    // The page gets a cache background: the control's bitmap plus the page's offset in it.
    ASSERT_EQ(info.BgType, TvkBgKind::btCache);
    ASSERT_NE(info.Bmp, nullptr);
    EXPECT_EQ(PixelAt(*info.Bmp, info.Offset_X + 20, info.Offset_Y + 20), kPage);
}

TEST(TabControlTest, ButtonStylesPaintTheirTabsAsButtons) {
    // A test without the fixture, so it sets and clears the fading switch and builds its own skins
    // and form.
    FadingDisabled = true;
    TChecksTabsSkins skins;
    TForm form(&Application());
    form.SetBounds(40, 40, 400, 200);
    auto* tabs = new TsTabControl(&form);
    tabs->SetParent(&form);
    tabs->SetBounds(10, 10, 300, 120);
    tabs->SetStyle(TTabStyle::tsButtons);
    for (const char* tab : {"Day", "Week", "Month"})
        tabs->Tabs().Add(tab);
    tabs->SetTabIndex(1);
    form.Show();
    tabs->SkinData()->BackgroundChanged = true;
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    ASSERT_TRUE(tabs->SkinData()->IsSkinnedNow());
    const TRect r = tabs->TabPainter().PaintedTabRect(0);
    // Unlike the top tabs, which paint 2 px wider, button tabs paint in exactly the platform's
    // rectangle.
    EXPECT_EQ(r, tabs->TabRect(0)) << "button tabs keep the system's rectangle";
    EXPECT_EQ(PixelAt(*tabs->SkinData()->Cache(), r.Left + 5, r.Top + 5), kButtonTab);
    // kBorder0 is the normal state border for the inactive button at index 0. The selected tab at
    // index 1 shows the active state's border instead.
    EXPECT_EQ(PixelAt(*tabs->SkinData()->Cache(), r.Left + 2, r.Top + 2), kBorder0);
    const TRect active = tabs->TabPainter().PaintedTabRect(1);
    EXPECT_EQ(PixelAt(*tabs->SkinData()->Cache(), active.Left + 2, active.Top + 2), 0x606060) << "pressed look";
    FadingDisabled = false;
}

} // namespace
