/*
 * Tests the skinned frame's layout functions on hand-built inputs, without windows. MeasureFrame
 * turns a TvkFrameFacts record into frame widths, caption and icon sizes, client offsets and image
 * size. HitTestFrame maps a point in a TvkHitLayout to a WM_NCHITTEST code. TitleRulesOf decides
 * which title buttons and system menu items are visible and enabled. TrackedRect moves or resizes
 * a rectangle by a drag delta. Each test checks a table of cases, and most build their facts
 * through Facts.
 */
#include "windows/provider/vkFrameMetrics.h"
#include "windows/provider/sTitleButtons.h"
#include "windows/provider/vkFrameTracker.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace vk;

namespace {

using BS = TFormBorderStyle;

// A form of 300 x 200 whose client area is what the platform leaves inside
// a frame of the given widths.
TvkFrameFacts Facts(BS style, bool thick, bool border, bool caption, int frame, int captionHeight) {
    TvkFrameFacts f;
    f.BorderStyle = style;
    f.ThickFrame = thick;
    f.Border = border;
    f.Caption = caption;
    f.Window = TSize{300, 200};
    // The client is the window minus one frame on each side and the caption on top: frame 4 and
    // caption 19 give 292 x 173.
    f.Client = TSize{300 - 2 * frame, 200 - 2 * frame - captionHeight};
    return f;
}

TEST(FrameMetrics, EachBorderStyleGetsTheFrameItsStyleGives) {
    struct Case {
        BS style;
        bool thick, border, caption;
        // The expected values; in every row, top is frame plus caption (4 + 19 = 23, 3 + 15 = 18)
        // and clientY equals top.
        int frame, caption_, top, clientX, clientY, icon;
    };
    // Platform metrics of the facts: frame 4, dialog frame 3, caption 19, small caption 15.
    const Case cases[] = {
        {BS::bsSizeable, true, true, true, 4, 19, 23, 4, 23, 16},
        {BS::bsSingle, false, true, true, 3, 19, 22, 3, 22, 16},
        {BS::bsDialog, false, true, true, 3, 19, 22, 3, 22, 0},
        {BS::bsToolWindow, false, true, true, 3, 15, 18, 3, 18, 0},
        {BS::bsSizeToolWin, true, true, true, 4, 15, 19, 4, 19, 0},
        {BS::bsNone, false, false, false, 0, 0, 0, 0, 0, 0},
    };
    // Whatever the style, the image always stays the window's 300 x 200, and only the sizeable and
    // single styles get a 16-pixel icon.
    for (const Case& c : cases) {
        const TvkFrameMetrics m = MeasureFrame(Facts(c.style, c.thick, c.border, c.caption, c.frame, c.caption_));
        SCOPED_TRACE(int(c.style));
        EXPECT_EQ(m.FrameWidth, c.frame);
        EXPECT_EQ(m.BorderLeft, c.frame);
        EXPECT_EQ(m.BorderBottom, c.frame);
        EXPECT_EQ(m.CaptionHeight, c.caption_);
        EXPECT_EQ(m.TopOffset, c.top);
        EXPECT_EQ(m.ClientX, c.clientX);
        EXPECT_EQ(m.ClientY, c.clientY);
        EXPECT_EQ(m.IconSize, c.icon);
        EXPECT_EQ(m.ImageWidth, 300);
        EXPECT_EQ(m.ImageHeight, 200);
    }
}

TEST(FrameMetrics, TheSkinsTitleHeightCountsOnlyWithExtendedBordersAndTheSystemCaptionMayRaiseIt) {
    struct Case {
        int extended;
        bool useSystem;
        int caption;
    };
    // The system caption of the facts is 19.
    const Case cases[] = {{0, false, 19}, {0, true, 19}, {30, false, 30}, {16, false, 16},
                          {16, true, 23}, {30, true, 30}, {23, true, 23}};
    for (const Case& c : cases) {
        TvkFrameFacts f = Facts(BS::bsSizeable, true, true, true, 4, 19);
        f.ExtendedTitleHeight = c.extended;
        f.UseSysCaptionHeight = c.useSystem;
        SCOPED_TRACE(std::to_string(c.extended) + (c.useSystem ? " with the system's" : ""));
        EXPECT_EQ(MeasureFrame(f).CaptionHeight, c.caption);
    }
    TvkFrameFacts none = Facts(BS::bsNone, false, false, false, 0, 0);
    none.ExtendedTitleHeight = 30;
    none.UseSysCaptionHeight = true;
    EXPECT_EQ(MeasureFrame(none).CaptionHeight, 0) << "no caption, no title height";
}

TEST(FrameMetrics, TheIconSizeFollowsTheCaptionHeightUnlessTheTitleIconGivesOne) {
    // The cases give an icon of 16 once the caption exceeds 16, 8 once it exceeds 8, and otherwise
    // 1.
    const std::pair<int, int> heights[] = {{8, 1}, {9, 8}, {16, 8}, {17, 16}, {30, 16}};
    for (auto [caption, icon] : heights) {
        TvkFrameFacts f = Facts(BS::bsSizeable, true, true, true, 4, caption);
        f.CyCaption = caption;
        EXPECT_EQ(MeasureFrame(f).IconSize, icon) << caption;
    }
    TvkFrameFacts f = Facts(BS::bsSizeable, true, true, true, 4, 19);
    // A title icon's own size beats the caption rule, but hiding the app icon or removing the
    // system menu still gives 0.
    f.TitleIcon = TSize{24, 24};
    EXPECT_EQ(MeasureFrame(f).IconSize, 24);
    f.ShowAppIcon = false;
    EXPECT_EQ(MeasureFrame(f).IconSize, 0);
    f.ShowAppIcon = true;
    f.HasSysMenu = false;
    EXPECT_EQ(MeasureFrame(f).IconSize, 0) << "no system menu, no icon";
}

TEST(FrameMetrics, AMinimizedFormKeepsItsCaptionAndAShortImage) {
    TvkFrameFacts f = Facts(BS::bsSizeable, true, true, true, 4, 19);
    f.Minimized = true;
    f.Window = TSize{160, 27};
    f.Client = TSize{0, 0};
    const TvkFrameMetrics m = MeasureFrame(f);
    EXPECT_EQ(m.CaptionHeight, 19);
    // A minimized form's image is 4 + 19 + 2 = 25 tall, short of its window's 27, unless it is the
    // main form.
    EXPECT_EQ(m.ImageHeight, 4 + 19 + 2);
    f.MainForm = true;
    EXPECT_EQ(MeasureFrame(f).ImageHeight, 27) << "the main form keeps its window's height";
    // A borderless form shows its caption only while minimized.
    TvkFrameFacts none = Facts(BS::bsNone, false, false, false, 0, 0);
    EXPECT_EQ(MeasureFrame(none).CaptionHeight, 0);
    none.Minimized = true;
    // A minimized borderless form gets the facts' system caption of 19.
    EXPECT_EQ(MeasureFrame(none).CaptionHeight, 19);
}

TEST(FrameMetrics, MenuLinesAddToTheTopAndGiveTheirHeight) {
    TvkFrameFacts f = Facts(BS::bsSizeable, true, true, true, 4, 19);
    f.MenuLines = 2;
    // Two menu lines of 19 are taken out of the client, so TopOffset grows by 38, from 23 to 61,
    // while the line height reported is 18.
    f.Client.cy -= 2 * 19;
    const TvkFrameMetrics m = MeasureFrame(f);
    EXPECT_EQ(m.MenuLineHeight, 18);
    EXPECT_EQ(m.MenuLines, 2);
    EXPECT_EQ(m.TopOffset, 23 + 38);
}

TEST(FrameHitTest, EveryPartOfTheFrameAnswersItsCode) {
    TvkHitLayout l;
    l.Window = TSize{300, 200};
    l.FrameWidth = 4;
    l.TitleBottom = 23;
    l.Sizing = true;
    l.Icon = Rect(4, 5, 20, 21);
    l.MenuBand = Rect(0, 23, 300, 42);
    l.Grip = Rect(280, 180, 290, 190);
    l.Buttons = {{Rect(270, 4, 286, 18), HTCLOSE}, {Rect(253, 4, 269, 18), HTMAXBUTTON},
                 {Rect(236, 4, 252, 18), HTMINBUTTON}, {Rect(219, 4, 235, 18), HTHELP},
                 {Rect(190, 4, 211, 18), htUserButton + 0}, {Rect(168, 4, 189, 18), 0}};
    struct Case {
        int x, y, code;
        const char* what;
    };
    // Corners win over edges, and the frame covers columns 0 to 3 at width 4, so x 4 is already
    // client; the grip answers like the bottom-right corner.
    const Case cases[] = {
        {278, 10, HTCLOSE, "close"},
        {260, 10, HTMAXBUTTON, "maximize"},
        {240, 10, HTMINBUTTON, "minimize"},
        {225, 10, HTHELP, "help"},
        {200, 10, htUserButton, "enabled user button"},
        {170, 10, HTCAPTION, "a disabled user button falls through to the caption"},
        {10, 10, HTSYSMENU, "icon"},
        {100, 10, HTCAPTION, "caption"},
        {1, 1, HTTOPLEFT, "top-left corner"},
        {150, 1, HTTOP, "top edge"},
        {298, 1, HTTOPRIGHT, "top-right corner"},
        {1, 100, HTLEFT, "left edge"},
        {299, 100, HTRIGHT, "right edge"},
        {1, 198, HTBOTTOMLEFT, "bottom-left corner"},
        {150, 199, HTBOTTOM, "bottom edge"},
        {299, 199, HTBOTTOMRIGHT, "bottom-right corner"},
        {4, 100, HTCLIENT, "first column inside the frame"},
        {100, 30, HTMENU, "menu line"},
        {285, 185, HTBOTTOMRIGHT, "size grip"},
        {100, 100, HTCLIENT, "client"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestFrame(l, TPoint{c.x, c.y}), c.code) << c.what;
    // Without sizing borders the frame belongs to what lies inside it.
    l.Sizing = false;
    // Without sizing, the top edge falls to the caption and the left edge to the client.
    EXPECT_EQ(HitTestFrame(l, TPoint{150, 1}), HTCAPTION);
    EXPECT_EQ(HitTestFrame(l, TPoint{1, 100}), HTCLIENT);
}

TEST(TitleRules, ButtonsAndMenuItemsFollowStyleIconsAndState) {
    using enum TFormBorderStyle;
    struct Case {
        BS style;
        TBorderIcons icons;
        bool minimized, maximized;
        // visible close, max, min; enabled max, min, restore; size item visible, enabled; move enabled
        bool vClose, vMax, vMin, eMax, eMin, eRestore, vSize, eSize, eMove;
    };
    const TBorderIcons all = biSystemMenu | biMinimize | biMaximize;
    // Maximized disables max and move and enables restore; minimized disables min and size; single
    // can't be sized; dialog and tool windows hide max and min; with only biSystemMenu, close is
    // the only button shown.
    const Case cases[] = {
        {bsSizeable, all, false, false, true, true, true, true, true, false, true, true, true},
        {bsSizeable, all, false, true, true, true, true, false, true, true, true, true, false},
        {bsSizeable, all, true, false, true, true, true, true, false, true, true, false, true},
        {bsSingle, all, false, false, true, true, true, true, true, false, true, false, true},
        {bsDialog, all, false, false, true, false, false, false, true, false, false, true, true},
        {bsToolWindow, all, false, false, true, false, false, false, true, false, false, true, true},
        {bsSizeToolWin, all, false, false, true, false, false, false, true, false, true, true, true},
        {bsSizeable, biSystemMenu, false, false, true, false, false, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        TvkTitleFacts f;
        f.BorderStyle = c.style;
        f.BorderIcons = c.icons;
        f.Minimized = c.minimized;
        f.Maximized = c.maximized;
        const TvkTitleRules r = TitleRulesOf(f);
        SCOPED_TRACE(testing::Message() << int(c.style) << " min " << c.minimized << " max " << c.maximized);
        EXPECT_EQ(r.VisibleClose, c.vClose);
        EXPECT_EQ(r.VisibleMax, c.vMax);
        EXPECT_EQ(r.VisibleMin, c.vMin);
        EXPECT_EQ(r.EnabledMax, c.eMax);
        EXPECT_EQ(r.EnabledMin, c.eMin);
        EXPECT_EQ(r.EnabledRestore, c.eRestore);
        EXPECT_EQ(r.SizeItemVisible, c.vSize);
        EXPECT_EQ(r.SizeItemEnabled, c.eSize);
        EXPECT_EQ(r.MoveItemEnabled, c.eMove);
    }
    TvkTitleFacts none;
    none.HasSysMenu = false;
    const TvkTitleRules r = TitleRulesOf(none);
    EXPECT_FALSE(r.VisibleClose || r.VisibleMax || r.VisibleMin) << "no system menu, no buttons";
}

} // namespace

namespace {

TEST(FrameTracking, EdgesFollowTheMouseButNeverBelowTheMinimumSize) {
    const TRect start = Rect(100, 100, 400, 300);
    const TSize min{200, 150};
    struct Case {
        int code, dx, dy;
        TRect expect;
    };
    // HTCAPTION shifts the whole rectangle, while an edge moves alone and stops at the minimum:
    // HTRIGHT by -250 would leave a width of 50, so right stays at 100 + 200 = 300, and HTRIGHT
    // ignores dy.
    const Case cases[] = {
        {HTCAPTION, 30, -20, Rect(130, 80, 430, 280)},
        {HTRIGHT, 50, 99, Rect(100, 100, 450, 300)},
        {HTRIGHT, -250, 0, Rect(100, 100, 300, 300)},
        {HTLEFT, 250, 0, Rect(200, 100, 400, 300)},
        {HTTOP, 0, 180, Rect(100, 150, 400, 300)},
        {HTBOTTOM, 0, -500, Rect(100, 100, 400, 250)},
        {HTBOTTOMRIGHT, -1000, -1000, Rect(100, 100, 300, 250)},
        {HTTOPLEFT, -10, -20, Rect(90, 80, 400, 300)},
        {HTTOPRIGHT, 5, 500, Rect(100, 150, 405, 300)},
        {HTBOTTOMLEFT, 1000, 7, Rect(200, 100, 400, 307)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackedRect(start, c.code, TPoint{c.dx, c.dy}, min), c.expect) << c.code << " " << c.dx << "," << c.dy;
}

} // namespace
