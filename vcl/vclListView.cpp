/*
 * Wraps the common-controls list view while keeping the real state in this object: columns in a
 * TListColumns collection, and items as owned TListItem objects whose addresses are also each
 * row's lParam. Column and item changes are written to the window by UpdateColumn and UpdateItem
 * when it exists, and CreateWnd rebuilds the window entirely from these objects, so creation
 * styles can simply recreate it. In owner-data mode items_ is not used: the window holds only a
 * count, and rows are read through one scratch item filled by OnData. Sorting orders items_ first,
 * then makes the window match through sort ranks.
 */
#include "vcl/vclListView.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vk {
namespace {

// Indexed by TAlignment, so its order must follow the enum: left, right, centre.
constexpr int kColumnFormat[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
// Indexed by TSortArrow; entry 0 adds no arrow.
constexpr int kSortArrowFormat[] = {0, HDF_SORTUP, HDF_SORTDOWN};
// In the list's checkbox images, state image 1 is the empty box and state image 2 the checked one.
constexpr UINT kCheckedState = INDEXTOSTATEIMAGEMASK(2), kUncheckedState = INDEXTOSTATEIMAGEMASK(1);

// A stable bottom-up merge sort. The comparison may be the program's own and
// need not be a consistent order: whatever it answers, every access stays in
// bounds and every item is kept.
void StableSort(std::vector<TListItem*>& items, const std::function<bool(TListItem*, TListItem*)>& before) {
    const std::size_t n = items.size();
    std::vector<TListItem*> merged(n);
    // Each pass merges neighbouring runs of width items into runs of 2*width. With 5 items the
    // passes use widths 1, 2 and 4, and the last pass merges [0,4) with [4,5).
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t low = 0; low < n; low += 2 * width) {
            const std::size_t middle = std::min(low + width, n), high = std::min(low + 2 * width, n);
            std::size_t left = low, right = middle, out = low;
            while (left < middle && right < high)
                merged[out++] = before(items[right], items[left]) ? items[right++] : items[left++];
            while (left < middle)
                merged[out++] = items[left++];
            while (right < high)
                merged[out++] = items[right++];
        }
        // After the swap, merged is the input of the next pass. Each pass writes every slot of
        // merged, so no stale entry is ever read.
        items.swap(merged);
    }
}

int CompareText(const std::string& a, const std::string& b) {
    const std::wstring wa = Widen(a), wb = Widen(b);
    // The user's collation, as the system sorts names for people.
    return CompareStringW(LOCALE_USER_DEFAULT, 0, wa.c_str(), int(wa.size()), wb.c_str(), int(wb.size())) - CSTR_EQUAL;
}

int CompareData(const void* a, const void* b) {
    // Orders the pointers by address, not by anything they point to.
    const auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

TItemStates ItemStates(UINT state) {
    static constexpr std::pair<UINT, TItemStateFlag> kStates[] = {{LVIS_CUT, isCut},
                                                                   {LVIS_DROPHILITED, isDropHilited},
                                                                   {LVIS_FOCUSED, isFocused},
                                                                   {LVIS_SELECTED, isSelected},
                                                                   {LVIS_ACTIVATING, isActivating}};
    TItemStates result = 0;
    for (const auto& [bit, flag] : kStates)
        if (state & bit)
            result |= flag;
    return result;
}

} // namespace

// ------------------------------------------------------------------ columns

void TListColumn::SetCaption(const std::string& text) {
    caption_ = text;
    // false asks for an update of this column only, which TListColumns::Update turns into
    // UpdateColumn.
    Changed(false);
}

void TListColumn::SetWidth(int value) {
    // Negative widths become 0.
    width_ = std::max(0, value);
    Changed(false);
}

void TListColumn::SetAlignment(TAlignment value) {
    alignment_ = value;
    Changed(false);
}

void TListColumn::SetSortArrow(TSortArrow value) {
    sortArrow_ = value;
    Changed(false);
}

TListColumns::TListColumns(TListView* view) : TOwnedCollection(view, ItemClass<TListColumn>()), view_(view) {}

void TListColumns::Update(TCollectionItem* item) {
    // While the view is being destroyed, the collection's removals must not reach the window.
    if (view_->HasState(csDestroying))
        return;
    // A column means that one column changed. Null means the set changed, and SyncColumns rebuilds
    // every window column.
    if (item)
        view_->UpdateColumn(item->Index());
    else
        view_->SyncColumns();
}

