/*
 * Keeps the grouped list view's state and turns it into rows, rectangles, hits and scroll
 * positions. Setters mark the cached row layout dirty through Changed, which also resets the
 * scroll bars and repaints once a window exists. Layout rebuilds the rows lazily from the groups'
 * visibility and expansion and each item's group; the rect, hit-test and scroll code read row tops
 * from it and shift them by the header height and the pixel scroll position. The element
 * collections call back through ElementChanged and the Selecting, Checking and Sorting methods,
 * which keep the single-selection and radio rules across items and groups.
 */
#include "controls/lists/vkGroupedListView.h"

#include "controls/lists/vkGroupedListPaint.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclMessages.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace vk {

namespace {

using TPainter = TvkGroupedListPainter;

// Texts that both read whole as numbers compare as numbers, the rest
// without regard to case.
int CompareTexts(const std::string& a, const std::string& b) {
    char* endA = nullptr;
    char* endB = nullptr;
    // Each parse must reach the terminator: "10" against "9" gives 10 > 9 and returns 1, where
    // text order would put "10" first; "10a" stops early, so that pair falls to the text
    // comparison.
    const double x = std::strtod(a.c_str(), &endA), y = std::strtod(b.c_str(), &endB);
    // The empty checks are needed because strtod leaves the end pointer on the terminator of an
    // empty string.
    if (!a.empty() && !b.empty() && *endA == 0 && *endB == 0)
        return x < y ? -1 : x > y ? 1 : 0;
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (lower(a[i]) != lower(b[i]))
            return lower(a[i]) < lower(b[i]) ? -1 : 1;
    // With equal prefixes the shorter text comes first: "ab" before "abc".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

// Members are built in declaration order, so the painter, which keeps a reference to the view, is
// made after the collections and frame; each collection reports to ElementChanged.
TvkListView::TvkListView(TComponent* owner)
    : TsSkinned<TCustomControl>(owner),
      groups_(std::make_unique<TvkListGroups>(this, [this](TCollectionItem* e, bool r) { ElementChanged(e, r); })),
      columns_(std::make_unique<TvkListColumns>(this, [this](TCollectionItem* e, bool r) { ElementChanged(e, r); })),
      items_(std::make_unique<TvkListItems>(this, [this](TCollectionItem* e, bool r) { ElementChanged(e, r); })),
      frame_(*this, *SkinData(), TvkWrapperKind::Edit), boundLabel_(*SkinData()),
      painter_(std::make_unique<TvkGroupedListPainter>(*this)) {
    SkinData()->SetSkinSection("EDIT");
    SkinData()->BoundLabel = &boundLabel_;
    SetTabStop(true);
    SetBounds(Left(), Top(), 250, 150);
    // The three fonts start as copies of the control's font, and any later change to one of them
    // rebuilds and repaints through Changed.
    for (TFont* font : {&groupFont_, &columnFont_, &itemFont_}) {
        font->Assign(&Font());
        font->OnChange = [this](TObject*) { Changed(); };
    }
    groupFont_.SetStyle(fsBold);
}

TvkListView::~TvkListView() {
    // The elements go while the view is whole; they tell it nothing more.
    items_.reset();
    groups_.reset();
    columns_.reset();
    // The skin data points at the member label set in the constructor; the pointer is cleared
    // here, before the members are destroyed.
    SkinData()->BoundLabel = nullptr;
}

// ---- properties

void TvkListView::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    // A live window is rebuilt so the new border takes effect; without one the value is simply
    // kept.
    if (HandleAllocated())
        RecreateWnd();
}

void TvkListView::SetMultiSelect(bool value) {
    if (value == multiSelect_)
        return;
    multiSelect_ = value;
    // One selection is left: the first.
    if (!value)
        if (TvkListItem* first = Selected())
            ItemSelecting(*first, true);
    Changed();
}

void TvkListView::SetAllowSelection(bool value) {
    if (value == allowSelection_)
        return;
    allowSelection_ = value;
    Changed();
}

void TvkListView::SetImages(TCustomImageList*& field, TCustomImageList* value) {
    if (field == value)
        return;
    // The old list stops notifying this view and the new one will, so Notification can drop a list
    // that is freed.
    if (field)
        field->RemoveFreeNotification(this);
    field = value;
    if (value)
        value->FreeNotification(this);
    Changed();
}

void TvkListView::Notification(TComponent* component, TOperation operation) {
    TsSkinned<TCustomControl>::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    for (TCustomImageList** field : {&stateImages_, &smallImages_, &groupImages_})
        if (*field == component)
            *field = nullptr;
    // Any removal rebuilds and repaints, even when none of the three lists was the one removed.
    Changed();
}

void TvkListView::Changed() {
    // The flag is set even without a window or while destroying, so the next Layout call rebuilds.
    layoutDirty_ = true;
    if (!HandleAllocated() || HasState(csDestroying))
        return;
    UpdateScrollBars();
    Invalidate();
}

void TvkListView::ElementChanged(TCollectionItem* element, bool removed) {
    if (!removed) {
        Changed();
        return;
    }
    // The element is half gone: only what refers to it is forgotten here;
    // its collection reports the change once it has let it go.
    hot_ = TvkListHit{};
    pressedColumn_ = -1;
    if (element->Collection() == items_.get()) {
        if (element->ID() == focusedItem_)
            focusedItem_ = -1;
        if (element->ID() == anchorItem_)
            anchorItem_ = -1;
    }
    // Only the flag is set: no bars or repaint while the element is half gone.
    layoutDirty_ = true;
}

// ---- layout

const TvkGroupedLayout& TvkListView::Layout() {
    // The shape lists groups and items in collection order, so entry i of ItemGroups is item i's
    // group index.
    if (!layoutDirty_)
        return layout_;
    TvkGroupedShape shape;
    shape.ShowHeaders = showColumnHeaders_;
    shape.ShowGroups = showGroups_;
    shape.ColumnHeight = columnHeight_;
    shape.GroupHeight = groupHeight_;
    shape.ItemHeight = itemHeight_;
    for (int g = 0; g < groups_->Count(); ++g)
        shape.Groups.push_back({groups_->Items(g)->Visible(), groups_->Items(g)->Expanded()});
    for (int i = 0; i < items_->Count(); ++i)
        shape.ItemGroups.push_back(items_->Items(i)->GroupIndex());
    layout_.Build(shape);
    layoutDirty_ = false;
    return layout_;
}

TvkColumnStrip TvkListView::Strip() const {
    std::vector<int> widths;
    // columns_ is tested because the destructor resets it.
    for (int c = 0; columns_ && c < columns_->Count(); ++c)
        widths.push_back(columns_->Items(c)->Width());
    return TvkColumnStrip(widths);
}

int TvkListView::RowsWidth() {
    const int client = ClientRect().Width();
    const int columns = Strip().Total();
    // With no columns the rows span the client; otherwise iwClientWidth stretches them: client 300
    // and columns 200 give 300, while iwColumnsWidth gives 200.
    if (columns_->Count() == 0)
        return client;
    return itemWidth_ == iwClientWidth ? std::max(client, columns) : columns;
}

// The rows' page is the client below the headers, never negative.
int TvkListView::PageHeight() { return std::max(0, ClientRect().Height() - Layout().HeaderHeight()); }

void TvkListView::UpdateScrollBars() {
    if (!HandleAllocated() || updatingBars_)
        return;
    // The flag blocks a nested call while the bars are being set.
    updatingBars_ = true;
    // A bar that comes or goes changes the other's page: twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        const TRect client = ClientRect();
        // Arrays are indexed by bar, SB_HORZ being 0 and SB_VERT 1; without columns the horizontal
        // content is 0, so that bar hides.
        const int content[2] = {columns_->Count() ? Strip().Total() : 0, Layout().ContentHeight()};
        const int page[2] = {client.Width(), PageHeight()};
        scrollX_ = TvkGroupedLayout::ClampScroll(scrollX_, content[0], page[0]);
        scrollY_ = TvkGroupedLayout::ClampScroll(scrollY_, content[1], page[1]);
        const int pos[2] = {scrollX_, scrollY_};
        for (int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
            // A zeroed range hides a bar when content fits; content 500 on page 200 gives nMax
            // 499, nPage 200.
            if (content[bar] > page[bar]) {
                si.nMax = content[bar] - 1;
                si.nPage = UINT(page[bar]);
                si.nPos = pos[bar];
            }
            SetScrollInfo(Handle(), bar, &si, TRUE);
        }
    }
    updatingBars_ = false;
}

