/*
 * Checks TsSkinProvider on real shown windows, with the three skins of TFormSkins written to a
 * temporary folder for each test. Most tests compare single pixels of the screen, of a grabbed
 * image or of the provider's cached image with the colours each skin part was given, or send
 * non-client messages with screen points and check the hit codes, button states and commands that
 * follow. Painting and activation happen through messages, so each step that changes the look is
 * followed by Pump before anything is read. A few tests time bounded waits or count GDI and USER
 * objects over many repetitions.
 */
#include "windows/provider/sSkinProvider.h"

#include "FormSkins.h"
#include "ProviderFixtures.h"
#include "framework/sFade.h"
#include "framework/vkAnimation.h"
#include "framework/sGlow.h"
#include "../../helpers/ForgerProcess.h"
#include "vcl/vclApplication.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclGdi.h"
#include "vcl/vclEdit.h"
#include "vcl/vclMenus.h"
#include "vcl/vclPanel.h"
#include "vcl/vclScrollBox.h"

#include <gtest/gtest.h>

#include <windowsx.h>

#include <memory>
#include <thread>

using namespace vk;
using namespace vk::test;

namespace {

// A menu item of a form's bar in window coordinates.
TRect MenuItemRect(HWND w, int index) {
    RECT r{};
    // GetMenuItemRect answers in screen coordinates; an index with no item leaves r all zero,
    // which gives an empty rectangle.
    GetMenuItemRect(w, GetMenu(w), UINT(index), &r);
    const RECT wr = WindowRectOf(w);
    // Subtracting the window origin gives window coordinates, the same as Metrics and
    // TSkinnedForm::Pixel use.
    return Rect(r.left - wr.left, r.top - wr.top, r.right - wr.left, r.bottom - wr.top);
}

RECT WorkArea() {
    RECT r{};
    // The primary monitor's area without the taskbar, in screen coordinates.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

class SkinProviderTest : public testing::Test {
protected:
    // Each test gets fresh skins and a fresh default manager showing Flat, so a skin name or
    // setting changed by one test does not reach the next.
    TFormSkins skins;
};

TEST_F(SkinProviderTest, RealFormsOfEachBorderStyleMeasureTheFramePlatformGives) {
    using enum TFormBorderStyle;
    // Sizeable frames are expected to measure SM_CXFRAME and fixed or dialog frames SM_CXDLGFRAME;
    // tool windows use the small caption and bsNone has neither.
    const int frame = GetSystemMetrics(SM_CXFRAME), dlg = GetSystemMetrics(SM_CXDLGFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION), small = GetSystemMetrics(SM_CYSMCAPTION);
    struct Case {
        TFormBorderStyle style;
        int frame, caption;
    };
    const Case cases[] = {{bsSizeable, frame, caption}, {bsSingle, dlg, caption},   {bsDialog, dlg, caption},
                          {bsToolWindow, dlg, small},   {bsSizeToolWin, frame, small}, {bsNone, 0, 0}};
    for (const Case& c : cases) {
        TSkinnedForm f(c.style);
        // The style's number is printed with any failure, since all styles share one loop.
        SCOPED_TRACE(int(c.style));
        ASSERT_TRUE(f.provider->Skinned());
        const TvkFrameMetrics m = f.provider->Metrics();
        EXPECT_EQ(m.FrameWidth, c.frame);
        EXPECT_EQ(m.CaptionHeight, c.caption);
        // The client offsets are where the platform put the client area.
        POINT origin{0, 0};
        ClientToScreen(f.Handle(), &origin);
        const RECT wr = WindowRectOf(f.Handle());
        // ClientToScreen of (0,0) gives the client origin on the screen; its distance from the
        // window's corner must equal the provider's client offsets.
        EXPECT_EQ(m.ClientX, origin.x - wr.left);
        EXPECT_EQ(m.ClientY, origin.y - wr.top);
        EXPECT_EQ(m.ImageWidth, wr.right - wr.left);
        // The border dimensions command answers both offsets packed as X in the low word and Y in
        // the high word.
        EXPECT_EQ(SendMessageW(f.Handle(), SM_VESPERCMD, SkinWParam(SkinCommand::GetBorderDimensions), 0),
                  MAKELONG(m.ClientX, m.ClientY));
    }
}

TEST_F(SkinProviderTest, TheTitleAndClientShowTheSkinsColoursAndTheInactiveLookDiffers) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const TvkFrameMetrics m = f.provider->Metrics();
    // The middle of the image width and the middle of the caption band below the top frame: a
    // point the caption text never reaches while the caption is empty.
    const int midX = m.ImageWidth / 2, titleY = m.FrameWidth + m.CaptionHeight / 2;
    EXPECT_EQ(f.Pixel(midX, titleY), kFlatColors.TitleActive);
    EXPECT_EQ(f.Pixel(midX, m.ClientY + 40), kFlatColors.FormActive);
    // x 2 lies inside the frame on the left, so it must show the border colour.
    EXPECT_EQ(f.Pixel(2, m.ClientY + 40), kFlatColors.Border) << "left border";
    EXPECT_EQ(f.Pixel(midX, m.ImageHeight - 2), kFlatColors.Border) << "bottom border";

    // WM_NCACTIVATE FALSE makes the provider paint its inactive state without another window
    // taking the foreground.
    SendMessageW(f.Handle(), WM_NCACTIVATE, FALSE, 0);
    Pump();
    EXPECT_FALSE(f.provider->FormActive());
    EXPECT_EQ(f.Pixel(midX, titleY), kFlatColors.TitleInactive);
    EXPECT_EQ(f.Pixel(midX, m.ClientY + 40), kFlatColors.FormInactive);
    SendMessageW(f.Handle(), WM_NCACTIVATE, TRUE, 0);
    Pump();
    EXPECT_EQ(f.Pixel(midX, titleY), kFlatColors.TitleActive);

    // The printed image is the same as the screen.
    TvkBitmap printed = NewBitmap32(m.ImageWidth, m.ImageHeight);
    {
        TvkMemoryDC dc(printed);
        // PrintWindow has the window paint itself into the memory bitmap, so these checks compare
        // that image with the screen colours read above.
        PrintWindow(f.Handle(), dc.Handle(), 0);
    }
    EXPECT_EQ(TColor(SwapRB(printed.Row32(titleY)[midX]) & 0xFFFFFF), kFlatColors.TitleActive);
    EXPECT_EQ(TColor(SwapRB(printed.Row32(m.ClientY + 40)[midX]) & 0xFFFFFF), kFlatColors.FormActive);
}

TEST_F(SkinProviderTest, ACaptionChangeIsDrawnInTheSkinsTitle) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const TvkFrameMetrics m = f.provider->Metrics();
    // Counts cache pixels of the title that differ from the active title colour, from 24 pixels
    // right of the frame to the middle of the image.
    const auto textPixels = [&] {
        const TvkBitmap& cache = *f.provider->SkinData()->Cache();
        int n = 0;
        for (int y = m.FrameWidth; y < m.TitleBottom(); ++y)
            for (int x = m.FrameWidth + 24; x < m.ImageWidth / 2; ++x)
                n += (SwapRB(cache.Row32(y)[x]) & 0xFFFFFF) != std::uint32_t(kFlatColors.TitleActive);
        return n;
    };
    // An empty caption leaves the whole span in the title colour.
    EXPECT_EQ(textPixels(), 0);
    f.form->SetText("MMMMMM");
    Pump();
    // Six wide letters give well over 20 pixels of text, whatever the font.
    EXPECT_GT(textPixels(), 20) << "the caption in the section's font colour";
    // Points outside the caption text keep their colours after the repaint.
    EXPECT_EQ(f.Pixel(m.ImageWidth - 90, m.FrameWidth + m.CaptionHeight / 2), kFlatColors.TitleActive);
    EXPECT_EQ(f.Pixel(m.ImageWidth / 2, m.ClientY + 20), kFlatColors.FormActive);
}

TEST_F(SkinProviderTest, AProviderPutOnAShownFormTakesItsFrameAtOnce) {
    TForm form(&Application());
    form.SetPosition(TPosition::poDesigned);
    form.SetBounds(140, 140, 300, 220);
    form.SetText("");
    form.Show();
    Pump();
    // Before any provider the form has its platform frame, with WS_SYSMENU set.
    ASSERT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_SYSMENU);
    auto* provider = new TsSkinProvider(&form);
    Pump();
    // The provider takes WS_SYSMENU away at once, as it draws the title buttons itself.
    EXPECT_FALSE(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_SYSMENU);
    const TvkFrameMetrics m = provider->Metrics();
    const RECT wr = WindowRectOf(form.Handle());
    EXPECT_EQ(ScreenColor(wr.left + m.ImageWidth / 2, wr.top + m.FrameWidth + m.CaptionHeight / 2),
              kFlatColors.TitleActive);
    // A form that lost its activation before its provider came looks inactive.
    TForm front(&Application());
    front.SetPosition(TPosition::poDesigned);
    front.SetBounds(500, 140, 200, 150);
    front.Show();
    SetForegroundWindow(front.Handle());
    Pump();
    ASSERT_NE(GetActiveWindow(), form.Handle());
    // The new provider is made while another window is active, so it must read the form's
    // activation instead of taking it as active.
    delete provider;
    provider = new TsSkinProvider(&form);
    Pump();
    EXPECT_FALSE(provider->FormActive());
    EXPECT_EQ(ScreenColor(wr.left + m.ImageWidth / 2, wr.top + m.FrameWidth + m.CaptionHeight / 2),
              kFlatColors.TitleInactive);
    delete provider;
    // Deleting the provider gives the style back; GetWindowRgn answering ERROR means the window
    // has no region left.
    EXPECT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_SYSMENU) << "its own frame back";
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(form.Handle(), region), ERROR);
    DeleteObject(region);
}