// ------------------------------------------------------------------ items

TListItem::TListItem(TListView* view) : view_(view), subItems_(std::make_unique<TStringList>()) {
    // Any change to the sub-item strings rewrites this row in the window.
    subItems_->OnChange = [this](TObject*) { Update(); };
}

// Items of the view find their index by scanning items_. The owner-data scratch item has no view
// and reports the index it was last filled for.
int TListItem::Index() const { return view_ ? view_->IndexOf(this) : scratchIndex_; }

void TListItem::Update() {
    if (view_)
        view_->UpdateItem(Index());
}

void TListItem::SetCaption(const std::string& text) {
    caption_ = text;
    // Rewrites the row, then lets the view re-sort when captions are a sort key; the re-sort can
    // move this item, so its index may differ after the call.
    Update();
    if (view_)
        view_->ItemChanged(*this, true, false);
}

void TListItem::SetData(void* value) {
    data_ = value;
    // Data is a sort key for stData and stBoth, so the view may re-sort.
    if (view_)
        view_->ItemChanged(*this, false, true);
}

void TListItem::SetGroupID(int value) {
    // Every negative id becomes -1, meaning no group.
    groupId_ = value < 0 ? -1 : value;
    if (view_)
        view_->PlaceItemInGroup(Index());
}

bool TListItem::EditCaption() {
    if (!view_ || !view_->HandleAllocated() || Index() < 0)
        return false;
    // The window edits only while it has the focus.
    SetFocus(view_->Handle());
    // LVM_EDITLABELW returns the edit control's handle, which is non-zero when editing started.
    return SendMessageW(view_->Handle(), LVM_EDITLABELW, WPARAM(Index()), 0) != 0;
}

void TListItem::SetImageIndex(int value) {
    imageIndex_ = value;
    Update();
}

