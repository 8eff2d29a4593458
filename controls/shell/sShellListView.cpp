/*
 * Shows the items of one shell folder as an owner-data list. Populate enumerates folder_ into
 * items_, filters them by Mask and OnAddFolder, and can sort them with folders first. Only the
 * count goes to the window; Data fills each row's caption, icon and detail subitems when the
 * window asks for them. BuildColumns takes the columns from the folder's IShellFolder2 details, or
 * from a fixed set, and keeps the existing header when they match. Every folder change replaces
 * folder_ and then calls BuildColumns, Populate and Watch in that order; moves made by the user
 * also pass the new folder to the linked tree and combo through TellLinks.
 */
#include "controls/shell/sShellListView.h"

#include "controls/shell/sShellComboBox.h"
#include "controls/shell/sShellTreeView.h"
#include "controls/shell/vkShellLinks.h"
#include "vcl/vclMessages.h"
#include "vcl/vclShellMenu.h"
#include "vcl/vclText.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>

namespace vk {

namespace {

// The signed coordinates packed in a message's LParam.
int XOf(LPARAM value) { return short(LOWORD(value)); }
int YOf(LPARAM value) { return short(HIWORD(value)); }

// ShareImages is set before the system list's handle is attached, which marks that handle as
// shared by the wrapper rather than owned by it.
std::unique_ptr<TCustomImageList> ShellImages(bool large) {
    auto list = std::make_unique<TImageList>(nullptr);
    list->SetShareImages(true);
    list->SetHandle(SystemImageList(large));
    return list;
}

// The upper bound on shell detail columns probed in WantedColumns; that loop also stops at the
// first failing GetDetailsOf.
constexpr int kMaxColumns = 64;

// Maps the LVCFMT justification bits of a shell column to the list column's alignment; any other
// value, LVCFMT_LEFT included, gives left justification.
TAlignment ColumnAlignment(int format) {
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return TAlignment::taRightJustify;
    case LVCFMT_CENTER: return TAlignment::taCenter;
    default: return TAlignment::taLeftJustify;
    }
}

} // namespace

// With owner data the window stores only an item count and asks OnData (here Data) for each row it
// shows. ReadOnly starts true, so the context menu's rename does nothing until it is cleared.
TsShellListView::TsShellListView(TComponent* owner) : TsListView(owner) {
    SetOwnerData(true);
    SetReadOnly(true);
    // Both wrappers are owned here and handed to the list, so the icon indexes that Data sets
    // refer to the system lists.
    smallImages_ = ShellImages(false);
    largeImages_ = ShellImages(true);
    SetSmallImages(smallImages_.get());
    SetLargeImages(largeImages_.get());
    OnData = [this](TObject*, TListItem& item) { Data(item); };
}

// Unlinks both partners first so neither keeps a pointer to this list, then drops the notifier,
// whose change handler captures this.
TsShellListView::~TsShellListView() {
    SetShellTreeView(nullptr);
    SetShellComboBox(nullptr);
    notifier_.reset();
}

// Column headers that are turned off are hidden by style once the window exists. The first folder
// is loaded here only when none is set and the component is not loading; during loading, Loaded
// does it.
void TsShellListView::CreateWnd() {
    TsListView::CreateWnd();
    if (!showColumnHeaders_)
        SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) | LVS_NOCOLUMNHEADER);
    if (!folder_ && !HasState(csLoading))
        RootChanged();
}

// While loading, SetAutoRefresh only stored the flag, so the flag is cleared and set again to pass
// its equality check and create the notifier now.
void TsShellListView::Loaded() {
    TsListView::Loaded();
    RootChanged();
    if (autoRefresh_) {
        autoRefresh_ = false;
        SetAutoRefresh(true);
    }
}

// Drops the pointer to a linked tree or combo that is being destroyed, so no later call reaches
// it.
void TsShellListView::Notification(TComponent* component, TOperation operation) {
    TsListView::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    if (component == treeView_)
        treeView_ = nullptr;
    if (component == comboBox_)
        comboBox_ = nullptr;
}

