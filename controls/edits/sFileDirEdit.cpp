/*
 * Fills a combo edit's text with a file or folder name, from a dialog opened by the button or from
 * files dropped from the shell. ButtonClick runs OnButtonClick, then OnBeforeDialog, then the
 * descendant's ExecuteDialog, then OnAfterDialog, and stops as soon as any step frees the edit.
 * WndProc turns WM_DROPFILES into a list of names for TakeDroppedNames. TsFilenameEdit presets an
 * open or save dialog from the text and keeps a history of chosen names; TsDirectoryEdit uses the
 * path dialog and, with MultipleDirs, keeps a semicolon-separated list of distinct folders.
 */
#include "controls/edits/sFileDirEdit.h"

#include "controls/dialogs/sPathDialog.h"

#include "vcl/vclText.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace vk {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    // Everything before the last slash or backslash: "C:\a\b.txt" gives "C:\a", and a bare name
    // gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Current folder kept over a dialog that may change it.
class TKeptCurrentFolder {
public:
    // The current folder is read at construction and written back by the destructor, but only when
    // it was read into a nonempty folder_.
    TKeptCurrentFolder() {
        wchar_t buffer[MAX_PATH * 2] = {};
        if (GetCurrentDirectoryW(DWORD(std::size(buffer)), buffer))
            folder_ = buffer;
    }
    ~TKeptCurrentFolder() {
        if (!folder_.empty())
            SetCurrentDirectoryW(folder_.c_str());
    }
    TKeptCurrentFolder(const TKeptCurrentFolder&) = delete;
    TKeptCurrentFolder& operator=(const TKeptCurrentFolder&) = delete;

private:
    std::wstring folder_;
};

} // namespace

// ------------------------------------------------------------------ both

TsFileDirEdit::TsFileDirEdit(TComponent* owner) : TsCustomComboEdit(owner) {}

void TsFileDirEdit::SetAcceptFiles(bool value) {
    if (value == acceptFiles_)
        return;
    acceptFiles_ = value;
    // Without a window, the setting waits for CreateWnd, which registers each new window.
    if (HandleAllocated())
        DragAcceptFiles(Handle(), value);
}

void TsFileDirEdit::CreateWnd() {
    TsCustomComboEdit::CreateWnd();
    if (acceptFiles_)
        DragAcceptFiles(Handle(), TRUE);
}

void TsFileDirEdit::ButtonClick() {
    // Read-only blocks the events as well as the dialog.
    if (ReadOnly())
        return;
    const TFreeWatch watch(*this);
    if (OnButtonClick)
        OnButtonClick(this);
    if (watch.Freed())
        return;
    if (OnBeforeDialog)
        OnBeforeDialog(this);
    if (watch.Freed())
        return;
    ExecuteDialog();
    if (watch.Freed())
        return;
    if (OnAfterDialog)
        OnAfterDialog(this);
}

void TsFileDirEdit::WndProc(TMessage& message) {
    if (message.Msg == WM_DROPFILES && !HasState(csDestroying)) {
        auto drop = reinterpret_cast<HDROP>(message.WParam);
        std::vector<std::string> names;
        // Index 0xFFFFFFFF asks for the count of dropped files; at most 1024 of them are read.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count && i < 1024; ++i) {
            const UINT length = DragQueryFileW(drop, i, nullptr, 0);
            // The length excludes the terminating null, so the buffer gets one more character and
            // is trimmed back before converting.
            std::wstring name(length + 1, L'\0');
            DragQueryFileW(drop, i, name.data(), length + 1);
            name.resize(length);
            names.push_back(Narrow(name));
        }
        // The drop handle is released whether or not the names are taken; a read-only edit ignores
        // them.
        DragFinish(drop);
        message.Result = 0;
        if (!names.empty() && !ReadOnly())
            TakeDroppedNames(names);
        return;
    }
    TsCustomComboEdit::WndProc(message);
}

// ------------------------------------------------------------------ file names

TsFilenameEdit::TsFilenameEdit(TComponent* owner) : TsFileDirEdit(owner) {
    SkinData()->ControlKind = 133;
    DefaultGlyph = 0;
    GlyphMode().Invalidate();
}

void TsFilenameEdit::SetFileName(const std::string& value) {
    // What the system refuses in a name: control characters, wildcards,
    // quotes, pipes and angle brackets, and a colon other than a drive's.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // "C:\x.txt" passes, with its colon at index 1; "a:b" throws.
        if (c < 0x20 || std::string_view("<>\"|?*").find(char(c)) != std::string_view::npos ||
            (c == ':' && i != 1))
            throw EInvalidFileName();
    }
    SetTextValue(value);
}