TEST_F(SkinProviderTest, TheMenuBarIsPaintedInTheMenuLineSectionWithItsItemsCaptions) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    auto* menu = new TMainMenu(f.form.get());
    menu->Items().Add(MenuItem(f.form.get(), "&File"));
    TMenuItem* edit = MenuItem(f.form.get(), "&Edit");
    edit->SetEnabled(false);
    menu->Items().Add(edit);
    f.form->SetMenu(menu);
    // RDW_FRAME with RDW_UPDATENOW repaints the non-client area at once, so the new bar is
    // measured and drawn before the checks.
    RedrawWindow(f.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    const TvkFrameMetrics m = f.provider->Metrics();
    ASSERT_EQ(m.MenuLines, 1);
    // The bar adds exactly one platform menu height between the title and the client.
    EXPECT_EQ(m.ClientY, m.TitleBottom() + GetSystemMetrics(SM_CYMENU));
    // bandY is the middle of the bar; x is 30 pixels from the right edge, past the two short
    // items, so it hits the bar's background.
    const int bandY = (m.TitleBottom() + m.ClientY) / 2, x = m.ImageWidth - 30;
    EXPECT_EQ(f.HitTest(x, bandY), HTMENU);
    const TRect file = MenuItemRect(f.Handle(), 0), disabled = MenuItemRect(f.Handle(), 1);
    ASSERT_FALSE(file.IsEmpty());

    struct Case {
        const char* what;
        bool active;
        TColor bar, text;
    };
    // The active look uses MENULINE's HOTCOLOR and HOTFONTCOLOR, the inactive one its COLOR and
    // FONTCOLOR.
    for (const Case& c : {Case{"active", true, kMenuLine.Active, kMenuLine.HotText},
                          Case{"inactive", false, kMenuLine.Inactive, kMenuLine.Text}}) {
        SCOPED_TRACE(c.what);
        SendMessageW(f.Handle(), WM_NCACTIVATE, c.active, 0);
        Pump();
        const TvkBitmap shot = Grab(f.Handle());
        EXPECT_EQ(PixelOf(shot, x, bandY), c.bar);
        EXPECT_GT(CountColor(shot, file, c.text), 4) << "the caption in the section's text colour";
        EXPECT_EQ(CountColor(shot, disabled, c.text), 0) << "a disabled item is faded";
        // Pixels of the disabled item that differ from the bar colour show it was drawn, just not
        // in the text colour.
        EXPECT_GT(disabled.Width() * disabled.Height() - CountColor(shot, disabled, c.bar), 4) << "but drawn";
        EXPECT_EQ(PixelOf(shot, m.ImageWidth / 2, m.ClientY + 20), c.active ? kFlatColors.FormActive : kFlatColors.FormInactive);
    }
    // Makes the form active again so the next checks see the active title colour.
    SendMessageW(f.Handle(), WM_NCACTIVATE, TRUE, 0);
    // A section of the form's own choice.
    f.provider->MenuLineSkin = "FORMTITLE";
    f.provider->RepaintFrame();
    Pump();
    EXPECT_EQ(f.Pixel(x, bandY), kFlatColors.TitleActive);

    // Without skinned popups the bar stays the platform's, between the
    // skinned title and client.
    skins.manager->SetSkinnedPopups(false);
    RedrawWindow(f.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    const TColor bar = f.Pixel(x, bandY);
    // With flat menus on the platform paints the bar in COLOR_MENUBAR, otherwise in COLOR_MENU, so
    // either is accepted.
    EXPECT_TRUE(bar == TColor(GetSysColor(COLOR_MENUBAR)) || bar == TColor(GetSysColor(COLOR_MENU))) << std::hex << bar;
    EXPECT_EQ(f.Pixel(m.ImageWidth / 2, m.FrameWidth + m.CaptionHeight / 2), kFlatColors.TitleActive);
    // The setting is put back as the last step of the test.
    skins.manager->SetSkinnedPopups(true);
}

// An MDI form with a menu and a provider, and one child.
TEST_F(SkinProviderTest, AMaximizedMDIChildsButtonsSitAtTheEndOfTheMenuBarAndSendTheirCommandsToIt) {
    TMDIForms mdi;
    // A State of -1 marks a button that is not there.
    EXPECT_EQ(mdi.provider->MDIChildButton(mbClose).State, -1) << "no child, no buttons";
    TForm* child = mdi.OpenMaximizedChild();
    ASSERT_TRUE(IsZoomed(child->Handle()));
    ASSERT_EQ(mdi.provider->MaximizedMDIChild(), child);
    const TvkFrameMetrics m = mdi.provider->Metrics();
    ASSERT_EQ(m.MenuLines, 1);
    // Each button is kButtonW wide with one pixel between, counted from the frame's inner right
    // edge: with 16 that puts close at right - 17, restore at right - 34 and minimize at right -
    // 51.
    const int right = m.ImageWidth - m.FrameWidth;
    struct Button {
        int which, code, image, left;
    };
    const Button buttons[] = {{mbClose, htMDIClose, siClose, right - kButtonW - 1},
                              {mbRestore, htMDIRestore, siNorm, right - 2 * kButtonW - 2},
                              {mbMin, htMDIMinimize, siMin, right - 3 * kButtonW - 3}};
    const TvkBitmap shot = Grab(mdi.Handle());
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.code);
        const TRect r = mdi.provider->MDIChildButton(b.which).Rect;
        EXPECT_EQ(r.Left, b.left);
        EXPECT_EQ(r.Width(), kButtonW);
        EXPECT_GE(r.Top, m.TitleBottom()) << "in the menu bar";
        EXPECT_LE(r.Bottom, m.ClientY);
        const TPoint c = mdi.Centre(b.which);
        // Frame 0 of each small image is the normal state; the MDI buttons use the small images.
        EXPECT_EQ(PixelOf(shot, c.X, c.Y), ButtonColor(b.image, 0));
        EXPECT_EQ(SendMessageW(mdi.Handle(), WM_NCHITTEST, 0, mdi.At(c)), b.code);
    }
    // The bar around the buttons keeps the active menu line colour.
    EXPECT_EQ(PixelOf(shot, m.ImageWidth / 2, (m.TitleBottom() + m.ClientY) / 2), kMenuLine.Active);

    // Hover, press, and a release outside do nothing to the child.
    const TPoint close = mdi.Centre(mbClose);
    SendMessageW(mdi.Handle(), WM_NCMOUSEMOVE, htMDIClose, mdi.At(close));
    Pump();
    // The hot code is set while the message is handled; frame 1 of the image is the hot state.
    EXPECT_EQ(mdi.provider->HotHitCode(), htMDIClose);
    EXPECT_EQ(PixelOf(Grab(mdi.Handle()), close.X, close.Y), ButtonColor(siClose, 1)) << "hot";
    SendMessageW(mdi.Handle(), WM_NCLBUTTONDOWN, htMDIClose, mdi.At(close));
    Pump();
    // Frame 2 is the pressed state.
    EXPECT_EQ(PixelOf(Grab(mdi.Handle()), close.X, close.Y), ButtonColor(siClose, 2)) << "pressed";
    // The release comes with another hit code at another point, so the press is called off and the
    // child stays maximized.
    SendMessageW(mdi.Handle(), WM_NCLBUTTONUP, HTMENU, mdi.At(TPoint{m.ImageWidth / 2, close.Y}));
    Pump();
    EXPECT_TRUE(IsWindow(child->Handle()) && IsZoomed(child->Handle()));

    // Restore: the child is restored and the buttons go.
    mdi.Click(htMDIRestore, mbRestore);
    EXPECT_FALSE(IsZoomed(child->Handle()));
    EXPECT_FALSE(IsIconic(child->Handle()));
    EXPECT_EQ(mdi.provider->MaximizedMDIChild(), nullptr);
    // With the child restored the buttons are gone, so their old place no longer answers
    // htMDIClose and shows only the bar.
    EXPECT_NE(SendMessageW(mdi.Handle(), WM_NCHITTEST, 0, mdi.At(close)), htMDIClose);
    EXPECT_EQ(mdi.provider->MDIChildButton(mbClose).State, -1);
    EXPECT_EQ(PixelOf(Grab(mdi.Handle()), close.X, close.Y), kMenuLine.Active) << "the bar only";

    // Minimize.
    SendMessageW(mdi.frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    Pump();
    ASSERT_EQ(mdi.provider->MaximizedMDIChild(), child);
    mdi.Click(htMDIMinimize, mbMin);
    EXPECT_TRUE(IsIconic(child->Handle()));

    // Close: the child goes.
    SendMessageW(mdi.frame->ClientHandle(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    SendMessageW(mdi.frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    Pump();
    ASSERT_EQ(mdi.provider->MaximizedMDIChild(), child);
    bool closed = false;
    // caNone keeps the child, so the request to close is seen without the child being freed.
    child->OnClose = [&closed](TObject*, TCloseAction& action) {
        closed = true;
        action = TCloseAction::caNone;
    };
    mdi.Click(htMDIClose, mbClose);
    EXPECT_TRUE(closed) << "the child was asked to close";
}

TEST_F(SkinProviderTest, AMDIChildCoveredByAMaximizedSiblingPaintsNoFrame) {
    TMDIForms mdi;
    auto* covered = new TForm(mdi.frame.get());
    covered->SetFormStyle(TFormStyle::fsMDIChild);
    covered->SetBounds(0, 0, 200, 150);
    // The provider is put on the child before it is shown, so the child is skinned from its first
    // frame.
    auto* coveredProvider = new TsSkinProvider(covered);
    covered->Show();
    Pump();
    // A frame painted is an image rebuilt.
    const auto framePainted = [&] {
        coveredProvider->SkinData()->BackgroundChanged = true;
        SendMessageW(covered->Handle(), WM_NCPAINT, 1, 0);
        return !coveredProvider->SkinData()->BackgroundChanged;
    };
    ASSERT_TRUE(coveredProvider->Skinned());
    EXPECT_TRUE(framePainted());
    mdi.OpenMaximizedChild();
    ASSERT_EQ(mdi.provider->MaximizedMDIChild(), mdi.child);
    // Once a maximized sibling covers the child, WM_NCPAINT leaves the flag set: no frame is
    // painted.
    EXPECT_FALSE(framePainted());
}

TEST_F(SkinProviderTest, AWheelTurnNothingUsedGoesToTheControlUnderItAndAScrollBoxTakesItForItsInside) {
    // A larger form so that the edit, the scroll box and the panel beside it all fit side by side.
    TSkinnedForm f(TFormBorderStyle::bsSizeable, Bounds(120, 120, 420, 320));
    TForm& form = *f.form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 100, 24);
    auto* box = new TScrollBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 50, 180, 150);
    auto* inside = new TPanel(&form);
    inside->SetParent(box);
    // A panel taller than its box, so the box has a vertical scroll bar to move.
    inside->SetBounds(0, 0, 150, 600);
    auto* beside = new TPanel(&form);
    beside->SetParent(&form);
    beside->SetBounds(220, 50, 150, 150);
    int insideTurns = 0, besideTurns = 0, besideDelta = 0;
    // This handler leaves handled false, so a turn that reached it would still count.
    inside->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool&) { ++insideTurns; };
    beside->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        ++besideTurns;
        besideDelta = delta;
        // This one marks the turn handled, so the turn stops with it.
        handled = true;
    };
    Pump();
    edit->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), edit->Handle());
    ASSERT_TRUE(box->VertScrollBar().IsScrollBarVisible());
    // The wheel goes to the focused edit; the point is where the mouse is.
    const auto turn = [&](TControl& over, int delta) {
        // Near the top: the part of a tall control inside a scroll box that shows.
        const TPoint p = over.ClientToScreen(TPoint{over.Width() / 2, std::min(over.Height() / 2, 40)});
        // The point in the high and low words is a screen point; the delta goes in the high word
        // of wParam as a signed short, the low word (the keys) being 0.
        SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(delta))), MAKELPARAM(p.X, p.Y));
        Pump(10);
    };
    // A negative delta turns down, so the scroll box's position must grow from 0.
    turn(*inside, -WHEEL_DELTA);
    EXPECT_GT(box->VertScrollBar().Position(), 0) << "the scroll box scrolled";
    EXPECT_EQ(insideTurns, 0) << "what lies inside a scroll box is not asked";
    turn(*beside, WHEEL_DELTA);
    EXPECT_EQ(besideTurns, 1);
    EXPECT_EQ(besideDelta, WHEEL_DELTA);
    // A turn over the form itself or the focused control goes nowhere else.
    turn(form, -WHEEL_DELTA);
    turn(*edit, -WHEEL_DELTA);
    EXPECT_EQ(besideTurns, 1);
}

