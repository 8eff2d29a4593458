// Tool bars: buttons mirrored in the window, states, check groups, clicks
// reflected from the parent and the drop-down menu; picture lists, rows of
// a wrapping bar and its height, buttons linked to menu items and a bar
// built from a menu.
#include "StdControlsFixture.h"

#include "vcl/vclImageList.h"
#include "vcl/vclTimer.h"
#include "vcl/vclToolBar.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::Pump;
using vktest::TStdForm;

// Fixture: a form that owns a toolbar showing captions on 60 by 22 buttons. Add creates each
// button owned by the form, attaches it to the bar and records it in buttons. Each button's click
// appends its caption to clicks. The lambda stores only the caption pointer, so callers pass
// string literals.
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
    // Caption, style and grouping are set before SetToolBar, so the button joins the bar already
    // configured. A separator gets the same OnClick, but the tests never click one.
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
    // Queries the window by command id rather than by index, so the lookup stays valid after an
    // earlier button is freed and the indexes shift.
    LRESULT State(TToolButton* b) { return SendMessageW(bar->Handle(), TB_GETSTATE, b->CommandId(), 0); }
    // A negative fromRight clicks the button's centre. Otherwise x lies fromRight pixels inside
    // the right edge. For a button spanning 0 to 60, the default gives x 30 and fromRight 4 gives
    // x 56.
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
    // The separator is a real window button, so the window counts three.
    EXPECT_EQ(SendMessageW(t.bar->Handle(), TB_BUTTONCOUNT, 0, 0), 3);
    // Index counts the separator: Plain is 0, the separator 1, Toggle 2.
    EXPECT_EQ(toggle->Index(), 2);
    EXPECT_EQ(t.bar->Top(), 0) << "docked at the top";

    // SetDown on a tbsButton does not stick; only the check style keeps the down state.
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down()) << "only check buttons stay down";
    t.Click(plain);
    t.Click(toggle);
    EXPECT_TRUE(toggle->Down());
    EXPECT_TRUE(t.State(toggle) & TBSTATE_CHECKED);
    // A second click on a check button releases it, and it still reports a click.
    t.Click(toggle);
    EXPECT_FALSE(toggle->Down());
    EXPECT_EQ(t.clicks, (std::vector<std::string>{"Plain", "Toggle", "Toggle"}));

    // Pairs a setter, held as a pointer to member, with the window state bit it must drive. Each
    // case sets and then clears its bit, so no case leaves state behind for the next one.
    struct Case {
        void (TToolButton::*set)(bool);
        LRESULT bit;
    } cases[] = {{&TToolButton::SetMarked, TBSTATE_MARKED},
                 {&TToolButton::SetIndeterminate, TBSTATE_INDETERMINATE},
                 {&TToolButton::SetDown, TBSTATE_CHECKED}};
    for (const Case& c : cases) {
        (toggle->*c.set)(true);
        // Streaming the bit names the failing case by its flag value.
        EXPECT_TRUE(t.State(toggle) & c.bit) << c.bit;
        (toggle->*c.set)(false);
        EXPECT_FALSE(t.State(toggle) & c.bit) << c.bit;
    }
    plain->SetEnabled(false);
    EXPECT_FALSE(t.State(plain) & TBSTATE_ENABLED);
    t.clicks.clear();
    t.Click(plain);
    EXPECT_TRUE(t.clicks.empty()) << "a disabled button does not click";

    // Freeing the button removes it from the window and shifts later indexes down by one, so
    // Toggle goes from 2 to 1.
    delete plain;
    EXPECT_EQ(SendMessageW(t.bar->Handle(), TB_BUTTONCOUNT, 0, 0), 2) << "a freed button leaves the bar";
    EXPECT_EQ(toggle->Index(), 1);
}

