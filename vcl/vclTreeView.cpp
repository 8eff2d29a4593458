/*
 * Keeps a tree view's nodes as objects owned by TTreeNodes::nodes_, a map from each node's address
 * to its unique_ptr, and stores that address in the lParam of the node's window item. NodeFromItem
 * turns an item back into a node only when the map still holds it, and navigation (parent,
 * children, siblings, expansion) asks the window every time. When the window is remade, DestroyWnd
 * saves the node structure and CreateWnd inserts the same node objects again. keepingNodes_
 * silences the notifications that this, and MoveNode, cause. Multiple selection lives in
 * selections_ and anchor_: ShowSelections paints every node's selected state from them, and
 * selecting_ hides the caret moves it makes.
 */
#include "vcl/vclTreeView.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclDragDrop.h"
#include "vcl/vclGdi.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <cstring>

namespace vk {
namespace {

// Carries the comparison to the static callback through its LPARAM. It holds only a pointer, so
// the function must outlive the sort, and it does, because the sort finishes inside CustomSort's
// call.
struct TSortContext {
    const std::function<int(TTreeNode*, TTreeNode*)>* compare;
};

// The system hands back the items' lParam values: our nodes.
int CALLBACK CompareTreeNodes(LPARAM a, LPARAM b, LPARAM context) {
    // a and b are the node addresses that were stored as lParam when the items were inserted.
    const auto* sort = reinterpret_cast<const TSortContext*>(context);
    return (*sort->compare)(reinterpret_cast<TTreeNode*>(a), reinterpret_cast<TTreeNode*>(b));
}

void SortChildren(HWND window, HTREEITEM parent, TSortContext& context, bool recurse) {
    TVSORTCB sort{parent, &CompareTreeNodes, LPARAM(&context)};
    // TVM_SORTCHILDRENCB sorts a single level only; the recursion below reaches the deeper levels.
    SendMessageW(window, TVM_SORTCHILDRENCB, FALSE, LPARAM(&sort));
    if (!recurse)
        return;
    // Runs after the sort, so children are visited in their new order, and every descendant gets
    // sorted.
    for (auto child = reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(parent)));
         child; child = reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(child))))
        SortChildren(window, child, context, true);
}

} // namespace

// ------------------------------------------------------------------ TTreeNode

HWND TTreeNode::Window() const { return owner_.Owner().Handle(); }

void TTreeNode::SetText(const std::string& text) {
    // text_ keeps the text so the node can be inserted again when the window is remade. wide has
    // to stay alive until SendMessageW returns.
    text_ = text;
    std::wstring wide = Widen(text);
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = item_;
    item.pszText = wide.data();
    SendMessageW(Window(), TVM_SETITEMW, 0, LPARAM(&item));
}

// The window asks for a node's images each time it shows it (so an
// OnGetImageIndex handler can choose them); setting one only repaints.
void TTreeNode::SetImageIndex(int value) {
    imageIndex_ = value;
    // While an image handler runs inside GetDisplayInfo, a redraw would make the window ask again.
    // The value is only stored there, and GetDisplayInfo reads it once the handler returns.
    if (!owner_.Owner().askingImage_)
        owner_.Owner().RedrawNode(this);
}

void TTreeNode::SetSelectedIndex(int value) {
    selectedIndex_ = value;
    if (!owner_.Owner().askingImage_)
        owner_.Owner().RedrawNode(this);
}

void TTreeNode::SetStateIndex(int value) {
    // Only -1 to 15 is accepted. Both -1 and 0 clear the state image, as the next lines show.
    if (value < -1 || value > 15)
        throw std::out_of_range("Tree node state index out of range (" + std::to_string(value) + ")");
    stateIndex_ = value;
    TVITEMW item{};
    item.mask = TVIF_STATE;
    item.hItem = item_;
    item.stateMask = TVIS_STATEIMAGEMASK;
    // The state image index is kept in the item's state bits. For example, value 3 becomes
    // INDEXTOSTATEIMAGEMASK(3), and -1 becomes INDEXTOSTATEIMAGEMASK(0).
    item.state = INDEXTOSTATEIMAGEMASK(value > 0 ? value : 0);
    SendMessageW(Window(), TVM_SETITEMW, 0, LPARAM(&item));
}

bool TTreeNode::HasChildren() const {
    TVITEMW item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = item_;
    SendMessageW(Window(), TVM_GETITEMW, 0, LPARAM(&item));
    // Reports the item's children flag, which SetHasChildren can set on a node that has no child
    // nodes.
    return item.cChildren > 0;
}

void TTreeNode::SetHasChildren(bool value) {
    TVITEMW item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = item_;
    item.cChildren = value ? 1 : 0;
    SendMessageW(Window(), TVM_SETITEMW, 0, LPARAM(&item));
}

TTreeNode* TTreeNode::Parent() const {
    // A top-level item's parent comes back null, so NodeFromItem returns nullptr for it.
    return owner_.NodeFromItem(
        reinterpret_cast<HTREEITEM>(SendMessageW(Window(), TVM_GETNEXTITEM, TVGN_PARENT, LPARAM(item_))));
}

TTreeNode* TTreeNode::GetFirstChild() const {
    return owner_.NodeFromItem(
        reinterpret_cast<HTREEITEM>(SendMessageW(Window(), TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(item_))));
}

TTreeNode* TTreeNode::GetNextSibling() const {
    return owner_.NodeFromItem(
        reinterpret_cast<HTREEITEM>(SendMessageW(Window(), TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item_))));
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    return owner_.NodeFromItem(
        reinterpret_cast<HTREEITEM>(SendMessageW(Window(), TVM_GETNEXTITEM, TVGN_PREVIOUS, LPARAM(item_))));
}

int TTreeNode::Count() const {
    int count = 0;
    // Walks the siblings one window message at a time, so each call costs as much as the number of
    // children.
    for (TTreeNode* child = GetFirstChild(); child; child = child->GetNextSibling())
        ++count;
    return count;
}

