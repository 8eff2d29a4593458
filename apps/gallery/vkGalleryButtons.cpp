/*
 * Builds the "Skinned buttons" tab. Four 24 x 24 discs are drawn in code and stored as PNG data in
 * one image list, at indexes 0 to 3, that every pictured button on the page shares. Plain,
 * pictured, command-link and split buttons fill the top, then the form and page control grow so
 * that bit buttons and speed buttons fit below. On the right, a skin chooser and hue and
 * saturation sliders start from the manager's values and write back to it on each change, so the
 * manager must outlive the page.
 */
#include "apps/gallery/vkGalleryButtons.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/buttons/sBitBtn.h"
#include "controls/buttons/sButton.h"
#include "controls/buttons/sSpeedButton.h"
#include "framework/sZudevImageList.h"
#include "paint/vkPicture.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclComboBox.h"
#include "vcl/vclForm.h"
#include "vcl/vclLabel.h"
#include "vcl/vclMenus.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclTrackBar.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace vk {
namespace {

// A 24 x 24 disc with a soft edge and a light spot, as a PNG file.
std::vector<std::uint8_t> DiscPicture(std::uint32_t rgb) {
    // Draws with an alpha top byte per pixel. At the centre pixel (11, 11) the distance is about
    // 0.7, so edge is 1 and the pixel is opaque; at (0, 11) the distance is about 11.5, so edge
    // clamps to 0 and the pixel is clear, with a one-pixel ramp between.
    TvkBitmap disc(24, 24, TPixelFormat::pf32bit);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const double d = std::hypot(x - 11.5, y - 11.5);
            const double edge = std::clamp(11.0 - d, 0.0, 1.0);
            // A highlight centred at (8, 7) that fades to nothing 9 pixels away and is at most
            // 0.6.
            const double light = std::clamp(1.0 - std::hypot(x - 8.0, y - 7.0) / 9.0, 0.0, 1.0) * 0.6;
            auto channel = [&](int shift) {
                const double c = ((rgb >> shift) & 0xFF) / 255.0;
                // Moves each channel toward 255 by the light: a channel of 128 (c about 0.5) under
                // full light 0.6 becomes 0.5 + 0.5 × 0.6 = 0.8, or 204.
                return std::uint32_t(std::lround(255 * (c + (1 - c) * light)));
            };
            // Packs alpha into the top byte and the three lightened channels below it, taken from
            // rgb's bytes in the same order.
            disc.Row32(y)[x] = (std::uint32_t(std::lround(edge * 255)) << 24) | (channel(16) << 16) |
                               (channel(8) << 8) | channel(0);
        }
    // The PNG bytes are the form AddImageData takes for ifPNG.
    return WritePng(disc);
}

TsButton* Button(TWinControl* parent, int x, int y, int w, int h, const std::string& caption) {
    auto* button = Put<TsButton>(parent, x, y, w, h);
    button->SetCaption(caption);
    return button;
}

// Items are owned by the menu and carry captions only, so choosing one does nothing.
TPopupMenu* MenuOf(TComponent* owner, std::initializer_list<const char*> captions) {
    auto* menu = new TPopupMenu(owner);
    for (const char* caption : captions) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(caption);
        menu->Items().Add(item);
    }
    return menu;
}

// Bit buttons: the glyph on each side, see-through, gray, mirrored, disabled.
void AddBitButtons(TWinControl* page, TsZudevImageList* images, int top) {
    Put<TLabel>(page, 8, top + 14, 84, 16)->SetCaption("Bit buttons:");
    // Every bit button is 44 pixels high on the row at top and shows image 0 unless changed
    // afterwards.
    auto bit = [&](int x, int w, const char* caption, TButtonLayout layout) {
        auto* button = Put<TsBitBtn>(page, x, top, w, 44);
        button->SetCaption(caption);
        button->SetImages(images);
        button->SetImageIndex(0);
        button->SetLayout(layout);
        return button;
    };
    bit(96, 76, "Left", TButtonLayout::blGlyphLeft);
    bit(176, 76, "Right", TButtonLayout::blGlyphRight);
    bit(256, 56, "Top", TButtonLayout::blGlyphTop);
    bit(316, 56, "Bottom", TButtonLayout::blGlyphBottom);
    bit(376, 76, "Blend 60", TButtonLayout::blGlyphLeft)->SetBlend(60);
    bit(456, 76, "Grayed", TButtonLayout::blGlyphLeft)->SetGrayed(true);
    // Has no caption, only image 1, with reflection turned on.
    auto* mirrored = bit(536, 56, "", TButtonLayout::blGlyphTop);
    mirrored->SetReflected(true);
    mirrored->SetImageIndex(1);
    bit(596, 76, "Off", TButtonLayout::blGlyphLeft)->SetEnabled(false);
}

