// What a skinned frame does around the platform's own drawing and around
// MDI children: the caption cover, the MDI icons window, the form's own
// painting in the frame's image, child buttons repainted alone, tracked
// frames of MDI children, and children shown maximized after a maximized
// sibling.

#include "windows/provider/sSkinProvider.h"

#include "ProviderFixtures.h"
#include "vcl/vclApplication.h"

#include <gtest/gtest.h>

#include <windowsx.h>

#include <memory>
#include <optional>

using namespace vk;
using namespace vk::test;

namespace {

// What the screen showed over a form's title while the platform changed its
// caption: the window at the title's centre and its rectangle.
struct TTitleWitness {
    // The topmost window at the title's centre, four pixels below the top edge of Titled.
    HWND window = nullptr;
    RECT rect{};
    // The Tag of the control owning that window; it stays 0 when FindControl finds none, and a
    // cover carries kHelperFormTag.
    std::intptr_t tag = 0;
};

// A form that records, when WM_SETTEXT arrives, which window lies over the title of Titled.
class TWitnessForm : public TForm {
    VK_CLASS(TWitnessForm, TForm)
public:
    using TForm::TForm;
    // The window whose title the witness looks at (this one by default).
    HWND Titled = nullptr;
    // Empty until a caption change reaches an allocated handle; tests reset it to observe the next
    // change.
    std::optional<TTitleWitness> Seen;

protected:
    void WndProc(TMessage& m) override {
        // The check runs before TForm::WndProc, so it sees the screen as the caption change
        // starts, with any cover already up.
        if (m.Msg == WM_SETTEXT && HandleAllocated()) {
            const HWND titled = Titled ? Titled : Handle();
            const RECT wr = WindowRectOf(titled);
            TTitleWitness w;
            w.window = WindowFromPoint(POINT{(wr.left + wr.right) / 2, wr.top + 4});
            GetWindowRect(w.window, &w.rect);
            if (TWinControl* c = TWinControl::FindControl(w.window))
                w.tag = c->Tag();
            Seen = w;
        }
        TForm::WndProc(m);
    }
};

// The screen rectangle above a window's client area.
RECT AboveClient(HWND w) {
    // The window rectangle cut off at the client's top, in screen coordinates: frame top, title
    // and any menu bar.
    RECT wr = WindowRectOf(w), client{};
    GetClientRect(w, &client);
    // Maps both corners of the client rectangle to the screen, so its top can be compared with the
    // window rectangle.
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return RECT{wr.left, wr.top, wr.right, client.top};
}

class FrameHelperTest : public testing::Test {
protected:
    TFormSkins skins;
};

TEST_F(FrameHelperTest, ACaptionChangeHappensUnderACoverThatKeepsTheTitleAndGoesAfterwards) {
    TWitnessForm form(&Application());
    form.SetPosition(TPosition::poDesigned);
    form.SetBounds(140, 140, 360, 240);
    auto* provider = new TsSkinProvider(&form);
    form.Show();
    SetForegroundWindow(form.Handle());
    Pump(80);
    // The thread's window count before the change; once the cover is destroyed, the count must be
    // back to this.
    const int windowsBefore = [] {
        int n = 0;
        EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), TRUE; },
                          LPARAM(&n));
        return n;
    }();

    form.SetText("A new caption");
    ASSERT_TRUE(form.Seen);
    const RECT expected = AboveClient(form.Handle());
    EXPECT_NE(form.Seen->window, form.Handle()) << "the title was covered";
    EXPECT_EQ(form.Seen->tag, kHelperFormTag);
    EXPECT_TRUE(EqualRect(&form.Seen->rect, &expected)) << "exactly the title";
    EXPECT_FALSE(IsWindow(form.Seen->window)) << "the cover is gone";
    int windowsAfter = 0;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), TRUE; },
                      LPARAM(&windowsAfter));
    EXPECT_EQ(windowsAfter, windowsBefore);
    Pump();
    const TvkFrameMetrics m = provider->Metrics();
    // Samples 90 pixels from the right edge and three below the frame, inside the title, once the
    // cover is gone.
    EXPECT_EQ(ScreenColor(WindowRectOf(form.Handle()).right - 90, WindowRectOf(form.Handle()).top + m.FrameWidth + 3),
              kFlatColors.TitleActive)
        << "the skinned title is painted again";
    EXPECT_EQ(GetForegroundWindow(), form.Handle()) << "the cover took no activation";

    // A form held off by WM_SETREDRAW is not drawn at all: no cover.
    SendMessageW(form.Handle(), WM_SETREDRAW, FALSE, 0);
    form.Seen.reset();
    form.SetText("Held");
    ASSERT_TRUE(form.Seen);
    EXPECT_EQ(form.Seen->tag, 0);
    SendMessageW(form.Handle(), WM_SETREDRAW, TRUE, 0);
}

