/*
 * Builds the "Skinned tabs" sheet. Across the top are four three-page skinned page controls, one
 * for each tab position. Below them is a four-sheet control with close buttons and hot tracking,
 * in which the "Pinned" sheet has no close button and uses its own tab section. To its right are
 * two tab controls without pages, one in each button style. Sheet creates every skinned page and
 * attaches it to its control.
 */
#include "apps/gallery/vkGalleryTabs.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/checks/sCheckBox.h"
#include "controls/tabs/sPageControl.h"
#include "controls/tabs/sTabControl.h"
#include "vcl/vclPageControl.h"

#include <initializer_list>
#include <string>

namespace vk {
namespace {

// The new sheet is owned by pages and joined to it, so it appears as the last tab.
TsTabSheet* Sheet(TsPageControl* pages, const std::string& caption) {
    auto* sheet = new TsTabSheet(pages);
    sheet->SetCaption(caption);
    sheet->SetPageControl(pages);
    return sheet;
}

// A page control with three pages, its tabs on one side.
TsPageControl* Sided(TWinControl* page, int x, TTabPosition position, const char* name) {
    // Each control is 176 wide, and callers place them at x 6, 188, 370 and 552, which leaves
    // 6-pixel gaps between them.
    auto* pages = Put<TsPageControl>(page, x, 6, 176, 124);
    pages->SetTabPosition(position);
    for (const char* caption : {"One", "Two", "Three"}) {
        TsTabSheet* sheet = Sheet(pages, caption);
        // Only the first page carries a check box, captioned with the control's name.
        if (std::string(caption) == "One") {
            auto* box = Put<TsCheckBox>(sheet, 8, 8, 120, 20);
            box->SetCaption(name);
            box->SetChecked(true);
        }
    }
    // The top-tabbed control opens on "Two" (index 1), so its check box starts hidden; the other
    // three open on "One".
    pages->SetActivePageIndex(position == TTabPosition::tpTop ? 1 : 0);
    return pages;
}

} // namespace

TTabSheet* AddSkinnedTabsPage(TPageControl& host) {
    auto* page = new TTabSheet(&host);
    page->SetCaption("Skinned tabs");
    page->SetPageControl(&host);

    Sided(page, 6, TTabPosition::tpTop, "Tabs on top");
    Sided(page, 188, TTabPosition::tpBottom, "Tabs below");
    Sided(page, 370, TTabPosition::tpLeft, "Tabs left");
    Sided(page, 552, TTabPosition::tpRight, "Tabs right");

    // Close buttons, hot tracking and a tab in a section of its own.
    auto* closing = Put<TsPageControl>(page, 6, 138, 380, 140);
    closing->SetHotTrack(true);
    closing->SetShowCloseBtns(true);
    for (const char* caption : {"Document", "Notes", "Pinned", "Drafts"}) {
        TsTabSheet* sheet = Sheet(closing, caption);
        if (std::string(caption) == "Pinned") {
            // Pinned has no close button and takes its tab look from the BUTTON section, unlike
            // its neighbours.
            sheet->SetUseCloseBtn(false);
            sheet->SetTabSkin("BUTTON");
        }
        // Every sheet gets a check box; for example, the "Notes" sheet's reads "Page Notes".
        auto* box = Put<TsCheckBox>(sheet, 10, 10, 200, 20);
        box->SetCaption(std::string("Page ") + caption);
    }
    closing->SetActivePageIndex(0);

    // Tab controls without pages, in the two button styles.
    for (TTabStyle style : {TTabStyle::tsButtons, TTabStyle::tsFlatButtons}) {
        // The tsButtons control sits at top 138 and the flat one at 210, that is 66 high plus a
        // 6-pixel gap.
        auto* tabs = Put<TsTabControl>(page, 396, style == TTabStyle::tsButtons ? 138 : 210, 330, 66);
        tabs->SetStyle(style);
        for (const char* caption : {"Day", "Week", "Month", "Year"})
            tabs->Tabs().Add(caption);
        // Index 1 selects "Week" in both controls.
        tabs->SetTabIndex(1);
    }
    return page;
}

} // namespace vk
