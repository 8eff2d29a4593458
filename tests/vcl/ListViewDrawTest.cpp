// List views painted by the program: owner-drawn report rows, and custom
// draw of the whole list, its items and sub-items, read back as pixels and
// as the answers the window is given.
#include "ListViewFixture.h"

#include "vcl/vclListView.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

// A report of wide rows: "Name" and "Size" filled with broad letters.
TListView* MakeWideRows(TStdForm& form, int items) {
    // Adds a 100-pixel "Size" column, and each item gets one sub-item for it, so sub-item 1 is the
    // Size cell.
    TListView* view = vktest::MakeReport(form);
    view->AddColumn("Size", 100);
    for (int i = 0; i < items; ++i)
        view->AddItem("WWWWWWWW " + std::to_string(i)).SubItems().Add("MMMMMMMM");
    return view;
}

// The list's client area as the window paints it (its header is a window of its own).
class TClientShot {
public:
    // The bitmap is sized to the client area, and WM_PRINTCLIENT makes the view paint into it at
    // once, background included through PRF_ERASEBKGND.
    explicit TClientShot(TListView& view) {
        RECT r{};
        GetClientRect(view.Handle(), &r);
        bitmap_.SetSize(r.right, r.bottom);
        SendMessageW(view.Handle(), WM_PRINTCLIENT, WPARAM(bitmap_.Canvas().Handle()), PRF_CLIENT | PRF_ERASEBKGND);
        // Flushes GDI's pending drawing so the pixels read through Image are the finished ones.
        GdiFlush();
    }
    // How many pixels of a client rectangle have this colour (0x00RRGGBB).
    int Count(const TRect& r, std::uint32_t rgb) const {
        // Clamps the rectangle to the bitmap and ignores the top byte of each pixel. A rectangle
        // of (-5, 0, 10, 2) counts columns 0 to 9 of rows 0 and 1, so at most 20 pixels.
        int n = 0;
        for (int y = std::max(0, r.Top); y < std::min(r.Bottom, bitmap_.Height()); ++y) {
            const std::uint32_t* row = bitmap_.Image().Row32(y);
            for (int x = std::max(0, r.Left); x < std::min(r.Right, bitmap_.Width()); ++x)
                n += (row[x] & 0x00FFFFFFu) == rgb;
        }
        return n;
    }

private:
    TBitmap bitmap_;
};

TEST(ListViewDraw, OwnerDrawPaintsEveryVisibleRowInItsRectangle) {
    TStdForm form;
    TListView* view = MakeWideRows(form, 3);
    // Owner draw sets LVS_OWNERDRAWFIXED. The items must still be there after the change.
    view->SetOwnerDraw(true);
    EXPECT_TRUE(GetWindowLongW(view->Handle(), GWL_STYLE) & LVS_OWNERDRAWFIXED);
    EXPECT_EQ(view->ItemCount(), 3) << "the items survive the new window";
    std::map<int, TRect> drawn;
    // Records each row's rectangle by item index and fills row 1 lime and the others white, so
    // lime appears only in row 1.
    view->OnDrawItem = [&](TListView* sender, TListItem* item, const TRect& rect, unsigned) {
        ASSERT_NE(item, nullptr);
        drawn[item->Index()] = rect;
        sender->Canvas().Brush().SetColor(item->Index() == 1 ? clLime : clWhite);
        sender->Canvas().FillRect(rect);
    };
    view->SetItemIndex(0);
    // Painting into the shot calls the handler at once, so drawn is filled by the next line.
    TClientShot shot(*view);
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The row's height and place; the system may keep a margin at its left.
        const TRect expected = view->Items(i).DisplayRect();
        EXPECT_EQ(drawn[i].Top, expected.Top) << i;
        EXPECT_EQ(drawn[i].Bottom, expected.Bottom) << i;
        EXPECT_LE(std::abs(drawn[i].Left - expected.Left), 4) << i;
        EXPECT_GE(drawn[i].Right, 200) << i;
    }
    const TRect lime = drawn[1];
    // Every pixel of the first 100 columns of row 1 is lime. With rows 17 pixels high, that is
    // 1700.
    EXPECT_EQ(shot.Count(Rect(lime.Left, lime.Top, lime.Left + 100, lime.Bottom), 0x00FF00u), 100 * lime.Height())
        << "the handler painted row 1";
    EXPECT_EQ(shot.Count(drawn[0], 0x00FF00u), 0);
    EXPECT_EQ(shot.Count(drawn[2], 0x00FF00u), 0);
}