TEST_F(FrameHelperTest, AMaximizedMDIChildsCaptionChangeCoversItsMDIFormsTitle) {
    TMDIForms mdi;
    auto* child = new TWitnessForm(mdi.frame.get());
    child->SetFormStyle(TFormStyle::fsMDIChild);
    child->SetBounds(0, 0, 200, 150);
    new TsSkinProvider(child);
    child->Show();
    // Maximizes the child through its MDI client, as the platform's own maximize would.
    SendMessageW(mdi.frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    Pump(80);
    ASSERT_TRUE(IsZoomed(child->Handle()));
    // A maximized MDI child shows its caption in the MDI form's title bar, so the witness samples
    // that window.
    child->Titled = mdi.Handle();
    child->SetText("Renamed");
    ASSERT_TRUE(child->Seen);
    EXPECT_EQ(child->Seen->tag, kHelperFormTag);
    // The cover spans the MDI form's whole area above its client, where the merged title and menu
    // bar lie.
    const RECT expected = AboveClient(mdi.Handle());
    EXPECT_TRUE(EqualRect(&child->Seen->rect, &expected)) << "the MDI form's title and menu bar";
}

TEST_F(FrameHelperTest, WhileAMenuIsOpenTheMaximizedChildsButtonsShowInAWindowOfTheirOwn) {
    TMDIForms mdi;
    SendMessageW(mdi.Handle(), WM_ENTERMENULOOP, FALSE, 0);
    EXPECT_EQ(mdi.provider->MenuIconsWindow(), nullptr) << "no maximized child, nothing to keep";
    SendMessageW(mdi.Handle(), WM_EXITMENULOOP, FALSE, 0);

    mdi.OpenMaximizedChild();
    const TvkFrameMetrics m = mdi.provider->Metrics();
    SendMessageW(mdi.Handle(), WM_ENTERMENULOOP, FALSE, 0);
    const HWND icons = mdi.provider->MenuIconsWindow();
    ASSERT_NE(icons, nullptr);
    EXPECT_TRUE(IsWindowVisible(icons));
    EXPECT_NE(GetActiveWindow(), icons);
    const RECT wr = WindowRectOf(mdi.Handle());
    const RECT r = WindowRectOf(icons);
    // The icons window is 60 pixels wide, flush with the right border, just below the system
    // caption, and one menu line plus 3 pixels tall.
    EXPECT_EQ(r.left, wr.right - m.BorderRight - 60);
    EXPECT_EQ(r.top, wr.top + m.FrameWidth + m.SysCaptionHeight);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMENU) + 3);
    Pump();
    // It shows the close button where the bar has it.
    const TRect close = mdi.provider->MDIChildButton(mbClose).Rect;
    const TvkBitmap shot = Grab(icons);
    // The close button's rectangle is in window coordinates; adding wr and subtracting r converts
    // its centre into the icons window's own pixels.
    EXPECT_EQ(PixelOf(shot, wr.left + (close.Left + close.Right) / 2 - r.left, wr.top + (close.Top + close.Bottom) / 2 - r.top),
              ButtonColor(siClose, 0));

    SendMessageW(mdi.Handle(), WM_EXITMENULOOP, FALSE, 0);
    EXPECT_EQ(mdi.provider->MenuIconsWindow(), nullptr);
    EXPECT_FALSE(IsWindow(icons));
}

