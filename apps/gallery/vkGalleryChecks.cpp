/*
 * Builds the "Skinned checks and groups" tab: a plain sheet holding a skinned page control whose
 * one sheet carries four columns. Check boxes sit at x 8, radio buttons at 190, group boxes at 320
 * and radio groups at 522. Each Add function lays out its column from top to bottom with its own
 * running y, and DrawGlyphStrip supplies the custom pictures of one check box.
 */
#include "apps/gallery/vkGalleryChecks.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/checks/sCheckBox.h"
#include "controls/checks/sGroupBox.h"
#include "controls/checks/sRadioButton.h"
#include "controls/checks/sRadioGroup.h"
#include "controls/tabs/sPageControl.h"
#include "paint/sZudevGraph.h"
#include "vcl/vclPageControl.h"

#include <initializer_list>
#include <string>

namespace vk {
namespace {

// A strip of three 16 x 16 frames (normal, hot, pressed): a rounded box, a
// dot in it when checked.
void DrawGlyphStrip(TBitmap& strip, bool checked) {
    // Three 16-pixel frames sit side by side, so frame f starts at x = 16 f; the hot frame spans
    // 16 to 31.
    strip.SetSize(48, 16);
    TvkBitmap& bmp = strip.Image();
    // A new strip is see-through (alpha 0) where nothing is drawn.
    const TColor frames[3] = {0x806040, 0xC08040, 0x604020};
    for (int f = 0; f < 3; ++f) {
        const int x = f * 16;
        // Two overlapping rectangles, one a pixel narrower and one a pixel shorter, leave the
        // corner pixels empty and give the rounded look. White fills the inside from 3 to 13, and
        // the checked dot covers 5 to 11.
        FillPixels(bmp, Rect(x + 2, 1, x + 14, 15), frames[f]);
        FillPixels(bmp, Rect(x + 1, 2, x + 15, 14), frames[f]);
        FillPixels(bmp, Rect(x + 3, 3, x + 13, 13), 0xFFFFFF);
        if (checked)
            FillPixels(bmp, Rect(x + 5, 5, x + 11, 11), 0x2080E0);
    }
}

void AddCheckBoxes(TWinControl* page) {
    int y = 6;
    // Each box goes 22 pixels below the last, giving seven rows from 6 to 138 and leaving y at 160
    // for the wrapped box.
    auto next = [&](const char* caption) {
        auto* box = Put<TsCheckBox>(page, 8, y, 170, 20, caption);
        y += 22;
        return box;
    };
    next("Unchecked");
    next("Checked")->SetChecked(true);
    auto* grayed = next("Grayed, cycles three ways");
    // Grayed must be allowed before the grayed state is set.
    grayed->SetAllowGrayed(true);
    grayed->SetState(TCheckBoxState::cbGrayed);
    auto* off = next("Disabled");
    off->SetChecked(true);
    off->SetEnabled(false);
    auto* readOnly = next("Read-only");
    readOnly->SetChecked(true);
    readOnly->SetReadOnly(true);
    next("Caption on the left")->SetAlignment(TAlignment::taLeftJustify);
    auto* pictured = next("Glyphs of its own");
    // The checked strip has the dot and the unchecked one does not; each holds normal, hot and
    // pressed frames.
    DrawGlyphStrip(pictured->GlyphChecked(), true);
    DrawGlyphStrip(pictured->GlyphUnChecked(), false);
    pictured->SetChecked(true);
    // Sized by hand: a caption given first would size the box to one line.
    auto* wrapped = Put<TsCheckBox>(page, 8, y, 170, 36, "");
    wrapped->SetAutoSize(false);
    wrapped->SetWordWrap(true);
    wrapped->SetBounds(8, y, 170, 36);
    wrapped->SetCaption("A longer caption that wraps onto a second line");
}

void AddRadioButtons(TWinControl* page) {
    int y = 6;
    for (const char* caption : {"Daily", "Weekly", "Monthly"}) {
        auto* radio = Put<TsRadioButton>(page, 190, y, 120, 20, caption);
        // y is 28 only for the second radio, so Weekly starts checked.
        if (y == 28)
            radio->SetChecked(true);
        y += 22;
    }
    Put<TsRadioButton>(page, 190, y, 120, 20, "Disabled")->SetEnabled(false);
}

void AddGroupBoxes(TWinControl* page) {
    const struct {
        const char* Caption;
        TsCaptionLayout Layout;
    } boxes[] = {{"Caption left", TsCaptionLayout::clTopLeft},
                 {"Caption centred", TsCaptionLayout::clTopCenter},
                 {"Caption right", TsCaptionLayout::clTopRight}};
    int y = 4;
    // Boxes step 60 pixels from y = 4, landing at 4, 64 and 124, and the raised one follows at
    // 184; only the centred box's inner check is ticked.
    for (const auto& b : boxes) {
        auto* group = Put<TsGroupBox>(page, 320, y, 190, 56, b.Caption);
        group->SetCaptionLayout(b.Layout);
        Put<TsCheckBox>(group, 10, 24, 150, 20, "Inside a group")->SetChecked(b.Layout == TsCaptionLayout::clTopCenter);
        y += 60;
    }
    auto* raised = Put<TsGroupBox>(page, 320, y, 190, 40, "Band raised by 4");
    // A negative offset moves the caption band up, here by 4 pixels.
    raised->SetCaptionYOffset(-4);
}

void AddRadioGroups(TWinControl* page) {
    auto* seven = Put<TsRadioGroup>(page, 522, 4, 204, 104, "Seven items, three columns");
    for (const char* item : {"Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet"})
        seven->Items().Add(item);
    // Seven items in three columns fill rows of 3, 3 and 1, and index 4 picks the fifth item,
    // Blue.
    seven->SetColumns(3);
    seven->SetItemIndex(4);
    auto* one = Put<TsRadioGroup>(page, 522, 112, 204, 46, "One item");
    one->Items().Add("The only choice");
    one->SetItemIndex(0);
    Put<TsRadioGroup>(page, 522, 162, 204, 36, "No items");
    auto* none = Put<TsRadioGroup>(page, 522, 202, 204, 46, "No columns");
    none->Items().Add("Not laid out");
    none->SetColumns(0);
}

} // namespace

// Returns the outer plain sheet; the skinned controls live two levels down, owned by the inner
// page control and its sheet.
TTabSheet* AddSkinnedChecksPage(TPageControl& pages) {
    auto* host = new TTabSheet(&pages);
    host->SetCaption("Skinned checks and groups");
    host->SetPageControl(&pages);
    // The controls stand on a skinned page, so that the skin's own colours
    // are behind their see-through sections.
    auto* frame = new TsPageControl(host);
    frame->SetParent(host);
    frame->SetAlign(TAlign::alClient);
    auto* page = new TsTabSheet(frame);
    page->SetCaption("Check boxes, radio buttons and groups");
    page->SetPageControl(frame);
    AddCheckBoxes(page);
    AddRadioButtons(page);
    AddGroupBoxes(page);
    AddRadioGroups(page);
    return host;
}

} // namespace vk
