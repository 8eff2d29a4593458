// Tree views: moving nodes with their subtrees, state images, images chosen
// by a handler, and the multiple selection the control keeps itself.
#include "StdControlsFixture.h"

#include "vcl/vclImageList.h"
#include "vcl/vclTreeView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

TTreeView* MakeTree(TStdForm& form) {
    auto* tree = new TTreeView(&form);
    tree->SetParent(&form);
    tree->SetBounds(10, 10, 200, 250);
    return tree;
}

// "a(a1 a2) b": every node with its children in brackets.
std::string Dump(TTreeNode* first) {
    // Recursion follows the tree's depth; a node with no children gets no brackets.
    std::string s;
    for (TTreeNode* n = first; n; n = n->GetNextSibling()) {
        s += (s.empty() ? "" : " ") + n->Text();
        if (n->GetFirstChild())
            s += "(" + Dump(n->GetFirstChild()) + ")";
    }
    return s;
}

// Lists the selection in SelectionCount order, which the tests expect to be the order of
// selection.
std::string Selection(TTreeView& tree) {
    std::string s;
    for (int i = 0; i < tree.SelectionCount(); ++i)
        s += (s.empty() ? "" : " ") + tree.Selections(i)->Text();
    return s;
}

// Returns the window's own state bits for the node, limited to mask.
UINT ItemState(TTreeView& tree, TTreeNode* node, UINT mask) {
    return UINT(SendMessageW(tree.Handle(), TVM_GETITEMSTATE, WPARAM(node->ItemId()), mask));
}

