// Drag and drop between controls, driven by the messages the mouse and the
// keyboard would give: a press on the source, moves and the release sent to
// the window holding the mouse (the drag's capture window once it runs).
#include "StdControlsFixture.h"

#include "vcl/vclDragDrop.h"
#include "vcl/vclEdit.h"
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
    // The point goes to screen coordinates and then into the receiving window's client
    // coordinates, so a window holding the capture gets points relative to itself even when the
    // mouse is over another control.
    const TPoint screen = over.ClientToScreen(TPoint{x, y});
    HWND window = GetCapture();
    if (!window)
        window = WindowFromPoint(POINT{screen.X, screen.Y});
    POINT p{screen.X, screen.Y};
    ScreenToClient(window, &p);
    // keys carries the button state; releases pass 0 since no button is then down.
    SendMessageW(window, msg, keys, MAKELPARAM(p.x, p.y));
}

// "nil" for a null object or one that is not a component, as the log shows for a drag that ends on
// no target.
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
    // Reached only for a state outside the three handled.
    return "?";
}

// A list box to drag from, a panel and a paint box to drop on, every drag event logged.
struct TDragScene {
    TStdForm form;
    TListBox* list;
    TPanel* panel;
    TPaintBox* box;
    Log log;
    // Read by the panel's OnDragOver on each call, so a test can change it after construction.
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
        // The box logs only state and name, and its refusal shows the no-entry cursor over it.
        box->OnDragOver = [this](TObject* sender, TObject*, int, int, TDragState state, bool& accept) {
            log.push_back(std::string(StateName(state)) + " " + Name(sender));
            accept = false;
        };
    }

    // A press on the list's second item.
    void PressOnList() {
        // A point 5 pixels in and 2 down from the top-left of item 1's rectangle, so the press
        // lands on that item.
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
    // One pixel from the press point.
    Mouse(WM_MOUSEMOVE, *scene.list, item.Left + 6, item.Top + 2);
    EXPECT_TRUE(scene.log.empty()) << "a move within the threshold is no drag yet";

    // Coordinates in the log are in the client space of the control that logs them.
    Mouse(WM_MOUSEMOVE, *scene.panel, 20, 30);
    const HCURSOR acceptCursor = GetCursor();
    EXPECT_EQ(acceptCursor, Screen().Cursors(crDrag)) << "the screen's drag cursor over a target that accepts";
    EXPECT_NE(acceptCursor, nullptr);
    EXPECT_NE(acceptCursor, Screen().Cursors(crNo));
    EXPECT_NE(acceptCursor, Screen().Cursors(crArrow));
    Mouse(WM_MOUSEMOVE, *scene.panel, 25, 30);
    Mouse(WM_MOUSEMOVE, *scene.box, 10, 10);
    EXPECT_EQ(GetCursor(), Screen().Cursors(crNo)) << "over a graphic control that refuses";
    Mouse(WM_MOUSEMOVE, *scene.panel, 40, 50);
    EXPECT_EQ(GetCursor(), acceptCursor);
    Mouse(WM_LBUTTONUP, *scene.panel, 40, 50, 0);

    // The leave point is the box point in panel coordinates: box (10,10) is form (160,170), and
    // the panel starting at form (150,10) makes it (10,160). The box's own entries carry no
    // coordinates.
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
    // Both a refusal and Esc end with the panel left at the last point and OnEndDrag told of no
    // target at 0,0, without OnDragDrop.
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
    // The paint box, a graphic control, now starts drags on a press too.
    scene.box->SetDragMode(TDragMode::dmAutomatic);
    int clicks = 0;
    scene.box->OnClick = [&](TObject*) { ++clicks; };
    scene.box->OnStartDrag = [&](TObject*) { scene.log.push_back("start box"); };
    Mouse(WM_LBUTTONDOWN, *scene.box, 10, 10);
    EXPECT_TRUE(scene.box->Dragging());
    // A 1-pixel move stays within the threshold, so the release that follows is a click.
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
    // true starts the drag at once, without waiting for the threshold.
    scene.box->BeginDrag(true);
    EXPECT_TRUE(scene.box->Dragging());
    EXPECT_EQ(scene.log, (Log{"start box"})) << "an immediate drag starts at once";
    // EndDrag(false) ends it as not dropped.
    scene.box->EndDrag(false);
    EXPECT_FALSE(scene.box->Dragging());
}

