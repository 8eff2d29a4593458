// Owner-drawn menus measured and painted from a flat skin: an open popup's
// pixels (border, items normal and hot, marks, disabled, separators, the
// extra line), the commands keyboard navigation and accelerators deliver,
// and the menu bar of a narrow skinned form wrapping to more lines.
#include "windows/menus/sSkinMenus.h"

#include "MenuScript.h"
#include "MenuSkins.h"
#include "paint/vkColors.h"
#include "vcl/vclForm.h"
#include "windows/wrappers/vkMnuWnd.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

TEST(MenuItemMeasure, SizesFollowTheTextTheGlyphAndTheMargins) {
    // Worked case for the values below: text 13 high gives round(16.25) = 16, plus margin 2 above
    // and below, for a height of 20. A 24-high glyph plus the same 4 gives 28. A 40-wide text
    // always gives 86, and 118 with a 32-wide extra line.
    TvkMenuPaintRules rules; // Margin 2, Spacing 8
    TvkMenuPaintRules withLine = rules;
    withLine.ExtraLineWidth = 32;
    struct Case {
        const char* what;
        TsMenuItemType type;
        int textHeight;
        TSize glyph;
        const TvkMenuPaintRules* rules;
        TSize expected;
    } cases[] = {
        {"a separator is 2 high", smDivider, 13, {16, 16}, &rules, {0, 2}},
        {"popup item: round(13 * 1.25) + 2 * 2", smNormal, 13, {16, 16}, &rules, {32 + 40 + 6 + 8, 20}},
        {"a tall glyph sets the height", smNormal, 13, {16, 24}, &rules, {32 + 40 + 6 + 8, 28}},
        {"the bar ignores the glyph's height", smCaption, 13, {16, 24}, &rules, {32 + 40 + 6 + 8, 20}},
        {"the extra line widens popup items", smNormal, 13, {16, 16}, &withLine, {32 + 40 + 6 + 8 + 32, 20}},
        {"but not the bar's", smCaption, 13, {16, 16}, &withLine, {32 + 40 + 6 + 8, 20}},
    };
    // Each case uses the same 40 by 13 text size, so only the item type, glyph and rules change
    // the result.
    for (const Case& c : cases)
        EXPECT_EQ(MeasureMenuItem(c.type, c.textHeight, TSize{40, 13}, c.glyph, *c.rules), c.expected) << c.what;
}

TEST(MenuItemMeasure, CaptionsLoseTheirAccelerators) {
    // A single & is dropped, && becomes one &, and a trailing & is dropped.
    EXPECT_EQ(MenuCaptionWithoutAccelerators("&File"), "File");
    EXPECT_EQ(MenuCaptionWithoutAccelerators("Save && &close"), "Save & close");
    EXPECT_EQ(MenuCaptionWithoutAccelerators("End&"), "End");
    EXPECT_EQ(MenuCaptionWithoutAccelerators("\xD0\x9E&\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C"),
              "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C");
}

// A skinned form owning a popup menu of every kind of item.
struct TPopupFixture {
    TMenuSkins skins;
    std::unique_ptr<TSkinnedForm> form;
    TPopupMenu* popup = nullptr;
    TMenuItem *normal = nullptr, *checked = nullptr, *radio = nullptr, *disabled = nullptr, *line = nullptr,
              *last = nullptr;
    std::vector<std::string> clicks;
    // A non-empty firstName is set as the first item's Name, which the extra-line test uses to
    // stand for the skin list of the system menu.
    explicit TPopupFixture(const std::string& firstName = "") {
        skins.manager->SetSkinnedPopups(true);
        form = std::make_unique<TSkinnedForm>(TFormBorderStyle::bsSizeable);
        popup = new TPopupMenu(form->form.get());
        const auto add = [&](const std::string& caption) {
            TMenuItem* item = MenuItem(form->form.get(), caption);
            // Each click records the caption, so tests check which single command the menu
            // delivered.
            item->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
            popup->Items().Add(item);
            return item;
        };
        normal = add("&Normal item");
        if (!firstName.empty())
            normal->SetName(firstName);
        checked = add("&Checked");
        checked->SetChecked(true);
        radio = add("&Radio");
        radio->SetRadioItem(true);
        radio->SetChecked(true);
        disabled = add("&Disabled");
        disabled->SetEnabled(false);
        line = add("-");
        last = add("&Last");
        // Preparation runs after every item is added, so each one gets the painter's handlers.
        SkinableMenus().PreparePopupMenu(popup, true);
    }
    ~TPopupFixture() {
        // The handler set in tests captures locals declared after the fixture, which die first. It
        // is cleared here, before the form and manager are destroyed.
        skins.manager->MenuSupport.UseExtraLine = false;
        skins.manager->OnGetMenuExtraLineData = nullptr;
    }
    // Opens the popup and runs the steps inside its loop.
    void Open(std::vector<std::function<void()>> steps) {
        // The armed steps run one by one inside the modal loop that Popup enters. Popup returns
        // only once the menu closes, and the pump then lets the owner finish repainting.
        TMenuScript::Arm(std::move(steps));
        popup->Popup(200, 150);
        TMenuScript::Stop();
        Pump(30);
    }
};