bool TListItem::Selected() const {
    if (!view_ || !view_->HandleAllocated())
        return false;
    // The mask in lParam limits the answer to the selected bit.
    return (SendMessageW(view_->Handle(), LVM_GETITEMSTATE, WPARAM(Index()), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void TListItem::SetSelected(bool value) {
    if (!view_)
        return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Selecting also focuses the row; deselecting clears both bits.
    item.state = value ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageW(view_->Handle(), LVM_SETITEMSTATE, WPARAM(Index()), LPARAM(&item));
}

bool TListItem::Checked() const {
    if (!view_ || !view_->HandleAllocated())
        return checked_;
    const UINT state = UINT(SendMessageW(view_->Handle(), LVM_GETITEMSTATE, WPARAM(Index()), LVIS_STATEIMAGEMASK));
    // The state image bits are compared as a whole with image 2, so neither the empty box (1) nor
    // no image (0) counts as checked.
    return (state & LVIS_STATEIMAGEMASK) == kCheckedState;
}

void TListItem::SetChecked(bool value) {
    // Without a window showing checkboxes the value is only stored; CreateWnd applies it when it
    // fills a window that has them.
    if (!view_ || !view_->HandleAllocated() || !view_->Checkboxes()) {
        checked_ = value;
        return;
    }
    // The window's change notification records the state and tells OnItemChecked.
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = value ? kCheckedState : kUncheckedState;
    SendMessageW(view_->Handle(), LVM_SETITEMSTATE, WPARAM(Index()), LPARAM(&item));
}

TRect TListItem::DisplayRect() const {
    RECT r{};
    // LVM_GETITEMRECT reads from left which rectangle to return; LVIR_BOUNDS asks for the whole
    // item.
    r.left = LVIR_BOUNDS;
    if (!view_ || !SendMessageW(view_->Handle(), LVM_GETITEMRECT, WPARAM(Index()), LPARAM(&r)))
        return TRect{};
    return Rect(r.left, r.top, r.right, r.bottom);
}

void TListItem::Delete() {
    // The view erases the owning pointer, which destroys this object, so nothing may touch it
    // after this call.
    if (view_)
        view_->DeleteItem(Index());
}

// ------------------------------------------------------------------ view

TListView::TListView(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    // The default size is 250x150 pixels.
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

TListView::~TListView() {
    // Marks the view as destroying, which TListColumns::Update checks, so columns removed during
    // teardown are not written to the window.
    Destroying();
    // Items go before the window: they must not write to it on their way out.
    for (auto& item : items_)
        item->view_ = nullptr;
}

void TListView::CreateParams(TCreateParams& params) {
    // The list view class must be registered before its class name is used below.
    InitCommonControl(ICC_LISTVIEW_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = WC_LISTVIEWW;
    // Indexed by TViewStyle, and the same order as the table in SetViewStyle.
    static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    // With LVS_SHAREIMAGELISTS the window does not destroy the image lists it is given, because
    // the image list components own them. LVS_SHOWSELALWAYS keeps the selection visible without
    // focus.
    params.Style |= kViews[int(viewStyle_)] | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS;
    if (!multiSelect_)
        params.Style |= LVS_SINGLESEL;
    if (!readOnly_)
        params.Style |= LVS_EDITLABELS;
    if (ownerData_)
        params.Style |= LVS_OWNERDATA;
    if (ownerDraw_)
        params.Style |= LVS_OWNERDRAWFIXED;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListView::CreateWnd() {
    TWinControl::CreateWnd();
    ApplyExtendedStyle();
    ApplyColors();
    largeImages_.Apply();
    smallImages_.Apply();
    // Our columns and items make the new window what the old one was.
    for (int i = 0; i < ColumnCount(); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        // Each column is inserted with a width only; UpdateColumn then writes the caption, width,
        // format and sort arrow.
        SendMessageW(Handle(), LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&column));
        UpdateColumn(i);
    }
    if (!ownerData_) {
        SendMessageW(Handle(), LVM_ENABLEGROUPVIEW, groupView_, 0);
        for (int i = 0; i < GroupCount(); ++i)
            InsertGroupIntoWindow(*groups_.Items(i));
    }
    if (ownerData_) {
        // An owner-data window holds only a count; it asks for each row's text and image through
        // LVN_GETDISPINFOW.
        SendMessageW(Handle(), LVM_SETITEMCOUNT, WPARAM(ownerCount_), 0);
        return;
    }
    // filling_ makes LVN_ITEMCHANGED ignored while rows are inserted and their check states
    // restored, so no OnSelectItem or OnItemChecked fires for state that only came back.
    filling_ = true;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        // The item's address is stored as lParam, which CompareRanks reads while the window sorts.
        item.lParam = LPARAM(items_[std::size_t(i)].get());
        SendMessageW(Handle(), LVM_INSERTITEMW, 0, LPARAM(&item));
        UpdateItem(i);
        if (items_[std::size_t(i)]->groupId_ >= 0)
            PlaceItemInGroup(i);
        if (checkboxes_)
            items_[std::size_t(i)]->SetChecked(items_[std::size_t(i)]->checked_);
    }
    filling_ = false;
}

void TListView::ApplyExtendedStyle() {
    if (!HandleAllocated())
        return;
    DWORD style = 0;
    if (rowSelect_)
        style |= LVS_EX_FULLROWSELECT;
    if (gridLines_)
        style |= LVS_EX_GRIDLINES;
    if (checkboxes_)
        style |= LVS_EX_CHECKBOXES;
    // The mask names all three flags, so any of them missing from style are cleared while other
    // extended styles are left alone.
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES,
                 style);
}

int TListView::IndexOf(const TListItem* item) const {
    // A linear scan, so Index() and every item setter that uses it cost time in proportion to the
    // item count.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

TListColumn& TListView::AddColumn(const std::string& caption, int width) {
    // The caption and width are written straight into the new column inside an update block, so
    // the collection reports the new column once, when the block ends, with its fields already
    // set.
    columns_.BeginUpdate();
    TListColumn& column = *columns_.Add();
    column.caption_ = caption;
    column.width_ = std::max(0, width);
    columns_.EndUpdate();
    return column;
}

void TListView::DeleteColumn(int index) {
    if (index < 0 || index >= ColumnCount())
        return;
    columns_.Delete(index);
}

void TListView::SyncColumns() {
    if (!HandleAllocated())
        return;
    // As many window columns as ours, each rewritten from its item.
    auto header = reinterpret_cast<HWND>(SendMessageW(Handle(), LVM_GETHEADER, 0, 0));
    // The header holds the window's current column count; without a header the count is taken as
    // 0.
    int count = header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    // Surplus window columns are deleted from the end. For example, with 5 in the window and 3 of
    // ours, columns 4 and 3 go.
    for (; count > ColumnCount(); --count)
        SendMessageW(Handle(), LVM_DELETECOLUMN, WPARAM(count - 1), 0);
    for (; count < ColumnCount(); ++count) {
        LVCOLUMNW info{};
        info.mask = LVCF_WIDTH;
        SendMessageW(Handle(), LVM_INSERTCOLUMNW, WPARAM(count), LPARAM(&info));
    }
    for (int i = 0; i < ColumnCount(); ++i)
        UpdateColumn(i);
}

void TListView::UpdateColumn(int index) {
    if (!HandleAllocated() || index < 0 || index >= ColumnCount())
        return;
    const TListColumn& column = *columns_.Items(index);
    std::wstring text = Widen(column.Caption());
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.pszText = text.data();
    info.cx = column.Width();
    // Maps the column's TAlignment to the list's format flag through the table.
    info.fmt = kColumnFormat[int(column.Alignment())];
    SendMessageW(Handle(), LVM_SETCOLUMNW, WPARAM(index), LPARAM(&info));
    // The arrow is a state of the header item only: the list's column format
    // has no word for it, and setting the format above may clear it.
    auto header = reinterpret_cast<HWND>(SendMessageW(Handle(), LVM_GETHEADER, 0, 0));
    if (!header)
        return;
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (!SendMessageW(header, HDM_GETITEMW, WPARAM(index), LPARAM(&item)))
        return;
    // For example, a header item showing HDF_SORTDOWN whose column asks for the up arrow loses the
    // down bit and gains HDF_SORTUP; its other format bits are kept.
    item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | kSortArrowFormat[int(column.SortArrow())];
    SendMessageW(header, HDM_SETITEMW, WPARAM(index), LPARAM(&item));
}

void TListView::UpdateItem(int index) {
    // Owner-data windows hold no rows of their own to write.
    if (!HandleAllocated() || ownerData_ || index < 0 || index >= static_cast<int>(items_.size()))
        return;
    TListItem& item = *items_[std::size_t(index)];
    std::wstring caption = Widen(item.Caption());
    LVITEMW info{};
    info.mask = LVIF_TEXT | LVIF_IMAGE;
    info.iItem = index;
    // The wide string must outlive the send, because the window reads the text from this buffer
    // during the call.
    info.pszText = caption.data();
    info.iImage = item.ImageIndex();
    SendMessageW(Handle(), LVM_SETITEMW, 0, LPARAM(&info));
    for (int sub = 0; sub < item.SubItems().Count(); ++sub) {
        std::wstring text = Widen(item.SubItems().Get(sub));
        LVITEMW subInfo{};
        // Window sub-item n shows SubItems()[n-1], because sub-item 0 is the caption.
        subInfo.iSubItem = sub + 1;
        subInfo.pszText = text.data();
        SendMessageW(Handle(), LVM_SETITEMTEXTW, WPARAM(index), LPARAM(&subInfo));
    }
}

int TListView::ItemCount() const { return ownerData_ ? ownerCount_ : static_cast<int>(items_.size()); }

void TListView::SetItemCount(int count) {
    // Negative counts become 0. The count is stored even when ownerData_ is off, for a later
    // switch to owner data.
    ownerCount_ = std::max(0, count);
    if (ownerData_ && HandleAllocated())
        SendMessageW(Handle(), LVM_SETITEMCOUNT, WPARAM(ownerCount_), 0);
}

TListItem& TListView::Items(int index) {
    if (ownerData_) {
        // The scratch item, filled by OnData for this index.
        if (index < 0 || index >= ownerCount_)
            throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
        // Cleared before each fill, so fields OnData leaves unset do not carry over from the
        // previous index. The same object is returned for every index and is overwritten by the
        // next call.
        scratch_.caption_.clear();
        scratch_.SubItems().Clear();
        scratch_.imageIndex_ = -1;
        scratch_.scratchIndex_ = index;
        if (OnData)
            OnData(this, scratch_);
        return scratch_;
    }
    if (index < 0 || index >= static_cast<int>(items_.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[std::size_t(index)];
}

TListItem& TListView::AddItem(const std::string& caption) { return InsertItem(static_cast<int>(items_.size()), caption); }

TListItem& TListView::InsertItem(int index, const std::string& caption) {
    // Out-of-range positions go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    auto owned = std::make_unique<TListItem>(this);
    TListItem& item = *owned;
    item.caption_ = caption;
    // The item goes into items_ first, so UpdateItem finds it at index.
    items_.insert(items_.begin() + index, std::move(owned));
    if (HandleAllocated() && !ownerData_) {
        LVITEMW info{};
        info.mask = LVIF_PARAM;
        info.iItem = index;
        info.lParam = LPARAM(&item);
        SendMessageW(Handle(), LVM_INSERTITEMW, 0, LPARAM(&info));
        UpdateItem(index);
    }
    // The re-sort may move the new item; the returned reference stays valid because items are
    // never moved in memory, only their owning pointers.
    if (sortType_ != TSortType::stNone)
        SortChanged();
    return item;
}

void TListView::DeleteItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return;
    // The window's row goes first, while the item its lParam points at still exists.
    if (HandleAllocated() && !ownerData_)
        SendMessageW(Handle(), LVM_DELETEITEM, WPARAM(index), 0);
    items_.erase(items_.begin() + index);
}

void TListView::ClearItems() {
    if (HandleAllocated() && !ownerData_)
        SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0);
    items_.clear();
}

int TListView::ItemIndex() {
    if (!HandleAllocated())
        return -1;
    // Searching from -1 returns the first selected row, or -1 when none is.
    return int(SendMessageW(Handle(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void TListView::SetItemIndex(int index) {
    if (!HandleAllocated())
        return;
    LVITEMW clear{};
    clear.stateMask = LVIS_SELECTED;
    // Index -1 applies the state to every row; state 0 under the selected mask clears all
    // selections.
    SendMessageW(Handle(), LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&clear));
    // An out-of-range index leaves nothing selected.
    if (index < 0 || index >= ItemCount())
        return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Handle(), LVM_SETITEMSTATE, WPARAM(index), LPARAM(&item));
}

TListItem* TListView::Selected() {
    const int index = ItemIndex();
    // In owner-data mode the answer is the scratch item, filled for that index.
    return index >= 0 ? &Items(index) : nullptr;
}

int TListView::SelCount() { return HandleAllocated() ? int(SendMessageW(Handle(), LVM_GETSELECTEDCOUNT, 0, 0)) : 0; }

int TListView::GetItemAt(int x, int y) {
    LVHITTESTINFO info{};
    info.pt = POINT{x, y};
    const int index = int(SendMessageW(Handle(), LVM_HITTEST, 0, LPARAM(&info)));
    // LVHT_ONITEM covers the icon, label and state image; points anywhere else give -1.
    return (info.flags & LVHT_ONITEM) ? index : -1;
}

void TListView::SetViewStyle(TViewStyle value) {
    if (value == viewStyle_)
        return;
    viewStyle_ = value;
    if (!HandleAllocated())
        return;
    // The view is a style the list takes on the fly.
    static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    // Only the view bits inside LVS_TYPEMASK are replaced; the other styles stay.
    SetWindowLongPtrW(Handle(), GWL_STYLE, (style & ~LONG_PTR(LVS_TYPEMASK)) | LONG_PTR(kViews[int(value)]));
}

void TListView::SetOwnerData(bool value) {
    if (value == ownerData_)
        return;
    ownerData_ = value;
    // A creation style, so the window is made again; CreateWnd refills it from this object.
    RecreateWnd();
}

void TListView::SetMultiSelect(bool value) {
    if (value == multiSelect_)
        return;
    multiSelect_ = value;
    RecreateWnd();
}

void TListView::SetReadOnly(bool value) {
    if (value == readOnly_)
        return;
    readOnly_ = value;
    RecreateWnd();
}

void TListView::SetRowSelect(bool value) {
    rowSelect_ = value;
    // Extended styles change on a live window without recreating it. Without a window, CreateWnd
    // applies them through ApplyExtendedStyle.
    ApplyExtendedStyle();
}

void TListView::SetGridLines(bool value) {
    gridLines_ = value;
    ApplyExtendedStyle();
}

void TListView::SetCheckboxes(bool value) {
    checkboxes_ = value;
    ApplyExtendedStyle();
}

void TListView::SetOwnerDraw(bool value) {
    if (value == ownerDraw_)
        return;
    ownerDraw_ = value;
    RecreateWnd();
}

void TListView::SetLargeImages(TCustomImageList* list) { largeImages_.Set(list); }
void TListView::SetSmallImages(TCustomImageList* list) {
    // Rows are measured again only when Set reports that the list actually changed.
    if (smallImages_.Set(list))
        MeasureRows();
}

// ------------------------------------------------------------------ sorting

void TListView::SetSortType(TSortType value) {
    sortType_ = value;
    // stNone leaves the current order as it is.
    if (value != TSortType::stNone)
        AlphaSort();
}

// An empty comparison lets CompareItems fall back to OnCompare, then to sortType_.
bool TListView::AlphaSort() { return CustomSort({}, 0); }

void TListView::BeginUpdate() {
    // Redraw stops only at the outermost BeginUpdate.
    if (updating_++ == 0 && HandleAllocated())
        SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TListView::EndUpdate() {
    // An EndUpdate with the count already at 0 does nothing, and inner calls only decrement.
    if (updating_ == 0 || --updating_ > 0)
        return;
    // Any number of sort requests made inside the block run as a single sort here.
    if (sortPending_ && sortType_ != TSortType::stNone)
        AlphaSort();
    sortPending_ = false;
    if (HandleAllocated()) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        // The window did not paint during the block, so all of it is invalidated and erased.
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

bool TListView::CustomSort(const TListCompare& compare, LPARAM data) {
    // An owner-data view holds no items here to sort; false tells the caller nothing was sorted.
    if (ownerData_)
        return false;
    SortItems(compare, data);
    return true;
}

void TListView::ItemChanged(TListItem& item, bool captionChanged, bool dataChanged) {
    // An item that is not, or no longer, in items_ causes no sort.
    if (item.Index() < 0)
        return;
    const bool byText = sortType_ == TSortType::stText || sortType_ == TSortType::stBoth;
    const bool byData = sortType_ == TSortType::stData || sortType_ == TSortType::stBoth;
    // For example, under stData a caption change alone does not re-sort.
    if ((captionChanged && byText) || (dataChanged && byData))
        SortChanged();
}

void TListView::SortChanged() {
    // Inside an update block the sort waits for the outermost EndUpdate.
    if (updating_ > 0)
        sortPending_ = true;
    else
        AlphaSort();
}

int TListView::CompareItems(TListItem* a, TListItem* b, const TListCompare& compare, LPARAM data) {
    // Order of precedence: an explicit comparison, then OnCompare, then the sort type.
    if (compare)
        return compare(a, b, data);
    if (OnCompare) {
        int result = 0;
        OnCompare(this, a, b, data, result);
        return result;
    }
    switch (sortType_) {
    case TSortType::stData: return CompareData(a->Data(), b->Data());
    case TSortType::stBoth: {
        const int byText = CompareText(a->Caption(), b->Caption());
        // Equal texts fall back to the data address.
        return byText != 0 ? byText : CompareData(a->Data(), b->Data());
    }
    // stText and stNone both compare captions.
    default: return CompareText(a->Caption(), b->Caption());
    }
}

int CALLBACK TListView::CompareRanks(LPARAM a, LPARAM b, LPARAM) {
    // Ranks are the positions SortItems just gave, so this difference orders the window's rows
    // exactly as items_.
    return reinterpret_cast<const TListItem*>(a)->sortRank_ - reinterpret_cast<const TListItem*>(b)->sortRank_;
}

void TListView::SortItems(const TListCompare& compare, LPARAM data) {
    // A handler that renames items while we sort must not start another sort.
    if (sorting_ || items_.size() < 2)
        return;
    sorting_ = true;
    // TDone resets sorting_ on every exit, a throw from the comparison included.
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{sorting_};
    // Ours first, on a copy: a throwing comparison leaves the list as it was.
    std::vector<TListItem*> order;
    order.reserve(items_.size());
    for (const auto& item : items_)
        order.push_back(item.get());
    // An item goes before another only when the comparison answers below 0.
    StableSort(order, [&](TListItem* a, TListItem* b) { return CompareItems(a, b, compare, data) < 0; });
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i]->sortRank_ = static_cast<int>(i);
    std::sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) { return a->sortRank_ < b->sortRank_; });
    // Then the window, to exactly our order; it keeps each row's selection,
    // focus and check state with the row.
    if (HandleAllocated())
        SendMessageW(Handle(), LVM_SORTITEMS, 0, LPARAM(&TListView::CompareRanks));
}

// ------------------------------------------------------------------ label editing

bool TListView::IsEditing() { return HandleAllocated() && SendMessageW(Handle(), LVM_GETEDITCONTROL, 0, 0) != 0; }

void TListView::EndLabelEdit(NMLVDISPINFOW& info, TMessage& message) {
    // Refuses the window's copy of the text whatever happens below.
    message.Result = FALSE;
    // No text: the user cancelled (Esc, or the focus went with nothing to keep).
    if (!info.item.pszText || info.item.iItem < 0 || info.item.iItem >= ItemCount())
        return;
    // In owner-data mode this is the scratch item, filled by OnData.
    TListItem& item = Items(info.item.iItem);
    std::string text = Narrow(info.item.pszText);
    // The handler may change text before it becomes the caption.
    if (OnEdited)
        OnEdited(this, &item, text);
    // The caption is set here, as the handler left it, so the window's own
    // copy of the typed text is refused (FALSE) rather than written over ours.
    if (!ownerData_)
        item.SetCaption(text);
}

// ------------------------------------------------------------------ owner data

int TListView::DataFind(const NMLVFINDITEMW& request) {
    const LVFINDINFOW& find = request.lvfi;
    // Without a handler the window is told that nothing matched.
    if (!OnDataFind)
        return -1;
#ifdef LVFI_SUBSTRING
    // Where the headers define LVFI_SUBSTRING, it also counts as a partial search.
    constexpr UINT kPartial = LVFI_PARTIAL | LVFI_SUBSTRING;
#else
    constexpr UINT kPartial = LVFI_PARTIAL;
#endif
    // The flags are tested in this order, so a request with both LVFI_PARAM and a string counts as
    // a search by data.
    const TItemFind kind = (find.flags & LVFI_PARAM)       ? TItemFind::ifData
                           : (find.flags & LVFI_NEARESTXY) ? TItemFind::ifNearest
                           : (find.flags & kPartial)       ? TItemFind::ifPartialString
                                                           : TItemFind::ifExactString;
    const bool byText = kind == TItemFind::ifPartialString || kind == TItemFind::ifExactString;
    const std::string text = byText && find.psz ? Narrow(find.psz) : std::string();
    TSearchDirection direction = TSearchDirection::sdAll;
    if (kind == TItemFind::ifNearest) {
        static constexpr std::pair<UINT, TSearchDirection> kKeys[] = {{VK_LEFT, TSearchDirection::sdLeft},
                                                                       {VK_RIGHT, TSearchDirection::sdRight},
                                                                       {VK_UP, TSearchDirection::sdAbove},
                                                                       {VK_DOWN, TSearchDirection::sdBelow}};
        // Any other direction key leaves sdAll.
        for (const auto& [key, value] : kKeys)
            if (find.vkDirection == key)
                direction = value;
    }
    int index = -1;
    OnDataFind(this, kind, text, TPoint{find.pt.x, find.pt.y}, reinterpret_cast<void*>(find.lParam), request.iStart,
               direction, (find.flags & LVFI_WRAP) != 0, index);
    // Answers outside 0..ownerCount_-1 become -1, not found.
    return index >= 0 && index < ownerCount_ ? index : -1;
}

void TListView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // Drops a freed image list, whichever of the two slots held it.
    largeImages_.Forget(component);
    smallImages_.Forget(component);
}

void TListView::HandleNotify(TMessage& message) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    // 0 is the default answer for any notification not handled below.
    message.Result = 0;
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        LVITEMW& item = info->item;
        // Only owner-data rows are supplied here, because other rows hold their own text.
        if (!ownerData_ || item.iItem < 0 || item.iItem >= ownerCount_)
            return;
        TListItem& data = Items(item.iItem);
        if (item.mask & LVIF_TEXT) {
            // Sub-item n reads SubItems()[n-1]; a column past the last string shows empty.
            const std::string text = item.iSubItem == 0 ? data.Caption()
                                     : item.iSubItem <= data.SubItems().Count() ? data.SubItems().Get(item.iSubItem - 1)
                                                                                : std::string();
            scratchText_ = Widen(text);
            // The list copies from our buffer at once; it lives until the next request.
            if (item.pszText && item.cchTextMax > 0) {
                // Copies at most cchTextMax-1 characters and ends them with a null. For example, a
                // 300-character caption in a 260-character buffer keeps 259.
                const std::size_t n = std::min<std::size_t>(scratchText_.size(), std::size_t(item.cchTextMax - 1));
                std::copy_n(scratchText_.data(), n, item.pszText);
                item.pszText[n] = L'\0';
            }
        }
        if (item.mask & LVIF_IMAGE)
            item.iImage = data.ImageIndex();
        return;
    }
    case LVN_ITEMCHANGED: {
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        // Ignored while CreateWnd refills rows, for changes to anything other than state, and for
        // index -1, which stands for all rows.
        if (filling_ || !(change->uChanged & LVIF_STATE) || change->iItem < 0)
            return;
        // The XOR keeps only the bits that flipped.
        const UINT changed = change->uNewState ^ change->uOldState;
        if ((changed & LVIS_SELECTED) && OnSelectItem)
            OnSelectItem(this, ownerData_ ? nullptr : &Items(change->iItem), (change->uNewState & LVIS_SELECTED) != 0);
        if ((changed & LVIS_STATEIMAGEMASK) && !ownerData_ && change->iItem < static_cast<int>(items_.size())) {
            TListItem& item = *items_[std::size_t(change->iItem)];
            const bool checked = (change->uNewState & LVIS_STATEIMAGEMASK) == kCheckedState;
            // Only a real change raises OnItemChecked. SetChecked's own message ends up here,
            // which is where checked_ is updated.
            if (checked != item.checked_) {
                item.checked_ = checked;
                if (OnItemChecked)
                    OnItemChecked(this, item);
            }
        }
        return;
    }
    case LVN_COLUMNCLICK: {
        auto* click = reinterpret_cast<NMLISTVIEW*>(header);
        // The clicked column is raised only when it exists in our collection.
        if (click->iSubItem >= 0 && click->iSubItem < ColumnCount() && OnColumnClick)
            OnColumnClick(this, *columns_.Items(click->iSubItem));
        return;
    }
    case LVN_BEGINLABELEDITW: {
        const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        bool allow = !readOnly_ && info->item.iItem >= 0 && info->item.iItem < ItemCount();
        if (allow && OnEditing)
            OnEditing(this, &Items(info->item.iItem), allow);
        // For this notification TRUE forbids the edit, so the allow flag is inverted.
        message.Result = allow ? FALSE : TRUE;
        return;
    }
    case LVN_ENDLABELEDITW: EndLabelEdit(*reinterpret_cast<NMLVDISPINFOW*>(header), message); return;
    // The result of CustomDraw goes straight back to the window.
    case NM_CUSTOMDRAW: message.Result = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header)); return;
    case LVN_ODFINDITEMW: message.Result = DataFind(*reinterpret_cast<NMLVFINDITEMW*>(header)); return;
    case LVN_ODCACHEHINT: {
        const auto* hint = reinterpret_cast<NMLVCACHEHINT*>(header);
        if (OnDataHint)
            OnDataHint(this, hint->iFrom, hint->iTo);
        return;
    }
    case LVN_ODSTATECHANGED: {
        const auto* change = reinterpret_cast<NMLVODSTATECHANGE*>(header);
        if (OnDataStateChange)
            OnDataStateChange(this, change->iFrom, change->iTo, ItemStates(change->uOldState),
                              ItemStates(change->uNewState));
        return;
    }
    default: break;
    }
}