// A press and release on a node with these keys; the window's own drag
// detection finds the release already queued.
void ClickNode(TTreeView& tree, TTreeNode* node, WPARAM keys = 0) {
    // Targets 2 pixels inside the top-left corner of the node's text rectangle.
    const TRect r = node->DisplayRect(true);
    const LPARAM at = MAKELPARAM(r.Left + 2, r.Top + 2);
    PostMessageW(tree.Handle(), WM_LBUTTONUP, keys, at);
    SendMessageW(tree.Handle(), WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    // Delivers anything still queued after the press has been handled.
    Pump();
}

TEST(TreeNodeMove, ANodeMovesWithItsSubtreeDataAndState) {
    struct Case {
        TNodeAttachMode mode;
        const char* destination; // nullptr: the top level
        const char* expected;
    };
    // The tree starts as a(a1(x) a2) b(b1) c, and a1 is always the node that moves. naAdd and
    // naAddFirst place a1 among the target's siblings, while the Child modes place it under the
    // target. naInsert places it just before the target, so inserting before a2 leaves a1 where it
    // was.
    const Case cases[] = {
        {TNodeAttachMode::naAdd, "b1", "a(a2) b(b1 a1(x)) c"},
        {TNodeAttachMode::naAddFirst, "b1", "a(a2) b(a1(x) b1) c"},
        {TNodeAttachMode::naAddChild, "b", "a(a2) b(b1 a1(x)) c"},
        {TNodeAttachMode::naAddChildFirst, "b", "a(a2) b(a1(x) b1) c"},
        {TNodeAttachMode::naInsert, "c", "a(a2) b(b1) a1(x) c"},
        {TNodeAttachMode::naInsert, "a2", "a(a1(x) a2) b(b1) c"},
        {TNodeAttachMode::naAdd, nullptr, "a(a2) b(b1) c a1(x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.destination ? c.destination : "top level") + " " + c.expected);
        TStdForm form;
        TTreeView* tree = MakeTree(form);
        TTreeNodes& nodes = tree->Items();
        TTreeNode* a = nodes.Add(nullptr, "a");
        TTreeNode* a1 = nodes.AddChild(a, "a1");
        TTreeNode* x = nodes.AddChild(a1, "x");
        TTreeNode* a2 = nodes.AddChild(a, "a2");
        TTreeNode* b = nodes.Add(nullptr, "b");
        TTreeNode* b1 = nodes.AddChild(b, "b1");
        TTreeNode* cNode = nodes.Add(nullptr, "c");
        // Data, state index, image index, expansion and selection are set here so that each can be
        // checked after the move.
        int marker = 3;
        x->Data = &marker;
        a1->SetStateIndex(2);
        a1->SetImageIndex(5);
        a->Expand(true);
        tree->SetSelected(x);
        int events = 0;
        tree->OnChange = [&](TObject*, TTreeNode*) { ++events; };
        tree->OnDeletion = [&](TObject*, TTreeNode*) { ++events; };
        // at throws for a missing name, so a mistyped destination fails loudly.
        const std::map<std::string, TTreeNode*> byName{{"a2", a2}, {"b", b}, {"b1", b1}, {"c", cNode}};

        EXPECT_TRUE(a1->MoveTo(c.destination ? byName.at(c.destination) : nullptr, c.mode));
        EXPECT_EQ(Dump(nodes.GetFirstNode()), c.expected);
        // A move neither adds nor loses nodes.
        EXPECT_EQ(nodes.Count(), 7);
        EXPECT_EQ(a1->GetFirstChild(), x) << "the same node objects";
        EXPECT_EQ(x->Data, &marker);
        EXPECT_EQ(a1->StateIndex(), 2);
        // The state image is also checked in the window, since the node may have a new window item
        // after the move.
        EXPECT_EQ(ItemState(*tree, a1, TVIS_STATEIMAGEMASK), UINT(INDEXTOSTATEIMAGEMASK(2)));
        EXPECT_EQ(a1->ImageIndex(), 5);
        EXPECT_TRUE(a1->Expanded());
        EXPECT_EQ(tree->Selected(), x) << "the selection moved with the node";
        EXPECT_EQ(events, 0) << "a move is no selection change and no deletion";
        // Whatever handle x has after the move must map back to the same node object.
        EXPECT_EQ(nodes.NodeFromItem(x->ItemId()), x);
    }
}

TEST(TreeNodeMove, AMoveIntoItsOwnSubtreeOrAnotherTreeChangesNothing) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    TTreeView* other = MakeTree(form);
    TTreeNode* a = tree->Items().Add(nullptr, "a");
    TTreeNode* a1 = tree->Items().AddChild(a, "a1");
    TTreeNode* x = tree->Items().AddChild(a1, "x");
    TTreeNode* foreign = other->Items().Add(nullptr, "foreign");
    // Each refused move must return false and leave both trees as they were.
    for (TNodeAttachMode mode : {TNodeAttachMode::naAdd, TNodeAttachMode::naAddChild, TNodeAttachMode::naInsert}) {
        EXPECT_FALSE(a->MoveTo(x, mode)) << "into its grandchild";
        EXPECT_FALSE(a->MoveTo(a1, mode)) << "into its child";
        EXPECT_FALSE(a1->MoveTo(a1, mode)) << "onto itself";
        EXPECT_FALSE(a1->MoveTo(foreign, mode)) << "into another tree";
    }
    EXPECT_EQ(Dump(tree->Items().GetFirstNode()), "a(a1(x))");
    EXPECT_EQ(Dump(other->Items().GetFirstNode()), "foreign");
    // A descendant may move above its ancestor; x becomes a's first child, ahead of a1.
    EXPECT_TRUE(x->MoveTo(a, TNodeAttachMode::naAddChildFirst)) << "a descendant may move up";
    EXPECT_EQ(Dump(tree->Items().GetFirstNode()), "a(x a1)");
}

TEST(TreeView, StateImagesShowImageNOfTheList) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    auto* states = new TImageList(&form);
    tree->SetStateImages(states);
    EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETIMAGELIST, TVSIL_STATE, 0), LRESULT(states->Handle()));
    TTreeNode* node = tree->Items().Add(nullptr, "checked");
    // A new node has no state image, and the window holds no state bits for it.
    EXPECT_EQ(node->StateIndex(), -1);
    EXPECT_EQ(ItemState(*tree, node, TVIS_STATEIMAGEMASK), 0u);
    struct Case {
        int index;
        UINT shown;
    };
    // Indexes 1 to 15 show as they are. Both 0 and -1 clear the window's state image field, which
    // holds 0 to 15.
    for (const Case& c : {Case{1, 1}, Case{15, 15}, Case{0, 0}, Case{-1, 0}, Case{3, 3}}) {
        node->SetStateIndex(c.index);
        EXPECT_EQ(ItemState(*tree, node, TVIS_STATEIMAGEMASK), UINT(INDEXTOSTATEIMAGEMASK(c.shown))) << c.index;
    }
    // Index 16 does not fit the field and throws, and so does -2.
    EXPECT_THROW(node->SetStateIndex(16), std::out_of_range) << "more than the window keeps";
    EXPECT_THROW(node->SetStateIndex(-2), std::out_of_range);
    EXPECT_EQ(node->StateIndex(), 3) << "a refused index changes nothing";

    // The new window gets the state list and the node's index back.
    tree->RecreateWnd();
    EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETIMAGELIST, TVSIL_STATE, 0), LRESULT(states->Handle()));
    EXPECT_EQ(ItemState(*tree, node, TVIS_STATEIMAGEMASK), UINT(INDEXTOSTATEIMAGEMASK(3)));
    delete states;
    EXPECT_EQ(tree->StateImages(), nullptr);
    EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETIMAGELIST, TVSIL_STATE, 0), 0) << "no dangling list in the window";
}

