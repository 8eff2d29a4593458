// Drag and drop between controls, driven by the messages the mouse and the
// keyboard would give: a press on the source, moves and the release sent to
// the window holding the mouse (the drag's capture window once it runs).
#include "StdControlsFixture.h"

#include "vcl/vclDragDrop.h"
#include "vcl/vclListBox.h"
#include "vcl/vclPaintBox.h"
#include "vcl/vclPanel.h"
#include "vcl/vclTreeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

using Log = std::vector<std::string>;

// A mouse message at a client point of over, sent where the system would
// send it: to the window holding the mouse, else to the window under it.
void Mouse(UINT msg, TControl& over, int x, int y, WPARAM keys = MK_LBUTTON) {
    const TPoint screen = over.ClientToScreen(TPoint{x, y});
    HWND window = GetCapture();
    if (!window)
        window = WindowFromPoint(POINT{screen.X, screen.Y});
    POINT p{screen.X, screen.Y};
    ScreenToClient(window, &p);
    SendMessageW(window, msg, keys, MAKELPARAM(p.x, p.y));
}

std::string Name(TObject* object) {
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : "nil";
}

const char* StateName(TDragState state) {
    switch (state) {
    case TDragState::dsDragEnter: return "enter";
    case TDragState::dsDragLeave: return "leave";
    case TDragState::dsDragMove: return "move";
    }
    return "?";
}

// A list box to drag from, a panel and a paint box to drop on, every drag event logged.
struct TDragScene {
    TStdForm form;
    TListBox* list;
    TPanel* panel;
    TPaintBox* box;
    Log log;
    bool panelAccepts = true;

