// MDI: a frame form with three children in the system's MDI client:
// arranging, stepping, maximizing, closing, the window list and the child's
// menu merged into the frame's while it is active; and a form's menu merged
// into the main form's with AutoMerge.
#include "StdControlsFixture.h"

#include "vcl/vclMenus.h"
#include "vcl/vclText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;

// Creates an item freed with owner, with a caption and a group index; the merge tests use the
// group index to order bar entries and to replace them.
TMenuItem* MenuItem(TComponent* owner, const char* caption, int groupIndex = 0) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->SetGroupIndex(groupIndex);
    return item;
}

// Reads the captions of a native menu bar by position, skipping bitmap entries and ones with empty
// text, so only text entries are compared.
std::vector<std::string> BarCaptions(HMENU bar) {
    std::vector<std::string> out;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        wchar_t text[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_FTYPE;
        info.dwTypeData = text;
        // cch of 63 leaves room for the terminator in the 64-wide buffer; longer captions are cut.
        info.cch = 63;
        GetMenuItemInfoW(bar, UINT(i), TRUE, &info);
        if (!(info.fType & MFT_BITMAP) && text[0])
            out.push_back(Narrow(text));
    }
    return out;
}

RECT RectInClient(TCustomForm& child, HWND client) {
    RECT r{};
    GetWindowRect(child.Handle(), &r);
    // RECT is two POINTs, so mapping two points converts both corners from screen to MDI client
    // coordinates.
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Holds a frame with File and Window menus and three MDI children. The frame is held by unique_ptr
// and owns the menus and children; the child menu is owned by its child.
struct TMDIScene {
    std::unique_ptr<TForm> frame = std::make_unique<TForm>(nullptr);
    TMainMenu* bar = new TMainMenu(frame.get());
    // Group 9 keeps Window after any child group, such as 1 or 2, in the merged bar.
    TMenuItem* window = MenuItem(frame.get(), "&Window", 9);
    TForm* children[3] = {};
    TMainMenu* childMenu = nullptr;

    TMDIScene() {
        bar->Items().Add(MenuItem(frame.get(), "&File", 0));
        bar->Items().Items(0)->Add(MenuItem(frame.get(), "Exit"));
        bar->Items().Add(window);
        window->Add(MenuItem(frame.get(), "&Cascade"));
        // The MDI form style is set before SetMenu and Show, so the frame is created as an MDI
        // frame with its client.
        frame->SetFormStyle(TFormStyle::fsMDIForm);
        frame->SetMenu(bar);
        // The window menu is where the system lists the open children; the last MDI test counts
        // its entries.
        frame->SetWindowMenu(window);
        frame->SetCaption("Frame");
        frame->SetBounds(20, 20, 640, 480);
        frame->Show();
        // The children are created and given their bounds before any is shown, then shown in
        // order, so child 3 ends up active.
        for (int i = 0; i < 3; ++i) {
            auto* child = new TForm(frame.get());
            child->SetFormStyle(TFormStyle::fsMDIChild);
            child->SetCaption("Child " + std::to_string(i + 1));
            child->SetBounds(0, 0, 200, 150);
            children[i] = child;
        }
        // The last child carries a menu of its own.
        childMenu = new TMainMenu(children[2]);
        childMenu->Items().Add(MenuItem(children[2], "&Edit", 1));
        childMenu->Items().Items(0)->Add(MenuItem(children[2], "Undo"));
        children[2]->SetMenu(childMenu);
        for (TForm* child : children)
            child->Show();
        // Pump runs the queued messages, so activation and menu merging are done before any test
        // looks.
        Pump();
    }
    HWND Client() const { return frame->ClientHandle(); }
};

TEST(MDI, TheFrameHoldsItsChildrenInTheSystemsClient) {
    TMDIScene scene;
    TForm& frame = *scene.frame;
    ASSERT_NE(scene.Client(), nullptr);
    wchar_t name[32] = {};
    GetClassNameW(scene.Client(), name, 32);
    EXPECT_EQ(std::wstring(name), L"MDIClient");
    // A child's native parent is the MDI client, not the frame.
    EXPECT_EQ(GetParent(scene.children[0]->Handle()), scene.Client());
    EXPECT_EQ(frame.MDIChildCount(), 3);
    EXPECT_EQ(frame.ActiveMDIChild(), scene.children[2]) << "the last shown";
    EXPECT_EQ(frame.MDIChildren(0), scene.children[2]) << "the active child first";
    // The client fills the frame's client area.
    RECT client{};
    GetClientRect(scene.Client(), &client);
    // Only a lower bound is checked, within 8 pixels of the frame's client width.
    EXPECT_GT(client.right, frame.ClientWidth() - 8);
}

TEST(MDI, CascadeTileArrangeAndStepping) {
    TMDIScene scene;
    TForm& frame = *scene.frame;
    frame.Cascade();
    // Cascaded: each further down and right than the one under it.
    std::vector<RECT> rects;
    // MDIChildren(0) is the active child, so walking the indices backwards lists the children from
    // the bottom of the stack up.
    for (int i = frame.MDIChildCount() - 1; i >= 0; --i)
        rects.push_back(RectInClient(*frame.MDIChildren(i), scene.Client()));
    EXPECT_LT(rects[0].left, rects[1].left);
    EXPECT_LT(rects[1].top, rects[2].top);

    frame.SetTileMode(TTileMode::tbVertical);
    frame.Tile();
    const RECT a = RectInClient(*scene.children[0], scene.Client()), b = RectInClient(*scene.children[1], scene.Client());
    EXPECT_EQ(a.top, b.top) << "side by side";
    EXPECT_NE(a.left, b.left);
    frame.SetTileMode(TTileMode::tbHorizontal);
    frame.Tile();
    const RECT c = RectInClient(*scene.children[0], scene.Client()), d = RectInClient(*scene.children[1], scene.Client());
    EXPECT_EQ(c.left, d.left) << "one above the other";
    EXPECT_NE(c.top, d.top);

    // Both minimized children are iconic; ArrangeIcons lines them up in a row low in the client.
    scene.children[0]->SetWindowState(TWindowState::wsMinimized);
    scene.children[1]->SetWindowState(TWindowState::wsMinimized);
    frame.ArrangeIcons();
    EXPECT_TRUE(IsIconic(scene.children[0]->Handle()));
    const RECT e = RectInClient(*scene.children[0], scene.Client()), f = RectInClient(*scene.children[1], scene.Client());
    EXPECT_EQ(e.top, f.top) << "icons in a row";
    RECT client{};
    GetClientRect(scene.Client(), &client);
    EXPECT_GT(e.top, client.bottom / 2) << "at the bottom of the client";

    // Next and Previous undo each other: one step forward and one back return to the same active
    // child.
    TCustomForm* first = frame.ActiveMDIChild();
    frame.Next();
    EXPECT_NE(frame.ActiveMDIChild(), first);
    frame.Previous();
    EXPECT_EQ(frame.ActiveMDIChild(), first);
}

TEST(MDI, AMaximizedChildPutsItsButtonsInTheMenuBar) {
    TMDIScene scene;
    HMENU bar = GetMenu(scene.frame->Handle());
    // The bar's entry count is taken before maximizing and must come back to this value once the
    // child is normal again.
    const int plain = GetMenuItemCount(bar);
    scene.children[2]->SetWindowState(TWindowState::wsMaximized);
    Pump();
    EXPECT_TRUE(IsZoomed(scene.children[2]->Handle()));
    bar = GetMenu(scene.frame->Handle());
    EXPECT_GE(GetMenuItemCount(bar), plain + 2) << "the child's system menu and buttons";
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    // By position, the first bar entry of a maximized child is the one holding the child's system
    // menu, so it must have a submenu.
    GetMenuItemInfoW(bar, 0, TRUE, &info);
    EXPECT_NE(info.hSubMenu, nullptr) << "the child's system menu comes first";
    scene.children[2]->SetWindowState(TWindowState::wsNormal);
    Pump();
    EXPECT_EQ(GetMenuItemCount(GetMenu(scene.frame->Handle())), plain);
}

// A child whose window was made before it had a menu (its controls needed
// the window) is already active when the menu comes: the frame shows it.
TEST(MDI, AMenuGivenToTheActiveChildShowsInTheFrame) {
    TMDIScene scene;
    TForm& frame = *scene.frame;
    auto* late = new TForm(&frame);
    late->SetFormStyle(TFormStyle::fsMDIChild);
    late->Show();
    Pump();
    // late was shown last and is active, so its menu must merge at once: View (2) goes between
    // File (0) and Window (9). Clearing the menu takes View out again.
    ASSERT_EQ(frame.ActiveMDIChild(), late);
    auto* menu = new TMainMenu(late);
    menu->Items().Add(MenuItem(late, "&View", 2));
    late->SetMenu(menu);
    EXPECT_EQ(BarCaptions(GetMenu(frame.Handle())), (std::vector<std::string>{"&File", "&View", "&Window"}));
    late->SetMenu(nullptr);
    EXPECT_EQ(BarCaptions(GetMenu(frame.Handle())), (std::vector<std::string>{"&File", "&Window"}));
}

TEST(MDI, TheActiveChildsMenuMergesIntoTheFramesAndLeavesWithIt) {
    TMDIScene scene;
    TForm& frame = *scene.frame;
    ASSERT_EQ(frame.ActiveMDIChild(), scene.children[2]);
    EXPECT_EQ(BarCaptions(GetMenu(frame.Handle())), (std::vector<std::string>{"&File", "&Edit", "&Window"}))
        << "in group order";
    // Its items work from the frame's bar.
    int undos = 0;
    scene.childMenu->Items().Items(0)->Items(0)->OnClick = [&](TObject*) { ++undos; };
    // Undo's command id, sent to the frame as WM_COMMAND, reaches the item's OnClick although the
    // item belongs to the child's menu.
    SendMessageW(frame.Handle(), WM_COMMAND, MAKEWPARAM(scene.childMenu->Items().Items(0)->Items(0)->Command(), 0), 0);
    EXPECT_EQ(undos, 1);

    // Activation is asked of the MDI client with WM_MDIACTIVATE; child 1 has no menu, so the bar
    // goes back to the frame's own.
    SendMessageW(scene.Client(), WM_MDIACTIVATE, WPARAM(scene.children[0]->Handle()), 0);
    Pump();
    EXPECT_EQ(frame.ActiveMDIChild(), scene.children[0]);
    EXPECT_EQ(BarCaptions(GetMenu(frame.Handle())), (std::vector<std::string>{"&File", "&Window"}));

    // A child item of a group the frame has replaces the frame's.
    scene.childMenu->Items().Items(0)->SetGroupIndex(0);
    scene.children[2]->Show();
    Pump();
    EXPECT_EQ(BarCaptions(GetMenu(frame.Handle())), (std::vector<std::string>{"&Edit", "&Window"}));

    // Closing it for good takes its menu away.
    scene.children[2]->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caFree; };
    scene.children[2]->Close();
    Pump();
    EXPECT_EQ(frame.MDIChildCount(), 2);
    EXPECT_EQ(BarCaptions(GetMenu(frame.Handle())), (std::vector<std::string>{"&File", "&Window"}));
    // The Window submenu holds Cascade, the system's separator and one entry for each of the two
    // remaining children.
    EXPECT_EQ(GetMenuItemCount(scene.window->Handle()), 1 + 1 + 2) << "the window list follows";
}