// ChangeShellRoot decides whether anything changed. On EShellRootError the list is emptied of its
// folder and items before the error passes on to the caller.
void TsShellListView::SetRoot(const std::string& value) {
    try {
        if (ChangeShellRoot(root_, value))
            RootChanged();
    } catch (const EShellRootError&) {
        folder_.reset();
        items_.clear();
        SetItemCount(0);
        throw;
    }
}

// The root name is resolved to an id list and shown. Watch comes last so the notifier follows the
// new folder's path.
void TsShellListView::RootChanged() {
    const TItemIdList root = ResolveShellRoot(root_);
    folder_ = TvkShellFolder::FromAbsolute(root.Get());
    BuildColumns();
    Populate();
    Watch();
}

void TsShellListView::SetMask(const std::string& value) {
    if (mask_ == value)
        return;
    mask_ = value;
    Populate();
}

void TsShellListView::SetObjectTypes(TvkShellObjectTypes value) {
    if (objectTypes_ == value)
        return;
    objectTypes_ = value;
    Populate();
}

// The extension setting only changes the captions drawn by Data, so a repaint is enough and the
// items are not read again.
void TsShellListView::SetShowExt(TvkShowExtension value) {
    if (showExt_ == value)
        return;
    showExt_ = value;
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, TRUE);
}

void TsShellListView::SetSorted(bool value) {
    if (sorted_ == value)
        return;
    sorted_ = value;
    Populate();
}

// Toggles LVS_NOCOLUMNHEADER on the live window; when there is no handle yet, CreateWnd applies
// the style.
void TsShellListView::SetShowColumnHeaders(bool value) {
    if (showColumnHeaders_ == value)
        return;
    showColumnHeaders_ = value;
    if (HandleAllocated()) {
        const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
        SetWindowLongPtrW(Handle(), GWL_STYLE, value ? style & ~LONG_PTR(LVS_NOCOLUMNHEADER) : style | LVS_NOCOLUMNHEADER);
    }
}

// While loading, only the flag is stored and Loaded finishes the job. Turning the setting on makes
// a fresh notifier that watches this folder without its subfolders.
void TsShellListView::SetAutoRefresh(bool value) {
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
    Watch();
}

// Points the notifier at the shown folder's file-system path, or at an empty path for a folder
// without one, and refreshes the list on each change.
void TsShellListView::Watch() {
    if (!notifier_)
        return;
    notifier_->SetRoot(folder_ ? folder_->FileSystemPath() : std::string());
    notifier_->SetOnChange([this](TObject*) { Refresh(); });
}

void TsShellListView::SetShellTreeView(TsShellTreeView* view) {
    LinkShellControls(this, treeView_, view, &TsShellTreeView::ShellListView, &TsShellTreeView::SetShellListView);
}

void TsShellListView::SetShellComboBox(TsShellComboBox* box) {
    LinkShellControls(this, comboBox_, box, &TsShellComboBox::ShellListView, &TsShellComboBox::SetShellListView);
}

// Bounds-checked: any index outside items_, including -1 for no selection, gives nullptr.
TvkShellFolder* TsShellListView::Folders(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[std::size_t(index)].get() : nullptr;
}

// Without a window there is no item index, so nothing counts as selected.
TvkShellFolder* TsShellListView::SelectedFolder() { return HandleAllocated() ? Folders(ItemIndex()) : nullptr; }

// ---- filling

