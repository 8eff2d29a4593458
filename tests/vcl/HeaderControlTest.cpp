// Header control: section pictures and sort arrows in the native items,
// sections dragged to new places (the list follows the screen), edge
// tracking, and the style switches surviving a new window.
#include "StdControlsFixture.h"

#include "vcl/vclHeaderControl.h"
#include "vcl/vclImageList.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

using Log = std::vector<std::string>;

// An item's text, width, format bits and picture index as the native header window reports them,
// independent of the section objects.
struct TNativeItem {
    std::string text;
    int width;
    int format;
    int image;
};

// Reads up to 63 characters of caption along with the other fields. If HDM_GETITEMW fails, it
// returns a "?" caption, width -1 and picture -100, which no expectation matches. Each wide
// character is cut to a char, which suits the plain ASCII captions used here.
TNativeItem NativeItem(THeaderControl& header, int index) {
    wchar_t text[64]{};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_IMAGE;
    item.pszText = text;
    item.cchTextMax = 64;
    if (!SendMessageW(header.Handle(), HDM_GETITEMW, WPARAM(index), LPARAM(&item)))
        return {"?", -1, 0, -100};
    std::string narrow;
    for (const wchar_t* c = text; *c; ++c)
        narrow += char(*c);
    return {narrow, item.cxy, item.fmt, item.iImage};
}

// The captions in the order the window shows them, left to right.
std::string ScreenOrder(THeaderControl& header) {
    // HDM_GETITEMCOUNT may return -1, so the vector size is clamped at zero. HDM_GETORDERARRAY
    // then fills in item indexes from left to right.
    const int count = int(SendMessageW(header.Handle(), HDM_GETITEMCOUNT, 0, 0));
    std::vector<int> order(std::size_t(std::max(count, 0)));
    SendMessageW(header.Handle(), HDM_GETORDERARRAY, WPARAM(count), LPARAM(order.data()));
    std::string s;
    for (int index : order)
        s += NativeItem(header, index).text + " ";
    return s;
}

// The captions in the control's own section order, each followed by a space as in ScreenOrder, so
// the two strings compare directly.
std::string ListOrder(THeaderControl& header) {
    std::string s;
    for (int i = 0; i < header.SectionCount(); ++i)
        s += header.Sections(i).Text() + " ";
    return s;
}

using vktest::TPictures;

// Builds four sections of widths 70, 80, 90 and 100, so their left edges are at 0, 70, 150 and
// 240. First, Second and Third use pictures 0 to 2, and Fourth has none (-1).
struct THeader {
    TStdForm form;
    THeaderControl* header;
    THeader() {
        header = new THeaderControl(&form);
        header->SetParent(&form);
        header->SetHeight(24);
        const int widths[] = {70, 80, 90, 100};
        const char* texts[] = {"First", "Second", "Third", "Fourth"};
        for (int i = 0; i < 4; ++i)
            header->AddSection(texts[i], widths[i]).SetImageIndex(i < 3 ? i : -1);
    }
    THeaderSection& S(int i) { return header->Sections(i); }
    // A press, a move past the drag distance, and a release, as the mouse gives them.
    void Drag(int fromX, int toX) {
        const HWND h = header->Handle();
        const int y = header->Height() / 2;
        // The first move, with no button down, puts the pointer over the start point. The move to
        // the midpoint passes the system drag distance before the final move, and the closing Pump
        // delivers any posted notifications.
        SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(fromX, y));
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, y));
        SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((fromX + toX) / 2, y));
        SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toX, y));
        SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(toX, y));
        Pump();
    }
    // The x coordinate halfway across section i, in header client coordinates.
    int Centre(int i) { return S(i).Left() + S(i).Width() / 2; }
};

// ------------------------------------------------------------------ pictures and arrows