TEST(MDI, ClosingAChildMinimizesItUnlessTheHandlerSaysOtherwise) {
    TMDIScene scene;
    // Without an OnClose handler, Close minimizes an MDI child and it stays counted.
    scene.children[0]->Close();
    Pump();
    EXPECT_TRUE(IsIconic(scene.children[0]->Handle()));
    EXPECT_EQ(scene.frame->MDIChildCount(), 3);
}

// Records what reaches the MDI client through the form's hook point.
class TClientHook {
public:
    // Saves the form's current client procedure and installs Proc in its place; hooks can stack,
    // each forwarding to the one saved before it.
    explicit TClientHook(TCustomForm& form) : form_(form), previous_(form.ClientWindowProc) {
        form.ClientWindowProc = TWndMethod::Of<&TClientHook::Proc>(this);
    }
    ~TClientHook() {
        // The saved procedure is put back only if Proc is still the one installed, so a hook set
        // later is not undone.
        if (form_.ClientWindowProc == TWndMethod::Of<&TClientHook::Proc>(this))
            form_.ClientWindowProc = previous_;
    }
    std::vector<UINT> seen;

private:
    // Records each message, then forwards it, so the system's MDI handling still runs under the
    // hook.
    void Proc(TMessage& message) {
        seen.push_back(message.Msg);
        previous_(message);
    }
    TCustomForm& form_;
    TWndMethod previous_;
};

