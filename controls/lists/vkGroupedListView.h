#pragma once
// The grouped list view of the skin editor: a window of its own that shows
// column headers, group headers that open and close, and items with check
// boxes, pictures and progress bars, all painted from the skin. Its frame
// and scroll bars are the skin's as for the other lists; the rows scroll
// by pixels under headers that stay on top.

#include "controls/buttons/sPushButton.h"
#include "controls/lists/vkGroupedListItems.h"
#include "controls/lists/vkGroupedListLayout.h"
#include "controls/lists/vkListSkin.h"
#include "framework/sBoundLabel.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclEdit.h"
#include "vcl/vclImageList.h"

#include <memory>

namespace vk {

class TvkGroupedListPainter;

using TvkItemEvent = std::function<void(TObject* sender, TvkListItem* item)>;
using TvkGroupEvent = std::function<void(TObject* sender, TvkListGroup* group)>;
using TvkColumnEvent = std::function<void(TObject* sender, TvkListColumn* column)>;
using TvkGroupCountEvent = std::function<void(TvkListGroup* sender, std::string& countString)>;

// What lies under a point of the client.
struct TvkListHit {
    enum TPart { hpNone, hpColumn, hpGroup, hpGroupButton, hpGroupCheck, hpItem, hpItemCheck } Part = hpNone;
    // The column, group or item (by index).
    int Index = -1;
};

class TvkListView : public TsSkinned<TCustomControl> {
    VK_CLASS(TvkListView, TsSkinned<TCustomControl>)
public:
    explicit TvkListView(TComponent* owner);
    ~TvkListView() override;

    TvkListGroups& Groups() { return *groups_; }
    TvkListColumns& Columns() { return *columns_; }
    TvkListItems& Items() { return *items_; }
    const TvkListGroups& Groups() const { return *groups_; }
    const TvkListColumns& Columns() const { return *columns_; }
    const TvkListItems& Items() const { return *items_; }

    // ---- look and behaviour
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    bool ShowGroupItemsCount() const { return showGroupItemsCount_; }
    void SetShowGroupItemsCount(bool value) { SetField(showGroupItemsCount_, value); }
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool value) { SetField(showColumnHeaders_, value); }
    bool ShowGroups() const { return showGroups_; }
    void SetShowGroups(bool value) { SetField(showGroups_, value); }
    bool ShowGroupButtons() const { return showGroupButtons_; }
    void SetShowGroupButtons(bool value) { SetField(showGroupButtons_, value); }
    TvkSpaceKeyAction SpaceKeyAction = skDoInvertCheckFocused;
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    int GroupHeight() const { return groupHeight_; }
    void SetGroupHeight(int value) { SetField(groupHeight_, value); }
    int ColumnHeight() const { return columnHeight_; }
    void SetColumnHeight(int value) { SetField(columnHeight_, value); }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value) { SetField(itemHeight_, value); }
    TColor HotItemColor() const { return hotItemColor_; }
    void SetHotItemColor(TColor value) { SetField(hotItemColor_, value); }
    TColor SelectItemColor() const { return selectItemColor_; }
    void SetSelectItemColor(TColor value) { SetField(selectItemColor_, value); }
    TColor RegularItemColor() const { return regularItemColor_; }
    void SetRegularItemColor(TColor value) { SetField(regularItemColor_, value); }
    TColor ProgressItemColor() const { return progressItemColor_; }
    void SetProgressItemColor(TColor value) { SetField(progressItemColor_, value); }
    TColor GridColor() const { return gridColor_; }
    void SetGridColor(TColor value) { SetField(gridColor_, value); }
    TColor SelectionFrameColor() const { return selectionFrameColor_; }
    void SetSelectionFrameColor(TColor value) { SetField(selectionFrameColor_, value); }
    const std::string& GroupSkin() const { return groupSkin_; }
    void SetGroupSkin(const std::string& value) { SetField(groupSkin_, value); }
    const std::string& ColumnSkin() const { return columnSkin_; }
    void SetColumnSkin(const std::string& value) { SetField(columnSkin_, value); }
    const std::string& ItemSkin() const { return itemSkin_; }
    void SetItemSkin(const std::string& value) { SetField(itemSkin_, value); }
    TFont& GroupFont() { return groupFont_; }
    TFont& ColumnFont() { return columnFont_; }
    TFont& ItemFont() { return itemFont_; }
    TvkGridLines GridLines() const { return gridLines_; }
    void SetGridLines(TvkGridLines value) { SetField(gridLines_, value); }
    TvkRegularBack RegularBack() const { return regularBack_; }
    void SetRegularBack(TvkRegularBack value) { SetField(regularBack_, value); }
    TvkItemWidth ItemWidth() const { return itemWidth_; }
    void SetItemWidth(TvkItemWidth value) { SetField(itemWidth_, value); }
    TvkListCheckBoxes CheckBoxes() const { return checkBoxes_; }
    void SetCheckBoxes(TvkListCheckBoxes value) { SetField(checkBoxes_, value); }
    bool CheckOnClik = false;
    bool AllowSelection() const { return allowSelection_; }
    void SetAllowSelection(bool value);
    const std::string& CaptionOnEmpty() const { return captionOnEmpty_; }
    void SetCaptionOnEmpty(const std::string& value) { SetField(captionOnEmpty_, value); }
    TCustomImageList* StateImages() const { return stateImages_; }
    void SetStateImages(TCustomImageList* value) { SetImages(stateImages_, value); }
    TCustomImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(TCustomImageList* value) { SetImages(smallImages_, value); }
    TCustomImageList* GroupImages() const { return groupImages_; }
    void SetGroupImages(TCustomImageList* value) { SetImages(groupImages_, value); }
    TsDisabledKinds DisabledKind = dkBlendedBit;
    TsBoundLabel& BoundLabel() { return boundLabel_; }

    TvkGroupCountEvent OnGetGroupCount;
    TvkItemEvent OnItemClick, OnItemChecked;
    TvkGroupEvent OnGroupClick;
    TvkColumnEvent OnColumnClick;

    // ---- state and operations
    // The item that has the focus rectangle and takes the space key, or null.
    TvkListItem* ItemFocused() const;
    void SetItemFocused(TvkListItem* item);
    // The first selected item, or null.
    TvkListItem* Selected() const;
    // What a group's header shows after its caption.
    std::string GroupCountText(TvkListGroup& group);
    // The box kind an item shows (from its group or the view).
    TvkListCheckBoxes BoxKindOf(const TvkListItem& item) const;
    TvkListCheckBoxes BoxKindOf(const TvkListGroup& group) const;
    // Sorts the items by a column's texts, numbers as numbers.
    void SortBy(int column, bool descending);
    TvkListHit HitTest(TPoint clientPoint);
    // Client rectangles (empty when not shown).
    TRect ColumnRect(int column);
    TRect ItemRect(int item);
    TRect GroupRect(int group);
    TPoint ScrollPos() const { return TPoint{scrollX_, scrollY_}; }
    void ScrollTo(int x, int y);
    TvkScrollWnd* Bars() const { return frame_.Bars(); }
    const TvkGroupedLayout& Layout();
    TvkColumnStrip Strip() const;
    // The width the item rows take.
    int RowsWidth();
    // Hot and pressed parts (-1: none), for painting.
    const TvkListHit& HotPart() const { return hot_; }
    int PressedColumn() const { return pressedColumn_; }

    void WndProc(TMessage& message) override;