TEST(HeaderImages, PicturesAndSortArrowsReachTheItemsAndSurviveANewWindow) {
    // The picture list is held by a unique_ptr so it can be freed partway through, which checks
    // that the header lets go of it.
    auto pictures = std::make_unique<TPictures>();
    THeader h;
    EXPECT_FALSE(NativeItem(*h.header, 0).format & HDF_IMAGE) << "no list, no picture";
    h.header->SetImages(&pictures->list);
    EXPECT_EQ(HIMAGELIST(SendMessageW(h.header->Handle(), HDM_GETIMAGELIST, 0, 0)), pictures->list.Handle());
    for (int i = 0; i < 4; ++i) {
        const TNativeItem item = NativeItem(*h.header, i);
        EXPECT_EQ(bool(item.format & HDF_IMAGE), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(item.image, i);
        }
    }
    // Giving Fourth a picture index switches HDF_IMAGE on in its native item.
    h.S(3).SetImageIndex(1);
    EXPECT_TRUE(NativeItem(*h.header, 3).format & HDF_IMAGE);
    EXPECT_EQ(NativeItem(*h.header, 3).image, 1);

    // Each sort symbol is applied to section 1 in turn. The last case, ssNone, must clear both
    // arrow bits.
    struct Case {
        THeaderSortSymbol symbol;
        int bits;
    } cases[] = {{THeaderSortSymbol::ssUp, HDF_SORTUP},
                 {THeaderSortSymbol::ssDown, HDF_SORTDOWN},
                 {THeaderSortSymbol::ssNone, 0}};
    for (const Case& c : cases) {
        h.S(1).SetSortSymbol(c.symbol);
        EXPECT_EQ(NativeItem(*h.header, 1).format & (HDF_SORTUP | HDF_SORTDOWN), c.bits) << int(c.symbol);
    }
    // Leaves a down arrow on Third to check that it is carried into the recreated window.
    h.S(2).SetSortSymbol(THeaderSortSymbol::ssDown);

    // Switching hot tracking rebuilds the window (the handle changes). The image list, pictures
    // and arrows must all be applied to the new window.
    const HWND before = h.header->Handle();
    h.header->SetHotTrack(true);
    ASSERT_NE(h.header->Handle(), before);
    EXPECT_TRUE(GetWindowLongPtrW(h.header->Handle(), GWL_STYLE) & HDS_HOTTRACK);
    EXPECT_EQ(HIMAGELIST(SendMessageW(h.header->Handle(), HDM_GETIMAGELIST, 0, 0)), pictures->list.Handle());
    EXPECT_EQ(NativeItem(*h.header, 0).image, 0);
    EXPECT_TRUE(NativeItem(*h.header, 2).format & HDF_SORTDOWN) << "the arrow survives the new window";

    // Freeing the list must clear the header's Images, the native image list and every HDF_IMAGE
    // bit.
    pictures.reset();
    EXPECT_EQ(h.header->Images(), nullptr);
    EXPECT_EQ(SendMessageW(h.header->Handle(), HDM_GETIMAGELIST, 0, 0), 0);
    EXPECT_FALSE(NativeItem(*h.header, 0).format & HDF_IMAGE) << "a freed list leaves no picture behind";
}

// ------------------------------------------------------------------ reordering

TEST(HeaderDrag, ADroppedSectionMovesInTheListWithItsTextWidthAndPicture) {
    TPictures pictures;
    THeader h;
    h.header->SetImages(&pictures.list);
    // DragReorder maps to the HDS_DRAGDROP window style.
    h.header->SetDragReorder(true);
    EXPECT_TRUE(GetWindowLongPtrW(h.header->Handle(), GWL_STYLE) & HDS_DRAGDROP);
    Log log;
    h.header->OnSectionDrag = [&](THeaderControl*, THeaderSection& from, THeaderSection& to, bool&) {
        log.push_back("drag " + from.Text() + " to " + to.Text());
    };
    h.header->OnSectionEndDrag = [&](THeaderControl*) { log.push_back("end"); };
    h.header->OnSectionClick = [&](THeaderControl*, THeaderSection& s) { log.push_back("click " + s.Text()); };

    // The drop lands at the divider nearest the mouse: here the one after Third.
    h.Drag(h.Centre(0), h.S(2).Right() - 3);
    // The pointer starts at 35, over First, and is released at 237, whose nearest divider is
    // Third's right edge at 240. First therefore moves to follow Third.
    EXPECT_EQ(log, (Log{"drag First to Third", "end"}));
    EXPECT_EQ(ListOrder(*h.header), "Second Third First Fourth ");
    EXPECT_EQ(ScreenOrder(*h.header), ListOrder(*h.header)) << "the list order is the order on screen";
    // Each section keeps its own width and picture after the move. Native items, Index values and
    // SectionAt must all follow the new order.
    const int widths[] = {80, 90, 70, 100}, images[] = {1, 2, 0, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h.S(i).Width(), widths[i]) << i;
        EXPECT_EQ(h.S(i).ImageIndex(), images[i]) << i;
        EXPECT_EQ(NativeItem(*h.header, i).text, h.S(i).Text()) << i;
        EXPECT_EQ(NativeItem(*h.header, i).width, widths[i]) << i;
        EXPECT_EQ(bool(NativeItem(*h.header, i).format & HDF_IMAGE), images[i] >= 0) << i;
        if (images[i] >= 0) {
            EXPECT_EQ(NativeItem(*h.header, i).image, images[i]) << i;
        }
        EXPECT_EQ(h.S(i).Index(), i);
    }
    EXPECT_EQ(h.header->SectionAt(h.Centre(2)), 2);
    // First is now third, after Second (80) and Third (90), so its left edge is at 170.
    EXPECT_EQ(h.S(2).Left(), 80 + 90);

    // Leftwards, to the first place.
    log.clear();
    // Fourth, now last and centred at 290, is dropped 5 pixels into the first section, so it goes
    // to the front.
    h.Drag(h.Centre(3), h.S(0).Left() + 5);
    EXPECT_EQ(ListOrder(*h.header), "Fourth Second Third First ");
    EXPECT_EQ(ScreenOrder(*h.header), ListOrder(*h.header));
}