    TDragScene() {
        list = new TListBox(&form);
        list->SetName("list");
        list->SetParent(&form);
        list->SetBounds(10, 10, 100, 120);
        for (const char* s : {"one", "two", "three"})
            list->Items().Add(s);
        list->SetDragMode(TDragMode::dmAutomatic);
        panel = new TPanel(&form);
        panel->SetName("panel");
        panel->SetParent(&form);
        panel->SetBounds(150, 10, 200, 120);
        box = new TPaintBox(&form);
        box->SetName("box");
        box->SetParent(&form);
        box->SetBounds(150, 160, 60, 40);
        Pump();
        list->OnStartDrag = [this](TObject* sender) { log.push_back("start " + Name(sender)); };
        list->OnEndDrag = [this](TObject* sender, TObject* target, int x, int y) {
            log.push_back("end " + Name(sender) + " on " + Name(target) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
        panel->OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept) {
            log.push_back(std::string(StateName(state)) + " " + Name(sender) + " from " + Name(source) + " " +
                          std::to_string(x) + "," + std::to_string(y));
            accept = panelAccepts;
        };
        panel->OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
            log.push_back("drop " + Name(sender) + " from " + Name(source) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
        box->OnDragOver = [this](TObject* sender, TObject*, int, int, TDragState state, bool& accept) {
            log.push_back(std::string(StateName(state)) + " " + Name(sender));
            accept = false;
        };
    }

    // A press on the list's second item.
    void PressOnList() {
        const TRect item = list->ItemRect(1);
        Mouse(WM_LBUTTONDOWN, *list, item.Left + 5, item.Top + 2);
    }
};

TEST(DragDrop, AListItemDraggedOntoAPanelIsDroppedThere) {
    TDragScene scene;
    scene.PressOnList();
    EXPECT_EQ(scene.list->ItemIndex(), 1) << "the press selects what is dragged";
    EXPECT_TRUE(scene.list->Dragging()) << "waiting for the threshold";
    const TRect item = scene.list->ItemRect(1);
    Mouse(WM_MOUSEMOVE, *scene.list, item.Left + 6, item.Top + 2);
    EXPECT_TRUE(scene.log.empty()) << "a move within the threshold is no drag yet";

    Mouse(WM_MOUSEMOVE, *scene.panel, 20, 30);
    const HCURSOR acceptCursor = GetCursor();
    EXPECT_NE(acceptCursor, Screen().Cursors(crNo)) << "over a target that accepts";
    Mouse(WM_MOUSEMOVE, *scene.panel, 25, 30);
    Mouse(WM_MOUSEMOVE, *scene.box, 10, 10);
    EXPECT_EQ(GetCursor(), Screen().Cursors(crNo)) << "over a graphic control that refuses";
    Mouse(WM_MOUSEMOVE, *scene.panel, 40, 50);
    EXPECT_EQ(GetCursor(), acceptCursor);
    Mouse(WM_LBUTTONUP, *scene.panel, 40, 50, 0);

    EXPECT_EQ(scene.log, (Log{"start list", "enter panel from list 20,30", "move panel from list 25,30",
                              "leave panel from list 10,160", "enter box", "leave box",
                              "enter panel from list 40,50", "drop panel from list 40,50", "end list on panel 40,50"}));
    EXPECT_FALSE(scene.list->Dragging());
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr) << "the mouse is free again";
}

TEST(DragDrop, ARefusedOrCancelledDragDropsNothing) {
    struct Case {
        const char* name;
        bool accepts;
        bool escape; // else released over the panel
    };
    for (const Case& c : {Case{"refused by OnDragOver", false, false}, Case{"cancelled by Esc", true, true}}) {
        SCOPED_TRACE(c.name);
        TDragScene scene;
        scene.panelAccepts = c.accepts;
        scene.PressOnList();
        Mouse(WM_MOUSEMOVE, *scene.panel, 20, 30);
        if (!c.accepts) {
            EXPECT_EQ(GetCursor(), Screen().Cursors(crNo));
        }
        if (c.escape)
            SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        else
            Mouse(WM_LBUTTONUP, *scene.panel, 20, 30, 0);
        EXPECT_EQ(scene.log, (Log{"start list", "enter panel from list 20,30", "leave panel from list 20,30",
                                  "end list on nil 0,0"}));
        EXPECT_FALSE(scene.list->Dragging());
        EXPECT_EQ(GetCapture(), nullptr);
        // What follows the cancel is plain mouse input again.
        Mouse(WM_LBUTTONUP, *scene.panel, 20, 30, 0);
        EXPECT_EQ(scene.log.size(), 4u);
    }
}

TEST(DragDrop, APressReleasedWithinTheThresholdIsAClick) {
    TDragScene scene;
    scene.box->SetDragMode(TDragMode::dmAutomatic);
    int clicks = 0;
    scene.box->OnClick = [&](TObject*) { ++clicks; };
    scene.box->OnStartDrag = [&](TObject*) { scene.log.push_back("start box"); };
    Mouse(WM_LBUTTONDOWN, *scene.box, 10, 10);
    EXPECT_TRUE(scene.box->Dragging());
    Mouse(WM_MOUSEMOVE, *scene.box, 11, 10);
    Mouse(WM_LBUTTONUP, *scene.box, 11, 10, 0);
    EXPECT_EQ(clicks, 1) << "the release reached the pressed control";
    EXPECT_TRUE(scene.log.empty()) << "no drag started";
    EXPECT_FALSE(scene.box->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);

    // Manual mode: nothing happens on a press until the program asks.
    scene.box->SetDragMode(TDragMode::dmManual);
    Mouse(WM_LBUTTONDOWN, *scene.box, 10, 10);
    EXPECT_FALSE(scene.box->Dragging());
    Mouse(WM_LBUTTONUP, *scene.box, 10, 10, 0);
    scene.box->BeginDrag(true);
    EXPECT_TRUE(scene.box->Dragging());
    EXPECT_EQ(scene.log, (Log{"start box"})) << "an immediate drag starts at once";
    scene.box->EndDrag(false);
    EXPECT_FALSE(scene.box->Dragging());
}

TEST(DragDrop, AControlDestroyedDuringTheDragLeavesIt) {
    TDragScene scene;
    scene.PressOnList();
    Mouse(WM_MOUSEMOVE, *scene.panel, 20, 30);
    delete scene.panel; // the target goes
    Mouse(WM_MOUSEMOVE, *scene.box, 5, 5);
    EXPECT_TRUE(scene.list->Dragging());
    delete scene.list; // the source goes: the drag is over
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(scene.log.back(), "leave box");
}

// A tree node dragged by the tree's own drag detection and dropped on another node.
TEST(DragDrop, ATreeNodeDroppedOnAnotherNodeMovesUnderIt) {
    TStdForm form;
    auto* tree = new TTreeView(&form);
    tree->SetName("tree");
    tree->SetParent(&form);
    tree->SetBounds(10, 10, 200, 200);
    tree->SetDragMode(TDragMode::dmAutomatic);
    TTreeNode* a = tree->Items().Add(nullptr, "a");
    TTreeNode* a1 = tree->Items().AddChild(a, "a1");
    TTreeNode* a2 = tree->Items().AddChild(a, "a2");
    TTreeNode* b = tree->Items().Add(nullptr, "b");
    a->Expand(false);
    Pump();
    Log log;
    std::string dropTargetSeen;
    tree->OnStartDrag = [&](TObject*) { log.push_back("start"); };
    tree->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        // No node into itself: the drop target is known while asking.
        TTreeNode* target = tree->DropTarget();
        accept = source == tree && target && target != tree->Selected() && !target->HasAsParent(tree->Selected());
    };
    tree->OnDragDrop = [&](TObject*, TObject*, int, int) {
        log.push_back("drop on " + tree->DropTarget()->Text());
        EXPECT_TRUE(tree->Selected()->MoveTo(tree->DropTarget(), TNodeAttachMode::naAddChild));
    };
    tree->OnEndDrag = [&](TObject*, TObject* target, int, int) { log.push_back("end on " + Name(target)); };

