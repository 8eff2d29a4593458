/*
 * Keeps a shell folder combo box filled with the root folder and its sorted subfolders, each shown
 * indented with its shell icon. items_ is kept index-for-index with the combo's rows, so a row
 * index is also a folder index. SetPathFromIdList selects a listed folder or adds the chain of
 * folders below the nearest listed ancestor. When the user picks a row, UserChanged passes the
 * folder on to any linked tree or list view. setting_ stops selections the control makes itself
 * from being passed on.
 */
#include "controls/shell/sShellComboBox.h"

#include "controls/shell/sShellListView.h"
#include "controls/shell/sShellTreeView.h"
#include "controls/shell/vkShellLinks.h"
#include "vcl/vclMessages.h"

#include <algorithm>

namespace vk {

TsShellComboBox::TsShellComboBox(TComponent* owner) : TsComboBoxEx(owner) {
    shellImages_ = std::make_unique<TImageList>(nullptr);
    // Shared images mean the system image list's handle is used without this list taking ownership
    // of it.
    shellImages_->SetShareImages(true);
    shellImages_->SetHandle(SystemImageList(false));
    SetImages(shellImages_.get());
}

TsShellComboBox::~TsShellComboBox() {
    // Unlinking both views in the destructor keeps them from holding a pointer to this box.
    SetShellTreeView(nullptr);
    SetShellListView(nullptr);
}

void TsShellComboBox::CreateWnd() {
    TsComboBoxEx::CreateWnd();
    // While loading, filling waits for Loaded, where the root from form data is known.
    if (items_.empty() && !HasState(csLoading))
        Fill();
}

void TsShellComboBox::Loaded() {
    TsComboBoxEx::Loaded();
    Fill();
}

void TsShellComboBox::Notification(TComponent* component, TOperation operation) {
    TsComboBoxEx::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    if (component == treeView_)
        treeView_ = nullptr;
    if (component == listView_)
        listView_ = nullptr;
}

void TsShellComboBox::SetRoot(const std::string& value) {
    try {
        if (ChangeShellRoot(root_, value))
            Fill();
    } catch (const EShellRootError&) {
        // The list is rebuilt even when the new root fails, so it matches whatever root_ now
        // holds, and the error is thrown on.
        Fill();
        throw;
    }
}

void TsShellComboBox::SetUseShellImages(bool value) {
    if (useShellImages_ == value)
        return;
    useShellImages_ = value;
    SetImages(value ? shellImages_.get() : nullptr);
    Fill();
}

void TsShellComboBox::SetShellTreeView(TsShellTreeView* view) {
    LinkShellControls(this, treeView_, view, &TsShellTreeView::ShellComboBox, &TsShellTreeView::SetShellComboBox);
}

void TsShellComboBox::SetShellListView(TsShellListView* view) {
    LinkShellControls(this, listView_, view, &TsShellListView::ShellComboBox, &TsShellListView::SetShellComboBox);
}

TvkShellFolder* TsShellComboBox::Folders(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[std::size_t(index)].get() : nullptr;
}

TvkShellFolder* TsShellComboBox::SelectedFolder() { return Folders(ItemIndex()); }

std::string TsShellComboBox::Path() {
    TvkShellFolder* folder = SelectedFolder();
    return folder ? folder->FileSystemPath() : std::string();
}

void TsShellComboBox::InsertFolder(int index, std::unique_ptr<TvkShellFolder> folder) {
    TComboExItem* item = ItemsEx().Insert(index);
    item->SetCaption(folder->DisplayName());
    item->SetIndent(folder->Level());
    // Without shell images the index is -1; OnGetImageIndex can still replace it.
    int image = useShellImages_ ? folder->ImageIndex(false, false) : -1;
    if (OnGetImageIndex)
        OnGetImageIndex(this, *folder, image);
    item->SetImageIndex(image);
    item->SetSelectedImageIndex(image);
    // Inserted at the same index as the row, which keeps items_ parallel to the combo's rows.
    items_.insert(items_.begin() + index, std::move(folder));
}

void TsShellComboBox::Fill() {
    if (HasState(csLoading))
        return;
    const bool setting = setting_;
    // Raised so that the selection changes made while rebuilding are not passed on to linked
    // views; the previous value is put back at the end.
    setting_ = true;
    ClearItems();
    items_.clear();
    navigated_ = -1;
    const TItemIdList root = ResolveShellRoot(root_);
    std::unique_ptr<TvkShellFolder> folder = TvkShellFolder::FromAbsolute(root.Get());
    if (folder) {
        std::vector<std::unique_ptr<TvkShellFolder>> children;
        for (TItemIdList& item : EnumerateItems(folder->ShellFolder(), nullptr, SHCONTF_FOLDERS))
            if (auto child = folder->Child(std::move(item)))
                children.push_back(std::move(child));
        // The order is kept stable, so children that Compare ranks as equal stay in the order they
        // were listed.
        std::stable_sort(children.begin(), children.end(),
                         [](const auto& a, const auto& b) { return a->Compare(*b) < 0; });
        InsertFolder(0, std::move(folder));
        for (auto& child : children)
            InsertFolder(FolderCount(), std::move(child));
        Select(0);
    }
    setting_ = setting;
}

void TsShellComboBox::Select(int index) {
    const bool setting = setting_;
    setting_ = true;
    SetItemIndex(index);
    // Recording the index makes UserChanged ignore the same row when the combo later reports it as
    // selected.
    navigated_ = index;
    setting_ = setting;
}

bool TsShellComboBox::SetPathFromIdList(LPCITEMIDLIST absolute) {
    if (!absolute)
        return false;
    int nearest = -1;
    UINT nearestSize = 0;
    for (int i = 0; i < FolderCount(); ++i) {
        LPCITEMIDLIST listed = items_[std::size_t(i)]->AbsoluteIdList();
        if (ILIsEqual(listed, absolute)) {
            Select(i);
            return true;
        }
        // Among listed ancestors the one with the longest item list is the deepest, so the chain
        // below it is as short as possible.
        if (ILIsParent(listed, absolute, FALSE) && (nearest < 0 || ILGetSize(listed) > nearestSize)) {
            nearest = i;
            nearestSize = ILGetSize(listed);
        }
    }
    if (nearest < 0)
        return false;
    // The chain below the nearest listed ancestor, one item list at a time.
    int at = nearest;
    // The ancestor's size counts its two-byte terminator, so stepping back by that much lands on
    // the first item below the ancestor; an ancestor of 30 bytes starts the rest at byte 28 of the
    // full list.
    LPCITEMIDLIST rest = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(absolute) + nearestSize - sizeof(USHORT));
    while (rest && rest->mkid.cb != 0) {
        TItemIdList step = TItemIdList::Adopt(ILCloneFirst(rest));
        std::unique_ptr<TvkShellFolder> child = Folders(at)->Child(std::move(step));
        if (!child)
            return false;
        // Each missing folder is placed just below its parent, so the chain appears in order
        // beneath the ancestor.
        InsertFolder(at + 1, std::move(child));
        ++at;
        rest = ILGetNext(rest);
    }
    Select(at);
    return true;
}