TEST_F(SkinProviderTest, TheEndOfASessionWaitsForThreadedTimersOnlyABoundedTime) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const HWND w = f.Handle();
    // Times a synchronous WM_QUERYENDSESSION and returns the form's answer.
    const auto askToEnd = [w](DWORD& elapsed) {
        const DWORD start = GetTickCount();
        const LRESULT answer = SendMessageW(w, WM_QUERYENDSESSION, 0, 0);
        elapsed = GetTickCount() - start;
        return answer;
    };
    {
        // A timer that stops on its first tick: its tick is handed over at once.
        TvkThreadedTimer timer(nullptr);
        int ticks = 0;
        // A 20 ms timer whose handler turns it off on its first tick.
        timer.SetInterval(20);
        timer.SetOnTimer([&](TObject*) {
            ++ticks;
            timer.SetEnabled(false);
        });
        DWORD elapsed = 0;
        // A non-zero answer lets the session end; the timer's single tick happened during the
        // wait.
        EXPECT_TRUE(askToEnd(elapsed));
        EXPECT_EQ(ticks, 1);
        EXPECT_LT(elapsed, 700u);
        // WM_ENDSESSION with FALSE calls the ending off again, so timers of the next block may
        // start.
        SendMessageW(w, WM_ENDSESSION, FALSE, 0);
    }
    {
        // A handler that never lets its timer stop holds the end up for the bound only.
        TvkThreadedTimer stuck(nullptr);
        stuck.SetInterval(5);
        // Each tick sleeps 30 ms on a 5 ms interval, so the timer is always busy and never stops
        // by itself.
        stuck.SetOnTimer([](TObject*) { Sleep(30); });
        DWORD elapsed = 0;
        EXPECT_TRUE(askToEnd(elapsed));
        // The bound is about one second: at least 950 ms, but well under 2500 ms.
        EXPECT_GE(elapsed, 950u);
        EXPECT_LT(elapsed, 2500u);
        // While the session ends no timer starts; called off, they run again.
        TvkThreadedTimer late(nullptr);
        late.SetInterval(50);
        late.SetOnTimer([](TObject*) {});
        EXPECT_FALSE(late.Running());
        SendMessageW(w, WM_ENDSESSION, FALSE, 0);
        // After WM_ENDSESSION with FALSE the session is no longer ending, so enabling a timer
        // starts it.
        EXPECT_FALSE(SessionEnding());
        late.SetEnabled(true);
        EXPECT_TRUE(late.Running());
    }
}

TEST_F(SkinProviderTest, TheWindowRegionIsCutFromTheSkinsCorners) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const TvkFrameMetrics m = f.provider->Metrics();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // The skin's border has key corners of 2 x 2 pixels, so the provider gives the window a region
    // without them.
    ASSERT_NE(GetWindowRgn(f.Handle(), region), ERROR);
    const int w = m.ImageWidth, h = m.ImageHeight;
    // (0,0) and (1,1) are inside a key corner; (2,0) and (0,2) lie just outside it and stay in the
    // region.
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {w - 1, 0}, {w - 2, 1}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_FALSE(PtInRegion(region, x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 0}, {0, 2}, {2, 2}, {w - 3, 0}, {w / 2, h / 2}, {w - 3, h - 1}})
        EXPECT_TRUE(PtInRegion(region, x, y)) << x << "," << y;
    DeleteObject(region);
    EXPECT_EQ(f.provider->RegionRects().size(), 8u) << "two rows of two corners, top and bottom";

    // A maximized form loses the frame the platform puts off the monitor.
    ShowWindow(f.Handle(), SW_MAXIMIZE);
    Pump();
    region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(f.Handle(), region), ERROR);
    RECT box{};
    GetRgnBox(region, &box);
    const RECT wr = WindowRectOf(f.Handle());
    EXPECT_EQ(box.left, m.FrameWidth);
    EXPECT_EQ(box.right, wr.right - wr.left - m.FrameWidth);
    DeleteObject(region);
}

