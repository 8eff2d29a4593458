#pragma once
// The library's folder dialog: the skinned shell tree under a root, with
// optional buttons for the main special folders, and a button that makes a
// new folder inside the chosen one and lets the user name it.

#include "vcl/vclDialogs.h"
#include "vcl/vclForm.h"

#include <functional>
#include <string>

namespace vk {

class TsShellTreeView;
class TsBitBtn;
class TsLabel;
class TsScrollBox;


class TPathDialogForm : public TForm {
    VK_CLASS(TPathDialogForm, TForm)
public:
    TPathDialogForm(TComponent* owner, bool allowCreate, bool showRootButtons);

    TsLabel* RootLabel = nullptr;
    TsShellTreeView* ShellTree = nullptr;
    TsScrollBox* RootButtons = nullptr;
    TsBitBtn *OkButton = nullptr, *CancelButton = nullptr, *CreateButton = nullptr;

    // The folder of the selected node when it is an existing one, else empty.
    std::string SelectedPath();
    // Makes "New folder" + n in the selected folder, selects it and starts naming it.
    bool CreateFolder();

private:
    void SelectionChanged();
    void AddRootButtons();
};

class TsPathDialog : public TFolderDialog {
    VK_CLASS(TsPathDialog, TFolderDialog)
public:
    using TFolderDialog::TFolderDialog;
    bool Execute() override;

    std::string InitialDir;
    std::string Root = "rfDesktop";
    bool AllowCreate = true;
    bool ShowRootBtns = false;
    bool NoChangeDir = false;
    // Runs on the form just before it shows (tests and programs that drive it).
    std::function<void(TPathDialogForm&)> OnFormShow;
};

} // namespace vk
