#pragma once
// The skinned shell combo: the root and its children, and the chain of
// folders down to the one shown, each indented by its depth with its
// system icon. Choosing a folder moves the linked tree and list.

#include "controls/edits/sComboBoxEx.h"
#include "controls/shell/vkShellFolder.h"

#include <functional>
#include <memory>
#include <vector>

namespace vk {

class TsShellTreeView;
class TsShellListView;

class TsShellComboBox : public TsComboBoxEx {
    VK_CLASS(TsShellComboBox, TsComboBoxEx)
public:
    explicit TsShellComboBox(TComponent* owner);
    ~TsShellComboBox() override;

    // Asked for each item's picture when UseShellImages is off or to change it.
    std::function<void(TObject* sender, TvkShellFolder& folder, int& imageIndex)> OnGetImageIndex;

    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& value);
    bool UseShellImages() const { return useShellImages_; }
    void SetUseShellImages(bool value);
    TsShellTreeView* ShellTreeView() const { return treeView_; }
    void SetShellTreeView(TsShellTreeView* view);
    TsShellListView* ShellListView() const { return listView_; }
    void SetShellListView(TsShellListView* view);

    int FolderCount() const { return int(items_.size()); }
    TvkShellFolder* Folders(int index) const;
    TvkShellFolder* SelectedFolder();
    // The file-system path of the folder shown, or empty.
    std::string Path();
    // Shows a folder: its missing ancestors are listed after the nearest one
    // that is, each one level deeper, and the folder is selected.
    bool SetPathFromIdList(LPCITEMIDLIST absolute);
    bool SetPath(const std::string& path);

    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void Fill();
    void InsertFolder(int index, std::unique_ptr<TvkShellFolder> folder);
    void Select(int index);
    void UserChanged();

    std::string root_ = "rfDesktop";
    bool useShellImages_ = true;
    std::vector<std::unique_ptr<TvkShellFolder>> items_;
    std::unique_ptr<TCustomImageList> shellImages_;
    TsShellTreeView* treeView_ = nullptr;
    TsShellListView* listView_ = nullptr;
    bool setting_ = false;
    bool dropped_ = false;
    int navigated_ = -1;
};

} // namespace vk