TEST(ToolBar, GroupedCheckButtonsReleaseEachOther) {
    TBar t;
    TToolButton* left = t.Add("Left", TToolButtonStyle::tbsCheck, true);
    TToolButton* centre = t.Add("Centre", TToolButtonStyle::tbsCheck, true);
    TToolButton* right = t.Add("Right", TToolButtonStyle::tbsCheck, true);
    // Setting Centre down releases Left, because the three grouped check buttons form one group.
    left->SetDown(true);
    centre->SetDown(true);
    EXPECT_FALSE(left->Down());
    EXPECT_FALSE(t.State(left) & TBSTATE_CHECKED);
    // This click goes through the window, so the window's own grouping releases Centre, and the
    // button object must agree.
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
    // The drop-down menu runs a modal loop inside the click, so the click would not return until
    // the menu closes. This timer ends the menu after 50 ms. It disables itself first so that it
    // fires only once.
    TTimer close(nullptr);
    close.SetInterval(50);
    close.SetOnTimer([&](TObject*) {
        close.SetEnabled(false);
        EndMenu();
    });
    close.SetEnabled(true);
    // Clicking 4 pixels inside the right edge hits the drop-down arrow, not the button body. That
    // opens the menu without a click event.
    t.Click(drop, 4);
    EXPECT_EQ(popups, 1);
    // The menu records which button opened it.
    EXPECT_EQ(menu.PopupComponent(), drop);
    EXPECT_TRUE(t.clicks.empty()) << "the arrow opens the menu, it does not click";
}

// ------------------------------------------------------------------ picture lists

using vktest::TPictures;

TEST(ToolBar, HotAndDisabledPictureListsReachTheWindowAndSurviveANewOne) {
    TBar t;
    t.Add("One", TToolButtonStyle::tbsButton);
    auto normal = std::make_unique<TPictures>(), hot = std::make_unique<TPictures>(),
         disabled = std::make_unique<TPictures>();
    t.bar->SetImages(&normal->list);
    t.bar->SetHotImages(&hot->list);
    t.bar->SetDisabledImages(&disabled->list);
    // Each case holds a reference to the unique_ptr, so it always reads the list that is alive at
    // the moment.
    struct Case {
        UINT get;
        std::unique_ptr<TPictures>& pictures;
    } cases[] = {{TB_GETIMAGELIST, normal}, {TB_GETHOTIMAGELIST, hot}, {TB_GETDISABLEDIMAGELIST, disabled}};
    for (const Case& c : cases)
        EXPECT_EQ(HIMAGELIST(SendMessageW(t.bar->Handle(), c.get, 0, 0)), c.pictures->list.Handle()) << c.get;

    const HWND before = t.bar->Handle();
    // Turning Flat off recreates the window, as the next assertion checks. All three lists must
    // then be handed to the new handle.
    t.bar->SetFlat(false);
    ASSERT_NE(t.bar->Handle(), before);
    for (const Case& c : cases)
        EXPECT_EQ(HIMAGELIST(SendMessageW(t.bar->Handle(), c.get, 0, 0)), c.pictures->list.Handle()) << c.get;

    // Freeing the hot TPictures frees its list. The bar then drops the pointer and clears the
    // window's hot list, while the other two lists stay set.
    hot.reset();
    EXPECT_EQ(t.bar->HotImages(), nullptr);
    EXPECT_EQ(SendMessageW(t.bar->Handle(), TB_GETHOTIMAGELIST, 0, 0), 0);
    EXPECT_EQ(HIMAGELIST(SendMessageW(t.bar->Handle(), TB_GETDISABLEDIMAGELIST, 0, 0)), disabled->list.Handle())
        << "the other lists stay";
}

// ------------------------------------------------------------------ rows

// Buttons sorted into rows by their tops, as the window placed them.
std::vector<std::vector<int>> Rows(TBar& t) {
    // Groups consecutive buttons whose tops are equal; a row ends wherever the top changes. For
    // example, tops 0, 0, 22, 22 give {{0,1},{2,3}}. The order is that of the buttons vector,
    // which is the order they were added.
    std::vector<std::vector<int>> rows;
    // Starts at -1, which no button top equals, so the first button always opens a row.
    int lastTop = -1;
    for (std::size_t i = 0; i < t.buttons.size(); ++i) {
        const TRect r = t.buttons[i]->BoundsRect();
        if (r.Top != lastTop)
            rows.emplace_back();
        rows.back().push_back(int(i));
        lastTop = r.Top;
    }
    return rows;
}