TColor ShotPixel(const TvkBitmap& shot, int x, int y) { return PixelOf(shot, x, y); }

TEST(SkinnedMenus, AnOpenPopupShowsTheSkinsBorderItemsMarksSeparatorAndHotItem) {
    TPopupFixture f;
    HWND window = nullptr;
    TvkBitmap before, after;
    std::vector<RECT> items;
    bool wrapped = false;
    f.Open({[] {},
            [&] {
                window = OpenPopupWindow();
                ASSERT_TRUE(window);
                // A wrapper found for the popup's window shows the skin took over that window.
                wrapped = TvkMainWnd::Find(window) != nullptr;
                for (int i = 0; i < 6; ++i)
                    items.push_back(ItemRectInPopup(window, i));
                before = Grab(window);
                PostKey(window, VK_DOWN); // the first item becomes hot
            },
            [&] { after = Grab(window); }});
    ASSERT_TRUE(window);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(wrapped) << "the popup window is wrapped";
    // The border from the section's border image, all round.
    EXPECT_EQ(ShotPixel(before, 0, 0), kMenu.PopupBorder);
    EXPECT_EQ(ShotPixel(before, before.Width() - 1, before.Height() / 2), kMenu.PopupBorder);
    EXPECT_EQ(ShotPixel(before, before.Width() / 2, before.Height() - 1), kMenu.PopupBorder);
    // The sampled point lies 3 pixels inside an item's right edge, clear of glyph and caption.
    const auto right = [](const RECT& r) { return int(r.right) - 3; };
    const auto middle = [](const RECT& r) { return int(r.top + r.bottom) / 2; };
    // Items: the item section normal, hot once selected.
    EXPECT_EQ(ShotPixel(before, right(items[0]), middle(items[0])), kMenu.Item);
    // VK_DOWN from no selection makes the first item hot, while the last item stays normal.
    EXPECT_EQ(ShotPixel(after, right(items[0]), middle(items[0])), kMenu.ItemHot);
    EXPECT_EQ(ShotPixel(after, right(items[5]), middle(items[5])), kMenu.Item);
    // The marks from the skin, at the glyph place.
    const auto glyph = [](const RECT& r) { return TPoint{int(r.left) + 2 + 8, int(r.top + r.bottom) / 2}; };
    EXPECT_EQ(ShotPixel(before, glyph(items[1]).X, glyph(items[1]).Y), kMenu.Check);
    EXPECT_EQ(ShotPixel(before, glyph(items[2]).X, glyph(items[2]).Y), kMenu.Radio);
    // The plain first item must show no check colour in its leftmost 20 pixels.
    EXPECT_EQ(CountColor(before, Rect(items[0].left, items[0].top, items[0].left + 20, items[0].bottom), kMenu.Check), 0);
    // Captions: enabled in the item's text colour, disabled faded towards the item.
    const TRect text0 = Rect(items[0].left + 34, items[0].top, items[0].right, items[0].bottom);
    const TRect text3 = Rect(items[3].left + 34, items[3].top, items[3].right, items[3].bottom);
    EXPECT_GT(CountColor(before, text0, kMenu.ItemText), 3);
    EXPECT_EQ(CountColor(before, text3, kMenu.ItemText), 0);
    // The disabled caption is drawn in the half mix of the text and item colours, so plain text
    // colour must be absent there.
    EXPECT_GT(CountColor(before, text3, MixColors(kMenu.ItemText, kMenu.Item, 0.5)), 3);
    // The hot item's caption in the hot text colour.
    EXPECT_GT(CountColor(after, text0, kMenu.ItemHotText), 3);
    // The separator: 2 pixels high, the divider's colour.
    EXPECT_EQ(items[4].bottom - items[4].top, 2);
    EXPECT_EQ(ShotPixel(before, (items[4].left + items[4].right) / 2, items[4].top), kMenu.Divider);
}

