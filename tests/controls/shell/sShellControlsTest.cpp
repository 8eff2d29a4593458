// The shell tree, list and combo on a folder tree of the test's own: what
// each shows, masks and order, the root that cannot be resolved, expanding a
// file that runs nothing, navigation passed between linked controls, and
// refreshes that come through the change notifier.
#include "controls/shell/sShellComboBox.h"
#include "controls/shell/sShellListView.h"
#include "controls/shell/sShellTreeView.h"

#include "ShellFixture.h"

#include <commctrl.h>

#include <set>
#include <vector>

using namespace vk;
using namespace vktest;

namespace {

// Collects the captions of a node's direct children in sibling order. A null node gives an empty
// vector, so a node that was not found fails the comparison instead of crashing the test.
std::vector<std::string> ChildTexts(TTreeNode* node) {
    std::vector<std::string> texts;
    for (TTreeNode* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        texts.push_back(child->Text());
    return texts;
}

// Returns the first direct child whose caption matches exactly, or nullptr when there is none or
// the node itself is null.
TTreeNode* ChildNamed(TTreeNode* node, const std::string& text) {
    for (TTreeNode* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (child->Text() == text)
            return child;
    return nullptr;
}

// Reads the list's folders in the list's own order, so comparing whole vectors also checks the
// sort. Extensions are shown by default, which keeps "notes.txt" apart from a bare "notes".
std::vector<std::string> ListNames(TsShellListView& list, TvkShowExtension show = TvkShowExtension::seShow) {
    std::vector<std::string> names;
    for (int i = 0; i < list.FolderCount(); ++i)
        names.push_back(list.Folders(i)->DisplayName(show));
    return names;
}

using ShellTreeTest = ShellFormTest;

// By default the tree lists folders only. The test folder tree's root holds the folders alpha and
// beta and four files, so only the two folders appear until non-folders are switched on.
TEST_F(ShellTreeTest, ShowsExactlyTheSubFoldersAndFilesWhenAsked) {
    auto* tree = Make<TsShellTreeView>(10, 10, 300, 300);
    tree->SetRoot(folders.Root());
    tree->HandleNeeded();
    TTreeNode* root = tree->Items().GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetNextSibling(), nullptr) << "one root";
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"alpha", "beta"}));
    // The root node comes up already expanded, without any call to ExpandNode.
    EXPECT_TRUE(root->Expanded());
    EXPECT_TRUE(ChildNamed(root, "alpha")->HasChildren()) << "alpha holds a folder";
    // Once opened, an empty folder shows no expander.
    tree->ExpandNode(ChildNamed(root, "beta"));
    EXPECT_FALSE(ChildNamed(root, "beta")->HasChildren()) << "beta is empty";

    // Showing extensions and adding non-folders refills the tree, so the root node is looked up
    // again below instead of reusing the earlier pointer.
    tree->SetShowExt(TvkShowExtension::seShow);
    tree->SetObjectTypes(otFolders | otNonFolders);
    root = tree->Items().GetFirstNode();
    const std::vector<std::string> all = ChildTexts(root);
    // Compared as sets because this check is about which items are shown, not the order of folders
    // and files.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
              (std::set<std::string>{"alpha", "beta", "data.bin", "image.PNG", "notes.txt", "run.cmd"}));
    // Folders() maps a node back to its shell folder, whose path must be the real path on disk.
    EXPECT_EQ(tree->Folders(ChildNamed(root, "alpha"))->FileSystemPath(), folders.Path(L"alpha"));

    // A refused item is left out.
    tree->OnAddFolder = [](TObject*, TvkShellFolder& folder, bool& canAdd) { canAdd = !folder.IsFolder(); };
    // RefreshNode lists the root's children again and asks the handler about each one. The handler
    // refuses every folder, so alpha disappears while the files, such as notes.txt, stay.
    tree->RefreshNode(root);
    EXPECT_EQ(ChildNamed(root, "alpha"), nullptr);
    EXPECT_NE(ChildNamed(root, "notes.txt"), nullptr);
}