protected:
    std::optional<TsDisabledKinds> DisabledLook() const override { return DisabledKind; }
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DblClick() override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    bool DoKeyDown(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TvkListElement;
    friend class TvkListGroup;
    friend class TvkListColumn;
    friend class TvkListItem;

    template <class V>
    void SetField(V& field, const V& value) {
        if (field == value)
            return;
        field = value;
        Changed();
    }
    void SetImages(TCustomImageList*& field, TCustomImageList* value);
    // Rows, bars and picture again after any change.
    void Changed();
    void ElementChanged(TCollectionItem* element, bool removed);
    void UpdateScrollBars();
    int PageHeight();
    // thumb: the position a thumb drag reached.
    void Scroll(int bar, int code, int thumb);
    void SetHot(const TvkListHit& hit);
    // What the elements ask of their view.
    void ItemSelecting(TvkListItem& item, bool value);
    void ItemChecking(TvkListItem& item, bool value);
    void GroupChecking(TvkListGroup& group, bool value);
    void ColumnSorting(TvkListColumn& column, TvkSortKind kind);
    void ShowColumn(int column);
    void ShowItem(int item);
    // User actions; false when a handler freed the view.
    bool ToggleCheck(TvkListItem& item);
    bool ClickItem(int index, TShiftState shift, bool onBox);
    bool ClickGroup(int index, TvkListHit::TPart part);
    bool ClickColumn(int index);
    bool SpaceKey();
    void MoveFocus(int step);

    std::unique_ptr<TvkListGroups> groups_;
    std::unique_ptr<TvkListColumns> columns_;
    std::unique_ptr<TvkListItems> items_;
    TvkListFrame frame_;
    TsBoundLabel boundLabel_;
    std::unique_ptr<TvkGroupedListPainter> painter_;
    TvkGroupedLayout layout_;
    bool layoutDirty_ = true;
    bool updatingBars_ = false;

    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    bool showGroupItemsCount_ = true, showColumnHeaders_ = true, showGroups_ = true, showGroupButtons_ = true;
    bool multiSelect_ = false, allowSelection_ = true;
    int groupHeight_ = 20, columnHeight_ = 20, itemHeight_ = 20;
    TColor hotItemColor_ = 0xF8EAE4, selectItemColor_ = 0xEFD3C6, regularItemColor_ = clWindow,
           progressItemColor_ = clGreen, gridColor_ = cl3DLight, selectionFrameColor_ = clHighlight;
    std::string groupSkin_ = "MENUITEM", columnSkin_ = "COLHEADER", itemSkin_ = "MENUITEM";
    TFont groupFont_, columnFont_, itemFont_;
    TvkGridLines gridLines_ = glNone;
    TvkRegularBack regularBack_ = rbEven;
    TvkItemWidth itemWidth_ = iwColumnsWidth;
    TvkListCheckBoxes checkBoxes_ = lcNone;
    std::string captionOnEmpty_ = "List is empty now";
    TCustomImageList* stateImages_ = nullptr;
    TCustomImageList* smallImages_ = nullptr;
    TCustomImageList* groupImages_ = nullptr;

    int scrollX_ = 0, scrollY_ = 0;
    // Elements by their collection ID: a freed one is simply not found.
    int focusedItem_ = -1;
    int anchorItem_ = -1;
    TvkListHit hot_;
    int pressedColumn_ = -1;
};

} // namespace vk