TEST(DragDrop, AControlDestroyedDuringTheDragLeavesIt) {
    TDragScene scene;
    scene.PressOnList();
    Mouse(WM_MOUSEMOVE, *scene.panel, 20, 30);
    // The panel is deleted while the pointer is over it; the next move must go on to the box
    // without it.
    delete scene.panel; // the target goes
    Mouse(WM_MOUSEMOVE, *scene.box, 5, 5);
    EXPECT_TRUE(scene.list->Dragging());
    // Deleting the source ends the drag; the box's leave stays the last log entry, so no end event
    // follows.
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
        // Accepts only the tree's own drag over a node that is neither the selected node nor one
        // of its descendants.
        accept = source == tree && target && target != tree->Selected() && !target->HasAsParent(tree->Selected());
    };
    tree->OnDragDrop = [&](TObject*, TObject*, int, int) {
        log.push_back("drop on " + tree->DropTarget()->Text());
        // MoveTo with naAddChild puts the dragged node under the drop target; its result must be
        // true.
        EXPECT_TRUE(tree->Selected()->MoveTo(tree->DropTarget(), TNodeAttachMode::naAddChild));
    };
    tree->OnEndDrag = [&](TObject*, TObject* target, int, int) { log.push_back("end on " + Name(target)); };

    // The window's drag detection looks at the queued mouse input during the press.
    const TRect from = a2->DisplayRect(true);
    const TRect to = b->DisplayRect(true);
    // A move to b's height is queued before the press is sent, so the tree's drag detection finds
    // motion past the threshold while handling the press.
    PostMessageW(tree->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.Left + 2, to.Top + 2));
    SendMessageW(tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.Left + 2, from.Top + 2));
    ASSERT_TRUE(tree->Dragging());
    EXPECT_EQ(tree->Selected(), a2) << "the pressed node is what moves";
    Mouse(WM_MOUSEMOVE, *tree, to.Left + 2, to.Top + 2);
    EXPECT_EQ(tree->DropTarget(), b);
    // The drop target also carries the native drop highlight while the mouse is over it.
    EXPECT_TRUE(SendMessageW(tree->Handle(), TVM_GETITEMSTATE, WPARAM(b->ItemId()), TVIS_DROPHILITED) &
                TVIS_DROPHILITED);
    Mouse(WM_LBUTTONUP, *tree, to.Left + 2, to.Top + 2, 0);

    EXPECT_EQ(log, (Log{"start", "drop on b", "end on tree"}));
    EXPECT_EQ(a2->Parent(), b);
    // a keeps only a1 after a2 moved away.
    EXPECT_EQ(a->Count(), 1);
    EXPECT_EQ(a->GetFirstChild(), a1);
    EXPECT_EQ(tree->Selected(), a2);
    EXPECT_EQ(tree->DropTarget(), nullptr) << "no drop highlight left behind";
    EXPECT_EQ(GetCapture(), nullptr);

    // A drop on the node's own child is refused by the handler: nothing moves.
    log.clear();
    const TRect on = b->DisplayRect(true);
    const TRect child = a2->DisplayRect(true);
    // Now b, with a2 under it, is dragged onto a2; HasAsParent makes the handler refuse, so
    // OnDragDrop never runs and the end has no target.
    PostMessageW(tree->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(on.Left + 2, child.Top + 2));
    SendMessageW(tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.Left + 2, on.Top + 2));
    ASSERT_TRUE(tree->Dragging());
    Mouse(WM_MOUSEMOVE, *tree, child.Left + 2, child.Top + 2);
    Mouse(WM_LBUTTONUP, *tree, child.Left + 2, child.Top + 2, 0);
    EXPECT_EQ(log, (Log{"start", "end on nil"}));
    EXPECT_EQ(a2->Parent(), b);
    EXPECT_EQ(b->Parent(), nullptr);
}

