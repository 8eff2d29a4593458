/*
 * Tests the skinned group box and radio group under the checks-and-tabs skin, then soaks every
 * check and tab control through a thousand skin switches. A shared fixture shows a form and places
 * controls on it with Put. It reads painted pixels back with At, which marks the skin data stale,
 * repaints synchronously and samples the cached bitmap. Each expected colour is one of the skin's
 * constants, so one pixel tells which part was drawn. Fading is switched off in set-up and
 * restored in tear-down.
 */
#include "controls/checks/sCheckBox.h"
#include "controls/checks/sGroupBox.h"
#include "controls/checks/sRadioGroup.h"
#include "controls/tabs/sPageControl.h"
#include "controls/tabs/sTabControl.h"

#include "../../vcl/ThreadWindows.h"
#include "ChecksTabsSkin.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vk;
using namespace vk::test;

namespace {

class GroupsOnAForm : public testing::Test {
protected:
    // Declared before form, so it is built first, and the form is reset in TearDown while the
    // skins still exist.
    TChecksTabsSkins skins;
    std::unique_ptr<TForm> form;

    void SetUp() override {
        FadingDisabled = true;
        // The application owns the form; the fixture still resets it explicitly after each test.
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 420, 300);
        // Showing the form gives the controls window handles, which the RedrawWindow calls in At
        // need.
        form->Show();
    }
    void TearDown() override {
        FadingDisabled = false;
        form.reset();
    }
    template <class T>
    T* Put(int x, int y, int w, int h, const std::string& caption) {
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(x, y, w, h);
        control->SetCaption(caption);
        return control;
    }
    // Returns the colour of the control's cached image at (x, y) after a forced repaint, or clNone
    // when there is no cache or the point is outside it.
    TColor At(TWinControl& control, TsCommonData& data, int x, int y) {
        // Without this flag the repaint could reuse the old cache instead of rebuilding it.
        data.BackgroundChanged = true;
        // RDW_UPDATENOW paints before the call returns, so the cache is current when it is read.
        RedrawWindow(control.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Flushes batched GDI drawing before the bitmap's pixels are read.
        GdiFlush();
        const TvkBitmap* cache = data.Cache();
        if (!cache || cache->Empty() || x < 0 || y < 0 || x >= cache->Width() || y >= cache->Height())
            return clNone;
        return PixelAt(*cache, x, y);
    }
    // Measures tmHeight of the control's own font in a memory DC; the radio group layout test
    // derives its expected rows from it.
    int FontHeight(TControl& control) {
        TMemoryDC dc;
        TSelectObject font(dc.Get(), control.Font().Handle());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.Get(), &metrics);
        return metrics.tmHeight;
    }
};

using GroupBoxTest = GroupsOnAForm;

TEST_F(GroupBoxTest, TheFrameStartsHalfwayDownTheCaptionBand) {
    auto* group = Put<TsGroupBox>(20, 20, 200, 100, "Group");
    ASSERT_TRUE(group->SkinData()->IsSkinnedNow());
    const TColor parent = ColorToRGB(form->Color());
    // For example, a band 16 pixels high puts the frame at row 8: row 7 shows the parent and row 9
    // the border.
    const int top = group->FrameTop();
    EXPECT_EQ(top, group->CaptionBandHeight() / 2);
    // Guarantees that the row above the frame, top - 1, lies inside the band.
    ASSERT_GT(top, 1);
    EXPECT_EQ(At(*group, *group->SkinData(), 100, top - 1), parent) << "the band above the frame shows the parent";
    // x 150 is well right of a left-placed caption, so the frame line shows there.
    EXPECT_EQ(At(*group, *group->SkinData(), 150, top + 1), kBorder0) << "the frame's border";
    EXPECT_EQ(At(*group, *group->SkinData(), 100, 60), kGroupColor) << "the section inside";
    // The caption's background takes the parent's colour over the frame's line.
    const TRect caption = group->CaptionRect();
    EXPECT_EQ(caption.Left, 6);
    // Just inside the caption's left edge, on the frame's row, the parent colour covers the line.
    EXPECT_EQ(At(*group, *group->SkinData(), caption.Left + 1, top + 1), parent);
}