    // The window's drag detection looks at the queued mouse input during the press.
    const TRect from = a2->DisplayRect(true);
    const TRect to = b->DisplayRect(true);
    PostMessageW(tree->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.Left + 2, to.Top + 2));
    SendMessageW(tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.Left + 2, from.Top + 2));
    ASSERT_TRUE(tree->Dragging());
    EXPECT_EQ(tree->Selected(), a2) << "the pressed node is what moves";
    Mouse(WM_MOUSEMOVE, *tree, to.Left + 2, to.Top + 2);
    EXPECT_EQ(tree->DropTarget(), b);
    EXPECT_TRUE(SendMessageW(tree->Handle(), TVM_GETITEMSTATE, WPARAM(b->ItemId()), TVIS_DROPHILITED) &
                TVIS_DROPHILITED);
    Mouse(WM_LBUTTONUP, *tree, to.Left + 2, to.Top + 2, 0);

    EXPECT_EQ(log, (Log{"start", "drop on b", "end on tree"}));
    EXPECT_EQ(a2->Parent(), b);
    EXPECT_EQ(a->Count(), 1);
    EXPECT_EQ(a->GetFirstChild(), a1);
    EXPECT_EQ(tree->Selected(), a2);
    EXPECT_EQ(tree->DropTarget(), nullptr) << "no drop highlight left behind";
    EXPECT_EQ(GetCapture(), nullptr);

    // A drop on the node's own child is refused by the handler: nothing moves.
    log.clear();
    const TRect on = b->DisplayRect(true);
    const TRect child = a2->DisplayRect(true);
    PostMessageW(tree->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(on.Left + 2, child.Top + 2));
    SendMessageW(tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.Left + 2, on.Top + 2));
    ASSERT_TRUE(tree->Dragging());
    Mouse(WM_MOUSEMOVE, *tree, child.Left + 2, child.Top + 2);
    Mouse(WM_LBUTTONUP, *tree, child.Left + 2, child.Top + 2, 0);
    EXPECT_EQ(log, (Log{"start", "end on nil"}));
    EXPECT_EQ(a2->Parent(), b);
    EXPECT_EQ(b->Parent(), nullptr);
}

} // namespace
