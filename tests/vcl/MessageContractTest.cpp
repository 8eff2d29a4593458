// The message contract: window-method hooks, mouse enter and leave,
// reflection, dialog keys, alignment and painting of graphic controls.
#include "../helpers/ForgerProcess.h"
#include "DemoForm.h"

#include "vcl/vclApplication.h"
#include "vcl/vclBitBtn.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TDemoForm;

// A hook that swaps a control's window method and logs what it sees; it
// puts the previous method back only while its own is still current.
class THook {
public:
    // The constructor saves whatever window method is current in previous_ before installing its
    // own, so each hook forwards to the one installed just before it; the last hook built is the
    // first to see a message.
    THook(TControl& control, std::string name, std::vector<std::string>& log)
        : control_(control), name_(std::move(name)), log_(log) {
        previous_ = control.WindowProc;
        control.WindowProc = TWndMethod::Of<&THook::Proc>(this);
    }
    // Returns false when someone else's method is current and the hook had to stay.
    bool Unhook() {
        // Compares the control's current method with one built for this same object and member; if
        // a later hook sits above, restoring previous_ would also drop that later hook, so the
        // hook refuses.
        if (!(control_.WindowProc == TWndMethod::Of<&THook::Proc>(this)))
            return false;
        control_.WindowProc = previous_;
        return true;
    }
    // Public so that the hook above can splice this one out by taking over its previous_.
    TWndMethod previous_;

private:
    // Only CM_TEXTCHANGED is logged, but every message is forwarded to previous_, so the chain
    // always reaches the control's own method.
    void Proc(TMessage& message) {
        if (message.Msg == CM_TEXTCHANGED)
            log_.push_back(name_);
        previous_(message);
    }
    TControl& control_;
    std::string name_;
    std::vector<std::string>& log_;
};

// a is installed first and c last, so a caption change runs c, then b, then a, then the label's
// original method, which gives the log c, b, a.
TEST(WindowProc, HooksRemovedOutOfOrderKeepTheRightChain) {
    TLabel label(nullptr);
    std::vector<std::string> log;
    const TWndMethod original = label.WindowProc;
    auto a = std::make_unique<THook>(label, "a", log);
    auto b = std::make_unique<THook>(label, "b", log);
    auto c = std::make_unique<THook>(label, "c", log);
    label.SetCaption("1");
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));

    // b is not current: it may not restore; it splices itself out through
    // the hook above it, as a well-behaved hook does.
    EXPECT_FALSE(b->Unhook());
    // c's previous_ pointed at b's method; pointing it at b's previous_ (a's method) takes b out
    // of the chain, so the next change logs only c and a.
    c->previous_ = b->previous_;
    log.clear();
    label.SetCaption("2");
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));

    // The order matters: c is current, so it restores a's method; only then is a current and able
    // to restore the original. Unhooking a first would return false.
    EXPECT_TRUE(c->Unhook());
    EXPECT_TRUE(a->Unhook());
    EXPECT_TRUE(label.WindowProc == original);
    log.clear();
    label.SetCaption("3");
    EXPECT_TRUE(log.empty());
}

// Each private message constant must equal its listed number; the CN_ constants are expected to be
// one base added to the matching system message number.
TEST(Messages, PrivateMessageNumbersFollowTheLibrary) {
    struct Case {
        UINT msg, expected;
    } cases[] = {{CM_ACTIVATE, 0xB000},      {CM_DIALOGKEY, 0xB005},    {CM_FOCUSCHANGED, 0xB007},
                 {CM_VISIBLECHANGED, 0xB00B}, {CM_ENABLEDCHANGED, 0xB00C}, {CM_FONTCHANGED, 0xB00E},
                 {CM_TEXTCHANGED, 0xB012},   {CM_MOUSEENTER, 0xB013},   {CM_MOUSELEAVE, 0xB014},
                 {CM_MENUCHANGED, 0xB015},   {CM_SHOWINGCHANGED, 0xB019}, {CM_CONTROLLISTCHANGE, 0xB02C},
                 {CM_RECREATEWND, 0xB033},   {CM_MOUSEWHEEL, 0xB043},   {CN_COMMAND, 0xBC00 + WM_COMMAND},
                 {CN_DRAWITEM, 0xBC00 + WM_DRAWITEM}, {CN_NOTIFY, 0xBC00 + WM_NOTIFY}};
    for (const Case& c : cases)
        EXPECT_EQ(c.msg, c.expected) << std::hex << c.expected;
}

