#pragma once
// The tree view: a superclass of the system tree. Each item of the window
// carries its node object; nodes are made by TTreeNodes and freed when the
// window deletes their item. Selection, expansion, label editing and custom
// draw are reported through events.

#include "vcl/vclImageList.h"
#include "vcl/vclImageListSlot.h"
#include "vcl/vclSortType.h"
#include "vcl/vclWinControl.h"

#include <commctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vk {

class TTreeView;
class TTreeNodes;

// Where TTreeNode::MoveTo puts a node, relative to the destination node.
enum class TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

class TTreeNode {
public:
    TTreeNode(TTreeNodes& owner, HTREEITEM item) : owner_(owner), item_(item) {}
    HTREEITEM ItemId() const { return item_; }
    TTreeNodes& Owner() const { return owner_; }

    std::string Text() const { return text_; }
    void SetText(const std::string& text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int value);
    // The image of the view's StateImages before the node: n shows image n
    // of the list, -1 none. The window keeps 4 bits and uses image 0 of the
    // list for "none", so 0 shows nothing and values above 15 are refused.
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int value);
    // Shows an expand button before any child exists (children added on expanding).
    bool HasChildren() const;
    void SetHasChildren(bool value);
    void* Data = nullptr;

    TTreeNode* Parent() const;
    TTreeNode* GetFirstChild() const;
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    int Count() const;
    TTreeNode* Item(int index) const;
    // The place among its siblings; the depth from the top level (0).
    int Index() const;
    int Level() const;

    bool Expanded() const;
    void SetExpanded(bool value);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool value);
    TRect DisplayRect(bool textOnly) const;
    void EditText();
    void AlphaSort(bool recurse = false);
    void Delete();
    // Moves the node with its subtree, data and state next to or below
    // destination (nullptr: the top level). A move into the node's own
    // subtree, onto itself or into another tree changes nothing and returns false.
    bool MoveTo(TTreeNode* destination, TNodeAttachMode mode);
    bool HasAsParent(const TTreeNode* ancestor) const;

private:
    friend class TTreeNodes;
    friend class TTreeView;
    HWND Window() const;
    TTreeNodes& owner_;
    HTREEITEM item_;
    std::string text_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView& view) : view_(view) {}
    TTreeView& Owner() const { return view_; }
    // A last sibling of sibling (a top-level node when sibling is nullptr).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
    // Before sibling.
    TTreeNode* Insert(TTreeNode* sibling, const std::string& text);
    void Delete(TTreeNode* node);
    void Clear();
    int Count() const;
    TTreeNode* GetFirstNode() const;
    // In display order, depth first, expanded or not.
    TTreeNode* Item(int index) const;
    TTreeNode* NodeFromItem(HTREEITEM item) const;

private:
    friend class TTreeView;
    TTreeNode* InsertItem(HTREEITEM parent, HTREEITEM after, const std::string& text);
    void ItemDeleted(TTreeNode* node) { nodes_.erase(node); }
    TTreeView& view_;
    std::map<TTreeNode*, std::unique_ptr<TTreeNode>> nodes_;
};

// Which modifier clicks extend a multiple selection.
enum TMultiSelectStyleFlag : unsigned { msControlSelect = 1, msShiftSelect = 2 };
using TMultiSelectStyle = unsigned;

class TTreeView : public TWinControl {
    VK_CLASS(TTreeView, TWinControl)
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;
    void Dispatch(TMessage& message) override;
    // With multiple selection: Shift with Up, Down, Home, End, PageUp or
    // PageDown selects the visible nodes from the anchor to the new focus,
    // Ctrl with them moves the focus and leaves the selection, Ctrl+Space
    // adds or removes the focused node. A plain key selects one node.
    bool DoKeyDown(TMessage& message) override;

    TTreeNodes& Items() { return nodes_; }
    TTreeNode* Selected();
    void SetSelected(TTreeNode* node);
    TTreeNode* GetNodeAt(int x, int y);
    // The node shown as the place of a drop while a drag is over the tree.
    TTreeNode* DropTarget();
    void SetDropTarget(TTreeNode* node);

    // ---- multiple selection, kept by the control (the window selects one node)
    bool MultiSelect() const { return multiSelect_; }
    // Leaving multiple selection keeps the primary node only.
    void SetMultiSelect(bool value);
    TMultiSelectStyle MultiSelectStyle() const { return multiSelectStyle_; }
    void SetMultiSelectStyle(TMultiSelectStyle value) { multiSelectStyle_ = value; }
    // The selected nodes in the order they were selected (without multiple
    // selection: the selected node, if any).
    int SelectionCount();
    TTreeNode* Selections(int index);
    // As a click with these keys: ssCtrl toggles node, ssShift selects the
    // visible nodes from the anchor to node, neither selects node alone.
    void Select(TTreeNode* node, TShiftState shift = 0);
    void ClearSelection();
    TTreeNode* TopItem();
    bool IsEditing();