void TvkListView::ScrollTo(int x, int y) {
    const int contentX = columns_->Count() ? Strip().Total() : 0;
    x = TvkGroupedLayout::ClampScroll(x, contentX, ClientRect().Width());
    y = TvkGroupedLayout::ClampScroll(y, Layout().ContentHeight(), PageHeight());
    // The comparison follows the clamp, so a request past the end that clamps to the current
    // position repaints nothing.
    if (x == scrollX_ && y == scrollY_)
        return;
    scrollX_ = x;
    scrollY_ = y;
    // Without a window only the fields change.
    if (!HandleAllocated())
        return;
    UpdateScrollBars();
    Invalidate();
}

void TvkListView::Scroll(int bar, int code, int thumb) {
    const bool vertical = bar == SB_VERT;
    const int position = vertical ? scrollY_ : scrollX_;
    // A vertical line is one item height, at least 1 pixel; a horizontal line is 16 pixels.
    const int line = vertical ? std::max(1, itemHeight_) : 16;
    const int page = std::max(1, vertical ? PageHeight() : ClientRect().Width());
    int target = position;
    switch (code) {
    case SB_LINEUP: target -= line; break;
    case SB_LINEDOWN: target += line; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    case SB_TOP: target = 0; break;
    // A position past any content, left to ScrollTo's clamp.
    case SB_BOTTOM: target = INT_MAX / 2; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = thumb; break;
    // Other codes, such as the end of a scroll, change nothing.
    default: return;
    }
    ScrollTo(vertical ? scrollX_ : target, vertical ? target : scrollY_);
}

