/*
 * Shows a shell namespace as a tree that fills itself on demand. BuildTree adds the root node, and
 * FillNode reads a folder's children, sorted by the shell's order, the first time the node is
 * expanded or walked through. entries_ maps each tree node to its owned TvkShellFolder and a
 * loaded flag, so every node deletion first calls Forget on the node and its subtree. A selection
 * change passes the shown folder to the linked combo and list; SetPathFromIdList walks down from
 * the root to select an item, and linking_ keeps the two paths from feeding each other.
 */
#include "controls/shell/sShellTreeView.h"

#include "controls/shell/sShellComboBox.h"
#include "controls/shell/sShellListView.h"
#include "controls/shell/vkShellLinks.h"
#include "vcl/vclMessages.h"
#include "vcl/vclShellMenu.h"
#include "vcl/vclText.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

namespace vk {

namespace {

// The signed coordinates packed in a message's LParam.
int XOf(LPARAM value) { return short(LOWORD(value)); }
int YOf(LPARAM value) { return short(HIWORD(value)); }

// The system's small icons, shared with the shell and never freed by us.
std::unique_ptr<TCustomImageList> MakeShellImages(bool large) {
    auto list = std::make_unique<TImageList>(nullptr);
    list->SetShareImages(true);
    list->SetHandle(SystemImageList(large));
    return list;
}

// Keeps the process's current folder across a call that changes it.
class TKeptFolder {
public:
    // The first call asks for the size, which includes the terminator; the second fills the buffer
    // and returns the length without it. On failure the length is 0, the string stays empty, and
    // the destructor restores nothing.
    TKeptFolder() {
        const DWORD needed = GetCurrentDirectoryW(0, nullptr);
        folder_.resize(needed);
        folder_.resize(GetCurrentDirectoryW(needed, folder_.data()));
    }
    ~TKeptFolder() {
        if (!folder_.empty())
            SetCurrentDirectoryW(folder_.c_str());
    }
    TKeptFolder(const TKeptFolder&) = delete;
    TKeptFolder& operator=(const TKeptFolder&) = delete;

private:
    std::wstring folder_;
};

} // namespace

// Shell icons are on by default, and the selection stays visible when the tree loses focus.
TsShellTreeView::TsShellTreeView(TComponent* owner) : TsTreeView(owner) {
    SetUseShellImages(true);
    SetHideSelection(false);
}

TsShellTreeView::~TsShellTreeView() {
    // The links hear of our end; the nodes' shell items go with entries_.
    SetShellListView(nullptr);
    SetShellComboBox(nullptr);
    // Dropped last because its change handler captures this.
    notifier_.reset();
}

// Builds once a window exists; while loading, Loaded does it instead.
void TsShellTreeView::CreateWnd() {
    TsTreeView::CreateWnd();
    if (entries_.empty() && !HasState(csLoading))
        BuildTree();
}

// While loading, SetAutoRefresh only stored the flag, so clearing it first lets the second call
// pass its equality check and create the notifier.
void TsShellTreeView::Loaded() {
    TsTreeView::Loaded();
    if (HandleAllocated())
        BuildTree();
    if (autoRefresh_) {
        autoRefresh_ = false;
        SetAutoRefresh(true);
    }
}

void TsShellTreeView::Notification(TComponent* component, TOperation operation) {
    TsTreeView::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    if (component == listView_)
        listView_ = nullptr;
    if (component == comboBox_)
        comboBox_ = nullptr;
}

// On a bad root, the nodes are cleared and then entries_, and the error is rethrown.
void TsShellTreeView::SetRoot(const std::string& value) {
    try {
        if (ChangeShellRoot(root_, value))
            RootChanged();
    } catch (const EShellRootError&) {
        Items().Clear();
        entries_.clear();
        throw;
    }
}

// Rebuilds, then passes the root to the linked combo and list only where it differs. linking_ is
// set for the duration and then restored to its earlier value, so nested calls keep the outer
// state.
void TsShellTreeView::RootChanged() {
    if (HandleAllocated() && !HasState(csLoading))
        BuildTree();
    const bool linking = linking_;
    linking_ = true;
    if (comboBox_ && comboBox_->Root() != root_)
        comboBox_->SetRoot(root_);
    if (listView_ && listView_->Root() != root_)
        listView_->SetRoot(root_);
    linking_ = linking;
}

// The object types decide which children are read and which nodes show an expander, so the whole
// tree is rebuilt.
void TsShellTreeView::SetObjectTypes(TvkShellObjectTypes value) {
    if (objectTypes_ == value)
        return;
    objectTypes_ = value;
    RootChanged();
}

void TsShellTreeView::SetShowExt(TvkShowExtension value) {
    if (showExt_ == value)
        return;
    showExt_ = value;
    SetShowExtOnNodes(Items().GetFirstNode());
}

// Visits each sibling and recurses into its children. The root, which has no parent, keeps the
// caption from ShellRootCaption.
void TsShellTreeView::SetShowExtOnNodes(TTreeNode* node) {
    for (; node; node = node->GetNextSibling()) {
        if (TvkShellFolder* folder = Folders(node); folder && node->Parent())
            node->SetText(folder->DisplayName(showExt_));
        SetShowExtOnNodes(node->GetFirstChild());
    }
}

// The system list wrapper is made once and kept. Turning shell images off detaches it only while
// it is still the tree's image list, so a list set by the user stays in place.
void TsShellTreeView::SetUseShellImages(bool value) {
    useShellImages_ = value;
    if (value) {
        if (!shellImages_)
            shellImages_ = MakeShellImages(false);
        SetImages(shellImages_.get());
    } else if (shellImages_ && Images() == shellImages_.get()) {
        SetImages(nullptr);
    }
}

// While loading, only the flag is set. Turning it on makes a fresh notifier that watches the
// selected node's folder without its subfolders.
void TsShellTreeView::SetAutoRefresh(bool value) {
    if (autoRefresh_ == value)
        return;
    autoRefresh_ = value;
    if (HasState(csLoading))
        return;
    if (!value) {
        notifier_.reset();
        return;
    }
    notifier_ = std::make_unique<TvkShellChangeNotifier>(nullptr);
    notifier_->SetWatchSubTree(false);
    WatchNode(Selected());
}

// Watches the given node's folder, or the first node's when none is given; a folder without a
// file-system path gets an empty path.
void TsShellTreeView::WatchNode(TTreeNode* node) {
    if (!notifier_)
        return;
    TvkShellFolder* folder = Folders(node ? node : Items().GetFirstNode());
    notifier_->SetRoot(folder ? folder->FileSystemPath() : std::string());
    // The handler looks the node up again: the watched one may be gone by then.
    notifier_->SetOnChange([this](TObject*) {
        TTreeNode* watched = Selected() ? Selected() : Items().GetFirstNode();
        if (watched)
            RefreshNode(watched);
    });
}

void TsShellTreeView::SetShellListView(TsShellListView* view) {
    LinkShellControls(this, listView_, view, &TsShellListView::ShellTreeView, &TsShellListView::SetShellTreeView);
}

void TsShellTreeView::SetShellComboBox(TsShellComboBox* box) {
    LinkShellControls(this, comboBox_, box, &TsShellComboBox::ShellTreeView, &TsShellComboBox::SetShellTreeView);
}

// A node missing from entries_, nullptr included, gives nullptr.
TvkShellFolder* TsShellTreeView::Folders(TTreeNode* node) const {
    const auto at = entries_.find(node);
    return at == entries_.end() ? nullptr : at->second.folder.get();
}

std::string TsShellTreeView::Path() {
    TvkShellFolder* folder = SelectedFolder();
    return folder ? folder->FileSystemPath() : std::string();
}

// ---- building

void TsShellTreeView::BuildTree() {
    // Nodes are cleared before entries_. The root is then added with its root caption, selected,
    // expanded and watched; a root that cannot be resolved leaves the tree empty.
    Items().Clear();
    entries_.clear();
    const TItemIdList root = ResolveShellRoot(root_);
    std::unique_ptr<TvkShellFolder> folder = TvkShellFolder::FromAbsolute(root.Get());
    if (!folder)
        return;
    const std::string caption = ShellRootCaption(root_, *folder);
    TTreeNode* node = AddNode(nullptr, std::move(folder));
    node->SetText(caption);
    SetSelected(node);
    ExpandNode(node);
    WatchNode(node);
}

// Decides whether a node shows an expander before its children are read; a non-folder gets none
// here. When non-folders are shown, any item that can be enumerated counts; otherwise only
// subfolders do.
bool TsShellTreeView::ChildrenFlag(TvkShellFolder& folder) {
    if (!folder.IsFolder())
        return false;
    if (objectTypes_ & otNonFolders)
        return HasItems(folder.ShellFolder(), nullptr, ShellEnumFlags(objectTypes_));
    return folder.HasSubFolders();
}

// Shell images give the node separate normal and selected icons, and an item with scShare gets an
// overlay state. The folder moves into entries_ last, because the calls above still read it.
TTreeNode* TsShellTreeView::AddNode(TTreeNode* parent, std::unique_ptr<TvkShellFolder> folder) {
    TTreeNode* node = parent ? Items().AddChild(parent, folder->DisplayName(showExt_))
                             : Items().Add(nullptr, folder->DisplayName(showExt_));
    if (useShellImages_) {
        node->SetImageIndex(folder->ImageIndex(false, false));
        node->SetSelectedIndex(folder->ImageIndex(true, false));
    }
    node->SetHasChildren(ChildrenFlag(*folder));
    if (folder->Capabilities() & scShare)
        TreeView_SetItemState(Handle(), node->ItemId(), INDEXTOOVERLAYMASK(1), TVIS_OVERLAYMASK);
    entries_[node].folder = std::move(folder);
    return node;
}

// Returns true when the node is a folder that can be read, whether it was filled now or earlier.
// loaded is set before enumerating, so an empty or failed listing is not retried until RefreshNode
// clears it. Children that pass OnAddFolder are stable-sorted by Compare and then added, and the
// expander then shows only if any were added.
bool TsShellTreeView::FillNode(TTreeNode* node) {
    const auto at = entries_.find(node);
    if (at == entries_.end())
        return false;
    TvkShellFolder& parent = *at->second.folder;
    // Navigation only: an item that is no folder has nothing to show and is never run from here.
    if (!parent.IsFolder() || !parent.ShellFolder())
        return false;
    if (at->second.loaded)
        return true;
    at->second.loaded = true;
    const HCURSOR wait = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    std::vector<std::unique_ptr<TvkShellFolder>> children;
    for (TItemIdList& item : EnumerateItems(parent.ShellFolder(), Handle(), ShellEnumFlags(objectTypes_)))
        if (auto child = parent.Child(std::move(item))) {
            bool canAdd = true;
            if (OnAddFolder)
                OnAddFolder(this, *child, canAdd);
            if (canAdd)
                children.push_back(std::move(child));
        }
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->Compare(*b) < 0; });
    for (auto& child : children)
        AddNode(node, std::move(child));
    node->SetHasChildren(node->Count() > 0);
    ::SetCursor(wait);
    return true;
}