    TCustomImageList* Images() const { return images_.Get(); }
    void SetImages(TCustomImageList* list);
    TCustomImageList* StateImages() const { return stateImages_.Get(); }
    void SetStateImages(TCustomImageList* list);
    bool ShowLines() const { return HasStyle(TVS_HASLINES); }
    void SetShowLines(bool value) { SetStyleBit(TVS_HASLINES, value); }
    bool ShowRoot() const { return HasStyle(TVS_LINESATROOT); }
    void SetShowRoot(bool value) { SetStyleBit(TVS_LINESATROOT, value); }
    bool ShowButtons() const { return HasStyle(TVS_HASBUTTONS); }
    void SetShowButtons(bool value) { SetStyleBit(TVS_HASBUTTONS, value); }
    bool ReadOnly() const { return !HasStyle(TVS_EDITLABELS); }
    void SetReadOnly(bool value) { SetStyleBit(TVS_EDITLABELS, !value); }
    bool HideSelection() const { return !HasStyle(TVS_SHOWSELALWAYS); }
    void SetHideSelection(bool value) { SetStyleBit(TVS_SHOWSELALWAYS, !value); }
    bool RowSelect() const { return HasStyle(TVS_FULLROWSELECT); }
    void SetRowSelect(bool value) { SetStyleBit(TVS_FULLROWSELECT, value); }
    TSortType SortType() const { return sortType_; }
    // stText and stBoth keep siblings in text order as they are added, and sort
    // what is there. Nodes have no order of their data: stData sorts nothing.
    void SetSortType(TSortType value);
    bool SortsByText() const { return sortType_ == TSortType::stText || sortType_ == TSortType::stBoth; }
    void AlphaSort(bool recurse = true);
    // Sorts the top level (and below when recurse) by compare (< 0, 0, > 0).
    void CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& compare, bool recurse = true);
    void FullExpand();
    void FullCollapse();

    TControlCanvas& Canvas() { return canvas_; }
    std::function<void(TObject*, TTreeNode*)> OnChange, OnExpanded, OnCollapsed, OnDeletion;
    std::function<void(TObject*, TTreeNode*, bool& allow)> OnChanging, OnExpanding, OnCollapsing, OnEditing;
    std::function<void(TObject*, TTreeNode*, std::string& text)> OnEdited;
    // Asked each time the window shows a node: set its ImageIndex or
    // SelectedIndex. Without a handler the stored indexes are shown.
    std::function<void(TObject*, TTreeNode*)> OnGetImageIndex, OnGetSelectedIndex;
    // Before an item paints: set the canvas's font and brush colours, or clear
    // defaultDraw after painting it yourself.
    std::function<void(TTreeView*, TTreeNode*, unsigned state, bool& defaultDraw)> OnCustomDrawItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void HandleNotify(TMessage& message);
    LRESULT CustomDraw(NMTVCUSTOMDRAW& draw);
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;
    void DoEndDrag(TObject* target, int x, int y) override;
    // The window detects its own drags and reports them.
    void BeginAutoDrag(int, int) override {}
    // The dragged node's image and text, placed as the node shows them.
    std::unique_ptr<TDragImage> GetDragImages(TPoint start) override;

private:
    friend class TTreeNodes;
    friend class TTreeNode;
    void RedrawNode(TTreeNode* node);
    // The window's background and text in the control's Color and Font.
    void ApplyColors();
    // The window's own selected node, whatever the multiple selection holds.
    TTreeNode* Caret();
    bool HasStyle(DWORD bit) const { return (style_ & bit) != 0; }
    void SetStyleBit(DWORD bit, bool value);

    // The tree kept while the window is remade: the same node objects come back.
    struct TSavedNode {
        TTreeNode* node;
        bool hasChildren, expanded;
        std::vector<TSavedNode> children;
    };
    TSavedNode SaveNode(TTreeNode* node);
    void SaveNodes(TTreeNode* first, std::vector<TSavedNode>& out);
    // The first restored node goes after after; the rest follow it.
    void RestoreNodes(HTREEITEM parent, std::vector<TSavedNode>& saved, HTREEITEM after = TVI_LAST);
    bool MoveNode(TTreeNode* node, TTreeNode* destination, TNodeAttachMode mode);
    void NodeGone(TTreeNode* node);
    void GetDisplayInfo(NMTVDISPINFOW& info);
    // Multiple selection: the window's TVIS_SELECTED bits follow selections_.
    void HandleMultiSelectClick(TMessage& message);
    bool HandleMultiSelectKey(WORD key, TShiftState shift);
    // Where a navigation key moves the focus from the caret; nullptr for other keys.
    TTreeNode* NodeForKey(WORD key);
    // focus becomes the window's selected node when it is among nodes.
    void SetSelections(std::vector<TTreeNode*> nodes, TTreeNode* focus = nullptr);
    void ShowSelections(TTreeNode* focus = nullptr);
    bool IsInSelection(const TTreeNode* node) const;
    void AfterNativeSelect(TTreeNode* node);

    TTreeNodes nodes_{*this};
    std::vector<TSavedNode> saved_;
    TTreeNode* savedSelection_ = nullptr;
    bool keepingNodes_ = false;
    TImageListSlot images_{*this, TVM_SETIMAGELIST, TVSIL_NORMAL};
    TImageListSlot stateImages_{*this, TVM_SETIMAGELIST, TVSIL_STATE};
    bool multiSelect_ = false;
    TMultiSelectStyle multiSelectStyle_ = msControlSelect | msShiftSelect;
    std::vector<TTreeNode*> selections_;
    TTreeNode* anchor_ = nullptr;
    TTreeNode* dragNode_ = nullptr; // pressed when the window began the drag
    int selecting_ = 0;         // our own caret moves: no events
    bool askingImage_ = false;  // inside OnGetImageIndex/OnGetSelectedIndex
    DWORD style_ = TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_EDITLABELS;
    TSortType sortType_ = TSortType::stNone;
    TControlCanvas canvas_;
};

} // namespace vk