TEST(HeaderDrag, RefusedOrSwitchedOffDragsKeepTheOrder) {
    THeader h;
    h.header->SetDragReorder(true);
    int ends = 0;
    // The handler sets allow to false, so no section moves. OnSectionEndDrag still fires once.
    h.header->OnSectionDrag = [](THeaderControl*, THeaderSection&, THeaderSection&, bool& allow) { allow = false; };
    h.header->OnSectionEndDrag = [&](THeaderControl*) { ++ends; };
    h.Drag(h.Centre(0), h.Centre(3));
    EXPECT_EQ(ends, 1) << "the drag ended, without a move";
    EXPECT_EQ(ListOrder(*h.header), "First Second Third Fourth ");
    EXPECT_EQ(ScreenOrder(*h.header), ListOrder(*h.header));

    h.header->OnSectionDrag = nullptr;
    // Without DragReorder, the same pointer path neither drags nor raises another end event, so
    // ends stays at 1.
    h.header->SetDragReorder(false);
    h.Drag(h.Centre(0), h.Centre(3));
    EXPECT_EQ(ends, 1) << "no drag at all without DragReorder";
    EXPECT_EQ(ScreenOrder(*h.header), "First Second Third Fourth ");
}

// The parent's notification path alone: an end-of-drag as the window sends it.
TEST(HeaderDrag, EndDragNotificationsMoveOnlyValidTargets) {
    // Each case builds an HDN_ENDDRAG notification by hand and sends it to the form, which passes
    // it on to the header. The cases run one after another on the same header, so each starts from
    // the order the previous one left. Fourth moves to order 1. Then a drop in place, a negative
    // order and an order of 9 change nothing, and First moves to the end.
    THeader h;
    h.header->SetDragReorder(true);
    struct Case {
        int from, order;
        const char* expected;
    } cases[] = {
        {3, 1, "First Fourth Second Third "}, //
        {0, 0, "First Fourth Second Third "}, // dropped where it was
        {1, -1, "First Fourth Second Third "}, // dropped outside
        {2, 9, "First Fourth Second Third "}, // past the end
        {0, 3, "Fourth Second Third First "},
    };
    for (const Case& c : cases) {
        HDITEMW item{};
        item.mask = HDI_ORDER;
        item.iOrder = c.order;
        NMHEADERW notify{};
        notify.hdr.hwndFrom = h.header->Handle();
        notify.hdr.idFrom = UINT_PTR(GetDlgCtrlID(h.header->Handle()));
        notify.hdr.code = UINT(HDN_ENDDRAG);
        notify.iItem = c.from;
        notify.pitem = &item;
        const LRESULT refused = SendMessageW(h.form.Handle(), WM_NOTIFY, notify.hdr.idFrom, LPARAM(&notify));
        EXPECT_EQ(refused, TRUE) << "the control moves the section, not the window";
        EXPECT_EQ(ListOrder(*h.header), c.expected) << c.from << " to " << c.order;
        EXPECT_EQ(ScreenOrder(*h.header), c.expected) << c.from << " to " << c.order;
    }
    // Target index 7 is beyond the four sections, so the order stays as the last case left it.
    h.header->MoveSection(0, 7);
    EXPECT_EQ(ListOrder(*h.header), "Fourth Second Third First ") << "out of range moves nothing";
}

// ------------------------------------------------------------------ edges

TEST(HeaderTrack, DraggingAnEdgeReportsBeginMovesAndEndWithinTheBounds) {
    THeader h;
    // First starts 70 wide with a maximum of 100. A drag of 20 gives 90. A drag of 60 would give
    // 130, which the expectations show is neither reported nor applied, so the width stays at 90.
    h.S(0).SetMaxWidth(100);
    Log log;
    h.header->OnSectionTrack = [&](THeaderControl*, THeaderSection& s, int width, TSectionTrackState state) {
        // Indexed by the track state, in the order begin, move, end.
        static const char* names[] = {"begin", "move", "end"};
        log.push_back(std::string(names[int(state)]) + " " + s.Text() + " " + std::to_string(width));
    };
    int resized = 0;
    h.header->OnSectionResize = [&](THeaderControl*, THeaderSection&) { ++resized; };
    const HWND w = h.header->Handle();
    const int edge = h.S(0).Right(), y = 10;
    SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(edge, y));
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge, y));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + 20, y));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + 60, y)); // past MaxWidth
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(edge + 60, y));
    Pump();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "begin First 70");
    EXPECT_EQ(log.back(), "end First 90");
    EXPECT_NE(std::find(log.begin(), log.end(), "move First 90"), log.end());
    for (const std::string& line : log)
        EXPECT_EQ(line.find(" 130"), std::string::npos) << "no move past MaxWidth: " << line;
    EXPECT_EQ(h.S(0).Width(), 90);
    // OnSectionResize fires once, for the finished track, and not for each move.
    EXPECT_EQ(resized, 1);
}

} // namespace