TRect TvkListView::ColumnRect(int column) {
    const TvkColumnStrip strip = Strip();
    // Empty for an unknown column or when headers are hidden; otherwise the header band shifted by
    // the horizontal scroll.
    if (column < 0 || column >= strip.Count() || !showColumnHeaders_)
        return TRect{};
    return Rect(strip.Left(column) - scrollX_, 0, strip.Right(column) - scrollX_, Layout().HeaderHeight());
}

TRect TvkListView::ItemRect(int item) {
    // Layout() is called first so layout_ is rebuilt before its rows are read directly.
    const int row = Layout().RowOfItem(item);
    if (row < 0)
        return TRect{};
    const TvkGroupedRow& r = layout_.Rows()[std::size_t(row)];
    const int top = layout_.HeaderHeight() + r.Top - scrollY_;
    // Item rows start at -scrollX_ and are RowsWidth wide, so they scroll sideways with the
    // columns.
    return Rect(-scrollX_, top, RowsWidth() - scrollX_, top + r.Height);
}

TRect TvkListView::GroupRect(int group) {
    const int row = Layout().RowOfGroup(group);
    if (row < 0)
        return TRect{};
    const TvkGroupedRow& r = layout_.Rows()[std::size_t(row)];
    const int top = layout_.HeaderHeight() + r.Top - scrollY_;
    // Group rows span the client from x 0 and do not scroll sideways, matching HitTest's unshifted
    // group parts.
    return Rect(0, top, ClientRect().Width(), top + r.Height);
}