TEST_F(SkinProviderTest, NonClientHitTestAnswersButtonsCaptionBordersAndCorners) {
    using enum TFormBorderStyle;
    {
        TSkinnedForm f(bsSizeable);
        const TvkFrameMetrics m = f.provider->Metrics();
        const int w = m.ImageWidth, h = m.ImageHeight;
        struct Case {
            int x, y;
            LRESULT code;
        };
        // Centres of the title buttons as the provider placed them.
        const TPoint close = f.Centre(tbClose), max = f.Centre(tbMax), min = f.Centre(tbMin);
        const Case cases[] = {{close.X, close.Y, HTCLOSE},
                              {max.X, max.Y, HTMAXBUTTON},
                              {min.X, min.Y, HTMINBUTTON},
                              {w / 2, m.FrameWidth + m.CaptionHeight / 2, HTCAPTION},
                              {m.FrameWidth + 3, m.FrameWidth + m.CaptionHeight / 2, HTSYSMENU},
                              {w / 2, 1, HTTOP},
                              {w / 2, h - 1, HTBOTTOM},
                              {1, h / 2, HTLEFT},
                              {w - 1, h / 2, HTRIGHT},
                              {2, 2, HTTOPLEFT},
                              {w - 2, 2, HTTOPRIGHT},
                              {2, h - 2, HTBOTTOMLEFT},
                              {w - 2, h - 2, HTBOTTOMRIGHT},
                              {w / 2, h / 2, HTCLIENT}};
        for (const Case& c : cases)
            EXPECT_EQ(f.HitTest(c.x, c.y), c.code) << c.x << "," << c.y;
        // The sizeable form has no help button, so its help entry is not there.
        EXPECT_EQ(f.provider->SystemButton(tbHelp).State, -1);
    }
    {
        // A dialog shows only its close button, from the small images.
        TSkinnedForm f(bsDialog);
        // A dialog keeps a close button but no maximize or minimize.
        EXPECT_GE(f.provider->SystemButton(tbClose).State, 0);
        EXPECT_EQ(f.provider->SystemButton(tbMax).State, -1);
        EXPECT_EQ(f.provider->SystemButton(tbMin).State, -1);
        const TPoint close = f.Centre(tbClose);
        EXPECT_EQ(f.HitTest(close.X, close.Y), HTCLOSE);
        // The dialog's close button shows frame 0 of the small close image.
        EXPECT_EQ(f.Pixel(close.X, close.Y), ButtonColor(siClose, 0));
        // x 1 is in the dialog's frame, but a dialog cannot be sized, so HTLEFT is not answered.
        EXPECT_NE(f.HitTest(1, 60), HTLEFT) << "a dialog's frame does not size it";
    }
    {
        TSkinnedForm f(bsNone);
        // Without a frame every point is client area, even the window's corner.
        EXPECT_EQ(f.HitTest(1, 1), HTCLIENT);
        EXPECT_EQ(f.HitTest(160, 120), HTCLIENT);
    }
}

TEST_F(SkinProviderTest, HoverAndPressOnTitleButtonsEndInTheSystemCommand) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    bool closing = false;
    f.form->OnClose = [&](TObject*, TCloseAction& action) {
        closing = true;
        action = TCloseAction::caNone;
    };
    const HWND w = f.Handle();
    const TPoint close = f.Centre(tbClose);
    // Frame 0 of the big close image before any hover.
    EXPECT_EQ(f.Pixel(close.X, close.Y), ButtonColor(biClose, 0));
    // The cursor really is there, so the platform sees no reason to say it left.
    SetCursorPos(GET_X_LPARAM(f.At(close.X, close.Y)), GET_Y_LPARAM(f.At(close.X, close.Y)));
    SendMessageW(w, WM_NCMOUSEMOVE, HTCLOSE, f.At(close.X, close.Y));
    // The hot code is set at once; the screen shows the new frame only after Pump.
    EXPECT_EQ(f.provider->HotHitCode(), HTCLOSE);
    Pump(); // the platform shows what was drawn once it handles messages
    EXPECT_EQ(f.Pixel(close.X, close.Y), ButtonColor(biClose, 1)) << "hot";
    SendMessageW(w, WM_NCLBUTTONDOWN, HTCLOSE, f.At(close.X, close.Y));
    Pump();
    EXPECT_EQ(f.Pixel(close.X, close.Y), ButtonColor(biClose, 2)) << "pressed";
    // Released outside the button: nothing happens.
    SendMessageW(w, WM_NCLBUTTONUP, HTCAPTION, f.At(40, close.Y));
    Pump();
    EXPECT_FALSE(closing);
    EXPECT_EQ(f.Pixel(close.X, close.Y), ButtonColor(biClose, 0));
    SendMessageW(w, WM_NCLBUTTONDOWN, HTCLOSE, f.At(close.X, close.Y));
    // Press and release on the button close the form synchronously, within the sends, before any
    // pump.
    SendMessageW(w, WM_NCLBUTTONUP, HTCLOSE, f.At(close.X, close.Y));
    EXPECT_TRUE(closing);

    const TPoint min = f.Centre(tbMin);
    // The hover before the press is a step of the same sequence a real mouse sends.
    SendMessageW(w, WM_NCMOUSEMOVE, HTMINBUTTON, f.At(min.X, min.Y));
    SendMessageW(w, WM_NCLBUTTONDOWN, HTMINBUTTON, f.At(min.X, min.Y));
    SendMessageW(w, WM_NCLBUTTONUP, HTMINBUTTON, f.At(min.X, min.Y));
    Pump();
    EXPECT_TRUE(IsIconic(w));
    // Restored so the maximize button is back where Centre(tbMax) puts it.
    ShowWindow(w, SW_RESTORE);
    Pump();

    const TPoint max = f.Centre(tbMax);
    SendMessageW(w, WM_NCLBUTTONDOWN, HTMAXBUTTON, f.At(max.X, max.Y));
    SendMessageW(w, WM_NCLBUTTONUP, HTMAXBUTTON, f.At(max.X, max.Y));
    Pump();
    ASSERT_TRUE(IsZoomed(w));
    // Maximized, the form fills the work area with its frame outside it.
    const RECT work = WorkArea(), wr = WindowRectOf(w);
    // Each side of the window lies FrameWidth outside the work area: the frame is placed off the
    // visible area.
    const int border = f.provider->Metrics().FrameWidth;
    EXPECT_EQ(wr.left, work.left - border);
    EXPECT_EQ(wr.top, work.top - border);
    EXPECT_EQ(wr.right, work.right + border);
    EXPECT_EQ(wr.bottom, work.bottom + border);
    const TPoint restore = f.Centre(tbMax);
    // The same button shows frame 0 of the restore image while the form is maximized.
    EXPECT_EQ(f.Pixel(restore.X, restore.Y), ButtonColor(biNorm, 0)) << "the restore image while maximized";
    SendMessageW(w, WM_NCLBUTTONDOWN, HTMAXBUTTON, f.At(restore.X, restore.Y));
    SendMessageW(w, WM_NCLBUTTONUP, HTMAXBUTTON, f.At(restore.X, restore.Y));
    Pump();
    EXPECT_FALSE(IsZoomed(w));
}

TEST_F(SkinProviderTest, ASkinWithoutButtonImagesStillGivesTheTitleWorkingButtons) {
    // Chosen before the form is made, so the provider starts with the skin that has no title
    // button images.
    skins.manager->SetSkinName("NoButtons");
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    bool closing = false;
    f.form->OnClose = [&](TObject*, TCloseAction& action) {
        closing = true;
        action = TCloseAction::caNone;
    };
    for (int which : {tbMin, tbMax, tbClose})
        EXPECT_FALSE(f.provider->SystemButton(which).Rect.IsEmpty()) << which;
    const TPoint close = f.Centre(tbClose);
    EXPECT_EQ(f.HitTest(close.X, close.Y), HTCLOSE);
    // The glyph is drawn in the title's text colour (white when active).
    const TRect r = f.provider->SystemButton(tbClose).Rect;
    // The cache is read without SwapRB, since white is the same in either order.
    const TvkBitmap& cache = *f.provider->SkinData()->Cache();
    int ink = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            ink += (cache.Row32(y)[x] & 0xFFFFFF) == 0xFFFFFF;
    // More white pixels than the button is wide means a glyph was drawn, not a single line.
    EXPECT_GT(ink, r.Width());
    SendMessageW(f.Handle(), WM_NCLBUTTONDOWN, HTCLOSE, f.At(close.X, close.Y));
    SendMessageW(f.Handle(), WM_NCLBUTTONUP, HTCLOSE, f.At(close.X, close.Y));
    // The drawn button works: press and release close the form.
    EXPECT_TRUE(closing);
}