void TsShellListView::Populate() {
    // Skipped only while streaming with no window. A missing folder, or one that cannot be opened,
    // leaves an empty list.
    if (HasState(csLoading) && !HandleAllocated())
        return;
    items_.clear();
    if (!folder_ || !folder_->ShellFolder()) {
        SetItemCount(0);
        return;
    }
    // Shows the wait cursor during enumeration; the previous cursor is put back at the end.
    const HCURSOR wait = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    for (TItemIdList& item : EnumerateItems(folder_->ShellFolder(), HandleAllocated() ? Handle() : nullptr,
                                            ShellEnumFlags(objectTypes_))) {
        std::unique_ptr<TvkShellFolder> child = folder_->Child(std::move(item));
        if (!child)
            continue;
        // The mask applies only to non-folders and is matched against the name with its extension
        // shown, so subfolders stay listed for navigation under any mask.
        if (!mask_.empty() && !child->IsFolder() && !MatchesMask(child->DisplayName(TvkShowExtension::seShow), mask_))
            continue;
        // OnAddFolder can veto each item by clearing canAdd, and it sees the child before the
        // child is stored.
        bool canAdd = true;
        if (OnAddFolder)
            OnAddFolder(this, *child, canAdd);
        if (canAdd)
            items_.push_back(std::move(child));
    }
    // Sorts a permutation of indexes rather than the unique_ptrs, so each comparison reads cached
    // IsFolder keys. A true key sorts before false, and items of the same kind use the shell's
    // Compare. stable_sort keeps enumeration order among items that Compare finds equal.
    if (sorted_) {
        // Folders first, then the folder's own order.
        std::vector<std::pair<bool, TvkShellFolder*>> keys;
        for (auto& item : items_)
            keys.emplace_back(item->IsFolder(), item.get());
        // Example: items [a.txt, B (folder), c (folder)] have keys [false, true, true]. If B
        // compares before c, the order becomes [1, 2, 0], and the items are moved into that order.
        std::vector<std::size_t> order(items_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (keys[a].first != keys[b].first)
                return keys[a].first;
            return keys[a].second->Compare(*keys[b].second) < 0;
        });
        std::vector<std::unique_ptr<TvkShellFolder>> sortedItems;
        sortedItems.reserve(items_.size());
        for (const std::size_t i : order)
            sortedItems.push_back(std::move(items_[i]));
        items_ = std::move(sortedItems);
    }
    // The count is all that the owner-data window holds; invalidating the window makes it ask Data
    // again for the rows it shows.
    SetItemCount(int(items_.size()));
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, TRUE);
    ::SetCursor(wait);
}

// Asks the shell for the folder's columns first: GetDetailsOf with no item gives each header,
// probed from column 0 until a call fails or kMaxColumns is reached. Primary columns are taken,
// then secondary ones, and a primary column after a secondary one ends the scan. A repeated title
// is kept once.
std::vector<TsShellListView::TColumnWanted> TsShellListView::WantedColumns() {
    std::vector<TColumnWanted> wanted;
    if (!folder_)
        return wanted;
    // Without a window, 8 pixels stand for a character. Example: an "X" 7 pixels wide with cxChar
    // 20 gives 140 pixels; cxChar 2 is raised to 4, giving 28.
    const int charWidth = HandleAllocated() ? std::max(1, Canvas().TextWidth("X")) : 8;
    TComPtr<IShellFolder2> details;
    IShellFolder* shellFolder = folder_->ShellFolder();
    if (shellFolder && SUCCEEDED(shellFolder->QueryInterface(IID_IShellFolder2, details.PutVoid())) && details) {
        bool secondarySeen = false;
        for (int column = 0; column < kMaxColumns; ++column) {
            SHELLDETAILS info{};
            if (FAILED(details->GetDetailsOf(nullptr, UINT(column), &info)))
                break;
            SHCOLSTATEF state = 0;
            details->GetDefaultColumnState(UINT(column), &state);
            const bool secondary = (state & SHCOLSTATE_SECONDARYUI) != 0;
            if (secondarySeen && !secondary)
                break;
            secondarySeen = secondarySeen || secondary;
            // StrRetToStrW allocates the text with the COM allocator, hence CoTaskMemFree; a
            // failed conversion leaves an empty title.
            LPWSTR text = nullptr;
            std::string title;
            if (SUCCEEDED(StrRetToStrW(&info.str, nullptr, &text)) && text) {
                title = Narrow(text);
                CoTaskMemFree(text);
            }
            const bool present =
                std::any_of(wanted.begin(), wanted.end(), [&](const TColumnWanted& known) { return known.Title == title; });
            if (!present)
                wanted.push_back({title, charWidth * std::max(4, info.cxChar), ColumnAlignment(info.fmt), column});
        }
        if (!wanted.empty())
            return wanted;
    }
    // Used when the folder has no IShellFolder2 or it gave no columns. A folder in the file
    // system, or one with a path, gets all four fixed columns; any other folder gets only Name.
    // Their ids 0 to 3 are the numbers later passed to Details.
    struct TFixedColumn {
        const char* title;
        int chars;
        TAlignment alignment;
    };
    static constexpr TFixedColumn kFixed[] = {{"Name", 25, TAlignment::taLeftJustify},
                                              {"Size", 10, TAlignment::taRightJustify},
                                              {"Type", 10, TAlignment::taLeftJustify},
                                              {"Modified", 14, TAlignment::taLeftJustify}};
    const int count = folder_->IsFileSystem() || !folder_->FileSystemPath().empty() ? 4 : 1;
    for (int i = 0; i < count; ++i)
        wanted.push_back({kFixed[i].title, charWidth * kFixed[i].chars, kFixed[i].alignment, i});
    return wanted;
}

