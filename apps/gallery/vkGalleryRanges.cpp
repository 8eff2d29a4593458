/*
 * Builds the "Skinned ranges" tab: a plain host sheet holding a skinned page control with one
 * page, which four helpers fill with track bars, scroll bars, gauges and progress bars at fixed
 * coordinates. Each group starts with a transparent caption label, and most groups show an
 * ordinary control, an upright one and one whose range is empty.
 */
#include "apps/gallery/vkGalleryRanges.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/ranges/sGauge.h"
#include "controls/ranges/sProgressBar.h"
#include "controls/ranges/sScrollBar.h"
#include "controls/ranges/sTrackBar.h"
#include "controls/tabs/sPageControl.h"
#include "vcl/vclLabel.h"
#include "vcl/vclPageControl.h"

#include <string>

namespace vk {
namespace {

// The label is transparent so the skinned page shows behind its text; its width is fixed at 200.
void Caption(TWinControl* parent, int x, int y, const std::string& text) {
    auto* label = Put<TLabel>(parent, x, y, 200, 16);
    label->SetTransparent(true);
    label->SetCaption(text);
}

void AddTrackBars(TWinControl* page) {
    Caption(page, 8, 4, "Track bars");
    auto* ticks = Put<TsTrackBar>(page, 8, 22, 220, 45);
    // A range of 0 to 20 with a tick every 2 gives 11 ticks, at 0, 2 and so on up to 20, with the
    // thumb at 6.
    ticks->SetRange(0, 20);
    ticks->SetFrequency(2);
    ticks->SetPosition(6);
    auto* both = Put<TsTrackBar>(page, 8, 72, 220, 50);
    both->SetTickMarks(TTickMark::tmBoth);
    both->SetRange(0, 10);
    // The selection runs from 3 to 7, and the thumb sits at its upper end.
    both->SetSelection(3, 7);
    both->SetPosition(7);
    both->SetShowFocus(true);
    auto* empty = Put<TsTrackBar>(page, 8, 128, 220, 45);
    empty->SetRange(5, 5); // nowhere to move
    auto* upright = Put<TsTrackBar>(page, 236, 22, 45, 150);
    // Turning a bar turns its bounds too: they are set again upright.
    upright->SetOrientation(TTrackBarOrientation::trVertical);
    upright->SetBounds(236, 22, 45, 150);
    upright->SetRange(0, 10);
    upright->SetPosition(3);
}

void AddScrollBars(TWinControl* page) {
    Caption(page, 8, 182, "Scroll bars");
    auto* plain = Put<TsScrollBar>(page, 8, 202, 270, 17);
    // The arguments are position, minimum and maximum, so the thumb starts at 30 of 0 to 100.
    plain->SetParams(30, 0, 100);
    auto* paged = Put<TsScrollBar>(page, 8, 226, 270, 17);
    paged->SetParams(0, 0, 100);
    // A page of 25 makes the thumb cover a quarter of the 0 to 100 range.
    paged->SetPageSize(25);
    paged->SetPosition(40);
    auto* upright = Put<TsScrollBar>(page, 290, 22, 17, 221);
    upright->SetKind(TScrollBarKind::sbVertical);
    // As with the track bar, the bounds are set again after the kind turns the bar upright.
    upright->SetBounds(290, 22, 17, 221);
    upright->SetParams(70, 0, 100);
    upright->SetPageSize(10);
}

void AddGauges(TWinControl* page) {
    Caption(page, 330, 4, "Gauges");
    auto* bar = Put<TsGauge>(page, 330, 22, 200, 26);
    bar->SetProgress(64);
    // The text gauge keeps its default progress; only its kind changes.
    auto* text = Put<TsGauge>(page, 330, 54, 96, 26);
    text->SetKind(TsGaugeKind::gkText);
    auto* empty = Put<TsGauge>(page, 434, 54, 96, 26);
    // Setting the maximum to 0 gives the gauge an empty range.
    empty->SetMaxValue(0); // an empty range shows empty
    auto* upright = Put<TsGauge>(page, 540, 22, 30, 120);
    upright->SetKind(TsGaugeKind::gkVerticalBar);
    upright->SetProgress(70);
    auto* pie = Put<TsGauge>(page, 330, 86, 96, 56);
    pie->SetKind(TsGaugeKind::gkPie);
    pie->SetProgress(30);
    auto* needle = Put<TsGauge>(page, 434, 86, 96, 56);
    needle->SetKind(TsGaugeKind::gkNeedle);
    needle->SetProgress(75);
}

void AddProgressBars(TWinControl* page) {
    Caption(page, 330, 150, "Progress bars");
    auto* blocks = Put<TsProgressBar>(page, 330, 168, 200, 18);
    blocks->SetPosition(55);
    auto* smooth = Put<TsProgressBar>(page, 330, 192, 200, 18);
    smooth->SetSmooth(true);
    smooth->SetPosition(80);
    auto* marquee = Put<TsProgressBar>(page, 330, 216, 200, 18);
    marquee->SetStyle(TProgressBarStyle::pbstMarquee);
    // The marquee interval is the time in milliseconds between steps of its moving block.
    marquee->SetMarqueeInterval(60);
    auto* empty = Put<TsProgressBar>(page, 330, 240, 200, 18);
    // A range of 0 to 0 is the progress bar's empty case, matching the empty track bar and gauge.
    empty->SetRange(0, 0);
    auto* upright = Put<TsProgressBar>(page, 540, 150, 18, 108);
    upright->SetOrientation(TProgressBarOrientation::pbVertical);
    upright->SetPosition(40);
}

} // namespace

TTabSheet* AddSkinnedRangesPage(TPageControl& pages) {
    // Each control is owned by its parent, down the chain host, frame, page, so freeing the host
    // sheet frees everything on it.
    auto* host = new TTabSheet(&pages);
    host->SetCaption("Skinned ranges");
    host->SetPageControl(&pages);
    // The controls stand on a skinned page, so that the skin's own colours
    // are behind their see-through sections.
    auto* frame = new TsPageControl(host);
    frame->SetParent(host);
    frame->SetAlign(TAlign::alClient);
    auto* page = new TsTabSheet(frame);
    page->SetCaption("Track bars, scroll bars, gauges and progress bars");
    page->SetPageControl(frame);
    AddTrackBars(page);
    AddScrollBars(page);
    AddGauges(page);
    AddProgressBars(page);
    return host;
}

} // namespace vk
