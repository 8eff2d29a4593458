/*
 * Tests the grouped list in two layers: the layout arithmetic that turns a shape of groups, items
 * and heights into rows with tops, hit tests and scroll limits, and the list view itself placed on
 * a form under a generated skin. The fixture writes two skins into a temporary folder, one with a
 * column header section and one without, points the skin manager at them and shows a form. Each
 * view test then builds a view, drives it with setters or window messages and reads back pixels
 * printed through WM_PRINT or WM_PRINTCLIENT. The colour checks work because every skin part is
 * filled with its own distinct colour, so a pixel tells which part painted it.
 */
#include "controls/lists/vkGroupedListLayout.h"
#include "controls/lists/vkGroupedListPaint.h"
#include "controls/lists/vkGroupedListView.h"

#include "ListsSkin.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "windows/wrappers/vkScrollBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// ------------------------------------------------------------------ layout arithmetic

using TKind = TvkRowKind;
// One row of the layout table: the shape given to Build, the expected rows as kind, item or group
// index and top pixel, and the expected header and content heights.
struct TRowCase {
    const char* name;
    TvkGroupedShape shape;
    // Kind, index and top of every row.
    std::vector<std::tuple<TKind, int, int>> rows;
    int header, content;
};

TEST(GroupedListLayout, RowsFollowGroupsTheirStateAndTheHeights) {
    // Builds a shape whose three heights default to 20, so cases that omit them get 20-pixel rows;
    // g holds one flag pair per group and items holds each item's group index.
    const auto shape = [](bool headers, bool groups, std::vector<TvkGroupedShape::TGroup> g, std::vector<int> items,
                          int column = 20, int group = 20, int item = 20) {
        TvkGroupedShape s;
        s.ShowHeaders = headers;
        s.ShowGroups = groups;
        s.ColumnHeight = column;
        s.GroupHeight = group;
        s.ItemHeight = item;
        s.Groups = std::move(g);
        s.ItemGroups = std::move(items);
        return s;
    };
    const TKind G = TKind::rkGroup, I = TKind::rkItem;
    // First case traced: header 24, group rows 30, item rows 18. Group 0 sits at 0, its only item
    // 1 at 30, group 1 at 30+18=48, its items 0 and 2 at 78 and 96, so content ends at 96+18=114.
    // Later cases show that items with -1 or an index past the groups (7 here) come before every
    // group, and that with ShowGroups off the group flags are ignored.
    const TRowCase cases[] = {
        {"two groups", shape(true, true, {{true, true}, {true, true}}, {1, 0, 1}, 24, 30, 18),
         {{G, 0, 0}, {I, 1, 30}, {G, 1, 48}, {I, 0, 78}, {I, 2, 96}}, 24, 114},
        {"collapsed group hides its items", shape(true, true, {{true, false}, {true, true}}, {0, 1, 0}),
         {{G, 0, 0}, {G, 1, 20}, {I, 1, 40}}, 20, 60},
        {"invisible group hides header and items", shape(true, true, {{false, true}, {true, true}}, {0, 1}),
         {{G, 1, 0}, {I, 1, 20}}, 20, 40},
        {"items of no group come first", shape(true, true, {{true, true}}, {0, -1, 7}),
         {{I, 1, 0}, {I, 2, 20}, {G, 0, 40}, {I, 0, 60}}, 20, 80},
        {"without groups items follow the headers", shape(true, false, {{true, false}}, {0, 0}),
         {{I, 0, 0}, {I, 1, 20}}, 20, 40},
        {"without headers", shape(false, false, {}, {-1}), {{I, 0, 0}}, 0, 20},
        {"negative heights count as none", shape(true, true, {{true, true}}, {0}, -5, -1, -9),
         {{G, 0, 0}, {I, 0, 0}}, 0, 0},
    };
    // Each case builds a fresh layout. The ASSERT on the row count stops the case before the
    // per-row loop could index past the end. In the last case all heights are negative, so every
    // row is zero tall: both rows sit at 0 and header and content are 0.
    for (const TRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        TvkGroupedLayout layout;
        layout.Build(c.shape);
        EXPECT_EQ(layout.HeaderHeight(), c.header);
        EXPECT_EQ(layout.ContentHeight(), c.content);
        ASSERT_EQ(layout.Rows().size(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(layout.Rows()[r].Kind, std::get<0>(c.rows[r])) << "row " << r;
            EXPECT_EQ(layout.Rows()[r].Index, std::get<1>(c.rows[r])) << "row " << r;
            EXPECT_EQ(layout.Rows()[r].Top, std::get<2>(c.rows[r])) << "row " << r;
        }
    }
}

// Five rows of 20 pixels from the default heights: two groups each followed by its items.
TEST(GroupedListLayout, HitsBandsAndScrollLimits) {
    TvkGroupedShape shape;
    shape.Groups = {{true, true}, {true, true}};
    shape.ItemGroups = {0, 0, 1};
    TvkGroupedLayout layout;
    layout.Build(shape);
    // group 0 [0,20) item 0 [20,40) item 1 [40,60) group 1 [60,80) item 2 [80,100)
    EXPECT_EQ(layout.RowAt(-1), -1);
    // RowAt uses half-open spans: y=39 is the last pixel of item 0's row (row 1) and y=40 starts
    // row 2. A negative y, and y equal to the content height (100), hit no row.
    EXPECT_EQ(layout.RowAt(0), 0);
    EXPECT_EQ(layout.RowAt(39), 1);
    EXPECT_EQ(layout.RowAt(40), 2);
    EXPECT_EQ(layout.RowAt(99), 4);
    EXPECT_EQ(layout.RowAt(100), -1);
    // RowOfItem and RowOfGroup give a row position: item 2 is the fifth row (4) and group 1 the
    // fourth (3). Item 3 does not exist, so it gives -1.
    EXPECT_EQ(layout.RowOfItem(2), 4);
    EXPECT_EQ(layout.RowOfGroup(1), 3);
    EXPECT_EQ(layout.RowOfItem(3), -1);
    // Bands count item rows only, across groups.
    EXPECT_EQ(layout.Rows()[4].Band, 2);
    // ShownItems lists items in row order. Both groups are expanded here, so all three items are
    // shown.
    EXPECT_EQ(layout.ShownItems(), (std::vector<int>{0, 1, 2}));

    // ClampScroll keeps a position between 0 and content minus page. For example, 90 with content
    // 100 and page 30 becomes 70. A list shorter than its page (20 < 30) goes to 0. A negative
    // page counts as 0, so 10 stays 10 and 200 clamps to 100.
    struct Clamp {
        int position, content, page, expected;
    };
    for (const Clamp& c : {Clamp{50, 100, 30, 50}, Clamp{90, 100, 30, 70}, Clamp{-5, 100, 30, 0},
                           Clamp{10, 20, 30, 0}, Clamp{10, 100, -4, 10}, Clamp{200, 100, 0, 100}})
        EXPECT_EQ(TvkGroupedLayout::ClampScroll(c.position, c.content, c.page), c.expected)
            << c.position << " " << c.content << " " << c.page;
    // ScrollToShow returns the smallest move that brings a row into the page. A row at 90 of
    // height 20 in a 100 page needs 110-100=10. A row at 20, above position 50, scrolls up to 20.
    // When the row (20) is taller than the page (10), its top wins, giving 40.
    struct Show {
        int position, page, top, height, expected;
    };
    for (const Show& s : {Show{0, 100, 20, 20, 0}, Show{0, 100, 90, 20, 10}, Show{50, 100, 20, 20, 20},
                          Show{0, 10, 40, 20, 40}})
        EXPECT_EQ(TvkGroupedLayout::ScrollToShow(s.position, s.page, s.top, s.height), s.expected);

    // A negative column width counts as zero, so the total is 100+0+50=150. x=100 skips the empty
    // column 1 and lands in column 2, which starts at 100. x=150 is past the end.
    const TvkColumnStrip strip({100, -20, 50});
    EXPECT_EQ(strip.Total(), 150);
    EXPECT_EQ(strip.ColumnAt(99), 0);
    EXPECT_EQ(strip.ColumnAt(100), 2);
    EXPECT_EQ(strip.ColumnAt(150), -1);
    EXPECT_EQ(strip.Left(2), 100);
}

// ------------------------------------------------------------------ the view on a form

// The lists' flat skin with group headers, radio glyphs and a divider of
// their own colours.
inline constexpr TColor kGroupColor = 0x3070C0, kGroupHot = 0x3070C1, kGroupFont = 0x000005, kDivider = 0x10B0B0,
                        kRegular = 0x224466, kSelected = 0x446688, kHot = 0x6688AA, kFrame = 0x0000EE, kGrid = 0x00EE00;
// Extends the shared list glyph enumeration with the two radio glyphs, so lgGroupedCount is the
// number of 48-pixel glyph slots in the master bitmap.
enum { lgRadioChecked = lgCount, lgRadioUnchecked, lgGroupedCount };

// Builds the skin's master bitmap and returns it as BMP file bytes. Everything starts grey. Then
// the progress and divider patches go at y=40, the column header frame at the origin, and a strip
// of glyphs at y=48.
std::string GroupedMaster() {
    TvkBitmap bmp = NewBitmap32(lgGroupedCount * 48, 64);
    FillPixels(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), 0x777777);
    FillPixels(bmp, Bounds(0, 40, 8, 8), kProgressH);
    FillPixels(bmp, Bounds(16, 40, 8, 8), kDivider);
    // The column headers' frame: its outer row and column are the key colour.
    FillPixels(bmp, Bounds(0, 0, 12, 12), kHeaderFrame);
    // The key-coloured interior and outer edges of the header frame let the paint test check that
    // key pixels are never drawn into the picture.
    FillPixels(bmp, Bounds(3, 3, 6, 6), kKeyPixel);
    FillPixels(bmp, Bounds(0, 11, 12, 1), kKeyPixel);
    FillPixels(bmp, Bounds(11, 0, 1, 12), kKeyPixel);
    // Glyph g, frame f starts at x = g*48 + f*16 (glyph 2, frame 1 starts at 112). Each frame is a
    // distinct ListGlyphColor, so a sampled pixel tells glyph and frame apart.
    for (int item = 0; item < lgGroupedCount; ++item)
        for (int f = 0; f < 3; ++f)
            FillPixels(bmp, Bounds(item * 48 + f * 16, 48, 16, 16), ListGlyphColor(item, f));
    const auto bytes = WriteBmp(bmp);
    return std::string(bytes.begin(), bytes.end());
}

