#pragma once
// The skinned shell list: the items of one folder as a virtual list (the
// window holds only a count), filtered by Mask, folders first, with the
// folder's own detail columns and the system's icons. Double click and
// Enter open a folder or run an item; Backspace goes up, F5 reads again.

#include "controls/lists/sListView.h"
#include "controls/shell/vkShellChangeNotifier.h"
#include "controls/shell/vkShellFolder.h"

#include <functional>
#include <memory>
#include <vector>

namespace vk {

class TsShellTreeView;
class TsShellComboBox;

class TsShellListView : public TsListView {
    VK_CLASS(TsShellListView, TsListView)
public:
    explicit TsShellListView(TComponent* owner);
    ~TsShellListView() override;

    bool AutoContextMenus = true;
    bool AutoNavigate = true;
    std::function<void(TObject* sender, TvkShellFolder& folder, bool& canAdd)> OnAddFolder;

    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& value);
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& value);
    TvkShellObjectTypes ObjectTypes() const { return objectTypes_; }
    void SetObjectTypes(TvkShellObjectTypes value);
    TvkShowExtension ShowExt() const { return showExt_; }
    void SetShowExt(TvkShowExtension value);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool value);
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool value);
    TsShellTreeView* ShellTreeView() const { return treeView_; }
    void SetShellTreeView(TsShellTreeView* view);
    TsShellComboBox* ShellComboBox() const { return comboBox_; }
    void SetShellComboBox(TsShellComboBox* box);

    // The folder shown, and its items in the order shown.
    TvkShellFolder* RootFolder() const { return folder_.get(); }
    int FolderCount() const { return int(items_.size()); }
    TvkShellFolder* Folders(int index) const;
    TvkShellFolder* SelectedFolder();
    // Shows another folder (and tells the linked controls when the user went there).
    bool SetPathFromIdList(LPCITEMIDLIST absolute);
    bool SetPath(const std::string& path);
    void Refresh();
    void Back();
    TvkShellChangeNotifier* Notifier() const { return notifier_.get(); }

    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void RootChanged();
    void Populate();
    struct TColumnWanted {
        std::string Title;
        int Width;
        TAlignment Alignment;
        int Id;
        bool operator==(const TColumnWanted&) const = default;
    };
    std::vector<TColumnWanted> WantedColumns();
    void BuildColumns();
    void Data(TListItem& item);
    void Navigate(TvkShellFolder& folder);
    void ActivateSelected();
    bool HandleKey(WORD key, bool alt);
    void ShowContextMenu(TPoint screen);
    void TellLinks();
    void Watch();

    std::string root_ = "rfDesktop";
    std::string mask_;
    TvkShellObjectTypes objectTypes_ = otFolders | otNonFolders;
    TvkShowExtension showExt_ = TvkShowExtension::seSystem;
    bool sorted_ = true;
    bool showColumnHeaders_ = true;
    bool autoRefresh_ = false;
    std::unique_ptr<TvkShellFolder> folder_;
    std::vector<std::unique_ptr<TvkShellFolder>> items_;
    // The shell's column number behind each column shown.
    std::vector<int> columnIds_;
    std::vector<TColumnWanted> columns_;
    std::unique_ptr<TCustomImageList> smallImages_, largeImages_;
    std::unique_ptr<TvkShellChangeNotifier> notifier_;
    TsShellTreeView* treeView_ = nullptr;
    TsShellComboBox* comboBox_ = nullptr;
    bool linking_ = false;
};

} // namespace vk
