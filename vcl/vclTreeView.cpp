#include "vcl/vclTreeView.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <cstring>

namespace vk {
namespace {

struct TSortContext {
    const std::function<int(TTreeNode*, TTreeNode*)>* compare;
};

// The system hands back the items' lParam values: our nodes.
int CALLBACK CompareTreeNodes(LPARAM a, LPARAM b, LPARAM context) {
    const auto* sort = reinterpret_cast<const TSortContext*>(context);
    return (*sort->compare)(reinterpret_cast<TTreeNode*>(a), reinterpret_cast<TTreeNode*>(b));
}

void SortChildren(HWND window, HTREEITEM parent, TSortContext& context, bool recurse) {
    TVSORTCB sort{parent, &CompareTreeNodes, LPARAM(&context)};
    SendMessageW(window, TVM_SORTCHILDRENCB, FALSE, LPARAM(&sort));
    if (!recurse)
        return;
    for (auto child = reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(parent)));
         child; child = reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(child))))
        SortChildren(window, child, context, true);
}

} // namespace

// ------------------------------------------------------------------ TTreeNode

HWND TTreeNode::Window() const { return owner_.Owner().Handle(); }

void TTreeNode::SetText(const std::string& text) {
    text_ = text;
    std::wstring wide = Widen(text);
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = item_;
    item.pszText = wide.data();
    SendMessageW(Window(), TVM_SETITEMW, 0, LPARAM(&item));
}

void TTreeNode::SetImageIndex(int value) {
    imageIndex_ = value;
    TVITEMW item{};
    item.mask = TVIF_IMAGE;
    item.hItem = item_;
    item.iImage = value;
    SendMessageW(Window(), TVM_SETITEMW, 0, LPARAM(&item));
}

void TTreeNode::SetSelectedIndex(int value) {
    selectedIndex_ = value;
    TVITEMW item{};
    item.mask = TVIF_SELECTEDIMAGE;
    item.hItem = item_;
    item.iSelectedImage = value;
    SendMessageW(Window(), TVM_SETITEMW, 0, LPARAM(&item));
}

bool TTreeNode::HasChildren() const {
    TVITEMW item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = item_;
    SendMessageW(Window(), TVM_GETITEMW, 0, LPARAM(&item));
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
    for (TTreeNode* child = GetFirstChild(); child; child = child->GetNextSibling())
        ++count;
    return count;
}

TTreeNode* TTreeNode::Item(int index) const {
    TTreeNode* child = GetFirstChild();
    for (int i = 0; child && i < index; ++i)
        child = child->GetNextSibling();
    if (index < 0 || !child)
        throw std::out_of_range("Tree node index out of bounds (" + std::to_string(index) + ")");
    return child;
}

int TTreeNode::Index() const {
    int index = 0;
    for (TTreeNode* prev = GetPrevSibling(); prev; prev = prev->GetPrevSibling())
        ++index;
    return index;
}

int TTreeNode::Level() const {
    int level = 0;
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
    if (recurse)
        for (TTreeNode* child = GetFirstChild(); child; child = child->GetNextSibling())
            child->Collapse(true);
    SetExpanded(false);
}