TEST(SkinnedMenus, ASkinWithoutMarkImagesDrawsTheMarksInTheTextColour) {
    TPopupFixture f;
    // NoMarks has no CHECK or RADIOCHECKED entries in GLOBALINFO, so the mark must come out in the
    // item's text colour.
    f.skins.manager->SetSkinName("NoMarks");
    TvkBitmap shot;
    RECT checked{};
    f.Open({[] {}, [&] {
                HWND w = OpenPopupWindow();
                ASSERT_TRUE(w);
                checked = ItemRectInPopup(w, 1);
                shot = Grab(w);
            }});
    ASSERT_FALSE(shot.Empty());
    const TRect box = Rect(checked.left, checked.top, checked.left + 20, checked.bottom);
    EXPECT_EQ(CountColor(shot, box, kMenu.Check), 0);
    EXPECT_GT(CountColor(shot, box, kMenu.ItemText), 3);
}

TEST(SkinnedMenus, TheExtraLineShowsAtThePopupsLeftAndIsAskedOncePerPopup) {
    struct Case {
        const char* what;
        std::string firstName;
        bool visible;
        bool expectLine;
    } cases[] = {
        {"the event's line", "", true, true},
        {"hidden by the event", "", false, false},
        {"never for the skin list of the system menu", "SkinSelectItem", true, false},
    };
    for (const Case& c : cases) {
        TPopupFixture f(c.firstName);
        int asked = 0;
        TMenuItem* firstAsked = nullptr;
        f.skins.manager->MenuSupport.UseExtraLine = true;
        f.skins.manager->OnGetMenuExtraLineData = [&](TMenuItem* first, std::string& section, std::string& caption,
                                                      TBitmap*&, bool& visible) {
            ++asked;
            firstAsked = first;
            EXPECT_EQ(section, "EXTRALINE");
            caption = "&Vesper";
            visible = c.visible;
        };
        // Clearing the cache makes the popup ask for its extra line again, so the count starts
        // from zero in each case.
        SkinableMenus().ClearCache();
        TvkBitmap shot;
        RECT first{};
        f.Open({[] {}, [&] {
                    HWND w = OpenPopupWindow();
                    ASSERT_TRUE(w);
                    first = ItemRectInPopup(w, 0);
                    shot = Grab(w);
                }});
        ASSERT_FALSE(shot.Empty()) << c.what;
        // Two points are sampled: 4 pixels into the first item and near the popup's bottom left.
        // The extra line covers both only when it is shown.
        const TColor atLeft = PixelOf(shot, first.left + 4, (first.top + first.bottom) / 2);
        EXPECT_EQ(atLeft == kMenu.ExtraLine, c.expectLine) << c.what;
        EXPECT_EQ(PixelOf(shot, 6, shot.Height() - 8) == kMenu.ExtraLine, c.expectLine) << c.what;
        if (c.firstName.empty()) {
            EXPECT_EQ(asked, 1) << c.what;
            EXPECT_EQ(firstAsked, f.normal) << c.what;
            // The stored caption has lost its accelerator, so "&Vesper" becomes "Vesper".
            EXPECT_EQ(SkinableMenus().ExtraLineOf(f.normal).Caption, "Vesper") << c.what;
        } else {
            // A first item named SkinSelectItem suppresses the question entirely, not just the
            // drawing.
            EXPECT_EQ(asked, 0) << c.what;
        }
    }
}

