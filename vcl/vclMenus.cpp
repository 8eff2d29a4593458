/*
 * Menu items form a tree, and each item takes a command id from a pool shared by the whole
 * process; WM_COMMAND and owner-draw messages map back to items through that pool. Native menus
 * are built from the tree only when Handle is asked for. Any property change goes through Changed
 * to the root's TMenu, which destroys the native menu, so the next Handle rebuilds it. A main menu
 * can merge another main menu's top items by group index and keeps its window's menu bar and MDI
 * client in step. A popup menu tracks the native menu and dispatches the returned command through
 * itself.
 */
#include "vcl/vclMenus.h"

#include "vcl/vclActions.h"
#include "vcl/vclApplication.h"
#include "vcl/vclImageList.h"
#include "vcl/vclListBox.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <map>

namespace vk {
namespace {

// Command ids of menu items: WM_COMMAND and owner-draw messages carry the
// id, which is looked up here rather than trusted as a pointer.
struct TCommandPool {
    // Holds only live items: each item enters in its constructor and leaves in its destructor.
    std::map<UINT, TMenuItem*> items;
    UINT next = 100;
    UINT Allocate(TMenuItem* item) {
        // Ids run from 100 and wrap back to 100 past 0xFFF0, skipping ids in use and 0 (which
        // TrackPopupMenuEx returns for no choice).
        while (items.count(next) || next == 0)
            next = next >= 0xFFF0 ? 100 : next + 1;
        items[next] = item;
        // Returns the id just taken and moves the cursor past it.
        return next++;
    }
};

TCommandPool& Commands() {
    // Never destroyed: menu items held by the application's forms leave it
    // while the process ends, after the statics made later than the first
    // item are gone.
    static TCommandPool& pool = *new TCommandPool;
    return pool;
}

} // namespace

TShortCut ShortCut(WORD key, unsigned shift) {
    // The low byte is the virtual key; shift bit 1 is Shift, 4 is Ctrl, 2 is Alt. ShortCut('S', 4)
    // gives 'S' | scCtrl.
    TShortCut s = key & 0xFF;
    if (shift & 1) s |= scShift;
    if (shift & 4) s |= scCtrl;
    if (shift & 2) s |= scAlt;
    return s;
}

std::string ShortCutToText(TShortCut shortCut) {
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    const WORD key = shortCut & 0xFF;
    // Virtual key codes for digits and letters are their ASCII characters.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return text + char(key);
    // VK_F5 gives "F5".
    if (key >= VK_F1 && key <= VK_F24)
        return text + "F" + std::to_string(key - VK_F1 + 1);
    static const std::map<WORD, const char*> kNames = {
        {VK_BACK, "BkSp"}, {VK_TAB, "Tab"}, {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
        {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_END, "End"}, {VK_HOME, "Home"}, {VK_LEFT, "Left"},
        {VK_UP, "Up"}, {VK_RIGHT, "Right"}, {VK_DOWN, "Down"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"}};
    auto it = kNames.find(key);
    // A key outside these lists gives an empty string, even with modifiers set.
    return it == kNames.end() ? std::string() : text + it->second;
}

// ------------------------------------------------------------------ TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) { command_ = Commands().Allocate(this); }

TMenuItem::~TMenuItem() {
    Destroying();
    // Each child's destructor removes it from items_ through parent_->Remove, so back() is a new
    // child on every pass.
    while (!items_.empty())
        delete items_.back();
    if (parent_)
        parent_->Remove(this);
    DestroyHandle();
    // The id is released last, so FromCommand returns null for it from then on.
    Commands().items.erase(command_);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    // An item hangs in one parent only; inserting it detaches it from its old one first.
    if (item->parent_)
        item->parent_->Remove(item);
    // Out-of-range indexes are clamped: -5 inserts first, anything past Count appends.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    // Removing an item that is not a child does nothing and sends no change.
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
    Changed();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Clear() {
    while (!items_.empty())
        delete items_.back();
}

TMenu* TMenuItem::GetParentMenu() const {
    // Only the root item has menu_ set, by the TMenu constructor; an item in a detached tree gets
    // that root's menu_.
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->menu_;
}

void TMenuItem::Changed() {
    // No change is passed on while the item is being destroyed or loaded.
    if (HasState(csDestroying | csLoading))
        return;
    if (TMenu* menu = GetParentMenu())
        menu->MenuChanged();
    // A handler may remove itself or others: each is looked up again before it runs.
    const auto handlers = changeHandlers_;
    for (const auto& [owner, handler] : handlers) {
        const bool stillThere = std::any_of(changeHandlers_.begin(), changeHandlers_.end(),
                                            [o = owner](const auto& h) { return h.first == o; });
        if (stillThere && handler)
            handler(this);
    }
}

void TMenuItem::AddChangeHandler(TObject* owner, TNotifyEvent handler) {
    changeHandlers_.emplace_back(owner, std::move(handler));
}

void TMenuItem::RemoveChangeHandlers(TObject* owner) {
    // Removes every handler registered with that owner.
    std::erase_if(changeHandlers_, [owner](const auto& h) { return h.first == owner; });
}

void TMenuItem::SetHint(const std::string& hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    Changed();
}

void TMenuItem::SetCaption(const std::string& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    if (shortCut == shortCut_)
        return;
    shortCut_ = shortCut;
    Changed();
}

void TMenuItem::SetChecked(bool checked) {
    if (checked == checked_)
        return;
    checked_ = checked;
    // Checking a radio item unchecks the radio siblings in the same group. Their flags are set
    // directly, so only this item's Changed runs, and that rebuilds the whole menu anyway.
    if (checked && radioItem_ && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
                sibling->checked_ = false;
    Changed();
}

void TMenuItem::SetRadioItem(bool value) {
    if (value == radioItem_)
        return;
    radioItem_ = value;
    // A checked item that becomes a radio item is reset and checked again, so SetChecked unchecks
    // the rest of its group.
    if (checked_ && value) {
        checked_ = false;
        SetChecked(true);
    }
    Changed();
}

void TMenuItem::SetGroupIndex(int index) {
    if (index == groupIndex_)
        return;
    groupIndex_ = index;
    Changed();
}

void TMenuItem::SetBreak(TMenuBreak value) {
    if (value == break_)
        return;
    break_ = value;
    Changed();
}

void TMenuItem::SetDefault(bool value) {
    if (value == default_)
        return;
    default_ = value;
    // At most one default among siblings: the others are cleared directly, without their own
    // Changed.
    if (value && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this)
                sibling->default_ = false;
    Changed();
}

void TMenuItem::SetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    Changed();
}

void TMenuItem::SetVisible(bool value) {
    if (value == visible_)
        return;
    visible_ = value;
    Changed();
}

void TMenuItem::SetImageIndex(int index) {
    if (index == imageIndex_)
        return;
    imageIndex_ = index;
    Changed();
}

// Returns null for an id not in the pool, such as that of a destroyed item.
TMenuItem* TMenuItem::FromCommand(UINT command) {
    auto& items = Commands().items;
    auto it = items.find(command);
    return it == items.end() ? nullptr : it->second;
}

bool TMenuItem::IsOwnerDrawn() const {
    TMenu* menu = GetParentMenu();
    // Owner-drawn when the whole menu is, or when the item has its own draw handler.
    return (menu && menu->OwnerDraw()) || OnDrawItem || OnAdvancedDrawItem;
}

void TMenuItem::DestroyHandle() {
    if (handle_) {
        // Submenus are destroyed with the menu they hang in; only a root owns one.
        if (!parent_)
            DestroyMenu(handle_);
        handle_ = nullptr;
    }
    // Recurses so that no item in the subtree keeps a stale handle.
    for (TMenuItem* item : items_)
        item->DestroyHandle();
}

void TMenuItem::ReleasePictures() {
    // Sizing the picture to zero releases its bitmap.
    picture_.SetSize(0, 0);
    for (TMenuItem* item : items_)
        item->ReleasePictures();
}

HMENU TMenuItem::Handle() {
    if (!handle_) {
        // Builds this item's own popup from its children, owner-drawn if the parent menu is.
        handle_ = CreatePopupMenu();
        const bool ownerDraw = GetParentMenu() && GetParentMenu()->OwnerDraw();
        for (TMenuItem* item : items_)
            item->AppendTo(handle_, ownerDraw);
    }
    return handle_;
}

void TMenuItem::AppendTo(HMENU menu, bool ownerDraw) {
    // Hidden items are left out, and so are their children.
    if (!visible_)
        return;
    std::wstring text = Widen(caption_);
    if (shortCut_)
        text += L"\t" + Widen(ShortCutToText(shortCut_));
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_DATA;
    info.wID = command_;
    // The item data also carries the command id, so owner-draw messages can find the item through
    // FromCommand.
    info.dwItemData = command_;
    if (IsLine()) {
        info.fType = MFT_SEPARATOR;
    } else {
        info.fMask |= MIIM_STRING;
        info.dwTypeData = text.data();
        info.fType = MFT_STRING;
    }
    if (ownerDraw || OnDrawItem || OnAdvancedDrawItem)
        info.fType |= MFT_OWNERDRAW;
    if (radioItem_)
        info.fType |= MFT_RADIOCHECK;
    if (break_ == TMenuBreak::mbBreak)
        info.fType |= MFT_MENUBREAK;
    else if (break_ == TMenuBreak::mbBarBreak)
        info.fType |= MFT_MENUBARBREAK;
    info.fState = (checked_ ? MFS_CHECKED : 0) | (enabled_ ? 0 : MFS_DISABLED) | (default_ ? MFS_DEFAULT : 0);
    // The menu's picture: a premultiplied 32-bit bitmap the item keeps while
    // the native menu lives (the menu only borrows it).
    TMenu* owner = GetParentMenu();
    // The previous picture is dropped each time the item is appended.
    picture_.SetSize(0, 0);
    // Only for a non-separator, non-owner-drawn item whose menu has an image list, with a
    // non-negative index, and only when the list yields a bitmap for the enabled or disabled look.
    if (!IsLine() && !(info.fType & MFT_OWNERDRAW) && owner && owner->Images() && imageIndex_ >= 0 &&
        owner->Images()->GetPremultiplied(imageIndex_, picture_, enabled_)) {
        info.fMask |= MIIM_BITMAP;
        info.hbmpItem = static_cast<HBITMAP>(picture_.NativeHandle());
    }
    if (!items_.empty()) {
        info.fMask |= MIIM_SUBMENU;
        // The submenu is made fresh on each append and kept in handle_; it is freed with the menu
        // it hangs in.
        handle_ = CreatePopupMenu();
        for (TMenuItem* item : items_)
            item->AppendTo(handle_, ownerDraw);
        info.hSubMenu = handle_;
    }
    // Appended after the items already in the menu.
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
}

void TMenuItem::Click() {
    // A disabled item ignores clicks; OnClick takes precedence over the action.
    if (!enabled_)
        return;
    if (OnClick)
        OnClick(this);
    else if (actionLink_)
        actionLink_->Execute();
}

namespace {

// Forwards the action's property pushes to the item's setters, each of which ends in Changed.
class TMenuActionLink : public TActionLink {
public:
    explicit TMenuActionLink(TMenuItem& client) : client_(client) {}
    void SetCaption(const std::string& caption) override { client_.SetCaption(caption); }
    void SetEnabled(bool value) override { client_.SetEnabled(value); }
    void SetChecked(bool value) override { client_.SetChecked(value); }
    void SetVisible(bool value) override { client_.SetVisible(value); }
    void SetHint(const std::string& hint) override { client_.SetHint(hint); }
    void SetShortCut(TShortCut shortCut) override { client_.SetShortCut(shortCut); }
    void SetImageIndex(int index) override { client_.SetImageIndex(index); }
    void SetGroupIndex(int index) override { client_.SetGroupIndex(index); }

private:
    TMenuItem& client_;
};

} // namespace

TBasicAction* TMenuItem::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* action) {
    // A null action drops the link altogether.
    if (!action) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_)
        actionLink_ = std::make_unique<TMenuActionLink>(*this);
    actionLink_->SetAction(action);
}

void TMenuItem::InitiateAction() {
    if (actionLink_)
        actionLink_->Update();
}

TMenuItem* TMenuItem::FindByShortCut(TShortCut shortCut) {
    // Searched depth-first, parent before children; the first visible, enabled match wins. A
    // disabled item does not stop the search of its children.
    if (shortCut_ == shortCut && visible_ && enabled_)
        return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindByShortCut(shortCut))
            return found;
    return nullptr;
}

void TMenuItem::DrawItem(const DRAWITEMSTRUCT& item) {
    TCanvas canvas;
    TSavedDC saved(item.hDC);
    canvas.SetHandle(item.hDC);
    const TRect rect = Rect(item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The advanced handler takes precedence over the simple one; default drawing runs only without
    // both.
    if (OnAdvancedDrawItem) {
        OnAdvancedDrawItem(this, canvas, rect, OwnerDrawState(item.itemState));
    } else if (OnDrawItem) {
        OnDrawItem(this, canvas, rect, selected);
    } else {
        canvas.Brush().SetColor(selected ? clHighlight : clMenu);
        canvas.FillRect(rect);
        canvas.Font().SetColor(!enabled_ ? clGrayText : selected ? clHighlightText : clMenuText);
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        if (IsLine()) {
            canvas.Pen().SetColor(clBtnShadow);
            // A separator is a line across the vertical middle, 2 pixels in from each side.
            const int y = (rect.Top + rect.Bottom) / 2;
            canvas.MoveTo(rect.Left + 2, y);
            canvas.LineTo(rect.Right - 2, y);
        } else {
            // The text starts after the check mark column plus 4 pixels.
            TRect text = Rect(rect.Left + GetSystemMetrics(SM_CXMENUCHECK) + 4, rect.Top, rect.Right - 4, rect.Bottom);
            canvas.TextRect(text, caption_, DT_SINGLELINE | DT_VCENTER);
            if (shortCut_)
                canvas.TextRect(text, ShortCutToText(shortCut_), DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
            if (checked_) {
                TRect mark = Rect(rect.Left + 2, rect.Top, rect.Left + GetSystemMetrics(SM_CXMENUCHECK) + 2,
                                  rect.Bottom);
                canvas.TextRect(mark, radioItem_ ? "\xE2\x97\x8F" : "\xE2\x9C\x93",
                                DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            }
        }
    }
    // The canvas lets go of the DC before the DC's owner ends.
    canvas.SetHandle(nullptr);
}

void TMenuItem::MeasureItem(MEASUREITEMSTRUCT& item) {
    TCanvas canvas;
    TMemoryDC dc;
    canvas.SetHandle(dc.Get());
    int width = 0, height = 0;
    if (IsLine()) {
        // A separator is half a menu row high.
        height = GetSystemMetrics(SM_CYMENU) / 2;
    } else {
        TSize size = canvas.TextExtent(caption_ + (shortCut_ ? "    " + ShortCutToText(shortCut_) : ""));
        // Caption and shortcut are four spaces apart; for example, text 80 wide and a check column
        // of 15 give 80 + 15 + 12 = 107.
        width = size.cx + GetSystemMetrics(SM_CXMENUCHECK) + 12;
        height = std::max<int>(size.cy + 4, GetSystemMetrics(SM_CYMENU));
    }
    // The handler may change both sizes; negative results are clamped to 0.
    if (OnMeasureItem)
        OnMeasureItem(this, canvas, width, height);
    canvas.SetHandle(nullptr);
    item.itemWidth = UINT(std::max(0, width));
    item.itemHeight = UINT(std::max(0, height));
}

// ------------------------------------------------------------------ TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner) {
    items_ = new TMenuItem(this);
    // Links the root item back to this menu, which GetParentMenu finds from any item.
    items_->menu_ = this;
}

TMenu::~TMenu() {
    Destroying();
    DestroyHandle();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Forgets the image list when it is removed.
    if (operation == TOperation::opRemove && component == static_cast<TComponent*>(images_))
        images_ = nullptr;
}

void TMenu::DestroyHandle() {
    if (handle_) {
        // Destroying the menu destroys every submenu in it: forget them all,
        // then free the pictures no native item shows any more.
        DestroyMenu(handle_);
        handle_ = nullptr;
        for (int i = 0; i < items_->Count(); ++i)
            items_->Items(i)->DestroyHandle();
        items_->ReleasePictures();
    }
}

std::vector<TMenuItem*> TMenu::TopItems() {
    std::vector<TMenuItem*> items;
    for (int i = 0; i < items_->Count(); ++i)
        items.push_back(items_->Items(i));
    return items;
}

HMENU TMenu::Handle() {
    if (!handle_) {
        handle_ = CreateMenuHandle();
        // TopItems is virtual, so a main menu appends its merged items here.
        for (TMenuItem* item : TopItems())
            item->AppendTo(handle_, ownerDraw_);
    }
    return handle_;
}

void TMenu::SetOwnerDraw(bool value) {
    if (value == ownerDraw_)
        return;
    ownerDraw_ = value;
    MenuChanged();
}

void TMenu::SetImages(TImageList* images) {
    images_ = images;
    if (images)
        FreeNotification(static_cast<TComponent*>(images));
    MenuChanged();
}

void TMenu::MenuChanged() {
    // While the menu is being destroyed, the handle is left for the destructor.
    if (!HasState(csDestroying))
        DestroyHandle();
}

bool TMenu::DispatchCommand(UINT command) {
    TMenuItem* item = TMenuItem::FromCommand(command);
    // Only items whose root is this menu or its merged menu are clicked here.
    if (!item || (item->GetParentMenu() != this && (!MergedMenu() || item->GetParentMenu() != MergedMenu())))
        return false;
    item->Click();
    return true;
}

bool TMenu::IsShortCut(WORD key, unsigned shift) {
    TMenuItem* item = items_->FindByShortCut(ShortCut(key, shift));
    // The root item is not a command, so it never counts as a shortcut match.
    if (!item || item == items_)
        return false;
    item->Click();
    return true;
}

void TMainMenu::MenuChanged() {
    // Rebuilding in place is needed only when the window is showing this menu's current handle.
    HMENU old = window_ ? GetMenu(window_) : nullptr;
    if (old && old == Handle()) {
        // Detach first: the window must never show a destroyed menu.
        SetMenu(window_, nullptr);
        TMenu::MenuChanged();
        // Handle builds the new menu, which then goes back to the window, the MDI client and the
        // bar.
        SetMenu(window_, Handle());
        InstallInMDIClient();
        DrawMenuBar(window_);
        return;
    }
    // Otherwise the handle is only dropped and rebuilt on the next Handle.
    TMenu::MenuChanged();
}

void TMainMenu::SetMDIClient(HWND client, TMenuItem* windowMenu) {
    mdiClient_ = client;
    windowMenu_ = windowMenu;
    if (windowMenu)
        FreeNotification(windowMenu);
    InstallInMDIClient();
}

void TMainMenu::InstallInMDIClient() {
    if (!mdiClient_ || !window_ || !IsWindow(mdiClient_))
        return;
    HMENU bar = Handle();
    // The window list goes in the window menu's submenu, once the bar has made it.
    HMENU list = windowMenu_ && windowMenu_->GetParentMenu() && windowMenu_->Count() > 0 ? windowMenu_->Handle() : nullptr;
    SendMessageW(mdiClient_, WM_MDISETMENU, WPARAM(bar), LPARAM(list));
    DrawMenuBar(window_);
}

std::vector<TMenuItem*> TMainMenu::TopItems() {
    std::vector<TMenuItem*> items = TMenu::TopItems();
    if (!merged_)
        return items;
    // TMenu::TopItems is called so that the merged menu's own merge is not brought in.
    const std::vector<TMenuItem*> incoming = merged_->TMenu::TopItems();
    // Own top items sharing a group index with any merged item are replaced. For own groups 0, 1,
    // 5 and incoming 1, 2, the result is 0, 1, 2, 5. The stable sort keeps the order within a
    // group.
    std::erase_if(items, [&](const TMenuItem* own) {
        return std::any_of(incoming.begin(), incoming.end(),
                           [&](const TMenuItem* in) { return in->GroupIndex() == own->GroupIndex(); });
    });
    items.insert(items.end(), incoming.begin(), incoming.end());
    std::stable_sort(items.begin(), items.end(),
                     [](const TMenuItem* a, const TMenuItem* b) { return a->GroupIndex() < b->GroupIndex(); });
    return items;
}

void TMainMenu::Merge(TMainMenu* menu) {
    // Merging this menu or the one already merged does nothing.
    if (menu == merged_ || menu == this)
        return;
    // Stops watching the old merged menu and watches the new one, so its destruction clears
    // merged_.
    if (merged_)
        RemoveFreeNotification(merged_);
    merged_ = menu;
    if (menu)
        FreeNotification(menu);
    MenuChanged();
}

void TMainMenu::Unmerge(TMainMenu* menu) {
    if (menu && menu == merged_)
        Merge(nullptr);
}

void TMainMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    if (component == static_cast<TComponent*>(merged_)) {
        merged_ = nullptr;
        // No rebuild while this menu is itself being destroyed.
        if (!HasState(csDestroying))
            MenuChanged();
    }
    if (component == static_cast<TComponent*>(windowMenu_))
        windowMenu_ = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
    // OnPopup runs before Handle, so any change it makes is in the menu that is shown.
    if (OnPopup)
        OnPopup(this);
    static constexpr UINT kAlign[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
    HWND owner = Application().Handle();
    // Bringing the owner to the front and posting WM_NULL afterwards lets the popup close when the
    // user clicks elsewhere.
    SetForegroundWindow(owner);
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when cancelled, instead of posting
    // WM_COMMAND; kAlign is indexed by Alignment in the order left, right, center.
    const UINT command = UINT(TrackPopupMenuEx(Handle(), kAlign[int(Alignment)] | TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                               x, y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    // Dispatched through this menu, so only this menu's items (or its merged menu's) are clicked.
    if (command)
        DispatchCommand(command);
}

} // namespace vk