TTreeNode* TTreeNode::Item(int index) const {
    TTreeNode* child = GetFirstChild();
    // A negative index skips the walk and is rejected below. An index past the last child leaves
    // child null: with 3 children, Item(3) throws.
    for (int i = 0; child && i < index; ++i)
        child = child->GetNextSibling();
    if (index < 0 || !child)
        throw std::out_of_range("Tree node index out of bounds (" + std::to_string(index) + ")");
    return child;
}

int TTreeNode::Index() const {
    int index = 0;
    // Counts earlier siblings, so a first child has Index 0.
    for (TTreeNode* prev = GetPrevSibling(); prev; prev = prev->GetPrevSibling())
        ++index;
    return index;
}

int TTreeNode::Level() const {
    int level = 0;
    // Counts ancestors, so a top-level node has Level 0.
    for (TTreeNode* parent = Parent(); parent; parent = parent->Parent())
        ++level;
    return level;
}

bool TTreeNode::Expanded() const {
    return (SendMessageW(Window(), TVM_GETITEMSTATE, WPARAM(item_), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void TTreeNode::SetExpanded(bool value) {
    SendMessageW(Window(), TVM_EXPAND, value ? TVE_EXPAND : TVE_COLLAPSE, LPARAM(item_));
}

void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse)
        for (TTreeNode* child = GetFirstChild(); child; child = child->GetNextSibling())
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    // Children are collapsed before this node, so the whole subtree ends up collapsed and
    // expanding this node later shows only its direct children.
    if (recurse)
        for (TTreeNode* child = GetFirstChild(); child; child = child->GetNextSibling())
            child->Collapse(true);
    SetExpanded(false);
}

bool TTreeNode::Selected() const {
    return (SendMessageW(Window(), TVM_GETITEMSTATE, WPARAM(item_), TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

void TTreeNode::SetSelected(bool value) {
    TTreeView& view = owner_.Owner();
    if (view.MultiSelect()) {
        // One node more or less in the selection.
        if (value != view.IsInSelection(this))
            view.Select(this, ssCtrl);
        return;
    }
    if (value)
        SendMessageW(Window(), TVM_SELECTITEM, TVGN_CARET, LPARAM(item_));
    else if (Selected())
        SendMessageW(Window(), TVM_SELECTITEM, TVGN_CARET, 0);
}

TRect TTreeNode::DisplayRect(bool textOnly) const {
    // The message takes the item in the rectangle's first bytes.
    RECT r{};
    std::memcpy(&r, &item_, sizeof(item_));
    // The message fails for an item that cannot be seen, and an empty TRect comes back;
    // GetDragImages relies on that.
    if (!SendMessageW(Window(), TVM_GETITEMRECT, textOnly, LPARAM(&r)))
        return TRect{};
    return Rect(r.left, r.top, r.right, r.bottom);
}

void TTreeNode::EditText() {
    // The window is focused before the label edit starts.
    SetFocus(Window());
    SendMessageW(Window(), TVM_EDITLABELW, 0, LPARAM(item_));
}

// recurse goes in wParam, so when it is true the window sorts the whole subtree.
void TTreeNode::AlphaSort(bool recurse) { SendMessageW(Window(), TVM_SORTCHILDREN, recurse, LPARAM(item_)); }

void TTreeNode::Delete() { owner_.Delete(this); }

bool TTreeNode::HasAsParent(const TTreeNode* ancestor) const {
    if (!ancestor)
        return false;
    for (TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == ancestor)
            return true;
    return false;
}

bool TTreeNode::MoveTo(TTreeNode* destination, TNodeAttachMode mode) {
    // Moving needs the view's caret and selection, so the view carries it out.
    return owner_.Owner().MoveNode(this, destination, mode);
}

// ------------------------------------------------------------------ TTreeNodes

TTreeNode* TTreeNodes::InsertItem(HTREEITEM parent, HTREEITEM after, const std::string& text) {
    HWND window = view_.Handle();
    // In a text-sorted view every insert except an explicit first one goes to its sorted place.
    if (view_.SortsByText() && after != TVI_FIRST)
        after = TVI_SORT;
    std::wstring wide = Widen(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = wide.data();
    // Callback images make the window send TVN_GETDISPINFO each time it draws, which
    // GetDisplayInfo answers from the node.
    insert.item.iImage = I_IMAGECALLBACK;
    insert.item.iSelectedImage = I_IMAGECALLBACK;
    // The node is made before the insert so that its address can go into lParam. The unique_ptr
    // frees it if the insert throws.
    auto node = std::make_unique<TTreeNode>(*this, nullptr);
    node->text_ = text;
    insert.item.lParam = LPARAM(node.get());
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_INSERTITEMW, 0, LPARAM(&insert)));
    if (!item)
        throw std::runtime_error("Failed to insert tree node");
    node->item_ = item;
    TTreeNode* result = node.get();
    // The raw address is the key, so NodeFromItem can reject an lParam whose node has gone.
    nodes_[result] = std::move(node);
    return result;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
    // Appends after the sibling's last sibling. A null sibling, or a top-level one, puts the node
    // at the end of the root level.
    TTreeNode* parent = sibling ? sibling->Parent() : nullptr;
    return InsertItem(parent ? parent->item_ : TVI_ROOT, TVI_LAST, text);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
    TTreeNode* parent = sibling ? sibling->Parent() : nullptr;
    return InsertItem(parent ? parent->item_ : TVI_ROOT, TVI_FIRST, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return InsertItem(parent ? parent->item_ : TVI_ROOT, TVI_LAST, text);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) {
    return InsertItem(parent ? parent->item_ : TVI_ROOT, TVI_FIRST, text);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    if (!sibling)
        return Add(nullptr, text);
    TTreeNode* parent = sibling->Parent();
    TTreeNode* before = sibling->GetPrevSibling();
    // The node goes in front of sibling by being inserted after sibling's previous sibling. With
    // siblings A, B, C, Insert(B) inserts after A; Insert(A) inserts first.
    return InsertItem(parent ? parent->item_ : TVI_ROOT, before ? before->item_ : TVI_FIRST, text);
}

void TTreeNodes::Delete(TTreeNode* node) {
    // The window tells each deleted item (children first); the nodes go then.
    if (node && nodes_.count(node))
        SendMessageW(view_.Handle(), TVM_DELETEITEM, 0, LPARAM(node->item_));
}

void TTreeNodes::Clear() {
    // Each item deletion takes its node out of the map. clear() then drops whatever is left, such
    // as nodes saved while there is no window.
    if (view_.HandleAllocated())
        SendMessageW(view_.Handle(), TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
    nodes_.clear();
}

// Without a window this returns 0, even while nodes are waiting in saved_.
int TTreeNodes::Count() const { return view_.HandleAllocated() ? int(SendMessageW(view_.Handle(), TVM_GETCOUNT, 0, 0)) : 0; }

TTreeNode* TTreeNodes::GetFirstNode() const {
    if (!view_.HandleAllocated())
        return nullptr;
    return NodeFromItem(reinterpret_cast<HTREEITEM>(SendMessageW(view_.Handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0)));
}

TTreeNode* TTreeNodes::Item(int index) const {
    // Depth first: child, else next sibling, else the next sibling of an ancestor.
    TTreeNode* node = GetFirstNode();
    // Depth-first order: for A with children A1 and A2, followed by B, the indexes are A 0, A1 1,
    // A2 2, B 3.
    for (int i = 0; node && i < index; ++i) {
        if (TTreeNode* child = node->GetFirstChild()) {
            node = child;
            continue;
        }
        // From A2 there is no next sibling, so the walk climbs to A and then takes B. Past the
        // last node it climbs to nullptr, the loop stops, and the call throws.
        while (node && !node->GetNextSibling())
            node = node->Parent();
        node = node ? node->GetNextSibling() : nullptr;
    }
    if (index < 0 || !node)
        throw std::out_of_range("Tree node index out of bounds (" + std::to_string(index) + ")");
    return node;
}

TTreeNode* TTreeNodes::NodeFromItem(HTREEITEM item) const {
    if (!item || !view_.HandleAllocated())
        return nullptr;
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!SendMessageW(view_.Handle(), TVM_GETITEMW, 0, LPARAM(&data)))
        return nullptr;
    auto* node = reinterpret_cast<TTreeNode*>(data.lParam);
    // An lParam can still point at a node that has been deleted; only nodes still in the map are
    // returned.
    return nodes_.count(node) ? node : nullptr;
}

// ------------------------------------------------------------------ TTreeView

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

TTreeView::~TTreeView() {
    // The window's last deletions come after this part is gone: drop the nodes first.
    Destroying();
    selections_.clear();
    anchor_ = nullptr;
    // With the map empty, the window's later TVN_DELETEITEM notifications match no node.
    nodes_.nodes_.clear();
}

void TTreeView::CreateParams(TCreateParams& params) {
    InitCommonControl(ICC_TREEVIEW_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = WC_TREEVIEWW;
    params.Style |= style_;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TTreeView::CreateWnd() {
    TWinControl::CreateWnd();
    ApplyColors();
    images_.Apply();
    stateImages_.Apply();
    keepingNodes_ = true; // the restored expansions and selection are no user's doing
    // The saved tree is inserted again, using the same node objects the callers hold.
    RestoreNodes(TVI_ROOT, saved_);
    saved_.clear();
    // The saved caret is checked against the map, because Clear() may have dropped it meanwhile.
    if (savedSelection_ && nodes_.nodes_.count(savedSelection_))
        SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, LPARAM(savedSelection_->item_));
    savedSelection_ = nullptr;
    // The window only knows the caret, so the highlighted nodes are repainted from selections_.
    if (multiSelect_)
        ShowSelections();
    keepingNodes_ = false;
}

void TTreeView::DestroyWnd() {
    // A window remade (a new style, a parent remade) keeps its nodes and the
    // pointers callers hold to them; only destruction lets them go.
    if (!HasState(csDestroying)) {
        saved_.clear();
        // Saves the tree's shape, each node's children flag and its expansion; the caret is saved
        // separately.
        SaveNodes(nodes_.GetFirstNode(), saved_);
        savedSelection_ = Caret();
    }
    // With this set, the window's deletions are ignored, so the node objects stay in the map.
    keepingNodes_ = true;
    TWinControl::DestroyWnd();
    keepingNodes_ = false;
}

TTreeView::TSavedNode TTreeView::SaveNode(TTreeNode* node) {
    // Records the node, its children flag, its expanded state and its saved children.
    TSavedNode saved{node, node->HasChildren(), node->Expanded(), {}};
    SaveNodes(node->GetFirstChild(), saved.children);
    return saved;
}

void TTreeView::SaveNodes(TTreeNode* first, std::vector<TSavedNode>& out) {
    for (TTreeNode* node = first; node; node = node->GetNextSibling())
        out.push_back(SaveNode(node));
}

void TTreeView::RestoreNodes(HTREEITEM parent, std::vector<TSavedNode>& saved, HTREEITEM after) {
    // Each item is inserted after the one before it, so the saved order is kept. Only the first
    // item goes after the after argument.
    for (TSavedNode& entry : saved) {
        TTreeNode* node = entry.node;
        std::wstring text = Widen(node->text_);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_STATE;
        insert.item.pszText = text.data();
        insert.item.iImage = I_IMAGECALLBACK;
        insert.item.iSelectedImage = I_IMAGECALLBACK;
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
        // The state image comes back from stateIndex_ and the text from text_. The images stay
        // callbacks.
        insert.item.state = INDEXTOSTATEIMAGEMASK(node->stateIndex_ > 0 ? node->stateIndex_ : 0);
        insert.item.cChildren = entry.hasChildren ? 1 : 0;
        insert.item.lParam = LPARAM(node);
        node->item_ = reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_INSERTITEMW, 0, LPARAM(&insert)));
        if (!node->item_)
            throw std::runtime_error("Failed to insert tree node");
        after = node->item_;
        // Children are inserted before the expand, so there is something to open.
        RestoreNodes(node->item_, entry.children);
        if (entry.expanded)
            SendMessageW(Handle(), TVM_EXPAND, TVE_EXPAND, LPARAM(node->item_));
    }
}

bool TTreeView::MoveNode(TTreeNode* node, TTreeNode* destination, TNodeAttachMode mode) {
    if (!node || !HandleAllocated() || !nodes_.nodes_.count(node))
        return false;
    // Refuses a node of another view, the node itself, and any of its descendants, since moving a
    // node under itself would make a cycle.
    if (destination && (&destination->owner_ != &nodes_ || destination == node || destination->HasAsParent(node)))
        return false;
    TTreeNode* caret = Caret();
    // Deleting the subtree moves the window's caret, so a caret inside the subtree is put back
    // once the subtree is restored.
    const bool caretMoves = caret && (caret == node || caret->HasAsParent(node));
    std::vector<TSavedNode> saved;
    saved.push_back(SaveNode(node));
    // The window cannot move an item: the subtree's items are made again
    // where it goes, carrying the same node objects. Nothing in between is the user's doing.
    keepingNodes_ = true;
    try {
        // keepingNodes_ makes the deletion notifications do nothing, so the node objects and their
        // children survive.
        SendMessageW(Handle(), TVM_DELETEITEM, 0, LPARAM(node->item_));
        TTreeNode* parent = nullptr;
        HTREEITEM after = TVI_LAST;
        // naAdd goes to the end of destination's siblings and naAddChild to the end of
        // destination's children. With a null destination, naAdd and naInsert both put the subtree
        // at the end of the root level.
        switch (mode) {
        case TNodeAttachMode::naAdd: parent = destination ? destination->Parent() : nullptr; break;
        case TNodeAttachMode::naAddFirst:
            parent = destination ? destination->Parent() : nullptr;
            after = TVI_FIRST;
            break;
        case TNodeAttachMode::naAddChild: parent = destination; break;
        case TNodeAttachMode::naAddChildFirst:
            parent = destination;
            after = TVI_FIRST;
            break;
        case TNodeAttachMode::naInsert:
            if (destination) {
                parent = destination->Parent();
                TTreeNode* before = destination->GetPrevSibling();
                // For example, with siblings A, B, C and destination B, the subtree goes after A.
                // With destination A, it goes first.
                after = before ? before->item_ : TVI_FIRST;
            }
            break;
        }
        if (SortsByText() && after != TVI_FIRST)
            after = TVI_SORT;
        RestoreNodes(parent ? parent->item_ : TVI_ROOT, saved, after);
        if (caretMoves)
            SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, LPARAM(caret->item_));
        if (multiSelect_)
            ShowSelections();
    } catch (...) {
        // The flag is reset on a throw, so later notifications are not swallowed.
        keepingNodes_ = false;
        throw;
    }
    keepingNodes_ = false;
    return true;
}

void TTreeView::SetStyleBit(DWORD bit, bool value) {
    // style_ keeps the bit so that CreateParams uses it when the window is recreated.
    style_ = value ? style_ | bit : style_ & ~bit;
    if (!HandleAllocated())
        return;
    // The tree takes these styles on the fly, keeping its items.
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    SetWindowLongPtrW(Handle(), GWL_STYLE, value ? style | LONG_PTR(bit) : style & ~LONG_PTR(bit));
    Invalidate();
}

void TTreeView::SetImages(TCustomImageList* list) { images_.Set(list); }
void TTreeView::SetStateImages(TCustomImageList* list) { stateImages_.Set(list); }

void TTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // A slot that holds the removed image list lets it go.
    images_.Forget(component);
    stateImages_.Forget(component);
}

void TTreeView::RedrawNode(TTreeNode* node) {
    // Setting the callback again makes the window ask and repaint the item.
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = node->item_;
    item.iImage = I_IMAGECALLBACK;
    item.iSelectedImage = I_IMAGECALLBACK;
    SendMessageW(Handle(), TVM_SETITEMW, 0, LPARAM(&item));
}

void TTreeView::GetDisplayInfo(NMTVDISPINFOW& info) {
    // lParam is normally the node; the item handle is the fallback when it is not in the map.
    auto* node = reinterpret_cast<TTreeNode*>(info.item.lParam);
    if (!nodes_.nodes_.count(node))
        node = nodes_.NodeFromItem(info.item.hItem);
    if (!node)
        return;
    // A handler that sets an index, or makes the window ask again, is not asked again meanwhile.
    auto ask = [&](const std::function<void(TObject*, TTreeNode*)>& handler) {
        if (!handler || askingImage_)
            return;
        askingImage_ = true;
        try {
            handler(this, node);
        } catch (...) {
            askingImage_ = false;
            throw;
        }
        askingImage_ = false;
    };
    // The mask tells which images the window wants; each one asks its own handler, then reads the
    // node's field.
    if (info.item.mask & TVIF_IMAGE) {
        ask(OnGetImageIndex);
        info.item.iImage = node->imageIndex_;
    }
    if (info.item.mask & TVIF_SELECTEDIMAGE) {
        ask(OnGetSelectedIndex);
        info.item.iSelectedImage = node->selectedIndex_;
    }
}

TTreeNode* TTreeView::Caret() {
    if (!HandleAllocated())
        return nullptr;
    return nodes_.NodeFromItem(reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

TTreeNode* TTreeView::Selected() {
    TTreeNode* caret = Caret();
    // In multi-select mode the caret counts only if it is selected. Otherwise the node added last
    // is returned, for example after a Ctrl click took the focused node out.
    if (!multiSelect_ || IsInSelection(caret))
        return caret;
    return selections_.empty() ? nullptr : selections_.back();
}

void TTreeView::SetSelected(TTreeNode* node) {
    if (multiSelect_) {
        // With no shift state, Select replaces the selection with node alone, or clears it for
        // nullptr.
        Select(node, 0);
        return;
    }
    if (node)
        node->SetSelected(true);
    else if (HandleAllocated())
        SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, 0);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) {
    if (!HandleAllocated())
        return nullptr;
    TVHITTESTINFO info{};
    info.pt = POINT{x, y};
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_HITTEST, 0, LPARAM(&info)));
    // Only hits on the item itself or on its expand button count. A click in the indent or to the
    // right of the label gives nullptr.
    if (!(info.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON)))
        return nullptr;
    return nodes_.NodeFromItem(item);
}

