/*
 * Wraps the system's modal common dialogs for choosing files, a colour, a font, a folder and print
 * settings. Each Execute builds the system structure from the component's public fields, calls
 * OnShow, runs the dialog owned by OwnerWindow, calls OnClose, and on acceptance copies the
 * results back into the same fields. Open and save share one Execute and differ only in RunDialog.
 * SystemFilter and ReadFiles convert between the bar-separated filter text, the system's
 * NUL-separated lists and the Files list. The print dialog's returned memory is released by a
 * scoped guard on every return path.
 */
#include "vcl/vclDialogs.h"

#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclText.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

namespace vk {

// The active form is used only once its window exists; otherwise GetActiveWindow may give null,
// and the dialog then has no owner.
HWND TCommonDialog::OwnerWindow() {
    if (TCustomForm* form = Screen().ActiveForm(); form && form->HandleAllocated())
        return form->Handle();
    return GetActiveWindow();
}

std::wstring SystemFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // An empty filter yields no parts. "Text|*.txt|All|*.*" splits into four parts, and a trailing
    // bar adds one empty last part.
    while (start <= filter.size() && !filter.empty()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::wstring out;
    // Parts are taken in pairs. A lone trailing description is skipped, and so is a pair whose
    // pattern is empty.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i + 1].empty())
            continue;
        out += Widen(parts[i]);
        out += L'\0';
        out += Widen(parts[i + 1]);
        out += L'\0';
    }
    // Each pair already ends in a NUL, so this extra one ends the list with two NULs.
    out += L'\0';
    return out;
}

// ------------------------------------------------------------------ open and save

TOpenDialog::TOpenDialog(TComponent* owner) : TCommonDialog(owner), files_(std::make_unique<TStringList>()) {}

bool TOpenDialog::RunDialog(OPENFILENAMEW& info) { return GetOpenFileNameW(&info) != FALSE; }

bool TSaveDialog::RunDialog(OPENFILENAMEW& info) { return GetSaveFileNameW(&info) != FALSE; }

void TOpenDialog::ReadFiles(const wchar_t* buffer) {
    files_->Clear();
    std::vector<std::wstring> names;
    // Walks the NUL-separated names and stops at the empty one that ends the list.
    for (const wchar_t* p = buffer; *p; p += wcslen(p) + 1)
        names.emplace_back(p);
    // A single name is already a full path; with several, the first is the folder.
    if (names.size() == 1) {
        files_->Add(Narrow(names[0]));
    } else if (names.size() > 1) {
        // Several files: the folder first, then names in it.
        std::wstring folder = names[0];
        // A root such as "C:\" already ends in a backslash and must not get a second one.
        if (!folder.empty() && folder.back() != L'\\')
            folder += L'\\';
        for (std::size_t i = 1; i < names.size(); ++i)
            files_->Add(Narrow(folder + names[i]));
    }
    // FileName becomes the first chosen path, or empty when nothing was read.
    FileName = files_->Count() > 0 ? files_->Get(0) : std::string();
}