TEST_F(SkinProviderTest, DoubleClickingTheCaptionMaximizesAndRestores) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const TvkFrameMetrics m = f.provider->Metrics();
    const LPARAM caption = f.At(m.ImageWidth / 2, m.FrameWidth + m.CaptionHeight / 2);
    // A double click on the caption is sent synchronously with its screen point.
    SendMessageW(f.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
    Pump();
    EXPECT_TRUE(IsZoomed(f.Handle()));
    SendMessageW(f.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, f.At(m.ImageWidth / 2, m.FrameWidth + m.CaptionHeight / 2));
    Pump();
    EXPECT_FALSE(IsZoomed(f.Handle()));
    // A dialog cannot be maximized, by its caption either.
    TSkinnedForm dialog(TFormBorderStyle::bsDialog);
    // The dialog's caption is hit 10 pixels down and 100 in; the double click must not maximize
    // it.
    SendMessageW(dialog.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, dialog.At(100, 10));
    Pump();
    EXPECT_FALSE(IsZoomed(dialog.Handle()));
}

TEST_F(SkinProviderTest, TheSizeGripIsDrawnAndSizesFromTheCorner) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const TvkFrameMetrics m = f.provider->Metrics();
    // Four pixels inside the lower right corner of the client area, where the grip is drawn when
    // it is on.
    const int x = m.ImageWidth - m.FrameWidth - 4, y = m.ImageHeight - m.FrameWidth - 4;
    // Without a grip mode the corner is client area in the form colour.
    EXPECT_EQ(f.HitTest(x, y), HTCLIENT);
    EXPECT_EQ(f.Pixel(x, y), kFlatColors.FormActive);
    f.provider->SetGripMode(TsGripMode::gmRightBottom);
    Pump();
    EXPECT_EQ(f.HitTest(x, y), HTBOTTOMRIGHT);
    // The grip shows the colour of the skin's grip image.
    EXPECT_EQ(f.Pixel(x, y), kGripColor);
    // kGripSize + 2 pixels further left lies past the grip and is client again.
    EXPECT_EQ(f.HitTest(x - kGripSize - 2, y), HTCLIENT) << "left of the grip";
    ShowWindow(f.Handle(), SW_MAXIMIZE);
    Pump();
    const TvkFrameMetrics max = f.provider->Metrics();
    // Maximized, the same corner is client area again: the grip is off.
    EXPECT_EQ(f.HitTest(max.ImageWidth - max.FrameWidth - 4, max.ImageHeight - max.FrameWidth - 4), HTCLIENT)
        << "no grip while maximized";
}

TEST_F(SkinProviderTest, WithoutNonClientDrawingThePlatformKeepsTheFrame) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const HWND w = f.Handle();
    // The platform then draws the frame: WS_SYSMENU is back and no region is set.
    f.provider->SetDrawNonClientArea(false);
    Pump();
    EXPECT_TRUE(GetWindowLongPtrW(w, GWL_STYLE) & WS_SYSMENU);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(w, region), ERROR);
    DeleteObject(region);
    const TvkFrameMetrics m = f.provider->Metrics();
    // Only the frame goes back to the platform; the client keeps the skin's colour.
    EXPECT_EQ(f.Pixel(m.ImageWidth / 2, m.ClientY + 30), kFlatColors.FormActive) << "the client stays skinned";
    f.provider->SetDrawNonClientArea(true);
    Pump();
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(f.Pixel(m.ImageWidth / 2, m.FrameWidth + m.CaptionHeight / 2), kFlatColors.TitleActive);
}

TEST_F(SkinProviderTest, CaptionAlignmentAndAddedTextPlaceTheTitleText) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    // A caption of four wide letters, so its span is easy to measure.
    f.form->SetText("MMMM");
    Pump();
    const TvkFrameMetrics m = f.provider->Metrics();
    // The leftmost and rightmost columns of the title that are not the title's colour.
    const auto textSpan = [&] {
        // PrepareCache rebuilds the image if it is out of date, so each call sees the latest
        // settings.
        f.provider->PrepareCache();
        const TvkBitmap& cache = *f.provider->SkinData()->Cache();
        // The scan stops one pixel left of the minimize button, so button images are not taken for
        // text.
        const int right = f.provider->SystemButton(tbMin).Rect.Left - 1;
        std::pair<int, int> span{-1, -1};
        // Each column counts once, at its first pixel off the title colour: span gets the first
        // and the last such column.
        for (int x = m.FrameWidth + m.IconSize + 1; x < right; ++x)
            for (int y = m.FrameWidth; y < m.TitleBottom(); ++y)
                if ((SwapRB(cache.Row32(y)[x]) & 0xFFFFFF) != std::uint32_t(kFlatColors.TitleActive)) {
                    if (span.first < 0)
                        span.first = x;
                    span.second = x;
                    break;
                }
        return span;
    };
    const auto left = textSpan();
    ASSERT_GE(left.first, 0);
    // Left aligned text starts in the first third of the width.
    EXPECT_LT(left.first, m.ImageWidth / 3);
    f.provider->SetCaptionAlignment(TAlignment::taRightJustify);
    const auto right = textSpan();
    EXPECT_GT(right.first, m.ImageWidth / 2);
    // The text is only moved, so the distance from its first to its last column stays the same.
    EXPECT_EQ(right.second - right.first, left.second - left.first) << "the same text, moved";
    f.provider->SetCaptionAlignment(TAlignment::taLeftJustify);
    // Setting the added text directly marks nothing, so the rebuild flag is set by hand for
    // PrepareCache.
    f.provider->AddedTitle().Text = "WWWW";
    f.provider->SkinData()->BackgroundChanged = true;
    const auto added = textSpan();
    EXPECT_EQ(added.first, left.first);
    // The added text begins where the caption began and reaches at least 10 columns further right.
    EXPECT_GT(added.second, left.second + 10) << "the added text follows the caption";
}

TEST_F(SkinProviderTest, AHotCloseButtonGlowsWhereTheSkinGivesItAGlow) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const TPoint close = f.Centre(tbClose), max = f.Centre(tbMax);
    // The cursor is put on the button, so the platform has no reason to report that the mouse
    // left.
    SetCursorPos(GET_X_LPARAM(f.At(close.X, close.Y)), GET_Y_LPARAM(f.At(close.X, close.Y)));
    SendMessageW(f.Handle(), WM_NCMOUSEMOVE, HTCLOSE, f.At(close.X, close.Y));
    // The Options.dat of the skin gives the close button a glow with a margin of 3; ButtonGlow
    // answers an index into GlowWindows, -1 when none shows.
    const int glow = f.provider->ButtonGlow();
    ASSERT_GE(glow, 0);
    const HWND window = GlowWindows().WindowOf(glow);
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsWindowVisible(window));
    RECT around{};
    GetWindowRect(window, &around);
    const TRect button = f.provider->SystemButton(tbClose).Rect;
    const RECT wr = WindowRectOf(f.Handle());
    // The glow window is larger than the button on all four sides, in screen coordinates.
    EXPECT_LT(around.left, wr.left + button.Left) << "the glow lies around the button";
    EXPECT_LT(around.top, wr.top + button.Top);
    EXPECT_GT(around.right, wr.left + button.Right);
    EXPECT_GT(around.bottom, wr.top + button.Bottom);
    // The maximize button has no glow in this skin; moving there hides the close one.
    SendMessageW(f.Handle(), WM_NCMOUSEMOVE, HTMAXBUTTON, f.At(max.X, max.Y));
    EXPECT_EQ(f.provider->ButtonGlow(), -1);
    // Once hidden, the glow's index no longer maps to a window.
    EXPECT_EQ(GlowWindows().WindowOf(glow), nullptr);
    SendMessageW(f.Handle(), WM_NCMOUSEMOVE, HTCLOSE, f.At(close.X, close.Y));
    const int again = f.provider->ButtonGlow();
    EXPECT_GE(again, 0);
    // WM_NCMOUSELEAVE hides a glow as a move to another button does.
    SendMessageW(f.Handle(), WM_NCMOUSELEAVE, 0, 0);
    EXPECT_EQ(f.provider->ButtonGlow(), -1);
    EXPECT_EQ(GlowWindows().WindowOf(again), nullptr);
}

TEST_F(SkinProviderTest, AHotUserButtonShowsItsHintUntilTheMouseLeavesIt) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    // Two user buttons: the first has a hint of two parts split by '|', the second none.
    TsTitleButton* pin = f.provider->TitleButtons().Add();
    pin->SetHint("Keep on top|Keeps the form above the others");
    TsTitleButton* plain = f.provider->TitleButtons().Add();
    // The pump lets the title be laid out and painted, so the buttons have rectangles.
    Pump();
    const TRect r = pin->Bar.Rect;
    ASSERT_FALSE(r.IsEmpty());
    // A user button shows frame 0 of the TITLEBUTTON image.
    EXPECT_EQ(f.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), ButtonColor(tiUser, 0));
    const LPARAM over = f.At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    SetCursorPos(GET_X_LPARAM(over), GET_Y_LPARAM(over));
    // The first user button answers htUserButton; each later one adds 1.
    SendMessageW(f.Handle(), WM_NCMOUSEMOVE, htUserButton, over);
    const THintWindow* hint = f.provider->ButtonHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->Active());
    EXPECT_TRUE(IsWindowVisible(const_cast<THintWindow*>(hint)->Handle()));
    // Only the text before '|' is shown.
    EXPECT_EQ(const_cast<THintWindow*>(hint)->GetText(), "Keep on top") << "the short part of the hint";
    Pump();
    EXPECT_EQ(f.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), ButtonColor(tiUser, 1));
    // A button without a hint hides it; so does leaving the title.
    SendMessageW(f.Handle(), WM_NCMOUSEMOVE, htUserButton + 1, f.At(plain->Bar.Rect.Left + 2, plain->Bar.Rect.Top + 2));
    EXPECT_FALSE(hint->Active());
    SendMessageW(f.Handle(), WM_NCMOUSEMOVE, htUserButton, f.At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    // Back on the first button the same hint window shows again.
    EXPECT_TRUE(hint->Active());
    SendMessageW(f.Handle(), WM_NCMOUSELEAVE, 0, 0);
    EXPECT_FALSE(hint->Active());
}