TEST_F(ShellTreeTest, ExpandingAFileNodeRunsNothing) {
    auto* tree = Make<TsShellTreeView>(10, 10, 300, 300);
    tree->SetShowExt(TvkShowExtension::seShow);
    tree->SetObjectTypes(otFolders | otNonFolders);
    tree->SetRoot(folders.Root());
    tree->HandleNeeded();
    TTreeNode* file = ChildNamed(tree->Items().GetFirstNode(), "run.cmd");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->HasChildren());
    // Taken before any expansion attempt, so a process started by any of the four ways below shows
    // up as a changed count.
    const int processes = ProcessCount();
    // Even when it claims children: by the key, the expander and in code.
    file->SetHasChildren(true);
    tree->SetSelected(file);
    tree->SetFocus();
    // VK_RIGHT and VK_ADD are the keyboard's expand keys. TreeView_Expand sends the common
    // control's own message and so bypasses the control's methods, and ExpandNode is the control's
    // API.
    SendMessageW(tree->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(tree->Handle(), WM_KEYDOWN, VK_ADD, 0);
    TreeView_Expand(tree->Handle(), file->ItemId(), TVE_EXPAND);
    tree->ExpandNode(file);
    // The predicate is never true, so this only pumps messages for 700 ms. Anything the expansion
    // might post or start has time to happen before the checks.
    PumpUntil([] { return false; }, 700);
    EXPECT_FALSE(file->Expanded());
    EXPECT_EQ(file->Count(), 0);
    // Three independent checks that nothing ran: no marker file, no new process, and no open
    // handle left on run.cmd.
    EXPECT_FALSE(folders.Exists(L"ran.mark")) << "the command file ran";
    EXPECT_EQ(ProcessCount(), processes) << "a process was started";
    EXPECT_TRUE(NobodyHasOpen(folders.Path(L"run.cmd")));
    // A folder node still expands the same ways.
    TTreeNode* alpha = ChildNamed(tree->Items().GetFirstNode(), "alpha");
    tree->SetSelected(alpha);
    // Only the keyboard route is repeated for the folder node. It must expand alpha and show its
    // single subfolder.
    SendMessageW(tree->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_TRUE(alpha->Expanded());
    EXPECT_EQ(ChildTexts(alpha), (std::vector<std::string>{"inner"}));
}

TEST_F(ShellTreeTest, ARootThatDoesNotExistShowsTheErrorAndKeepsThePreviousRoot) {
    auto* tree = Make<TsShellTreeView>(10, 10, 300, 300);
    tree->SetRoot(folders.Root());
    tree->HandleNeeded();
    const std::string missing = folders.Path(L"missing");
    std::string caption, text;
    {
        // Runs from inside the modal loop that SetRoot enters. It reports false while no system
        // dialog is up; once one is, it records the caption and message text and presses OK.
        TLater answer([&] {
            HWND box = ShowingSystemDialog();
            if (!box)
                return false;
            caption = WindowCaption(box);
            text = BoxText(box);
            return PressSystemDialog(IDOK);
        });
        // The box is modal, so SetRoot returns only after the answer has pressed OK. The block
        // then ends the TLater before the checks.
        tree->SetRoot(missing);
    }
    EXPECT_EQ(text, "Error Setting Path : " + missing);
    EXPECT_EQ(caption, "Error");
    // The failed call leaves Root() at the old path, and the old root node with its two folders is
    // still shown.
    EXPECT_EQ(tree->Root(), folders.Root());
    TTreeNode* root = tree->Items().GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tree->Folders(root)->FileSystemPath(), folders.Root());
    EXPECT_EQ(ChildTexts(root).size(), 2u);

    // Both the new and the previous root unresolvable: the error comes as an exception.
    std::string root2 = folders.Path(L"beta");
    auto* other = Make<TsShellTreeView>(320, 10, 300, 300);
    other->SetRoot(root2);
    // beta is empty, so RemoveDirectoryW succeeds. That leaves the second tree with a previous
    // root that no longer resolves.
    RemoveDirectoryW(Widen(root2).c_str());
    EXPECT_THROW(other->SetRoot(missing), EShellRootError);
    // After the exception the root is cleared rather than left at either path.
    EXPECT_EQ(other->Root(), "");
}