// Rebuilding loses widths the user set, so it happens only when a title, width, alignment or id
// differs, or when the window's column count no longer matches.
void TsShellListView::BuildColumns() {
    std::vector<TColumnWanted> wanted = WantedColumns();
    // Folders of one kind share their columns: the header stays as the user sized it.
    if (wanted == columns_ && Columns().Count() == int(wanted.size()))
        return;
    Columns().Clear();
    columnIds_.clear();
    for (const TColumnWanted& column : wanted) {
        TListColumn& added = AddColumn(column.Title, column.Width);
        added.SetAlignment(column.Alignment);
        // columnIds_ stays index-parallel to the window's columns; Data reads it from index 1
        // onward.
        columnIds_.push_back(column.Id);
    }
    columns_ = std::move(wanted);
}

// Called by the window for each row it needs. Caption and icon are always set, with large icons
// only in icon view. Subitems are added only in report view, one for each column after the first,
// because column 0 holds the caption.
void TsShellListView::Data(TListItem& item) {
    TvkShellFolder* folder = Folders(item.Index());
    if (!folder)
        return;
    item.SetCaption(folder->DisplayName(showExt_));
    item.SetImageIndex(folder->ImageIndex(false, ViewStyle() == TViewStyle::vsIcon));
    if (ViewStyle() != TViewStyle::vsReport)
        return;
    for (std::size_t i = 1; i < columnIds_.size(); ++i)
        item.SubItems().Add(folder->Details(columnIds_[i]));
}

// ---- navigation

bool TsShellListView::SetPathFromIdList(LPCITEMIDLIST absolute) {
    // The folder is built first, so a target that cannot be opened returns false and leaves the
    // current view as it is. A target equal to the shown folder returns true without reading it
    // again.
    std::unique_ptr<TvkShellFolder> folder = TvkShellFolder::FromAbsolute(absolute);
    if (!folder || !folder->ShellFolder())
        return false;
    if (folder_ && ILIsEqual(folder_->AbsoluteIdList(), absolute))
        return true;
    folder_ = std::move(folder);
    BuildColumns();
    Populate();
    Watch();
    return true;
}

bool TsShellListView::SetPath(const std::string& path) {
    const TItemIdList list = ParseShellPath(path);
    return SetPathFromIdList(list.Get());
}

// Copies the shown id list first, because a partner's handler may call back into this list and
// replace folder_. linking_ blocks re-entry while the calls run. Once a call has freed this
// control, no member is touched.
void TsShellListView::TellLinks() {
    if (linking_ || !folder_)
        return;
    linking_ = true;
    const TItemIdList shown = TItemIdList::Copy(folder_->AbsoluteIdList());
    const TFreeWatch watch(*this);
    if (treeView_)
        treeView_->SetPathFromIdList(shown.Get());
    if (!watch.Freed() && comboBox_)
        comboBox_->SetPathFromIdList(shown.Get());
    if (!watch.Freed())
        linking_ = false;
}

// The target is copied before SetPathFromIdList because that call clears items_, and the folder
// passed in comes from items_.
void TsShellListView::Navigate(TvkShellFolder& folder) {
    const TItemIdList target = TItemIdList::Copy(folder.AbsoluteIdList());
    if (!SetPathFromIdList(target.Get()))
        return;
    TellLinks();
}

// Drops cached details so sizes and dates are read again, refills, and restores the selection by
// position while that position is still in range.
void TsShellListView::Refresh() {
    if (folder_)
        folder_->ClearDetails();
    const int selected = HandleAllocated() ? ItemIndex() : -1;
    Populate();
    if (selected >= 0 && selected < FolderCount())
        SetItemIndex(selected);
}