// A window of the program's thread that is no control of ours: it counts the Esc presses it receives.
LRESULT CALLBACK KeySinkProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The counter's address is kept in the window's user data; only Esc key-downs touch it.
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE)
        ++*reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return DefWindowProcW(window, msg, wParam, lParam);
}

// Registers its window class and creates a visible top-level popup of this thread that no vk
// control wraps.
class TKeySink {
public:
    TKeySink() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &KeySinkProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TestKeySink";
        RegisterClassW(&wc);
        handle_ = CreateWindowExW(0, L"TestKeySink", L"Not ours", WS_POPUP | WS_VISIBLE, 500, 400, 80, 40, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        // The pointer refers into this object, so the sink must stay in place while its window
        // lives; the destructor removes the window.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, LONG_PTR(&escapes));
    }
    ~TKeySink() { DestroyWindow(handle_); }
    HWND Handle() const { return handle_; }
    int escapes = 0;

private:
    HWND handle_;
};

// Esc typed wherever the keyboard focus is ends the drag, and reaches no window;
// once the drag is over, Esc is an ordinary key again.
TEST(DragDrop, EscCancelsTheDragWhereverTheFocusIs) {
    // true focuses an edit on a second form, false a foreign window.
    for (bool ours : {true, false}) {
        SCOPED_TRACE(ours ? "a plain edit of another form" : "a window that is not ours");
        TDragScene scene;
        TStdForm other;
        other.SetLeft(480);
        auto* edit = new TEdit(&other);
        edit->SetParent(&other);
        int editEscapes = 0;
        edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { editEscapes += key == VK_ESCAPE; };
        TKeySink sink;
        Pump();
        HWND focus = ours ? edit->Handle() : sink.Handle();
        // A reference to whichever counter belongs to the focused window.
        const int& escapes = ours ? editEscapes : sink.escapes;

        scene.PressOnList();
        Mouse(WM_MOUSEMOVE, *scene.panel, 20, 30);
        ASSERT_TRUE(scene.list->Dragging());
        SetFocus(focus);
        ASSERT_EQ(GetFocus(), focus);
        // Posted and then pumped, so Esc travels through the message loop as a typed key would;
        // lParam 1 is a repeat count of one.
        PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
        Pump();
        EXPECT_FALSE(scene.list->Dragging());
        EXPECT_EQ(DragControl(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(scene.log.back(), "end list on nil 0,0");
        EXPECT_EQ(escapes, 0) << "the key was the drag's";

        PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
        Pump();
        EXPECT_EQ(escapes, 1) << "no hook left behind";
    }
}

// A tree with two top-level nodes, the first with a child, dragged by the window's own detection.
struct TTreeDragScene {
    TStdForm form;
    TTreeView* tree;
    TTreeNode *a, *a1, *b;

    TTreeDragScene() {
        tree = new TTreeView(&form);
        tree->SetName("tree");
        tree->SetParent(&form);
        tree->SetBounds(10, 10, 200, 200);
        tree->SetDragMode(TDragMode::dmAutomatic);
        a = tree->Items().Add(nullptr, "a");
        a1 = tree->Items().AddChild(a, "a child with a longer text");
        b = tree->Items().Add(nullptr, "b");
        a->Expand(false);
        Pump();
        tree->OnDragOver = [this](TObject*, TObject*, int, int, TDragState, bool& accept) {
            // Accepts only over b; every other node refuses.
            accept = tree->DropTarget() == b;
        };
        tree->OnDragDrop = [](TObject*, TObject*, int, int) {};
    }

    // Presses on node and moves past the threshold towards the top of over.
    void StartDrag(TTreeNode* node, TTreeNode* over) {
        const TRect from = node->DisplayRect(true);
        // The same queued-move trick as above: a move to over's height precedes the press, so
        // detection sees the threshold passed.
        PostMessageW(tree->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.Left + 2, over->DisplayRect(true).Top + 2));
        SendMessageW(tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.Left + 2, from.Top + 2));
    }
};