// Builds the Options.dat text with CRLF line ends. It starts from the shared range options with
// the box and radio glyph masks, then adds sections for the view body (EDIT), group and item rows
// (MENUITEM), button-style headers, the vertical divider and, only when asked, the column header.
std::string GroupedOptions(bool withColumnHeader) {
    // Colours are written as decimal integers.
    const auto n = [](TColor c) { return std::to_string(c); };
    std::string s = RangesOptions(true, true, 0,
                                  "BOXCHECKED=" + ListGlyph(lgBoxChecked) + "\r\nBOXUNCHECKED=" +
                                      ListGlyph(lgBoxUnchecked) + "\r\nRADIOCHECKED=" + ListGlyph(lgRadioChecked) +
                                      "\r\nRADIOUNCHECKED=" + ListGlyph(lgRadioUnchecked) + "\r\n");
    s += "[EDIT]\r\nSTATES=2\r\nCOLOR=" + n(kEditColor) + "\r\nHOTCOLOR=" + n(kEditColor) + "\r\nFONTCOLOR=" +
         n(kEditFont) + "\r\nHOTFONTCOLOR=" + n(kEditFont) + "\r\n";
    s += "[MENUITEM]\r\nSTATES=2\r\nCOLOR=" + n(kGroupColor) + "\r\nHOTCOLOR=" + n(kGroupHot) + "\r\nFONTCOLOR=" +
         n(kGroupFont) + "\r\nHOTFONTCOLOR=" + n(kGroupFont) + "\r\n";
    s += "[BUTTON]\r\nSTATES=3\r\nCOLOR=" + n(kButtonColor) + "\r\nHOTCOLOR=" + n(kButtonColor) + "\r\n";
    s += "[DIVIDERV]\r\nSTATES=1\r\nCOLOR=" + n(kDivider) +
         "\r\nBORDERSMASK=^0016^0040^0024^0048^0002^0002^0002^0002^1^0^0^0\r\n";
    // Leaving COLHEADER out is what makes the NoHeader skin paint column headers with the BUTTON
    // section, as the paint test checks after switching skins.
    if (withColumnHeader)
        s += "[COLHEADER]\r\nSTATES=3\r\nCOLOR=" + n(kHeader) + "\r\nHOTCOLOR=" + n(kHeaderHot) + "\r\nFONTCOLOR=" +
             n(kEditFont) + "\r\nBORDERSMASK=^0000^0000^0012^0012^0003^0003^0003^0003^1^0^0^0\r\n";
    // Inserts a line right after an existing section's header, so the section is expected to be in
    // s already.
    const auto addTo = [&](const std::string& section, const std::string& line) {
        const std::string header = "[" + section + "]\r\n";
        s.insert(s.find(header) + header.size(), line + "\r\n");
    };
    // The scroll arrows reuse list glyphs, which lets the sort test find the down arrow's colour
    // inside a column header.
    addTo("SCROLLBTNBOTTOM", "GLYPHMASK=" + ListGlyph(lgArrowDown));
    addTo("SCROLLBTNTOP", "GLYPHMASK=" + ListGlyph(lgArrowUp));
    return s;
}

