#pragma once
// Combo edits that pick a file or a folder through the system's dialogs,
// preset from the text, and take names dropped from the shell.

#include "controls/edits/sCustomComboEdit.h"
#include "vcl/vclDialogs.h"
#include "vcl/vclStrings.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace vk {

// A file name the system would not take.
class EInvalidFileName : public std::runtime_error {
public:
    EInvalidFileName() : std::runtime_error("Invalid file name") {}
};

// "All files (*.*)|*.*"
inline constexpr const char* kAllFilesFilter = "All files (*.*)|*.*";

class TsFileDirEdit : public TsCustomComboEdit {
    VK_CLASS(TsFileDirEdit, TsCustomComboEdit)
public:
    explicit TsFileDirEdit(TComponent* owner);

    // Names dragged from the shell and dropped on the edit become its text.
    bool AcceptFiles() const { return acceptFiles_; }
    void SetAcceptFiles(bool value);
    std::string InitialDir;
    TNotifyEvent OnBeforeDialog, OnAfterDialog;

    void ButtonClick() override;
    void WndProc(TMessage& message) override;

protected:
    // Shows the dialog preset from the text and takes its answer.
    virtual void ExecuteDialog() = 0;
    // Dropped names: the text they make.
    virtual void TakeDroppedNames(const std::vector<std::string>& names) = 0;
    void CreateWnd() override;

private:
    bool acceptFiles_ = false;
};

enum class TFileDialogKind { dkOpen, dkSave };

class TsFilenameEdit : public TsFileDirEdit {
    VK_CLASS(TsFilenameEdit, TsFileDirEdit)
public:
    explicit TsFilenameEdit(TComponent* owner);

    std::string DefaultExt;
    std::string Filter = kAllFilesFilter;
    int FilterIndex = 1;
    TFileDialogKind DialogKind = TFileDialogKind::dkOpen;
    TOpenOptions DialogOptions = ofHideReadOnly;
    std::string DialogTitle;
    // Names chosen before, the latest first.
    TStrings& HistoryList() { return history_; }
    std::string FileName() const { return Text(); }
    // Throws EInvalidFileName for a name the system rejects.
    void SetFileName(const std::string& value);

protected:
    void ExecuteDialog() override;
    void TakeDroppedNames(const std::vector<std::string>& names) override;
    // The dialog the button shows (a test puts one of its own).
    virtual std::unique_ptr<TOpenDialog> MakeDialog();

private:
    TStringList history_;
};

// The folder dialog's choices.
enum TSelectDirOpt : unsigned { sdAllowCreate = 1, sdPerformCreate = 2, sdPrompt = 4 };
using TSelectDirOpts = unsigned;

class TsDirectoryEdit : public TsFileDirEdit {
    VK_CLASS(TsDirectoryEdit, TsFileDirEdit)
public:
    explicit TsDirectoryEdit(TComponent* owner);

    TSelectDirOpts DialogOptions = sdAllowCreate | sdPerformCreate | sdPrompt;
    std::string DialogText;
    // Several folders in the text, ";" between them; a chosen one is added.
    bool MultipleDirs = false;
    // The process's current folder is the same after the dialog.
    bool NoChangeDir = false;
    std::string Root = "rfDesktop";
    bool ShowRootBtns = false;

protected:
    void ExecuteDialog() override;
    void TakeDroppedNames(const std::vector<std::string>& names) override;
    virtual std::unique_ptr<TFolderDialog> MakeDialog();
};

} // namespace vk