TTreeNode* TTreeView::DropTarget() {
    if (!HandleAllocated())
        return nullptr;
    return nodes_.NodeFromItem(
        reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_DROPHILITE, 0)));
}

void TTreeView::SetDropTarget(TTreeNode* node) {
    if (HandleAllocated())
        SendMessageW(Handle(), TVM_SELECTITEM, TVGN_DROPHILITE, LPARAM(node ? node->item_ : nullptr));
}

void TTreeView::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // The handler sees the node under the mouse as the drop target already.
    if (state != TDragState::dsDragLeave)
        SetDropTarget(GetNodeAt(x, y));
    TWinControl::DragOver(source, x, y, state, accept);
    // Cleared only after the handler has seen the leave.
    if (state == TDragState::dsDragLeave)
        SetDropTarget(nullptr);
}

void TTreeView::DragDrop(TObject* source, int x, int y) {
    TWinControl::DragDrop(source, x, y);
    SetDropTarget(nullptr);
}

void TTreeView::DoEndDrag(TObject* target, int x, int y) {
    // Reset first, so a later drag without a pressed node takes its picture from Selected().
    dragNode_ = nullptr;
    TWinControl::DoEndDrag(target, x, y);
    SetDropTarget(nullptr);
}

std::unique_ptr<TDragImage> TTreeView::GetDragImages(TPoint start) {
    // dragNode_ comes from TVN_BEGINDRAG and is checked against the map, because it may have been
    // deleted since.
    TTreeNode* node = dragNode_ && nodes_.nodes_.count(dragNode_) ? dragNode_ : Selected();
    if (!node || !HandleAllocated())
        return nullptr;
    const TRect text = node->DisplayRect(true);
    if (text.IsEmpty())
        return nullptr; // out of view: nothing to pick up
    // The node's image sits left of its text, as the window draws it.
    constexpr int kImageGap = 3;
    // The image is used only if its index lies inside the image list.
    const bool hasImage = images_ && node->ImageIndex() >= 0 && node->ImageIndex() < images_->Count();
    const int imageWidth = hasImage ? images_->Width() + kImageGap : 0;
    // For example, a 16 by 16 image list and a 40 by 18 text rectangle give imageWidth 19, a 59 by
    // 18 picture, and an origin 19 pixels left of the text.
    const TSize size{imageWidth + text.Width(), std::max(text.Height(), hasImage ? images_->Height() : 0)};
    const TPoint origin{text.Left - imageWidth, text.Top};

    TWindowDC screen(Handle());
    TBitmapHandle picture(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    if (!picture)
        return nullptr;
    {
        TMemoryDC dc(screen.Get());
        TSelectObject select(dc.Get(), picture.Get());
        // The canvas draws into the memory DC only inside this block, and the bitmap is deselected
        // before it is handed over.
        TCanvasPaintScope scope(canvas_, dc.Get(), Font());
        canvas_.Brush().SetColor(Color());
        canvas_.FillRect(Rect(0, 0, size.cx, size.cy));
        if (hasImage)
            ImageList_Draw(images_->Handle(), node->ImageIndex(), dc.Get(), 0, (size.cy - images_->Height()) / 2,
                           ILD_NORMAL);
        canvas_.Font().SetColor(clWindowText);
        canvas_.Brush().SetStyle(TBrushStyle::bsClear);
        TRect textRect = Rect(imageWidth, 0, size.cx, size.cy);
        canvas_.TextRect(textRect, node->Text(), DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        canvas_.Brush().SetStyle(TBrushStyle::bsSolid);
    }
    const TPoint at = ScreenToClient(start);
    // The hotspot is the cursor's offset from the picture's top-left corner, so the picture stays
    // where the mouse picked it up.
    return std::make_unique<TDragImage>(std::move(picture), size, TPoint{at.X - origin.X, at.Y - origin.Y});
}

// ------------------------------------------------------------------ multiple selection

void TTreeView::SetMultiSelect(bool value) {
    if (value == multiSelect_)
        return;
    // Read before the flag changes, because Selected() works differently in each mode.
    TTreeNode* primary = Selected();
    multiSelect_ = value;
    selections_.clear();
    // Only the old primary selection survives the switch, and it becomes the anchor.
    anchor_ = primary;
    if (primary)
        selections_.push_back(primary);
    if (HandleAllocated())
        ShowSelections(primary);
}

int TTreeView::SelectionCount() {
    if (!multiSelect_)
        return Caret() ? 1 : 0;
    return int(selections_.size());
}

TTreeNode* TTreeView::Selections(int index) {
    if (index < 0 || index >= SelectionCount())
        throw std::out_of_range("Tree selection index out of bounds (" + std::to_string(index) + ")");
    return multiSelect_ ? selections_[size_t(index)] : Caret();
}

bool TTreeView::IsInSelection(const TTreeNode* node) const {
    return node && std::find(selections_.begin(), selections_.end(), node) != selections_.end();
}

void TTreeView::Select(TTreeNode* node, TShiftState shift) {
    // A node that is not in the map is ignored.
    if (node && !nodes_.nodes_.count(node))
        return;
    if (!multiSelect_) {
        if (node)
            node->SetSelected(true);
        else
            ClearSelection();
        return;
    }
    std::vector<TTreeNode*> next;
    if (!node) {
        anchor_ = nullptr;
    } else if (shift & ssShift) {
        // The visible nodes from the anchor to node, in either direction.
        TTreeNode* from = anchor_ && nodes_.nodes_.count(anchor_) ? anchor_ : node;
        std::vector<TTreeNode*> range;
        bool inside = false;
        // Walks the nodes in visible order and collects them from whichever end comes first to the
        // other. For visible A, B, C, D with anchor B and a click on D, the range is B, C, D.
        for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
             item = reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, LPARAM(item)))) {
            TTreeNode* visible = nodes_.NodeFromItem(item);
            const bool end = visible == from || visible == node;
            if (end || inside)
                range.push_back(visible);
            // When the anchor is the clicked node, the first match ends the walk with just that
            // node.
            if (end && (inside || from == node))
                break;
            if (end)
                inside = true;
        }
        // For anchor D and a click on B, the walk yields B, C, D, which is reversed to D, C, B.
        if (!range.empty() && range.front() == node)
            std::reverse(range.begin(), range.end()); // selected from the anchor towards the click
        // Ctrl with Shift adds the range to the current selection; Shift alone replaces it.
        if (shift & ssCtrl)
            next = selections_;
        for (TTreeNode* n : range)
            if (std::find(next.begin(), next.end(), n) == next.end())
                next.push_back(n);
        // A Shift click keeps an existing anchor, so repeated Shift clicks all extend from the
        // same node.
        if (!anchor_)
            anchor_ = node;
    } else if (shift & ssCtrl) {
        next = selections_;
        auto at = std::find(next.begin(), next.end(), node);
        if (at != next.end())
            next.erase(at);
        else
            next.push_back(node);
        // Ctrl toggles the node, and the anchor moves to it even when it was taken out.
        anchor_ = node;
    } else {
        next.push_back(node);
        anchor_ = node;
    }
    // An unchanged selection brings no repaint and no OnChange.
    if (next == selections_)
        return;
    SetSelections(std::move(next), node);
    if (OnChange)
        OnChange(this, node);
}