TEST_F(GroupBoxTest, ARaisedBandDrawsTheFrameFromTheTop) {
    auto* group = Put<TsGroupBox>(20, 20, 200, 100, "Group");
    // Moving the caption up by 4 lets the frame start at row 0. With a band of 16 the caption then
    // spans rows -4 to 12.
    group->SetCaptionYOffset(-4);
    EXPECT_EQ(group->FrameTop(), 0);
    EXPECT_EQ(group->CaptionRect().Top, -4);
    EXPECT_EQ(group->CaptionRect().Bottom, group->CaptionBandHeight() - 4);
    // Row 1 already shows the border because the frame begins at the top.
    EXPECT_EQ(At(*group, *group->SkinData(), 150, 1), kBorder0);
}

TEST_F(GroupBoxTest, CaptionLayoutsPlaceTheCaption) {
    auto* group = Put<TsGroupBox>(20, 20, 200, 100, "Group");
    // The caption rect is the text's width plus 8.
    const int text = group->CaptionRect().Width() - 8;
    // Worked example, assuming text is 30: centre = (200 - 30 - 10) / 2 = 80, and right = 200 - 30
    // - 14 = 156. A right caption then ends at 156 + 38 = 194, leaving 6 pixels each side, as the
    // left layout does.
    const int left = 6, centre = (200 - text - 10) / 2, right = 200 - text - 14;
    const struct {
        TsCaptionLayout Layout;
        bool RightToLeft;
        int Left;
    } cases[] = {{TsCaptionLayout::clTopLeft, false, left},   {TsCaptionLayout::clTopCenter, false, centre},
                 {TsCaptionLayout::clTopRight, false, right}, {TsCaptionLayout::clTopLeft, true, right},
                 {TsCaptionLayout::clTopCenter, true, centre}, {TsCaptionLayout::clTopRight, true, left}};
    // The original extended style is kept so each case toggles only WS_EX_RTLREADING, and so it
    // can be restored after the loop.
    const LONG_PTR ex = GetWindowLongPtrW(group->Handle(), GWL_EXSTYLE);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Layout) << (c.RightToLeft ? " right to left" : ""));
        SetWindowLongPtrW(group->Handle(), GWL_EXSTYLE, c.RightToLeft ? ex | WS_EX_RTLREADING : ex);
        group->SetCaptionLayout(c.Layout);
        EXPECT_EQ(group->CaptionRect().Left, c.Left);
        EXPECT_EQ(group->CaptionRect().Right, c.Left + text + 8);
        // The caption's background breaks the frame's line where the caption is.
        const int line = group->FrameTop() + 1;
        const TColor parent = ColorToRGB(form->Color());
        EXPECT_EQ(At(*group, *group->SkinData(), c.Left + 2, line), parent);
        // Picks a point on the line away from this caption. For a left caption that is right +
        // text + 4, which is 190 on a 200-wide box; otherwise it is x 7.
        const int away = c.Left == left ? right + text + 4 : left + 1;
        EXPECT_EQ(At(*group, *group->SkinData(), away, line), kBorder0);
    }
    SetWindowLongPtrW(group->Handle(), GWL_EXSTYLE, ex);

    // A band narrower than two bevels widens by one on each side.
    group->SetCaptionLayout(TsCaptionLayout::clTopLeft);
    group->SetCaption("i");
    const TRect narrow = group->CaptionRect();
    // bevel is half the narrow width plus one, so two bevels exceed the width. For example, a
    // width of 12 gives a bevel of 7, and 14 > 12.
    const int bevel = narrow.Width() / 2 + 1, line = group->FrameTop() + 1;
    // A point inside the widened band but outside the narrow one, on the frame line.
    const TPoint beside{narrow.Right + bevel - 2, line};
    EXPECT_EQ(At(*group, *group->SkinData(), beside.X, beside.Y), kBorder0) << "the frame beside the caption";
    group->SetBevelWidth(bevel);
    // The rect grows by the bevel on each side and keeps its top and bottom.
    EXPECT_EQ(group->CaptionRect(), Rect(narrow.Left - bevel, narrow.Top, narrow.Right + bevel, narrow.Bottom));
    EXPECT_EQ(At(*group, *group->SkinData(), beside.X, beside.Y), ColorToRGB(form->Color())) << "the band widened";
    // Bevel and caption go back to normal so the caption-skin check sees an ordinary band.
    group->SetBevelWidth(1);
    group->SetCaption("Group");
    // Naming a section gives the caption its own background, taken from that section.
    group->SetCaptionSkin("PANEL");
    const TRect r = group->CaptionRect();
    EXPECT_EQ(At(*group, *group->SkinData(), r.Left + 1, r.Top + 1), kPanelBack) << "a caption section of its own";
}

