// Menus: command ids, shortcuts and their texts, radio groups, and what the
// native menu shows after a change.
#include "DemoForm.h"

#include "vcl/vclImageList.h"
#include "vcl/vclMenus.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::TDemoForm;

// Adds a new item to parent and, if log is given, makes its click append its caption; the lambda
// keeps the caption pointer, and every caller passes a string literal.
TMenuItem* AddItem(TComponent* owner, TMenuItem& parent, const char* caption, std::vector<std::string>* log = nullptr) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    if (log)
        item->OnClick = [log, caption](TObject*) { log->push_back(caption); };
    parent.Add(item);
    return item;
}

// The native state of the item with this command in menu (searched by id).
MENUITEMINFOW NativeItem(HMENU menu, UINT command) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_FTYPE;
    // FALSE makes GetMenuItemInfoW look the item up by command id, not by position.
    GetMenuItemInfoW(menu, command, FALSE, &info);
    return info;
}

class MenuTest : public ::testing::Test {
protected:
    // File gets Open (Ctrl+O) and a disabled Save (F2); View gets Small and Large in radio group 1
    // and Grid in group 2, each then checked in turn.
    MenuTest() {
        menu = new TMainMenu(&form);
        file = AddItem(&form, menu->Items(), "&File");
        open = AddItem(&form, *file, "&Open", &log);
        open->SetShortCut(ShortCut('O', ssCtrl));
        save = AddItem(&form, *file, "&Save", &log);
        save->SetShortCut(ShortCut(VK_F2, 0));
        save->SetEnabled(false);
        view = AddItem(&form, menu->Items(), "&View");
        small = AddItem(&form, *view, "Small", &log);
        large = AddItem(&form, *view, "Large", &log);
        grid = AddItem(&form, *view, "Grid", &log);
        for (TMenuItem* item : {small, large})
            item->SetGroupIndex(1);
        grid->SetGroupIndex(2);
        for (TMenuItem* item : {small, large, grid}) {
            item->SetRadioItem(true);
            // Checking in order leaves Large, the later item of group 1, checked, and Grid checked
            // alone in group 2.
            item->SetChecked(true);
        }
        form.SetMenu(menu);
        form.Show();
    }
    TDemoForm form{nullptr};
    std::vector<std::string> log;
    TMainMenu* menu;
    TMenuItem *file, *open, *save, *view, *small, *large, *grid;
};

TEST_F(MenuTest, CommandIdsFindTheirItemsAndRunThem) {
    std::vector<UINT> ids;
    for (TMenuItem* item : {file, open, save, view, small, large, grid}) {
        EXPECT_NE(item->Command(), 0u);
        // FromCommand maps each id back to its item.
        EXPECT_EQ(TMenuItem::FromCommand(item->Command()), item);
        ids.push_back(item->Command());
    }
    std::sort(ids.begin(), ids.end());
    // After sorting, unique returns end only when no two neighbouring ids are equal.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "ids are unique";

    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
    // The disabled Save is not run, so only Open is logged.
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(save->Command(), 0), 0); // disabled
    EXPECT_EQ(log, (std::vector<std::string>{"&Open"}));
    EXPECT_EQ(GetMenu(form.Handle()), menu->Handle());

    // The id is saved before the item is deleted. Deletion unregisters the id, drops the item from
    // View's native menu, and makes DispatchCommand report false.
    const UINT gone = grid->Command();
    delete grid;
    EXPECT_EQ(TMenuItem::FromCommand(gone), nullptr);
    EXPECT_EQ(GetMenuItemCount(view->Handle()), 2) << "the native menu follows";
    EXPECT_FALSE(menu->DispatchCommand(gone));
}