void TTreeView::ClearSelection() {
    if (!multiSelect_) {
        SetSelected(nullptr);
        return;
    }
    anchor_ = nullptr;
    if (selections_.empty())
        return;
    SetSelections({});
    if (OnChange)
        OnChange(this, nullptr);
}

void TTreeView::SetSelections(std::vector<TTreeNode*> nodes, TTreeNode* focus) {
    selections_ = std::move(nodes);
    if (HandleAllocated())
        ShowSelections(focus);
}

void TTreeView::ShowSelections(TTreeNode* focus) {
    // The window's caret follows the selection (quietly), then every node's
    // selected state shows whether it is in the selection.
    ++selecting_;
    try {
        // The focus may rest on a node outside the selection (a Ctrl click
        // or Ctrl+Space took it out, Ctrl+arrows moved there).
        TTreeNode* caret = Caret();
        // An explicit focus wins. Otherwise the caret is cleared when nothing is selected, or
        // moved onto the last selected node when it rests outside the selection.
        if (focus && nodes_.nodes_.count(focus)) {
            if (caret != focus)
                SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, LPARAM(focus->item_));
        }
        else if (selections_.empty() && caret)
            SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, 0);
        else if (!selections_.empty() && !IsInSelection(caret))
            SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, LPARAM(selections_.back()->item_));
    } catch (...) {
        --selecting_;
        throw;
    }
    --selecting_;
    // Every node in the map is written, so nodes outside the selection lose the highlight a caret
    // move gave them.
    for (const auto& [node, owned] : nodes_.nodes_) {
        TVITEMW item{};
        item.mask = TVIF_STATE;
        item.hItem = node->item_;
        item.stateMask = TVIS_SELECTED;
        item.state = IsInSelection(node) ? TVIS_SELECTED : 0;
        SendMessageW(Handle(), TVM_SETITEMW, 0, LPARAM(&item));
    }
}

