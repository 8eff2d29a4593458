/*
 * Builds the gallery's skinned-menus tab: a plain host sheet holding a skinned page control with
 * one page, a button that drops a popup menu, and, when the page's parent form is the gallery
 * form, buttons that open a window with a menu bar and the MDI window. FillEditItems gives the
 * popup and the menu bar's Edit menu the same items, and MakeToggle and MakeRadio attach the click
 * handlers that change their check marks. With openMenu set, a timer opens the menu-bar window
 * after start and asks it to drop its Edit menu.
 */
#include "apps/gallery/vkGalleryMenus.h"
#include "apps/gallery/vkGalleryForm.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/buttons/sButton.h"
#include "controls/panels/sLabel.h"
#include "controls/tabs/sPageControl.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclMenus.h"
#include "vcl/vclTimer.h"
#include "windows/menus/sSkinMenus.h"
#include "windows/provider/sSkinProvider.h"

#include <memory>
#include <string>

namespace vk {
namespace {

// The item is owned by owner, so it is freed with it, and it is appended to parent; a picture of
// -1 leaves it without an image, and a caption of "-" makes a separator line.
TMenuItem* Item(TComponent* owner, TMenuItem* parent, const char* caption, int picture = -1) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->SetImageIndex(picture);
    parent->Add(item);
    return item;
}

// Check items that toggle, radio items that choose one of their group.
void MakeToggle(TMenuItem* item) {
    // Each click inverts the check mark; the handler holds the item's own pointer, so it lives
    // exactly as long as the item.
    item->OnClick = [item](TObject*) { item->SetChecked(!item->Checked()); };
}
// Radio items sharing a group index form one choice, so checking one clears the others in that
// group.
void MakeRadio(TMenuItem* item, int group) {
    item->SetRadioItem(true);
    item->SetGroupIndex(group);
    item->OnClick = [item](TObject*) { item->SetChecked(true); };
}

// The items every menu of the page shows: pictures, a sub-menu, checks, radios, a disabled item.
void FillEditItems(TComponent* owner, TMenuItem* edit) {
    Item(owner, edit, "&Undo", 4)->SetShortCut(ShortCut('Z', ssCtrl));
    Item(owner, edit, "-");
    Item(owner, edit, "Cu&t", 3)->SetShortCut(ShortCut('X', ssCtrl));
    Item(owner, edit, "&Copy", 2)->SetShortCut(ShortCut('C', ssCtrl));
    Item(owner, edit, "&Paste", 0)->SetEnabled(false);
    Item(owner, edit, "-");
    auto* wrap = Item(owner, edit, "&Word wrap");
    MakeToggle(wrap);
    wrap->SetChecked(true);
    auto* ruler = Item(owner, edit, "Show &ruler");
    MakeToggle(ruler);
    Item(owner, edit, "-");
    auto* zoom = Item(owner, edit, "&Zoom", 1);
    // The zoom sizes become a sub-menu by being added to the Zoom item; only the item whose
    // caption equals "&100 %" starts checked, and the comparison is by content, not by pointer.
    for (const char* size : {"&50 %", "&100 %", "&200 %"}) {
        auto* item = Item(owner, zoom, size);
        MakeRadio(item, 1);
        item->SetChecked(std::string(size) == "&100 %");
    }
}

// A window of its own whose menu bar the form's provider skins.
TForm* OpenMenuWindow(TGalleryForm& owner) {
    // The window is owned by the gallery form, not by the tab page, so it outlives the page and
    // each click opens a new one, offset 120 pixels from the form's corner.
    auto* window = new TForm(&owner);
    window->SetCaption("Skinned menu bar");
    window->SetBounds(owner.Left() + 120, owner.Top() + 120, 420, 240);
    auto* bar = new TMainMenu(window);
    // Sharing the form's picture list keeps the image indexes the same here as in the popup.
    bar->SetImages(owner.Pictures);
    auto* file = Item(window, &bar->Items(), "&File");
    Item(window, file, "&New", 2);
    Item(window, file, "&Open...", 0);
    Item(window, file, "-");
    Item(window, file, "&Close")->OnClick = [window](TObject*) { window->Close(); };
    FillEditItems(window, Item(window, &bar->Items(), "&Edit"));
    auto* view = Item(window, &bar->Items(), "&View");
    for (const char* caption : {"&Icons", "&List", "&Details"})
        MakeRadio(Item(window, view, caption), 2);
    // The View items use group 2, apart from the zoom group 1, so choosing a view leaves the zoom
    // check alone; index 1 is "&List".
    view->Items(1)->SetChecked(true);
    Item(window, &bar->Items(), "&Help");
    window->SetMenu(bar);
    new TsSkinProvider(window);
    Put<TsLabel>(window, 12, 12, 380, 20, "The bar and its menus are painted from the skin.");
    window->Show();
    return window;
}

} // namespace