TEST_F(SkinProviderTest, AFormFreedByItsOwnTitleButtonIsNotTouchedAfterwards) {
    auto f = std::make_unique<TSkinnedForm>(TFormBorderStyle::bsSizeable);
    TsTitleButton* button = f->provider->TitleButtons().Add();
    // The glyph is given a size before the title is painted.
    button->Glyph().SetSize(8, 8);
    bool freed = false;
    TForm* form = f->form.get();
    // The handler frees the form from inside the button's own mouse up, while the provider is
    // still handling that message.
    button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        f->form.reset();
        freed = true;
    };
    // A synchronous WM_NCPAINT lays out the title, so the button has its rectangle before it is
    // clicked.
    SendMessageW(form->Handle(), WM_NCPAINT, 1, 0);
    const TRect r = button->Bar.Rect;
    ASSERT_FALSE(r.IsEmpty());
    const LPARAM at = f->At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // The handle is kept, since the form is gone after the click.
    const HWND w = f->Handle();
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, at), htUserButton);
    SendMessageW(w, WM_NCLBUTTONDOWN, htUserButton, at);
    SendMessageW(w, WM_NCLBUTTONUP, htUserButton, at);
    EXPECT_TRUE(freed);
    // The window was destroyed with the form, and the sends returned without touching it.
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(SkinProviderTest, ScreenSnapCatchesNinePixelsAndLetsTenGo) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    f.provider->ScreenSnap = true;
    const RECT work = WorkArea();
    const RECT wr = WindowRectOf(f.Handle());
    // The window size is needed for the right and bottom edges, where the window's far side is
    // what snaps.
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    struct Case {
        int x, y, expectX, expectY;
    };
    // A window 9 pixels from an edge of the work area jumps to it; 10 pixels stays: with the left
    // edge at work.left + 9 the form ends at work.left, at work.left + 10 it stays there.
    const Case cases[] = {
        {work.left + 9, 200, work.left, 200},
        {work.left + 10, 200, work.left + 10, 200},
        {300, work.top + 9, 300, work.top},
        {300, work.top + 10, 300, work.top + 10},
        {work.right - w - 9, 200, work.right - w, 200},
        {work.right - w - 10, 200, work.right - w - 10, 200},
        {300, work.bottom - h - 9, 300, work.bottom - h},
    };
    for (const Case& c : cases) {
        // SetWindowPos moves synchronously, so the provider adjusts the position before it
        // returns.
        SetWindowPos(f.Handle(), nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT now = WindowRectOf(f.Handle());
        EXPECT_EQ(now.left, c.expectX) << c.x << "," << c.y;
        EXPECT_EQ(now.top, c.expectY) << c.x << "," << c.y;
    }
    f.provider->ScreenSnap = false;
    // With snapping off the same 9 pixel gap stays.
    SetWindowPos(f.Handle(), nullptr, work.left + 9, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(WindowRectOf(f.Handle()).left, work.left + 9);
}

TEST_F(SkinProviderTest, SetRedrawIsCountedAndNeverGoesBelowZero) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const HWND w = f.Handle();
    // TRUE with no lock held leaves the count at 0.
    SendMessageW(w, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(f.provider->RedrawLockCount(), 0);
    SendMessageW(w, WM_SETREDRAW, FALSE, 0);
    SendMessageW(w, WM_SETREDRAW, FALSE, 0);
    EXPECT_EQ(f.provider->RedrawLockCount(), 2);
    // Three TRUEs after two FALSEs bring the count to 0, not below it.
    for (int i = 0; i < 3; ++i)
        SendMessageW(w, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(f.provider->RedrawLockCount(), 0);
}

TEST_F(SkinProviderTest, BorderResizeModeAppliesTheTrackedFrameOnceAndKeepsTheConstraints) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable, Bounds(150, 150, 400, 300));
    f.provider->ResizeMode = TsResizeMode::rmBorder;
    // The constraints are set after the form is shown, so the resize must clamp to them.
    f.form->Constraints().MinWidth = 250;
    f.form->Constraints().MinHeight = 180;
    const HWND w = f.Handle();
    const RECT before = WindowRectOf(w);
    // Sizing from the lower right corner far past the upper left one.
    SendMessageW(w, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(before.right - 2, before.bottom - 2));
    EXPECT_EQ(GetCapture(), w);
    POINT beyond{before.left - 300, before.top - 300};
    // Mouse messages carry client coordinates, so the point far above and left of the form is
    // turned into a negative client point.
    ScreenToClient(w, &beyond);
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(beyond.x, beyond.y));
    // In border mode a move only draws the tracked frame; the window keeps its place until the
    // release.
    EXPECT_EQ(WindowRectOf(w).right, before.right) << "nothing moves before the button is up";
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(beyond.x, beyond.y));
    EXPECT_NE(GetCapture(), w);
    RECT after = WindowRectOf(w);
    // The upper left corner stays; the size shrinks only to the minimum constraints, 250 by 180.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, 250);
    EXPECT_EQ(after.bottom - after.top, 180);

    // Moving by the caption keeps the size.
    const int captionY = after.top + f.provider->Metrics().FrameWidth + 5;
    SendMessageW(w, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(after.left + 60, captionY));
    POINT to{after.left + 90, captionY + 20};
    ScreenToClient(w, &to);
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    const RECT moved = WindowRectOf(w);
    // A drag of 30 right and 20 down moves the window by that much, keeping its width.
    EXPECT_EQ(moved.left, after.left + 30);
    EXPECT_EQ(moved.top, after.top + 20);
    EXPECT_EQ(moved.right - moved.left, 250);
}

// Counts components of the form that are providers.
int ProvidersOn(TCustomForm& form) {
    int n = 0;
    for (int i = 0; i < form.ComponentCount(); ++i)
        n += dynamic_cast<TsSkinProvider*>(form.Components(i)) != nullptr;
    return n;
}

TEST_F(SkinProviderTest, ASecondProviderStaysInactiveAndADesignedOneReplacesAnAutomaticOne) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    auto* second = new TsSkinProvider(f.form.get());
    // The second provider on the same form stays inactive and never hooks it.
    EXPECT_TRUE(second->Inactive());
    EXPECT_FALSE(f.provider->Inactive());
    EXPECT_TRUE(f.provider->HooksForm());
    EXPECT_FALSE(second->HooksForm());
    delete second;
    // Deleting the inactive provider leaves the first one's hook in place.
    EXPECT_TRUE(f.provider->HooksForm()) << "the inactive one never hooked";

    TForm plain(&Application());
    plain.SetPosition(TPosition::poDesigned);
    plain.SetBounds(100, 100, 200, 150);
    plain.Show();
    TsSkinProvider* automatic = TsSkinProvider::CreateAutomatic(&plain);
    ASSERT_NE(automatic, nullptr);
    // CreateAutomatic answers nullptr when the form already has a provider.
    EXPECT_EQ(TsSkinProvider::CreateAutomatic(&plain), nullptr) << "one provider per form";
    auto* designed = new TsSkinProvider(&plain);
    EXPECT_FALSE(designed->Inactive());
    // A provider made for the form replaces the automatic one, leaving one provider.
    EXPECT_EQ(ProvidersOn(plain), 1) << "the automatic provider was freed";
    EXPECT_TRUE(designed->HooksForm());
    delete designed;
    // With the last provider gone the form's WindowProc points at the form again.
    EXPECT_EQ(plain.WindowProc.Object(), static_cast<void*>(&plain)) << "the form's own procedure is back";
}

// A hook of someone else's, put on the form after the provider.
struct TLaterHook {
    // Chains onto whatever WindowProc was set when it was made; seen counts the messages it passed
    // on.
    TCustomForm& form;
    TWndMethod previous;
    int seen = 0;
    explicit TLaterHook(TCustomForm& f) : form(f), previous(f.WindowProc) {
        form.WindowProc = TWndMethod::Of<&TLaterHook::Proc>(this);
    }
    ~TLaterHook() {
        // The old procedure is put back only if this hook is still the current one; otherwise a
        // hook set after it would be cut out.
        if (form.WindowProc == TWndMethod::Of<&TLaterHook::Proc>(this))
            form.WindowProc = previous;
    }
    void Proc(TMessage& m) {
        ++seen;
        previous(m);
    }
};

