#pragma once
// The skinned system menu of a form: Restore, Move, Size, Minimize,
// Maximize, the application's own items, Close; optionally a first item
// that lists the available skins and switches to the one chosen.

#include "windows/provider/sTitleButtons.h"
#include "vcl/vclMenus.h"

#include <windows.h>

#include <functional>
#include <string>

namespace vk {

class RoZiroVudediz;

class TsSystemMenu : public TPopupMenu {
    VK_CLASS(TsSystemMenu, TPopupMenu)
public:
    // rules: the form's title rules as they are now.
    TsSystemMenu(TComponent* owner, HWND* window, std::function<TvkTitleRules()> rules);

    bool VisibleClose() const { return rules_().VisibleClose; }
    bool VisibleMax() const { return rules_().VisibleMax; }
    bool VisibleMin() const { return rules_().VisibleMin; }
    bool EnabledMax() const { return rules_().EnabledMax; }
    bool EnabledMin() const { return rules_().EnabledMin; }
    bool EnabledRestore() const { return rules_().EnabledRestore; }

    // Clears and reads the window's own system menu again.
    void Rebuild();
    // Visible and enabled items for the form's state now.
    void Refresh();
    // The skin list as the first item (rebuilt each time), or none.
    void UpdateSkinList(RoZiroVudediz* manager, bool show);

    TMenuItem* ItemNamed(const std::string& name) const;

private:
    TMenuItem* AddCommand(const std::string& name, UINT command, const std::string& fallback);
    void Send(UINT command);

    HWND* window_;
    std::function<TvkTitleRules()> rules_;
};

// The skin names a system menu lists, and the name a chosen entry stands for.
std::string SkinNameOfMenuCaption(std::string caption);

} // namespace vk
