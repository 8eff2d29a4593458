#pragma once
// The find and replace dialogs: the system's modeless dialogs. Execute shows
// one and returns at once; OnFind, OnReplace and OnClose come as the user
// acts. Their messages reach a hidden window of ours that owns the dialog.

#include "vcl/vclDialogs.h"

namespace vk {

enum TFindOption : unsigned {
    frDown = 1 << 0,
    frMatchCase = 1 << 1,
    frWholeWord = 1 << 2,
    frFindNext = 1 << 3,
    frReplace = 1 << 4,
    frReplaceAll = 1 << 5,
    frHideMatchCase = 1 << 6,
    frHideWholeWord = 1 << 7,
    frHideUpDown = 1 << 8,
};
using TFindOptions = unsigned;

class TFindDialog : public TCommonDialog {
    VK_CLASS(TFindDialog, TCommonDialog)
public:
    explicit TFindDialog(TComponent* owner);
    ~TFindDialog() override;
    // Shows the dialog (or brings it forward); true when it is showing.
    bool Execute() override;
    void CloseDialog();
    HWND Handle() const { return dialog_; }

    std::string FindText;
    TFindOptions Options = frDown;
    TNotifyEvent OnFind;

protected:
    virtual bool Replacing() const { return false; }
    virtual void Notify(const FINDREPLACEW& info);
    friend LRESULT CALLBACK FindOwnerProc(HWND, UINT, WPARAM, LPARAM);

private:
    HWND owner_ = nullptr;
    HWND dialog_ = nullptr;
    FINDREPLACEW info_{};
    std::wstring findBuffer_, replaceBuffer_;
};

class TReplaceDialog : public TFindDialog {
    VK_CLASS(TReplaceDialog, TFindDialog)
public:
    using TFindDialog::TFindDialog;
    std::string ReplaceText;
    TNotifyEvent OnReplace;

protected:
    bool Replacing() const override { return true; }
    void Notify(const FINDREPLACEW& info) override;
};

} // namespace vk