TEST(ToolBar, AWrapableBarBreaksIntoRowsThatFitAndAutoSizeFollows) {
    TBar t;
    for (const char* s : {"A", "B", "C", "D", "E", "F"})
        t.Add(s, TToolButtonStyle::tbsButton);
    t.bar->SetWrapable(true);
    t.bar->SetAutoSize(true);
    // The width the window gave one button; each width below is derived from it.
    const int buttonWidth = t.buttons[0]->BoundsRect().Width();
    ASSERT_GT(buttonWidth, 0);
    EXPECT_EQ(t.bar->RowCount(), 1) << "six buttons fit the form's width";
    // Baseline height of a one-row bar with AutoSize on.
    const int oneRow = t.bar->Height();

    struct Case {
        int perRow; // buttons the width is made for
        int rows;
    } cases[] = {{2, 3}, {4, 2}, {6, 1}, {1, 6}, {3, 2}};
    for (const Case& c : cases) {
        // Adding half a button of slack fits exactly perRow buttons and never one more. With a
        // width of 60 and perRow 4 this is 270 pixels: four buttons take 240, and five would take
        // 300.
        t.form.SetClientWidth(c.perRow * buttonWidth + buttonWidth / 2);
        // Lets the resize reach the docked bar and the bar re-lay its buttons out before anything
        // is measured.
        Pump();
        ASSERT_EQ(t.bar->ClientWidth(), t.form.ClientWidth()) << "docked across the form";
        EXPECT_EQ(t.bar->RowCount(), c.rows) << c.perRow;
        for (const auto& row : Rows(t)) {
            EXPECT_LE(int(row.size()), c.perRow) << c.perRow;
            // The last button of each row must end inside the bar.
            EXPECT_LE(t.buttons[std::size_t(row.back())]->BoundsRect().Right, t.bar->ClientWidth()) << c.perRow;
        }
        const TRect last = t.buttons.back()->BoundsRect();
        EXPECT_GE(t.bar->ClientHeight(), last.Bottom) << "the bar shows its last row";
        // AutoSize adds one button height per extra row. For three rows of 22-pixel buttons that
        // is oneRow plus 44.
        EXPECT_EQ(t.bar->Height(), oneRow + (c.rows - 1) * last.Height()) << c.perRow;
    }

    // Without AutoSize the height stays where it is.
    t.bar->SetAutoSize(false);
    // With AutoSize off, rewrapping into three rows must keep this height.
    const int kept = t.bar->Height();
    t.form.SetClientWidth(2 * buttonWidth + 4);
    Pump();
    EXPECT_EQ(t.bar->RowCount(), 3);
    EXPECT_EQ(t.bar->Height(), kept);
}

TEST(ToolBar, ASeparatorEndingARowStaysWithIt) {
    TBar t;
    // An empty caption makes a separator: A, B, separator, C, D.
    for (const char* s : {"A", "B", "", "C", "D"})
        t.Add(s, *s ? TToolButtonStyle::tbsButton : TToolButtonStyle::tbsSeparator);
    t.bar->SetWrapable(true);
    t.bar->SetAutoSize(true);
    const int buttonWidth = t.buttons[0]->BoundsRect().Width();
    // The separator's own width, taken from the window, since it differs from a button's.
    const int separatorWidth = t.buttons[2]->BoundsRect().Width();
    // Two rounds of narrowing and widening check that the layout comes back the same after a round
    // trip.
    for (int round = 0; round < 2; ++round) {
        // A, B and the separator fit with 2 pixels to spare, and C does not. So the row breaks
        // after the separator, and the separator stays on the first row.
        t.form.SetClientWidth(2 * buttonWidth + separatorWidth + 2);
        Pump();
        EXPECT_EQ(t.bar->RowCount(), 2) << round;
        EXPECT_EQ(t.buttons[3]->BoundsRect().Left, t.buttons[0]->BoundsRect().Left) << "C starts the second row";
        EXPECT_GE(t.bar->ClientHeight(), t.buttons[4]->BoundsRect().Bottom);
        // All four buttons and the separator fit in this width, so the bar returns to one row.
        t.form.SetClientWidth(4 * buttonWidth + separatorWidth + 2);
        Pump();
        EXPECT_EQ(t.bar->RowCount(), 1) << round;
    }
}