void TListView::ApplyColors() {
    // The background and the text background share one colour, so text shows no band of its own.
    const TColor color = ColorToRGB(Color());
    SendMessageW(Handle(), LVM_SETBKCOLOR, 0, LPARAM(color));
    SendMessageW(Handle(), LVM_SETTEXTBKCOLOR, 0, LPARAM(color));
    SendMessageW(Handle(), LVM_SETTEXTCOLOR, 0, LPARAM(ColorToRGB(Font().Color())));
    Invalidate();
}

void TListView::Dispatch(TMessage& message) {
    // Reflected notifications are handled here and are not passed to the base.
    if (message.Msg == CN_NOTIFY) {
        HandleNotify(message);
        return;
    }
    if (message.Msg == CN_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
        message.Result = TRUE;
        return;
    }
    if (message.Msg == CN_MEASUREITEM) {
        MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam));
        message.Result = TRUE;
        return;
    }
    TWinControl::Dispatch(message);
    // The base has stored the new colour or font by now, so the window's colours are set from
    // them.
    if ((message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED) && HandleAllocated())
        ApplyColors();
    // The rows were measured with the old font.
    if (message.Msg == CM_FONTCHANGED && ownerDraw_ && HandleAllocated())
        MeasureRows();
}

} // namespace vk
