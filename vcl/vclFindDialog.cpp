/*
 * Shows the system's modeless find and replace dialogs and turns their notices into events.
 * Execute creates a hidden owner window once and stores the object pointer in it. It then fills
 * the FINDREPLACEW record and its text buffers and opens the dialog. The system sends the
 * registered find message to that owner, whose procedure accepts it only if the pointer matches
 * this object's record, then calls the virtual Notify. Notify copies text and flags back into
 * FindText and Options and fires OnClose, OnFind or, in the replace subclass, OnReplace. The
 * record and buffers are members because the dialog points into them while it lives.
 */
#include "vcl/vclFindDialog.h"

#include "vcl/vclApplication.h"
#include "vcl/vclText.h"
#include "vcl/vclWindowClass.h"

#include <algorithm>

namespace vk {
namespace {

constexpr std::size_t kBufferLength = 256;
const wchar_t kOwnerClass[] = L"TFindDialogOwner";

UINT FindMessage() {
    // Registered on first use and cached for every later call.
    static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
    return message;
}

// Each pair maps an option bit to its system flag. Execute uses the table to build Flags, and
// Notify uses it to read them back.
constexpr std::pair<TFindOption, DWORD> kFlags[] = {
    {frDown, FR_DOWN},           {frMatchCase, FR_MATCHCASE},     {frWholeWord, FR_WHOLEWORD},
    {frFindNext, FR_FINDNEXT},   {frReplace, FR_REPLACE},         {frReplaceAll, FR_REPLACEALL},
    {frHideMatchCase, FR_HIDEMATCHCASE}, {frHideWholeWord, FR_HIDEWHOLEWORD}, {frHideUpDown, FR_HIDEUPDOWN},
};

} // namespace

// The hidden owner of a find dialog: the system sends it the dialog's news.
LRESULT CALLBACK FindOwnerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == FindMessage() && lParam) {
        auto* dialog = reinterpret_cast<TFindDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Messages carry a pointer: honoured only for the dialog this window serves.
        if (dialog && reinterpret_cast<const FINDREPLACEW*>(lParam) == &dialog->info_) {
            try {
                dialog->Notify(*reinterpret_cast<const FINDREPLACEW*>(lParam));
            } catch (const std::exception& e) {
                Application().HandleException(dialog, &e);
            } catch (...) {
                Application().HandleException(dialog, nullptr);
            }
        }
        // The find message is consumed here even when it matches no known dialog.
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

TFindDialog::TFindDialog(TComponent* owner) : TCommonDialog(owner) {}

TFindDialog::~TFindDialog() {
    CloseDialog();
    if (owner_)
        DestroyWindow(owner_);
}

void TFindDialog::CloseDialog() {
    if (dialog_ && IsWindow(dialog_))
        DestroyWindow(dialog_);
    dialog_ = nullptr;
}

bool TFindDialog::Execute() {
    // A second Execute while the dialog is showing only brings it forward; the text and options
    // are not refreshed.
    if (dialog_ && IsWindow(dialog_)) {
        SetForegroundWindow(dialog_);
        return true;
    }
    if (!owner_) {
        EnsureWindowClass(kOwnerClass, &FindOwnerProc);
        // A hidden popup owned by the active form keeps the dialog above it.
        owner_ = CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, OwnerWindow(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        if (!owner_)
            return false;
        SetWindowLongPtrW(owner_, GWLP_USERDATA, LONG_PTR(this));
    }
    // Both buffers are 256 characters. Copying stops at 255 so a terminating zero always remains:
    // a 300-character FindText is cut to 255.
    findBuffer_.assign(kBufferLength, L'\0');
    replaceBuffer_.assign(kBufferLength, L'\0');
    const std::wstring find = Widen(FindText);
    std::copy_n(find.begin(), std::min(find.size(), kBufferLength - 1), findBuffer_.begin());
    if (auto* replace = dynamic_cast<TReplaceDialog*>(this)) {
        const std::wstring text = Widen(replace->ReplaceText);
        std::copy_n(text.begin(), std::min(text.size(), kBufferLength - 1), replaceBuffer_.begin());
    }
    // Reset so flags from an earlier showing do not carry over before the options are ORed in.
    info_ = FINDREPLACEW{};
    info_.lStructSize = sizeof(info_);
    info_.hwndOwner = owner_;
    info_.lpstrFindWhat = findBuffer_.data();
    info_.wFindWhatLen = WORD(kBufferLength);
    info_.lpstrReplaceWith = replaceBuffer_.data();
    info_.wReplaceWithLen = WORD(kBufferLength);
    for (auto [ours, system] : kFlags)
        if (Options & ours)
            info_.Flags |= system;
    // Qualified: the system names FindText and ReplaceText as macros of these.
    dialog_ = Replacing() ? ::ReplaceTextW(&info_) : ::FindTextW(&info_);
    if (dialog_ && OnShow)
        OnShow(this);
    return dialog_ != nullptr;
}

void TFindDialog::Notify(const FINDREPLACEW& info) {
    FindText = Narrow(info.lpstrFindWhat);
    Options = 0;
    for (auto [ours, system] : kFlags)
        if (info.Flags & system)
            Options |= ours;
    if (info.Flags & FR_DIALOGTERM) {
        // Cleared before OnClose, so a handler that calls Execute opens a fresh dialog.
        dialog_ = nullptr;
        if (OnClose)
            OnClose(this);
        return;
    }
    if ((info.Flags & FR_FINDNEXT) && OnFind)
        OnFind(this);
}

void TReplaceDialog::Notify(const FINDREPLACEW& info) {
    // Read before the base Notify, so OnFind and OnClose handlers already see the new replace
    // text.
    ReplaceText = info.lpstrReplaceWith ? Narrow(info.lpstrReplaceWith) : std::string();
    TFindDialog::Notify(info);
    // Not fired for the message that also ends the dialog.
    if ((info.Flags & (FR_REPLACE | FR_REPLACEALL)) && !(info.Flags & FR_DIALOGTERM) && OnReplace)
        OnReplace(this);
}

} // namespace vk