std::unique_ptr<TOpenDialog> TsFilenameEdit::MakeDialog() {
    if (DialogKind == TFileDialogKind::dkSave)
        return std::make_unique<TSaveDialog>(nullptr);
    return std::make_unique<TOpenDialog>(nullptr);
}

void TsFilenameEdit::ExecuteDialog() {
    std::unique_ptr<TOpenDialog> dialog = MakeDialog();
    const std::string text = Text();
    dialog->Title = DialogTitle;
    dialog->DefaultExt = DefaultExt;
    dialog->Filter = Filter;
    dialog->FilterIndex = FilterIndex;
    dialog->Options = DialogOptions;
    // The text presets the dialog: its folder, then its name.
    const std::string folder = FolderOf(text);
    dialog->InitialDir = folder.empty() ? InitialDir : folder;
    // "C:\docs\a.txt" gives InitialDir "C:\docs" and FileName "a.txt"; a bare "a.txt" keeps
    // InitialDir and uses the whole text as the name.
    dialog->FileName = folder.empty() ? text : text.substr(folder.size() + 1);
    const TFreeWatch watch(*this);
    const bool chosen = dialog->Execute();
    if (watch.Freed() || !chosen)
        return;
    FilterIndex = dialog->FilterIndex;
    SetTextValue(dialog->FileName);
    // A name already in the history is removed before it is inserted at the front, so the newest
    // choice comes first and appears once.
    const int known = history_.IndexOf(dialog->FileName);
    if (known >= 0)
        history_.Delete(known);
    history_.Insert(0, dialog->FileName);
    SetModified(true);
}

// Only the first name is taken; WndProc passes only a nonempty list.
void TsFilenameEdit::TakeDroppedNames(const std::vector<std::string>& names) { SetTextValue(names.front()); }

// ------------------------------------------------------------------ folders

TsDirectoryEdit::TsDirectoryEdit(TComponent* owner) : TsFileDirEdit(owner) {
    SkinData()->ControlKind = 134;
    DefaultGlyph = 1;
    GlyphMode().Invalidate();
}

std::unique_ptr<TFolderDialog> TsDirectoryEdit::MakeDialog() {
    // The library's own folder dialog, on the skinned shell tree.
    auto dialog = std::make_unique<TsPathDialog>(nullptr);
    dialog->InitialDir = InitialDir;
    dialog->Root = Root;
    dialog->ShowRootBtns = ShowRootBtns;
    // Of DialogOptions, only the sdAllowCreate flag reaches the path dialog.
    dialog->AllowCreate = (DialogOptions & sdAllowCreate) != 0;
    dialog->NoChangeDir = NoChangeDir;
    return dialog;
}

void TsDirectoryEdit::ExecuteDialog() {
    std::unique_ptr<TFolderDialog> dialog = MakeDialog();
    std::string current = Text();
    if (MultipleDirs) {
        // The last folder of the list presets the dialog.
        const std::size_t semicolon = current.find_last_of(';');
        if (semicolon != std::string::npos)
            current = current.substr(semicolon + 1);
    }
    dialog->Title = DialogText;
    dialog->Directory = current.empty() ? InitialDir : current;
    std::optional<TKeptCurrentFolder> kept;
    // With NoChangeDir, the current folder is saved here and restored when kept leaves scope,
    // after the dialog has run.
    if (NoChangeDir)
        kept.emplace();
    const TFreeWatch watch(*this);
    const bool chosen = dialog->Execute();
    if (watch.Freed() || !chosen || dialog->Directory.empty())
        return;
    // The chosen folder goes through the drop path, so with MultipleDirs it is added to the list
    // instead of replacing it.
    TakeDroppedNames({dialog->Directory});
    SetModified(true);
}

void TsDirectoryEdit::TakeDroppedNames(const std::vector<std::string>& names) {
    if (!MultipleDirs) {
        SetTextValue(names.front());
        return;
    }
    std::string text = Text();
    std::vector<std::string> present;
    // Splits on ';' and skips empty pieces; the "<=" lets the piece after the last separator be
    // read: "C:\a;;D:\b" gives "C:\a" and "D:\b".
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(';', at), text.size());
        if (end > at)
            present.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (const std::string& name : names)
        if (std::find(present.begin(), present.end(), name) == present.end()) {
            // No separator is added when the text is empty or already ends in ';': "C:\a;" plus
            // "D:\b" gives "C:\a;D:\b".
            text += (text.empty() || text.back() == ';') ? name : ";" + name;
            // Recorded in present, so a name repeated within the same drop goes in once.
            present.push_back(name);
        }
    SetTextValue(text);
}

} // namespace vk
