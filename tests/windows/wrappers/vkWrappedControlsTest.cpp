// The component layer's standard controls on a skinned form: each gets its
// wrapper through the provider's adapter and shows the flat skin's parts.

#include "WrappedForm.h"
#include "windows/wrappers/vkBarWnds.h"
#include "windows/wrappers/vkButtonWnds.h"
#include "windows/wrappers/vkEditWnd.h"
#include "vcl/vclLabel.h"
#include "vcl/vclListView.h"
#include "vcl/vclTreeView.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace vk::test {
namespace {

// Each test gets a fresh skin set and a fresh wrapped form; skins is declared before f, so it is
// constructed first and destroyed after the form.
class WrappedControls : public testing::Test {
protected:
    TWrapperSkins skins;
    TWrappedForm f;
};

TEST_F(WrappedControls, EachListedControlGetsTheWrapperOfItsList) {
    // ASSERT ends the test here, so none of the wrapper lookups below run without the provider's
    // adapter.
    ASSERT_TRUE(f.provider->Adapter());
    EXPECT_TRUE(f.WrapperOf<TvkBtnWnd>(f.button));
    EXPECT_TRUE(f.WrapperOf<TvkEditWnd>(f.edit));
    EXPECT_TRUE(f.WrapperOf<TvkCheckBoxWnd>(f.checked));
    EXPECT_TRUE(f.WrapperOf<TvkGroupBoxWnd>(f.group));
    EXPECT_TRUE(f.WrapperOf<TvkTabControlWnd>(f.tabs));
    EXPECT_TRUE(f.WrapperOf<TvkStatusBarWnd>(f.status));
    // The multi-line memo is expected to get the same edit wrapper type as the single-line edit.
    EXPECT_TRUE(f.WrapperOf<TvkEditWnd>(f.memo));
    // Each wrapper reads its look from a named skin section, which the generator writes as EDIT
    // and CHECKBOX.
    EXPECT_EQ(f.WrapperOf<TvkEditWnd>(f.edit)->SkinData().SkinSection(), "EDIT");
    EXPECT_EQ(f.WrapperOf<TvkCheckBoxWnd>(f.checked)->SkinData().SkinSection(), "CHECKBOX");
    // The edit takes the section's colours.
    EXPECT_EQ(ColorToRGB(f.edit->Color()), kEditColor);
}

TEST_F(WrappedControls, TheEditBorderFollowsTheFocus) {
    // The samples sit one pixel in from the top-left and bottom-right corners, on the edge the
    // skin draws around the edit.
    TvkBitmap shot = Printed(f.edit->Handle(), true);
    EXPECT_EQ(Pixel(shot, 1, 1), kEdgeNormal);
    EXPECT_EQ(Pixel(shot, shot.Width() - 2, shot.Height() - 2), kEdgeNormal);
    f.edit->SetFocus();
    // Pump runs the pending messages, so the second capture shows the border after the focus
    // change rather than before it.
    Pump();
    shot = Printed(f.edit->Handle(), true);
    EXPECT_EQ(Pixel(shot, 1, 1), kEdgeHot);
}

TEST_F(WrappedControls, CheckGlyphsFollowTheCheckState) {
    // Each box is paired with the colour its glyph centre should show: the checked box with the
    // first checked colour, the unchecked box with the first unchecked colour.
    for (auto [box, colour] : {std::pair{f.checked, kChecked[0]}, std::pair{f.unchecked, kUnchecked[0]}}) {
        auto* wrapper = f.WrapperOf<TvkCheckBoxWnd>(box);
        ASSERT_TRUE(wrapper);
        const TRect glyph = wrapper->GlyphRect();
        // With a 13-pixel glyph, offset 6 from Left and Top is the middle pixel (columns 0 to 12),
        // which the sample below reads.
        EXPECT_EQ(glyph.Width(), 13);
        const TvkBitmap shot = Printed(box->Handle(), false);
        // The caption is streamed so a failure names which of the two boxes showed the wrong
        // colour.
        EXPECT_EQ(Pixel(shot, glyph.Left + 6, glyph.Top + 6), colour) << box->Caption();
    }
    // The glyph rect is fetched again after the state change, and the new capture must show the
    // checked colour where the unchecked one was.
    f.unchecked->SetChecked(true);
    const TRect glyph = f.WrapperOf<TvkCheckBoxWnd>(f.unchecked)->GlyphRect();
    EXPECT_EQ(Pixel(Printed(f.unchecked->Handle(), false), glyph.Left + 6, glyph.Top + 6), kChecked[0]);
}

TEST_F(WrappedControls, GroupBoxFrameTabsAndStatusPanelsShowTheirSections) {
    const TvkBitmap group = Printed(f.group->Handle(), false);
    // One pixel in from the left just above the bottom lies on the frame line; the centre lies in
    // the transparent group's fill.
    EXPECT_EQ(Pixel(group, 1, group.Height() - 2), kGroupFrame);
    EXPECT_EQ(Pixel(group, group.Width() / 2, group.Height() / 2), kGroupColor);

    const TvkBitmap tabs = Printed(f.tabs->Handle(), false);
    RECT selected{}, other{};
    // Item 1 is sampled as the selected tab and item 0 as the other one; the pane check samples
    // halfway across, five rows above the bottom.
    TabCtrl_GetItemRect(f.tabs->Handle(), 1, &selected);
    TabCtrl_GetItemRect(f.tabs->Handle(), 0, &other);
    EXPECT_EQ(Pixel(tabs, selected.left + 2, selected.top + 2), kTabSelected);
    EXPECT_EQ(Pixel(tabs, other.left + 3, other.top + 4), kTabColor);
    EXPECT_EQ(Pixel(tabs, tabs.Width() / 2, tabs.Height() - 5), kPaneColor);

    const TvkBitmap status = Printed(f.status->Handle(), false);
    RECT part{};
    // SB_GETRECT with index 0 returns the first panel's rectangle; one pixel inside its corner
    // lies on the panel frame.
    SendMessageW(f.status->Handle(), SB_GETRECT, 0, LPARAM(&part));
    EXPECT_EQ(Pixel(status, part.left + 1, part.top + 1), kPanelFrame);
}

TEST_F(WrappedControls, TheKeyColourOfATabsEdgeTowardThePaneNeverShows) {
    // Each tab's last row is the key colour; the pane lies over it.
    for (int selected : {1, 0}) {
        // Selecting tab 1 and then tab 0 checks the joined edge in both positions; ASSERT stops at
        // the first key-coloured pixel instead of reporting thousands.
        TabCtrl_SetCurSel(f.tabs->Handle(), selected);
        const TvkBitmap tabs = Printed(f.tabs->Handle(), false);
        for (int y = 0; y < tabs.Height(); ++y)
            for (int x = 0; x < tabs.Width(); ++x)
                ASSERT_NE(Pixel(tabs, x, y), clKeyColor) << "at " << x << "," << y << ", tab " << selected << " selected";
        RECT other{};
        // 1 - selected picks the tab that is not selected: 1 gives 0, 0 gives 1; its left edge
        // four rows down must still be frame.
        TabCtrl_GetItemRect(f.tabs->Handle(), 1 - selected, &other);
        EXPECT_EQ(Pixel(tabs, other.left, other.top + 4), kTabFrame) << "the tabs keep their frame";
    }
}

TEST_F(WrappedControls, ListAndTreeViewsShowTheEditColoursOfEachSkin) {
    // Their windows keep colours of their own: a dark skin must reach them.
    auto* list = f.Place<TListView>(f.form.get(), Bounds(220, 210, 140, 100));
    auto* tree = f.Place<TTreeView>(f.form.get(), Bounds(370, 210, 140, 100));
    // Pump lets the two new controls get their handles and wrappers before they are looked up.
    Pump();
    ASSERT_TRUE(f.WrapperOf<TvkListViewWnd>(list));
    ASSERT_TRUE(f.WrapperOf<TvkTreeViewWnd>(tree));
    // Switching to Other first and then back to Flat checks that the list and tree colours follow
    // a change in each direction, not just the first skin.
    for (const auto& [skin, color] : {std::pair{"Other", TColor(0x224466)}, std::pair{"Flat", kEditColor}}) {
        skins.manager->SetSkinName(skin);
        Pump();
        // The list has separate background and text-background colours; both, and the tree's
        // background, must be the skin's edit colour.
        EXPECT_EQ(TColor(SendMessageW(list->Handle(), LVM_GETBKCOLOR, 0, 0)), color) << skin;
        EXPECT_EQ(TColor(SendMessageW(list->Handle(), LVM_GETTEXTBKCOLOR, 0, 0)), color) << skin;
        EXPECT_EQ(TColor(SendMessageW(tree->Handle(), TVM_GETBKCOLOR, 0, 0)), color) << skin;
    }
}

TEST_F(WrappedControls, TheMemosScrollBarIsSkinned) {
    const TvkBitmap shot = Printed(f.memo->Handle(), true);
    // The bar is SM_CXVSCROLL wide; right edge minus 3 minus half of it is the bar's middle
    // column, e.g. 17 wide on a 200-pixel shot gives x = 189.
    const int thick = GetSystemMetrics(SM_CXVSCROLL);
    // Inside the border: the up arrow at the top of the bar.
    EXPECT_EQ(Pixel(shot, shot.Width() - 3 - thick / 2, 3 + 4), kArrowUp);
    // Seven rows from the bottom mirrors the top sample and should land on the down arrow.
    EXPECT_EQ(Pixel(shot, shot.Width() - 3 - thick / 2, shot.Height() - 3 - 4), kArrowDown);
}

TEST_F(WrappedControls, RemovingTheSkinGivesTheControlsTheirOwnColoursBack) {
    auto* label = f.Place<TLabel>(f.form.get(), Bounds(220, 320, 100, 20));
    // The label's colour is set before any skin is applied, so this is the colour it must get
    // back.
    label->Font().SetColor(0x123456);
    // Its own look is the one before the first skin, whatever the skins in between.
    skins.manager->SetSkinName("Other");
    Pump();
    skins.manager->SetSkinName("Flat");
    Pump();
    EXPECT_EQ(label->Font().Color(), skins.manager->Skin().GlobalFontColor());
    EXPECT_TRUE(label->Transparent());
    // A default edit with no owner gives the edit colour no skin has touched.
    const TColor own = TEdit(nullptr).Color();
    EXPECT_NE(f.edit->Color(), own);
    skins.manager->SetActive(false);
    Pump();
    EXPECT_EQ(label->Font().Color(), TColor(0x123456));
    EXPECT_FALSE(label->Transparent());
    EXPECT_EQ(f.edit->Color(), own);
    // If the edit has a handle, no main-window wrapper may still be registered for it; without a
    // handle both sides are null.
    EXPECT_EQ(f.edit->HandleAllocated() ? TvkMainWnd::Find(f.edit->Handle()) : nullptr, nullptr);
    // The skin command asks the edit itself whether it is still skinned; zero means no.
    EXPECT_EQ(f.edit->Perform(SM_VESPERCMD, SkinWParam(SkinCommand::IsSkinned)), 0);
}

} // namespace
} // namespace vk::test
