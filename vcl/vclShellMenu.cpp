/*
 * Gives access to the shell context menu of one item. The constructor asks the folder for the
 * item's IContextMenu; Track fills a popup menu from it and returns the command chosen, while
 * Verb, Invoke and InvokeVerb run a command by its number or its verb name. Command numbers range
 * from kFirstCommand to kLastCommand and are passed to the menu handler as offsets from
 * kFirstCommand. ExecuteShellItem opens an absolute list directly, without a menu.
 */
#include "vcl/vclShellMenu.h"

#include "vcl/vclText.h"

#include <shellapi.h>

namespace vk {

namespace {
// 0 is kept free because TrackPopupMenu returns 0 when nothing is chosen.
constexpr UINT kFirstCommand = 1, kLastCommand = 0x7FFF;
} // namespace

TShellContextMenu::TShellContextMenu(IShellFolder* folder, LPCITEMIDLIST item, HWND owner) : owner_(owner) {
    if (!folder || !item)
        return;
    LPCITEMIDLIST items[] = {item};
    if (FAILED(folder->GetUIObjectOf(owner, 1, items, IID_IContextMenu, nullptr, menu_.PutVoid())))
        menu_.Reset();
}

TShellContextMenu::~TShellContextMenu() {
    // The context menu interface is released by its own member.
    if (popup_)
        DestroyMenu(popup_);
}

int TShellContextMenu::Track(POINT screen) {
    if (!menu_)
        return 0;
    if (!popup_)
        popup_ = CreatePopupMenu();
    if (!popup_ || FAILED(menu_->QueryContextMenu(popup_, 0, kFirstCommand, kLastCommand, CMF_EXPLORE | CMF_CANRENAME)))
        return 0;
    // TPM_RETURNCMD returns the chosen number instead of posting it to owner_.
    const int chosen = TrackPopupMenu(popup_, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner_, nullptr);
    return chosen;
}

std::string TShellContextMenu::Verb(int command) {
    if (!menu_ || command < int(kFirstCommand))
        return {};
    // Verbs are short canonical words; the call is told the buffer's size and stays inside it.
    wchar_t verb[128] = {};
    if (FAILED(menu_->GetCommandString(UINT_PTR(command - kFirstCommand), GCS_VERBW, nullptr,
                                       reinterpret_cast<LPSTR>(verb), UINT(std::size(verb)))))
        return {};
    // The buffer is ended with a zero even if the handler filled it completely.
    verb[std::size(verb) - 1] = 0;
    return Narrow(verb);
}

bool TShellContextMenu::InvokeInfo(LPCSTR verb, LPCWSTR verbW, int show, const std::string& directory) {
    if (!menu_)
        return false;
    if (!popup_) {
        // Verbs by name still need the menu's handlers to have been asked once.
        popup_ = CreatePopupMenu();
        if (popup_)
            menu_->QueryContextMenu(popup_, 0, kFirstCommand, kLastCommand, CMF_DEFAULTONLY);
    }
    const std::wstring folderW = Widen(directory);
    // The ANSI directory is a copy, so its pointer stays valid until InvokeCommand returns.
    const std::string folderA = directory;
    CMINVOKECOMMANDINFOEX info{};
    info.cbSize = sizeof(info);
    info.fMask = CMIC_MASK_UNICODE;
    info.hwnd = owner_;
    info.lpVerb = verb;
    info.lpVerbW = verbW;
    info.nShow = show;
    // An empty directory leaves both fields null, so the handler chooses its own.
    if (!directory.empty()) {
        info.lpDirectory = folderA.c_str();
        info.lpDirectoryW = folderW.c_str();
    }
    return SUCCEEDED(menu_->InvokeCommand(reinterpret_cast<LPCMINVOKECOMMANDINFO>(&info)));
}

bool TShellContextMenu::Invoke(int command, int show, const std::string& directory) {
    if (command < int(kFirstCommand))
        return false;
    // The offset travels as an integer in the verb pointer, which InvokeCommand reads as a command
    // offset instead of a string.
    const auto offset = reinterpret_cast<LPCSTR>(UINT_PTR(command - kFirstCommand));
    return InvokeInfo(offset, reinterpret_cast<LPCWSTR>(offset), show, directory);
}

bool TShellContextMenu::InvokeVerb(const std::string& verb, int show, const std::string& directory) {
    const std::wstring verbW = Widen(verb);
    return InvokeInfo(verb.c_str(), verbW.c_str(), show, directory);
}

bool ExecuteShellItem(LPCITEMIDLIST absolute, HWND owner, int show) {
    if (!absolute)
        return false;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // With SEE_MASK_FLAG_NO_UI the platform shows no error dialogs; failure shows only in the
    // result.
    info.fMask = SEE_MASK_IDLIST | SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpIDList = const_cast<LPITEMIDLIST>(absolute);
    info.nShow = show;
    return ShellExecuteExW(&info) != FALSE;
}

} // namespace vk