bool TOpenDialog::Execute() {
    // Room for many names when several may be chosen.
    std::vector<wchar_t> buffer((Options & ofAllowMultiSelect) ? 65536 : MAX_PATH * 4, L'\0');
    const std::wstring initial = Widen(FileName);
    // At most size-1 characters are copied, so a long FileName is cut short but still ends in a
    // NUL.
    std::copy_n(initial.begin(), std::min(initial.size(), buffer.size() - 1), buffer.begin());
    const std::wstring filter = SystemFilter(Filter), dir = Widen(InitialDir), ext = Widen(DefaultExt),
                       title = Widen(Title);
    OPENFILENAMEW info{};
    info.lStructSize = sizeof(info);
    info.hwndOwner = OwnerWindow();
    info.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    // A negative FilterIndex becomes 0.
    info.nFilterIndex = DWORD(std::max(FilterIndex, 0));
    info.lpstrFile = buffer.data();
    info.nMaxFile = DWORD(buffer.size());
    info.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    info.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    info.lpstrTitle = title.empty() ? nullptr : title.c_str();
    static constexpr std::pair<TOpenOption, DWORD> kFlags[] = {
        {ofReadOnly, OFN_READONLY},         {ofOverwritePrompt, OFN_OVERWRITEPROMPT},
        {ofHideReadOnly, OFN_HIDEREADONLY}, {ofNoChangeDir, OFN_NOCHANGEDIR},
        {ofAllowMultiSelect, OFN_ALLOWMULTISELECT}, {ofPathMustExist, OFN_PATHMUSTEXIST},
        {ofFileMustExist, OFN_FILEMUSTEXIST}, {ofCreatePrompt, OFN_CREATEPROMPT},
        {ofNoValidate, OFN_NOVALIDATE},
    };
    // OFN_EXPLORER is always set, and that makes a multiple selection come back NUL-separated, the
    // form ReadFiles expects.
    info.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
    for (auto [ours, system] : kFlags)
        if (Options & ours)
            info.Flags |= system;
    if (OnShow)
        OnShow(this);
    const bool accepted = RunDialog(info);
    if (OnClose)
        OnClose(this);
    if (!accepted)
        return false;
    // FilterIndex and the files are read back only on acceptance; a cancel leaves them unchanged.
    FilterIndex = int(info.nFilterIndex);
    ReadFiles(buffer.data());
    return true;
}

// ------------------------------------------------------------------ colour, font, folder

bool TColorDialog::Execute() {
    CHOOSECOLORW info{};
    info.lStructSize = sizeof(info);
    info.hwndOwner = OwnerWindow();
    info.rgbResult = ColorToRGB(Color);
    // The dialog uses the component's 16-entry array in place rather than a copy.
    info.lpCustColors = CustomColors.data();
    info.Flags = CC_RGBINIT | (FullOpen ? CC_FULLOPEN : 0);
    if (OnShow)
        OnShow(this);
    const bool accepted = ChooseColorW(&info) != FALSE;
    if (OnClose)
        OnClose(this);
    if (accepted)
        Color = TColor(info.rgbResult & 0xFFFFFF);
    return accepted;
}

bool TFontDialog::Execute() {
    LOGFONTW font{};
    // The current font's LOGFONT seeds the dialog through CF_INITTOLOGFONTSTRUCT, and the dialog
    // writes the choice back into it.
    GetObjectW(font_.Handle(), sizeof(font), &font);
    CHOOSEFONTW info{};
    info.lStructSize = sizeof(info);
    info.hwndOwner = OwnerWindow();
    info.lpLogFont = &font;
    info.rgbColors = ColorToRGB(font_.Color());
    info.Flags = CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_SCREENFONTS;
    if (OnShow)
        OnShow(this);
    const bool accepted = ChooseFontW(&info) != FALSE;
    if (OnClose)
        OnClose(this);
    if (!accepted)
        return false;
    font_.SetName(Narrow(font.lfFaceName));
    // lfHeight is stored as returned, including negative values.
    font_.SetHeight(int(font.lfHeight));
    TFontStyles style = 0;
    // Weights of FW_BOLD and above count as bold, so a semibold weight does not.
    if (font.lfWeight >= FW_BOLD)
        style |= fsBold;
    if (font.lfItalic)
        style |= fsItalic;
    if (font.lfUnderline)
        style |= fsUnderline;
    if (font.lfStrikeOut)
        style |= fsStrikeOut;
    font_.SetStyle(style);
    font_.SetCharset(font.lfCharSet);
    font_.SetColor(TColor(info.rgbColors & 0xFFFFFF));
    return true;
}