using RadioGroupTest = GroupsOnAForm;

TEST_F(RadioGroupTest, LaysOutItemsInColumnsOrNothingAtAll) {
    const struct {
        int Items, Columns;
    } cases[] = {{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 1}, {1, 3}, {7, 0}, {7, 1}, {7, 3}, {5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Items) + " items in " + std::to_string(c.Columns) + " columns");
        // A fresh group per case, deleted at the end of the round, so earlier groups do not pile
        // up on the form.
        auto* group = Put<TsRadioGroup>(20, 20, 240, 150, "Group");
        group->SetColumns(c.Columns);
        for (int i = 0; i < c.Items; ++i)
            group->Items().Add("Item " + std::to_string(i));
        group->ArrangeButtons();
        ASSERT_EQ(group->ButtonCount(), c.Items);
        // With no columns, ArrangeButtons leaves every button at top 0.
        if (c.Columns == 0) {
            for (int i = 0; i < c.Items; ++i)
                EXPECT_EQ(group->Buttons(i)->Top(), 0) << "nothing laid out";
            delete group;
            continue;
        }
        // rows is the ceiling of items over columns: 7 in 3 gives 3, and 5 in 2 gives 3. With 0
        // items rows is 0, but then the loop that divides by it never runs.
        const int H = FontHeight(*group), rows = (c.Items + c.Columns - 1) / std::max(1, c.Columns);
        // Assuming a font height of 16: each column is 230 / 3 = 76 wide when there are 3 columns,
        // and free = 150 - 16 - 5 = 129 pixels below the caption.
        const int width = (240 - 10) / c.Columns, free = 150 - H - 5;
        for (int i = 0; i < c.Items; ++i) {
            // Buttons fill a column top to bottom before moving right.
            const int column = i / rows, row = i % rows;
            // With free 129 and 3 rows: rowHeight = 43, the leftover 0 is split above, and top =
            // 17.
            const int rowHeight = free / rows, top = (free % rows) / 2 + H + 1;
            EXPECT_EQ(group->Buttons(i)->BoundsRect(), Bounds(column * width + 8, row * rowHeight + top, width, rowHeight))
                << "button " << i;
        }
        if (c.Items == 5 && c.Columns == 2) {
            EXPECT_EQ(rows, 3);
            EXPECT_EQ(group->Buttons(4)->Left(), width + 8) << "the fifth in the second column";
        }
        delete group;
    }
}

