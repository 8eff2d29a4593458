// Tree views (nodes, sorting, selection and expansion events, label
// editing, custom draw) and header controls (sections, bounded widths).
#include "StdControlsFixture.h"

#include "vcl/vclHeaderControl.h"
#include "vcl/vclImageList.h"
#include "vcl/vclTreeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

using Log = std::vector<std::string>;

// Joins the texts of the node and of its following siblings with spaces, without descending into
// children. A null first gives an empty string.
std::string Names(TTreeNode* first) {
    std::string s;
    for (TTreeNode* n = first; n; n = n->GetNextSibling())
        s += (s.empty() ? "" : " ") + n->Text();
    return s;
}

TTreeView* MakeTree(TStdForm& form) {
    auto* tree = new TTreeView(&form);
    tree->SetParent(&form);
    tree->SetBounds(10, 10, 200, 200);
    return tree;
}

TEST(TreeView, NodesBuildAStructureTheWindowShows) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    TTreeNodes& nodes = tree->Items();
    EXPECT_EQ(nodes.Count(), 0);
    EXPECT_EQ(nodes.GetFirstNode(), nullptr);
    // Add with a null sibling appends at the top level. Add with a sibling places the new node at
    // that sibling's level, so Vegetables is a top-level node after Fruit.
    TTreeNode* fruit = nodes.Add(nullptr, "Fruit");
    TTreeNode* veg = nodes.Add(fruit, "Vegetables");
    // AddChild appends Pear, AddChildFirst puts Apple before it, and Insert puts Banana directly
    // before Pear.
    TTreeNode* pear = nodes.AddChild(fruit, "Pear");
    nodes.AddChildFirst(fruit, "Apple");
    nodes.Insert(pear, "Banana");
    nodes.AddChild(veg, "Leek");
    EXPECT_EQ(nodes.Count(), 6);
    EXPECT_EQ(Names(nodes.GetFirstNode()), "Fruit Vegetables");
    EXPECT_EQ(Names(fruit->GetFirstChild()), "Apple Banana Pear");
    EXPECT_EQ(fruit->Count(), 3);
    EXPECT_EQ(fruit->Item(1)->Text(), "Banana");
    // Fruit has three children, so index 3 is out of range and throws.
    EXPECT_THROW(fruit->Item(3), std::out_of_range);
    EXPECT_EQ(pear->Parent(), fruit);
    EXPECT_EQ(pear->Level(), 1);
    EXPECT_EQ(pear->Index(), 2);
    // Item indexes the whole tree depth first: Fruit 0, Apple 1, Banana 2, Pear 3, Vegetables 4,
    // Leek 5.
    EXPECT_EQ(nodes.Item(4)->Text(), "Vegetables") << "depth first";
    EXPECT_EQ(nodes.Item(5)->Text(), "Leek");

    pear->SetText("Quince");
    wchar_t text[32] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = pear->ItemId();
    item.pszText = text;
    item.cchTextMax = 32;
    // Reads the text back through the window, so SetText must reach the control as well as the
    // node.
    SendMessageW(tree->Handle(), TVM_GETITEMW, 0, LPARAM(&item));
    EXPECT_EQ(std::wstring(text), L"Quince");

    Log deleted;
    tree->OnDeletion = [&](TObject*, TTreeNode* node) { deleted.push_back(node->Text()); };
    // Deleting Fruit removes it and its three children, each reported to OnDeletion. That leaves
    // Vegetables and Leek.
    fruit->Delete();
    EXPECT_EQ(nodes.Count(), 2);
    EXPECT_EQ(deleted.size(), 4u) << "the node and its children";
    EXPECT_EQ(Names(nodes.GetFirstNode()), "Vegetables");

    TTreeNode* lazy = nodes.Add(nullptr, "Lazy");
    EXPECT_FALSE(lazy->HasChildren());
    // Gives the node an expand button before it has any child.
    lazy->SetHasChildren(true);
    EXPECT_TRUE(lazy->HasChildren()) << "a button before any child";
    bool asked = false;
    // The children are loaded on demand during OnExpanding. The node is then expanded and shows
    // the new child.
    tree->OnExpanding = [&](TObject*, TTreeNode* node, bool&) {
        asked = true;
        tree->Items().AddChild(node, "Loaded");
    };
    lazy->Expand(false);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(lazy->Expanded());
    EXPECT_EQ(Names(lazy->GetFirstChild()), "Loaded");
    nodes.Clear();
    EXPECT_EQ(nodes.Count(), 0);
}