TTabSheet* AddSkinnedMenusPage(TPageControl& pages, bool openMenu) {
    auto* host = new TTabSheet(&pages);
    host->SetCaption("Skinned menus and MDI");
    host->SetPageControl(&pages);
    auto* frame = new TsPageControl(host);
    frame->SetParent(host);
    frame->SetAlign(TAlign::alClient);
    auto* page = new TsTabSheet(frame);
    page->SetCaption("Menus, frames and MDI windows");
    page->SetPageControl(frame);
    // The cast yields null when the parent form is missing or is not the gallery form; then only
    // the popup button is made.
    auto* owner = dynamic_cast<TGalleryForm*>(GetParentForm(&pages));

    // The popup's extra line names the gallery.
    if (RoZiroVudediz* manager = DefaultManager()) {
        // The manager is global, and each call assigns the extra-line handler again, replacing any
        // earlier one; it sets only the caption.
        manager->MenuSupport.UseExtraLine = true;
        manager->OnGetMenuExtraLineData = [](TMenuItem*, std::string&, std::string& caption, TBitmap*&, bool&) {
            caption = "Vesperkit";
        };
    }
    auto* popup = new TPopupMenu(page);
    if (owner)
        popup->SetImages(owner->Pictures);
    FillEditItems(page, &popup->Items());
    auto* popupButton = Put<TsButton>(page, 12, 12, 200, 28, "A popup menu (click or right-click)");
    popupButton->SetPopupMenu(popup);
    popupButton->OnClick = [popupButton, popup](TObject*) {
        // The point (0, Height) is the button's lower-left corner; converted to screen coordinates
        // it drops the menu just below the button.
        POINT p{0, popupButton->Height()};
        ClientToScreen(popupButton->Handle(), &p);
        SkinableMenus().PreparePopup(popup);
        popup->Popup(p.x, p.y);
    };
    // The other two buttons need the gallery form for its pictures and windows.
    if (!owner)
        return host;
    auto* menuButton = Put<TsButton>(page, 12, 48, 200, 28, "A window with a menu bar");
    menuButton->OnClick = [owner](TObject*) { OpenMenuWindow(*owner); };
    auto* mdiButton = Put<TsButton>(page, 12, 84, 200, 28, "The MDI window, three children");
    mdiButton->OnClick = [owner](TObject*) {
        TForm* mdi = OpenMDIWindow(*owner);
        new TsSkinProvider(mdi);
        // Only the children present when the window returns get a skin provider here.
        for (int i = 0; i < mdi->MDIChildCount(); ++i)
            new TsSkinProvider(mdi->MDIChildren(i));
    };
    if (openMenu) {
        // Once the loop runs: the window opens and its Edit menu drops.
        auto* opener = new TTimer(page);
        // The first tick disables the timer, so it fires once. WM_SYSCOMMAND with SC_KEYMENU and
        // 'e' acts like Alt+E and drops the menu whose mnemonic is E, which needs the window in
        // the foreground first.
        opener->SetInterval(600);
        opener->SetOnTimer([owner, opener](TObject*) {
            opener->SetEnabled(false);
            TForm* window = OpenMenuWindow(*owner);
            SetForegroundWindow(window->Handle());
            PostMessageW(window->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'e');
        });
        opener->SetEnabled(true);
    }
    return host;
}

} // namespace vk