TvkListHit TvkListView::HitTest(TPoint p) {
    const TvkGroupedLayout& layout = Layout();
    TvkListHit hit;
    if (p.Y < layout.HeaderHeight()) {
        const int column = Strip().ColumnAt(p.X + scrollX_);
        // A point above the client, with negative Y, is no hit.
        if (column >= 0 && p.Y >= 0)
            hit = TvkListHit{TvkListHit::hpColumn, column};
        return hit;
    }
    const int row = layout.RowAt(p.Y - layout.HeaderHeight() + scrollY_);
    if (row < 0)
        return hit;
    const TvkGroupedRow& r = layout.Rows()[std::size_t(row)];
    const auto within = [&](int left, int width) { return p.X >= left && p.X < left + width; };
    if (r.Kind == TvkRowKind::rkGroup) {
        // With kIndent 4 and kButton 16 the button covers x 4 to 19 and the box starts at 22,
        // covering 22 to 39; the box is tested only when the point is not on the button.
        int x = TPainter::kIndent;
        hit.Index = r.Index;
        hit.Part = TvkListHit::hpGroup;
        if (showGroupButtons_) {
            if (within(x, TPainter::kButton))
                hit.Part = TvkListHit::hpGroupButton;
            x += TPainter::kButton + 2;
        }
        if (hit.Part == TvkListHit::hpGroup && BoxKindOf(*groups_->Items(r.Index)) != lcNone &&
            within(x, TPainter::kBox))
            hit.Part = TvkListHit::hpGroupCheck;
        return hit;
    }
    // Past the rows' right edge nothing is hit, Index staying -1.
    if (p.X + scrollX_ >= RowsWidth())
        return hit;
    hit.Index = r.Index;
    const bool box = BoxKindOf(*items_->Items(r.Index)) != lcNone;
    // The item's box scrolls with the row, hence kIndent less scrollX_.
    hit.Part = box && within(TPainter::kIndent - scrollX_, TPainter::kBox) ? TvkListHit::hpItemCheck
                                                                             : TvkListHit::hpItem;
    return hit;
}

// ---- what elements ask of the view

TvkListCheckBoxes TvkListView::BoxKindOf(const TvkListGroup& group) const {
    // A group's own setting wins; any other value takes the view's checkBoxes_.
    switch (group.CheckBoxes()) {
    case gcCheck: return lcCheck;
    case gcRadio: return lcRadio;
    case gcNone: return lcNone;
    default: return checkBoxes_;
    }
}

TvkListCheckBoxes TvkListView::BoxKindOf(const TvkListItem& item) const {
    const int g = item.GroupIndex();
    // An item follows its group only while groups show and its index names one; otherwise it takes
    // the view's kind.
    if (showGroups_ && g >= 0 && g < groups_->Count())
        return BoxKindOf(*groups_->Items(g));
    return checkBoxes_;
}

void TvkListView::ItemSelecting(TvkListItem& item, bool value) {
    // Fields are written directly, and in single selection every item is cleared first, the target
    // included, before it is set.
    if (value && !multiSelect_)
        for (int i = 0; i < items_->Count(); ++i)
            items_->Items(i)->selected_ = false;
    item.selected_ = value;
    Changed();
}

void TvkListView::ItemChecking(TvkListItem& item, bool value) {
    // A radio item checked unchecks the radio items of its group.
    if (value && BoxKindOf(item) == lcRadio)
        for (int i = 0; i < items_->Count(); ++i) {
            TvkListItem& other = *items_->Items(i);
            if (other.GroupIndex() == item.GroupIndex() && BoxKindOf(other) == lcRadio)
                other.checked_ = false;
        }
    item.checked_ = value;
    Changed();
}