TEST(TreeView, AHandlerChoosesTheImagesAsTheWindowAsks) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    TTreeNode* root = tree->Items().Add(nullptr, "root");
    TTreeNode* child = tree->Items().AddChild(root, "child");
    child->SetImageIndex(1);
    child->SetSelectedIndex(2);
    // Reads both indexes from the window as "image/selected".
    auto shown = [&](TTreeNode* node) {
        TVITEMW item{};
        item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        item.hItem = node->ItemId();
        SendMessageW(tree->Handle(), TVM_GETITEMW, 0, LPARAM(&item));
        return std::to_string(item.iImage) + "/" + std::to_string(item.iSelectedImage);
    };
    EXPECT_EQ(shown(child), "1/2") << "no handler: the stored indexes";

    int asked = 0;
    // The image becomes 10 plus the level and the selected image 20 plus the level: child, at
    // level 1, gives 11/21, and root, at level 0, gives 10/20.
    tree->OnGetImageIndex = [&](TObject*, TTreeNode* node) {
        ++asked;
        node->SetImageIndex(10 + node->Level()); // setting it asks nothing again
    };
    tree->OnGetSelectedIndex = [&](TObject*, TTreeNode* node) { node->SetSelectedIndex(20 + node->Level()); };
    EXPECT_EQ(shown(child), "11/21");
    EXPECT_EQ(shown(root), "10/20");
    // Two queries ask two times, so setting the index inside the handler does not start another
    // query.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(child->ImageIndex(), 11) << "the handler's choice is the node's";

    root->Expand(false);
    tree->Repaint(); // the window asks while painting
    tree->OnGetImageIndex = nullptr;
    tree->OnGetSelectedIndex = nullptr;
    // Only the image index is set again. The selected index keeps the handler's last choice, 21,
    // stored in the node.
    child->SetImageIndex(4);
    tree->Repaint();
    EXPECT_EQ(shown(child), "4/21") << "a cleared handler leaves the stored indexes";
    tree->RecreateWnd();
    EXPECT_EQ(shown(child), "4/21");
}

// Keys sent as the keyboard gives them, with Shift and Ctrl held as asked.
void PressKey(TTreeView& tree, WORD key, bool shift, bool ctrl) {
    // Starts from the real keyboard state and changes only Shift and Ctrl. A high bit of 0x80
    // marks a key as pressed, and that is what the window sees while handling the key.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(tree.Handle(), WM_KEYDOWN, key, 1);
    // Both modifiers are released again, so the next step starts with no keys held.
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    Pump();
}

std::string FocusText(TTreeView& tree) {
    // The caret item is the focused node. A missing caret or an unknown handle reads as "none".
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree.Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0));
    TTreeNode* node = tree.Items().NodeFromItem(item);
    return node ? node->Text() : "none";
}