bool TTreeNode::Selected() const {
    return (SendMessageW(Window(), TVM_GETITEMSTATE, WPARAM(item_), TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

void TTreeNode::SetSelected(bool value) {
    if (value)
        SendMessageW(Window(), TVM_SELECTITEM, TVGN_CARET, LPARAM(item_));
    else if (Selected())
        SendMessageW(Window(), TVM_SELECTITEM, TVGN_CARET, 0);
}

TRect TTreeNode::DisplayRect(bool textOnly) const {
    // The message takes the item in the rectangle's first bytes.
    RECT r{};
    std::memcpy(&r, &item_, sizeof(item_));
    if (!SendMessageW(Window(), TVM_GETITEMRECT, textOnly, LPARAM(&r)))
        return TRect{};
    return Rect(r.left, r.top, r.right, r.bottom);
}

void TTreeNode::EditText() {
    SetFocus(Window());
    SendMessageW(Window(), TVM_EDITLABELW, 0, LPARAM(item_));
}

void TTreeNode::AlphaSort(bool recurse) { SendMessageW(Window(), TVM_SORTCHILDREN, recurse, LPARAM(item_)); }

void TTreeNode::Delete() { owner_.Delete(this); }

// ------------------------------------------------------------------ TTreeNodes

TTreeNode* TTreeNodes::InsertItem(HTREEITEM parent, HTREEITEM after, const std::string& text) {
    HWND window = view_.Handle();
    if (view_.sortType_ == TSortType::stText && after != TVI_FIRST)
        after = TVI_SORT;
    std::wstring wide = Widen(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = wide.data();
    insert.item.iImage = -1;
    insert.item.iSelectedImage = -1;
    auto node = std::make_unique<TTreeNode>(*this, nullptr);
    node->text_ = text;
    insert.item.lParam = LPARAM(node.get());
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(window, TVM_INSERTITEMW, 0, LPARAM(&insert)));
    if (!item)
        throw std::runtime_error("Failed to insert tree node");
    node->item_ = item;
    TTreeNode* result = node.get();
    nodes_[result] = std::move(node);
    return result;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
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
    return InsertItem(parent ? parent->item_ : TVI_ROOT, before ? before->item_ : TVI_FIRST, text);
}

void TTreeNodes::Delete(TTreeNode* node) {
    // The window tells each deleted item (children first); the nodes go then.
    if (node && nodes_.count(node))
        SendMessageW(view_.Handle(), TVM_DELETEITEM, 0, LPARAM(node->item_));
}

void TTreeNodes::Clear() {
    if (view_.HandleAllocated())
        SendMessageW(view_.Handle(), TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
    nodes_.clear();
}

int TTreeNodes::Count() const { return view_.HandleAllocated() ? int(SendMessageW(view_.Handle(), TVM_GETCOUNT, 0, 0)) : 0; }

TTreeNode* TTreeNodes::GetFirstNode() const {
    if (!view_.HandleAllocated())
        return nullptr;
    return NodeFromItem(reinterpret_cast<HTREEITEM>(SendMessageW(view_.Handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0)));
}

TTreeNode* TTreeNodes::Item(int index) const {
    // Depth first: child, else next sibling, else the next sibling of an ancestor.
    TTreeNode* node = GetFirstNode();
    for (int i = 0; node && i < index; ++i) {
        if (TTreeNode* child = node->GetFirstChild()) {
            node = child;
            continue;
        }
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
    nodes_.nodes_.clear();
    if (images_)
        images_->RemoveFreeNotification(this);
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
    if (images_)
        SendMessageW(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(images_->Handle()));
    keepingNodes_ = true; // the restored expansions and selection are no user's doing
    RestoreNodes(TVI_ROOT, saved_);
    saved_.clear();
    if (savedSelection_ && nodes_.nodes_.count(savedSelection_))
        savedSelection_->SetSelected(true);
    savedSelection_ = nullptr;
    keepingNodes_ = false;
}

void TTreeView::DestroyWnd() {
    // A window remade (a new style, a parent remade) keeps its nodes and the
    // pointers callers hold to them; only destruction lets them go.
    if (!HasState(csDestroying)) {
        saved_.clear();
        SaveNodes(nodes_.GetFirstNode(), saved_);
        savedSelection_ = Selected();
    }
    keepingNodes_ = true;
    TWinControl::DestroyWnd();
    keepingNodes_ = false;
}

void TTreeView::SaveNodes(TTreeNode* first, std::vector<TSavedNode>& out) {
    for (TTreeNode* node = first; node; node = node->GetNextSibling()) {
        TSavedNode saved{node, node->HasChildren(), node->Expanded(), {}};
        SaveNodes(node->GetFirstChild(), saved.children);
        out.push_back(std::move(saved));
    }
}

void TTreeView::RestoreNodes(HTREEITEM parent, std::vector<TSavedNode>& saved) {
    for (TSavedNode& entry : saved) {
        TTreeNode* node = entry.node;
        std::wstring text = Widen(node->text_);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
        insert.item.pszText = text.data();
        insert.item.iImage = node->imageIndex_;
        insert.item.iSelectedImage = node->selectedIndex_;
        insert.item.cChildren = entry.hasChildren ? 1 : 0;
        insert.item.lParam = LPARAM(node);
        node->item_ = reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_INSERTITEMW, 0, LPARAM(&insert)));
        RestoreNodes(node->item_, entry.children);
        if (entry.expanded)
            SendMessageW(Handle(), TVM_EXPAND, TVE_EXPAND, LPARAM(node->item_));
    }
}

void TTreeView::SetStyleBit(DWORD bit, bool value) {
    style_ = value ? style_ | bit : style_ & ~bit;
    if (!HandleAllocated())
        return;
    // The tree takes these styles on the fly, keeping its items.
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    SetWindowLongPtrW(Handle(), GWL_STYLE, value ? style | LONG_PTR(bit) : style & ~LONG_PTR(bit));
    Invalidate();
}

void TTreeView::SetImages(TCustomImageList* list) {
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = list;
    if (list)
        list->FreeNotification(this);
    if (HandleAllocated())
        SendMessageW(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(list ? list->Handle() : nullptr));
}

void TTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
        if (HandleAllocated() && !HasState(csDestroying))
            SendMessageW(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    }
}

TTreeNode* TTreeView::Selected() {
    if (!HandleAllocated())
        return nullptr;
    return nodes_.NodeFromItem(reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void TTreeView::SetSelected(TTreeNode* node) {
    if (node)
        node->SetSelected(true);
    else if (HandleAllocated())
        SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET, 0);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) {
    TVHITTESTINFO info{};
    info.pt = POINT{x, y};
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_HITTEST, 0, LPARAM(&info)));
    if (!(info.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON)))
        return nullptr;
    return nodes_.NodeFromItem(item);
}