TEST_F(SkinProviderTest, AProviderFreedUnderALaterHookLeavesNoDanglingProcedure) {
    auto form = std::make_unique<TForm>(&Application());
    form->SetPosition(TPosition::poDesigned);
    form->SetBounds(150, 150, 300, 200);
    auto* provider = new TsSkinProvider(form.get());
    form->Show();
    Pump();
    {
        TLaterHook later(*form);
        // The provider is still hooked under the later one, so the window counts as skinned.
        EXPECT_TRUE(IsSkinnedWindow(form->Handle()));
        delete provider; // not the current procedure: it cannot take itself out
        const int before = later.seen;
        form->SetText("still answering");
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        // Messages still pass through the later hook to the form after the provider is gone.
        EXPECT_GT(later.seen, before);
        EXPECT_EQ(form->GetText(), "still answering");
        EXPECT_FALSE(IsSkinnedWindow(form->Handle())) << "messages pass the provider's old place untouched";
    }
    // Hooks in any order: the later one came off first, the rest goes with the form.
    form.reset();
    Pump();
}

// Switching the skin repaints the form in the new skin; deactivating the manager gives the
// platform frame back and activating it skins the form again.
TEST_F(SkinProviderTest, SkinSwitchRepaintsAndRemovalGivesTheWindowsFrameBack) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const HWND w = f.Handle();
    const TvkFrameMetrics m = f.provider->Metrics();
    const int midX = m.ImageWidth / 2, titleY = m.FrameWidth + m.CaptionHeight / 2;
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_SYSMENU) << "the provider draws the buttons";
    skins.manager->SetSkinName("Other");
    Pump();
    // The Other skin differs from Flat only in its active title colour.
    EXPECT_EQ(f.Pixel(midX, titleY), kOtherTitleActive);

    skins.manager->SetActive(false);
    Pump();
    EXPECT_FALSE(f.provider->Skinned());
    EXPECT_TRUE(GetWindowLongPtrW(w, GWL_STYLE) & WS_SYSMENU);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(w, region), ERROR) << "no region of the skin";
    DeleteObject(region);
    // Unskinned, the form's colour goes back to clBtnFace.
    EXPECT_EQ(f.form->Color(), clBtnFace);
    // The platform answers the hit test of its own frame again.
    const RECT wr = WindowRectOf(w);
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(wr.left + midX, wr.top + titleY)), HTCAPTION);

    skins.manager->SetActive(true);
    Pump();
    EXPECT_TRUE(f.provider->Skinned());
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(f.Pixel(midX, titleY), kOtherTitleActive);
}

// A window titled like the skin editor that accepts the announcement.
struct TEditorWindow {
    HWND handle = nullptr;
    // Answers 1 to kPreviewMessage when wParam is 3; everything else goes to the default
    // procedure.
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == kPreviewMessage && wp == 3)
            return 1;
        return DefWindowProcW(w, msg, wp, lp);
    }
    TEditorWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VkTestEditor";
        // If the class is already registered this registration fails and the window is made from
        // the registered class.
        RegisterClassW(&wc);
        // The window carries kPreviewEditorCaption, the caption the announcement looks for.
        handle = CreateWindowExW(0, L"VkTestEditor", kPreviewEditorCaption, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    }
    ~TEditorWindow() {
        if (handle)
            DestroyWindow(handle);
    }
};

TEST_F(SkinProviderTest, ThePreviewCloseIsHonouredOnlyForTheAnnouncedHostWhileItsEditorExists) {
    ResetPreviewLink();
    auto closes = [](TSkinnedForm& f) {
        bool closed = false;
        f.form->OnClose = [&](TObject*, TCloseAction& a) {
            closed = true;
            a = TCloseAction::caNone;
        };
        // kPreviewMessage with wParam 1 is sent from a helper process, so the form sees it come
        // from outside its own process; 0 means the helper sent it.
        EXPECT_EQ(RunForger({{L"send", f.Handle(), kPreviewMessage, 1, 0}}), 0);
        Pump();
        // The handler is removed, since closed lives only in this call.
        f.form->OnClose = nullptr;
        return closed;
    };
    {
        TSkinnedForm f(TFormBorderStyle::bsSizeable);
        EXPECT_FALSE(closes(f)) << "a form that is no preview host ignores it";
        // A form that is no host still answers 1 to wParam 4.
        EXPECT_EQ(SendMessageW(f.Handle(), kPreviewMessage, 4, 0), 1);
    }
    auto editor = std::make_unique<TEditorWindow>();
    ASSERT_TRUE(editor->handle);
    // The request is made before the host is shown; the announcement happens once it is shown.
    RequestPreviewAnnouncement();
    TSkinnedForm host(TFormBorderStyle::bsSizeable);
    ASSERT_EQ(PreviewHostWindow(), host.Handle()) << "announced once shown";
    EXPECT_TRUE(closes(host)) << "the host closes while its editor exists";
    editor.reset();
    // With the editor window destroyed the host no longer closes on the message.
    EXPECT_FALSE(closes(host)) << "without the editor nothing closes it";
    // The link is reset at the end as at the start.
    ResetPreviewLink();
}

TEST_F(SkinProviderTest, AHungEditorWindowCannotHangTheAnnouncement) {
    ResetPreviewLink();
    // A window of the editor's caption on a thread that never answers.
    HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND hung = nullptr;
    std::thread editor([&] {
        // The window belongs to a thread that then blocks without handling messages, so any
        // message sent to it never gets an answer.
        hung = CreateWindowExW(0, L"STATIC", kPreviewEditorCaption, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
        SetEvent(made);
        // The thread ends after 20 s at the latest, even if the test never signals release.
        WaitForSingleObject(release, 20000);
        DestroyWindow(hung);
    });
    // The test waits until the window exists before asking for the announcement.
    WaitForSingleObject(made, 5000);
    ASSERT_TRUE(hung);
    RequestPreviewAnnouncement();
    const DWORD start = GetTickCount();
    {
        TSkinnedForm host(TFormBorderStyle::bsSizeable);
        EXPECT_EQ(PreviewHostWindow(), host.Handle());
    }
    // Showing the host may wait once, briefly, for the hung window: under 3 s in all.
    EXPECT_LT(GetTickCount() - start, 3000u) << "one short wait, not one per try and never forever";
    SetEvent(release);
    editor.join();
    CloseHandle(made);
    CloseHandle(release);
    ResetPreviewLink();
}

TEST_F(SkinProviderTest, HidingWaitsForARunningAnimationOnlyABoundedTime) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    // The flag stays set, so Hide can only return through its bound on the wait.
    AnimationInProgress = true; // an animation that never ends
    const DWORD start = GetTickCount();
    f.form->Hide();
    const DWORD waited = GetTickCount() - start;
    AnimationInProgress = false;
    EXPECT_FALSE(IsWindowVisible(f.Handle()));
    // The wait is about one second: at least 900 ms and under 3000 ms.
    EXPECT_GE(waited, 900u);
    EXPECT_LT(waited, 3000u);
}

TEST_F(SkinProviderTest, TheSystemMenuShowsTheItemsOfEachStateAndListsTheSkins) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    TsSystemMenu& menu = f.provider->SystemMenu();
    const auto check = [&](const char* name, bool visible, bool enabled) {
        // Refresh brings the items up to the form's current state before each check.
        menu.Refresh();
        TMenuItem* item = menu.ItemNamed(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->Visible(), visible) << name;
        EXPECT_EQ(item->Enabled(), enabled) << name;
    };
    // Rebuild builds the items first, so the item names can be found.
    menu.Rebuild();
    check("vkIR", true, false);
    check("vkIX", true, true);
    check("vkIN", true, true);
    check("vkIM", true, true);
    check("vkIS", true, true);
    check("vkIC", true, true);
    // Maximized, the items change: the first of the checks below turns enabled, the other two
    // disabled.
    ShowWindow(f.Handle(), SW_MAXIMIZE);
    Pump();
    check("vkIR", true, true);
    check("vkIX", true, false);
    check("vkIM", true, false);
    // Minimized, two more items turn disabled.
    ShowWindow(f.Handle(), SW_MINIMIZE);
    Pump();
    check("vkIN", true, false);
    check("vkIS", true, false);
    ShowWindow(f.Handle(), SW_RESTORE);
    Pump();

    // Choosing Maximize in the menu sends the command.
    menu.Refresh();
    // Clicking the item sends the command to the form.
    menu.ItemNamed("vkIX")->Click();
    Pump();
    EXPECT_TRUE(IsZoomed(f.Handle()));
    ShowWindow(f.Handle(), SW_RESTORE);

    // With true, UpdateSkinList adds a SkinSelectItem listing the skins of the manager's folder:
    // Flat, NoButtons and Other.
    menu.UpdateSkinList(skins.manager.get(), true);
    TMenuItem* list = menu.ItemNamed("SkinSelectItem");
    ASSERT_NE(list, nullptr);
    // Three entries for the three skin folders, with Flat first and Other last.
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Items(0)->Caption(), "Flat");
    EXPECT_EQ(list->Items(2)->Caption(), "Other");
    // The entry of the current skin is checked.
    EXPECT_TRUE(list->Items(0)->Checked());
    EXPECT_FALSE(list->Items(2)->Checked());
    // Clicking an entry switches the manager to that skin.
    list->Items(2)->Click();
    EXPECT_EQ(skins.manager->SkinName(), "Other");
    // With false the list item is removed again.
    menu.UpdateSkinList(skins.manager.get(), false);
    EXPECT_EQ(menu.ItemNamed("SkinSelectItem"), nullptr);
}