TEST(TreeView, ANewWindowKeepsTheNodesAndTheirState) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    TTreeNode* root = tree->Items().Add(nullptr, "root");
    TTreeNode* child = tree->Items().AddChild(root, "child");
    tree->Items().AddChild(child, "grandchild");
    TTreeNode* lazy = tree->Items().Add(nullptr, "lazy");
    lazy->SetHasChildren(true);
    lazy->SetImageIndex(4);
    int marker = 7;
    child->Data = &marker;
    root->Expand(false);
    tree->SetSelected(child);
    int events = 0;
    // Handlers are attached only after setup, so they count only what RecreateWnd itself triggers.
    tree->OnDeletion = [&](TObject*, TTreeNode*) { ++events; };
    tree->OnExpanding = [&](TObject*, TTreeNode*, bool&) { ++events; };
    tree->OnChange = [&](TObject*, TTreeNode*) { ++events; };
    const HWND before = tree->Handle();

    // The new window must get back the same node objects, Data pointers, expansion, lazy buttons,
    // image indexes and selection.
    tree->RecreateWnd();
    ASSERT_NE(tree->Handle(), before);
    EXPECT_EQ(tree->Items().Count(), 4);
    EXPECT_EQ(tree->Items().GetFirstNode(), root) << "the same node objects";
    EXPECT_EQ(root->GetFirstChild(), child);
    EXPECT_EQ(child->Data, &marker);
    EXPECT_EQ(Names(child->GetFirstChild()), "grandchild");
    EXPECT_TRUE(root->Expanded());
    EXPECT_FALSE(child->Expanded());
    EXPECT_TRUE(lazy->HasChildren());
    EXPECT_EQ(lazy->ImageIndex(), 4);
    EXPECT_EQ(tree->Selected(), child);
    EXPECT_EQ(events, 0) << "remaking the window is nobody's edit";
}

TEST(TreeView, SortingKeepsSiblingsInOrder) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    TTreeNodes& nodes = tree->Items();
    for (const char* s : {"delta", "alpha", "charlie"})
        nodes.Add(nullptr, s);
    TTreeNode* first = nodes.GetFirstNode();
    for (const char* s : {"z", "x", "y"})
        nodes.AddChild(first, s);
    // The true argument sorts every level. Alpha and charlie have no children, so depth-first
    // index 2 is delta, whose children become x y z.
    tree->AlphaSort(true);
    EXPECT_EQ(Names(nodes.GetFirstNode()), "alpha charlie delta");
    EXPECT_EQ(Names(nodes.Item(2)->GetFirstChild()), "x y z") << "children too";

    // The comparator compares b with a, which reverses the order. The false argument sorts only
    // the top level.
    tree->CustomSort([](TTreeNode* a, TTreeNode* b) { return b->Text().compare(a->Text()); }, false);
    EXPECT_EQ(Names(nodes.GetFirstNode()), "delta charlie alpha");

    // stText re-sorts now and keeps later additions in order, so bravo is placed second.
    tree->SetSortType(TSortType::stText);
    EXPECT_EQ(Names(nodes.GetFirstNode()), "alpha charlie delta");
    nodes.Add(nullptr, "bravo");
    EXPECT_EQ(Names(nodes.GetFirstNode()), "alpha bravo charlie delta") << "new nodes find their place";
}

TEST(TreeView, SelectionAndLabelEditingEvents) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    TTreeNode* a = tree->Items().Add(nullptr, "a");
    TTreeNode* b = tree->Items().Add(nullptr, "b");
    Log log;
    bool allow = true;
    // Whatever allow holds when OnChanging runs decides the change. A refusal keeps a selected and
    // skips OnChange.
    tree->OnChanging = [&](TObject*, TTreeNode* node, bool& ok) {
        log.push_back("changing " + node->Text());
        ok = allow;
    };
    tree->OnChange = [&](TObject*, TTreeNode* node) { log.push_back("change " + node->Text()); };
    tree->SetSelected(a);
    allow = false;
    tree->SetSelected(b);
    EXPECT_EQ(tree->Selected(), a) << "a refused change";
    EXPECT_EQ(log, (Log{"changing a", "change a", "changing b"}));

    const TRect r = b->DisplayRect(true);
    // Two pixels inside b's text rectangle hits b. At y 190, below both rows of the 200-pixel
    // tree, no node is hit.
    EXPECT_EQ(tree->GetNodeAt(r.Left + 2, r.Top + 2), b);
    EXPECT_EQ(tree->GetNodeAt(r.Left + 2, 190), nullptr);

    // The text arrives by reference, so the handler's change becomes the node's text.
    tree->OnEdited = [](TObject*, TTreeNode*, std::string& text) { text += "!"; };
    a->EditText();
    ASSERT_TRUE(tree->IsEditing());
    HWND edit = reinterpret_cast<HWND>(SendMessageW(tree->Handle(), TVM_GETEDITCONTROL, 0, 0));
    SetWindowTextW(edit, L"edited");
    // FALSE ends the edit and keeps the text instead of cancelling it.
    SendMessageW(tree->Handle(), TVM_ENDEDITLABELNOW, FALSE, 0);
    EXPECT_EQ(a->Text(), "edited!") << "OnEdited may change the text";

    tree->SetReadOnly(true);
    a->EditText();
    EXPECT_FALSE(tree->IsEditing()) << "read only: no editing";
}

