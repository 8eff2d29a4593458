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

void CALLBACK PaintAndClose(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (HWND popup = OpenPopupWindow())
        UpdateWindow(popup);
    EndMenu();
}

TEST(MenusSoak, PopupsOpenedAndMDIChildrenMadeKeepHandlesFlat) {
    TMenuSkins skins;
    skins.manager->SetSkinnedPopups(true);
    skins.manager->MenuSupport.UseExtraLine = true;
    TSkinnedForm form(TFormBorderStyle::bsSizeable);
    auto* popup = new TPopupMenu(form.form.get());
    for (const char* caption : {"&One", "&Two", "-", "&Three"})
        popup->Items().Add(MenuItem(form.form.get(), caption));
    popup->Items().Items(1)->SetChecked(true);
    SkinableMenus().PreparePopupMenu(popup, true);
    const auto openAndClose = [&] {
        SetTimer(nullptr, 0, 1, &PaintAndClose);
        popup->Popup(150, 150);
    };
    for (int i = 0; i < 3; ++i)
        openAndClose(); // every cache made once
    Pump(30);
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows(), wrappers = LiveWrapperCount();
    for (int i = 0; i < 500; ++i)
        openAndClose();
    Pump(30);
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
        delete child;
        Application().ProcessMessages();
    };
    for (int i = 0; i < 3; ++i)
        makeAndClose();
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
