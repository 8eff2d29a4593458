// Tab and page controls: tab pictures in the native items, owner-drawn tabs
// painted through the control's canvas, the style switches and the geometry
// queries the skinned tabs rely on, all surviving a new window.
#include "StdControlsFixture.h"

#include "vcl/vclImageList.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclTabControl.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

// The picture index the window holds for a tab.
int NativeImage(TCustomTabControl& tabs, int index) {
    // The mask asks only for the image. -100 marks a failed query, so it cannot be mistaken for
    // -1, the index for no picture.
    TCITEMW item{};
    item.mask = TCIF_IMAGE;
    if (!SendMessageW(tabs.Handle(), TCM_GETITEMW, WPARAM(index), LPARAM(&item)))
        return -100;
    return item.iImage;
}

std::vector<int> NativeImages(TCustomTabControl& tabs) {
    std::vector<int> images;
    for (int i = 0; i < tabs.TabCount(); ++i)
        images.push_back(NativeImage(tabs, i));
    return images;
}

// Read from the window itself, so a test sees what reached it and not only the property.
LONG_PTR WindowStyle(TWinControl& control) { return GetWindowLongPtrW(control.Handle(), GWL_STYLE); }

using vktest::TPictures;

// The control is created with the form as its owner and is not deleted here. It starts with the
// first tab selected.
struct TTabs {
    TStdForm form;
    TTabControl* tabs;
    explicit TTabs(std::initializer_list<const char*> captions = {"One", "Two", "Three"}) {
        tabs = new TTabControl(&form);
        tabs->SetParent(&form);
        tabs->SetBounds(10, 10, 300, 200);
        for (const char* s : captions)
            tabs->Tabs().Add(s);
        tabs->SetTabIndex(0);
    }
};

// Four sheets, created with the form as owner and joined to the control through SetPageControl.
struct TSheets {
    TStdForm form;
    TPageControl* pages;
    std::vector<TTabSheet*> sheets;
    TSheets() {
        pages = new TPageControl(&form);
        pages->SetParent(&form);
        pages->SetBounds(10, 10, 300, 200);
        for (const char* s : {"First", "Second", "Third", "Fourth"}) {
            auto* sheet = new TTabSheet(&form);
            sheet->SetCaption(s);
            sheet->SetPageControl(pages);
            sheets.push_back(sheet);
        }
    }
};

// ------------------------------------------------------------------ pictures

TEST(TabImages, TabControlShowsPictureByTabUnlessTheProgramSays) {
    TPictures pictures;
    TTabs t;
    // Until a list is set, the window has no image list at all.
    EXPECT_EQ(SendMessageW(t.tabs->Handle(), TCM_GETIMAGELIST, 0, 0), 0);
    t.tabs->SetImages(&pictures.list);
    EXPECT_EQ(HIMAGELIST(SendMessageW(t.tabs->Handle(), TCM_GETIMAGELIST, 0, 0)), pictures.list.Handle());
    EXPECT_EQ(NativeImages(*t.tabs), (std::vector<int>{0, 1, 2})) << "tab i shows picture i by default";

    // For tab 1 the handler gives -1, otherwise 2 - tab: tab 0 gives 2, tab 2 gives 0, tab 3 gives
    // -1.
    t.tabs->OnGetImageIndex = [](TObject*, int tab, int& image) { image = tab == 1 ? -1 : 2 - tab; };
    t.tabs->Tabs().Add("Four"); // any change of the tabs asks again
    EXPECT_EQ(NativeImages(*t.tabs), (std::vector<int>{2, -1, 0, -1}));
}

