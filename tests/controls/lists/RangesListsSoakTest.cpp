/*
 * Places one of each skinned range and list control on a form, then switches skins back and forth
 * a thousand times. Every hundredth switch also forces a full repaint of the form. The live GDI
 * object count and this thread's window count are read after a warm-up and must be the same after
 * the loop, so repeated skin changes must release whatever they create.
 */
#include "controls/lists/sCheckListBox.h"
#include "controls/lists/sListBox.h"
#include "controls/lists/sListView.h"
#include "controls/lists/sTreeView.h"
#include "controls/ranges/sGauge.h"
#include "controls/ranges/sProgressBar.h"
#include "controls/ranges/sScrollBar.h"
#include "controls/ranges/sTrackBar.h"

#include "../../vcl/ThreadWindows.h"
#include "ListsSkin.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

TEST(RangesListsSoak, ThousandSkinSwitchesKeepWindowsAndGdiObjectsFlat) {
    FadingDisabled = true;
    TListsSkins skins;
    TForm form(&Application());
    form.SetBounds(0, 0, 700, 420);
    int y = 0;
    // The controls are stacked 4 pixels apart in columns 400 tall. y / 400 picks the column and y
    // % 400 the top, so y = 412 puts a control at (340, 12).
    const auto put = [&](auto* control, int w, int h) {
        control->SetParent(&form);
        control->SetBounds(y / 400 * 340, y % 400, w, h);
        y += h + 4;
        return control;
    };
    put(new TsTrackBar(&form), 200, 40)->SetPosition(3);
    put(new TsScrollBar(&form), 200, 17)->SetPageSize(10);
    put(new TsGauge(&form), 200, 24)->SetProgress(60);
    auto* marquee = put(new TsProgressBar(&form), 200, 16);
    marquee->SetStyle(TProgressBarStyle::pbstMarquee);
    put(new TsProgressBar(&form), 200, 16)->SetPosition(40);
    auto* list = put(new TsListBox(&form), 200, 80);
    for (int i = 0; i < 30; ++i)
        list->Items().Add("item");
    list->SetItemIndex(1);
    auto* checks = put(new TsCheckListBox(&form), 200, 60);
    checks->Items().Add("check");
    checks->SetChecked(0, true);
    auto* tree = put(new TsTreeView(&form), 200, 80);
    tree->Items().AddChild(tree->Items().Add(nullptr, "root"), "leaf");
    auto* view = put(new TsListView(&form), 200, 80);
    view->SetViewStyle(TViewStyle::vsReport);
    view->AddColumn("Name", 100);
    view->AddItem("row").SetSelected(true);
    form.Show();
    auto cycle = [&](int n) {
        skins.manager->SetSkinName(n % 2 ? "Other" : "Lists");
        if (n % 100 == 0)
            RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    };
    // The first switches build each skin's caches, so the counts taken afterwards exclude them.
    for (int n = 0; n < 4; ++n)
        cycle(n); // every cache made once
    cycle(0);
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows();
    for (int n = 0; n < 1000; ++n)
        cycle(n);
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    FadingDisabled = false;
}

} // namespace