TEST(TreeViewMultiSelect, KeysExtendMoveTheFocusAndToggle) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    std::map<std::string, TTreeNode*> n;
    for (const char* s : {"a", "b", "c", "d", "e"})
        n[s] = tree->Items().Add(nullptr, s);
    n["b1"] = tree->Items().AddChild(n["b"], "b1");
    n["b2"] = tree->Items().AddChild(n["b"], "b2");
    // Hidden stays inside collapsed c, so keys and ranges skip it. The visible order is a b b1 b2
    // c d e.
    n["hidden"] = tree->Items().AddChild(n["c"], "hidden"); // c stays collapsed
    n["b"]->Expand(false);
    tree->SetMultiSelect(true);
    // Three rows in view: a page moves two nodes.
    const int rowHeight = int(SendMessageW(tree->Handle(), TVM_GETITEMHEIGHT, 0, 0));
    // Three rows in view, as the assertion checks, make a page two nodes long.
    tree->SetClientHeight(3 * rowHeight);
    Pump();
    ASSERT_EQ(SendMessageW(tree->Handle(), TVM_GETVISIBLECOUNT, 0, 0), 3);
    // A plain click selects a and sets both focus and anchor before any change is counted.
    ClickNode(*tree, n["a"]);
    int changes = 0;
    tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };

    enum Mods { none = 0, shift = 1, ctrl = 2 };
    struct Step {
        WORD key;
        int mods;
        const char* selection; // in the order selected
        const char* focus;
        bool changes;
    };
    // Each step lists the selection in the order it was made. The anchor moves with a plain move
    // and with Ctrl+Space. So Shift+End from c selects c d e, Shift+Home lists c b2 b1 b a, and
    // Shift+Ctrl+Up from e adds only c and d to the range from anchor a. Shift+PageUp from d goes
    // two nodes up to b2 and replaces the selection with a to b2.
    const Step steps[] = {
        {VK_DOWN, none, "b", "b", true},
        {VK_DOWN, shift, "b b1", "b1", true},
        {VK_DOWN, shift, "b b1 b2", "b2", true},
        {VK_UP, shift, "b b1", "b1", true},   // the range shrinks back towards the anchor
        {VK_DOWN, ctrl, "b b1", "b2", false},  // the focus moves alone
        {VK_DOWN, ctrl, "b b1", "c", false},   // over visible nodes only
        {VK_SPACE, ctrl, "b b1 c", "c", true},
        {VK_SPACE, ctrl, "b b1", "c", true},   // toggled off, the focus stays
        {VK_END, shift, "c d e", "e", true},   // from the new anchor c
        {VK_DOWN, shift, "c d e", "e", false}, // nothing below the last node
        {VK_HOME, shift, "c b2 b1 b a", "a", true},
        {VK_DOWN, none, "b", "b", true},
        {VK_NEXT, shift, "b b1 b2", "b2", true}, // a page is the rows in view less one
        {VK_HOME, ctrl, "b b1 b2", "a", false},
        {VK_SPACE, ctrl, "b b1 b2 a", "a", true},
        {VK_END, ctrl, "b b1 b2 a", "e", false},
        {VK_UP, shift | ctrl, "b b1 b2 a c d", "d", true}, // a range from the anchor a added
        {VK_PRIOR, shift, "a b b1 b2", "b2", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("key " + std::to_string(step.key) + " mods " + std::to_string(step.mods) + " to " +
                     step.selection);
        const int before = changes;
        PressKey(*tree, step.key, step.mods & shift, step.mods & ctrl);
        EXPECT_EQ(Selection(*tree), step.selection);
        EXPECT_EQ(FocusText(*tree), step.focus);
        // A key that changes nothing must fire no OnChange, and a key that changes the selection
        // must fire exactly one.
        EXPECT_EQ(changes - before, step.changes ? 1 : 0) << "one change per key that changes the selection";
        for (const auto& [name, node] : n) {
            // Padding with spaces keeps a name from matching inside a longer one, such as b inside
            // b1.
            const bool selected = (" " + std::string(step.selection) + " ").find(" " + name + " ") != std::string::npos;
            EXPECT_EQ((ItemState(*tree, node, TVIS_SELECTED) & TVIS_SELECTED) != 0, selected) << name;
        }
    }
    // Selected reports the node that last took the selection.
    EXPECT_EQ(tree->Selected(), n["b2"]);

    // Without the modifier styles the keys are plain ones.
    tree->SetMultiSelectStyle(0);
    PressKey(*tree, VK_DOWN, true, false);
    EXPECT_EQ(Selection(*tree), "c");
    PressKey(*tree, VK_SPACE, false, true);
    EXPECT_EQ(Selection(*tree), "c");

    // A handler that takes the key leaves the selection alone.
    tree->SetMultiSelectStyle(msControlSelect | msShiftSelect);
    // Zeroing the key in OnKeyDown keeps the tree from acting on it.
    tree->OnKeyDown = [](TObject*, WORD& key, TShiftState) { key = 0; };
    PressKey(*tree, VK_DOWN, true, false);
    EXPECT_EQ(Selection(*tree), "c");
}