// Shared setup for the view tests: a temporary skin folder, the skin manager and a shown form that
// is the owner and parent of the views the tests make.
class GroupedListView : public testing::Test {
protected:
    TTempFolder tmp;
    std::unique_ptr<RoZiroVudediz> manager;
    std::unique_ptr<TForm> form;

    // Fading is turned off for the length of each test and restored in TearDown. Both skins get
    // the same master bitmap and differ only in their options.
    void SetUp() override {
        FadingDisabled = true;
        for (const auto& [name, header] : {std::pair{"Grouped", true}, std::pair{"NoHeader", false}}) {
            tmp.Write(std::string("skins/") + name + "/Options.dat", GroupedOptions(header));
            tmp.Write(std::string("skins/") + name + "/MASTER.BMP", GroupedMaster());
        }
        // The manager is given the folder both skins were written to and starts on the skin with
        // column headers.
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        manager->SetSkinName("Grouped");
        manager->SetIsDefault(true);
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 560, 460);
        form->Show();
    }
    // Destroys the form, and with it the views, before the manager, then restores the fading flag.
    void TearDown() override {
        form.reset();
        manager.reset();
        FadingDisabled = false;
    }

    // Two columns, two groups of two items (the second group's items radio).
    TvkListView* MakeView(int w = 320, int h = 300) {
        // Column 0 keeps the default width of 100 and column 1 is 120 wide. Items 0 and 1 ("beta",
        // "alpha") go to group 0 and items 2 and 3 to group 1 by i / 2. The sizes become sub-items
        // that the sort test orders numerically.
        auto* view = new TvkListView(form.get());
        view->SetParent(form.get());
        view->SetBounds(10, 10, w, h);
        view->Columns().Add()->SetCaption("Name");
        view->Columns().Add()->SetWidth(120);
        for (int g = 0; g < 2; ++g)
            view->Groups().Add();
        const char* names[] = {"beta", "alpha", "delta", "gamma"};
        const char* sizes[] = {"10", "9", "100", "1"};
        for (int i = 0; i < 4; ++i) {
            TvkListItem* item = view->Items().Add();
            item->SetCaption(names[i]);
            item->SubItems().Add(sizes[i]);
            item->SetGroupIndex(i / 2);
        }
        // Pending messages are processed so the view has its window and layout before a test reads
        // rectangles.
        Application().ProcessMessages();
        return view;
    }
    // Prints the window into a new bitmap filled first with 0x010203, so pixels the window leaves
    // unpainted stand out. With frame set, the window rectangle is moved to the origin and
    // WM_PRINT draws the non-client area too. GdiFlush pushes batched GDI calls into the bitmap
    // before pixels are read.
    static TvkBitmap Picture(HWND window, bool frame = false) {
        RECT r{};
        if (frame)
            GetWindowRect(window, &r), OffsetRect(&r, -r.left, -r.top);
        else
            GetClientRect(window, &r);
        TvkBitmap bmp(std::max(1, int(r.right)), std::max(1, int(r.bottom)));
        FillPixels(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), 0x010203);
        TvkMemoryDC dc(bmp);
        SendMessageW(window, frame ? WM_PRINT : WM_PRINTCLIENT, WPARAM(dc.Handle()),
                     frame ? PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND : PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        return bmp;
    }
    // Points outside the bitmap give clNone rather than a read past its edges, so a probe off the
    // edge simply fails its comparison.
    static TColor At(const TvkBitmap& bmp, int x, int y) {
        if (x < 0 || y < 0 || x >= bmp.Width() || y >= bmp.Height())
            return clNone;
        return PixelAt(bmp, x, y);
    }
    // Counts pixels of one colour inside r, clipped to the bitmap; r.Right and r.Bottom are
    // exclusive.
    static int Count(const TvkBitmap& bmp, TRect r, TColor color) {
        int n = 0;
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, bmp.Height()); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, bmp.Width()); ++x)
                n += PixelAt(bmp, x, y) == color;
        return n;
    }
    // The release is sent only if the window still exists, because a handler run on the press may
    // have destroyed the view.
    static void Click(TvkListView* view, TPoint p) {
        const HWND h = view->Handle();
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
        if (IsWindow(h))
            SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
    }
    static TPoint Middle(TRect r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    // A point on the first cell's text, away from the box.
    static TPoint OnText(TRect r) { return TPoint{r.Left + 60, (r.Top + r.Bottom) / 2}; }
    // Aims 9 pixels past the painter's indent, at the row's check or radio box.
    static TPoint OnBox(TRect r) { return TPoint{r.Left + TvkGroupedListPainter::kIndent + 9, (r.Top + r.Bottom) / 2}; }
    // Reads captions in the collection's current order, which is how the sort test sees items
    // being reordered.
    static std::vector<std::string> Captions(TvkListView* view) {
        std::vector<std::string> out;
        for (int i = 0; i < view->Items().Count(); ++i)
            out.push_back(view->Items().Items(i)->Caption());
        return out;
    }
};