TTreeNode* TTreeView::TopItem() {
    return nodes_.NodeFromItem(
        reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

bool TTreeView::IsEditing() { return HandleAllocated() && SendMessageW(Handle(), TVM_GETEDITCONTROL, 0, 0) != 0; }

void TTreeView::SetSortType(TSortType value) {
    sortType_ = value;
    if (value == TSortType::stText && HandleAllocated())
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
    TSortContext context{&compare};
    SortChildren(Handle(), TVI_ROOT, context, recurse);
}

void TTreeView::FullExpand() {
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
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    TTreeNode* node = nodes_.NodeFromItem(reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec));
    if (!node)
        return CDRF_DODEFAULT;
    TCanvasPaintScope scope(canvas_, draw.nmcd.hdc, Font());
    canvas_.Font().SetColor(ColorToRGB(clWindowText));
    canvas_.Brush().SetColor(Color());
    bool defaultDraw = true;
    OnCustomDrawItem(this, node, draw.nmcd.uItemState, defaultDraw);
    if (!defaultDraw)
        return CDRF_SKIPDEFAULT;
    // What the handler chose becomes the item's colours.
    draw.clrText = ColorToRGB(canvas_.Font().Color());
    draw.clrTextBk = ColorToRGB(canvas_.Brush().Color());
    return CDRF_NEWFONT;
}

void TTreeView::HandleNotify(TMessage& message) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    message.Result = 0;
    // While the window is remade the nodes stay and no event is the user's.
    if (keepingNodes_ && header->code != UINT(NM_CUSTOMDRAW))
        return;
    switch (header->code) {
    case TVN_DELETEITEMW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        auto* node = reinterpret_cast<TTreeNode*>(tree->itemOld.lParam);
        if (nodes_.nodes_.count(node)) {
            if (OnDeletion && !HasState(csDestroying))
                OnDeletion(this, node);
            nodes_.ItemDeleted(node);
        }
        return;
    }
    case TVN_SELCHANGINGW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        bool allow = true;
        if (OnChanging)
            OnChanging(this, nodes_.NodeFromItem(tree->itemNew.hItem), allow);
        message.Result = allow ? FALSE : TRUE;
        return;
    }
    case TVN_SELCHANGEDW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        if (OnChange)
            OnChange(this, nodes_.NodeFromItem(tree->itemNew.hItem));
        return;
    }
    case TVN_ITEMEXPANDINGW: {
        auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
        TTreeNode* node = nodes_.NodeFromItem(tree->itemNew.hItem);
        bool allow = true;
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
        HandleNotify(message);
        return;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
