/*
 * Implements a folder picker built from a shell tree, OK, Cancel and Create buttons, and an
 * optional column of root-folder buttons. OK and Create are enabled only while the tree's
 * selection is an existing file-system folder, and SelectedPath is the single check for that.
 * Create makes a numbered new folder under the selection and starts renaming it in place.
 * TsPathDialog::Execute builds the form from its properties, runs it modally and writes the chosen
 * folder back to Directory only on OK.
 */
#include "controls/dialogs/sPathDialog.h"

#include "controls/buttons/sBitBtn.h"
#include "controls/buttons/sSpeedButton.h"
#include "controls/dialogs/sMessageDialogs.h"
#include "controls/dialogs/vkDialogStrings.h"
#include "controls/panels/sLabel.h"
#include "controls/panels/sScrollBox.h"
#include "controls/shell/sShellTreeView.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <array>

namespace vk {

namespace {

// Empty paths, missing paths and files all give false, so virtual shell items never count as
// folders.
bool IsFolder(const std::string& path) {
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string Joined(const std::string& folder, const std::string& name) {
    // Adds a separator only when one is missing. For example, "C:\" and "x" give "C:\x", while
    // "C:\a" and "x" give "C:\a\x".
    return folder.empty() || folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

constexpr int kBoxWidth = 86;

} // namespace

TPathDialogForm::TPathDialogForm(TComponent* owner, bool allowCreate, bool showRootButtons) : TForm(owner) {
    SetCaption(DialogString(TvkDialogString::dsSelectDirectory));
    SetPosition(TPosition::poScreenCenter);
    SetBounds(0, 0, 350, 420);
    Constraints().MinWidth = 275;
    Constraints().MinHeight = 250;
    // Read after SetBounds, so the layout below uses the client area, not the outer size.
    const int width = ClientWidth(), height = ClientHeight();

    RootLabel = new TsLabel(this);
    RootLabel->SetParent(this);
    RootLabel->SetCaption(DialogString(TvkDialogString::dsRoot));
    RootLabel->SetLeft(8);
    RootLabel->SetTop(6);
    RootLabel->SetVisible(showRootButtons);

    RootButtons = new TsScrollBox(this);
    RootButtons->SetParent(this);
    RootButtons->SetBounds(8, 24, kBoxWidth, height - 32);
    RootButtons->SetAnchors(akLeft | akTop | akBottom);
    RootButtons->SkinData()->SetSkinSection("BAR");
    RootButtons->SetVisible(false);

    ShellTree = new TsShellTreeView(this);
    ShellTree->SetParent(this);
    ShellTree->SetBounds(8, 24, width - 16, height - 64);
    ShellTree->SetAnchors(akLeft | akTop | akRight | akBottom);
    ShellTree->SkinData()->SetSkinSection("EDIT");
    ShellTree->BoundLabel().SetLayout(TsCaptionLayout::sclTopLeft);
    ShellTree->BoundLabel().SetIndent(4);
    ShellTree->OnChange = [this](TObject*, TTreeNode*) { SelectionChanged(); };

    // The second argument is the button's distance from the client's right edge. So OK sits at
    // 166, Cancel at 83, and Create's width - 8 puts its left edge at 8.
    const auto button = [this, height](const std::string& caption, int right) {
        auto* b = new TsBitBtn(this);
        b->SetParent(this);
        b->SetCaption(caption);
        b->SetBounds(ClientWidth() - right, height - 33, 75, 25);
        b->SetAnchors(akRight | akBottom);
        b->SetShowFocus(false);
        return b;
    };
    OkButton = button(DialogString(TvkDialogString::dsOk), 166);
    OkButton->SetDefault(true);
    OkButton->SetEnabled(false);
    OkButton->OnClick = [this](TObject*) {
        // Ending a rename first: the dialog stays until the name is settled.
        if (ShellTree->IsEditing()) {
            // FALSE keeps the typed name. The press only finishes the rename; a second press
            // closes the dialog.
            TreeView_EndEditLabelNow(ShellTree->Handle(), FALSE);
            return;
        }
        if (!SelectedPath().empty())
            SetModalResult(mrOk);
    };
    CancelButton = button(DialogString(TvkDialogString::dsCancel), 83);
    CancelButton->SetCancel(true);
    CancelButton->OnClick = [this](TObject*) {
        if (ShellTree->IsEditing()) {
            // TRUE throws the typed name away, and the dialog stays open.
            TreeView_EndEditLabelNow(ShellTree->Handle(), TRUE);
            return;
        }
        SetModalResult(mrCancel);
    };
    CreateButton = button(DialogString(TvkDialogString::dsCreate), width - 8);
    CreateButton->SetAnchors(akLeft | akBottom);
    CreateButton->SetEnabled(false);
    CreateButton->SetVisible(allowCreate);
    CreateButton->OnClick = [this](TObject*) { CreateFolder(); };

    if (showRootButtons)
        AddRootButtons();
}

void TPathDialogForm::AddRootButtons() {
    RootButtons->SetVisible(true);
    // The form grows by the box's width plus a gap, and the tree moves right by the same amount,
    // so the tree keeps its width beside the button column.
    const int shift = kBoxWidth + 4;
    SetWidth(Width() + shift);
    ShellTree->SetLeft(ShellTree->Left() + shift);
    struct TRootButton {
        TvkRootFolder root;
    };
    static constexpr std::array<TvkRootFolder, 4> kRoots{TvkRootFolder::rfDesktop, TvkRootFolder::rfMyComputer,
                                                         TvkRootFolder::rfPersonal, TvkRootFolder::rfNetwork};
    int top = 0;
    for (const TvkRootFolder root : kRoots) {
        const TItemIdList list = SpecialFolderList(RootFolderCsidl(root));
        std::unique_ptr<TvkShellFolder> folder = TvkShellFolder::FromAbsolute(list.Get());
        auto* b = new TsSpeedButton(this);
        b->SetParent(RootButtons);
        b->SetBounds(0, top, kBoxWidth - 4, 70);
        b->SetFlat(true);
        b->SetLayout(TButtonLayout::blGlyphTop);
        b->SkinData()->SetSkinSection("TOOLBUTTON");
        // Falls back to the root's own name when no shell folder can be made for it.
        b->SetCaption(folder ? folder->DisplayName() : RootFolderName(root));
        const std::string name = RootFolderName(root);
        b->OnClick = [this, name](TObject*) { ShellTree->SetRoot(name); };
        top += 70;
    }
}

std::string TPathDialogForm::SelectedPath() {
    const std::string path = ShellTree->Path();
    // Anything the tree shows that is not an existing folder counts as no selection.
    return IsFolder(path) ? path : std::string();
}

void TPathDialogForm::SelectionChanged() {
    const bool folder = !SelectedPath().empty();
    OkButton->SetEnabled(folder);
    CreateButton->SetEnabled(folder);
}

bool TPathDialogForm::CreateFolder() {
    const std::string parent = SelectedPath();
    TTreeNode* node = ShellTree->Selected();
    if (parent.empty() || !node)
        return false;
    const std::string base = DialogString(TvkDialogString::dsNewFolder);
    std::string name;
    // Tries the base name with 1, 2, … and stops at the first unused path. If every number up to
    // 9999 is taken, the last name is kept and CreateDirectoryW fails on it.
    for (int n = 1; n < 10000; ++n) {
        name = base + std::to_string(n);
        if (GetFileAttributesW(Widen(Joined(parent, name)).c_str()) == INVALID_FILE_ATTRIBUTES)
            break;
    }
    const std::string path = Joined(parent, name);
    if (!CreateDirectoryW(Widen(path).c_str(), nullptr)) {
        std::string message = DialogString(TvkDialogString::dsCantCreateDirectory);
        // Only the first "%s" in the message text is replaced by the folder's name.
        const std::size_t at = message.find("%s");
        if (at != std::string::npos)
            message.replace(at, 2, name);
        ShowErrorMessage(message);
        return false;
    }
    // The node is re-read so the new folder appears. It is then found among the children by its
    // file-system path, selected, and put into label editing so the user can rename it at once.
    ShellTree->RefreshNode(node);
    ShellTree->ExpandNode(node);
    for (TTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        if (TvkShellFolder* folder = ShellTree->Folders(child); folder && folder->FileSystemPath() == path) {
            ShellTree->SetSelected(child);
            ShellTree->ExpandNode(child);
            child->EditText();
            break;
        }
    return true;
}

bool TsPathDialog::Execute() {
    // Directory wins over InitialDir. A start that is not an existing folder is dropped, and the
    // process's current directory changes only when NoChangeDir is off.
    std::string start = Directory.empty() ? InitialDir : Directory;
    if (!IsFolder(start))
        start.clear();
    else if (!NoChangeDir)
        SetCurrentDirectoryW(Widen(start).c_str());
    TPathDialogForm form(nullptr, AllowCreate, ShowRootBtns);
    form.ShellTree->BoundLabel().SetCaption(Title);
    form.ShellTree->BoundLabel().SetActive(!Title.empty());
    form.ShellTree->SetRoot(Root);
    // The tree's window is created before the start path is selected in it.
    form.ShellTree->HandleNeeded();
    if (!start.empty())
        form.ShellTree->SetPath(start);
    if (OnShow)
        OnShow(this);
    if (OnFormShow)
        OnFormShow(form);
    const TModalResult result = form.ShowModal();
    // OnClose runs whatever the result, and Directory changes only after OK with a folder still
    // selected.
    if (OnClose)
        OnClose(this);
    if (result != mrOk)
        return false;
    const std::string chosen = form.SelectedPath();
    if (chosen.empty())
        return false;
    Directory = chosen;
    return true;
}

} // namespace vk