TEST_F(MenuTest, ShortcutsRunEnabledItemsAndReadAsText) {
    // The modifiers must match exactly: Ctrl+O runs Open, while plain O and Ctrl+Shift+O do not.
    EXPECT_TRUE(form.IsShortCut('O', ssCtrl));
    EXPECT_FALSE(form.IsShortCut('O', 0));
    EXPECT_FALSE(form.IsShortCut('O', ssCtrl | ssShift));
    EXPECT_FALSE(form.IsShortCut(VK_F2, 0)) << "a disabled item's shortcut does nothing";
    save->SetEnabled(true);
    EXPECT_TRUE(form.IsShortCut(VK_F2, 0));
    // Only the two shortcuts that matched ran their items.
    EXPECT_EQ(log, (std::vector<std::string>{"&Open", "&Save"}));

    // Each shortcut is paired with its expected text: Shift is written before Ctrl, and Delete and
    // Return read as "Del" and "Enter".
    struct Case {
        TShortCut shortCut;
        const char* text;
    } cases[] = {
        {ShortCut('O', ssCtrl), "Ctrl+O"},
        {ShortCut(VK_F5, ssShift | ssCtrl), "Shift+Ctrl+F5"},
        {ShortCut('1', ssAlt), "Alt+1"},
        {ShortCut(VK_DELETE, 0), "Del"},
        {ShortCut(VK_RETURN, ssCtrl), "Ctrl+Enter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);

    // The native item shows the shortcut after a tab.
    wchar_t text[64] = {};
    GetMenuStringW(file->Handle(), open->Command(), text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"&Open\tCtrl+O");
}

TEST_F(MenuTest, RadioItemsKeepOneCheckedPerGroup) {
    // The fixture checked Small and then Large in group 1, so only Large stays checked.
    EXPECT_FALSE(small->Checked()) << "checking Large unchecked Small";
    EXPECT_TRUE(large->Checked());
    EXPECT_TRUE(grid->Checked()) << "another group";
    // Checking Small unchecks Large in group 1 and leaves Grid in group 2 alone.
    small->SetChecked(true);
    EXPECT_FALSE(large->Checked());
    EXPECT_TRUE(grid->Checked());

    const MENUITEMINFOW nativeSmall = NativeItem(view->Handle(), small->Command());
    const MENUITEMINFOW nativeLarge = NativeItem(view->Handle(), large->Command());
    // The native menu shows Small with the radio check type and checked, and Large unchecked.
    EXPECT_TRUE(nativeSmall.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(nativeSmall.fState & MFS_CHECKED);
    EXPECT_FALSE(nativeLarge.fState & MFS_CHECKED);
    EXPECT_TRUE(NativeItem(file->Handle(), save->Command()).fState & MFS_DISABLED);

    // A plain check item is independent of the radio items of its group.
    small->SetRadioItem(false);
    large->SetChecked(true);
    EXPECT_TRUE(small->Checked());
}

// The picture a native item shows, read back as premultiplied 32-bit pixels.
std::vector<std::uint32_t> ItemPicture(HMENU menu, UINT command) {
    // Gives an empty vector when the item has no bitmap, or when the bitmap is not 32-bit with
    // readable bits.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_BITMAP;
    if (!GetMenuItemInfoW(menu, command, FALSE, &info) || !info.hbmpItem)
        return {};
    BITMAP bm{};
    if (!GetObjectW(info.hbmpItem, sizeof bm, &bm) || bm.bmBitsPixel != 32 || !bm.bmBits)
        return {};
    const auto* bits = static_cast<const std::uint32_t*>(bm.bmBits);
    // A top-down bitmap has a negative height, hence abs; the count is width times rows.
    return std::vector<std::uint32_t>(bits, bits + bm.bmWidth * std::abs(bm.bmHeight));
}

TEST_F(MenuTest, ItemsShowTheirImageListPicturesWhileTheMenuLives) {
    // The image list holds 2x2 pictures, so Add cuts the 4x2 strip into two: columns 0-1 become
    // index 0 and columns 2-3 index 1.
    TImageList images(&form, 2, 2);
    TBitmap strip(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            strip.Image().Row32(y)[x] = x < 2 ? 0xFF0000FFu : 0x80FF0000u; // opaque blue, half red
    // Add returns the index of the first picture added, 0 in an empty list.
    ASSERT_EQ(images.Add(strip), 0);
    menu->SetImages(&images);
    open->SetImageIndex(1);
    small->SetImageIndex(0);
    // Only indices 0 and 1 exist.
    large->SetImageIndex(7); // no such picture: the item shows none

    const auto openPicture = ItemPicture(file->Handle(), open->Command());
    ASSERT_EQ(openPicture.size(), 4u);
    EXPECT_EQ(openPicture[0], 0x80800000u) << "half red, colour multiplied by alpha";
    EXPECT_EQ(ItemPicture(view->Handle(), small->Command()).at(0), 0xFF0000FFu);
    EXPECT_TRUE(ItemPicture(view->Handle(), large->Command()).empty());
    EXPECT_TRUE(ItemPicture(file->Handle(), save->Command()).empty()) << "no image index, no picture";

    // A disabled item shows its picture greyed at half opacity.
    open->SetEnabled(false);
    const auto greyed = ItemPicture(file->Handle(), open->Command());
    ASSERT_EQ(greyed.size(), 4u);
    // The greyed picture's alpha is checked in the top byte; red and blue read equal.
    EXPECT_EQ(greyed[0] >> 24, 0x40u);
    EXPECT_EQ((greyed[0] >> 16) & 0xFF, greyed[0] & 0xFF) << "grey: red equals blue";

    // Without images the rebuilt menu shows none, and the old pictures are freed.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_BITMAP;
    ASSERT_TRUE(GetMenuItemInfoW(view->Handle(), small->Command(), FALSE, &info));
    // The handle Small shows is kept to check it is destroyed once the images go.
    const HBITMAP shown = info.hbmpItem;
    ASSERT_EQ(GetObjectType(shown), DWORD(OBJ_BITMAP));
    menu->SetImages(nullptr);
    EXPECT_TRUE(ItemPicture(file->Handle(), open->Command()).empty());
    // GetObjectType gives 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(shown), 0u) << "the picture went with the old menu";
}

} // namespace