TEST(SkinnedMenus, KeyboardNavigationAndAcceleratorsDeliverTheItemsCommand) {
    struct Case {
        const char* what;
        std::vector<WPARAM> keys;
        wchar_t character;
        std::string expected;
    } cases[] = {
        {"down twice, Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, 0, "&Checked"},
        {"up wraps to the last", {VK_UP, VK_RETURN}, 0, "&Last"},
        {"an accelerator", {}, L'r', "&Radio"},
    };
    for (const Case& c : cases) {
        TPopupFixture f;
        // Leading and trailing empty steps surround the keys, as in the other popup tests.
        std::vector<std::function<void()>> steps{[] {}};
        for (WPARAM key : c.keys)
            steps.push_back([key] { PostKey(OpenPopupWindow(), key); });
        if (c.character)
            steps.push_back([ch = c.character] { PostMessageW(OpenPopupWindow(), WM_CHAR, ch, 0); });
        steps.push_back([] {});
        f.Open(steps);
        // Exactly one click is expected, so a doubled or missing command fails the test.
        EXPECT_EQ(f.clicks, std::vector<std::string>{c.expected}) << c.what;
    }
}

TEST(SkinnedMenus, CyrillicCaptionsAreMeasuredDrawnAndChosenByTheirAccelerator) {
    TPopupFixture f;
    // "Открыть" with its accelerator on "т", "Сохранить" on "х".
    const std::string open = "\xD0\x9E&\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C";
    const std::string save = "\xD0\xA1\xD0\xBE&\xD1\x85\xD1\x80\xD0\xB0\xD0\xBD\xD0\xB8\xD1\x82\xD1\x8C";
    f.normal->SetCaption(open);
    f.last->SetCaption(save);
    f.normal->OnClick = [&f, open](TObject*) { f.clicks.push_back(open); };
    f.last->OnClick = [&f, save](TObject*) { f.clicks.push_back(save); };
    TvkBitmap shot;
    RECT first{};
    f.Open({[] {},
            [&] {
                HWND w = OpenPopupWindow();
                first = ItemRectInPopup(w, 0);
                shot = Grab(w);
                // The screenshot is taken before the character is posted, and the character then
                // picks the last item by its accelerator.
                PostMessageW(w, WM_CHAR, 0x0445 /* х */, 0);
            },
            [] {}});
    EXPECT_EQ(f.clicks, std::vector<std::string>{save});
    ASSERT_FALSE(shot.Empty());
    // Written, and underlined: a row of text-coloured pixels below the letters.
    const TRect text = Rect(first.left + 34, first.top, first.right, first.bottom);
    EXPECT_GT(CountColor(shot, text, kMenu.ItemText), 10);
    int longestRun = 0;
    // The longest horizontal run of text-coloured pixels is measured. The run resets at every
    // other colour, so 4 or more in a row is taken as the underline rather than letter strokes.
    for (int y = text.Top; y < text.Bottom; ++y) {
        int run = 0;
        for (int x = text.Left; x < text.Right; ++x) {
            run = PixelOf(shot, x, y) == kMenu.ItemText ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GE(longestRun, 4) << "the accelerator's underline";
}

TEST(SkinnedMenus, PreparingOffGivesTheComponentLayersDrawingBack) {
    TPopupFixture f;
    EXPECT_TRUE(f.popup->OwnerDraw());
    EXPECT_TRUE(bool(f.normal->OnAdvancedDrawItem));
    // Preparing with false takes the owner-draw flag and both item handlers back from the painter.
    SkinableMenus().PreparePopupMenu(f.popup, false);
    EXPECT_FALSE(f.popup->OwnerDraw());
    EXPECT_FALSE(bool(f.normal->OnAdvancedDrawItem));
    EXPECT_FALSE(bool(f.normal->OnMeasureItem));
}

// A skinned form with a main menu of many items.
struct TMenuBarForm {
    TMenuSkins skins;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(&Application());
    TsSkinProvider* provider = nullptr;
    explicit TMenuBarForm(int width) {
        form->SetPosition(TPosition::poDesigned);
        auto* bar = new TMainMenu(form.get());
        for (const char* caption : {"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Tools", "&Window", "&Help"})
            bar->Items().Add(MenuItem(form.get(), caption));
        form->SetMenu(bar);
        form->SetBounds(100, 100, width, 300);
        provider = new TsSkinProvider(form.get());
        form->Show();
        Pump(80);
    }
    int ClientTop() const {
        POINT origin{0, 0};
        ClientToScreen(form->Handle(), &origin);
        // The client origin on screen minus the window's top edge gives the height of the title,
        // menu lines and top frame above the client.
        return origin.y - WindowRectOf(form->Handle()).top;
    }
};

TEST(SkinnedMenus, ANarrowFormsMenuBarWrapsAndTheFrameFollows) {
    // The eight items fit on one line at 900 pixels but must wrap at 180.
    TMenuBarForm wide(900), narrow(180);
    const TvkFrameMetrics w = wide.provider->Metrics(), n = narrow.provider->Metrics();
    EXPECT_EQ(w.MenuLines, 1);
    EXPECT_GE(n.MenuLines, 2);
    EXPECT_TRUE(wide.form->Menu()->OwnerDraw()) << "the bar's items are the painter's";
    // The client area starts below every line, where the skin's frame says.
    EXPECT_EQ(w.ClientY, wide.ClientTop());
    EXPECT_EQ(n.ClientY, narrow.ClientTop());
    // Each extra line moves the client down by one line height. For example, 3 lines of height 20
    // give 40 pixels more than one line.
    EXPECT_EQ(n.ClientY - w.ClientY, (n.MenuLines - 1) * n.MenuLineHeight);
    // The menu line's colour across the band of the last line.
    const int y = n.ClientY - n.MenuLineHeight / 2;
    const TColor line = narrow.form->Handle() == GetForegroundWindow() ? kMenuLine.Active : kMenuLine.Inactive;
    EXPECT_EQ(ScreenColor(int(WindowRectOf(narrow.form->Handle()).right) - n.FrameWidth - 2,
                          int(WindowRectOf(narrow.form->Handle()).top) + y),
              line);
}

} // namespace

namespace {

TEST(SkinnedMenus, ItemsAddedToASkinnedMenuBarAreThePaintersBeforeTheirMenuDrops) {
    TMenuBarForm f(600);
    TMenuItem* file = f.form->Menu()->Items().Items(0);
    ASSERT_TRUE(bool(file->OnAdvancedDrawItem));
    TMenuItem* added = MenuItem(f.form.get(), "&Added later");
    // An item added after preparation has no handlers yet. WM_INITMENUPOPUP for its parent's menu
    // hands them over before the menu drops.
    file->Add(added);
    EXPECT_FALSE(bool(added->OnAdvancedDrawItem));
    SendMessageW(f.form->Handle(), WM_INITMENUPOPUP, WPARAM(file->Handle()), 0);
    EXPECT_TRUE(bool(added->OnAdvancedDrawItem));
    EXPECT_TRUE(bool(added->OnMeasureItem));
}

} // namespace

namespace {

TEST(SkinnedMenus, GivingBackLeavesAProgramsOwnOwnerDrawnMenuAlone) {
    TMenuSkins skins;
    TForm form(&Application());
    auto* popup = new TPopupMenu(&form);
    TMenuItem* item = MenuItem(&form, "Own");
    popup->Items().Add(item);
    popup->SetOwnerDraw(true);
    bool ownDrawn = false;
    item->OnAdvancedDrawItem = [&ownDrawn](TObject*, TCanvas&, const TRect&, unsigned) { ownDrawn = true; };
    // This popup was never prepared by the skin, so giving it back leaves the program's own
    // owner-draw flag and handler in place.
    SkinableMenus().PreparePopupMenu(popup, false);
    EXPECT_TRUE(popup->OwnerDraw());
    EXPECT_TRUE(bool(item->OnAdvancedDrawItem));
}

} // namespace

namespace {

TEST(SkinnedMenus, TheSkinnedSystemMenuIsThePaintersWithTheFramesButtonGlyphs) {
    TMenuSkins skins;
    skins.manager->SetSkinnedPopups(true);
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    int drawn = 0;
    bool closeSeen = false;
    SkinableMenus().OnDrawItem = [&](TObject* sender, TCanvas&, TRect, TOwnerDrawState, TsMenuItemType) {
        ++drawn;
        // Any item drawn with the name "vkIC" counts as seen.
        closeSeen = closeSeen || static_cast<TMenuItem*>(sender)->Name() == "vkIC";
    };
    TMenuScript::Arm({[] {}, [] {}});
    // Two empty steps run inside the system menu's loop before it closes.
    f.provider->ShowSystemMenu(200, 200);
    TMenuScript::Stop();
    SkinableMenus().OnDrawItem = nullptr;
    EXPECT_TRUE(f.provider->SystemMenu().OwnerDraw());
    // More than three painter-drawn items, one of them "vkIC", show the system menu went through
    // the skin.
    EXPECT_GT(drawn, 3);
    EXPECT_TRUE(closeSeen);
}

} // namespace
