#pragma once
// The list view: a superclass of the system list view in its four views.
// Columns, items and groups are objects of ours that the window mirrors, so
// a new window gets them back; with OwnerData the window holds only a count
// and asks OnData for what it shows (and OnDataFind for type-ahead search).
// Sorting orders our items first and then the window to the same order, so
// Items(i) is always the i-th row the user sees.

#include "vcl/vclImageList.h"
#include "vcl/vclImageListSlot.h"
#include "vcl/vclLabel.h"
#include "vcl/vclSortType.h"
#include "vcl/vclStrings.h"
#include "vcl/vclClasses.h"
#include "vcl/vclWinControl.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

namespace vk {

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// The list sorts itself (SortType) when an item is added or its Data, its
// caption, or either changes.

// The arrow a column header shows: the list is sorted by that column,
// ascending (up) or descending (down).
enum class TSortArrow { saNone, saUp, saDown };

// Item states as the window reports them to owner-data lists.
enum TItemStateFlag : unsigned { isCut = 1, isDropHilited = 2, isFocused = 4, isSelected = 8, isActivating = 16 };
using TItemStates = unsigned;

// What a type-ahead or find request looks for in an owner-data list.
enum class TItemFind { ifData, ifPartialString, ifExactString, ifNearest };
enum class TSearchDirection { sdLeft, sdRight, sdAbove, sdBelow, sdAll };

// Group states (a set of lgs* flags) as the window keeps them.
enum TListGroupStateFlag : unsigned {
    lgsNormal = 0, lgsCollapsed = 1, lgsHidden = 2, lgsNoHeader = 4, lgsCollapsible = 8, lgsFocused = 16,
    lgsSelected = 32
};
using TListGroupStateSet = unsigned;

class TListView;

// A column of a report view: an item of the view's Columns collection, so
// its Index, moves and removal come from the collection.
class TListColumn : public TCollectionItem {
    VK_CLASS(TListColumn, TCollectionItem)
public:
    explicit TListColumn(TCollection* collection) : TCollectionItem(collection) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    int Width() const { return width_; }
    void SetWidth(int value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TSortArrow SortArrow() const { return sortArrow_; }
    void SetSortArrow(TSortArrow value);
    std::string DisplayName() const override { return caption_.empty() ? ClassName() : caption_; }

private:
    friend class TListView;
    std::string caption_;
    int width_ = 50;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TSortArrow sortArrow_ = TSortArrow::saNone;
};

// The columns of a list view; a change reaches the view's window.
class TListColumns : public TOwnedCollection {
    VK_CLASS(TListColumns, TOwnedCollection)
public:
    explicit TListColumns(TListView* view);
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Insert(int index) { return static_cast<TListColumn*>(TCollection::Insert(index)); }
    TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TListView* view_;
};

// A group of a list view: an item of the view's Groups collection, so its
// Index, moves and removal come from the collection. A new group takes the
// first GroupID no other group has.
class TListGroup : public TCollectionItem {
    VK_CLASS(TListGroup, TCollectionItem)
public:
    explicit TListGroup(TCollection* collection);
    ~TListGroup() override;
    TListView* ListView() const;
    const std::string& Header() const { return header_; }
    void SetHeader(const std::string& text);
    const std::string& Footer() const { return footer_; }
    void SetFooter(const std::string& text);
    // Unique in the view; items name their group by it.
    int GroupID() const { return groupId_; }
    void SetGroupID(int value);
    TListGroupStateSet State() const { return state_; }
    void SetState(TListGroupStateSet value);
    TAlignment HeaderAlign() const { return headerAlign_; }
    void SetHeaderAlign(TAlignment value);
    TAlignment FooterAlign() const { return footerAlign_; }
    void SetFooterAlign(TAlignment value);
    std::string DisplayName() const override { return header_.empty() ? ClassName() : header_; }

private:
    friend class TListView;
    std::string header_, footer_;
    int groupId_ = -1;
    TListGroupStateSet state_ = lgsNormal;
    TAlignment headerAlign_ = TAlignment::taLeftJustify, footerAlign_ = TAlignment::taLeftJustify;
};

// The groups of a list view; a change reaches the view's window, and the
// items of a group that goes leave it.
class TListGroups : public TOwnedCollection {
    VK_CLASS(TListGroups, TOwnedCollection)
public:
    explicit TListGroups(TListView* view);
    TListGroup* Add() { return static_cast<TListGroup*>(TCollection::Add()); }
    TListGroup* Insert(int index) { return static_cast<TListGroup*>(TCollection::Insert(index)); }
    TListGroup* Items(int index) const { return static_cast<TListGroup*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TListView* view_;
};

class TListItem {
public:
    explicit TListItem(TListView* view);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    TStrings& SubItems() { return *subItems_; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    void* Data() const { return data_; }
    void SetData(void* value);
    // The group (by GroupID) the item shows in while the view shows groups; -1 none.
    int GroupID() const { return groupId_; }
    void SetGroupID(int value);
    // The place in the list (for OnData's scratch item, the row it is asked for).
    int Index() const;
    bool Selected() const;
    void SetSelected(bool value);
    bool Checked() const;
    void SetChecked(bool value);
    TRect DisplayRect() const;
    void Delete();
    // Starts editing the caption in place; false when the view refuses.
    bool EditCaption();

private:
    friend class TListView;
    friend class TListGroup;
    void Update();
    TListView* view_;
    std::string caption_;
    std::unique_ptr<TStringList> subItems_;
    void* data_ = nullptr;
    int imageIndex_ = -1;
    int groupId_ = -1;
    int sortRank_ = 0;
    int scratchIndex_ = -1;
    bool checked_ = false;
};

using TListCompare = std::function<int(TListItem* item1, TListItem* item2, LPARAM data)>;

class TListView : public TWinControl {
    VK_CLASS(TListView, TWinControl)
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;
    void Dispatch(TMessage& message) override;