// A fresh view reports its defaults, and added elements get numbered captions: the first group and
// column are numbered 1 and the second item 2. The progress position is clamped, so 250 reads back
// as 100.
TEST_F(GroupedListView, StartsWithItsDefaultsAndNumberedCaptions) {
    auto* view = new TvkListView(form.get());
    EXPECT_EQ(view->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_TRUE(view->ShowGroupItemsCount() && view->ShowColumnHeaders() && view->ShowGroups() &&
                view->ShowGroupButtons() && view->AllowSelection());
    EXPECT_FALSE(view->MultiSelect() || view->CheckOnClik);
    EXPECT_EQ(view->SpaceKeyAction, skDoInvertCheckFocused);
    // The three default heights are checked only as their sum, 60.
    EXPECT_EQ(view->GroupHeight() + view->ColumnHeight() + view->ItemHeight(), 60);
    EXPECT_EQ(view->HotItemColor(), TColor(RGB(228, 234, 248)));
    EXPECT_EQ(view->SelectItemColor(), TColor(RGB(198, 211, 239)));
    EXPECT_EQ(view->RegularItemColor(), clWindow);
    EXPECT_EQ(view->ProgressItemColor(), clGreen);
    EXPECT_EQ(view->GridColor(), cl3DLight);
    EXPECT_EQ(view->SelectionFrameColor(), clHighlight);
    // The concatenation pins three section names at once: groups and items use MENUITEM and
    // columns COLHEADER.
    EXPECT_EQ(view->GroupSkin() + view->ColumnSkin() + view->ItemSkin(), "MENUITEMCOLHEADERMENUITEM");
    EXPECT_EQ(view->SkinData()->SkinSection(), "EDIT");
    EXPECT_EQ(view->GridLines(), glNone);
    EXPECT_EQ(view->RegularBack(), rbEven);
    EXPECT_EQ(view->ItemWidth(), iwColumnsWidth);
    EXPECT_EQ(view->CheckBoxes(), lcNone);
    EXPECT_EQ(view->CaptionOnEmpty(), "List is empty now");
    TvkListGroup* g = view->Groups().Add();
    TvkListColumn* c = view->Columns().Add();
    view->Items().Add();
    TvkListItem* i = view->Items().Add();
    EXPECT_EQ(g->Caption(), "Group 1");
    EXPECT_EQ(c->Caption(), "Column 1");
    EXPECT_EQ(i->Caption(), "Item 2");
    EXPECT_EQ(g->CheckBoxes(), gcInherit);
    EXPECT_TRUE(g->Expanded() && g->Visible());
    EXPECT_EQ(c->Width(), 100);
    EXPECT_EQ(c->SortMode, smAutomatic);
    EXPECT_EQ(c->SortKind(), skNone);
    EXPECT_EQ(i->GroupIndex(), -1);
    i->SetProgressPosition(250);
    EXPECT_EQ(i->ProgressPosition(), 100);
    delete view;
}

// Gives every row state its own colour, makes item 3 hot, then checks that each part of one
// printed picture carries the expected colour.
TEST_F(GroupedListView, PaintsHeadersGroupsAndRowsFromTheSkin) {
    TvkListView* view = MakeView();
    view->SetRegularItemColor(kRegular);
    view->SetSelectItemColor(kSelected);
    view->SetHotItemColor(kHot);
    view->SetSelectionFrameColor(kFrame);
    view->SetGridColor(kGrid);
    view->SetGridLines(glBoth);
    view->SetCheckBoxes(lcCheck);
    view->Groups().Items(1)->SetCheckBoxes(gcRadio);
    view->Items().Items(0)->SetChecked(true);
    view->Items().Items(3)->SetChecked(true);
    view->Items().Items(2)->SetSelected(true);
    view->Items().Items(1)->SetShowProgress(true);
    view->Items().Items(1)->SetProgressPosition(50);
    const TRect hotRow = view->ItemRect(3);
    // A mouse move near the right end of item 3's row makes it the hot row before the picture is
    // taken.
    SendMessageW(view->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(hotRow.Right - 10, hotRow.Top + 5));
    const TvkBitmap bmp = Picture(view->Handle());

    const TRect col0 = view->ColumnRect(0);
    EXPECT_EQ(At(bmp, col0.Left + 4, 4), kHeader);
    EXPECT_EQ(At(bmp, col0.Left, 0), kHeaderFrame);
    // The strip right of the last column is a header too; the frame's
    // key-coloured edges show what lies under, never the key.
    EXPECT_EQ(At(bmp, bmp.Width() - 4, 4), kHeader);
    // No key-coloured pixel may be left anywhere in the header band.
    EXPECT_EQ(Count(bmp, Rect(0, 0, bmp.Width(), view->ColumnHeight()), clKeyColor), 0);
    const TRect group0 = view->GroupRect(0);
    EXPECT_EQ(At(bmp, group0.Right - 3, group0.Top + 2), kGroupColor);
    EXPECT_GT(Count(bmp, group0, kDivider), 0);
    EXPECT_GT(Count(bmp, group0, kGroupFont), 0); // caption and count

    // Rows: item 0 is the first row (odd: no colour of its own), item 1 the
    // second (even: regular), item 2 selected with its frame, item 3 hot.
    struct RowCase {
        int item;
        TColor back;
    };
    // Each row is sampled just left of column 0's end. With the default rbEven, the first row has
    // no regular colour and shows the EDIT colour, and the second shows kRegular. Selection and
    // hot colours replace both.
    for (const RowCase& r : {RowCase{0, kEditColor}, RowCase{1, kRegular}, RowCase{2, kSelected}, RowCase{3, kHot}}) {
        const TRect row = view->ItemRect(r.item);
        EXPECT_EQ(At(bmp, col0.Right - 6, row.Top + 3), r.back) << "item " << r.item;
    }
    const TRect selected = view->ItemRect(2);
    // The selection frame lies on the selected row's top edge. The grid draws on the bottom line
    // of each row and on the right edge of column 0.
    EXPECT_EQ(At(bmp, selected.Left + 30, selected.Top), kFrame);
    const TRect plain = view->ItemRect(0);
    EXPECT_EQ(At(bmp, plain.Left + 30, plain.Bottom - 1), kGrid);
    EXPECT_EQ(At(bmp, col0.Right - 1, plain.Top + 5), kGrid);
    // Boxes: checks in the first group, radios in the second.
    const TColor boxes[] = {ListGlyphColor(lgBoxChecked, 0), ListGlyphColor(lgBoxUnchecked, 0),
                            ListGlyphColor(lgRadioUnchecked, 0), ListGlyphColor(lgRadioChecked, 0)};
    // Items 0 and 3 are checked: item 0 shows a checked box in group 0, and item 3 a checked radio
    // in group 1, which was switched to radios.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(bmp, OnBox(view->ItemRect(i)).X, OnBox(view->ItemRect(i)).Y), boxes[i]) << "item " << i;
    // Half a bar in the last column's cell.
    const TRect progress = view->ItemRect(1);
    const TRect cell = view->ColumnRect(1);
    // Position 50 fills half of column 1's 120 pixels, so x=40 is on the bar and 12 pixels from
    // the cell's right end is not.
    EXPECT_EQ(At(bmp, cell.Left + 40, progress.Top + 10), kProgressH);
    EXPECT_NE(At(bmp, cell.Right - 12, progress.Top + 10), kProgressH);

    // Without "COLHEADER" the headers are buttons.
    manager->SetSkinName("NoHeader");
    Application().ProcessMessages();
    // The skin change is applied while messages are processed. After that, the header pixel shows
    // the BUTTON section colour.
    EXPECT_EQ(At(Picture(view->Handle()), col0.Left + 4, 4), kButtonColor);
}

// With the manager deactivated, the view falls back to its own colours for rows, selection and a
// full progress bar, and to the system button face for headers. No skin colour may appear
// anywhere. ColorToRGB turns the system colours into the values the picture holds, and the manager
// is activated again at the end.
TEST_F(GroupedListView, WithoutASkinPaintsInItsOwnAndTheSystemColours) {
    TvkListView* view = MakeView();
    view->SetCheckBoxes(lcCheck);
    view->SetSelectItemColor(kSelected);
    view->Items().Items(1)->SetSelected(true);
    view->Items().Items(1)->SetShowProgress(true);
    view->Items().Items(1)->SetProgressPosition(100);
    manager->SetActive(false);
    Application().ProcessMessages();
    ASSERT_FALSE(view->SkinData()->IsSkinnedNow());
    const TvkBitmap bmp = Picture(view->Handle());
    const TRect row0 = view->ItemRect(0), row1 = view->ItemRect(1);
    EXPECT_EQ(At(bmp, row0.Left + 90, row0.Top + 3), ColorToRGB(clWindow));
    EXPECT_EQ(At(bmp, row1.Left + 90, row1.Top + 3), kSelected);
    EXPECT_EQ(At(bmp, view->ColumnRect(1).Left + 40, row1.Top + 10), ColorToRGB(clGreen));
    // Headers are the platform's push buttons.
    EXPECT_EQ(At(bmp, view->ColumnRect(0).Right - 10, 5), ColorToRGB(clBtnFace));
    for (TColor skinned : {kHeader, kGroupColor, ListGlyphColor(lgBoxUnchecked, 0)})
        EXPECT_EQ(Count(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), skinned), 0);
    manager->SetActive(true);
}

