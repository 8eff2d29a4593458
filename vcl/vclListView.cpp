#include "vcl/vclListView.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {
namespace {

constexpr int kColumnFormat[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
constexpr UINT kCheckedState = INDEXTOSTATEIMAGEMASK(2), kUncheckedState = INDEXTOSTATEIMAGEMASK(1);

} // namespace

// ------------------------------------------------------------------ columns

void TListColumn::SetCaption(const std::string& text) {
    caption_ = text;
    view_.UpdateColumn(Index());
}

void TListColumn::SetWidth(int value) {
    width_ = std::max(0, value);
    view_.UpdateColumn(Index());
}

void TListColumn::SetAlignment(TAlignment value) {
    alignment_ = value;
    view_.UpdateColumn(Index());
}

int TListColumn::Index() const {
    for (int i = 0; i < view_.ColumnCount(); ++i)
        if (&view_.Columns(i) == this)
            return i;
    return -1;
}

// ------------------------------------------------------------------ items

TListItem::TListItem(TListView* view) : view_(view), subItems_(std::make_unique<TStringList>()) {
    subItems_->OnChange = [this](TObject*) { Update(); };
}

int TListItem::Index() const { return view_ ? view_->IndexOf(this) : -1; }

void TListItem::Update() {
    if (view_)
        view_->UpdateItem(Index());
}

void TListItem::SetCaption(const std::string& text) {
    caption_ = text;
    Update();
}

void TListItem::SetImageIndex(int value) {
    imageIndex_ = value;
    Update();
}

bool TListItem::Selected() const {
    if (!view_ || !view_->HandleAllocated())
        return false;
    return (SendMessageW(view_->Handle(), LVM_GETITEMSTATE, WPARAM(Index()), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void TListItem::SetSelected(bool value) {
    if (!view_)
        return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = value ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageW(view_->Handle(), LVM_SETITEMSTATE, WPARAM(Index()), LPARAM(&item));
}

bool TListItem::Checked() const {
    if (!view_ || !view_->HandleAllocated())
        return checked_;
    const UINT state = UINT(SendMessageW(view_->Handle(), LVM_GETITEMSTATE, WPARAM(Index()), LVIS_STATEIMAGEMASK));
    return (state & LVIS_STATEIMAGEMASK) == kCheckedState;
}

void TListItem::SetChecked(bool value) {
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
    r.left = LVIR_BOUNDS;
    if (!view_ || !SendMessageW(view_->Handle(), LVM_GETITEMRECT, WPARAM(Index()), LPARAM(&r)))
        return TRect{};
    return Rect(r.left, r.top, r.right, r.bottom);
}

void TListItem::Delete() {
    if (view_)
        view_->DeleteItem(Index());
}

// ------------------------------------------------------------------ view

TListView::TListView(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

TListView::~TListView() {
    Destroying();
    // Items go before the window: they must not write to it on their way out.
    for (auto& item : items_)
        item->view_ = nullptr;
    for (TCustomImageList* list : {largeImages_, smallImages_})
        if (list)
            list->RemoveFreeNotification(this);
}

void TListView::CreateParams(TCreateParams& params) {
    InitCommonControl(ICC_LISTVIEW_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = WC_LISTVIEWW;
    static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    params.Style |= kViews[int(viewStyle_)] | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS;
    if (!multiSelect_)
        params.Style |= LVS_SINGLESEL;
    if (!readOnly_)
        params.Style |= LVS_EDITLABELS;
    if (ownerData_)
        params.Style |= LVS_OWNERDATA;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListView::CreateWnd() {
    TWinControl::CreateWnd();
    ApplyExtendedStyle();
    if (largeImages_)
        SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, LPARAM(largeImages_->Handle()));
    if (smallImages_)
        SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(smallImages_->Handle()));
    // Our columns and items make the new window what the old one was.
    for (int i = 0; i < ColumnCount(); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        SendMessageW(Handle(), LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&column));
        UpdateColumn(i);
    }
    if (ownerData_) {
        SendMessageW(Handle(), LVM_SETITEMCOUNT, WPARAM(ownerCount_), 0);
        return;
    }
    filling_ = true;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        item.lParam = LPARAM(items_[std::size_t(i)].get());
        SendMessageW(Handle(), LVM_INSERTITEMW, 0, LPARAM(&item));
        UpdateItem(i);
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
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES,
                 style);
}

int TListView::IndexOf(const TListItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

TListColumn& TListView::AddColumn(const std::string& caption, int width) {
    columns_.push_back(std::make_unique<TListColumn>(*this));
    TListColumn& column = *columns_.back();
    column.caption_ = caption;
    column.width_ = std::max(0, width);
    if (HandleAllocated()) {
        LVCOLUMNW info{};
        info.mask = LVCF_WIDTH;
        SendMessageW(Handle(), LVM_INSERTCOLUMNW, WPARAM(ColumnCount() - 1), LPARAM(&info));
        UpdateColumn(ColumnCount() - 1);
    }
    return column;
}

void TListView::DeleteColumn(int index) {
    if (index < 0 || index >= ColumnCount())
        return;
    columns_.erase(columns_.begin() + index);
    if (HandleAllocated())
        SendMessageW(Handle(), LVM_DELETECOLUMN, WPARAM(index), 0);
}

void TListView::UpdateColumn(int index) {
    if (!HandleAllocated() || index < 0 || index >= ColumnCount())
        return;
    const TListColumn& column = *columns_[std::size_t(index)];
    std::wstring text = Widen(column.Caption());
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.pszText = text.data();
    info.cx = column.Width();
    info.fmt = kColumnFormat[int(column.Alignment())];
    SendMessageW(Handle(), LVM_SETCOLUMNW, WPARAM(index), LPARAM(&info));
}

void TListView::UpdateItem(int index) {
    if (!HandleAllocated() || ownerData_ || index < 0 || index >= static_cast<int>(items_.size()))
        return;
    TListItem& item = *items_[std::size_t(index)];
    std::wstring caption = Widen(item.Caption());
    LVITEMW info{};
    info.mask = LVIF_TEXT | LVIF_IMAGE;
    info.iItem = index;
    info.pszText = caption.data();
    info.iImage = item.ImageIndex();
    SendMessageW(Handle(), LVM_SETITEMW, 0, LPARAM(&info));
    for (int sub = 0; sub < item.SubItems().Count(); ++sub) {
        std::wstring text = Widen(item.SubItems().Get(sub));
        LVITEMW subInfo{};
        subInfo.iSubItem = sub + 1;
        subInfo.pszText = text.data();
        SendMessageW(Handle(), LVM_SETITEMTEXTW, WPARAM(index), LPARAM(&subInfo));
    }
}

int TListView::ItemCount() const { return ownerData_ ? ownerCount_ : static_cast<int>(items_.size()); }

void TListView::SetItemCount(int count) {
    ownerCount_ = std::max(0, count);
    if (ownerData_ && HandleAllocated())
        SendMessageW(Handle(), LVM_SETITEMCOUNT, WPARAM(ownerCount_), 0);
}

TListItem& TListView::Items(int index) {
    if (ownerData_) {
        // The scratch item, filled by OnData for this index.
        if (index < 0 || index >= ownerCount_)
            throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
        scratch_.caption_.clear();
        scratch_.SubItems().Clear();
        scratch_.imageIndex_ = -1;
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
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    auto owned = std::make_unique<TListItem>(this);
    TListItem& item = *owned;
    item.caption_ = caption;
    items_.insert(items_.begin() + index, std::move(owned));
    if (HandleAllocated() && !ownerData_) {
        LVITEMW info{};
        info.mask = LVIF_PARAM;
        info.iItem = index;
        info.lParam = LPARAM(&item);
        SendMessageW(Handle(), LVM_INSERTITEMW, 0, LPARAM(&info));
        UpdateItem(index);
    }
    return item;
}

void TListView::DeleteItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return;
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
    return int(SendMessageW(Handle(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void TListView::SetItemIndex(int index) {
    if (!HandleAllocated())
        return;
    LVITEMW clear{};
    clear.stateMask = LVIS_SELECTED;
    SendMessageW(Handle(), LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&clear));
    if (index < 0 || index >= ItemCount())
        return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Handle(), LVM_SETITEMSTATE, WPARAM(index), LPARAM(&item));
}

TListItem* TListView::Selected() {
    const int index = ItemIndex();
    return index >= 0 ? &Items(index) : nullptr;
}

int TListView::SelCount() { return HandleAllocated() ? int(SendMessageW(Handle(), LVM_GETSELECTEDCOUNT, 0, 0)) : 0; }

int TListView::GetItemAt(int x, int y) {
    LVHITTESTINFO info{};
    info.pt = POINT{x, y};
    const int index = int(SendMessageW(Handle(), LVM_HITTEST, 0, LPARAM(&info)));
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
    SetWindowLongPtrW(Handle(), GWL_STYLE, (style & ~LONG_PTR(LVS_TYPEMASK)) | LONG_PTR(kViews[int(value)]));
}

void TListView::SetOwnerData(bool value) {
    if (value == ownerData_)
        return;
    ownerData_ = value;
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

void TListView::SetImageList(TCustomImageList*& slot, TCustomImageList* list, int kind) {
    if (slot)
        slot->RemoveFreeNotification(this);
    slot = list;
    if (list)
        list->FreeNotification(this);
    if (HandleAllocated())
        SendMessageW(Handle(), LVM_SETIMAGELIST, WPARAM(kind), LPARAM(list ? list->Handle() : nullptr));
}

void TListView::SetLargeImages(TCustomImageList* list) { SetImageList(largeImages_, list, LVSIL_NORMAL); }
void TListView::SetSmallImages(TCustomImageList* list) { SetImageList(smallImages_, list, LVSIL_SMALL); }

void TListView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    const bool live = HandleAllocated() && !HasState(csDestroying);
    if (component == largeImages_) {
        largeImages_ = nullptr;
        if (live)
            SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, 0);
    }
    if (component == smallImages_) {
        smallImages_ = nullptr;
        if (live)
            SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    }
}

void TListView::HandleNotify(TMessage& message) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    message.Result = 0;
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        LVITEMW& item = info->item;
        if (!ownerData_ || item.iItem < 0 || item.iItem >= ownerCount_)
            return;
        TListItem& data = Items(item.iItem);
        if (item.mask & LVIF_TEXT) {
            const std::string text = item.iSubItem == 0 ? data.Caption()
                                     : item.iSubItem <= data.SubItems().Count() ? data.SubItems().Get(item.iSubItem - 1)
                                                                                : std::string();
            scratchText_ = Widen(text);
            // The list copies from our buffer at once; it lives until the next request.
            if (item.pszText && item.cchTextMax > 0) {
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
        if (filling_ || !(change->uChanged & LVIF_STATE) || change->iItem < 0)
            return;
        const UINT changed = change->uNewState ^ change->uOldState;
        if ((changed & LVIS_SELECTED) && OnSelectItem)
            OnSelectItem(this, ownerData_ ? nullptr : &Items(change->iItem), (change->uNewState & LVIS_SELECTED) != 0);
        if ((changed & LVIS_STATEIMAGEMASK) && !ownerData_ && change->iItem < static_cast<int>(items_.size())) {
            TListItem& item = *items_[std::size_t(change->iItem)];
            const bool checked = (change->uNewState & LVIS_STATEIMAGEMASK) == kCheckedState;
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
        if (click->iSubItem >= 0 && click->iSubItem < ColumnCount() && OnColumnClick)
            OnColumnClick(this, *columns_[std::size_t(click->iSubItem)]);
        return;
    }
    case LVN_ENDLABELEDITW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        if (!ownerData_ && info->item.pszText && info->item.iItem >= 0 &&
            info->item.iItem < static_cast<int>(items_.size())) {
            items_[std::size_t(info->item.iItem)]->caption_ = Narrow(info->item.pszText);
            message.Result = TRUE;
        }
        return;
    }
    default: break;
    }
}

void TListView::Dispatch(TMessage& message) {
    if (message.Msg == CN_NOTIFY) {
        HandleNotify(message);
        return;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