bool TsShellComboBox::SetPath(const std::string& path) {
    const TItemIdList list = ParseShellPath(path);
    return SetPathFromIdList(list.Get());
}

void TsShellComboBox::UserChanged() {
    const int index = ItemIndex();
    TvkShellFolder* folder = Folders(index);
    // Nothing is passed on while the control is setting the selection itself, while the list is
    // open and the highlight only passes over rows, or when the row is already the one navigated
    // to.
    if (setting_ || dropped_ || !folder || index == navigated_)
        return;
    navigated_ = index;
    const TItemIdList shown = TItemIdList::Copy(folder->AbsoluteIdList());
    // Held while the views are updated, so any call they make back into this box does not navigate
    // again.
    setting_ = true;
    const TFreeWatch watch(*this);
    if (treeView_)
        treeView_->SetPathFromIdList(shown.Get());
    if (!watch.Freed() && listView_)
        listView_->SetPathFromIdList(shown.Get());
    if (!watch.Freed())
        setting_ = false;
}

void TsShellComboBox::WndProc(TMessage& message) {
    if (message.Msg != CN_COMMAND) {
        TsComboBoxEx::WndProc(message);
        return;
    }
    // The notification code is read before the inherited handler runs, and acted on only if the
    // control still exists afterwards.
    const WORD code = HIWORD(message.WParam);
    const TFreeWatch watch(*this);
    TsComboBoxEx::WndProc(message);
    if (watch.Freed())
        return;
    switch (code) {
    case CBN_DROPDOWN: dropped_ = true; break;
    case CBN_CLOSEUP:
        dropped_ = false;
        // Closing the list reports the row left selected, which was held back while the list was
        // open.
        UserChanged();
        break;
    case CBN_SELCHANGE: UserChanged(); break;
    default: break;
    }
}

} // namespace vk