TEST(ToolBar, AButtonsWrapEndsItsRowOnAnyBar) {
    TBar t;
    for (const char* s : {"A", "B", "C", "D"})
        t.Add(s, TToolButtonStyle::tbsButton);
    t.bar->SetAutoSize(true);
    const int oneRow = t.bar->Height();
    // SetWrapable is never called on this bar, yet a button's own Wrap still breaks the row after
    // B.
    t.buttons[1]->SetWrap(true);
    // The break is held in the window as the button's TBSTATE_WRAP bit.
    EXPECT_TRUE(t.State(t.buttons[1]) & TBSTATE_WRAP);
    EXPECT_EQ(Rows(t), (std::vector<std::vector<int>>{{0, 1}, {2, 3}}));
    EXPECT_EQ(t.buttons[2]->BoundsRect().Left, t.buttons[0]->BoundsRect().Left);
    EXPECT_GT(t.bar->Height(), oneRow);

    // A state change keeps the break.
    t.buttons[1]->SetEnabled(false);
    // SetEnabled rewrites the state bits and must keep TBSTATE_WRAP.
    EXPECT_TRUE(t.State(t.buttons[1]) & TBSTATE_WRAP);
    EXPECT_EQ(t.bar->RowCount(), 2);

    // Clearing Wrap joins the rows again, and AutoSize returns the height to one row.
    t.buttons[1]->SetWrap(false);
    EXPECT_EQ(t.bar->RowCount(), 1);
    EXPECT_EQ(t.bar->Height(), oneRow);
}

// ------------------------------------------------------------------ menu items

TEST(ToolBar, AHiddenButtonTakesNoRoomAndStaysHiddenInANewWindow) {
    TBar t;
    TToolButton* first = t.Add("First", TToolButtonStyle::tbsButton);
    TToolButton* middle = t.Add("Middle", TToolButtonStyle::tbsCheck);
    TToolButton* last = t.Add("Last", TToolButtonStyle::tbsButton);
    // Where Last sits while Middle is shown; it must return there once Middle is shown again.
    const int lastLeft = last->BoundsRect().Left;
    // Middle is down before it is hidden, so each case can check that hiding keeps the checked
    // bit.
    middle->SetDown(true);
    middle->SetVisible(false);
    EXPECT_FALSE(middle->Visible());
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"hidden", [] {}},
        {"a new window", [&] { t.bar->SetFlat(!t.bar->Flat()); }},
        {"a new state", [&] { middle->SetEnabled(false); }},
    };
    // Each case changes something and then checks that the hidden bit, the checked bit and the
    // zero width survive it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(t.State(middle) & TBSTATE_HIDDEN);
        EXPECT_TRUE(t.State(middle) & TBSTATE_CHECKED) << "its other state is kept";
        // A hidden button takes no width, so Last starts where First ends.
        EXPECT_EQ(last->BoundsRect().Left, first->BoundsRect().Right) << "the next button moves up";
        EXPECT_EQ(t.bar->ButtonCount(), 3);
    }
    t.bar->SetFlat(true);
    middle->SetVisible(true);
    EXPECT_FALSE(t.State(middle) & TBSTATE_HIDDEN);
    // Showing Middle again restores the original gap.
    EXPECT_EQ(last->BoundsRect().Left, lastLeft);
}

TEST(ToolBar, AHiddenButtonEndsNoRowOfAWrapableBar) {
    TBar t;
    std::vector<TToolButton*> b;
    for (const char* caption : {"A", "B", "C", "D"})
        b.push_back(t.Add(caption, TToolButtonStyle::tbsButton));
    t.bar->SetWrapable(true);
    const int buttonWidth = b[0]->BoundsRect().Width();
    ASSERT_GT(buttonWidth, 0);
    // Two buttons per row, so four buttons need two rows.
    t.form.SetClientWidth(2 * buttonWidth + buttonWidth / 2); // two buttons a row
    Pump();
    EXPECT_EQ(t.bar->RowCount(), 2);
    // With B hidden, the shown buttons are A C D. A and C share the first row and D wraps, so two
    // rows remain.
    b[1]->SetVisible(false);
    EXPECT_EQ(t.bar->RowCount(), 2) << "three shown buttons still need two rows";
    EXPECT_EQ(b[2]->BoundsRect().Top, b[0]->BoundsRect().Top) << "C moved up beside A";
    EXPECT_GT(b[3]->BoundsRect().Top, b[0]->BoundsRect().Top);
    // Hiding D as well leaves A and C, which fit on one row.
    b[3]->SetVisible(false);
    EXPECT_EQ(t.bar->RowCount(), 1);
}

