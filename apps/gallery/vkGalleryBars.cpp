// The gallery page of bars: a cool bar whose bands hold controls, and a
// button that opens an MDI window of three children with a merged menu.
#include "apps/gallery/vkGalleryForm.h"
#include "apps/gallery/vkGalleryPages.h"

#include "vcl/vclButton.h"
#include "vcl/vclComboBox.h"
#include "vcl/vclCoolBar.h"
#include "vcl/vclEdit.h"
#include "vcl/vclLabel.h"
#include "vcl/vclMemo.h"
#include "vcl/vclMenus.h"
#include "vcl/vclPanel.h"
#include "vcl/vclTrackBar.h"

#include <string>

namespace vk {

namespace {

// Makes a menu item owned by owner. groupIndex decides where the item lands when a child's menu
// merges into the frame's bar, and the handler is moved in, so leaving it out gives an item that
// does nothing.
TMenuItem* MenuItem(TComponent* owner, const char* caption, int groupIndex = 0, TNotifyEvent onClick = {}) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->SetGroupIndex(groupIndex);
    item->OnClick = std::move(onClick);
    return item;
}

} // namespace

// Each call makes a new MDI frame owned by the gallery form, placed 60 pixels down and right of
// it, and returns it already shown with three children.
TForm* OpenMDIWindow(TGalleryForm& owner) {
    auto* frame = new TForm(&owner);
    frame->SetCaption("MDI window");
    frame->SetFormStyle(TFormStyle::fsMDIForm);
    frame->SetBounds(owner.Left() + 60, owner.Top() + 60, 560, 400);

    auto* bar = new TMainMenu(frame);
    auto* file = MenuItem(frame, "&File", 0);
    file->Add(MenuItem(frame, "&Close", 0, [frame](TObject*) { frame->Close(); }));
    bar->Items().Add(file);
    // File has group 0 and Window group 9, so the third child's Edit menu, in group 1, merges
    // between them as File, Edit, Window.
    auto* window = MenuItem(frame, "&Window", 9);
    window->Add(MenuItem(frame, "&Cascade", 0, [frame](TObject*) { frame->Cascade(); }));
    window->Add(MenuItem(frame, "&Tile", 0, [frame](TObject*) { frame->Tile(); }));
    bar->Items().Add(window);
    frame->SetMenu(bar);
    // As the window menu, Window gets an entry for each open child, listed under Cascade and Tile.
    frame->SetWindowMenu(window);

    auto* tools = new TPanel(frame);
    tools->SetAlign(TAlign::alTop);
    tools->SetHeight(34);
    tools->SetBevelOuter(TPanelBevel::bvNone);
    tools->SetParent(frame);
    struct Arrange {
        const char* caption;
        std::function<void()> run;
    };
    int x = 6;
    // Buttons step 96 pixels from x = 6, so they sit at 6, 102 and 198 on the panel.
    for (const Arrange& a : {Arrange{"Cascade", [frame] { frame->Cascade(); }},
                             Arrange{"Tile across", [frame] {
                                         // The tile mode must be set before Tile, which arranges
                                         // the children by it.
                                         frame->SetTileMode(TTileMode::tbHorizontal);
                                         frame->Tile();
                                     }},
                             Arrange{"Tile down", [frame] {
                                         frame->SetTileMode(TTileMode::tbVertical);
                                         frame->Tile();
                                     }}}) {
        auto* button = PlaceOn<TButton>(*frame, *tools, x, 5, 90, 24);
        button->SetCaption(a.caption);
        // Copies the action into the handler, since a refers into the brace list, which ends with
        // the loop.
        button->OnClick = [run = a.run](TObject*) { run(); };
        x += 96;
    }

    frame->Show();
    for (int i = 0; i < 3; ++i) {
        // Each child is owned by the frame, so freeing the frame frees its children too.
        auto* child = new TForm(frame);
        child->SetFormStyle(TFormStyle::fsMDIChild);
        child->SetCaption("Document " + std::to_string(i + 1));
        child->SetBounds(0, 0, 240, 160);
        auto* memo = PlaceOn<TMemo>(*child, *child, 0, 0);
        memo->SetAlign(TAlign::alClient);
        memo->Lines().Add("Child form " + std::to_string(i + 1));
        // Only the third child gets a menu of its own, the one that merges into the frame's bar.
        if (i == 2) {
            memo->Lines().Add("Its Edit menu joins the frame's bar while it is active.");
            auto* own = new TMainMenu(child);
            auto* edit = MenuItem(child, "&Edit", 1);
            edit->Add(MenuItem(child, "&Undo"));
            edit->Add(MenuItem(child, "Select &all", 0, [memo](TObject*) { memo->SelectAll(); }));
            own->Items().Add(edit);
            child->SetMenu(own);
        }
        child->Show();
    }
    // Cascade runs after all three children are shown, so it arranges the full set.
    frame->Cascade();
    return frame;
}

// Fills the bars page with a cool bar of three bands, then a button that opens an MDI window with
// a note beside it. The edit, combo box and track bar get no parent here; each band takes one of
// them as its control.
void FillBarsPage(TGalleryForm& form, TTabSheet& page) {
    auto* bar = PlaceOn<TCoolBar>(form, page, 0, 0);
    bar->SetAutoSize(true);
    bar->SetImages(form.Pictures);
    auto* address = new TEdit(&form);
    address->SetText("https://example.invalid/skins");
    address->SetHeight(21);
    TCoolBand* first = bar->Bands().Add();
    first->SetText("Address");
    // Image indexes point into the gallery's Pictures list, which the bar uses as its images; the
    // Zoom band shows no picture.
    first->SetImageIndex(0);
    first->SetControl(address);
    first->SetMinWidth(120);
    first->SetWidth(420);
    auto* zoom = new TComboBox(&form);
    for (const char* s : {"100 %", "125 %", "150 %"})
        zoom->Items().Add(s);
    zoom->SetItemIndex(0);
    TCoolBand* second = bar->Bands().Add();
    second->SetText("Zoom");
    second->SetControl(zoom);
    second->SetMinWidth(90);
    // With no break, Zoom shares a row with Address instead of starting a new one.
    second->SetBreak(false);
    auto* track = new TTrackBar(&form);
    track->SetHeight(24);
    TCoolBand* third = bar->Bands().Add();
    third->SetText("Hue");
    third->SetImageIndex(4);
    third->SetControl(track);

    auto* open = PlaceOn<TButton>(form, page, 8, 100, 160, 25);
    open->SetCaption("Open an MDI window");
    // The form is captured by reference; the button is owned by it, so the form outlives the
    // handler. Each click opens another window.
    open->OnClick = [&form](TObject*) { OpenMDIWindow(form); };
    auto* note = PlaceOn<TLabel>(form, page, 180, 98);
    note->SetAutoSize(false);
    note->SetWordWrap(true);
    // Bounds are set after auto size is turned off, so the label keeps 540 by 34 and wraps inside
    // it.
    note->SetBounds(180, 98, 540, 34);
    note->SetCaption("Three child forms, cascade and tile buttons, a Window menu that lists the children, "
                     "and a menu of the third child that joins the bar while it is active.");
}

} // namespace vk