// Speed buttons: a group, a divider, a drop-down with its menu, the colour
// chooser, and repeating buttons that count.
void AddSpeedButtons(TWinControl* page, TsZudevImageList* images, int top) {
    Put<TLabel>(page, 8, top + 6, 84, 16)->SetCaption("Speed buttons:");
    int x = 96;
    // The three share group 1, so pressing one lets the others up. x starts at 96, so only the
    // first, Left, starts down, and x ends at 252, where the divider goes.
    for (const char* caption : {"Left", "Centre", "Right"}) {
        auto* grouped = Put<TsSpeedButton>(page, x, top, 52, 26);
        grouped->SetCaption(caption);
        grouped->SetGroupIndex(1);
        if (x == 96)
            grouped->SetDown(true);
        x += 52;
    }
    Put<TsSpeedButton>(page, x, top, 10, 26)->SetButtonStyle(TToolButtonStyle::tbsDivider);
    x += 10;
    auto* pictured = Put<TsSpeedButton>(page, x, top, 30, 26);
    pictured->SetImages(images);
    pictured->SetImageIndex(1);
    x += 34;
    auto* drop = Put<TsSpeedButton>(page, x, top, 84, 26);
    drop->SetCaption("Recent");
    drop->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    drop->SetDropdownMenu(MenuOf(page, {"Walnut", "Obsidian", "Horizon"}));
    x += 88;
    auto* disabled = Put<TsSpeedButton>(page, x, top, 60, 26);
    disabled->SetCaption("Off");
    disabled->SetEnabled(false);
    x += 68;

    Put<TLabel>(page, x, top + 6, 44, 16)->SetCaption("Colour:");
    auto* colour = Put<TsColorSelect>(page, x + 44, top, 30, 26);
    colour->SetColorValue(0xD07030); // blue, in the platform's order
    x += 84;

    auto* count = Put<TLabel>(page, x, top + 6, 30, 16);
    count->SetCaption("0");
    // The label is the count's only store: each handler reads its text, adds by and writes it
    // back. It starts at 0 and only these handlers set it afterwards, so stoi gets a number.
    auto step = [count](int by) {
        return [count, by](TObject*) { count->SetCaption(std::to_string(std::stoi(count->Caption()) + by)); };
    };
    auto* up = Put<TsTimerSpeedButton>(page, x + 30, top, 22, 13);
    up->SetCaption("+");
    up->OnClick = step(1);
    auto* down = Put<TsTimerSpeedButton>(page, x + 30, top + 13, 22, 13);
    down->SetCaption("-");
    down->OnClick = step(-1);
}

} // namespace