// With groups hidden, the rows are the four items in order, row 0 counting as odd. Each
// RegularBack value picks which of them get kRegular.
TEST_F(GroupedListView, RegularBackChoosesTheColouredRows) {
    TvkListView* view = MakeView();
    view->SetShowGroups(false);
    view->SetRegularItemColor(kRegular);
    struct Case {
        TvkRegularBack back;
        bool coloured[4];
    };
    for (const Case& c : {Case{rbAll, {true, true, true, true}}, Case{rbEven, {false, true, false, true}},
                          Case{rbOdd, {true, false, true, false}}, Case{rbNone, {false, false, false, false}}}) {
        view->SetRegularBack(c.back);
        const TvkBitmap bmp = Picture(view->Handle());
        for (int i = 0; i < 4; ++i) {
            const TRect row = view->ItemRect(i);
            EXPECT_EQ(At(bmp, row.Left + 90, row.Top + 3) == kRegular, c.coloured[i]) << c.back << " item " << i;
        }
    }
}

// Under a skin, clWindow as the row colour means the EDIT section colour. On the selected row, the
// item text keeps the skin's dark font on a light selection and turns white on a dark one. More
// than five pixels of that colour in the text area confirm it.
TEST_F(GroupedListView, RowColoursFollowTheSkinWhereTheyAreTheSystems) {
    TvkListView* view = MakeView();
    view->SetShowGroups(false);
    view->SetRegularBack(rbAll);
    // The window colour under a skin is the view's section colour.
    view->SetRegularItemColor(clWindow);
    const TRect row0 = view->ItemRect(0);
    EXPECT_EQ(At(Picture(view->Handle()), row0.Left + 90, row0.Top + 3), kEditColor);
    // The items' dark skin text shows on a light row, and turns white on a dark one.
    view->Items().Items(0)->SetSelected(true);
    struct Case {
        TColor back, text;
    };
    for (const Case& c : {Case{0xF0F0F0, kGroupFont}, Case{0x101010, 0xFFFFFF}}) {
        view->SetSelectItemColor(c.back);
        const TvkBitmap bmp = Picture(view->Handle());
        EXPECT_GT(Count(bmp, Rect(row0.Left + 20, row0.Top, row0.Left + 90, row0.Bottom), c.text), 5) << c.back;
    }
}

