// Common controls: tab and page controls, status bars, progress bars,
// track bars and scroll bars over the system's classes.
#include "StdControlsFixture.h"

#include "vcl/vclPageControl.h"
#include "vcl/vclPanel.h"
#include "vcl/vclProgressBar.h"
#include "vcl/vclScrollBar.h"
#include "vcl/vclStatusBar.h"
#include "vcl/vclTabControl.h"
#include "vcl/vclTrackBar.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

using Log = std::vector<std::string>;

// Clicks the middle of the rectangle that TabRect reports, so the click lands on the tab wherever
// the tabs are placed. For example, a tab at (10, 2, 60, 22) is clicked at (35, 12).
void ClickTab(TCustomTabControl& tabs, int index) {
    const TRect r = tabs.TabRect(index);
    ClickAt(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

TEST(TabControl, UserChangesAskFirstAndCodeChangesAreSilent) {
    TStdForm form;
    auto* tabs = new TTabControl(&form);
    tabs->SetParent(&form);
    EXPECT_EQ(tabs->TabIndex(), -1);
    // With no tabs, every index is out of range, so the set is dropped and the index stays at -1.
    tabs->SetTabIndex(3);
    EXPECT_EQ(tabs->TabIndex(), -1) << "no tabs, no index";
    for (const char* s : {"One", "Two", "Three"})
        tabs->Tabs().Add(s);
    EXPECT_EQ(tabs->TabCount(), 3);
    Log log;
    bool allow = true;
    // The handler logs the index before the change and copies allow into the flag it is given.
    // Writing false there refuses the change.
    tabs->OnChanging = [&](TObject*, bool& a) {
        log.push_back("changing from " + std::to_string(tabs->TabIndex()));
        a = allow;
    };
    tabs->OnChange = [&](TObject*) { log.push_back("change to " + std::to_string(tabs->TabIndex())); };
    // A change made in code fires neither handler, so the log stays empty.
    tabs->SetTabIndex(0);
    EXPECT_TRUE(log.empty());
    // A user click runs OnChanging with the old index and then OnChange with the new one, which
    // gives the first two log entries.
    ClickTab(*tabs, 2);
    EXPECT_EQ(tabs->TabIndex(), 2);
    allow = false;
    // The refused click still logs "changing from 2" but never reaches OnChange.
    ClickTab(*tabs, 1);
    EXPECT_EQ(tabs->TabIndex(), 2) << "a refused change";
    EXPECT_EQ(log, (Log{"changing from 0", "change to 2", "changing from 2"}));
    // The point (1, Height - 2) lies in the page area under the tab row, so no tab is hit.
    EXPECT_EQ(tabs->IndexOfTabAt(1, tabs->Height() - 2), -1) << "below the tabs";

    // Deleting the selected third tab moves the index down to 1, the last tab left.
    tabs->Tabs().Delete(2);
    EXPECT_EQ(tabs->TabIndex(), 1) << "the index stays on a tab";
    EXPECT_EQ(tabs->Tabs().Count(), tabs->TabCount());
}

TEST(TabControl, PositionsAndStylesShapeTheDisplayArea) {
    TStdForm form;
    auto* tabs = new TTabControl(&form);
    tabs->SetParent(&form);
    tabs->SetBounds(10, 10, 300, 200);
    tabs->Tabs().Add("Tab");
    tabs->SetTabIndex(0);
    // Each case pairs a tab position with the TCS_ position bits its window must carry. The top
    // position carries none of them.
    struct Case {
        TTabPosition position;
        DWORD bits;
    } cases[] = {
        {TTabPosition::tpTop, 0},
        {TTabPosition::tpBottom, TCS_BOTTOM},
        {TTabPosition::tpLeft, TCS_VERTICAL},
        {TTabPosition::tpRight, TCS_VERTICAL | TCS_RIGHT},
    };
    for (const Case& c : cases) {
        tabs->SetTabPosition(c.position);
        const DWORD style = GetWindowLongW(tabs->Handle(), GWL_STYLE);
        // Masking keeps only the three position bits, so other style bits cannot affect the
        // comparison.
        EXPECT_EQ(style & (TCS_BOTTOM | TCS_VERTICAL | TCS_RIGHT), c.bits);
        EXPECT_EQ(tabs->TabIndex(), 0) << "the selection survives the new window";
        // The display area must lie on the far side of the tab from the control's edge. Each check
        // allows 2 pixels of overlap with the tab.
        const TRect display = tabs->DisplayRect(), tab = tabs->TabRect(0);
        ASSERT_FALSE(display.IsEmpty());
        switch (c.position) {
        case TTabPosition::tpTop: EXPECT_GE(display.Top, tab.Bottom - 2); break;
        case TTabPosition::tpBottom: EXPECT_LE(display.Bottom, tab.Top + 2); break;
        case TTabPosition::tpLeft: EXPECT_GE(display.Left, tab.Right - 2); break;
        case TTabPosition::tpRight: EXPECT_LE(display.Right, tab.Left + 2); break;
        }
    }
    tabs->SetStyle(TTabStyle::tsFlatButtons);
    // The flat-button style must set both bits, so both are masked and compared together.
    EXPECT_EQ(GetWindowLongW(tabs->Handle(), GWL_STYLE) & (TCS_BUTTONS | TCS_FLATBUTTONS),
              DWORD(TCS_BUTTONS | TCS_FLATBUTTONS));
}

// A form owns a 300 by 200 page control and three sheets named First, Second and Third. The form
// owns the sheets, and SetPageControl places them in the page control. sheets keeps creation order
// even when page order changes.
struct TPages {
    TStdForm form;
    TPageControl* pages;
    std::vector<TTabSheet*> sheets;
    TPages() {
        pages = new TPageControl(&form);
        pages->SetParent(&form);
        pages->SetBounds(10, 10, 300, 200);
        for (const char* s : {"First", "Second", "Third"}) {
            auto* sheet = new TTabSheet(&form);
            sheet->SetCaption(s);
            sheet->SetPageControl(pages);
            sheets.push_back(sheet);
        }
    }
    // Builds one character per sheet in creation order, '1' if visible. For example, "010" means
    // only the second sheet shows.
    std::string Shown() const {
        std::string s;
        for (auto* sheet : sheets)
            s += sheet->Visible() ? '1' : '0';
        return s;
    }
};

TEST(PageControl, TabsSelectPagesAndOnlyTheActiveOneShows) {
    TPages p;
    EXPECT_EQ(p.pages->PageCount(), 3);
    EXPECT_EQ(p.pages->ActivePage(), p.sheets[0]) << "the first page becomes active";
    EXPECT_EQ(p.Shown(), "100");
    // The active sheet fills exactly the page control's display area.
    EXPECT_EQ(p.sheets[0]->BoundsRect(), p.pages->DisplayRect());
    Log log;
    // This handler never writes its flag, so it never refuses.
    p.pages->OnChanging = [&](TObject*, bool&) { log.push_back("changing"); };
    p.pages->OnChange = [&](TObject*) { log.push_back("change " + p.pages->ActivePage()->Caption()); };
    ClickTab(*p.pages, 2);
    EXPECT_EQ(p.pages->ActivePage(), p.sheets[2]);
    EXPECT_EQ(p.Shown(), "001");
    EXPECT_EQ(p.sheets[2]->BoundsRect(), p.pages->DisplayRect());
    // Setting the page in code moves the tab index too but adds nothing to the log.
    p.pages->SetActivePage(p.sheets[1]);
    EXPECT_EQ(p.Shown(), "010");
    EXPECT_EQ(p.pages->TabIndex(), 1);
    EXPECT_EQ(log, (Log{"changing", "change Third"})) << "a page set in code does not notify";

    // Renaming a sheet must update the tab text in the window. TCM_GETITEMW reads tab 1 into a
    // 32-character buffer.
    p.sheets[1]->SetCaption("Renamed");
    TCITEMW item{};
    wchar_t text[32] = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    SendMessageW(p.pages->Handle(), TCM_GETITEMW, 1, LPARAM(&item));
    EXPECT_EQ(std::wstring(text), L"Renamed");
}

TEST(PageControl, HiddenTabsMovedAndRemovedPages) {
    TPages p;
    // Hiding a tab removes it from the tab row only. The third sheet's tab index drops to 1
    // because only visible tabs are counted.
    p.sheets[1]->SetTabVisible(false);
    EXPECT_EQ(p.pages->TabCount(), 2);
    EXPECT_EQ(p.sheets[2]->TabIndex(), 1);
    ClickTab(*p.pages, 1);
    EXPECT_EQ(p.pages->ActivePage(), p.sheets[2]) << "tab 1 is the third page now";

    // The active page loses its tab, so the first sheet takes over because it is the only one with
    // a visible tab.
    p.sheets[2]->SetTabVisible(false);
    EXPECT_EQ(p.pages->ActivePage(), p.sheets[0]) << "a page losing its tab hands over";
    EXPECT_EQ(p.Shown(), "100");
    p.sheets[1]->SetTabVisible(true);
    p.sheets[2]->SetTabVisible(true);

    // Page order becomes Third, First, Second. sheets keeps creation order, and First, now page 1,
    // is still active.
    p.sheets[2]->SetPageIndex(0);
    EXPECT_EQ(p.pages->Pages(0), p.sheets[2]);
    EXPECT_EQ(p.sheets[0]->PageIndex(), 1);
    // Going backwards from page 1 reaches page 0 (Third). The next call wraps to the last page
    // (Second).
    p.pages->SelectNextPage(false);
    EXPECT_EQ(p.pages->ActivePage(), p.sheets[2]) << "backwards from the second page";
    p.pages->SelectNextPage(false);
    EXPECT_EQ(p.pages->ActivePage(), p.sheets[1]) << "wrapping round";

    // Deletes the active sheet. Erasing it from sheets keeps Shown in step with the remaining
    // pages.
    delete p.sheets[1];
    p.sheets.erase(p.sheets.begin() + 1);
    EXPECT_EQ(p.pages->PageCount(), 2);
    ASSERT_NE(p.pages->ActivePage(), nullptr) << "the next page takes over";
    EXPECT_TRUE(p.pages->ActivePage()->Visible());
    EXPECT_EQ(p.pages->TabCount(), 2);

    // The form still owns the sheets, so they outlive the page control. Clearing p.pages
    // afterwards leaves no pointer to the freed control.
    delete p.pages;
    EXPECT_EQ(p.sheets[0]->PageControl(), nullptr) << "pages forget a freed page control";
    p.pages = nullptr;
}

TEST(StatusBar, PanelsPartsTextsAndOwnerDraw) {
    TStdForm form;
    auto* bar = new TStatusBar(&form);
    bar->SetParent(&form);
    // The bar's bottom edge meets the form's client height.
    EXPECT_EQ(bar->Top() + bar->Height(), form.ClientHeight()) << "docked at the bottom";
    EXPECT_TRUE(SendMessageW(bar->Handle(), SB_ISSIMPLE, 0, 0)) << "no panels: one simple text";
    bar->SetSimpleText("Ready");

    // AddPanel returns a reference to the new panel, so it can be set up in place.
    TStatusPanel& first = bar->AddPanel();
    first.SetWidth(80);
    first.SetText("Line 1");
    TStatusPanel& second = bar->AddPanel();
    second.SetWidth(120);
    second.SetStyle(TStatusPanelStyle::psOwnerDraw);
    bar->AddPanel().SetText("Rest");
    EXPECT_FALSE(SendMessageW(bar->Handle(), SB_ISSIMPLE, 0, 0));
    int edges[4] = {};
    // SB_GETPARTS returns the part count and each right edge. The edges are cumulative widths: 80,
    // then 80 + 120 = 200, then -1 for the last part.
    EXPECT_EQ(SendMessageW(bar->Handle(), SB_GETPARTS, 4, LPARAM(edges)), 3);
    EXPECT_EQ(edges[0], 80);
    EXPECT_EQ(edges[1], 200);
    EXPECT_EQ(edges[2], -1) << "the last panel takes the rest";
    wchar_t text[32] = {};
    SendMessageW(bar->Handle(), SB_GETTEXTW, 0, LPARAM(text));
    EXPECT_EQ(std::wstring(text), L"Line 1");

    int drawn = -1;
    // Records which panel was drawn and fills its rectangle with red.
    bar->OnDrawPanel = [&](TStatusBar* sender, TStatusPanel& panel, const TRect& rect) {
        drawn = panel.Index();
        sender->Canvas().Brush().SetColor(clRed);
        sender->Canvas().FillRect(rect);
    };
    // Taking the snapshot paints the bar. Panel 1 is the only owner-draw panel, so it is the only
    // index recorded.
    TSnapshot shot(*bar);
    EXPECT_EQ(drawn, 1);
    const TRect r = bar->PanelRect(1);
    EXPECT_EQ(shot.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), 0xFF0000u);

    // Simple mode can be forced even while panels exist.
    bar->SetSimplePanel(true);
    EXPECT_TRUE(SendMessageW(bar->Handle(), SB_ISSIMPLE, 0, 0));
    // With no panels left, turning simple mode off still leaves the window simple.
    bar->ClearPanels();
    bar->SetSimplePanel(false);
    EXPECT_TRUE(SendMessageW(bar->Handle(), SB_ISSIMPLE, 0, 0));
}

TEST(ProgressBar, RangesPositionsAndStyles) {
    TStdForm form;
    auto* bar = new TProgressBar(&form);
    bar->SetParent(&form);
    // The limits are given high first and come out ordered.
    bar->SetRange(50, 10);
    EXPECT_EQ(bar->Min(), 10) << "a backward range is turned round";
    EXPECT_EQ(bar->Max(), 50);
    // With TRUE, PBM_GETRANGE returns the low limit.
    EXPECT_EQ(SendMessageW(bar->Handle(), PBM_GETRANGE, TRUE, 0), 10);
    // The position is clamped to Max.
    bar->SetPosition(100);
    EXPECT_EQ(bar->Position(), 50);
    bar->SetPosition(20);
    // One step of 5 from 20 gives 25.
    bar->SetStep(5);
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 25);
    // With a range of 7 to 7, any step is clamped back to 7.
    bar->SetRange(7, 7);
    bar->StepBy(3);
    EXPECT_EQ(bar->Position(), 7) << "Min = Max holds one value";

    // Each case sets all three properties, so only that case's bit should remain in the mask.
    struct Case {
        bool smooth;
        TProgressBarOrientation orientation;
        TProgressBarStyle style;
        DWORD bits;
    } cases[] = {
        {true, TProgressBarOrientation::pbHorizontal, TProgressBarStyle::pbstNormal, PBS_SMOOTH},
        {false, TProgressBarOrientation::pbVertical, TProgressBarStyle::pbstNormal, PBS_VERTICAL},
        {false, TProgressBarOrientation::pbHorizontal, TProgressBarStyle::pbstMarquee, PBS_MARQUEE},
    };
    for (const Case& c : cases) {
        bar->SetSmooth(c.smooth);
        bar->SetOrientation(c.orientation);
        bar->SetStyle(c.style);
        EXPECT_EQ(GetWindowLongW(bar->Handle(), GWL_STYLE) & (PBS_SMOOTH | PBS_VERTICAL | PBS_MARQUEE), c.bits);
    }
}