TEST(TabImages, PageControlShowsEachSheetsPictureAndSkipsHiddenTabs) {
    TPictures pictures;
    TSheets p;
    p.pages->SetImages(&pictures.list);
    const int images[] = {2, -1, 0, 1};
    for (int i = 0; i < 4; ++i)
        p.sheets[std::size_t(i)]->SetImageIndex(images[i]);
    EXPECT_EQ(p.sheets[0]->ImageIndex(), 2);
    EXPECT_EQ(NativeImages(*p.pages), (std::vector<int>{2, -1, 0, 1}));

    // Hiding the second sheet removes its tab, so three entries are left: 2, 0, 1.
    p.sheets[1]->SetTabVisible(false);
    EXPECT_EQ(NativeImages(*p.pages), (std::vector<int>{2, 0, 1})) << "the hidden page's picture goes with its tab";

    int asked = 0;
    // The tab number is the visible tab's position, so tab 2 is the fourth sheet now that the
    // second is hidden.
    p.pages->OnGetImageIndex = [&](TObject* sender, int tab, int& image) {
        EXPECT_EQ(sender, p.pages);
        ++asked;
        if (tab == 2)
            image = 0;
    };
    p.sheets[3]->SetImageIndex(2);
    // Setting one sheet's picture asks again for each of the three visible tabs.
    EXPECT_GE(asked, 3);
    // The fourth sheet was set to 2, but the handler gives 0 for it.
    EXPECT_EQ(NativeImages(*p.pages), (std::vector<int>{2, 0, 0})) << "the handler has the last word";
}

TEST(TabImages, PicturesSurviveANewWindowAndAFreedListIsForgotten) {
    auto pictures = std::make_unique<TPictures>();
    TSheets p;
    p.pages->SetImages(&pictures->list);
    p.sheets[0]->SetImageIndex(1);
    p.sheets[2]->SetImageIndex(2);
    p.pages->SetActivePage(p.sheets[2]);
    const HWND before = p.pages->Handle();
    p.pages->SetTabPosition(TTabPosition::tpBottom);
    ASSERT_NE(p.pages->Handle(), before) << "the position needs a new window";
    EXPECT_EQ(HIMAGELIST(SendMessageW(p.pages->Handle(), TCM_GETIMAGELIST, 0, 0)), pictures->list.Handle());
    // Sheets never given a picture show -1 rather than their own position, unlike the tab
    // control's default.
    EXPECT_EQ(NativeImages(*p.pages), (std::vector<int>{1, -1, 2, -1}));
    EXPECT_EQ(p.pages->ActivePage(), p.sheets[2]);

    pictures.reset();
    // Freeing the list clears the property and takes the list off the live window.
    EXPECT_EQ(p.pages->Images(), nullptr);
    EXPECT_EQ(SendMessageW(p.pages->Handle(), TCM_GETIMAGELIST, 0, 0), 0);
    p.pages->SetTabPosition(TTabPosition::tpTop); // a new window with no list at all
    EXPECT_EQ(SendMessageW(p.pages->Handle(), TCM_GETIMAGELIST, 0, 0), 0);
}

// ------------------------------------------------------------------ owner draw

struct TDrawnTab {
    // One recorded draw call: which tab, the rectangle given, and whether it was drawn as the
    // selected one.
    int index;
    TRect rect;
    bool active;
};

// Tabs past the fourth reuse these colours, by index modulo 4.
constexpr TColor kTabColours[] = {clRed, clLime, clBlue, clYellow};

// Records every call and paints each tab in its own colour through the canvas.
void DrawInColours(TCustomTabControl& tabs, std::vector<TDrawnTab>& calls) {
    // The handler captures calls by reference, so the vector must outlive every paint that can
    // still reach the handler.
    tabs.OnDrawTab = [&calls](TCustomTabControl* control, int index, const TRect& rect, bool active) {
        calls.push_back({index, rect, active});
        control->Canvas().Brush().SetColor(kTabColours[index % 4]);
        control->Canvas().FillRect(rect);
    };
}

