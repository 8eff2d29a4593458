/*
 * Builds the "Skinned panels and bars" tab: a plain host sheet holds a skinned page control whose
 * single page five helpers fill, each placing its controls at fixed coordinates in its own area of
 * the page. Every control is owned by its parent, so freeing the host frees them all. The
 * dropCalendar flag reaches only AddPickers, where a timer opens the date edit's calendar once the
 * page is showing.
 */
#include "apps/gallery/vkGalleryPanels.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/edits/sCurrEdit.h"
#include "controls/edits/sDateEdit.h"
#include "controls/edits/sEdit.h"
#include "controls/panels/sColorsPanel.h"
#include "controls/panels/sDragBar.h"
#include "controls/panels/sFrameBar.h"
#include "controls/panels/sLabel.h"
#include "controls/panels/sPanel.h"
#include "controls/panels/sSplitter.h"
#include "controls/panels/sStatusBar.h"
#include "controls/panels/sToolBar.h"
#include "controls/pickers/sMonthCalendar.h"
#include "controls/tabs/sPageControl.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclTimer.h"

#include <string>

namespace vk {
namespace {

// Panels stacked 50 pixels apart; the third takes its look from a named skin section instead of a
// bevel, and the last hosts a drag bar with a label placed below it at y 32.
void AddPanels(TWinControl* page) {
    auto* raised = Put<TsPanel>(page, 8, 8, 150, 44, "Raised panel");
    raised->SetBevelOuter(TPanelBevel::bvRaised);
    auto* lowered = Put<TsPanel>(page, 8, 58, 150, 44, "Lowered panel");
    lowered->SetBevelOuter(TPanelBevel::bvLowered);
    auto* low = Put<TsPanel>(page, 8, 108, 150, 44, "PANEL_LOW section");
    low->SkinData()->SetSkinSection("PANEL_LOW");
    auto* host = Put<TsPanel>(page, 8, 158, 150, 70, "");
    auto* bar = new TsDragBar(host);
    bar->SetParent(host);
    bar->SetCaption("Drag bar");
    Put<TsLabel>(host, 8, 32, 130, 16, "A label on a panel");
}

void AddLabels(TWinControl* page) {
    Put<TsLabel>(page, 172, 8, 150, 16, "Label in the skin's colour");
    auto* own = Put<TsLabel>(page, 172, 28, 150, 16, "Label keeping its colour");
    own->SetTag(98);
    own->Font().SetColor(0x0000C0);
    auto* web = Put<TsWebLabel>(page, 172, 48, 150, 16, "A web label");
    web->URL = "https://example.org/";
    auto* edit = Put<TsEdit>(page, 232, 76, 100, 21, "");
    // Sticky labels are created at 0, 0 and then attached to an edit, so the edit has to exist
    // before the label is attached.
    auto* sticky = Put<TsStickyLabel>(page, 0, 0, 50, 16, "Sticky:");
    sticky->SetAttachTo(edit);
}

void AddPickers(TWinControl* page, bool dropCalendar) {
    auto* calendar = new TsMonthCalendar(page);
    calendar->SetParent(page);
    calendar->SetBounds(350, 8, 210, 160);
    calendar->SetShowWeeks(true);
    calendar->SetShowTodayBtn(true);
    auto* date = Put<TsDateEdit>(page, 232, 106, 100, 21, "");
    // The date edit starts on the current date from vk::Date().
    date->SetDate(vk::Date());
    Put<TsStickyLabel>(page, 0, 0, 40, 16, "Date:")->SetAttachTo(date);
    auto* calc = Put<TsCalcEdit>(page, 232, 136, 100, 21, "");
    calc->SetValue(42);
    Put<TsStickyLabel>(page, 0, 0, 40, 16, "Calc:")->SetAttachTo(calc);
    if (!dropCalendar)
        return;
    // Once the page shows: the calendar dropped down, for a look at it.
    auto* timer = new TTimer(date);
    timer->SetInterval(500);
    timer->SetOnTimer([date, timer](TObject*) {
        if (!date->Showing())
            return;
        timer->SetEnabled(false);
        date->ShowPopup();
    });
}

void AddSplitterAndStatus(TWinControl* page) {
    auto* area = Put<TsPanel>(page, 172, 176, 388, 90, "");
    area->SetBevelOuter(TPanelBevel::bvLowered);
    auto* left = Put<TsPanel>(area, 0, 0, 150, 80, "Left, resized by the splitter");
    left->SetAlign(TAlign::alLeft);
    auto* splitter = new TsSplitter(area);
    splitter->SetParent(area);
    // Left-aligned controls are ordered by their Left, so a Left of 200, past the left panel's 0,
    // places the splitter to that panel's right.
    splitter->SetLeft(200);
    splitter->SetAlign(TAlign::alLeft);
    // Alignment to the client replaces the given x and width with whatever room is left of the
    // lowered area.
    auto* right = Put<TsPanel>(area, 300, 0, 100, 80, "Right");
    right->SetAlign(TAlign::alClient);
    auto* tools = new TsToolBar(right);
    tools->SetParent(right);
    tools->SetShowCaptions(true);
    tools->SetList(true);
    tools->SetButtonSize(52, 22);
    for (const char* caption : {"New", "Open", "Check"}) {
        auto* b = new TToolButton(tools);
        b->SetCaption(caption);
        b->SetToolBar(tools);
    }
    // The third button becomes a check button and starts pressed.
    tools->Buttons(2)->SetStyle(TToolButtonStyle::tbsCheck);
    tools->Buttons(2)->SetDown(true);

    auto* status = new TsStatusBar(page);
    status->SetParent(page);
    for (const char* text : {"Ready", "Skinned status bar", "Panels"})
        status->AddPanel().SetText(text);
    // Only the first two panels get a width (80 and 160); the third keeps its default.
    status->Panels(0).SetWidth(80);
    status->Panels(1).SetWidth(160);
}

// Titles opening frames: the first open, the second with a frame of colours.
void AddFrameBar(TWinControl* page) {
    auto* bar = new TsFrameBar(page);
    bar->SetParent(page);
    bar->SetAlign(TAlign::alNone);
    // With alignment turned off, the bar keeps these bounds: a 160 by 258 column at x 572.
    bar->SetBounds(572, 8, 160, 258);
    bar->Animation = false;
    for (const char* caption : {"Without a frame handler", "Colours", "Third"})
        bar->Items().Add()->SetCaption(caption);
    // Only item 1 has a frame handler. It builds a frame owned by the bar, filled by a colours
    // panel with eight colour entries, the third of them selected.
    bar->Items().Items(1)->OnCreateFrame = [bar](TObject*, TCustomFrame*& frame) {
        frame = new TFrame(bar);
        frame->SetBounds(0, 0, 150, 70);
        auto* colours = new TsColorsPanel(frame);
        colours->SetParent(frame);
        colours->SetAlign(TAlign::alClient);
        for (const char* c : {"255", "$00A000", "$C00000", "$00C0C0", "$800080", "0", "$808080", "$0080FF"})
            colours->Colors.Add(c);
        colours->SetItemIndex(2);
    };
    // Item 1 is opened at start, so its frame is built at once.
    bar->OpenItem(1, false);
}

} // namespace

TTabSheet* AddSkinnedPanelsPage(TPageControl& pages, bool dropCalendar) {
    auto* host = new TTabSheet(&pages);
    host->SetCaption("Skinned panels and bars");
    host->SetPageControl(&pages);
    auto* frame = new TsPageControl(host);
    frame->SetParent(host);
    frame->SetAlign(TAlign::alClient);
    auto* page = new TsTabSheet(frame);
    page->SetCaption("Panels, labels, calendar and calculator, bars");
    page->SetPageControl(frame);
    AddPanels(page);
    AddLabels(page);
    AddPickers(page, dropCalendar);
    AddSplitterAndStatus(page);
    AddFrameBar(page);
    return host;
}

} // namespace vk