    // ---- columns
    int ColumnCount() const { return columns_.Count(); }
    TListColumns& Columns() { return columns_; }
    TListColumn& Columns(int index) { return *columns_.Items(index); }
    TListColumn& AddColumn(const std::string& caption, int width);
    void DeleteColumn(int index);

    // ---- items (with OwnerData: a count, and OnData)
    int ItemCount() const;
    void SetItemCount(int count);
    TListItem& Items(int index);
    TListItem& AddItem(const std::string& caption);
    TListItem& InsertItem(int index, const std::string& caption);
    void DeleteItem(int index);
    void ClearItems();
    int ItemIndex();
    void SetItemIndex(int index);
    TListItem* Selected();
    int SelCount();
    // The item at a client point, or -1.
    int GetItemAt(int x, int y);

    // Many changes as one: the window does not repaint and the list sorts
    // once, at the last EndUpdate. Brackets nest.
    void BeginUpdate();
    void EndUpdate();

    // ---- sorting (not for owner data: the program orders its own data)
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType value);
    // Sorts by OnCompare, else by what SortType names (the caption unless stData).
    bool AlphaSort();
    // Sorts by compare (< 0, 0, > 0) or, when it is empty, as AlphaSort does
    // with data handed to OnCompare. Equal items keep their order.
    bool CustomSort(const TListCompare& compare, LPARAM data = 0);

    // ---- label editing
    bool IsEditing();

    // ---- groups (shown while GroupView is on, in report and icon views)
    bool GroupView() const { return groupView_; }
    void SetGroupView(bool value);
    int GroupCount() const { return groups_.Count(); }
    TListGroups& Groups() { return groups_; }
    TListGroup& Groups(int index) { return *groups_.Items(index); }
    // A new group with the first free GroupID.
    TListGroup& AddGroup(const std::string& header);
    void DeleteGroup(int index);
    TListGroup* FindGroup(int groupId);
    // Whether the window took the groups (the system's list view may lack them).
    bool GroupsShown();