// Turns a TColor's 0x00BBGGRR into the 0x00RRGGBB that a snapshot pixel holds; for example
// 0x00332211 becomes 0x00112233.
std::uint32_t Rgb(TColor c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Every tab was drawn, with a face inside its own tab, the selected one active,
// and the colour reads back from a painting of the control.
void ExpectDrawnTabs(TCustomTabControl& tabs, const std::vector<TDrawnTab>& calls) {
    const int count = tabs.TabCount();
    std::vector<int> drawn(std::size_t(count), 0);
    for (const TDrawnTab& call : calls) {
        ASSERT_GE(call.index, 0);
        ASSERT_LT(call.index, count);
        ++drawn[std::size_t(call.index)];
        const TRect tab = tabs.TabRect(call.index);
        // A drawn rectangle may lie up to 3 pixels outside the control's own rectangle for that
        // tab.
        EXPECT_GE(call.rect.Left, tab.Left - 3) << call.index;
        EXPECT_GE(call.rect.Top, tab.Top - 3) << call.index;
        EXPECT_LE(call.rect.Right, tab.Right + 3) << call.index;
        EXPECT_LE(call.rect.Bottom, tab.Bottom + 3) << call.index;
        EXPECT_LT(call.rect.Left, call.rect.Right);
        EXPECT_LT(call.rect.Top, call.rect.Bottom);
        EXPECT_EQ(call.active, call.index == tabs.TabIndex()) << call.index;
    }
    // A tab may be drawn more than once by repaints, but never zero times.
    for (int i = 0; i < count; ++i)
        EXPECT_GE(drawn[std::size_t(i)], 1) << "tab " << i << " was not drawn";

    // The snapshot paints the control again through the handler, and each tab's centre pixel must
    // show its colour.
    const TSnapshot shot(tabs);
    for (int i = 0; i < count; ++i) {
        const TRect r = tabs.TabRect(i);
        EXPECT_EQ(shot.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), Rgb(kTabColours[i % 4])) << i;
    }
}

TEST(TabOwnerDraw, EachTabIsDrawnOnTheCanvasAndReadsBack) {
    TTabs t;
    std::vector<TDrawnTab> calls;
    DrawInColours(*t.tabs, calls);
    t.tabs->SetOwnerDraw(true);
    EXPECT_TRUE(WindowStyle(*t.tabs) & TCS_OWNERDRAWFIXED);
    t.tabs->SetTabIndex(1);
    // UpdateWindow and the pump make the pending paint happen now, so the calls are recorded
    // before they are checked.
    UpdateWindow(t.tabs->Handle());
    Pump();
    ExpectDrawnTabs(*t.tabs, calls);

    // A new window (another position) is owner-drawn as well.
    calls.clear();
    // The new position brings a new window, which must take the owner-draw style again.
    t.tabs->SetTabPosition(TTabPosition::tpBottom);
    EXPECT_TRUE(WindowStyle(*t.tabs) & TCS_OWNERDRAWFIXED);
    UpdateWindow(t.tabs->Handle());
    Pump();
    ExpectDrawnTabs(*t.tabs, calls);

    t.tabs->SetOwnerDraw(false);
    EXPECT_FALSE(WindowStyle(*t.tabs) & TCS_OWNERDRAWFIXED);
    // Cleared after the switch back, so any repaint caused by the switch itself is not counted.
    calls.clear();
    const TSnapshot shot(*t.tabs);
    EXPECT_TRUE(calls.empty()) << "the window draws its own tabs again";
}

TEST(TabOwnerDraw, PageControlDrawsTheActivePageAsActiveAndFillsWithoutAHandler) {
    TSheets p;
    std::vector<TDrawnTab> calls;
    DrawInColours(*p.pages, calls);
    p.pages->SetOwnerDraw(true);
    // With the third sheet active, TabIndex is 2, and only that tab must be drawn as active.
    p.pages->SetActivePage(p.sheets[2]);
    UpdateWindow(p.pages->Handle());
    Pump();
    ExpectDrawnTabs(*p.pages, calls);

    // Without a handler a tab is filled with the control's colour.
    p.pages->OnDrawTab = nullptr;
    p.pages->SetColor(clAqua);
    const TSnapshot shot(*p.pages);
    const TRect r = p.pages->TabRect(0);
    EXPECT_EQ(shot.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), Rgb(clAqua));
}

// ------------------------------------------------------------------ styles and geometry