TEST_F(FrameHelperTest, TheFormsOwnPaintingBecomesPartOfTheFramesImage) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    constexpr TColor kPainted = 0x00F000;
    int calls = 0;
    f.form->OnPaint = [&](TObject*) {
        ++calls;
        TCanvas& canvas = f.form->Canvas();
        canvas.Brush().SetColor(kPainted);
        canvas.FillRect(Rect(10, 10, 40, 30));
    };
    // RepaintFrame must call OnPaint, so that the form's drawing lands in the provider's cached
    // image.
    f.provider->RepaintFrame();
    ASSERT_GT(calls, 0);
    const TvkFrameMetrics m = f.provider->Metrics();
    const TvkBitmap& cache = *f.provider->SkinData()->Cache();
    // Painted at client point (10,10), the fill is found at ClientX+10, ClientY+10 in the cache.
    EXPECT_EQ(PixelOf(cache, m.ClientX + 10, m.ClientY + 10), kPainted) << "client coordinates";
    EXPECT_EQ(PixelOf(cache, m.ClientX + 39, m.ClientY + 29), kPainted);
    // FillRect leaves out the right and bottom edges: (39,29) is painted, while (40,30) keeps the
    // form colour.
    EXPECT_EQ(PixelOf(cache, m.ClientX + 40, m.ClientY + 30), kFlatColors.FormActive);
    EXPECT_EQ(PixelOf(cache, m.ClientX + 5, m.ClientY + 5), kFlatColors.FormActive);
    EXPECT_NE(PixelOf(cache, 10, 10), kPainted) << "never over the frame";
}

TEST_F(FrameHelperTest, HoveringAMaximizedChildsButtonRepaintsOnlyTheButtons) {
    TMDIForms mdi;
    mdi.OpenMaximizedChild();
    // The cache is built first, so the mark below is placed in the same image that the hover
    // repaint updates.
    mdi.provider->PrepareCache();
    const TvkFrameMetrics m = mdi.provider->Metrics();
    TvkBitmap& cache = *mdi.provider->SkinData()->Cache();
    // A mark in the client part that only a whole rebuild would paint over.
    constexpr TColor kMark = 0x123456;
    const TPoint mark{m.ClientX + 20, m.ClientY + 20};
    // Writes the mark straight into a 32-bit row after SwapRB, with a top byte of 0xFF.
    cache.Row32(mark.Y)[mark.X] = SwapRB(kMark) | 0xFF000000u;
    const TPoint close = mdi.Centre(mbClose);
    // The close button's hit code and its screen centre, as the platform sends them while the
    // mouse moves over it.
    SendMessageW(mdi.Handle(), WM_NCMOUSEMOVE, htMDIClose, mdi.At(close));
    Pump();
    EXPECT_EQ(PixelOf(cache, close.X, close.Y), ButtonColor(siClose, 1)) << "hot";
    EXPECT_EQ(PixelOf(cache, mark.X, mark.Y), kMark) << "the rest of the image was kept";
    // Leaving the non-client area must return the button to its normal state, index 0.
    SendMessageW(mdi.Handle(), WM_NCMOUSELEAVE, 0, 0);
    Pump();
    EXPECT_EQ(PixelOf(cache, close.X, close.Y), ButtonColor(siClose, 0));
}

