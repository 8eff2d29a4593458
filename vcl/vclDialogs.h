#pragma once
// Wrappers of the system's common dialogs: open and save file names, colour,
// font and folder. Execute shows the dialog modally over the active form and
// returns true when the user accepted it.

#include "vcl/vclGraphics.h"
#include "vcl/vclStrings.h"

#include <windows.h>
#include <commdlg.h>

#include <array>
#include <memory>
#include <string>

namespace vk {

class TCommonDialog : public TComponent {
    VK_CLASS(TCommonDialog, TComponent)
public:
    using TComponent::TComponent;
    virtual bool Execute() = 0;
    std::string Title;
    TNotifyEvent OnShow, OnClose;

protected:
    // The window the dialog belongs to: the active form's, else the application's.
    static HWND OwnerWindow();
};

enum TOpenOption : unsigned {
    ofReadOnly = 1 << 0,
    ofOverwritePrompt = 1 << 1,
    ofHideReadOnly = 1 << 2,
    ofNoChangeDir = 1 << 3,
    ofAllowMultiSelect = 1 << 4,
    ofPathMustExist = 1 << 5,
    ofFileMustExist = 1 << 6,
    ofCreatePrompt = 1 << 7,
    ofNoValidate = 1 << 8,
};
using TOpenOptions = unsigned;

// "Text files|*.txt|All files|*.*" as the system wants it: pairs ending in
// a NUL each and the list in two. A description without a pattern is dropped.
std::wstring SystemFilter(const std::string& filter);

class TOpenDialog : public TCommonDialog {
    VK_CLASS(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* owner);
    bool Execute() override;

    std::string FileName;
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialDir;
    std::string DefaultExt;
    TOpenOptions Options = ofHideReadOnly;
    // Every chosen file (one unless ofAllowMultiSelect).
    TStrings& Files() { return *files_; }

protected:
    virtual bool RunDialog(OPENFILENAMEW& info);
    // The names in the result buffer: one full path, or a folder and names after it.
    void ReadFiles(const wchar_t* buffer);

private:
    std::unique_ptr<TStringList> files_;
};

class TSaveDialog : public TOpenDialog {
    VK_CLASS(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool RunDialog(OPENFILENAMEW& info) override;
};

class TColorDialog : public TCommonDialog {
    VK_CLASS(TColorDialog, TCommonDialog)
public:
    using TCommonDialog::TCommonDialog;
    bool Execute() override;
    TColor Color = clBlack;
    std::array<COLORREF, 16> CustomColors{};
    bool FullOpen = false;
};

class TFontDialog : public TCommonDialog {
    VK_CLASS(TFontDialog, TCommonDialog)
public:
    using TCommonDialog::TCommonDialog;
    bool Execute() override;
    TFont& Font() { return font_; }

private:
    TFont font_;
};

// Picks a folder; Directory is where it starts and what it returns.
class TFolderDialog : public TCommonDialog {
    VK_CLASS(TFolderDialog, TCommonDialog)
public:
    using TCommonDialog::TCommonDialog;
    bool Execute() override;
    std::string Directory;
};

enum class TPrintRange { prAllPages, prSelection, prPageNums };
enum TPrintDialogOption : unsigned { poPrintToFile = 1 << 0, poPageNums = 1 << 1, poSelection = 1 << 2 };
using TPrintDialogOptions = unsigned;

// The print dialog: copies, page range and the printer. The setup dialog is
// the same dialog in its printer-setup form.
class TPrintDialog : public TCommonDialog {
    VK_CLASS(TPrintDialog, TCommonDialog)
public:
    using TCommonDialog::TCommonDialog;
    bool Execute() override;
    int Copies = 1;
    int FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0;
    TPrintRange PrintRange = TPrintRange::prAllPages;
    TPrintDialogOptions Options = 0;
    bool PrintToFile = false;

protected:
    virtual bool SetupOnly() const { return false; }
};

class TPrinterSetupDialog : public TPrintDialog {
    VK_CLASS(TPrinterSetupDialog, TPrintDialog)
public:
    using TPrintDialog::TPrintDialog;

protected:
    bool SetupOnly() const override { return true; }
};

} // namespace vk