TEST(MDI, TheClientsWindowProcedureTakesAHook) {
    TMDIScene scene;
    {
        // The first hook is removed at the end of the block; a second hook installed afterwards
        // must still see Tile's messages.
        TClientHook hook(*scene.frame);
        scene.frame->Cascade();
        EXPECT_NE(std::find(hook.seen.begin(), hook.seen.end(), UINT(WM_MDICASCADE)), hook.seen.end());
        EXPECT_EQ(scene.frame->MDIChildCount(), 3) << "the system's procedure still runs";
    }
    TClientHook again(*scene.frame);
    scene.frame->Tile();
    EXPECT_FALSE(again.seen.empty());
}

TEST(MDI, AChildNeedsAFrame) {
    TForm child(nullptr);
    // Both calls sit in the block, so the check holds whichever of them raises EInvalidOperation
    // for a child with no frame.
    EXPECT_THROW(
        {
            child.SetFormStyle(TFormStyle::fsMDIChild);
            child.Show();
        },
        EInvalidOperation);
}

TEST(MergedMenus, AFormWithAutoMergeShowsItsMenuInTheMainFormsWhileActive) {
    TForm main(nullptr);
    auto* bar = new TMainMenu(&main);
    bar->Items().Add(MenuItem(&main, "&File", 0));
    bar->Items().Add(MenuItem(&main, "&Help", 5));
    main.SetMenu(bar);
    main.SetBounds(20, 20, 400, 300);
    TForm tool(nullptr);
    auto* toolMenu = new TMainMenu(&tool);
    toolMenu->Items().Add(MenuItem(&tool, "&Tools", 2));
    // AutoMerge on the tool form's menu merges it into the main form's bar while the tool form is
    // active: Tools (2) between File (0) and Help (5).
    toolMenu->SetAutoMerge(true);
    tool.SetMenu(toolMenu);
    tool.SetBounds(60, 60, 200, 150);
    // The application's main form is saved and restored at the end so later tests see the one they
    // had.
    TCustomForm* previousMain = Application().MainForm();
    Application().SetMainForm(&main);
    main.Show();
    Pump();
    tool.Show();
    Pump();
    // WM_ACTIVATE is sent directly, so merging and unmerging do not depend on where the system
    // puts focus.
    SendMessageW(tool.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(BarCaptions(GetMenu(main.Handle())), (std::vector<std::string>{"&File", "&Tools", "&Help"}));
    SendMessageW(tool.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(BarCaptions(GetMenu(main.Handle())), (std::vector<std::string>{"&File", "&Help"}));
    // With AutoMerge off, activating the tool form leaves the main bar as it is.
    toolMenu->SetAutoMerge(false);
    SendMessageW(tool.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(BarCaptions(GetMenu(main.Handle())), (std::vector<std::string>{"&File", "&Help"}));
    Application().SetMainForm(previousMain);
}

} // namespace