// An empty list prints CaptionOnEmpty in the EDIT font colour below the headers. An empty caption
// prints nothing there, and so does a list with one item, even if that item's text is empty.
TEST_F(GroupedListView, AnEmptyListSaysSo) {
    auto* view = new TvkListView(form.get());
    view->SetParent(form.get());
    view->SetBounds(10, 10, 300, 200);
    view->Columns().Add();
    const TRect below = Rect(0, view->ColumnHeight(), 300, 100);
    EXPECT_GT(Count(Picture(view->Handle()), below, kEditFont), 10);
    view->SetCaptionOnEmpty("");
    EXPECT_EQ(Count(Picture(view->Handle()), below, kEditFont), 0);
    view->SetCaptionOnEmpty("List is empty now");
    view->Items().Add()->SetCaption("");
    EXPECT_EQ(Count(Picture(view->Handle()), below, kEditFont), 0);
}

// gray holds when the three colour bytes are equal. The probe near the bottom-left must start
// non-grey. DisabledKind 0 keeps the enabled look, the blended bit changes the colour without
// making it grey, and the grayed bit makes it grey.
TEST_F(GroupedListView, ADisabledViewLooksAsItsDisabledKindSays) {
    auto* view = MakeView();
    const auto gray = [](TColor c) { return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF); };
    const TvkBitmap enabled = Picture(view->Handle());
    const TColor enabledFrame = At(Picture(view->Handle(), true), 1, 1);
    const TPoint probe{20, enabled.Height() - 10};
    ASSERT_FALSE(gray(At(enabled, probe.X, probe.Y)));
    struct Case {
        TsDisabledKinds kinds;
        bool asEnabled, grayed;
    };
    for (const Case& c : {Case{0, true, false}, Case{dkBlendedBit, false, false}, Case{dkGrayedBit, false, true}}) {
        SCOPED_TRACE(c.kinds);
        view->DisabledKind = c.kinds;
        view->SetEnabled(false);
        const TColor body = At(Picture(view->Handle()), probe.X, probe.Y);
        EXPECT_EQ(body == At(enabled, probe.X, probe.Y), c.asEnabled);
        EXPECT_EQ(gray(body), c.grayed);
        // The frame's wrapper asks the view the same.
        const TColor frame = At(Picture(view->Handle(), true), 1, 1);
        if (c.grayed) {
            EXPECT_TRUE(gray(frame));
        } else {
            EXPECT_EQ(frame == enabledFrame, c.asEnabled);
        }
        view->SetEnabled(true);
    }
}

// Each click on a header cycles that column from none to ascending to descending, fires
// OnColumnClick, and reorders the whole Items collection across both groups.
TEST_F(GroupedListView, HeaderClicksSortAndSortKindResetsTheOthers) {
    TvkListView* view = MakeView();
    int clicks = 0;
    view->OnColumnClick = [&](TObject*, TvkListColumn*) { ++clicks; };
    TvkListColumn* name = view->Columns().Items(0);
    TvkListColumn* size = view->Columns().Items(1);
    Click(view, Middle(view->ColumnRect(0)));
    EXPECT_EQ(name->SortKind(), skASC);
    EXPECT_EQ(Captions(view), (std::vector<std::string>{"alpha", "beta", "delta", "gamma"}));
    Click(view, Middle(view->ColumnRect(0)));
    EXPECT_EQ(name->SortKind(), skDESC);
    EXPECT_EQ(Captions(view), (std::vector<std::string>{"gamma", "delta", "beta", "alpha"}));
    // Descending shows the bottom scroll button's arrow.
    EXPECT_GT(Count(Picture(view->Handle()), view->ColumnRect(0), ListGlyphColor(lgArrowDown, 0)), 0);
    // Numbers sort as numbers; the other column is reset.
    Click(view, Middle(view->ColumnRect(1)));
    EXPECT_EQ(size->SortKind(), skASC);
    EXPECT_EQ(name->SortKind(), skNone);
    // Sizes compare as numbers, 1 < 9 < 10 < 100, giving gamma, alpha, beta, delta; compared as
    // text, "100" would come before "9".
    EXPECT_EQ(Captions(view), (std::vector<std::string>{"gamma", "alpha", "beta", "delta"}));
    EXPECT_EQ(clicks, 3);
    // A manual column only tells of the click.
    name->SortMode = smManual;
    Click(view, Middle(view->ColumnRect(0)));
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(name->SortKind(), skNone);
    EXPECT_EQ(size->SortKind(), skASC);
    // Setting a kind in code does the same as a click.
    name->SetSortKind(skDESC);
    EXPECT_EQ(size->SortKind(), skNone);
    EXPECT_EQ(Captions(view), (std::vector<std::string>{"gamma", "delta", "beta", "alpha"}));
    // A press that leaves the header before its release is no click.
    SendMessageW(view->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Middle(view->ColumnRect(1)).X, 5));
    SendMessageW(view->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(Middle(view->ColumnRect(1)).X, 150));
    EXPECT_EQ(clicks, 4);
}