// Looks up any top-level window of class "TDragImage"; nullptr when none exists.
HWND DragImageWindow() { return FindWindowW(L"TDragImage", nullptr); }

TEST(DragDrop, TheDraggedNodesPictureFollowsTheMouseUntilTheDragEnds) {
    enum class End { drop, refused, escape, sourceDestroyed };
    struct Case {
        const char* name;
        End end;
    };
    for (const Case& c : {Case{"dropped", End::drop}, Case{"refused", End::refused}, Case{"Esc", End::escape},
                          Case{"source destroyed", End::sourceDestroyed}}) {
        SCOPED_TRACE(c.name);
        TTreeDragScene scene;
        TTreeView* tree = scene.tree;
        const TRect from = scene.a1->DisplayRect(true);
        scene.StartDrag(scene.a1, scene.b);
        ASSERT_TRUE(tree->Dragging());
        // Over b, a node that takes the drop although the picture lies under the mouse.
        const TRect to = scene.b->DisplayRect(true);
        Mouse(WM_MOUSEMOVE, *tree, to.Left + 2, to.Top + 2);
        EXPECT_EQ(tree->DropTarget(), scene.b);
        EXPECT_EQ(GetCursor(), Screen().Cursors(crDrag));
        HWND image = DragImageWindow();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(IsWindowVisible(image));
        RECT r{};
        GetWindowRect(image, &r);
        // The node's text as it showed, held at the point pressed: it moved with the mouse.
        const TPoint topLeft = tree->ClientToScreen(TPoint{to.Left, to.Top});
        EXPECT_EQ(r.left, topLeft.X);
        EXPECT_EQ(r.top, topLeft.Y);
        EXPECT_EQ(r.right - r.left, from.Width());
        EXPECT_EQ(r.bottom - r.top, from.Height());
        // Moving the mouse by 10,5 shifts the picture by the same 10,5.
        Mouse(WM_MOUSEMOVE, *tree, to.Left + 12, to.Top + 7);
        GetWindowRect(image, &r);
        EXPECT_EQ(r.left, topLeft.X + 10);
        EXPECT_EQ(r.top, topLeft.Y + 5);

        switch (c.end) {
        case End::drop: Mouse(WM_LBUTTONUP, *tree, to.Left + 2, to.Top + 2, 0); break;
        // Released back over a1, where OnDragOver refuses since only b accepts.
        case End::refused: Mouse(WM_LBUTTONUP, *tree, from.Left + 2, from.Top + 2, 0); break;
        case End::escape: SendMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); break;
        case End::sourceDestroyed: delete tree; break;
        }
        EXPECT_EQ(DragControl(), nullptr);
        // Each of the four endings removes the picture window.
        EXPECT_FALSE(IsWindow(image)) << "the picture goes with the drag";
        EXPECT_EQ(DragImageWindow(), nullptr);
    }
}

// Controls without a picture of their own drag with the cursor alone.
TEST(DragDrop, AControlWithoutAPictureDragsNone) {
    TDragScene scene;
    scene.PressOnList();
    Mouse(WM_MOUSEMOVE, *scene.panel, 20, 30);
    ASSERT_TRUE(scene.list->Dragging());
    EXPECT_EQ(DragImageWindow(), nullptr);
    // Ends the drag as not dropped, so nothing of it reaches later tests.
    scene.list->EndDrag(false);
}

} // namespace