// Expands only when filling succeeded and produced at least one child.
void TsShellTreeView::ExpandNode(TTreeNode* node) {
    if (node && FillNode(node) && node->Count() > 0)
        node->Expand(false);
}

// Removes the node and all its descendants from entries_, which frees their folders; deleting the
// tree nodes is left to the caller.
void TsShellTreeView::Forget(TTreeNode* node) {
    for (TTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        Forget(child);
    entries_.erase(node);
}

// Always takes the current first child, since Delete unlinks it, and forgets each subtree before
// its node goes.
void TsShellTreeView::DeleteChildren(TTreeNode* node) {
    while (TTreeNode* child = node->GetFirstChild()) {
        Forget(child);
        child->Delete();
    }
}

// Drops the children, clears loaded and cached details, recomputes the expander, and reopens the
// node if it was open, which fills it again.
void TsShellTreeView::RefreshNode(TTreeNode* node) {
    const auto at = entries_.find(node);
    if (at == entries_.end())
        return;
    const bool expanded = node->Expanded();
    DeleteChildren(node);
    at->second.loaded = false;
    at->second.folder->ClearDetails();
    node->SetHasChildren(ChildrenFlag(*at->second.folder));
    if (expanded)
        ExpandNode(node);
}

// Only items at or below the root are accepted; ILIsParent with FALSE also accepts the root
// itself. Each step fills the node and moves to the child whose id list is a prefix of the target:
// for root R and target R/A/B, the walk goes R, then A, then B. If a child is missing, the result
// is false and the ancestors stay expanded.
bool TsShellTreeView::SetPathFromIdList(LPCITEMIDLIST absolute) {
    TTreeNode* node = Items().GetFirstNode();
    TvkShellFolder* rootFolder = Folders(node);
    if (!absolute || !rootFolder || !ILIsParent(rootFolder->AbsoluteIdList(), absolute, FALSE))
        return false;
    // Down the tree one level at a time: the child whose list leads to the item.
    while (!ILIsEqual(Folders(node)->AbsoluteIdList(), absolute)) {
        FillNode(node);
        TTreeNode* next = nullptr;
        for (TTreeNode* child = node->GetFirstChild(); child && !next; child = child->GetNextSibling())
            if (TvkShellFolder* folder = Folders(child); folder && ILIsParent(folder->AbsoluteIdList(), absolute, FALSE))
                next = child;
        if (!next)
            return false;
        node->Expand(false);
        node = next;
    }
    const bool linking = linking_;
    linking_ = true;
    SetSelected(node);
    linking_ = linking;
    return true;
}

bool TsShellTreeView::SetPath(const std::string& path) {
    const TItemIdList list = ParseShellPath(path);
    return SetPathFromIdList(list.Get());
}

// ---- messages

void TsShellTreeView::SelectionChanged(TTreeNode* node) {
    // A non-folder item has its last id removed, so the linked views show the folder that holds
    // it; the desktop is kept as it is. The notifier follows the selection even while linking.
    // Partners are told only when linking_ is off, and once a call has freed this control nothing
    // more is touched.
    TvkShellFolder* folder = Folders(node);
    if (!folder)
        return;
    // The folder shown elsewhere: the item itself, or its folder when it is none.
    TItemIdList shown = TItemIdList::Copy(folder->AbsoluteIdList());
    if (!folder->IsFolder() && !folder->IsDesktop())
        ILRemoveLastID(shown.Get());
    const bool refresh = autoRefresh_;
    if (refresh)
        WatchNode(node);
    if (linking_)
        return;
    linking_ = true;
    const TFreeWatch watch(*this);
    if (comboBox_)
        comboBox_->SetPathFromIdList(shown.Get());
    if (!watch.Freed() && listView_)
        listView_->SetPathFromIdList(shown.Get());
    if (!watch.Freed())
        linking_ = false;
}

// Keeps the old text and lets the default handling commit the edit. It stops on a cancelled edit
// (null pszText), unchanged text or a freed control. A failed shell rename puts the old text back;
// a successful one re-reads the parent so the node takes the shell's name and id.
void TsShellTreeView::EndLabelEdit(TMessage& message) {
    auto* info = reinterpret_cast<NMTVDISPINFOW*>(message.LParam);
    TTreeNode* node = Items().NodeFromItem(info->item.hItem);
    TvkShellFolder* folder = Folders(node);
    const std::string before = node ? node->Text() : std::string();
    const TFreeWatch watch(*this);
    TsTreeView::WndProc(message);
    if (watch.Freed() || !node || !folder || !info->item.pszText || node->Text() == before)
        return;
    const TItemIdList renamed = RenameShellItem(folder->ParentShellFolder(), Handle(), folder->RelativeIdList(), node->Text());
    if (renamed.Empty()) {
        node->SetText(before);
        return;
    }
    if (TTreeNode* parent = node->Parent())
        RefreshNode(parent);
}

// The desktop has no parent folder to build a menu from, so it gets no menu. Rename edits the node
// in place. Open runs with the current folder set to the item's parent path, and TKeptFolder
// restores the previous folder when the block ends.
void TsShellTreeView::ShowContextMenu(TPoint screen) {
    TTreeNode* node = Selected();
    TvkShellFolder* folder = Folders(node);
    if (!folder || folder->IsDesktop())
        return;
    TShellContextMenu menu(folder->ParentShellFolder(), folder->RelativeIdList(), Handle());
    if (!menu.Valid())
        return;
    const int command = menu.Track(POINT{screen.X, screen.Y});
    if (command == 0)
        return;
    const std::string verb = menu.Verb(command);
    if (verb == "rename") {
        node->EditText();
        return;
    }
    const std::string path = folder->FileSystemPath();
    if (verb == "open") {
        // Example: C:\Work\a.txt gives C:\Work; an empty path or one with no backslash gives an
        // empty string, and the current folder is left alone.
        const std::string parentPath = path.substr(0, path.find_last_of('\\') == std::string::npos ? 0 : path.find_last_of('\\'));
        const TKeptFolder kept;
        if (!parentPath.empty())
            SetCurrentDirectoryW(Widen(parentPath).c_str());
        menu.Invoke(command, SW_SHOWNORMAL, parentPath);
        return;
    }
    // After the other verbs, a deleted item whose path no longer exists leaves the tree along with
    // its subtree, and paste re-reads the node.
    const TFreeWatch watch(*this);
    menu.Invoke(command);
    if (watch.Freed())
        return;
    if (verb == "delete" && !path.empty() && GetFileAttributesW(Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        Forget(node);
        node->Delete();
    } else if (verb == "paste") {
        RefreshNode(node);
    }
}

// Returns true when the notification was fully handled here, so WndProc skips the default path.
bool TsShellTreeView::HandleNotify(TMessage& message) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    switch (header->code) {
    // The default handling runs first. A veto (a nonzero Result), a collapse or a freed control
    // ends the handling here. An expansion that cannot fill, or that finds no children, is
    // cancelled with Result TRUE and the expander is removed.
    case TVN_ITEMEXPANDINGW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        TTreeNode* node = Items().NodeFromItem(tree->itemNew.hItem);
        const TFreeWatch watch(*this);
        TsTreeView::WndProc(message);
        if (watch.Freed() || message.Result || !(tree->action & TVE_EXPAND) || !node)
            return true;
        // A node that is no folder does not open: nothing is run by expanding.
        if (!FillNode(node) || node->Count() == 0) {
            node->SetHasChildren(false);
            message.Result = TRUE;
        }
        return true;
    }
    // The linked views are updated only after the default handling, and only if that handling did
    // not free the control.
    case TVN_SELCHANGEDW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        TTreeNode* node = Items().NodeFromItem(tree->itemNew.hItem);
        const TFreeWatch watch(*this);
        TsTreeView::WndProc(message);
        if (!watch.Freed())
            SelectionChanged(node);
        return true;
    }
    case TVN_ENDLABELEDITW: EndLabelEdit(message); return true;
    // Selects the node under the cursor, using the message position in screen coordinates, then
    // sends those coordinates on with WM_CONTEXTMENU. Result TRUE ends default handling of the
    // right click; with RightClickSelect off, the notification goes on unhandled.
    case NM_RCLICK: {
        if (!RightClickSelect)
            return false;
        TVHITTESTINFO hit{};
        const DWORD at = GetMessagePos();
        hit.pt = POINT{XOf(at), YOf(at)};
        ::ScreenToClient(Handle(), &hit.pt);
        if (TTreeNode* node = Items().NodeFromItem(TreeView_HitTest(Handle(), &hit)))
            SetSelected(node);
        // The menu comes with the WM_CONTEXTMENU that follows.
        SendMessageW(Handle(), WM_CONTEXTMENU, WPARAM(Handle()), LPARAM(at));
        message.Result = TRUE;
        return true;
    }
    default: return false;
    }
}

// A menu opened from the keyboard has LParam -1 and appears at the bottom-left of the selected
// node's text, or at the client origin when nothing is selected.
void TsShellTreeView::WndProc(TMessage& message) {
    if (message.Msg == CN_NOTIFY && HandleNotify(message))
        return;
    if (message.Msg == WM_CONTEXTMENU && AutoContextMenus && HandleAllocated()) {
        TPoint at{XOf(message.LParam), YOf(message.LParam)};
        if (message.LParam == -1) {
            const TRect rect = Selected() ? Selected()->DisplayRect(true) : TRect{};
            at = ClientToScreen(TPoint{rect.Left, rect.Bottom});
        }
        ShowContextMenu(at);
        message.Result = 0;
        return;
    }
    TsTreeView::WndProc(message);
}

} // namespace vk