bool TTreeView::DoKeyDown(TMessage& message) {
    // The inherited handler goes first, and a key it handles stops here.
    if (TWinControl::DoKeyDown(message))
        return true;
    // Returning true keeps the window from acting on the key.
    return multiSelect_ && HandleAllocated() &&
           HandleMultiSelectKey(WORD(message.WParam), KeyDataToShiftState(message.LParam));
}

TTreeNode* TTreeView::NodeForKey(WORD key) {
    auto next = [this](TTreeNode* from, UINT relation) {
        return nodes_.NodeFromItem(
            reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, relation, LPARAM(from->item_))));
    };
    auto step = [&](TTreeNode* from, UINT relation, int count) {
        // Stops early at either end: a page of 5 from the third-to-last node lands on the last
        // node.
        for (TTreeNode* n = from; count > 0 && (n = next(from, relation)); --count)
            from = n;
        return from;
    };
    TTreeNode* first = nodes_.GetFirstNode();
    TTreeNode* focus = Caret();
    if (!first)
        return nullptr;
    // A page is what the window shows less one row, so one row stays in view.
    const int page = std::max(1, int(SendMessageW(Handle(), TVM_GETVISIBLECOUNT, 0, 0)) - 1);
    switch (key) {
    case VK_HOME: return first;
    case VK_END:
        return nodes_.NodeFromItem(reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_LASTVISIBLE, 0)));
    case VK_UP: return focus ? step(focus, TVGN_PREVIOUSVISIBLE, 1) : first;
    case VK_DOWN: return focus ? step(focus, TVGN_NEXTVISIBLE, 1) : first;
    case VK_PRIOR: return focus ? step(focus, TVGN_PREVIOUSVISIBLE, page) : first;
    case VK_NEXT: return focus ? step(focus, TVGN_NEXTVISIBLE, page) : first;
    default: return nullptr;
    }
}