TEST_F(ShellTreeTest, RootsByNameShowTheirFolder) {
    auto* tree = Make<TsShellTreeView>(10, 10, 300, 300);
    // A root given by name rather than by path. The root node's caption must match the display
    // name of the CSIDL_DRIVES special folder.
    tree->SetRoot("rfMyComputer");
    tree->HandleNeeded();
    TTreeNode* root = tree->Items().GetFirstNode();
    ASSERT_NE(root, nullptr);
    const TItemIdList computer = SpecialFolderList(CSIDL_DRIVES);
    EXPECT_EQ(root->Text(), TvkShellFolder::FromAbsolute(computer.Get())->DisplayName());
    EXPECT_GT(root->Count(), 0) << "the drives";
}

using ShellListTest = ShellFormTest;

TEST_F(ShellListTest, ListsWithMaskPatternsAndSortsFoldersFirst) {
    auto* list = Make<TsShellListView>(10, 10, 400, 300);
    list->SetViewStyle(TViewStyle::vsReport);
    list->SetRoot(folders.Root());
    list->HandleNeeded();
    // Folders come first, then files, each group sorted by name.
    EXPECT_EQ(ListNames(*list),
              (std::vector<std::string>{"alpha", "beta", "data.bin", "image.PNG", "notes.txt", "run.cmd"}));
    EXPECT_EQ(list->ItemCount(), 6);
    // Patterns are separated by semicolons and matched without regard to case: "*.TXT" takes
    // notes.txt and "*.png" takes image.PNG. Folders are never filtered by the mask.
    list->SetMask("*.TXT; *.png");
    EXPECT_EQ(ListNames(*list), (std::vector<std::string>{"alpha", "beta", "image.PNG", "notes.txt"}));
    // '?' stands for exactly one character, so "n?tes.*" keeps only notes.txt among the files.
    list->SetMask("n?tes.*");
    EXPECT_EQ(ListNames(*list), (std::vector<std::string>{"alpha", "beta", "notes.txt"}));
    // The window asks for each row: caption and details from the folder.
    list->SetShowExt(TvkShowExtension::seHide);
    // Index 2 is notes.txt because the two folders take rows 0 and 1. With seHide its caption
    // loses the extension.
    EXPECT_EQ(list->Items(2).Caption(), "notes");
    EXPECT_GE(list->ColumnCount(), 1);
    list->SetObjectTypes(otNonFolders);
    // An empty mask matches every file, and otNonFolders drops the folders, leaving just the four
    // files.
    list->SetMask("");
    EXPECT_EQ(ListNames(*list), (std::vector<std::string>{"data.bin", "image.PNG", "notes.txt", "run.cmd"}));
}

