#pragma once
// Menus: items with captions, shortcuts, check marks, radio groups, breaks,
// owner drawing; the main menu of a form and popup menus.

#include "vcl/vclComponent.h"
#include "vcl/vclGraphics.h"
#include "paint/vkBitmap.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk {

class TMenu;
class TImageList;
class TBasicAction;
class TActionLink;

// Key code in the low byte; scShift, scCtrl, scAlt above it.
using TShortCut = WORD;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(WORD key, unsigned shift);
std::string ShortCutToText(TShortCut shortCut);

enum class TMenuBreak { mbNone, mbBreak, mbBarBreak };

using TMenuDrawItemEvent = std::function<void(TObject*, TCanvas&, const TRect&, bool selected)>;
using TMenuMeasureItemEvent = std::function<void(TObject*, TCanvas&, int& width, int& height)>;
// state: the odXxx flags of an owner-drawn item (odSelected, odDisabled,
// odChecked, odDefault, ...).
using TMenuAdvancedDrawItemEvent = std::function<void(TObject*, TCanvas&, const TRect&, unsigned state)>;

class TMenuItem : public TComponent {
    VK_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // ---- tree
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    TMenuItem* ParentItem() const { return parent_; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    void Clear();
    TMenu* GetParentMenu() const;

    // ---- properties
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool IsLine() const { return caption_ == "-"; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    bool Checked() const { return checked_; }
    // A radio item unchecks the other radio items of its group index.
    void SetChecked(bool checked);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    TMenuBreak Break() const { return break_; }
    void SetBreak(TMenuBreak value);
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    // Told after every change of the item's own properties, in a menu or not
    // (a tool button linked to the item follows it this way). One owner may
    // hold several handlers; they go together.
    void AddChangeHandler(TObject* owner, TNotifyEvent handler);
    void RemoveChangeHandlers(TObject* owner);

    UINT Command() const { return command_; }
    // The item that carries a command id, in this program.
    static TMenuItem* FromCommand(UINT command);
    static TMenuItem* FromItemData(ULONG_PTR data) { return FromCommand(UINT(data)); }
    // The native submenu of an item with children.
    HMENU Handle();

    // Runs OnClick when assigned, else the linked action.
    virtual void Click();
    // Caption, checked, enabled, visible, shortcut, hint, image and group follow the action.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    void InitiateAction();
    void DrawItem(const DRAWITEMSTRUCT& item);
    void MeasureItem(MEASUREITEMSTRUCT& item);
    // Finds the item whose shortcut matches, searching the whole subtree.
    TMenuItem* FindByShortCut(TShortCut shortCut);

    TNotifyEvent OnClick;
    TMenuDrawItemEvent OnDrawItem;
    TMenuMeasureItemEvent OnMeasureItem;
    // Takes the place of OnDrawItem when both are set.
    TMenuAdvancedDrawItemEvent OnAdvancedDrawItem;

protected:
    void Changed();

private:
    friend class TMenu;
    void AppendTo(HMENU menu, bool ownerDraw);
    void DestroyHandle();
    // Frees the items' menu pictures; only once no native menu shows them.
    void ReleasePictures();
    bool IsOwnerDrawn() const;

    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    TMenu* menu_ = nullptr; // set on the root item
    std::string caption_;
    std::string hint_;
    std::vector<std::pair<TObject*, TNotifyEvent>> changeHandlers_;
    TShortCut shortCut_ = 0;
    bool checked_ = false, radioItem_ = false, default_ = false, enabled_ = true, visible_ = true;
    int groupIndex_ = 0;
    int imageIndex_ = -1;
    TMenuBreak break_ = TMenuBreak::mbNone;
    UINT command_ = 0;
    HMENU handle_ = nullptr;
    TvkBitmap picture_; // shown by the native menu item
    std::unique_ptr<TActionLink> actionLink_;
};

class TMenu : public TComponent {
    VK_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    TMenuItem& Items() { return *items_; }
    HMENU Handle();
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    // Runs the click of the item with this command id (its own or a merged
    // menu's); false when none.
    bool DispatchCommand(UINT command);
    bool IsShortCut(WORD key, unsigned shift);
    // Rebuilds the native menu after a change of any item.
    virtual void MenuChanged();

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual HMENU CreateMenuHandle() = 0;
    void DestroyHandle();
    // The items the native menu shows at its top level, in order.
    virtual std::vector<TMenuItem*> TopItems();
    // A menu whose items show in this one, or nullptr.
    virtual TMenu* MergedMenu() const { return nullptr; }

private:
    TMenuItem* items_;
    HMENU handle_ = nullptr;
    bool ownerDraw_ = false;
    TImageList* images_ = nullptr;
};

class TWinControl;

class TMainMenu : public TMenu {
    VK_CLASS(TMainMenu, TMenu)
public:
    using TMenu::TMenu;
    // The window showing this menu bar, set by its form.
    void SetWindow(HWND window) { window_ = window; }
    // The MDI client of that window and the item whose submenu lists the
    // MDI children: the bar is handed to the client, which adds the window
    // list and, for a maximized child, the child's buttons.
    void SetMDIClient(HWND client, TMenuItem* windowMenu);
    void MenuChanged() override;

    // Shows the top-level items of menu in this bar: an item of it replaces
    // the items of the same GroupIndex, the others go in GroupIndex order.
    void Merge(TMainMenu* menu);
    // Takes the merged items out again, if menu is the one merged.
    void Unmerge(TMainMenu* menu);
    TMainMenu* Merged() const { return merged_; }
    // A form whose menu merges hands it to the main form's menu while it is
    // active (MDI children always merge into their frame's menu).
    bool AutoMerge() const { return autoMerge_; }
    void SetAutoMerge(bool value) { autoMerge_ = value; }

protected:
    HMENU CreateMenuHandle() override { return CreateMenu(); }
    std::vector<TMenuItem*> TopItems() override;
    TMenu* MergedMenu() const override { return merged_; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    void InstallInMDIClient();

    HWND window_ = nullptr;
    HWND mdiClient_ = nullptr;
    TMenuItem* windowMenu_ = nullptr;
    TMainMenu* merged_ = nullptr;
    bool autoMerge_ = false;
};

enum class TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu {
    VK_CLASS(TPopupMenu, TMenu)
public:
    using TMenu::TMenu;
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool value) { autoPopup_ = value; }
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component) { popupComponent_ = component; }
    TPopupAlignment Alignment = TPopupAlignment::paLeft;
    // Shows the menu at a screen point and runs the chosen item's click.
    virtual void Popup(int x, int y);
    TNotifyEvent OnPopup;

protected:
    HMENU CreateMenuHandle() override { return CreatePopupMenu(); }

private:
    bool autoPopup_ = true;
    TComponent* popupComponent_ = nullptr;
};

} // namespace vk
