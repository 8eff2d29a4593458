// The gallery's skinned edits, checks and tabs pages open together on one
// form: a thousand switches between two flat skins that carry the sections
// of all three (and lack some, the glyph items and side pages in the second)
// keep windows and GDI objects flat.
#include "apps/gallery/vkGalleryChecks.h"
#include "apps/gallery/vkGalleryEdits.h"
#include "apps/gallery/vkGalleryTabs.h"
#include "controls/tabs/sPageControl.h"
#include "framework/sFade.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"

#include "../controls/checks/ChecksTabsSkin.h"
#include "../controls/edits/EditSkins.h"
#include "../vcl/ThreadWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vk;
using namespace vk::test;

// The check and tab sections with the edit and combo sections after them,
// over one master picture (the edits' items lie inside it too).
std::string PagesSkinOptions(bool full, TColor editBack) {
    const std::string edits = EditSkinOptions(editBack);
    return ChecksTabsOptions(full, full) + edits.substr(edits.find("[EDIT]"));
}

TEST(SkinnedPagesSoak, ThousandSkinSwitchesWithEditsChecksAndTabsOpenKeepHandlesFlat) {
    FadingDisabled = true;
    TTempFolder tmp;
    tmp.Write("skins/Pages/Options.dat", PagesSkinOptions(true, kEditBack));
    tmp.Write("skins/Pages/MASTER.BMP", ChecksTabsMaster());
    tmp.Write("skins/Lean/Options.dat", PagesSkinOptions(false, 0xD0D0FF));
    tmp.Write("skins/Lean/MASTER.BMP", ChecksTabsMaster());
    RoZiroVudediz manager(nullptr);
    manager.SetSkinDirectory(PathToUtf8(tmp / "skins"));
    manager.SetSkinName("Pages");
    manager.SetIsDefault(true);
    ASSERT_TRUE(manager.Active());

    TForm form(&Application());
    form.SetBounds(0, 0, 1280, 1000);
    // One page control per page, so that all three pages show at once.
    using TAddPage = TTabSheet* (*)(TPageControl&);
    const TAddPage adders[] = {AddSkinnedEditsPage, AddSkinnedChecksPage, AddSkinnedTabsPage};
    const TRect places[] = {Rect(0, 0, 640, 500), Rect(640, 0, 1280, 500), Rect(0, 500, 640, 980)};
    for (int i = 0; i < 3; ++i) {
        auto* pages = new TsPageControl(&form);
        pages->SetParent(&form);
        pages->SetBoundsRect(places[i]);
        TTabSheet* page = adders[i](*pages);
        ASSERT_NE(page, nullptr);
        pages->SetActivePage(page);
    }
    form.Show();

    auto cycle = [&](int n) {
        manager.SetSkinName(n % 2 ? "Lean" : "Pages");
        if (n % 100 == 0)
            RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    };
    for (int n = 0; n < 4; ++n)
        cycle(n); // every cache made once in both skins
    cycle(1);
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows();
    for (int n = 0; n < 1000; ++n)
        cycle(n);
    ASSERT_EQ(manager.SkinName(), "Lean");
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    FadingDisabled = false;
}

} // namespace