TEST(TabGeometry, StyleSwitchesReachTheWindowAndKeepTheSelection) {
    TTabs t;
    t.tabs->SetTabIndex(2);
    struct Case {
        const char* name;
        // A pointer to a setter member, so each style is turned on and off through one loop.
        void (TCustomTabControl::*set)(bool);
        LONG_PTR bit;
    } cases[] = {
        {"MultiLine", &TCustomTabControl::SetMultiLine, TCS_MULTILINE},
        {"RaggedRight", &TCustomTabControl::SetRaggedRight, TCS_RAGGEDRIGHT},
        {"HotTrack", &TCustomTabControl::SetHotTrack, TCS_HOTTRACK},
        {"OwnerDraw", &TCustomTabControl::SetOwnerDraw, TCS_OWNERDRAWFIXED},
    };
    for (const Case& c : cases) {
        (t.tabs->*c.set)(true);
        EXPECT_TRUE(WindowStyle(*t.tabs) & c.bit) << c.name;
        // The selection set before the loop must survive each change of style.
        EXPECT_EQ(t.tabs->TabIndex(), 2) << c.name;
        (t.tabs->*c.set)(false);
        EXPECT_FALSE(WindowStyle(*t.tabs) & c.bit) << c.name;
    }
}

TEST(TabGeometry, RowsHitTestsAndFixedTabSizes) {
    TTabs t({"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta"});
    EXPECT_EQ(t.tabs->RowCount(), 1) << "a single-line control keeps one row";
    for (int i = 0; i < t.tabs->TabCount(); ++i) {
        const TRect r = t.tabs->TabRect(i);
        // Tabs only get further to the right, so the first one near the right edge, where the
        // scroll arrows may cover it, ends the check.
        if (r.Right >= t.tabs->Width() - 40)
            break; // under the scroll arrows or out of sight
        EXPECT_EQ(t.tabs->IndexOfTabAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), i);
    }
    // Five pixels above the bottom lies in the display area, below every tab.
    EXPECT_EQ(t.tabs->IndexOfTabAt(t.tabs->Width() / 2, t.tabs->Height() - 5), -1) << "the display area has no tab";

    t.tabs->SetMultiLine(true);
    t.tabs->SetWidth(160);
    const int rows = t.tabs->RowCount();
    // With 160 pixels of width, eight tabs need more than one row.
    EXPECT_GT(rows, 1) << "eight tabs do not fit one row of 160 pixels";
    const TRect first = t.tabs->TabRect(0);
    // The 2 pixels allow for rows that overlap slightly.
    EXPECT_GE(t.tabs->DisplayRect().Top, rows * (first.Bottom - first.Top) - 2)
        << "the display area starts below every row";

    t.tabs->SetTabWidth(70);
    t.tabs->SetTabHeight(30);
    EXPECT_EQ(t.tabs->TabWidth(), 70);
    EXPECT_EQ(t.tabs->TabHeight(), 30);
    // Full rows are stretched to the width; ragged rows keep the fixed width.
    auto widths = [&] {
        std::vector<int> w;
        for (int i = 0; i < t.tabs->TabCount(); ++i) {
            const TRect r = t.tabs->TabRect(i);
            EXPECT_EQ(r.Bottom - r.Top, 30) << i;
            w.push_back(r.Right - r.Left);
        }
        return w;
    };
    const std::vector<int> stretched = widths();
    // Full rows are stretched, so at least one tab is wider than 70 and none is narrower.
    EXPECT_GT(*std::max_element(stretched.begin(), stretched.end()), 70);
    EXPECT_GE(*std::min_element(stretched.begin(), stretched.end()), 70);
    t.tabs->SetRaggedRight(true);
    // Ragged rows are not stretched, so every tab is exactly 70 wide.
    EXPECT_EQ(widths(), std::vector<int>(std::size_t(t.tabs->TabCount()), 70));
    t.tabs->SetTabSize(-5, 0);
    // The width of -5 comes back as 0, the natural size.
    EXPECT_EQ(t.tabs->TabWidth(), 0) << "a negative size means the natural one";
}

TEST(TabGeometry, QueriesOnAnEmptyControlAnswerNone) {
    TStdForm form;
    auto* tabs = new TTabControl(&form);
    tabs->SetParent(&form);
    EXPECT_EQ(tabs->TabCount(), 0);
    EXPECT_EQ(tabs->IndexOfTabAt(5, 5), -1);
    // With no tabs, asking for tab 0 gives an empty rectangle instead of failing.
    const TRect r = tabs->TabRect(0);
    EXPECT_EQ(r.Right - r.Left, 0);
    EXPECT_EQ(tabs->TabIndex(), -1);
}

} // namespace