TEST_F(GroupedListView, SpaceActsAsSpaceKeyActionSays) {
    struct Case {
        TvkSpaceKeyAction action;
        // Items 0 (focused), 1 and 2 (selected): checked, selected.
        bool checked[3], selected[3];
    };
    // Item 0 is focused but not selected; items 1 and 2 are selected. Only the action decides
    // which items change.
    for (const Case& c : {Case{skDoNothing, {false, false, false}, {false, true, true}},
                          Case{skDoSelectFocused, {false, false, false}, {true, true, true}},
                          Case{skDoInvertCheckFocused, {true, false, false}, {false, true, true}},
                          Case{skDoInvertCheckSelected, {false, true, true}, {false, true, true}}}) {
        SCOPED_TRACE(int(c.action));
        // Each case gets a fresh view that is deleted at its end, so checks and selections never
        // carry over.
        TvkListView* view = MakeView();
        view->SetCheckBoxes(lcCheck);
        view->SetMultiSelect(true);
        view->SpaceKeyAction = c.action;
        view->SetItemFocused(view->Items().Items(0));
        view->Items().Items(1)->SetSelected(true);
        view->Items().Items(2)->SetSelected(true);
        SendMessageW(view->Handle(), WM_KEYDOWN, VK_SPACE, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view->Items().Items(i)->Checked(), c.checked[i]) << "item " << i;
            EXPECT_EQ(view->Items().Items(i)->Selected(), c.selected[i]) << "item " << i;
        }
        delete view;
    }
}

TEST_F(GroupedListView, ClicksCheckOnTheBoxOrAnywhereWithCheckOnClik) {
    TvkListView* view = MakeView();
    view->SetCheckBoxes(lcCheck);
    view->Groups().Items(1)->SetCheckBoxes(gcRadio);
    int checks = 0;
    view->OnItemChecked = [&](TObject*, TvkListItem*) { ++checks; };
    // Without CheckOnClik, a click on the text only selects. Only a click on the box toggles the
    // check, until CheckOnClik makes any click toggle it.
    Click(view, OnText(view->ItemRect(0)));
    EXPECT_FALSE(view->Items().Items(0)->Checked());
    EXPECT_TRUE(view->Items().Items(0)->Selected());
    Click(view, OnBox(view->ItemRect(0)));
    EXPECT_TRUE(view->Items().Items(0)->Checked());
    view->CheckOnClik = true;
    Click(view, OnText(view->ItemRect(0)));
    EXPECT_FALSE(view->Items().Items(0)->Checked());
    // Radio items: one checked in the group, a checked one stays checked.
    Click(view, OnText(view->ItemRect(2)));
    Click(view, OnText(view->ItemRect(3)));
    Click(view, OnText(view->ItemRect(3)));
    EXPECT_FALSE(view->Items().Items(2)->Checked());
    EXPECT_TRUE(view->Items().Items(3)->Checked());
    EXPECT_EQ(checks, 4);
    // The group's own check box checks all its items.
    view->Groups().Items(0)->SetCheckBoxes(gcCheck);
    const TRect group = view->GroupRect(0);
    // The group's own box sits after the expand button: indent plus button width plus 2, then 9
    // pixels in. Checking it checks every item of the group.
    Click(view, TPoint{TvkGroupedListPainter::kIndent + TvkGroupedListPainter::kButton + 2 + 9, Middle(group).Y});
    EXPECT_TRUE(view->Groups().Items(0)->Checked());
    EXPECT_TRUE(view->Items().Items(0)->Checked() && view->Items().Items(1)->Checked());
}

TEST_F(GroupedListView, CollapsingAGroupHidesItsItems) {
    TvkListView* view = MakeView();
    const TRect second = view->GroupRect(1);
    const TRect item0 = view->ItemRect(0);
    // A click 8 pixels past the indent on the group row hits its expand button. The collapsed
    // group's items then have empty rectangles, and group 1 moves up into item 0's old place.
    Click(view, TPoint{TvkGroupedListPainter::kIndent + 8, Middle(view->GroupRect(0)).Y});
    EXPECT_FALSE(view->Groups().Items(0)->Expanded());
    EXPECT_TRUE(view->ItemRect(0).IsEmpty());
    EXPECT_EQ(view->GroupRect(1).Top, item0.Top);
    // The second group's header now shows where the first item was.
    const TvkBitmap bmp = Picture(view->Handle());
    EXPECT_EQ(At(bmp, item0.Right - 3, item0.Top + 2), kGroupColor);
    EXPECT_LT(view->GroupRect(1).Top, second.Top);
    // The keys move over the shown items only.
    view->SetItemFocused(nullptr);
    SendMessageW(view->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(view->ItemFocused(), view->Items().Items(2));
    EXPECT_TRUE(view->Items().Items(2)->Selected());
}

TEST_F(GroupedListView, WheelAndBarsScrollTheRowsUnderTheHeaders) {
    // Thirty extra items in a 160-pixel view make the content taller than the page, so the
    // vertical bar appears.
    TvkListView* view = MakeView(320, 160);
    for (int i = 0; i < 30; ++i)
        view->Items().Add()->SetGroupIndex(1);
    Application().ProcessMessages();
    TvkScrollWnd* bars = view->Bars();
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->Bar(SB_VERT).Visible);
    const int thumb = bars->Geometry(SB_VERT).ThumbStart;
    const TRect item1 = view->ItemRect(1);
    // The wheel turns the focused control.
    SetForegroundWindow(form->Handle());
    view->SetFocus();
    ASSERT_TRUE(view->Focused());
    SendMessageW(view->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(100, 100));
    // One notch down scrolls three item rows, 3 * 20 = 60 pixels, and item 1 moves up by the same
    // 60.
    EXPECT_EQ(view->ScrollPos().Y, 3 * view->ItemHeight());
    EXPECT_EQ(view->ItemRect(1).Top, item1.Top - 60);
    SendMessageW(view->Handle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_GT(view->ScrollPos().Y, 60);
    EXPECT_GT(bars->Geometry(SB_VERT).ThumbStart, thumb);
    // Thumb tracking sets the position in pixels, here exactly 25.
    SendMessageW(view->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 25), 0);
    EXPECT_EQ(view->ScrollPos().Y, 25);
    // At the bottom, the last item's bottom edge meets the client bottom. The header still paints
    // at the top, and the thumb uses the skin's slider colour.
    SendMessageW(view->Handle(), WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    const TRect client = view->ClientRect();
    EXPECT_EQ(view->ItemRect(view->Items().Count() - 1).Bottom, client.Bottom);
    // The headers stay on top; the thumb is the skin's.
    const TvkBitmap bmp = Picture(view->Handle());
    EXPECT_EQ(At(bmp, 4, 4), kHeader);
    const TvkBitmap whole = Picture(view->Handle(), true);
    const TRect bar = bars->BarRect(SB_VERT);
    EXPECT_EQ(At(whole, (bar.Left + bar.Right) / 2, bars->Geometry(SB_VERT).ThumbStart + 3), kSliderV);
    // Forty notches up go far past the top and are clamped to position 0.
    SendMessageW(view->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 40 * WHEEL_DELTA), MAKELPARAM(100, 100));
    EXPECT_EQ(view->ScrollPos().Y, 0);
}