TEST(TreeViewMultiSelect, ModifierClicksBuildTheSelection) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    std::map<std::string, TTreeNode*> n;
    for (const char* s : {"a", "b", "c", "d"})
        n[s] = tree->Items().Add(nullptr, s);
    n["b1"] = tree->Items().AddChild(n["b"], "b1");
    n["hidden"] = tree->Items().AddChild(n["c"], "hidden"); // c stays collapsed
    n["b"]->Expand(false);
    tree->SetMultiSelect(true);
    Pump();
    int changes = 0;
    tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };

    struct Step {
        const char* node;
        WPARAM keys;
        const char* selection; // in the order selected
    };
    // A Ctrl click toggles a node and makes it the anchor, even when it toggles the node off. So
    // Shift with d ranges from c to d, and Shift+Ctrl with a adds b1, b and a.
    const Step steps[] = {
        {"a", 0, "a"},
        {"c", MK_CONTROL, "a c"},
        {"b1", MK_CONTROL, "a c b1"},
        {"c", MK_CONTROL, "a b1"},       // toggled off
        {"d", MK_SHIFT, "c d"},          // from the anchor c, visible nodes only
        {"a", MK_SHIFT | MK_CONTROL, "c d b1 b a"}, // a range added to the selection
        {"b", 0, "b"},
    };
    int expectedChanges = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.node + std::string(" ") + std::to_string(step.keys));
        ClickNode(*tree, n[step.node], step.keys);
        EXPECT_EQ(Selection(*tree), step.selection);
        // Each click must raise exactly one OnChange.
        EXPECT_EQ(changes, ++expectedChanges) << "one change per click";
        for (const auto& [name, node] : n) {
            const bool selected = (" " + std::string(step.selection) + " ").find(" " + name + " ") != std::string::npos;
            EXPECT_EQ((ItemState(*tree, node, TVIS_SELECTED) & TVIS_SELECTED) != 0, selected) << name;
            // The node's own Selected must agree with the window's bit.
            EXPECT_EQ(node->Selected(), selected) << name;
        }
    }
    EXPECT_EQ(tree->Selected(), n["b"]);

    // Programmatic changes, a new window and deletions keep the set consistent.
    tree->Select(n["d"], ssCtrl);
    n["a"]->SetSelected(true);
    EXPECT_EQ(Selection(*tree), "b d a");
    // Three nodes are selected, so index 3 throws.
    EXPECT_THROW(tree->Selections(3), std::out_of_range);
    tree->RecreateWnd();
    EXPECT_EQ(Selection(*tree), "b d a");
    EXPECT_TRUE(ItemState(*tree, n["d"], TVIS_SELECTED) & TVIS_SELECTED);
    // Deleting a selected node removes it from the selection.
    n["d"]->Delete();
    EXPECT_EQ(Selection(*tree), "b a");
    n["a"]->SetSelected(false);
    EXPECT_EQ(Selection(*tree), "b");
    tree->Select(n["a"], ssCtrl);
    // Clearing the selection leaves no focus node and no window bits.
    tree->ClearSelection();
    EXPECT_EQ(tree->SelectionCount(), 0);
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_FALSE(ItemState(*tree, n["a"], TVIS_SELECTED) & TVIS_SELECTED);

    // Without msControlSelect a Ctrl click is a plain one; leaving multiple selection keeps one node.
    tree->SetMultiSelectStyle(msShiftSelect);
    ClickNode(*tree, n["a"]);
    // Without msControlSelect, the Ctrl click selects b alone.
    ClickNode(*tree, n["b"], MK_CONTROL);
    EXPECT_EQ(Selection(*tree), "b");
    // Shift still extends the selection, from anchor b to a.
    ClickNode(*tree, n["a"], MK_SHIFT);
    EXPECT_EQ(Selection(*tree), "b a");
    EXPECT_EQ(tree->Selected(), n["a"]) << "the node clicked last has the focus";
    // Leaving multiple selection keeps only the focused node and clears the window bits of the
    // others.
    tree->SetMultiSelect(false);
    EXPECT_EQ(tree->SelectionCount(), 1);
    EXPECT_EQ(tree->Selections(0), n["a"]);
    EXPECT_EQ(tree->Selected(), n["a"]);
    EXPECT_FALSE(ItemState(*tree, n["b"], TVIS_SELECTED) & TVIS_SELECTED);
}

} // namespace