bool TTreeView::HandleMultiSelectKey(WORD key, TShiftState shift) {
    // A modifier counts only when multiSelectStyle_ allows it; otherwise the key is plain and the
    // window handles it.
    const bool ctrl = (shift & ssCtrl) && (multiSelectStyle_ & msControlSelect);
    const bool extend = (shift & ssShift) && (multiSelectStyle_ & msShiftSelect);
    if (key == VK_SPACE) {
        TTreeNode* focus = Caret();
        // Space without an allowed Ctrl, or without a caret, is left to the window.
        if (!ctrl || !focus)
            return false;
        Select(focus, ssCtrl);
        return true;
    }
    // A plain key is the window's: it selects one node and says so.
    if (!ctrl && !extend)
        return false;
    TTreeNode* target = NodeForKey(key);
    if (!target)
        return false;
    if (extend) {
        // Shift with a movement key extends from the anchor, and with Ctrl as well it keeps the
        // nodes already selected.
        Select(target, ssShift | (ctrl ? TShiftState(ssCtrl) : 0u));
        // An unchanged selection still moves the focus (at the first or last node nothing moves).
        if (Caret() != target)
            ShowSelections(target);
    } else {
        // Ctrl with a movement key moves only the focus and leaves the selection as it was.
        ShowSelections(target);
    }
    return true;
}