TEST(TrackBar, RangeSelectionAndUserMoves) {
    TStdForm form;
    auto* track = new TTrackBar(&form);
    track->SetParent(&form);
    track->SetRange(0, 20);
    // The position is clamped to the range's top, 20.
    track->SetPosition(30);
    EXPECT_EQ(track->Position(), 20);
    // The selection ends are given end first and stored in order, 4 to 12.
    track->SetSelection(12, 4);
    EXPECT_EQ(SendMessageW(track->Handle(), TBM_GETSELSTART, 0, 0), 4);
    EXPECT_EQ(SendMessageW(track->Handle(), TBM_GETSELEND, 0, 0), 12);
    int changes = 0;
    track->OnChange = [&](TObject*) { ++changes; };
    track->SetPosition(5);
    EXPECT_EQ(changes, 0) << "a move in code is silent";
    // The key goes straight to the trackbar window. Moving from 5 to 6 shows a one-step move, and
    // OnChange runs once.
    SendMessageW(track->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(track->Position(), 6);
    EXPECT_EQ(changes, 1) << "the reflected scroll message";

    // The vertical style needs a new window, and the control ends up taller than it is wide.
    track->SetOrientation(TTrackBarOrientation::trVertical);
    EXPECT_TRUE(GetWindowLongW(track->Handle(), GWL_STYLE) & TBS_VERT);
    EXPECT_GT(track->Height(), track->Width());
    EXPECT_EQ(track->Position(), 6) << "the position survives the new window";
    track->SetTickStyle(TTickStyle::tsNone);
    EXPECT_TRUE(GetWindowLongW(track->Handle(), GWL_STYLE) & TBS_NOTICKS);
    // Narrowing the range to one value clamps the position from 6 to 3.
    track->SetRange(3, 3);
    EXPECT_EQ(track->Position(), 3);
    SendMessageW(track->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(track->Position(), 3) << "Min = Max: nowhere to go";
}

// The manual ticks the window has, read back from it.
std::vector<int> WindowTicks(TTrackBar& track) {
    std::vector<int> ticks;
    // TBM_GETTIC only indexes the manual ticks. With a count of 5, it reads indices 0, 1 and 2.
    // Callers sort the result before comparing.
    const int count = int(SendMessageW(track.Handle(), TBM_GETNUMTICS, 0, 0));
    for (int i = 0; i + 2 < count; ++i) // the count includes the two ends
        ticks.push_back(int(SendMessageW(track.Handle(), TBM_GETTIC, WPARAM(i), 0)));
    return ticks;
}

TEST(TrackBar, ManualTicksAtTheValuesSet) {
    TStdForm form;
    auto* track = new TTrackBar(&form);
    track->SetTickStyle(TTickStyle::tsManual);
    track->SetRange(0, 20);
    // A tick set before the window exists is kept and must appear once the window is created.
    track->SetTick(15); // before the window exists
    track->SetParent(&form);
    track->SetTick(5);
    track->SetTick(10);
    track->SetTick(5);  // once only
    track->SetTick(25); // outside the range
    track->SetTick(-1);
    // Ticks come back sorted and once each, and only those inside 0 to 20 are kept, whatever order
    // they were set in.
    EXPECT_EQ(track->Ticks(), (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(SendMessageW(track->Handle(), TBM_GETNUMTICS, 0, 0), 5) << "three ticks and the two ends";
    std::vector<int> inWindow = WindowTicks(*track);
    std::sort(inWindow.begin(), inWindow.end());
    EXPECT_EQ(inWindow, (std::vector<int>{5, 10, 15}));

    // A new window (new orientation) keeps them.
    track->SetOrientation(TTrackBarOrientation::trVertical);
    inWindow = WindowTicks(*track);
    std::sort(inWindow.begin(), inWindow.end());
    EXPECT_EQ(inWindow, (std::vector<int>{5, 10, 15}));

    // A narrower range drops those it leaves out, in the window too.
    track->SetRange(0, 12);
    EXPECT_EQ(track->Ticks(), (std::vector<int>{5, 10}));
    inWindow = WindowTicks(*track);
    std::sort(inWindow.begin(), inWindow.end());
    EXPECT_EQ(inWindow, (std::vector<int>{5, 10}));
}

TEST(TrackBar, ThumbLengthSizesTheThumbAndSurvivesANewWindow) {
    TStdForm form;
    auto* track = new TTrackBar(&form);
    track->SetBounds(10, 10, 200, 45);
    // A length set before the window exists must be applied when the window is created.
    track->SetThumbLength(30); // before the window exists
    track->SetParent(&form);
    auto inWindow = [&] { return int(SendMessageW(track->Handle(), TBM_GETTHUMBLENGTH, 0, 0)); };
    EXPECT_EQ(inWindow(), 30);
    track->SetThumbLength(14);
    EXPECT_EQ(inWindow(), 14);
    track->SetOrientation(TTrackBarOrientation::trVertical);
    EXPECT_EQ(inWindow(), 14) << "a new window keeps it";
    // Zero is raised to the minimum of 1.
    track->SetThumbLength(0);
    EXPECT_EQ(track->ThumbLength(), 1) << "never less than a pixel";
}

TEST(StatusBar, SizeGripOnlyOnASizeableForm) {
    TStdForm form;
    auto* bar = new TStatusBar(&form);
    bar->SetParent(&form);
    // Reads the grip bit from the window itself, not from the property.
    auto gripStyle = [&] { return (GetWindowLongW(bar->Handle(), GWL_STYLE) & SBARS_SIZEGRIP) != 0; };
    EXPECT_TRUE(bar->SizeGrip()) << "on by default";
    EXPECT_TRUE(gripStyle());

    bar->SetSimpleText("kept");
    // The handle is kept so that recreating the window can be detected.
    HWND before = bar->Handle();
    bar->SetSizeGrip(false);
    EXPECT_FALSE(gripStyle());
    EXPECT_NE(bar->Handle(), before) << "the style needs a new window";
    wchar_t text[16] = {};
    SendMessageW(bar->Handle(), SB_GETTEXTW, 0, LPARAM(text));
    EXPECT_EQ(std::wstring(text), L"kept") << "the new window shows the same text";
    bar->SetSizeGrip(true);
    EXPECT_TRUE(gripStyle());

    // No grip on forms that cannot be sized; back with a sizeable border.
    for (TFormBorderStyle border : {TFormBorderStyle::bsDialog, TFormBorderStyle::bsSingle, TFormBorderStyle::bsNone,
                                    TFormBorderStyle::bsToolWindow}) {
        // For each border that cannot be resized, the SizeGrip property stays true but the window
        // drops the grip. int(border) names the failing case.
        form.SetBorderStyle(border);
        EXPECT_TRUE(bar->SizeGrip());
        EXPECT_FALSE(gripStyle()) << int(border);
    }
    // A sizeable tool-window border brings the grip back.
    form.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    EXPECT_TRUE(gripStyle());

    // Nor on a bar inside a panel of the form: the grip would not be in the form's corner.
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 200, 80);
    auto* inner = new TStatusBar(&form);
    // This bar's parent is a panel rather than the form.
    inner->SetParent(panel);
    EXPECT_FALSE(inner->ShowsSizeGrip());
    EXPECT_FALSE(GetWindowLongW(inner->Handle(), GWL_STYLE) & SBARS_SIZEGRIP);
}

TEST(ScrollBar, ParamsScrollCodesAndOnScroll) {
    TStdForm form;
    auto* bar = new TScrollBar(&form);
    bar->SetParent(&form);
    // Whatever the argument order, Min and Max must come out as 0 and 100.
    bar->SetParams(5, 100, 0);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    bar->SetPageSize(20);
    // A position of 100 is clamped to Max - PageSize + 1 = 100 - 20 + 1 = 81.
    bar->SetPosition(100);
    EXPECT_EQ(bar->Position(), 81) << "the page fits before Max";
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    bar->SmallChange = 3;
    bar->LargeChange = 10;
    // Sends WM_HSCROLL to the form with the bar's handle in lParam, so the form must route it to
    // the bar.
    auto scroll = [&](WORD code) {
        SendMessageW(form.Handle(), WM_HSCROLL, MAKEWPARAM(code, 0), LPARAM(bar->Handle()));
    };
    // One line up is 81 - 3 = 78.
    scroll(SB_LINEUP);
    EXPECT_EQ(bar->Position(), 78);
    // One page up is 78 - 10 = 68.
    scroll(SB_PAGEUP);
    EXPECT_EQ(bar->Position(), 68);
    scroll(SB_TOP);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(GetScrollPos(bar->Handle(), SB_CTL), 0);
    // Each of the three moves fired OnChange once.
    EXPECT_EQ(changes, 3);
    std::vector<TScrollCode> codes;
    // The handler records the scroll code and overwrites the proposed position with 50.
    bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
        codes.push_back(code);
        pos = 50;
    };
    scroll(SB_LINEDOWN);
    EXPECT_EQ(bar->Position(), 50) << "OnScroll decides";
    EXPECT_EQ(codes, (std::vector<TScrollCode>{TScrollCode::scLineDown}));
    // With Min and Max both 4, scrolling to the bottom lands on 4.
    bar->SetParams(0, 4, 4);
    scroll(SB_BOTTOM);
    EXPECT_EQ(bar->Position(), 4) << "Min = Max";
}

} // namespace