TEST(TreeView, CustomDrawColoursTheItems) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    // A long caption of wide letters gives the text many pixels to count.
    tree->Items().Add(nullptr, "WWWWWWWWWW");
    tree->OnCustomDrawItem = [](TTreeView* sender, TTreeNode*, unsigned, bool&) {
        sender->Canvas().Brush().SetColor(clLime);
        sender->Canvas().Font().SetColor(clRed);
    };
    tree->Invalidate();
    TSnapshot shot(*tree);
    const TRect text = tree->Items().GetFirstNode()->DisplayRect(true);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    // DisplayRect is in client coordinates, so it is shifted by one edge width to reach the same
    // place in the snapshot.
    const TRect inside = Rect(edge + text.Left, edge + text.Top, edge + text.Right, edge + text.Bottom);
    EXPECT_GT(shot.Count(inside, 0x00FF00u), 0) << "the handler's background";
    EXPECT_GT(shot.Count(inside, 0xFF0000u), 0) << "the handler's text colour";
}

TEST(TreeView, ImagesFollowTheListAndAFreedListIsDropped) {
    TStdForm form;
    TTreeView* tree = MakeTree(form);
    auto* images = new TImageList(&form);
    tree->SetImages(images);
    EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), LRESULT(images->Handle()));
    TTreeNode* node = tree->Items().Add(nullptr, "pictured");
    node->SetImageIndex(2);
    node->SetSelectedIndex(3);
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = node->ItemId();
    SendMessageW(tree->Handle(), TVM_GETITEMW, 0, LPARAM(&item));
    EXPECT_EQ(item.iImage, 2);
    EXPECT_EQ(item.iSelectedImage, 3);
    // Freeing the image list clears the tree's pointer and the window's normal list.
    delete images;
    EXPECT_EQ(tree->Images(), nullptr);
    EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0) << "no dangling list in the window";
}

TEST(HeaderControl, SectionsWidthsAndClicks) {
    TStdForm form;
    auto* header = new THeaderControl(&form);
    header->SetParent(&form);
    THeaderSection& name = header->AddSection("Name", 100);
    THeaderSection& size = header->AddSection("Size", 60);
    size.SetMinWidth(40);
    size.SetMaxWidth(80);
    EXPECT_EQ(SendMessageW(header->Handle(), HDM_GETITEMCOUNT, 0, 0), 2);
    // Size starts after Name, at x 100, and spans 100 to 160.
    EXPECT_EQ(size.Left(), 100);
    // x 120 falls in Size, index 1. x 500 lies past every section and gives -1.
    EXPECT_EQ(header->SectionAt(120), 1);
    EXPECT_EQ(header->SectionAt(500), -1);
    // Clamped to MaxWidth, so the width becomes 80.
    size.SetWidth(200);
    EXPECT_EQ(size.Width(), 80) << "bounded by MaxWidth";

    int resized = 0;
    header->OnSectionResize = [&](THeaderControl*, THeaderSection&) { ++resized; };
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 10;
    // A width of 10 sent straight to the window is below Size's MinWidth of 40. It is refused and
    // raises no resize event.
    SendMessageW(header->Handle(), HDM_SETITEMW, 1, LPARAM(&item));
    EXPECT_EQ(size.Width(), 80) << "a width outside the bounds is refused";
    item.cxy = 120;
    // 120 for Name is accepted from the window, and OnSectionResize fires once; resized counts
    // only this change.
    SendMessageW(header->Handle(), HDM_SETITEMW, 0, LPARAM(&item));
    EXPECT_EQ(name.Width(), 120) << "the window's change reaches the section";
    EXPECT_EQ(resized, 1);

    Log clicks;
    header->OnSectionClick = [&](THeaderControl*, THeaderSection& s) { clicks.push_back(s.Text()); };
    auto click = [&](int x) {
        // The press and release are sent straight to the header at y 5, inside its height.
        SendMessageW(header->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
        SendMessageW(header->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
    };
    // Name is now 120 wide, so Size spans 120 to 200 and x 150 hits Size.
    click(150);
    // With AllowClick off, the second click on Size is ignored. Only the later click on Name at x
    // 30 is logged.
    size.AllowClick = false;
    click(150);
    click(30);
    EXPECT_EQ(clicks, (Log{"Size", "Name"}));
    // Deleting a section removes its item from the window.
    header->DeleteSection(0);
    EXPECT_EQ(SendMessageW(header->Handle(), HDM_GETITEMCOUNT, 0, 0), 1);
}

} // namespace