void TTreeView::AfterNativeSelect(TTreeNode* node) {
    // A plain click or a key moved the window's selection: one node is selected.
    anchor_ = node;
    selections_.clear();
    if (node)
        selections_.push_back(node);
    ShowSelections();
}

// Runs for each deleted node before the map frees it, so no selection, anchor or drag pointer is
// left pointing at it.
void TTreeView::NodeGone(TTreeNode* node) {
    auto at = std::find(selections_.begin(), selections_.end(), node);
    if (at != selections_.end())
        selections_.erase(at);
    if (anchor_ == node)
        anchor_ = nullptr;
    if (dragNode_ == node)
        dragNode_ = nullptr;
}

void TTreeView::HandleMultiSelectClick(TMessage& message) {
    // The coordinates are cast through short so they keep their sign.
    const int x = short(LOWORD(message.LParam)), y = short(HIWORD(message.LParam));
    const TShiftState shift = KeysToShiftState(message.WParam);
    const bool toggle = (shift & ssCtrl) && (multiSelectStyle_ & msControlSelect);
    const bool range = (shift & ssShift) && (multiSelectStyle_ & msShiftSelect);
    TTreeNode* node = GetNodeAt(x, y);
    if (node && (toggle || range)) {
        // The window would select this node alone: the click is ours.
        if (!Focused() && CanFocus())
            ::SetFocus(Handle());
        Select(node, (toggle ? TShiftState(ssCtrl) : 0u) | (range ? TShiftState(ssShift) : 0u));
        // The window never sees this press, so MouseDown is called here so that mouse-down
        // handling still runs.
        MouseDown(TMouseButton::mbLeft, shift, x, y);
        message.Result = 0;
        return;
    }
    // Handlers run during the inherited dispatch may free the view, which the watch detects.
    const TFreeWatch watch(*this);
    TWinControl::Dispatch(message);
    // A plain click on the node that is already the window's selection
    // brings no notification; it still leaves that node selected alone.
    if (node && !watch.Freed() && HandleAllocated() && !Dragging() && Caret() == node &&
        !(selections_.size() == 1 && selections_.front() == node)) {
        AfterNativeSelect(node);
        if (OnChange)
            OnChange(this, node);
    }
}