TEST_F(ShellListTest, NavigatingInOneLinkedControlMovesTheOthers) {
    auto* combo = Make<TsShellComboBox>(10, 10, 300, 24);
    auto* tree = Make<TsShellTreeView>(10, 40, 200, 300);
    auto* list = Make<TsShellListView>(220, 40, 400, 300);
    // A one-element loop that gives all three controls the same root.
    for (const std::string& root : {folders.Root()}) {
        combo->SetRoot(root);
        tree->SetRoot(root);
        list->SetRoot(root);
    }
    // Only three links are set here, yet the checks below find the reverse links in place too:
    // each setter also tells the other control.
    tree->SetShellComboBox(combo);
    tree->SetShellListView(list);
    list->SetShellComboBox(combo);
    EXPECT_EQ(combo->ShellTreeView(), tree);
    EXPECT_EQ(list->ShellTreeView(), tree);
    EXPECT_EQ(combo->ShellListView(), list);
    tree->HandleNeeded();
    list->HandleNeeded();
    combo->HandleNeeded();
    EXPECT_EQ(combo->Path(), folders.Root());

    // The tree: a click on a node.
    tree->SetSelected(ChildNamed(tree->Items().GetFirstNode(), "alpha"));
    EXPECT_EQ(list->RootFolder()->FileSystemPath(), folders.Path(L"alpha"));
    EXPECT_EQ(ListNames(*list), (std::vector<std::string>{"inner"}));
    EXPECT_EQ(combo->Path(), folders.Path(L"alpha"));

    // The list: Enter on a folder goes in, Backspace comes back out.
    list->SetItemIndex(0);
    SendMessageW(list->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(list->RootFolder()->FileSystemPath(), folders.Path(L"alpha\\inner"));
    EXPECT_EQ(tree->Path(), folders.Path(L"alpha\\inner"));
    EXPECT_EQ(combo->Path(), folders.Path(L"alpha\\inner"));
    // Indent counts levels below the root: root 0, alpha 1, inner 2.
    EXPECT_EQ(combo->Items(combo->ItemIndex()).Indent(), 2) << "two levels below the root";
    SendMessageW(list->Handle(), WM_KEYDOWN, VK_BACK, 0);
    EXPECT_EQ(tree->Path(), folders.Path(L"alpha"));

    // The combo: the user picks another entry.
    int beta = -1;
    for (int i = 0; i < combo->FolderCount(); ++i)
        if (combo->Folders(i)->FileSystemPath() == folders.Path(L"beta"))
            beta = i;
    ASSERT_GE(beta, 0);
    combo->SetItemIndex(beta);
    // CBN_SELCHANGE wrapped in CN_COMMAND is the notification the combo receives when the user
    // picks an entry. It is sent after SetItemIndex so the combo acts as it would on a real pick.
    combo->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 0);
    EXPECT_EQ(tree->Path(), folders.Path(L"beta"));
    EXPECT_EQ(list->RootFolder()->FileSystemPath(), folders.Path(L"beta"));
    // beta is empty, so the list that now shows it has no items.
    EXPECT_EQ(list->FolderCount(), 0);

    // A linked control that goes away is forgotten.
    delete combo;
    EXPECT_EQ(tree->ShellComboBox(), nullptr);
    EXPECT_EQ(list->ShellComboBox(), nullptr);
    tree->SetSelected(tree->Items().GetFirstNode());
    EXPECT_EQ(list->RootFolder()->FileSystemPath(), folders.Root());
}

TEST_F(ShellListTest, TheComboListsTheChainDownToTheFolderShown) {
    auto* combo = Make<TsShellComboBox>(10, 10, 300, 24);
    combo->SetRoot(folders.Root());
    combo->HandleNeeded();
    // The root at indent 0, followed by alpha and beta at indent 1.
    ASSERT_EQ(combo->FolderCount(), 3) << "the root and its two folders";
    EXPECT_EQ(combo->Items(0).Indent(), 0);
    EXPECT_EQ(combo->Items(1).Indent(), 1);
    // Going deeper inserts inner right after its parent alpha, at indent 2, and selects it: four
    // entries in all.
    ASSERT_TRUE(combo->SetPath(folders.Path(L"alpha\\inner")));
    ASSERT_EQ(combo->FolderCount(), 4);
    EXPECT_EQ(combo->Folders(2)->FileSystemPath(), folders.Path(L"alpha\\inner")) << "right after alpha";
    EXPECT_EQ(combo->Items(2).Indent(), 2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    // A path outside the root is refused with false.
    EXPECT_FALSE(combo->SetPath("C:\\windows")) << "not below the root";
}

TEST_F(ShellListTest, CreatingAndDeletingAFileRefreshesTheViewThroughTheNotifier) {
    auto* list = Make<TsShellListView>(10, 10, 400, 300);
    list->SetRoot(folders.Path(L"beta"));
    // The notifier exists only while auto refresh is on; turning it off at the end removes it
    // again.
    list->SetAutoRefresh(true);
    list->HandleNeeded();
    ASSERT_NE(list->Notifier(), nullptr);
    EXPECT_EQ(list->FolderCount(), 0);
    folders.Write(L"beta\\new.txt", "new");
    // PumpUntil pumps messages until its predicate holds and returns whether it did. The new file
    // must reach the list through the notifier alone, with no explicit refresh.
    EXPECT_TRUE(PumpUntil([&] { return list->FolderCount() == 1; }));
    folders.Remove(L"beta\\new.txt");
    EXPECT_TRUE(PumpUntil([&] { return list->FolderCount() == 0; }));
    list->SetAutoRefresh(false);
    EXPECT_EQ(list->Notifier(), nullptr);
}

} // namespace
