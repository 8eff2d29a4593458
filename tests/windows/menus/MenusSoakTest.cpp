// Five hundred skinned popup menus opened and closed, and two hundred
// skinned MDI children made and closed, keep windows, GDI objects and
// wrappers flat.
#include "windows/menus/sSkinMenus.h"

#include "../../vcl/ThreadWindows.h"
#include "MenuScript.h"
#include "MenuSkins.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {


// Warm-up rounds come before the baselines, so only growth across the 500 measured rounds counts
// as a leak.
TEST(MenusSoak, PopupsOpenedAndMDIChildrenMadeKeepHandlesFlat) {
    TMenuSkins skins;
    skins.manager->SetSkinnedPopups(true);
    skins.manager->MenuSupport.UseExtraLine = true;
    TSkinnedForm form(TFormBorderStyle::bsSizeable);
    auto* popup = new TPopupMenu(form.form.get());
    for (const char* caption : {"&One", "&Two", "-", "&Three"})
        popup->Items().Add(MenuItem(form.form.get(), caption));
    popup->Items().Items(1)->SetChecked(true);
    // Passing true makes the items the skin painter's, which is what the OnDrawItem counter below
    // relies on.
    SkinableMenus().PreparePopupMenu(popup, true);
    // The menu's loop finds the key waiting once the popup has shown and painted.
    const auto openAndClose = [&] {
        // The key is posted before Popup because Popup returns only when the menu closes, and the
        // Escape waiting in the queue is what ends its loop.
        PostMessageW(form.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        popup->Popup(150, 150);
    };
    for (int i = 0; i < 3; ++i)
        openAndClose(); // every cache made once
    Pump(30);
    // These baselines are read after the warm-up and a pump, so caches made on first use are
    // already counted in them.
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows(), wrappers = LiveWrapperCount();
    int drawn = 0;
    SkinableMenus().OnDrawItem = [&drawn](TObject*, TCanvas&, TRect, TOwnerDrawState, TsMenuItemType) { ++drawn; };
    for (int i = 0; i < 500; ++i)
        openAndClose();
    Pump(30);
    SkinableMenus().OnDrawItem = nullptr;
    // Each popup has four items, separator included, so 500 rounds must give at least 2000 draw
    // calls if every item went through the skin.
    EXPECT_GE(drawn, 500 * 4) << "every popup was painted by the skin";
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    EXPECT_LE(LiveWrapperCount(), wrappers + 1) << "at most the last popup's wrapper, until the next one";
    EXPECT_EQ(SkinableMenus().PopupWrapperCount(), 0);
    skins.manager->MenuSupport.UseExtraLine = false;

    TForm frame(&Application());
    frame.SetPosition(TPosition::poDesigned);
    frame.SetFormStyle(TFormStyle::fsMDIForm);
    frame.SetBounds(80, 80, 480, 360);
    new TsSkinProvider(&frame);
    frame.Show();
    Pump(60);
    const auto makeAndClose = [&] {
        auto* child = new TForm(&frame);
        child->SetFormStyle(TFormStyle::fsMDIChild);
        child->SetText("Child");
        child->SetBounds(10, 10, 200, 140);
        new TsSkinProvider(child);
        child->Show();
        Application().ProcessMessages();
        // The message processing after the delete drains what the destroyed child still posts
        // before the next round or the final counts.
        delete child;
        Application().ProcessMessages();
    };
    for (int i = 0; i < 3; ++i)
        makeAndClose();
    // Baselines taken after three warm-up children, as for the popups above.
    const int gdi2 = LiveGdiObjects(), windows2 = vktest::ThreadWindows(), wrappers2 = LiveWrapperCount();
    for (int i = 0; i < 200; ++i)
        makeAndClose();
    Pump(30);
    EXPECT_EQ(LiveGdiObjects(), gdi2);
    EXPECT_EQ(vktest::ThreadWindows(), windows2);
    EXPECT_EQ(LiveWrapperCount(), wrappers2);
    EXPECT_EQ(frame.MDIChildCount(), 0);
}

} // namespace
