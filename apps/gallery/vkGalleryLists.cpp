/*
 * Builds the gallery's skinned-lists tab: a standard tab sheet holds a skinned page control that
 * fills it. That control's one sheet carries a scrolling list box, a check list box, a tree, a
 * report list view and a grouped list view side by side. Each helper fills one control with fixed
 * rows and sets one selection or state to show.
 */
#include "apps/gallery/vkGalleryLists.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/lists/sCheckListBox.h"
#include "controls/lists/sListBox.h"
#include "controls/lists/sListView.h"
#include "controls/lists/sTreeView.h"
#include "controls/lists/vkGroupedListView.h"
#include "controls/tabs/sPageControl.h"
#include "vcl/vclPageControl.h"

#include <commctrl.h>

#include <string>

namespace vk {
namespace {

void AddListBoxes(TWinControl* page) {
    auto* list = Put<TsListBox>(page, 8, 8, 150, 150);
    // Twenty items make the list long enough to scroll within 150 pixels; index 2 selects List
    // item 3.
    for (int i = 1; i <= 20; ++i)
        list->Items().Add("List item " + std::to_string(i));
    list->SetItemIndex(2);
    auto* checks = Put<TsCheckListBox>(page, 166, 8, 150, 150);
    for (const char* text : {"Unchecked", "Checked", "Grayed", "Checked too", "Off"})
        checks->Items().Add(text);
    // Items 1 and 3 end up checked and item 2 grayed, with grayed allowed first; item 3 is
    // selected.
    checks->SetAllowGrayed(true);
    checks->SetChecked(1, true);
    checks->SetState(2, TCheckBoxState::cbGrayed);
    checks->SetChecked(3, true);
    checks->SetItemIndex(3);
}

void AddTree(TWinControl* page) {
    auto* tree = Put<TsTreeView>(page, 324, 8, 170, 150);
    TTreeNodes& nodes = tree->Items();
    TTreeNode* root = nodes.Add(nullptr, "Skins");
    for (const char* name : {"Daylight", "Obsidian", "Walnut"}) {
        TTreeNode* skin = nodes.AddChild(root, name);
        nodes.AddChild(skin, "Options.dat");
        nodes.AddChild(skin, "Master.bmp");
    }
    TTreeNode* other = nodes.Add(root, "Pictures");
    nodes.AddChild(other, "Glyphs");
    root->Expand(true);
    // The root's first child is Daylight, the first name added.
    tree->SetSelected(root->GetFirstChild());
}

void AddListView(TWinControl* page) {
    auto* view = Put<TsListView>(page, 8, 166, 486, 110);
    view->SetViewStyle(TViewStyle::vsReport);
    view->AddColumn("Section", 150);
    view->AddColumn("States", 80);
    view->AddColumn("Picture", 160);
    const char* rows[][3] = {{"BUTTON", "3", "MASTER.BMP"}, {"EDIT", "2", "-"}, {"SELECTION", "2", "-"},
                             {"COLHEADER", "3", "MASTER.BMP"}, {"TRACKBAR", "2", "SLIDER.BMP"}};
    for (const auto& row : rows) {
        TListItem& item = view->AddItem(row[0]);
        item.SubItems().Add(row[1]);
        item.SubItems().Add(row[2]);
    }
    // Index 2 is the SELECTION row.
    view->Items(2).SetSelected(true);
    // The first column shows itself sorted downwards.
    if (HWND header = view->HeaderWindow()) {
        // The header's current format is read first and only the sort-down flag is added, so its
        // other format bits stay; with no header window this step is skipped.
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, 0, LPARAM(&item));
        item.fmt |= HDF_SORTDOWN;
        SendMessageW(header, HDM_SETITEMW, 0, LPARAM(&item));
    }
}

void AddGroupedListView(TWinControl* page) {
    auto* view = Put<TvkListView>(page, 502, 8, 232, 268);
    view->SetCheckBoxes(lcCheck);
    view->SetGridLines(glHorizontal);
    view->Columns().Add()->SetCaption("Section");
    // Columns are reached by their add order, so Items(0) to Items(2) are Section, States and
    // Loaded.
    view->Columns().Items(0)->SetWidth(112);
    view->Columns().Add()->SetCaption("States");
    view->Columns().Items(1)->SetWidth(56);
    view->Columns().Add()->SetCaption("Loaded");
    view->Columns().Items(2)->SetWidth(90);
    const char* groups[] = {"Controls", "Scroll bars", "Global items"};
    for (const char* caption : groups)
        view->Groups().Add()->SetCaption(caption);
    // The last group picks one of its items.
    view->Groups().Items(2)->SetCheckBoxes(gcRadio);
    struct Row {
        const char* section;
        const char* states;
        int group;
        bool checked;
    };
    // group indexes the captions above (0 Controls, 1 Scroll bars, 2 Global items); in the radio
    // group only BOXCHECKED is checked.
    const Row rows[] = {{"BUTTON", "3", 0, true},          {"EDIT", "2", 0, false},
                        {"COLHEADER", "3", 0, true},       {"SCROLLSLIDERV", "3", 1, true},
                        {"SCROLLBTNTOP", "3", 1, false},   {"BOXCHECKED", "1", 2, true},
                        {"RADIOCHECKED", "1", 2, false}};
    for (const Row& row : rows) {
        TvkListItem* item = view->Items().Add();
        item->SetCaption(row.section);
        item->SubItems().Add(row.states);
        item->SetGroupIndex(row.group);
        item->SetChecked(row.checked);
    }
    // Index 2 is COLHEADER, which shows a progress bar at 60; index 1, EDIT, is selected.
    TvkListItem* loading = view->Items().Items(2);
    loading->SetShowProgress(true);
    loading->SetProgressPosition(60);
    view->Items().Items(1)->SetSelected(true);
    view->Columns().Items(0)->SetSortKind(skASC);
}

} // namespace

TTabSheet* AddSkinnedListsPage(TPageControl& pages) {
    auto* host = new TTabSheet(&pages);
    host->SetCaption("Skinned lists");
    host->SetPageControl(&pages);
    // The skinned page control fills the host sheet and owns the one sheet that gets all four
    // helpers' controls; the host is returned.
    auto* frame = new TsPageControl(host);
    frame->SetParent(host);
    frame->SetAlign(TAlign::alClient);
    auto* page = new TsTabSheet(frame);
    page->SetCaption("List boxes, trees and list views");
    page->SetPageControl(frame);
    AddListBoxes(page);
    AddTree(page);
    AddListView(page);
    AddGroupedListView(page);
    return host;
}

} // namespace vk
