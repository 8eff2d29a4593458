/*
 * Builds a popup menu that mirrors a window's Win32 system menu. Rebuild reads captions from the
 * window's real system menu with GetMenuStringW. It adds Restore, Move, Size, Minimize, Maximize
 * and Close items tagged with their SC_ command, and copies the application's own commands between
 * them. Refresh rebuilds when the Close item is missing, then shows and enables the named items
 * from the current title rules. UpdateSkinList puts a submenu of skin names at the top, after
 * removing the previous one and its separator. Standard items send WM_SYSCOMMAND to the window;
 * application items post it.
 */
#include "windows/provider/sSystemMenu.h"

#include "skin/win32/sSkinManager.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <vector>

namespace vk {

namespace {

// Every 20th skin entry after the first starts a new column: indices 20 and 40 get mbBreak, index
// 0 does not.
constexpr int kSkinsPerColumn = 20;
// The skin submenu carries this name, and ItemNamed finds it among the top-level items by it; its
// entries are named this plus their index.
const char* const kSkinListName = "SkinSelectItem";

// The caption of a command in the window's system menu, without its shortcut.
bool SystemCaption(HMENU menu, UINT command, std::string& caption, std::string& shortcut) {
    wchar_t text[256] = {};
    // Fails on a null menu, or when the menu has no string for the command.
    if (!menu || GetMenuStringW(menu, command, text, 255, MF_BYCOMMAND) <= 0)
        return false;
    const std::string full = Narrow(text, int(wcslen(text)));
    // Text after the first tab is the shortcut: "Close\tAlt+F4" gives "Close" and "Alt+F4". With
    // no tab, substr(0, npos) keeps the whole text and the shortcut is empty.
    const auto tab = full.find('\t');
    caption = full.substr(0, tab);
    shortcut = tab == std::string::npos ? std::string() : full.substr(tab + 1);
    return true;
}

// A "-" caption makes the item a separator line.
void AddSeparator(TMenuItem& root, TComponent* owner) {
    auto* line = new TMenuItem(owner);
    line->SetCaption("-");
    root.Add(line);
}

} // namespace

// Strips every accelerator ampersand, then cuts all text after the first "(internal)" but keeps
// the marker: "&Blue (internal) x" becomes "Blue (internal)". The result is compared with the
// manager's SkinName and passed to SetSkinName.
std::string SkinNameOfMenuCaption(std::string caption) {
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    const std::string internal = "(internal)";
    if (const auto at = caption.find(internal); at != std::string::npos)
        caption.erase(at + internal.size());
    return caption;
}

// The handle is read through the pointer at each use, so a handle created or replaced later is
// still followed; rules is called on every Refresh.
TsSystemMenu::TsSystemMenu(TComponent* owner, HWND* window, std::function<TvkTitleRules()> rules)
    : TPopupMenu(owner), window_(window), rules_(std::move(rules)) {
    SetName("SysMenu");
}

TMenuItem* TsSystemMenu::ItemNamed(const std::string& name) const {
    // Searches top-level items only and returns the first match, or null when none has the name.
    auto& root = const_cast<TsSystemMenu*>(this)->Items();
    for (int i = 0; i < root.Count(); ++i)
        if (root.Items(i)->Name() == name)
            return root.Items(i);
    return nullptr;
}

void TsSystemMenu::Send(UINT command) {
    // A synchronous send, skipped when the handle is null or no longer names a window.
    if (*window_ && IsWindow(*window_))
        SendMessageW(*window_, WM_SYSCOMMAND, command, 0);
}

TMenuItem* TsSystemMenu::AddCommand(const std::string& name, UINT command, const std::string& fallback) {
    // With no window, or no string for the command in its system menu, the fallback caption is
    // used.
    HMENU system = *window_ ? GetSystemMenu(*window_, FALSE) : nullptr;
    std::string caption, shortcut;
    if (!SystemCaption(system, command, caption, shortcut))
        caption = fallback;
    auto* item = new TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    // The tag keeps the SC_ command.
    item->SetTag(std::intptr_t(command));
    item->OnClick = [this, command](TObject*) { Send(command); };
    Items().Add(item);
    return item;
}

void TsSystemMenu::Rebuild() {
    Items().Clear();
    AddCommand("vkIR", SC_RESTORE, "Restore");
    AddCommand("vkIM", SC_MOVE, "Move");
    AddCommand("vkIS", SC_SIZE, "Size");
    AddCommand("vkIN", SC_MINIMIZE, "Minimize");
    AddCommand("vkIX", SC_MAXIMIZE, "Maximize");
    AddSeparator(Items(), this);
    // The application's own items (commands below 0xF000) keep their place.
    bool own = false;
    if (HMENU system = *window_ ? GetSystemMenu(*window_, FALSE) : nullptr) {
        for (int i = 0, n = GetMenuItemCount(system); i < n; ++i) {
            const UINT command = GetMenuItemID(system, i);
            // Skips items that open a submenu (id -1), zero ids and the system's own commands,
            // which all lie at 0xF000 and above.
            if (command == UINT(-1) || command == 0 || command >= 0xF000)
                continue;
            std::string caption, shortcut;
            if (!SystemCaption(system, command, caption, shortcut))
                continue;
            auto* item = new TMenuItem(this);
            // Unlike the standard items, these keep their shortcut after a tab.
            item->SetCaption(shortcut.empty() ? caption : caption + "\t" + shortcut);
            item->SetTag(std::intptr_t(command));
            const HWND* window = window_;
            // This lambda captures the handle pointer rather than this, and posts instead of
            // sending.
            item->OnClick = [window, command](TObject*) {
                if (*window && IsWindow(*window))
                    PostMessageW(*window, WM_SYSCOMMAND, command, 0);
            };
            Items().Add(item);
            own = true;
        }
    }
    // The second separator appears only when at least one application item was added, so an empty
    // section never leaves two separators before Close.
    if (own)
        AddSeparator(Items(), this);
    AddCommand("vkIC", SC_CLOSE, "Close");
}

void TsSystemMenu::Refresh() {
    // vkIC is added last, so its absence means the menu was never built or was cleared. Rebuild
    // also drops any skin list, since it clears all items.
    if (!ItemNamed("vkIC"))
        Rebuild();
    const TvkTitleRules r = rules_();
    const auto set = [this](const char* name, bool visible, bool enabled) {
        if (TMenuItem* item = ItemNamed(name)) {
            item->SetVisible(visible);
            item->SetEnabled(enabled);
        }
    };
    set("vkIR", r.RestoreItemVisible, r.EnabledRestore);
    set("vkIM", true, r.MoveItemEnabled);
    set("vkIS", r.SizeItemVisible, r.SizeItemEnabled);
    set("vkIN", r.VisibleMin, r.EnabledMin);
    set("vkIX", r.VisibleMax, r.EnabledMax);
    set("vkIC", r.VisibleClose, true);
}

void TsSystemMenu::UpdateSkinList(RoZiroVudediz* manager, bool show) {
    // A previous list is removed first, so each call leaves at most one list.
    TMenuItem* old = ItemNamed(kSkinListName);
    if (old) {
        // The separator after the list goes with it.
        const int at = Items().IndexOf(old);
        // The list's separator is deleted only when the item right after the list is a line.
        if (at + 1 < Items().Count() && Items().Items(at + 1)->IsLine())
            delete Items().Items(at + 1);
        delete old;
    }
    if (!show || !manager)
        return;
    std::vector<std::string> names;
    manager->ExternalAndInternalSkinNames(names);
    auto* list = new TMenuItem(this);
    list->SetName(kSkinListName);
    list->SetCaption("Available skins");
    // The list goes to index 0 and its separator to index 1, ahead of Restore.
    Items().Insert(0, list);
    auto* line = new TMenuItem(this);
    line->SetCaption("-");
    Items().Insert(1, line);
    const std::string active = manager->SkinName();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* item = new TMenuItem(this);
        item->SetName(std::string(kSkinListName) + std::to_string(i));
        item->SetCaption(names[i]);
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
        if (i > 0 && i % kSkinsPerColumn == 0)
            item->SetBreak(TMenuBreak::mbBreak);
        // Checked when the cleaned caption equals the active skin name; radio items in group 1
        // share one check.
        item->SetChecked(SkinNameOfMenuCaption(names[i]) == active);
        // The skin name is derived from the item's caption at click time, so ampersands are
        // stripped again.
        item->OnClick = [manager, item](TObject*) { manager->SetSkinName(SkinNameOfMenuCaption(item->Caption())); };
        list->Add(item);
    }
}

} // namespace vk