TEST_F(FrameHelperTest, ABorderTrackedMDIChildLandsWhereTheFrameWasDroppedInsideItsMDIForm) {
    TMDIForms mdi;
    auto* child = new TForm(mdi.frame.get());
    child->SetFormStyle(TFormStyle::fsMDIChild);
    child->SetBounds(10, 10, 200, 150);
    auto* provider = new TsSkinProvider(child);
    // With rmBorder, only a frame is tracked during the drag; the child moves where that frame is
    // dropped.
    provider->ResizeMode = TsResizeMode::rmBorder;
    child->Show();
    Pump(80);
    const HWND w = child->Handle();
    // The window rectangle in MDI client coordinates, the space in which a child's position is
    // kept.
    const auto placeInClient = [&] {
        RECT r = WindowRectOf(w);
        MapWindowPoints(nullptr, mdi.frame->ClientHandle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT before = placeInClient();
    const RECT screen = WindowRectOf(w);
    const int captionY = screen.top + provider->Metrics().FrameWidth + 4;
    // A caption press 60 pixels in and 4 below the frame; tracking requires the provider to
    // capture the mouse.
    SendMessageW(w, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.left + 60, captionY));
    ASSERT_EQ(GetCapture(), w);
    // A move of +30,+20 on screen, given in client coordinates because a captured window receives
    // its mouse messages that way.
    POINT to{screen.left + 90, captionY + 20};
    ScreenToClient(w, &to);
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    const RECT after = placeInClient();
    // The child lands exactly 30,20 further inside the client and keeps its width.
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

TEST_F(FrameHelperTest, AChildMadeWhileItsSiblingIsMaximizedIsShownMaximized) {
    TMDIForms mdi;
    mdi.OpenMaximizedChild();
    // Its provider is there before the child's window is made an MDI child.
    auto* next = new TForm(mdi.frame.get());
    new TsSkinProvider(next);
    next->SetFormStyle(TFormStyle::fsMDIChild);
    next->SetBounds(0, 0, 200, 150);
    next->Show();
    Pump(120);
    EXPECT_TRUE(IsZoomed(next->Handle()));
    // The MDI form's provider must also report the new child as its maximized one.
    EXPECT_EQ(mdi.provider->MaximizedMDIChild(), next);
}

TEST_F(FrameHelperTest, AFormShownMaximizedKeepsItsActiveLookThroughTheMomentOfInactivity) {
    TForm form(&Application());
    form.SetPosition(TPosition::poDesigned);
    form.SetBounds(100, 100, 300, 200);
    form.SetWindowState(TWindowState::wsMaximized);
    auto* provider = new TsSkinProvider(&form);
    form.Show();
    SetForegroundWindow(form.Handle());
    Pump(80);
    ASSERT_EQ(GetActiveWindow(), form.Handle());
    // A WM_SHOWWINDOW sent by hand to the already shown maximized form leaves a pending show
    // action of 3.
    SendMessageW(form.Handle(), WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(provider->ShowAction(), 3);
    // The first WM_NCACTIVATE FALSE after that is absorbed: the form keeps its active look and the
    // pending action drops to 0.
    SendMessageW(form.Handle(), WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(provider->FormActive()) << "still the active window";
    EXPECT_EQ(provider->ShowAction(), 0);
    SendMessageW(form.Handle(), WM_NCACTIVATE, FALSE, 0);
    EXPECT_FALSE(provider->FormActive()) << "a second one is real";
    SendMessageW(form.Handle(), WM_NCACTIVATE, TRUE, 0);
    EXPECT_TRUE(provider->FormActive());
}

TEST_F(FrameHelperTest, TheSystemMenuOfAnMDIChildDropsBelowItsOwnTitle) {
    TMDIForms mdi;
    auto* child = new TForm(mdi.frame.get());
    child->SetFormStyle(TFormStyle::fsMDIChild);
    child->SetBounds(20, 20, 220, 160);
    auto* provider = new TsSkinProvider(child);
    child->Show();
    Pump(80);
    const TvkFrameMetrics m = provider->Metrics();
    POINT origin{0, 0};
    ClientToScreen(child->Handle(), &origin);
    // TMenuProbe catches the menu that the next call opens; the test reads only shown and where.
    TMenuProbe::Arm();
    SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    ASSERT_TRUE(TMenuProbe::shown);
    // The menu's position is tied to the child's own client origin, not to the MDI form's title:
    // left origin.x - FrameWidth, top origin.y - FrameWidth + CaptionHeight + 4.
    EXPECT_EQ(TMenuProbe::where.left, origin.x - m.FrameWidth);
    EXPECT_EQ(TMenuProbe::where.top, origin.y - m.FrameWidth + m.CaptionHeight + 4);
}

// Timers that act while the platform's system menu waits.
bool* timerMark = nullptr;
void CALLBACK MarkTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // Each timer kills itself on its first tick, so it acts only once.
    KillTimer(nullptr, id);
    *timerMark = true;
}
TsCommonData* updatingData = nullptr;
void CALLBACK BeginUpdating(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    updatingData->Updating = true;
}

TEST_F(FrameHelperTest, ThePlatformsSystemMenuWaitsForWhatTheClickStartedAndNotForAFormThatBeganToUpdate) {
    TSkinnedForm f(TFormBorderStyle::bsSizeable);
    // With skinned popups off, the platform's own system menu opens; the setting is restored at
    // the end.
    skins.manager->SetSkinnedPopups(false);
    const HWND w = f.Handle();
    bool marked = false;
    timerMark = &marked;
    // This thread timer, due in 20 ms, can only run if the system-menu path pumps messages before
    // the menu appears.
    SetTimer(nullptr, 0, 20, &MarkTimer);
    TMenuProbe::Arm(350);
    SendMessageW(w, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    EXPECT_TRUE(TMenuProbe::shown);
    EXPECT_TRUE(marked) << "a timer due 20 ms after the click ran first";

    // The form begins to update meanwhile: no menu.
    f.provider->SkinData()->Updating = false;
    updatingData = f.provider->SkinData();
    SetTimer(nullptr, 0, 20, &BeginUpdating);
    TMenuProbe::Arm(350);
    SendMessageW(w, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    Pump(400);
    EXPECT_FALSE(TMenuProbe::shown);
    // Clears the flag the timer set, so the form is not left updating.
    f.provider->SkinData()->Updating = false;
    skins.manager->SetSkinnedPopups(true);
}

} // namespace