namespace {

// Starts the folder dialog in the folder we were given.
int CALLBACK FolderDialogCallback(HWND window, UINT msg, LPARAM, LPARAM data) {
    // data is the start path from Execute, which stays alive while the modal dialog runs.
    if (msg == BFFM_INITIALIZED && data)
        SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

} // namespace

bool TFolderDialog::Execute() {
    const std::wstring start = Widen(Directory), title = Widen(Title);
    wchar_t display[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = OwnerWindow();
    info.pszDisplayName = display;
    info.lpszTitle = title.empty() ? nullptr : title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &FolderDialogCallback;
    info.lParam = start.empty() ? 0 : LPARAM(start.c_str());
    // The shell's dialog wants COM on this thread; we undo only what we did.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (OnShow)
        OnShow(this);
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (OnClose)
        OnClose(this);
    bool accepted = false;
    if (chosen) {
        wchar_t path[MAX_PATH] = {};
        // A chosen item without a file-system path is not accepted. Its ID list is still freed.
        if (SHGetPathFromIDListW(chosen, path)) {
            Directory = Narrow(path);
            accepted = true;
        }
        CoTaskMemFree(chosen);
    }
    // CoInitializeEx also succeeds with S_FALSE when COM was already set up, and that call still
    // needs a matching CoUninitialize.
    if (SUCCEEDED(com))
        CoUninitialize();
    return accepted;
}

// ------------------------------------------------------------------ printing

namespace {

// The printer settings the dialog hands back, freed however we leave.
class TGlobalMemory {
public:
    // The guard keeps a reference to the handle field itself, so it frees whatever the dialog
    // stored there by the time the scope ends.
    explicit TGlobalMemory(HGLOBAL& slot) : slot_(slot) {}
    ~TGlobalMemory() {
        if (slot_)
            GlobalFree(slot_);
        slot_ = nullptr;
    }
    TGlobalMemory(const TGlobalMemory&) = delete;
    TGlobalMemory& operator=(const TGlobalMemory&) = delete;

private:
    HGLOBAL& slot_;
};

} // namespace

bool TPrintDialog::Execute() {
    PRINTDLGW info{};
    info.lStructSize = sizeof(info);
    info.hwndOwner = OwnerWindow();
    // The guards are declared after info and so are destroyed before it, freeing hDevMode and
    // hDevNames on every return.
    TGlobalMemory devMode(info.hDevMode), devNames(info.hDevNames);
    // Values are clamped to WORD range, and Copies to at least 1.
    info.nCopies = WORD(std::clamp(Copies, 1, 0xFFFF));
    info.nFromPage = WORD(std::clamp(FromPage, 0, 0xFFFF));
    info.nToPage = WORD(std::clamp(ToPage, 0, 0xFFFF));
    info.nMinPage = WORD(std::clamp(MinPage, 0, 0xFFFF));
    // MaxPage is raised to MinPage if lower, so the range is never inverted.
    info.nMaxPage = WORD(std::clamp(std::max(MaxPage, MinPage), 0, 0xFFFF));
    info.Flags = PD_USEDEVMODECOPIESANDCOLLATE;
    // The setup form shows the printer only, so page, selection and file options are not set.
    if (SetupOnly()) {
        info.Flags |= PD_PRINTSETUP;
    } else {
        if (!(Options & poPageNums))
            info.Flags |= PD_NOPAGENUMS;
        if (!(Options & poSelection))
            info.Flags |= PD_NOSELECTION;
        if (!(Options & poPrintToFile))
            info.Flags |= PD_HIDEPRINTTOFILE;
        if (PrintToFile)
            info.Flags |= PD_PRINTTOFILE;
        if (PrintRange == TPrintRange::prSelection)
            info.Flags |= PD_SELECTION;
        else if (PrintRange == TPrintRange::prPageNums)
            info.Flags |= PD_PAGENUMS;
    }
    if (OnShow)
        OnShow(this);
    const bool accepted = PrintDlgW(&info) != FALSE;
    if (OnClose)
        OnClose(this);
    if (!accepted)
        return false;
    // The setup form copies nothing back, yet acceptance still returns true.
    if (!SetupOnly()) {
        Copies = info.nCopies;
        FromPage = info.nFromPage;
        ToPage = info.nToPage;
        PrintToFile = (info.Flags & PD_PRINTTOFILE) != 0;
        // The selection flag is checked before the page flag, and when neither is set the range is
        // all pages.
        PrintRange = (info.Flags & PD_SELECTION)   ? TPrintRange::prSelection
                     : (info.Flags & PD_PAGENUMS) ? TPrintRange::prPageNums
                                                  : TPrintRange::prAllPages;
    }
    return true;
}

} // namespace vk
