// Tool bars: buttons mirrored in the window, states, check groups, clicks
// reflected from the parent and the drop-down menu.
#include "StdControlsFixture.h"

#include "vcl/vclTimer.h"
#include "vcl/vclToolBar.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::Pump;
using vktest::TStdForm;

struct TBar {
    TStdForm form;
    TToolBar* bar;
    std::vector<TToolButton*> buttons;
    std::vector<std::string> clicks;
    TBar() {
        bar = new TToolBar(&form);
        bar->SetParent(&form);
        bar->SetShowCaptions(true);
        bar->SetButtonSize(60, 22);
    }
    TToolButton* Add(const char* caption, TToolButtonStyle style, bool grouped = false) {
        auto* b = new TToolButton(&form);
        b->SetCaption(caption);
        b->SetStyle(style);
        b->SetGrouped(grouped);
        b->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        b->SetToolBar(bar);
        buttons.push_back(b);
        return b;
    }
    LRESULT State(TToolButton* b) { return SendMessageW(bar->Handle(), TB_GETSTATE, b->CommandId(), 0); }
    void Click(TToolButton* b, int fromRight = -1) {
        const TRect r = b->BoundsRect();
        ClickAt(*bar, fromRight < 0 ? (r.Left + r.Right) / 2 : r.Right - fromRight, (r.Top + r.Bottom) / 2);
    }
};

TEST(ToolBar, ButtonsStatesAndClicks) {
    TBar t;
    TToolButton* plain = t.Add("Plain", TToolButtonStyle::tbsButton);
    t.Add("", TToolButtonStyle::tbsSeparator);
    TToolButton* toggle = t.Add("Toggle", TToolButtonStyle::tbsCheck);
    EXPECT_EQ(SendMessageW(t.bar->Handle(), TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(toggle->Index(), 2);
    EXPECT_EQ(t.bar->Top(), 0) << "docked at the top";

    plain->SetDown(true);
    EXPECT_FALSE(plain->Down()) << "only check buttons stay down";
    t.Click(plain);
    t.Click(toggle);
    EXPECT_TRUE(toggle->Down());
    EXPECT_TRUE(t.State(toggle) & TBSTATE_CHECKED);
    t.Click(toggle);
    EXPECT_FALSE(toggle->Down());
    EXPECT_EQ(t.clicks, (std::vector<std::string>{"Plain", "Toggle", "Toggle"}));

    struct Case {
        void (TToolButton::*set)(bool);
        LRESULT bit;
    } cases[] = {{&TToolButton::SetMarked, TBSTATE_MARKED},
                 {&TToolButton::SetIndeterminate, TBSTATE_INDETERMINATE},
                 {&TToolButton::SetDown, TBSTATE_CHECKED}};
    for (const Case& c : cases) {
        (toggle->*c.set)(true);
        EXPECT_TRUE(t.State(toggle) & c.bit) << c.bit;
        (toggle->*c.set)(false);
        EXPECT_FALSE(t.State(toggle) & c.bit) << c.bit;
    }
    plain->SetEnabled(false);
    EXPECT_FALSE(t.State(plain) & TBSTATE_ENABLED);
    t.clicks.clear();
    t.Click(plain);
    EXPECT_TRUE(t.clicks.empty()) << "a disabled button does not click";

    delete plain;
    EXPECT_EQ(SendMessageW(t.bar->Handle(), TB_BUTTONCOUNT, 0, 0), 2) << "a freed button leaves the bar";
    EXPECT_EQ(toggle->Index(), 1);
}

TEST(ToolBar, GroupedCheckButtonsReleaseEachOther) {
    TBar t;
    TToolButton* left = t.Add("Left", TToolButtonStyle::tbsCheck, true);
    TToolButton* centre = t.Add("Centre", TToolButtonStyle::tbsCheck, true);
    TToolButton* right = t.Add("Right", TToolButtonStyle::tbsCheck, true);
    left->SetDown(true);
    centre->SetDown(true);
    EXPECT_FALSE(left->Down());
    EXPECT_FALSE(t.State(left) & TBSTATE_CHECKED);
    t.Click(right);
    EXPECT_TRUE(right->Down());
    EXPECT_FALSE(centre->Down()) << "the window's group and ours agree";
}

TEST(ToolBar, DropDownArrowShowsTheMenu) {
    TBar t;
    TToolButton* drop = t.Add("Drop", TToolButtonStyle::tbsDropDown);
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Item");
    menu.Items().Add(item);
    drop->SetDropdownMenu(&menu);
    int popups = 0;
    menu.OnPopup = [&](TObject*) { ++popups; };
    TTimer close(nullptr);
    close.SetInterval(50);
    close.SetOnTimer([&](TObject*) {
        close.SetEnabled(false);
        EndMenu();
    });
    close.SetEnabled(true);
    t.Click(drop, 4);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu.PopupComponent(), drop);
    EXPECT_TRUE(t.clicks.empty()) << "the arrow opens the menu, it does not click";
}

} // namespace
