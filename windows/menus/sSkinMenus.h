#pragma once
// The menu painter: the skin manager's one object that turns the menus of
// skinned forms into owner-drawn menus measured and painted from the skin
// ("MENUITEM" items over the "MAINMENU" popup, "DIVIDERV" separators, the
// extra line at a popup's left), and that wraps the popup menu windows so
// their borders show the skin too.

#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclListBox.h"
#include "vcl/vclMenus.h"
#include "windows/menus/vkMenuItemPaint.h"
#include "windows/wrappers/vkMainWnd.h"

#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <vector>

namespace vk {

class RoZiroVudediz;
class TCustomForm;

using TsMenuManagerDrawItemEvent =
    std::function<void(TObject* sender, TCanvas& canvas, TRect rect, TOwnerDrawState state, TsMenuItemType type)>;

class TsSkinableMenus final : public TPersistent, public IvkMenuPainter {
    VK_CLASS(TsSkinableMenus, TPersistent)
public:
    explicit TsSkinableMenus(RoZiroVudediz* owner);
    ~TsSkinableMenus() override;

    // ---- published
    TAlignment Alignment = TAlignment::taLeftJustify;
    int BevelWidth = 0;
    int BorderWidth = 3;
    TFont CaptionFont;
    int Margin = 2;
    int Spacing = 8;
    TsMenuManagerDrawItemEvent OnDrawItem;
    // The border width of the skin's "MAINMENU" border image.
    int SkinBorderWidth() const;

    RoZiroVudediz* Owner() const;
    // The skin is there and its manager active.
    bool Active() const;

    // ---- preparing menus: owner drawing with this painter's handlers (on),
    // or the component layer's own drawing again (off)
    void PrepareMainMenu(TMainMenu* menu, bool on);
    void PrepareMenuItem(TMenuItem* item, bool on);
    void PreparePopupMenu(TPopupMenu* menu, bool on);
    // An item in no menu of the component layer, shown in a native menu.
    void PrepareLooseItem(TMenuItem* item, bool on);
    // The main menu and every popup menu a form owns.
    void PrepareFormMenus(TCustomForm* form, bool on);
    // Items added to a prepared menu since get the handlers too (a menu
    // about to drop down).
    void HookNewItems(TMenu* menu);

    // ---- the items' handlers
    void MeasureItem(TMenuItem* item, TCanvas& canvas, int& width, int& height);
    void AdvancedDrawItem(TMenuItem* item, TCanvas& canvas, const TRect& rect, TOwnerDrawState state);

    // The picture behind the popup window showing items of first's menu.
    const TvkBitmap* PopupBackground(TMenuItem* first, TSize size);
    // The same for a popup whose items are not the component layer's.
    const TvkBitmap* PopupBackground(HWND popup);
    void ClearCache();
    // The skin changed: caches dropped, popups repainted.
    void RefreshAfterSkinChange();
    // The extra line of the popup whose first item this is (asked once).
    const TvkExtraLine& ExtraLineOf(TMenuItem* first);
    int PopupWrapperCount() const;

    // ---- IvkMenuPainter
    void ResetBorderWidth() override;
    void SkinPopupOf(TMenuItem* item) override;
    void SkinPopupWindow(HWND popup) override;
    void ReskinPopups() override;
    void PreparePopup(TPopupMenu* menu) override;

private:
    TvkMenuPaintRules Rules() const;
    void Hook(TMenuItem* item, bool on);
    void HookOne(TMenuItem* item, bool on);
    bool HookedAny(const TMenu* menu) const;
    void DropGoneWrappers();

    std::map<UINT, TvkExtraLine> extraLines_; // by the first item's command
    std::map<UINT, TvkBitmap> backgrounds_;
    std::map<HWND, TvkBitmap> foreignBackgrounds_;
    std::vector<TvkWrapperPtr> popups_;
    std::vector<TMenuItem*> postedItems_; // popups asked to paint once their window shows
    std::set<UINT> hooked_; // the items whose handlers are this painter's, by command
};

// The process's painter, registered with the manager links on first use.
TsSkinableMenus& SkinableMenus();

// Item kind of a menu item: an item of a form's menu bar, a separator, or a
// popup item.
TsMenuItemType MenuItemTypeOf(const TMenuItem* item);

} // namespace vk
