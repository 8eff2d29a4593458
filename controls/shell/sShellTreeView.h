#pragma once
// The skinned shell tree: the folders below Root as nodes, filled when a
// node first expands, with the system's small icons, the shell's context
// menus and renaming, and a notifier that refreshes what changes. Expanding
// is navigation only: a node that is no folder never runs.

#include "controls/lists/sTreeView.h"
#include "controls/shell/vkShellChangeNotifier.h"
#include "controls/shell/vkShellFolder.h"

#include <functional>
#include <map>
#include <memory>

namespace vk {

class TsShellListView;
class TsShellComboBox;

using TvkAddFolderEvent = std::function<void(TObject* sender, TvkShellFolder& folder, bool& canAdd)>;

class TsShellTreeView : public TsTreeView {
    VK_CLASS(TsShellTreeView, TsTreeView)
public:
    explicit TsShellTreeView(TComponent* owner);
    ~TsShellTreeView() override;

    bool AutoContextMenus = true;
    bool RightClickSelect = true;
    int ChangeDelay = 0;
    TvkAddFolderEvent OnAddFolder;

    const std::string& Root() const { return root_; }
    // A root name ("rfDesktop") or a path; one that cannot be resolved shows
    // the error and keeps the previous root.
    void SetRoot(const std::string& value);
    TvkShellObjectTypes ObjectTypes() const { return objectTypes_; }
    void SetObjectTypes(TvkShellObjectTypes value);
    TvkShowExtension ShowExt() const { return showExt_; }
    void SetShowExt(TvkShowExtension value);
    bool UseShellImages() const { return useShellImages_; }
    void SetUseShellImages(bool value);
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool value);
    TsShellListView* ShellListView() const { return listView_; }
    void SetShellListView(TsShellListView* view);
    TsShellComboBox* ShellComboBox() const { return comboBox_; }
    void SetShellComboBox(TsShellComboBox* box);

    // The shell item of a node, or null.
    TvkShellFolder* Folders(TTreeNode* node) const;
    TvkShellFolder* SelectedFolder() { return Folders(Selected()); }
    // The file-system path of the selected node, or empty.
    std::string Path();
    // Opens the nodes down to an item below the root and selects it; false
    // when it is not below the root.
    bool SetPathFromIdList(LPCITEMIDLIST absolute);
    bool SetPath(const std::string& path);
    // Fills a folder node's children if not done yet and expands it; a node
    // that is no folder stays as it is.
    void ExpandNode(TTreeNode* node);
    // Reads a node's children again from the shell.
    void RefreshNode(TTreeNode* node);
    TvkShellChangeNotifier* Notifier() const { return notifier_.get(); }

    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TsShellListView;
    friend class TsShellComboBox;
    struct TNodeEntry {
        std::unique_ptr<TvkShellFolder> folder;
        bool loaded = false;
    };
    void RootChanged();
    void BuildTree();
    TTreeNode* AddNode(TTreeNode* parent, std::unique_ptr<TvkShellFolder> folder);
    bool FillNode(TTreeNode* node);
    void DeleteChildren(TTreeNode* node);
    void Forget(TTreeNode* node);
    bool HandleNotify(TMessage& message);
    void ShowContextMenu(TPoint screen);
    void EndLabelEdit(TMessage& message);
    void SelectionChanged(TTreeNode* node);
    void WatchNode(TTreeNode* node);
    bool ChildrenFlag(TvkShellFolder& folder);
    void SetShowExtOnNodes(TTreeNode* first);

    std::string root_ = "rfDesktop";
    TvkShellObjectTypes objectTypes_ = otFolders;
    TvkShowExtension showExt_ = TvkShowExtension::seSystem;
    bool useShellImages_ = true;
    bool autoRefresh_ = false;
    std::map<TTreeNode*, TNodeEntry> entries_;
    std::unique_ptr<TCustomImageList> shellImages_;
    std::unique_ptr<TvkShellChangeNotifier> notifier_;
    TsShellListView* listView_ = nullptr;
    TsShellComboBox* comboBox_ = nullptr;
    // Set while this tree moves the linked controls, so their answer does not come back.
    bool linking_ = false;
};

} // namespace vk
