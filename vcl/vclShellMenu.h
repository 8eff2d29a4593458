#pragma once
// The shell's context menu of one item: shown at a point and the chosen
// command run, or a verb ("open", "properties") run without showing it.

#include "vcl/vclShell.h"

#include <string>

namespace vk {

class TShellContextMenu {
public:
    // The menu of item (relative) in folder; Valid() is false when the shell has none.
    TShellContextMenu(IShellFolder* folder, LPCITEMIDLIST item, HWND owner);
    TShellContextMenu(const TShellContextMenu&) = delete;
    TShellContextMenu& operator=(const TShellContextMenu&) = delete;
    ~TShellContextMenu();

    bool Valid() const { return static_cast<bool>(menu_); }
    // Shows the menu at a screen point; the chosen command's id, or 0.
    int Track(POINT screen);
    // The language-independent verb of a command ("rename", "delete", ...), or empty.
    std::string Verb(int command);
    // Runs a command, or a verb by name; in directory as the current folder when given.
    bool Invoke(int command, int show = SW_SHOWNORMAL, const std::string& directory = {});
    bool InvokeVerb(const std::string& verb, int show = SW_SHOWNORMAL, const std::string& directory = {});

private:
    bool InvokeInfo(LPCSTR verb, LPCWSTR verbW, int show, const std::string& directory);
    TComPtr<IContextMenu> menu_;
    HMENU popup_ = nullptr;
    HWND owner_;
};

// Runs an item with the shell as a double click would; show is SW_*.
bool ExecuteShellItem(LPCITEMIDLIST absolute, HWND owner, int show);

} // namespace vk