// Reads the caption from the window by command id into a zeroed buffer of 64 wide characters.
// Missing text therefore reads as empty.
std::string ButtonText(TBar& t, TToolButton* b) {
    wchar_t text[64]{};
    SendMessageW(t.bar->Handle(), TB_GETBUTTONTEXTW, WPARAM(b->CommandId()), LPARAM(text));
    std::string narrow;
    // Keeps only the low byte of each wide character; these tests use ASCII captions only.
    for (const wchar_t* c = text; *c; ++c)
        narrow += char(*c);
    return narrow;
}

int ButtonImage(TBar& t, TToolButton* b) {
    TBBUTTON button{};
    // TB_GETBUTTON takes the button's index, not its command id, and fills iBitmap with the image
    // index.
    SendMessageW(t.bar->Handle(), TB_GETBUTTON, WPARAM(b->Index()), LPARAM(&button));
    return button.iBitmap;
}

TEST(ToolBar, AButtonLinkedToAMenuItemShowsItFollowsItAndRunsIt) {
    TPictures pictures;
    TBar t;
    t.bar->SetImages(&pictures.list);
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    menu.Items().Add(item);
    item->SetCaption("Open");
    item->SetHint("Opens a file");
    item->SetImageIndex(2);
    item->SetChecked(true);
    int runs = 0;
    item->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, item);
        ++runs;
    };

    // Made directly rather than through Add, so this button has no click logging of its own.
    auto* button = new TToolButton(&t.form);
    button->SetToolBar(t.bar);
    t.buttons.push_back(button);
    // Linking copies the item's caption, hint, image index, checked state and enabled state into
    // the button and its window.
    button->SetMenuItem(item);
    EXPECT_EQ(button->Caption(), "Open");
    EXPECT_EQ(button->Hint(), "Opens a file");
    EXPECT_EQ(ButtonText(t, button), "Open");
    EXPECT_EQ(ButtonImage(t, button), 2);
    EXPECT_TRUE(t.State(button) & TBSTATE_CHECKED);
    EXPECT_TRUE(t.State(button) & TBSTATE_ENABLED);

    // With no OnClick of its own, the button's click runs the item's OnClick, with the item as
    // sender.
    t.Click(button);
    EXPECT_EQ(runs, 1) << "the click runs the item";

    // Later changes of the item reach the button at once.
    item->SetCaption("Save");
    item->SetEnabled(false);
    item->SetChecked(false);
    item->SetImageIndex(0);
    item->SetHint("Saves it");
    EXPECT_EQ(ButtonText(t, button), "Save");
    EXPECT_EQ(ButtonImage(t, button), 0);
    EXPECT_FALSE(t.State(button) & TBSTATE_ENABLED);
    EXPECT_FALSE(t.State(button) & TBSTATE_CHECKED);
    EXPECT_EQ(button->Hint(), "Saves it");
    // Hiding the item hides the button object and sets TBSTATE_HIDDEN in the window.
    item->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    EXPECT_TRUE(t.State(button) & TBSTATE_HIDDEN) << "a hidden item hides its button";
    item->SetVisible(true);
    EXPECT_FALSE(t.State(button) & TBSTATE_HIDDEN);
    // Still disabled from the changes above, so the item does not run.
    t.Click(button);
    EXPECT_EQ(runs, 1) << "a disabled item's button does not run it";

    // The button's own OnClick comes first.
    item->SetEnabled(true);
    t.form.UpdateActions();
    int own = 0;
    // With its own OnClick set, the click runs only that handler, so runs stays at 1.
    button->OnClick = [&](TObject*) { ++own; };
    t.Click(button);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(runs, 1);

    // A second button linked to the same item and freed first leaves the item
    // telling only the button that is still there.
    auto* twin = new TToolButton(&t.form);
    twin->SetMenuItem(item);
    delete twin;
    item->SetCaption("Save as");
    EXPECT_EQ(ButtonText(t, button), "Save as");
    item->SetCaption("Save");

    // Freeing the item clears the button's link. The button keeps its last caption, even across
    // UpdateActions.
    delete item;
    EXPECT_EQ(button->MenuItem(), nullptr) << "a freed item unlinks itself";
    t.form.UpdateActions();
    EXPECT_EQ(button->Caption(), "Save");
}