    // ---- appearance
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle value);
    bool OwnerData() const { return ownerData_; }
    void SetOwnerData(bool value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool value);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool value);
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool value);
    // Report view only: every row is drawn by OnDrawItem.
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);
    // Owner-drawn rows take their height again (OnMeasureItem is asked anew),
    // e.g. after the font or what the handler answers has changed.
    void MeasureRows();
    TCanvas& Canvas() { return canvas_; }
    TCustomImageList* LargeImages() const { return largeImages_.Get(); }
    void SetLargeImages(TCustomImageList* list);
    TCustomImageList* SmallImages() const { return smallImages_.Get(); }
    void SetSmallImages(TCustomImageList* list);

    std::function<void(TObject*, TListItem& item)> OnData;
    std::function<void(TObject*, TListItem* item, bool selected)> OnSelectItem;
    std::function<void(TObject*, TListColumn& column)> OnColumnClick;
    std::function<void(TObject*, TListItem& item)> OnItemChecked;
    std::function<void(TObject*, TListItem* item1, TListItem* item2, LPARAM data, int& compare)> OnCompare;
    std::function<void(TObject*, TListItem* item, bool& allowEdit)> OnEditing;
    std::function<void(TObject*, TListItem* item, std::string& text)> OnEdited;
    std::function<void(TListView*, TListItem* item, const TRect& rect, unsigned state)> OnDrawItem;
    // Owner-drawn rows all have one height: a line of the font or a small
    // image, whichever is taller, unless this changes it. Asked when the
    // window is made, when the font changes, and by MeasureRows.
    std::function<void(TListView*, int& height)> OnMeasureItem;
    std::function<void(TListView*, const TRect& rect, bool& defaultDraw)> OnCustomDraw;
    std::function<void(TListView*, TListItem* item, unsigned state, bool& defaultDraw)> OnCustomDrawItem;
    std::function<void(TListView*, TListItem* item, int subItem, unsigned state, bool& defaultDraw)>
        OnCustomDrawSubItem;
    std::function<void(TObject*, TItemFind find, const std::string& text, const TPoint& point, void* data,
                       int startIndex, TSearchDirection direction, bool wrap, int& index)>
        OnDataFind;
    std::function<void(TObject*, int startIndex, int endIndex)> OnDataHint;
    std::function<void(TObject*, int startIndex, int endIndex, TItemStates oldState, TItemStates newState)>
        OnDataStateChange;

protected:
    friend class TListItem;
    friend class TListColumn;
    friend class TListColumns;
    friend class TListGroup;
    friend class TListGroups;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void UpdateColumn(int index);
    // The window's columns made the same in number as ours, and rewritten.
    void SyncColumns();
    void UpdateItem(int index);
    void UpdateGroup(const TListGroup& group);
    void InsertGroupIntoWindow(const TListGroup& group);
    // The window's groups made ours, in our order, with their items.
    void SyncGroups();
    // A group going: its items leave it, here and in the window.
    void GroupRemoved(const TListGroup& group);
    void PlaceItemInGroup(int index);
    int CompareItems(TListItem* a, TListItem* b, const TListCompare& compare, LPARAM data);
    void SortItems(const TListCompare& compare, LPARAM data);
    static int CALLBACK CompareRanks(LPARAM a, LPARAM b, LPARAM);
    void ItemChanged(TListItem& item, bool captionChanged, bool dataChanged);
    // An item moved out of order: sorted now, or at the end of an update.
    void SortChanged();
    void ApplyExtendedStyle();
    // The window's background and text in the control's Color and Font.
    void ApplyColors();
    int IndexOf(const TListItem* item) const;

private:
    void HandleNotify(TMessage& message);
    void EndLabelEdit(NMLVDISPINFOW& info, TMessage& message);
    void DrawItem(const DRAWITEMSTRUCT& draw);
    void MeasureItem(MEASUREITEMSTRUCT& measure);
    LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);
    LRESULT ItemPrePaint(NMLVCUSTOMDRAW& draw, TListItem* item, bool subItem);
    void RestoreItemFont(HDC dc);
    int DataFind(const NMLVFINDITEMW& find);

    TListColumns columns_{this};
    std::vector<std::unique_ptr<TListItem>> items_;
    TListGroups groups_{this};
    int ownerCount_ = 0;
    TListItem scratch_{nullptr};
    std::wstring scratchText_;
    TViewStyle viewStyle_ = TViewStyle::vsIcon;
    bool ownerData_ = false, multiSelect_ = false, readOnly_ = false, rowSelect_ = false, gridLines_ = false,
         checkboxes_ = false, ownerDraw_ = false, groupView_ = false;
    TSortType sortType_ = TSortType::stNone;
    bool sorting_ = false, sortPending_ = false;
    int updating_ = 0;
    TControlCanvas canvas_;
    // The font and background a custom-draw handler chose for a row (its
    // cells start from them) and for a cell; the chosen font is selected into
    // the context until the row or cell is painted, then the context's own
    // font is put back.
    TFont itemFont_, cellFont_;
    TColor itemBack_ = clWindow;
    HGDIOBJ itemOldFont_ = nullptr;
    TImageListSlot largeImages_{*this, LVM_SETIMAGELIST, LVSIL_NORMAL};
    TImageListSlot smallImages_{*this, LVM_SETIMAGELIST, LVSIL_SMALL};
    bool filling_ = false;
};

} // namespace vk