TEST_F(RadioGroupTest, ButtonsAreSkinnedRadioButtonsAndChangingMayRefuse) {
    auto* group = Put<TsRadioGroup>(20, 20, 240, 150, "Group");
    for (const char* item : {"One", "Two", "Three"})
        group->Items().Add(item);
    group->SetItemIndex(0);
    TsGroupButton* second = group->Buttons(1);
    EXPECT_EQ(second->SkinData()->SkinSection(), "RADIOBUTTON");
    // Buttons are not tab stops.
    EXPECT_FALSE(second->TabStop());
    int asked = -1;
    bool allow = false;
    // The handler records the index asked for and answers with allow, so a click can be vetoed.
    group->OnChanging = [&](TObject*, int index, bool& allowChange) {
        asked = index;
        allowChange = allow;
    };
    // A synchronous press and release at (5, 5), inside the button.
    auto click = [](TWinControl* button) {
        SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    };
    click(second);
    EXPECT_EQ(asked, 1);
    // When the change is refused, ItemIndex stays 0 and the clicked button stays unchecked.
    EXPECT_EQ(group->ItemIndex(), 0) << "refused";
    EXPECT_FALSE(second->Checked());
    allow = true;
    click(second);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(group->Buttons(0)->Checked());
    // A button that paints while its group is out of date waits for the
    // group, which lets it paint once its own image is made.
    group->SkinData()->BackgroundChanged = true;
    second->SkinData()->BackgroundChanged = true;
    RedrawWindow(second->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The button's paint is held while its group's background is out of date.
    EXPECT_TRUE(second->SkinData()->Updating) << "waits for the group";
    RedrawWindow(group->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Flushes any paint still pending on the button after the group has repainted.
    UpdateWindow(second->Handle());
    EXPECT_FALSE(second->SkinData()->Updating);
    ASSERT_NE(second->SkinData()->Cache(), nullptr);
    GdiFlush();
    const TRect r = second->GlyphRect();
    // The pixel at (8, 8) inside the glyph rect must be the checked radio glyph's colour.
    EXPECT_EQ(PixelAt(*second->SkinData()->Cache(), r.Left + 8, r.Top + 8), GlyphColor(giRadioChecked, 1));
}

// Builds a form using every check and tab control, takes a baseline of live GDI objects and thread
// windows, and checks that neither changes after a thousand skin switches.
TEST(ChecksAndTabsHandlesSoak, ThousandSkinSwitchesKeepWindowsAndGdiObjectsFlat) {
    FadingDisabled = true;
    TChecksTabsSkins skins;
    TForm form(&Application());
    form.SetBounds(0, 0, 640, 480);
    auto* pages = new TsPageControl(&form);
    pages->SetParent(&form);
    pages->SetBounds(4, 4, 620, 300);
    pages->SetShowCloseBtns(true);
    for (int p = 0; p < 2; ++p) {
        auto* sheet = new TsTabSheet(&form);
        sheet->SetCaption("Page " + std::to_string(p));
        sheet->SetPageControl(pages);
    }
    TWinControl* page = pages->Pages(0);
    for (int i = 0; i < 2; ++i) {
        auto* box = new TsCheckBox(&form);
        box->SetParent(page);
        box->SetBounds(8, 8 + i * 24, 140, 20);
        box->SetCaption("Check " + std::to_string(i));
        // Checked states alternate so both glyph states are painted.
        box->SetChecked(i % 2 != 0);
        auto* radio = new TsRadioButton(&form);
        radio->SetParent(page);
        radio->SetBounds(160, 8 + i * 24, 140, 20);
        radio->SetCaption("Radio " + std::to_string(i));
    }
    auto* group = new TsRadioGroup(&form);
    group->SetParent(page);
    group->SetBounds(320, 8, 260, 120);
    for (int i = 0; i < 3; ++i)
        group->Items().Add("Item " + std::to_string(i));
    group->SetColumns(2);
    auto* box = new TsGroupBox(&form);
    box->SetParent(page);
    box->SetBounds(320, 140, 260, 80);
    box->SetCaption("Group");
    auto* tabs = new TsTabControl(&form);
    tabs->SetParent(&form);
    tabs->SetBounds(4, 310, 620, 120);
    for (const char* tab : {"A", "B", "C"})
        tabs->Tabs().Add(tab);
    form.Show();
    // Odd rounds switch to "Bare" and even rounds to "Checks". Every 50th round also forces a
    // synchronous redraw of the form and all its children.
    auto cycle = [&](int i) {
        skins.manager->SetSkinName(i % 2 ? "Bare" : "Checks");
        if (i % 50 == 0)
            RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Drains queued messages so the deferred work of each switch runs inside the round.
        Application().ProcessMessages();
    };
    // Four warm-up rounds create any images and objects before the baseline is taken, so only
    // growth across the soak is measured.
    for (int i = 0; i < 4; ++i)
        cycle(i);
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows();
    for (int i = 0; i < 1000; ++i)
        cycle(i);
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    // This test sets the flag itself because it does not use the fixture.
    FadingDisabled = false;
}

} // namespace