TTabSheet* AddSkinnedButtonsPage(TPageControl& pages, RoZiroVudediz& manager) {
    auto* page = new TTabSheet(&pages);
    page->SetCaption("Skinned buttons");
    page->SetPageControl(&pages);

    auto* images = new TsZudevImageList(page, 24, 24);
    for (std::uint32_t rgb : {0x3070D0u, 0x30B050u, 0xE08020u, 0x909090u})
        images->AddImageData(TsImageFormat::ifPNG, DiscPicture(rgb));
    // Gives a button the four discs in order: 0 normal, 1 hot, 2 pressed and 3 disabled.
    auto withImages = [&](TsButton* button, TImageAlignment alignment) {
        button->SetImages(images);
        button->SetImageIndex(0);
        button->SetHotImageIndex(1);
        button->SetPressedImageIndex(2);
        button->SetDisabledImageIndex(3);
        button->SetImageAlignment(alignment);
        return button;
    };

    // Plain buttons and their states.
    Button(page, 8, 8, 90, 26, "Normal");
    Button(page, 104, 8, 90, 26, "Default")->SetDefault(true);
    Button(page, 200, 8, 90, 26, "Down")->SetDown(true);
    Button(page, 296, 8, 90, 26, "Disabled")->SetEnabled(false);
    // Made 40 pixels high so the long caption has room for a second line.
    Button(page, 392, 8, 110, 40, "A caption long enough to wrap");

    // Images on every side, with hot, pressed and disabled pictures.
    withImages(Button(page, 8, 52, 90, 34, "Left"), TImageAlignment::iaLeft);
    withImages(Button(page, 104, 52, 90, 34, "Right"), TImageAlignment::iaRight);
    withImages(Button(page, 200, 40, 60, 56, "Top"), TImageAlignment::iaTop);
    withImages(Button(page, 266, 40, 60, 56, "Bottom"), TImageAlignment::iaBottom);
    withImages(Button(page, 332, 52, 40, 40, ""), TImageAlignment::iaCenter);
    auto* reflected = withImages(Button(page, 378, 52, 60, 44, ""), TImageAlignment::iaTop);
    reflected->SetReflected(true);
    withImages(Button(page, 444, 52, 58, 34, "Off"), TImageAlignment::iaLeft)->SetEnabled(false);

    // The modern styles.
    auto* link = withImages(Button(page, 8, 100, 220, 58, "Open the workshop"), TImageAlignment::iaLeft);
    link->SetStyle(TButtonStyle::bsCommandLink);
    link->SetCommandLinkHint("Skins, colours and pictures in one place");
    auto* split = Button(page, 236, 108, 120, 28, "Export");
    split->SetStyle(TButtonStyle::bsSplitButton);
    split->SetDropDownMenu(MenuOf(page, {"As a packed skin", "As a folder", "As a contact sheet"}));

    // The page holds more than the standard ones: the tabs and their form grow.
    constexpr int kMoreRoom = 104;
    // Both the form and the tabs grow by 104 so that the rows at 166 and 220 fit. When the tabs
    // have no parent form, nothing grows.
    if (TCustomForm* form = GetParentForm(&pages)) {
        form->SetClientHeight(form->ClientHeight() + kMoreRoom);
        pages.SetHeight(pages.Height() + kMoreRoom);
    }
    AddBitButtons(page, images, 166);
    AddSpeedButtons(page, images, 220);

    // The skin and its colours.
    Put<TLabel>(page, 520, 8, 60, 16)->SetCaption("Skin:");
    auto* chooser = Put<TComboBox>(page, 580, 4, 150, 22);
    chooser->SetStyle(TComboBoxStyle::csDropDownList);
    std::vector<std::string> names;
    // The chooser starts on the item equal to the manager's current skin; with no match, no item
    // is chosen.
    manager.ExternalAndInternalSkinNames(names);
    for (const std::string& name : names) {
        chooser->Items().Add(name);
        if (name == manager.SkinName())
            chooser->SetItemIndex(chooser->Items().Count() - 1);
    }
    chooser->OnChange = [chooser, &manager](TObject*) {
        const int index = chooser->ItemIndex();
        // ItemIndex is -1 when nothing is chosen, which is no valid index into Strings.
        if (index >= 0)
            manager.SetSkinName(chooser->Items().Strings(index));
    };
    Put<TLabel>(page, 520, 40, 60, 16)->SetCaption("Hue:");
    auto* hue = Put<TTrackBar>(page, 576, 34, 160, 28);
    hue->SetMin(-180);
    hue->SetMax(180);
    // The start position is set before OnChange is assigned, so building the slider sends nothing
    // back to the manager; the same holds for saturation.
    hue->SetPosition(manager.HueOffset());
    hue->OnChange = [hue, &manager](TObject*) { manager.SetHueOffset(hue->Position()); };
    Put<TLabel>(page, 520, 76, 60, 16)->SetCaption("Saturation:");
    auto* saturation = Put<TTrackBar>(page, 576, 70, 160, 28);
    saturation->SetMin(-100);
    saturation->SetMax(100);
    saturation->SetPosition(manager.Saturation());
    saturation->OnChange = [saturation, &manager](TObject*) { manager.SetSaturation(saturation->Position()); };
    return page;
}

} // namespace vk