// What a menu shown by the provider looked like; the timer that looks also
// ends the menu's modal loop.
TEST_F(SkinProviderTest, RightClickOnTheCaptionAndAltSpaceShowTheSkinnedSystemMenu) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const TvkFrameMetrics m = f.provider->Metrics();
    // Five pixels below the top frame, in the middle of the width: a point in the caption.
    const LPARAM at = f.At(m.ImageWidth / 2, m.FrameWidth + 5);
    // Armed before the message, since the menu's loop keeps SendMessage from returning until
    // TMenuProbe::Look ends it.
    TMenuProbe::Arm();
    EXPECT_EQ(SendMessageW(f.Handle(), WM_NCRBUTTONDOWN, HTCAPTION, at), 0);
    SendMessageW(f.Handle(), WM_NCRBUTTONUP, HTCAPTION, at);
    ASSERT_TRUE(TMenuProbe::shown);
    // The menu's left edge is at the cursor's x.
    EXPECT_EQ(TMenuProbe::where.left, GET_X_LPARAM(at)) << "at the cursor";
    EXPECT_EQ(TMenuProbe::items, 7) << "restore, move, size, minimize, maximize, a line, close";

    // Alt+Space drops it below the icon.
    TMenuProbe::Arm();
    // SC_KEYMENU with lParam ' ' is the command Alt+Space sends.
    SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    ASSERT_TRUE(TMenuProbe::shown);
    const RECT wr = WindowRectOf(f.Handle());
    // Dropped from the keyboard, the menu's top is the bottom of the title.
    EXPECT_EQ(TMenuProbe::where.top, wr.top + m.TitleBottom());
    // With the skin list the menu has one more item and a line.
    f.provider->MakeSkinMenu = true;
    TMenuProbe::Arm();
    SendMessageW(f.Handle(), WM_NCRBUTTONUP, HTCAPTION, at);
    EXPECT_EQ(TMenuProbe::items, 9);
}

TEST_F(SkinProviderTest, WithoutSkinnedPopupsTheWindowsOwnSystemMenuShowsWithItsItemsSetByTheFormsState) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    // With skinned popups off, the platform's own system menu must show instead.
    skins.manager->SetSkinnedPopups(false);
    // Eight pixels down, in the middle of the width, lies in the caption.
    const LPARAM at = f.At(f.provider->Metrics().ImageWidth / 2, 8);
    struct Case {
        const char* what;
        int show;
        UINT restore, move, size, maximize, minimize;
    };
    // Normal: only restore is grayed. Maximized: restore is enabled while move, size and maximize
    // are grayed.
    for (const Case& c : {Case{"normal", SW_RESTORE, MF_GRAYED, 0, 0, 0, 0},
                          Case{"maximized", SW_MAXIMIZE, 0, MF_GRAYED, MF_GRAYED, MF_GRAYED, 0}}) {
        SCOPED_TRACE(c.what);
        ShowWindow(f.Handle(), c.show);
        Pump();
        TMenuProbe::Arm();
        SendMessageW(f.Handle(), WM_NCRBUTTONUP, HTCAPTION, at);
        ASSERT_TRUE(TMenuProbe::shown);
        // The menu shown is the window's own system menu.
        EXPECT_EQ(TMenuProbe::handle, GetSystemMenu(f.Handle(), FALSE));
        EXPECT_EQ(TMenuProbe::restore, c.restore);
        EXPECT_EQ(TMenuProbe::move, c.move);
        EXPECT_EQ(TMenuProbe::size, c.size);
        EXPECT_EQ(TMenuProbe::maximize, c.maximize);
        EXPECT_EQ(TMenuProbe::minimize, c.minimize);
        // The form stays visible after the menu closed.
        EXPECT_TRUE(IsWindowVisible(f.Handle()));
    }
    skins.manager->SetSkinnedPopups(true);
}

TEST_F(SkinProviderTest, TheSkinListBreaksIntoColumnsOfTwenty) {
    // 45 skins more, padded to two digits, next to the three of the fixture.
    for (int i = 0; i < 45; ++i) {
        const std::string name = "skins/S" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        skins.tmp.Write(name + "/Options.dat", FormSkinOptions(kFlatColors.TitleActive));
        skins.tmp.Write(name + "/MASTER.BMP", FormMaster());
    }
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    TsSystemMenu& menu = f.provider->SystemMenu();
    menu.Rebuild();
    menu.UpdateSkinList(skins.manager.get(), true);
    TMenuItem* list = menu.ItemNamed("SkinSelectItem");
    ASSERT_NE(list, nullptr);
    // 45 written here plus Flat, NoButtons and Other give 48 entries.
    ASSERT_EQ(list->Count(), 48);
    for (int i = 0; i < list->Count(); ++i)
        EXPECT_EQ(list->Items(i)->Break() == TMenuBreak::mbBreak, i == 20 || i == 40) << i;
}

TEST(SkinProviderOwner, AProviderOnAnythingButAFormIsRefused) {
    TComponent owner(nullptr);
    // An owner that is no form makes the constructor throw EAbort.
    EXPECT_THROW(TsSkinProvider provider(&owner), EAbort);
}

TEST(SystemMenuCaptions, SkinNamesComeOutOfMenuCaptions) {
    // The & marking the accelerator is dropped.
    EXPECT_EQ(SkinNameOfMenuCaption("&Walnut"), "Walnut");
    // Text after the closing parenthesis is cut off, the parentheses themselves kept.
    EXPECT_EQ(SkinNameOfMenuCaption("Dark (internal) extra"), "Dark (internal)");
}

TEST_F(SkinProviderTest, HandlesStayFlatOverSkinSwitchesAndFormCycles) {
    // The first switches blend from the old skin to the new, without the
    // waits between frames: handles are counted here, not time.
    AnimationTrace().Wait = [](unsigned) {};
    struct TTraceReset {
        // The trace is reset when the test ends, even when an assertion failed.
        ~TTraceReset() { AnimationTrace() = {}; }
    } traceReset;
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    const HANDLE self = GetCurrentProcess();
    // Two switches before counting, so objects made on the first switch are not counted as growth.
    skins.manager->SetSkinName("Other");
    skins.manager->SetSkinName("Flat");
    Pump();
    const int ours = LiveGdiObjects();
    const DWORD gdi = GetGuiResources(self, GR_GDIOBJECTS), user = GetGuiResources(self, GR_USEROBJECTS);
    for (int i = 0; i < 1000; ++i) {
        // After 100 switches the blend is turned off, so switches with and without it are both
        // repeated.
        if (i == 100)
            skins.manager->AnimEffects.SkinChanging.Active = false;
        skins.manager->SetSkinName(i % 2 ? "Flat" : "Other");
        // A short pump every 50 switches lets posted messages run without slowing the loop.
        if (i % 50 == 0)
            Pump(1);
    }
    Pump();
    // The library's own live object count must come back exactly; the platform's counts are
    // allowed a few objects of slack.
    EXPECT_EQ(LiveGdiObjects(), ours);
    EXPECT_LE(GetGuiResources(self, GR_GDIOBJECTS), gdi + 5);
    EXPECT_LE(GetGuiResources(self, GR_USEROBJECTS), user + 2);

    // A form with a provider is made, shown, fully repainted and freed.
    const auto cycle = [] {
        auto form = std::make_unique<TForm>(&Application());
        form->SetPosition(TPosition::poDesigned);
        form->SetBounds(200, 200, 240, 180);
        new TsSkinProvider(form.get());
        form->Show();
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        form.reset();
    };
    // One cycle first, so objects made only once are there before counting.
    cycle();
    Pump();
    const int ours2 = LiveGdiObjects();
    const DWORD gdi2 = GetGuiResources(self, GR_GDIOBJECTS), user2 = GetGuiResources(self, GR_USEROBJECTS);
    for (int i = 0; i < 200; ++i)
        cycle();
    Pump();
    EXPECT_EQ(LiveGdiObjects(), ours2);
    EXPECT_LE(GetGuiResources(self, GR_GDIOBJECTS), gdi2 + 5);
    EXPECT_LE(GetGuiResources(self, GR_USEROBJECTS), user2 + 2);
}

} // namespace