TTreeNode* TTreeView::TopItem() {
    return nodes_.NodeFromItem(
        reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

bool TTreeView::IsEditing() { return HandleAllocated() && SendMessageW(Handle(), TVM_GETEDITCONTROL, 0, 0) != 0; }

void TTreeView::SetSortType(TSortType value) {
    sortType_ = value;
    // Turning sorting on sorts the whole tree at once; turning it off leaves the current order.
    if (SortsByText() && HandleAllocated())
        AlphaSort(true);
}

void TTreeView::AlphaSort(bool recurse) {
    if (!HandleAllocated())
        return;
    // The system's own text order, per level.
    SendMessageW(Handle(), TVM_SORTCHILDREN, recurse, LPARAM(TVI_ROOT));
    if (recurse)
        for (const auto& [node, owned] : nodes_.nodes_)
            SendMessageW(Handle(), TVM_SORTCHILDREN, FALSE, LPARAM(node->ItemId()));
}

void TTreeView::CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& compare, bool recurse) {
    if (!HandleAllocated() || !compare)
        return;
    // The context lives on the stack, which is enough because the sort finishes before this call
    // returns.
    TSortContext context{&compare};
    SortChildren(Handle(), TVI_ROOT, context, recurse);
}

void TTreeView::FullExpand() {
    // Each top-level node expands along with all of its descendants.
    for (TTreeNode* node = nodes_.GetFirstNode(); node; node = node->GetNextSibling())
        node->Expand(true);
}

void TTreeView::FullCollapse() {
    for (TTreeNode* node = nodes_.GetFirstNode(); node; node = node->GetNextSibling())
        node->Collapse(true);
}

LRESULT TTreeView::CustomDraw(NMTVCUSTOMDRAW& draw) {
    if (!OnCustomDrawItem)
        return CDRF_DODEFAULT;
    // Per-item notifications are requested only when a handler exists, so without one the window
    // draws on its own.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    TTreeNode* node = nodes_.NodeFromItem(reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec));
    if (!node)
        return CDRF_DODEFAULT;
    // The canvas starts with the view's font, the window text colour and the view's background,
    // and the handler may change them.
    TCanvasPaintScope scope(canvas_, draw.nmcd.hdc, Font());
    canvas_.Font().SetColor(ColorToRGB(clWindowText));
    canvas_.Brush().SetColor(Color());
    bool defaultDraw = true;
    OnCustomDrawItem(this, node, draw.nmcd.uItemState, defaultDraw);
    // The handler drew the item itself.
    if (!defaultDraw)
        return CDRF_SKIPDEFAULT;
    // What the handler chose becomes the item's colours.
    draw.clrText = ColorToRGB(canvas_.Font().Color());
    draw.clrTextBk = ColorToRGB(canvas_.Brush().Color());
    // CDRF_NEWFONT tells the window to draw with the font and colours that were set.
    return CDRF_NEWFONT;
}

void TTreeView::HandleNotify(TMessage& message) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    message.Result = 0;
    // Answered even during recreation, because the window still has to paint.
    if (header->code == TVN_GETDISPINFOW) {
        GetDisplayInfo(*reinterpret_cast<NMTVDISPINFOW*>(header));
        return;
    }
    // While the window is remade the nodes stay and no event is the user's.
    if (keepingNodes_ && header->code != UINT(NM_CUSTOMDRAW))
        return;
    // Nor are the caret moves that show a multiple selection.
    if (selecting_ && (header->code == TVN_SELCHANGINGW || header->code == TVN_SELCHANGEDW))
        return;
    switch (header->code) {
    case TVN_DELETEITEMW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        auto* node = reinterpret_cast<TTreeNode*>(tree->itemOld.lParam);
        // During recreation or a move keepingNodes_ returned earlier, so here a node in the map is
        // really going.
        if (nodes_.nodes_.count(node)) {
            // No OnDeletion is raised while the view is being destroyed.
            if (OnDeletion && !HasState(csDestroying))
                OnDeletion(this, node);
            NodeGone(node);
            // The node is freed last, after NodeGone has removed every reference to it.
            nodes_.ItemDeleted(node);
        }
        return;
    }
    case TVN_SELCHANGINGW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        bool allow = true;
        if (OnChanging)
            OnChanging(this, nodes_.NodeFromItem(tree->itemNew.hItem), allow);
        // TRUE vetoes the change of selection.
        message.Result = allow ? FALSE : TRUE;
        return;
    }
    case TVN_SELCHANGEDW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        TTreeNode* node = nodes_.NodeFromItem(tree->itemNew.hItem);
        // A plain click or key reset the multiple selection to this one node.
        if (multiSelect_)
            AfterNativeSelect(node);
        if (OnChange)
            OnChange(this, node);
        return;
    }
    case TVN_BEGINDRAGW: {
        // Only automatic drag mode starts a drag here.
        if (DragMode() != TDragMode::dmAutomatic)
            return;
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        // The window does not select the node pressed; the drag carries it as the selection.
        TTreeNode* node = nodes_.NodeFromItem(tree->itemNew.hItem);
        if (node && !(multiSelect_ ? IsInSelection(node) : Caret() == node))
            SetSelected(node);
        dragNode_ = node;
        // ptDrag is in client coordinates; StartDrag takes screen coordinates.
        StartDrag(*this, ClientToScreen(TPoint{tree->ptDrag.x, tree->ptDrag.y}), true, -1);
        return;
    }
    case TVN_ITEMEXPANDINGW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        TTreeNode* node = nodes_.NodeFromItem(tree->itemNew.hItem);
        bool allow = true;
        // The TVE_EXPAND bit picks the expanding events; anything else counts as collapsing.
        auto& event = tree->action & TVE_EXPAND ? OnExpanding : OnCollapsing;
        if (event && node)
            event(this, node, allow);
        message.Result = allow ? FALSE : TRUE;
        return;
    }
    case TVN_ITEMEXPANDEDW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        TTreeNode* node = nodes_.NodeFromItem(tree->itemNew.hItem);
        auto& event = tree->action & TVE_EXPAND ? OnExpanded : OnCollapsed;
        if (event && node)
            event(this, node);
        return;
    }
    case TVN_BEGINLABELEDITW: {
        auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
        // ReadOnly vetoes before any handler runs; otherwise the handler may still veto.
        bool allow = !ReadOnly();
        if (OnEditing && allow)
            OnEditing(this, nodes_.NodeFromItem(info->item.hItem), allow);
        message.Result = allow ? FALSE : TRUE;
        return;
    }
    case TVN_ENDLABELEDITW: {
        auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
        TTreeNode* node = nodes_.NodeFromItem(info->item.hItem);
        // No text: the edit was cancelled.
        if (!node || !info->item.pszText)
            return;
        // SetText stores whatever text holds after OnEdited, in the node and in the window.
        std::string text = Narrow(info->item.pszText);
        if (OnEdited)
            OnEdited(this, node, text);
        node->SetText(text);
        message.Result = FALSE; // we set the text ourselves, as the handler left it
        return;
    }
    case NM_CUSTOMDRAW: message.Result = CustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(header)); return;
    default: break;
    }
}

void TTreeView::Dispatch(TMessage& message) {
    if (message.Msg == CN_NOTIFY) {
        // Notifications reach the view reflected from its parent as CN_NOTIFY.
        HandleNotify(message);
        return;
    }
    // In multi-select mode left clicks go through HandleMultiSelectClick first.
    if (multiSelect_ && message.Msg == WM_LBUTTONDOWN && HandleAllocated()) {
        HandleMultiSelectClick(message);
        return;
    }
    TWinControl::Dispatch(message);
    if ((message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED) && HandleAllocated())
        ApplyColors();
}

void TTreeView::ApplyColors() {
    // The system's own colours stay the window's defaults (-1), so a theme keeps them.
    constexpr LPARAM kSystemColour = -1;
    const TColor color = Color(), font = Font().Color();
    // For example, clWindow sends -1 and keeps the system default, while any other colour sends
    // its RGB value.
    SendMessageW(Handle(), TVM_SETBKCOLOR, 0, color == clWindow ? kSystemColour : LPARAM(ColorToRGB(color)));
    SendMessageW(Handle(), TVM_SETTEXTCOLOR, 0, font == clWindowText ? kSystemColour : LPARAM(ColorToRGB(font)));
    Invalidate();
}

} // namespace vk