TEST(Messages, MouseEnterAndLeaveForGraphicAndWindowedControls) {
    TDemoForm form(nullptr);
    form.Show();
    std::vector<std::string> log;
    for (TControl* c : std::initializer_list<TControl*>{form.Title, form.NameEdit}) {
        // The sender is cast to TComponent only to read its Name for the log.
        c->OnMouseEnter = [&log](TObject* s) { log.push_back("enter " + static_cast<TComponent*>(s)->Name()); };
        c->OnMouseLeave = [&log](TObject* s) { log.push_back("leave " + static_cast<TComponent*>(s)->Name()); };
    }
    std::vector<LPARAM> parentHeard;
    const TWndMethod formProc = form.WindowProc;
    THook keep(form, "form", log); // the form's chain still works beneath a hook
    form.WindowProc = formProc;

    // SendMessageW is synchronous, so each move is fully handled before the next one; the client
    // coordinates are packed into LParam.
    auto move = [](HWND window, int x, int y) { SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
    // The point is the label's Left and Top plus 3, which lies inside the label. The label has no
    // window of its own, so the form has to notice the mouse over it.
    move(form.Handle(), form.Title->Left() + 3, form.Title->Top() + 3); // over the label: the form feeds it
    move(form.NameEdit->Handle(), 5, 5);                                 // into the edit's own window
    move(form.Handle(), 290, 125);                                        // back to the empty form
    // The order is checked as well: the label's leave must come before the edit's enter.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Title", "leave Title", "enter NameEdit", "leave NameEdit"}));
    // After the last move, the tracked mouse control is the form itself.
    EXPECT_EQ(MouseControl(), &form);
    form.Hide();
    // Clears the global mouse control so that later tests do not start with a pointer to this
    // form, which is destroyed at the end of the test.
    SetMouseControl(nullptr);
}

// An owner-drawn button that records the notifications reflected to it.
class TOwnerDrawButton : public TButton {
    VK_CLASS(TOwnerDrawButton, TButton)
public:
    using TButton::TButton;
    // The CN_DRAWITEM and CN_COMMAND messages in arrival order; other messages are not recorded.
    std::vector<UINT> reflected;
    // CN_DRAWITEM is answered here by filling the item black with Result TRUE and never reaches
    // TButton::Dispatch. Every other message, CN_COMMAND included, goes on to the base class,
    // which the click test relies on for OnClick.
    void Dispatch(TMessage& message) override {
        if (message.Msg == CN_DRAWITEM || message.Msg == CN_COMMAND)
            reflected.push_back(message.Msg);
        if (message.Msg == CN_DRAWITEM) {
            // As with WM_DRAWITEM, LParam carries a pointer to the DRAWITEMSTRUCT.
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
            FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            message.Result = TRUE;
            return;
        }
        TButton::Dispatch(message);
    }

protected:
    void CreateParams(TCreateParams& params) override {
        TButton::CreateParams(params);
        // Clears the button-type bits before setting BS_OWNERDRAW; OR-ing the flag into another
        // type value would give a different type.
        params.Style = (params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    }
};

TEST(Messages, ParentReflectsCommandsAndDrawItemToTheChild) {
    TForm form(nullptr);
    auto* button = new TOwnerDrawButton(&form);
    button->SetParent(&form);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    // UpdateWindow paints at once, so WM_DRAWITEM goes to the form and is reflected before Pump
    // handles whatever else is queued.
    UpdateWindow(form.Handle());
    Pump();
    ASSERT_FALSE(button->reflected.empty()) << "painting the owner-drawn button reflects WM_DRAWITEM";
    EXPECT_EQ(button->reflected.front(), CN_DRAWITEM);
    button->reflected.clear();
    // BM_CLICK makes the button notify its parent with WM_COMMAND; the test expects that to come
    // back to the button as CN_COMMAND and to raise OnClick exactly once.
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(button->reflected.empty());
    EXPECT_EQ(button->reflected.back(), CN_COMMAND);
    EXPECT_EQ(TWinControl::FindControl(button->Handle()), button);
    wchar_t cls[32] = {};
    GetClassNameW(button->Handle(), cls, 32);
    // The window class name is expected to be the name given to VK_CLASS.
    EXPECT_STREQ(cls, L"TOwnerDrawButton");
}

// A program on the desktop posts and sends private messages to our windows
// with an address that means nothing here; only our own reflection counts.
TEST(Messages, PrivateMessagesFromAnotherProcessChangeNothing) {
    TForm form(nullptr);
    auto* drawn = new TOwnerDrawButton(&form);
    drawn->SetParent(&form);
    auto* bitBtn = new TBitBtn(&form);
    bitBtn->SetParent(&form);
    bitBtn->SetBounds(0, 40, 75, 25);
    int clicks = 0;
    drawn->OnClick = [&](TObject*) { ++clicks; };
    bitBtn->OnClick = [&](TObject*) { ++clicks; };
    form.Show();
    UpdateWindow(form.Handle());
    Pump();
    drawn->reflected.clear();
    TWinControl* const focused = form.ActiveControl();
    const HWND formWindow = form.Handle(), drawnWindow = drawn->Handle(), bitWindow = bitBtn->Handle();
    constexpr LPARAM foreign = 0x10;
    // The same batch runs twice, once posted and once sent; RunForger returning 0 is taken as
    // every message delivered.
    for (const wchar_t* mode : {L"post", L"send"}) {
        // Each entry gives the mode, the target window, the message, WParam and LParam.
        EXPECT_EQ(vk::test::RunForger({{mode, drawnWindow, CN_DRAWITEM, 0, foreign},
                                       {mode, bitWindow, CN_DRAWITEM, 0, foreign},
                                       {mode, bitWindow, CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0},
                                       {mode, drawnWindow, CM_FOCUSCHANGED, 0, foreign},
                                       {mode, formWindow, CM_DIALOGKEY, VK_TAB, 0},
                                       {mode, bitWindow, CM_RECREATEWND, 0, 0},
                                       {mode, formWindow, CM_RELEASE, 0, 0}}),
                  0)
            << "every message delivered, every send answered 0 (" << (mode[0] == L'p' ? "post" : "send") << ")";
    }
    // None of the forged messages may have any effect: no reflection, click, recreation, focus
    // move or release.
    EXPECT_TRUE(drawn->reflected.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(bitBtn->Handle(), bitWindow) << "not recreated";
    EXPECT_EQ(form.ActiveControl(), focused) << "no dialog key";
    EXPECT_EQ(TWinControl::FindControl(formWindow), &form) << "not released";

    // What vcl itself reflects and sends still arrives.
    SendMessageW(drawnWindow, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(drawn->reflected.empty());
    // back() rather than front(), because the redraws of the pushed face can add CN_DRAWITEM
    // entries before the CN_COMMAND.
    EXPECT_EQ(drawn->reflected.back(), CN_COMMAND) << "after the redraws of the pushed face";
    form.Hide();
}

class TWatchedForm : public TForm {
    VK_CLASS(TWatchedForm, TForm)
public:
    explicit TWatchedForm(bool& destroyed) : TForm(nullptr), destroyed_(destroyed) {}
    // Sets the caller's flag, so the test can see the deletion without touching the freed object.
    ~TWatchedForm() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(Forms, ReleaseFreesTheFormWhenItsMessageArrives) {
    bool destroyed = false;
    auto* form = new TWatchedForm(destroyed);
    form->Show();
    // Release must not delete at once; the form goes only when Pump handles the message that
    // Release queued.
    form->Release();
    EXPECT_FALSE(destroyed) << "not before the message that asked for it has unwound";
    Pump();
    EXPECT_TRUE(destroyed);
}

// Posts a key to the focused window and lets the application's loop handle it.
void PressKey(WPARAM key) {
    HWND focus = GetFocus();
    // Posting rather than sending lets the key pass through the application's loop, where dialog
    // keys are checked before WM_KEYDOWN reaches the form.
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    Pump();
}

TEST(DialogKeys, TabMovesInTabOrderAndTheDefaultButtonFollowsTheFocus) {
    TDemoForm form(nullptr);
    form.Show();
    Pump();
    ASSERT_EQ(form.ActiveControl(), form.NameEdit) << "the first tab stop gets the focus on activation";
    ASSERT_TRUE(form.NameEdit->Focused());
    EXPECT_TRUE(form.Ok->Active());
    // The default button's window carries the BS_DEFPUSHBUTTON type while the edit has focus.
    EXPECT_EQ(GetWindowLongW(form.Ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

    std::vector<std::string> keys;
    // With key preview on, the form's OnKeyDown sees ordinary keys; Tab must never reach it.
    form.SetKeyPreview(true);
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keys.push_back(std::to_string(key)); };

    PressKey(VK_TAB);
    EXPECT_EQ(form.ActiveControl(), form.Ok);
    PressKey(VK_TAB);
    EXPECT_EQ(form.ActiveControl(), form.Cancel);
    EXPECT_TRUE(form.Cancel->Active()) << "a focused button is the one Enter presses";
    EXPECT_FALSE(form.Ok->Active());
    // When Cancel takes the focus, Ok's window drops back to a plain push button.
    EXPECT_EQ(GetWindowLongW(form.Ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    PressKey(VK_TAB);
    EXPECT_EQ(form.ActiveControl(), form.NameEdit) << "tab wraps around";
    // With focus back on the edit, no button is focused, so the default button Ok is active again.
    EXPECT_TRUE(form.Ok->Active());
    EXPECT_TRUE(keys.empty()) << "dialog keys reach the form before WM_KEYDOWN";

    // Shift+Tab goes back.
    BYTE state[256];
    GetKeyboardState(state);
    // Shift is faked through this thread's keyboard state and cleared straight after the press, so
    // later presses are not shifted.
    state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
    PressKey(VK_TAB);
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
    // Backwards from NameEdit wraps around to the last tab stop, Cancel.
    EXPECT_EQ(form.ActiveControl(), form.Cancel);

    PressKey('A');
    EXPECT_EQ(keys, (std::vector<std::string>{std::to_string('A')})) << "ordinary keys are previewed";
    form.Hide();
}

TEST(DialogKeys, EnterAndEscapePressTheDefaultAndCancelButtons) {
    struct Case {
        WPARAM key;
        const char* pressed;
    } cases[] = {{VK_RETURN, "Ok"}, {VK_ESCAPE, "Cancel"}};
    // Each key gets a new form, so a click from the first case cannot leak into the second.
    for (const Case& c : cases) {
        TDemoForm form(nullptr);
        std::string pressed;
        form.Ok->OnClick = [&](TObject*) { pressed += "Ok"; };
        form.Cancel->OnClick = [&](TObject*) { pressed += "Cancel"; };
        form.Show();
        Pump();
        ASSERT_TRUE(form.NameEdit->Focused());
        PressKey(c.key);
        EXPECT_EQ(pressed, c.pressed);
        form.Hide();
    }
}

TEST(Forms, ShowModalReturnsTheModalResultOfTheButton) {
    struct Case {
        bool ok;
        TModalResult expected;
    } cases[] = {{true, mrOk}, {false, mrCancel}};
    for (const Case& c : cases) {
        TDemoForm form(nullptr);
        // Static because the timer callback is a lambda without captures, which cannot reach
        // locals; the pointer is reset on every pass.
        static TButton* target = nullptr;
        target = c.ok ? form.Ok : form.Cancel;
        // The modal loop is left from a timer callback, as a user would click.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            // Killed first, so the click is sent only once even if the timer fires again.
            KillTimer(nullptr, id);
            SendMessageW(target->Handle(), BM_CLICK, 0, 0);
        });
        ASSERT_NE(timer, 0u);
        // ShowModal runs its own loop, in which the timer fires; clicking the button sets the
        // modal result and ends that loop.
        EXPECT_EQ(form.ShowModal(), c.expected);
        EXPECT_FALSE(form.Visible());
        EXPECT_FALSE(form.Modal());
    }
}

TEST(Forms, CloseQueryCanRefuseAndCloseActionDecides) {
    TForm form(nullptr);
    bool allow = false;
    form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
    form.OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caMinimize; };
    form.Show();
    // OnCloseQuery answers false, so Close leaves the form shown and in its normal state.
    form.Close();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    allow = true;
    // Now the query allows it, and OnClose picks caMinimize, so the form is minimized rather than
    // hidden.
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form.WindowState(), TWindowState::wsMinimized);
    EXPECT_TRUE(IsWindow(form.Handle())) << "WM_CLOSE never destroys a form's window by itself";
}

TEST(Align, TopAndClientControlsFollowAResize) {
    TForm form(nullptr);
    form.SetBorderStyle(TFormBorderStyle::bsSizeable);
    form.SetClientSize(200, 100);
    auto make = [&form](TAlign align, int top, int height) {
        auto* c = new TEdit(&form);
        c->SetBounds(0, top, 50, height);
        c->SetAlign(align);
        c->SetParent(&form);
        return c;
    };
    // Client area 300 by 160: first is top 0 to 30, second 30 to 50, bottom 160 minus 15 gives 145
    // to 160, and the client control fills 50 to 145. Second was created first, but its top of 40
    // is below first's 0, so it stays under first.
    TEdit* second = make(TAlign::alTop, 40, 20); // placed later but lower: stays second
    TEdit* client = make(TAlign::alClient, 0, 10);
    TEdit* first = make(TAlign::alTop, 0, 30);
    TEdit* bottom = make(TAlign::alBottom, 0, 15);
    form.SetClientSize(300, 160);
    EXPECT_EQ(first->BoundsRect(), Rect(0, 0, 300, 30));
    EXPECT_EQ(second->BoundsRect(), Rect(0, 30, 300, 50));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 145, 300, 160));
    EXPECT_EQ(client->BoundsRect(), Rect(0, 50, 300, 145));

    second->SetVisible(false);
    // Once second is hidden, the client control starts right under first, at 30.
    EXPECT_EQ(client->BoundsRect(), Rect(0, 30, 300, 145)) << "hidden controls give up their place";
}

TEST(Align, AnchorsKeepDistancesToTheEdges) {
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    auto* right = new TEdit(&form);
    right->SetParent(&form);
    right->SetBounds(150, 10, 40, 20);
    right->SetAnchors(akTop | akRight);
    auto* stretch = new TEdit(&form);
    stretch->SetParent(&form);
    stretch->SetBounds(10, 40, 180, 50);
    stretch->SetAnchors(akLeft | akTop | akRight | akBottom);
    form.SetClientSize(260, 130);
    // In a client width of 200, right spans 150 to 190, 10 from the right edge; at 260 it keeps
    // that gap: 210 to 250.
    EXPECT_EQ(right->BoundsRect(), Rect(210, 10, 250, 30));
    // stretch starts 10 from the right edge (190) and 10 from the bottom (90); at 260 by 130 that
    // gives right 250 and bottom 120.
    EXPECT_EQ(stretch->BoundsRect(), Rect(10, 40, 250, 120));
}

// A graphic control that fills itself with one colour.
class TSwatch : public TGraphicControl {
    VK_CLASS(TSwatch, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override {
        Canvas().Brush().SetColor(Color());
        // ClientRect is local to the control; the test expects the fill at the control's place in
        // the form.
        Canvas().FillRect(ClientRect());
    }
};

TEST(Painting, GraphicControlsPaintIntoAGivenContext) {
    TForm form(nullptr);
    form.SetClientSize(100, 60);
    form.SetColor(clWhite);
    auto* swatch = new TSwatch(&form);
    swatch->SetParent(&form);
    swatch->SetColor(0x0000FF); // red
    swatch->SetBounds(20, 10, 30, 20);
    // Creates the form's window without showing it, so Handle() has a window to send to.
    form.HandleNeeded();

    TBitmap target(100, 60);
    HDC dc = target.Canvas().Handle();
    PatBlt(dc, 0, 0, 100, 60, WHITENESS);
    // The DC is passed in WParam, so the form is expected to paint into it instead of its own
    // window.
    SendMessageW(form.Handle(), WM_PAINT, WPARAM(dc), 0);
    // Finishes any batched GDI drawing before the bitmap's memory is read.
    GdiFlush();
    // Masks off the top byte and compares colour only.
    auto pixel = [&](int x, int y) { return target.Image().Row32(y)[x] & 0xFFFFFF; };
    EXPECT_EQ(pixel(20, 10), 0xFF0000u) << "blue, green, red in memory: red reads 0xFF0000";
    // A control at 20,10 that is 30 by 20 covers pixels 20 to 49 across and 10 to 29 down; 50 is
    // the first pixel outside.
    EXPECT_EQ(pixel(49, 29), 0xFF0000u);
    EXPECT_EQ(pixel(50, 29), 0xFFFFFFu) << "clipped to the control";
    EXPECT_EQ(pixel(19, 10), 0xFFFFFFu);

    // WM_PRINTCLIENT erases with the form's colour first.
    PatBlt(dc, 0, 0, 100, 60, BLACKNESS);
    form.SetColor(0x00FF00);
    // PRF_ERASEBKGND asks for the background to be erased before the client area is painted.
    SendMessageW(form.Handle(), WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    // (5,5) lies outside the swatch, so it shows the form's new colour; the swatch stays red.
    EXPECT_EQ(pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(pixel(25, 15), 0xFF0000u);
}

} // namespace