TEST(ListViewDraw, OwnerDrawnRowsTakeTheMeasuredHeight) {
    TStdForm form;
    auto* view = new TListView(&form);
    view->SetViewStyle(TViewStyle::vsReport);
    view->SetOwnerDraw(true);
    view->AddColumn("Name", 120);
    view->AddItem("one");
    view->AddItem("two");
    // The handler reads answer on every request, so each case below changes it before the trigger.
    int proposed = 0, asked = 0, answer = 37;
    view->OnMeasureItem = [&](TListView* sender, int& height) {
        EXPECT_EQ(sender, view);
        proposed = height;
        ++asked;
        height = answer;
    };
    // The window asks its parent while it is being made: the answer must reach the list.
    view->SetParent(&form);
    view->SetBounds(10, 10, 300, 200);
    Pump();
    ASSERT_GT(asked, 0) << "the parent passed the measure request on";
    EXPECT_GT(proposed, 0) << "a default height is offered first";
    EXPECT_EQ(view->Items(0).DisplayRect().Height(), 37);
    // Rows are spaced by the measured height: the second row starts 37 pixels below the first.
    EXPECT_EQ(view->Items(1).DisplayRect().Top - view->Items(0).DisplayRect().Top, 37);

    // A new answer is taken on request, and with a new font; a new window asks again.
    struct Case {
        const char* what;
        int answer;
        std::function<void()> change;
    } cases[] = {
        {"asked again", 24, [&] { view->MeasureRows(); }},
        {"new font", 19, [&] { view->Font().SetSize(view->Font().Size() + 4); }},
        {"new window", 29, [&] { view->SetMultiSelect(!view->MultiSelect()); }},
        {"never under a pixel", -5, [&] { view->MeasureRows(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer = c.answer;
        c.change();
        Pump();
        // A height below one pixel is raised to one, so the answer -5 gives a 1-pixel row.
        EXPECT_EQ(view->Items(0).DisplayRect().Height(), std::max(1, c.answer));
    }
}

TEST(ListViewDraw, OwnerDrawnRowsFitTheFontAndTheSmallImages) {
    TStdForm form;
    TListView* view = MakeWideRows(form, 2);
    view->SetOwnerDraw(true);
    Pump();
    const int plain = view->Items(0).DisplayRect().Height();
    TBitmap probe;
    probe.Canvas().Font().Assign(&view->Font());
    // "Wg" has both a tall letter and a descender, so its height is a full line of the view's
    // font.
    EXPECT_GE(plain, probe.Canvas().TextHeight("Wg")) << "a row holds a line of text";

    TImageList images(&form);
    // The images are 12 pixels taller than the plain row, so only the images can make the row this
    // tall.
    images.SetSize(16, plain + 12);
    view->SetSmallImages(&images);
    Pump();
    EXPECT_GE(view->Items(0).DisplayRect().Height(), plain + 12) << "a row holds a small image";
}

TEST(ListViewDraw, CustomDrawColoursAnItemAndASubItem) {
    TStdForm form;
    TListView* view = MakeWideRows(form, 3);
    // Sets colours for row 1 only, and those colours must reach the drawing of that row.
    view->OnCustomDrawItem = [](TListView* sender, TListItem* item, unsigned, bool&) {
        if (item->Index() == 1) {
            sender->Canvas().Brush().SetColor(clLime);
            sender->Canvas().Font().SetColor(clRed);
        }
    };
    // Only the Size cell (sub-item 1) of row 2 gets its own colours.
    view->OnCustomDrawSubItem = [](TListView* sender, TListItem* item, int subItem, unsigned, bool&) {
        if (item->Index() == 2 && subItem == 1) {
            sender->Canvas().Brush().SetColor(clBlue);
            sender->Canvas().Font().SetColor(clYellow);
        }
    };
    TClientShot shot(*view);
    const TRect row0 = view->Items(0).DisplayRect();
    const TRect row1 = view->Items(1).DisplayRect();
    const TRect row2 = view->Items(2).DisplayRect();
    EXPECT_GT(shot.Count(row1, 0x00FF00u), 0) << "the handler's background";
    EXPECT_GT(shot.Count(row1, 0xFF0000u), 0) << "the handler's text colour";
    EXPECT_EQ(shot.Count(row0, 0x00FF00u), 0) << "other rows keep theirs";
    // Row 1's Size cell has no colours of its own, so it keeps row 1's lime.
    EXPECT_GT(shot.Count(Rect(row1.Left + 125, row1.Top, row1.Left + 215, row1.Bottom), 0x00FF00u), 0)
        << "a row's cells start from the row's colours";
    const TRect cell2 = Rect(row2.Left + 125, row2.Top, row2.Left + 215, row2.Bottom);
    const TRect first2 = Rect(row2.Left, row2.Top, row2.Left + 115, row2.Bottom);
    EXPECT_GT(shot.Count(cell2, 0x0000FFu), 0) << "the sub-item's background";
    EXPECT_GT(shot.Count(cell2, 0xFFFF00u), 0) << "the sub-item's text colour";
    // The sub-item's blue stays out of row 2's first column.
    EXPECT_EQ(shot.Count(first2, 0x0000FFu), 0) << "the item's own column stays";
}

// The answers the window gets, asked through the reflected notification itself.
LRESULT AskCustomDraw(TListView& view, NMLVCUSTOMDRAW& draw, DWORD stage, int item = 0, int subItem = 0) {
    // Fills the header and stage as the window's notification would, and sends it to the view
    // itself as CN_NOTIFY, so the result is the code the list window would receive.
    draw.nmcd.hdr.hwndFrom = view.Handle();
    draw.nmcd.hdr.code = UINT(NM_CUSTOMDRAW);
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.dwItemSpec = DWORD_PTR(item);
    draw.iSubItem = subItem;
    return view.Perform(CN_NOTIFY, 0, LPARAM(&draw));
}

TEST(ListViewDraw, NotificationsAreAskedForOnlyWhenHeard) {
    TStdForm form;
    TListView* view = MakeWideRows(form, 2);
    HDC dc = GetDC(view->Handle());
    // One structure is reused for every call, with a real device context so handlers can select
    // fonts into it.
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdc = dc;
    struct Case {
        // Which handlers are set, and the codes expected at the list's pre-paint and an item's
        // pre-paint. A whole-list handler alone asks for nothing more. Any item or sub-item
        // handler asks for item notifications and post-paint. The item handler adds NEWFONT, and
        // the sub-item handler adds NOTIFYSUBITEMDRAW.
        bool whole, item, subItem;
        LRESULT prePaint, itemPrePaint;
    } cases[] = {
        {false, false, false, CDRF_DODEFAULT, CDRF_DODEFAULT},
        {true, false, false, CDRF_DODEFAULT, CDRF_DODEFAULT},
        {false, true, false, CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT},
        {false, false, true, CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, CDRF_NOTIFYSUBITEMDRAW},
        {false, true, true, CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
         CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT | CDRF_NOTIFYSUBITEMDRAW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.whole << c.item << c.subItem);
        // An empty std::function, made through decltype, clears the handler.
        view->OnCustomDraw = c.whole ? [](TListView*, const TRect&, bool&) {} : decltype(view->OnCustomDraw)();
        view->OnCustomDrawItem =
            c.item ? [](TListView*, TListItem*, unsigned, bool&) {} : decltype(view->OnCustomDrawItem)();
        view->OnCustomDrawSubItem =
            c.subItem ? [](TListView*, TListItem*, int, unsigned, bool&) {} : decltype(view->OnCustomDrawSubItem)();
        EXPECT_EQ(AskCustomDraw(*view, draw, CDDS_PREPAINT), c.prePaint);
        EXPECT_EQ(AskCustomDraw(*view, draw, CDDS_ITEMPREPAINT), c.itemPrePaint);
        // Each item pre-paint is closed with its post-paint, as the window would do.
        AskCustomDraw(*view, draw, CDDS_ITEMPOSTPAINT);
    }

    // Declining the default drawing skips it, at each level.
    view->OnCustomDraw = [](TListView*, const TRect&, bool& defaultDraw) { defaultDraw = false; };
    EXPECT_EQ(AskCustomDraw(*view, draw, CDDS_PREPAINT), CDRF_SKIPDEFAULT);
    view->OnCustomDrawItem = [](TListView*, TListItem* item, unsigned, bool& defaultDraw) {
        defaultDraw = item->Index() != 1;
    };
    // Only item 1 declines, and it is the item asked for.
    EXPECT_EQ(AskCustomDraw(*view, draw, CDDS_ITEMPREPAINT, 1), CDRF_SKIPDEFAULT);
    view->OnCustomDrawSubItem = [](TListView*, TListItem*, int subItem, unsigned, bool& defaultDraw) {
        defaultDraw = subItem != 1;
    };
    // The sub-item stage for sub-item 1 of item 0 declines.
    EXPECT_EQ(AskCustomDraw(*view, draw, CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0, 1), CDRF_SKIPDEFAULT);
    // There are only two items, so index 7 gets the default drawing.
    EXPECT_EQ(AskCustomDraw(*view, draw, CDDS_ITEMPREPAINT, 7), CDRF_DODEFAULT) << "no such item";

    // A font chosen for an item is the context's until the item is painted.
    const HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
    view->OnCustomDrawItem = [](TListView* sender, TListItem*, unsigned, bool&) {
        sender->Canvas().Font().SetStyle(fsBold);
    };
    // With the sub-item handler cleared, only the item handler's font is in play.
    view->OnCustomDrawSubItem = nullptr;
    AskCustomDraw(*view, draw, CDDS_ITEMPREPAINT, 0);
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
    // The bold font is selected into the context at item pre-paint.
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    AskCustomDraw(*view, draw, CDDS_ITEMPOSTPAINT, 0);
    // Item post-paint puts the earlier font back.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
    ReleaseDC(view->Handle(), dc);
}

} // namespace