TEST_F(GroupedListView, AHiddenColumnIsScrolledIntoView) {
    // Widths 100+150+150 = 400 in a 200-pixel view need the horizontal bar. MakeVisible scrolls
    // column 2 until it is right-aligned with the client area, and column 0 back to the left edge
    // at position 0.
    TvkListView* view = MakeView(200, 200);
    view->Columns().Items(1)->SetWidth(150);
    view->Columns().Add()->SetWidth(150);
    Application().ProcessMessages();
    EXPECT_TRUE(view->Bars()->Bar(SB_HORZ).Visible);
    view->Columns().Items(2)->MakeVisible();
    const TRect shown = view->ColumnRect(2);
    EXPECT_EQ(shown.Right, view->ClientRect().Right);
    view->Columns().Items(0)->MakeVisible();
    EXPECT_EQ(view->ColumnRect(0).Left, 0);
    EXPECT_EQ(view->ScrollPos().X, 0);
}

// Each handler deletes the element it is called for, and the view must carry on with the shorter
// collection.
TEST_F(GroupedListView, HandlersMayFreeTheirElementOrTheView) {
    TvkListView* view = MakeView();
    view->SetCheckBoxes(lcCheck);
    view->OnItemClick = [&](TObject*, TvkListItem* item) { delete item; };
    Click(view, OnText(view->ItemRect(0)));
    EXPECT_EQ(view->Items().Count(), 3);
    view->OnItemClick = nullptr;
    view->OnItemChecked = [&](TObject*, TvkListItem* item) { delete item; };
    Click(view, OnBox(view->ItemRect(0)));
    EXPECT_EQ(view->Items().Count(), 2);
    view->OnGroupClick = [&](TObject*, TvkListGroup* group) { delete group; };
    Click(view, Middle(view->GroupRect(1)));
    EXPECT_EQ(view->Groups().Count(), 1);
    view->OnColumnClick = [&](TObject*, TvkListColumn* column) { delete column; };
    // The column click sorts column 0 and its handler deletes that column. The remaining column
    // must be left with no sort kind.
    Click(view, Middle(view->ColumnRect(0)));
    EXPECT_EQ(view->Columns().Count(), 1);
    EXPECT_EQ(view->Columns().Items(0)->SortKind(), skNone);
    int asked = 0;
    // OnGetGroupCount is asked for each group's count text while the group rows are painted.
    view->OnGetGroupCount = [&](TvkListGroup* group, std::string& text) {
        ++asked;
        text = " [" + group->Caption() + "]";
    };
    Picture(view->Handle());
    EXPECT_GT(asked, 0);
    // The view itself, from its own click handlers.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        TvkListView* doomed = MakeView();
        const HWND h = doomed->Handle();
        TPoint at{};
        if (kind == 0) {
            doomed->OnItemClick = [&](TObject*, TvkListItem*) { delete doomed; };
            at = OnText(doomed->ItemRect(0));
        } else if (kind == 1) {
            doomed->OnColumnClick = [&](TObject*, TvkListColumn*) { delete doomed; };
            at = Middle(doomed->ColumnRect(1));
        } else {
            doomed->OnGroupClick = [&](TObject*, TvkListGroup*) { delete doomed; };
            at = Middle(doomed->GroupRect(0));
        }
        Click(doomed, at);
        EXPECT_FALSE(IsWindow(h));
    }
}

// Switches skins back and forth with the view painting each time, and checks that the process's
// GDI and USER object counts do not grow.
TEST_F(GroupedListView, SkinSwitchesKeepHandlesFlat) {
    TvkListView* view = MakeView();
    view->SetCheckBoxes(lcCheck);
    view->Items().Items(1)->SetShowProgress(true);
    const auto handles = [] {
        return std::pair{GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                         GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
    };
    // Ten warm-up switches come before the baseline is taken.
    for (int i = 0; i < 10; ++i) {
        manager->SetSkinName(i % 2 ? "NoHeader" : "Grouped");
        Picture(view->Handle(), true);
    }
    const auto before = handles();
    for (int i = 0; i < 200; ++i) {
        manager->SetSkinName(i % 2 ? "NoHeader" : "Grouped");
        Application().ProcessMessages();
        Picture(view->Handle(), true);
    }
    const auto after = handles();
    // Up to two extra objects of each kind are tolerated after 200 switches.
    EXPECT_LE(after.first, before.first + 2);
    EXPECT_LE(after.second, before.second + 2);
}

} // namespace