// Stops at the desktop and at the resolved root. ILRemoveLastID trims the copy to its parent, and
// SetPathFromIdList rejects the parent if it cannot be opened.
void TsShellListView::Back() {
    if (!folder_ || folder_->IsDesktop())
        return;
    // Not above the root.
    const TItemIdList root = ResolveShellRoot(root_);
    if (!root.Empty() && ILIsEqual(root.Get(), folder_->AbsoluteIdList()))
        return;
    TItemIdList parent = TItemIdList::Copy(folder_->AbsoluteIdList());
    ILRemoveLastID(parent.Get());
    if (SetPathFromIdList(parent.Get()))
        TellLinks();
}

// A folder with a shell folder that can be bound is opened in this list; anything else is run
// through the shell.
void TsShellListView::ActivateSelected() {
    TvkShellFolder* folder = SelectedFolder();
    if (!folder)
        return;
    if (folder->IsFolder(folder->DisplayName(TvkShowExtension::seShow)) && folder->ShellFolder()) {
        Navigate(*folder);
        return;
    }
    // The user asked for it: run the item as the shell would, shown.
    ExecuteShellItem(folder->AbsoluteIdList(), Handle(), SW_SHOWNORMAL);
}

// Alt+Enter shows properties and Enter opens. Backspace is left to the label editor while editing.
// A true result tells WndProc the key was used.
bool TsShellListView::HandleKey(WORD key, bool alt) {
    switch (key) {
    case VK_RETURN:
        if (alt) {
            if (TvkShellFolder* folder = SelectedFolder())
                folder->ExecuteVerb("properties", Handle());
        } else {
            ActivateSelected();
        }
        return true;
    case VK_BACK:
        if (IsEditing())
            return false;
        Back();
        return true;
    case VK_F5: Refresh(); return true;
    default: return false;
    }
}

// The selected item's menu is built from its parent folder and relative id, and command 0 means
// the menu was dismissed. Rename edits in place instead of being invoked. Delete and paste change
// the folder, so the list is read again unless invoking freed this control.
void TsShellListView::ShowContextMenu(TPoint screen) {
    TvkShellFolder* folder = SelectedFolder();
    if (!folder)
        return;
    TShellContextMenu menu(folder->ParentShellFolder(), folder->RelativeIdList(), Handle());
    if (!menu.Valid())
        return;
    const int command = menu.Track(POINT{screen.X, screen.Y});
    if (command == 0)
        return;
    const std::string verb = menu.Verb(command);
    if (verb == "rename" && !ReadOnly()) {
        if (TListItem* item = Selected())
            item->EditCaption();
        return;
    }
    const TFreeWatch watch(*this);
    menu.Invoke(command);
    if (!watch.Freed() && (verb == "delete" || verb == "paste"))
        Refresh();
}

// A double click is passed on first so the list selects the clicked row; the item is activated
// only when the click landed on one. A menu opened from the keyboard has LParam -1 and appears at
// the client's top-left corner.
void TsShellListView::WndProc(TMessage& message) {
    if (AutoNavigate && HandleAllocated()) {
        switch (message.Msg) {
        case WM_LBUTTONDBLCLK: {
            const TFreeWatch watch(*this);
            TsListView::WndProc(message);
            if (!watch.Freed() && GetItemAt(XOf(message.LParam), YOf(message.LParam)) >= 0)
                ActivateSelected();
            return;
        }
        case WM_KEYDOWN:
            if (HandleKey(WORD(message.WParam), false)) {
                message.Result = 0;
                return;
            }
            break;
        case WM_SYSKEYDOWN:
            if (message.WParam == VK_RETURN && HandleKey(VK_RETURN, true)) {
                message.Result = 0;
                return;
            }
            break;
        default: break;
        }
    }
    if (message.Msg == WM_CONTEXTMENU && AutoContextMenus && HandleAllocated()) {
        TPoint at{XOf(message.LParam), YOf(message.LParam)};
        if (message.LParam == -1)
            at = ClientToScreen(TPoint{0, 0});
        ShowContextMenu(at);
        message.Result = 0;
        return;
    }
    TsListView::WndProc(message);
}

} // namespace vk