TEST(ToolBar, ABarBuiltFromAMenuDropsDownEachTopItem) {
    TBar t;
    TMainMenu menu(nullptr);
    // Items are owned by the menu and appended to the given parent, so nested items are built with
    // the same lambda.
    auto addItem = [&](TMenuItem& parent, const char* caption) {
        auto* item = new TMenuItem(&menu);
        item->SetCaption(caption);
        parent.Add(item);
        return item;
    };
    TMenuItem* file = addItem(menu.Items(), "File");
    TMenuItem* open = addItem(*file, "Open");
    addItem(*file, "Exit");
    TMenuItem* help = addItem(menu.Items(), "Help");
    int opened = 0, helped = 0;
    open->OnClick = [&](TObject*) { ++opened; };
    help->OnClick = [&](TObject*) { ++helped; };

    // One button per top item: File with sub-items, and Help without any.
    t.bar->SetMenu(&menu);
    ASSERT_EQ(t.bar->ButtonCount(), 2);
    EXPECT_EQ(t.bar->Buttons(0)->Caption(), "File");
    EXPECT_EQ(t.bar->Buttons(1)->MenuItem(), help);

    // Clicking "File" shows its sub-items; Down and Enter there choose "Open".
    bool shown = false;
    // Fires while File's drop-down runs its modal loop. It finds the popup by the system menu
    // window class "#32768", records whether it is visible, then posts Down, which highlights
    // Open, and Enter, which chooses it.
    TTimer pick(nullptr);
    pick.SetInterval(50);
    pick.SetOnTimer([&](TObject*) {
        pick.SetEnabled(false);
        const HWND popup = FindWindowW(L"#32768", nullptr);
        // Recorded before the keys are posted, while the popup is still open.
        shown = popup && IsWindowVisible(popup);
        PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    });
    pick.SetEnabled(true);
    TRect r = t.bar->Buttons(0)->BoundsRect();
    ClickAt(*t.bar, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_TRUE(shown);
    EXPECT_EQ(opened, 1);

    // A top item without sub-items is a plain button.
    r = t.bar->Buttons(1)->BoundsRect();
    ClickAt(*t.bar, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(helped, 1);

    // Removing the menu frees the buttons that were built from it.
    t.bar->SetMenu(nullptr);
    EXPECT_EQ(t.bar->ButtonCount(), 0) << "the menu's buttons go with it";
}

TEST(ToolBar, ABarBuiltFromAMenuFollowsItsTopItems) {
    TBar t;
    TMainMenu menu(nullptr);
    auto addItem = [&](const char* caption) {
        auto* item = new TMenuItem(&menu);
        item->SetCaption(caption);
        menu.Items().Add(item);
        return item;
    };
    TMenuItem* file = addItem("File");
    TMenuItem* edit = addItem("Edit");
    // Hidden before the bar is built, so the bar must create Edit's button already hidden.
    edit->SetVisible(false);
    t.bar->SetMenu(&menu);
    // Captions of the buttons that are not hidden, in bar order, read back from the window.
    auto captions = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < t.bar->ButtonCount(); ++i)
            if (!(t.State(t.bar->Buttons(i)) & TBSTATE_HIDDEN))
                shown.push_back(ButtonText(t, t.bar->Buttons(i)));
        return shown;
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(captions(), Texts({"File"})) << "a hidden item's button is hidden";
    edit->SetVisible(true);
    EXPECT_EQ(captions(), Texts({"File", "Edit"}));
    // An item added after SetMenu gets a new button at the end of the bar.
    TMenuItem* help = addItem("Help");
    EXPECT_EQ(captions(), Texts({"File", "Edit", "Help"}));
    EXPECT_EQ(t.bar->Buttons(2)->MenuItem(), help);
    // Removing File from the menu drops its button. Deleting the items afterwards must then drop
    // only Edit's button.
    menu.Items().Remove(file);
    EXPECT_EQ(captions(), Texts({"Edit", "Help"}));
    delete file;
    delete edit;
    EXPECT_EQ(captions(), Texts({"Help"}));

    // Another menu's items no longer reach the bar.
    TMainMenu other(nullptr);
    // addItem still adds to the first menu. After the switch, that item must not create a button,
    // and the empty other menu leaves the bar with none.
    t.bar->SetMenu(&other);
    addItem("Window");
    EXPECT_EQ(t.bar->ButtonCount(), 0);
}

} // namespace