void TvkListView::GroupChecking(TvkListGroup& group, bool value) {
    const TvkListCheckBoxes kind = BoxKindOf(group);
    // Radio groups exclude each other across the whole view, not within any parent.
    if (value && kind == lcRadio)
        for (int g = 0; g < groups_->Count(); ++g)
            if (BoxKindOf(*groups_->Items(g)) == lcRadio)
                groups_->Items(g)->checked_ = false;
    group.checked_ = value;
    // A group's check box checks or clears all its items.
    if (kind == lcCheck)
        for (int i = 0; i < items_->Count(); ++i)
            if (items_->Items(i)->GroupIndex() == group.Index())
                items_->Items(i)->checked_ = value;
    Changed();
}

void TvkListView::ColumnSorting(TvkListColumn& column, TvkSortKind kind) {
    column.sortKind_ = kind;
    // One column at most keeps a sort kind; skNone only records the kind and leaves the order.
    if (kind != skNone) {
        for (int c = 0; c < columns_->Count(); ++c)
            if (columns_->Items(c) != &column)
                columns_->Items(c)->sortKind_ = skNone;
        SortBy(column.Index(), kind == skDESC);
    }
    Changed();
}

void TvkListView::SortBy(int column, bool descending) {
    std::vector<TvkListItem*> sorted;
    for (int i = 0; i < items_->Count(); ++i)
        sorted.push_back(items_->Items(i));
    // The sort is stable, so items with equal texts keep their current order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](TvkListItem* a, TvkListItem* b) {
        const int order = CompareTexts(a->Text(column), b->Text(column));
        return descending ? order > 0 : order < 0;
    });
    // The new indices are set between BeginUpdate and EndUpdate.
    items_->BeginUpdate();
    for (int i = 0; i < int(sorted.size()); ++i)
        sorted[std::size_t(i)]->SetIndex(i);
    items_->EndUpdate();
}

std::string TvkListView::GroupCountText(TvkListGroup& group) {
    // Empty when counts are hidden; otherwise three items give " (3)", which the handler may
    // rewrite.
    if (!showGroupItemsCount_)
        return std::string();
    int count = 0;
    for (int i = 0; i < items_->Count(); ++i)
        count += items_->Items(i)->GroupIndex() == group.Index();
    std::string text = " (" + std::to_string(count) + ")";
    if (OnGetGroupCount)
        OnGetGroupCount(&group, text);
    return text;
}

// Looked up by ID, so a freed item gives null.
TvkListItem* TvkListView::ItemFocused() const { return items_->Find(focusedItem_); }

void TvkListView::SetItemFocused(TvkListItem* item) {
    // Null or an item of another collection clears the focus; only a repaint follows.
    focusedItem_ = item && item->Collection() == items_.get() ? item->ID() : -1;
    Invalidate();
}

TvkListItem* TvkListView::Selected() const {
    for (int i = 0; i < items_->Count(); ++i)
        if (items_->Items(i)->Selected())
            return items_->Items(i);
    return nullptr;
}

void TvkListView::ShowColumn(int column) {
    const TvkColumnStrip strip = Strip();
    if (column < 0 || column >= strip.Count())
        return;
    const int width = strip.Right(column) - strip.Left(column);
    // The column's left edge and width go to ScrollToShow with the current position and client
    // width; the vertical position stays.
    ScrollTo(TvkGroupedLayout::ScrollToShow(scrollX_, ClientRect().Width(), strip.Left(column), width), scrollY_);
}

void TvkListView::ShowItem(int item) {
    const int row = Layout().RowOfItem(item);
    // An item with no row does nothing.
    if (row < 0)
        return;
    const TvkGroupedRow& r = layout_.Rows()[std::size_t(row)];
    // The page is PageHeight, so the item is brought into the area below the headers.
    ScrollTo(scrollX_, TvkGroupedLayout::ScrollToShow(scrollY_, PageHeight(), r.Top, r.Height));
}

} // namespace vk
