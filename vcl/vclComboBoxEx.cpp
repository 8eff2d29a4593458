/*
 * TComboBoxEx wraps the common-controls ComboBoxEx window and keeps its items in a TComboExItems
 * collection, which holds the items while the window shows a copy of them. Item setters call
 * Changed(false), and the collection's Update turns that into UpdateItem for one row or, for
 * nullptr after adds, deletes and batches, into SyncItems for all rows. CreateWnd inserts every
 * item into a new window and restores the selection that DestroyWnd saved.
 */
#include "vcl/vclComboBoxEx.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

void TComboExItem::SetCaption(const std::string& text) {
    caption_ = text;
    // Changed(false) reaches Update with this item, which rewrites only its row in the window,
    // unless a batch is open.
    Changed(false);
}

void TComboExItem::SetImageIndex(int value) {
    imageIndex_ = value;
    Changed(false);
}

void TComboExItem::SetSelectedImageIndex(int value) {
    selectedImageIndex_ = value;
    Changed(false);
}

void TComboExItem::SetIndent(int value) {
    indent_ = std::max(0, value);
    Changed(false);
}

TComboExItems::TComboExItems(TComboBoxEx* box) : TOwnedCollection(box, ItemClass<TComboExItem>()), box_(box) {}

void TComboExItems::Update(TCollectionItem* item) {
    // Once the box is being destroyed, changes to the collection no longer touch the window.
    if (box_->HasState(csDestroying))
        return;
    if (item)
        box_->UpdateItem(item->Index(), false);
    else
        box_->SyncItems();
}

TComboBoxEx::TComboBoxEx(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 145, 22);
    SetTabStop(true);
    SetColor(clWindow);
}

TComboBoxEx::~TComboBoxEx() {
    Destroying();
}

void TComboBoxEx::CreateParams(TCreateParams& params) {
    // The extended combo class must be registered before a window of it can be made.
    InitCommonControl(ICC_USEREX_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = WC_COMBOBOXEXW;
    static constexpr DWORD kStyles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST};
    params.Style |= kStyles[int(style_)] | WS_VSCROLL;
    if (style_ != TComboBoxExStyle::csExSimple)
        params.Height = std::max(params.Height, 200); // the open list's room
}

void TComboBoxEx::CreateWnd() {
    TWinControl::CreateWnd();
    images_.Apply();
    // The new window is empty, so every item is inserted in order before the saved selection,
    // which counts on those rows, is set.
    for (int i = 0; i < ItemCount(); ++i)
        UpdateItem(i, true);
    if (savedIndex_ >= 0)
        SendMessageW(Handle(), CB_SETCURSEL, WPARAM(savedIndex_), 0);
    savedIndex_ = -1;
}

void TComboBoxEx::DestroyWnd() {
    savedIndex_ = ItemIndex();
    TWinControl::DestroyWnd();
}

void TComboBoxEx::UpdateItem(int index, bool insert) {
    if (!HandleAllocated() || index < 0 || index >= ItemCount())
        return;
    const TComboExItem& item = *items_.Items(index);
    // text must outlive the SendMessageW below, as info.pszText points into it.
    std::wstring text = Widen(item.Caption());
    COMBOBOXEXITEMW info{};
    info.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
    info.iItem = index;
    info.pszText = text.data();
    // -1 would ask us for the image each time it is drawn (I_IMAGECALLBACK); no image is I_IMAGENONE.
    const auto image = [](int index) { return index >= 0 ? index : I_IMAGENONE; };
    info.iImage = image(item.ImageIndex());
    // A negative selected image falls back to the normal one: ImageIndex 3 with SelectedImageIndex
    // -1 shows 3 in both states, and with both -1 no image shows.
    info.iSelectedImage = image(item.SelectedImageIndex() >= 0 ? item.SelectedImageIndex() : item.ImageIndex());
    info.iIndent = item.Indent();
    SendMessageW(Handle(), insert ? CBEM_INSERTITEMW : CBEM_SETITEMW, 0, LPARAM(&info));
}

TComboExItem& TComboBoxEx::AddItem(const std::string& caption, int imageIndex) {
    // Inside the batch Add's own change is held back and the fields are written directly, skipping
    // their setters' Changed, so the box hears once at EndUpdate, through SyncItems, with caption
    // and image already set.
    items_.BeginUpdate();
    TComboExItem& item = *items_.Add();
    item.caption_ = caption;
    item.imageIndex_ = imageIndex;
    items_.EndUpdate();
    return item;
}

void TComboBoxEx::DeleteItem(int index) {
    // Unlike Items, an index out of range is ignored instead of throwing.
    if (index < 0 || index >= ItemCount())
        return;
    items_.Delete(index);
}

void TComboBoxEx::ClearItems() {
    items_.Clear();
    SyncItems(); // clearing an empty collection tells no one
}

void TComboBoxEx::SyncItems() {
    if (!HandleAllocated())
        return;
    // Surplus rows are deleted from the end, then rows the window already has are rewritten and
    // the rest inserted: a window with 2 rows and 4 items gets rows 0 and 1 set and rows 2 and 3
    // inserted.
    int count = int(SendMessageW(Handle(), CB_GETCOUNT, 0, 0));
    for (; count > ItemCount(); --count)
        SendMessageW(Handle(), CBEM_DELETEITEM, WPARAM(count - 1), 0);
    for (int i = 0; i < ItemCount(); ++i)
        UpdateItem(i, i >= count);
}

int TComboBoxEx::ItemIndex() {
    return HandleAllocated() ? int(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)) : savedIndex_;
}

void TComboBoxEx::SetItemIndex(int index) {
    if (index < -1 || index >= ItemCount())
        index = -1;
    if (!HandleAllocated()) {
        savedIndex_ = index;
        return;
    }
    SendMessageW(Handle(), CB_SETCURSEL, WPARAM(index), 0);
}

void TComboBoxEx::SetStyle(TComboBoxExStyle value) {
    if (value == style_)
        return;
    style_ = value;
    RecreateWnd();
}

void TComboBoxEx::SetImages(TCustomImageList* list) {
    images_.Set(list);
}

void TComboBoxEx::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove)
        images_.Forget(component);
}

// CBEM_GETCOMBOCONTROL returns the combo box child inside the ComboBoxEx window.
HWND TComboBoxEx::ComboHandle() { return reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0)); }

void TComboBoxEx::Dispatch(TMessage& message) {
    if (message.Msg == CN_COMMAND) {
        switch (HIWORD(message.WParam)) {
        case CBN_EDITCHANGE:
            if (OnChange)
                OnChange(this);
            break;
        case CBN_SELCHANGE:
            // Unlike TComboBox, a pick fires OnChange then OnSelect, with no Click fallback and no
            // write to the edit.
            if (OnChange)
                OnChange(this);
            if (OnSelect)
                OnSelect(this);
            break;
        case CBN_DROPDOWN:
            if (OnDropDown)
                OnDropDown(this);
            break;
        case CBN_CLOSEUP:
            if (OnCloseUp)
                OnCloseUp(this);
            break;
        default: break;
        }
        // Every CN_COMMAND is answered here with 0 and never reaches TWinControl.
        message.Result = 0;
        return;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
