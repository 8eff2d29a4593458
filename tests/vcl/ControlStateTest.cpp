// Control state: what a recreated window keeps, how font, colour and enabled
// changes travel to children, the window styles of border styles and icons,
// and painting a control into a context.
#include "DemoForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TDemoForm;

// Records the private messages a control receives, in order.
class TRecorder {
public:
    // Saves the control's current WindowProc and puts Proc in its place; the destructor puts the
    // saved one back. A recorder must therefore not outlive its control or its log.
    TRecorder(TControl& control, std::vector<std::string>& log) : control_(control), log_(log) {
        previous_ = control.WindowProc;
        control.WindowProc = TWndMethod::Of<&TRecorder::Proc>(this);
    }
    ~TRecorder() { control_.WindowProc = previous_; }

private:
    // Logs the five notices it knows under the control's name, then passes every message on, so
    // the control behaves as it would without the recorder.
    void Proc(TMessage& message) {
        static const std::pair<UINT, const char*> names[] = {
            {CM_ENABLEDCHANGED, "enabled"},         {CM_FONTCHANGED, "font"},
            {CM_COLORCHANGED, "color"},             {CM_PARENTFONTCHANGED, "parent font"},
            {CM_PARENTCOLORCHANGED, "parent color"},
        };
        for (auto& [msg, name] : names)
            if (message.Msg == msg)
                log_.push_back(control_.Name() + ": " + name);
        // Logging before forwarding puts a notice ahead of any notice the previous handler sends
        // in response, as with "parent font" before "font" in the expected logs.
        previous_(message);
    }
    TControl& control_;
    std::vector<std::string>& log_;
    // The handler that was in place before, called for every message.
    TWndMethod previous_;
};

TEST(ControlState, FontAndColourReachChildrenThatFollowTheirParent) {
    TDemoForm form(nullptr);
    // Note's own font is set after ParentFont is turned off, so the form's later size change does
    // not reach it.
    form.Note->SetParentFont(false);
    form.Note->Font().SetName("Courier New");
    form.Title->SetParentColor(true);
    form.Show();
    std::vector<std::string> log;
    // Installed after Show, so the notices from creating the windows stay out of the log.
    TRecorder title(*form.Title, log), note(*form.Note, log), edit(*form.NameEdit, log);

    form.Font().SetSize(14);
    EXPECT_EQ(form.Title->Font().Size(), 14);
    EXPECT_EQ(form.NameEdit->Font().Size(), 14);
    EXPECT_EQ(form.Note->Font().Name(), "Courier New") << "a control with its own font keeps it";
    EXPECT_NE(form.Note->Font().Size(), 14);
    EXPECT_TRUE(form.Title->ParentFont()) << "a font taken from the parent is still the parent's";
    // WM_GETFONT returns the font the native window draws with. It must be the control's current
    // font handle, and GetObjectType confirms that the handle still names a GDI font.
    const HFONT editFont = reinterpret_cast<HFONT>(SendMessageW(form.NameEdit->Handle(), WM_GETFONT, 0, 0));
    EXPECT_EQ(editFont, form.NameEdit->Font().Handle()) << "the window uses the new font";
    EXPECT_EQ(GetObjectType(editFont), DWORD(OBJ_FONT)) << "and it is alive";

    form.SetColor(clYellow);
    EXPECT_EQ(form.Title->Color(), clYellow);
    EXPECT_NE(form.NameEdit->Color(), clYellow) << "ParentColor is off for the edit";
    // Each child gets a parent notice, but only children that follow the parent then get their own
    // font or colour notice. Note keeps its own font, so it gets no "font"; NameEdit has
    // ParentColor off, so it gets no "color".
    EXPECT_EQ(log, (std::vector<std::string>{"Title: parent font", "Title: font", "NameEdit: parent font",
                                             "NameEdit: font", "Note: parent font", "Title: parent color",
                                             "Title: color", "NameEdit: parent color", "Note: parent color",
                                             "Note: color"})) << "labels follow their parent's colour by default";

    // Setting a child's own colour cuts it loose from the parent.
    form.Title->SetColor(clRed);
    // SetColor on the child turns ParentColor off, so the next form colour leaves it red.
    EXPECT_FALSE(form.Title->ParentColor());
    form.SetColor(clAqua);
    EXPECT_EQ(form.Title->Color(), clRed);
}

// Disabling the form disables its window but leaves each child's Enabled flag alone and sends the
// children no notice. Disabling a child logs one notice for it.
TEST(ControlState, DisablingAControlTellsItAndItsWindowOnly) {
    TDemoForm form(nullptr);
    form.Show();
    std::vector<std::string> log;
    TRecorder edit(*form.NameEdit, log), title(*form.Title, log);
    form.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(form.Handle()));
    EXPECT_TRUE(form.NameEdit->Enabled()) << "children keep their own flag";
    EXPECT_TRUE(log.empty());
    form.NameEdit->SetEnabled(false);
    form.Title->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(form.NameEdit->Handle()));
    EXPECT_EQ(log, (std::vector<std::string>{"NameEdit: enabled", "Title: enabled"}));
    form.SetEnabled(true);
}

// The edit's text is set on the native window directly, as typing would set it, so it lives only
// in the window until recreation has to carry it over.
TEST(ControlState, RecreatedWindowsKeepTheirState) {
    TDemoForm form(nullptr);
    form.Show();
    Pump();
    TEdit& edit = *form.NameEdit;
    SetWindowTextW(edit.Handle(), L"typed by the user");
    edit.SetEnabled(false);
    edit.SetBounds(20, 36, 200, 23);
    form.Font().SetSize(12);
    const HWND oldEdit = edit.Handle();
    const HWND oldForm = form.Handle();

    form.SetBorderStyle(TFormBorderStyle::bsSizeable); // recreates the form and its children
    EXPECT_NE(form.Handle(), oldForm);
    EXPECT_NE(edit.Handle(), oldEdit);
    // The old edit window is destroyed, not just hidden or reparented.
    EXPECT_FALSE(IsWindow(oldEdit));
    EXPECT_EQ(edit.GetText(), "typed by the user");
    EXPECT_FALSE(IsWindowEnabled(edit.Handle()));
    RECT r;
    GetWindowRect(edit.Handle(), &r);
    // Converts the screen rectangle, read as two POINTs, into the form's client coordinates so it
    // can be compared with the SetBounds values.
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 36);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit.Handle(), WM_GETFONT, 0, 0)), edit.Font().Handle());
    EXPECT_EQ(GetParent(edit.Handle()), form.Handle());
    // FindControl maps the new handle to the edit and the old handle to nothing.
    EXPECT_EQ(TWinControl::FindControl(edit.Handle()), &edit);
    EXPECT_EQ(TWinControl::FindControl(oldEdit), nullptr);
    EXPECT_TRUE(IsWindowVisible(form.Handle())) << "a shown form stays shown";
    EXPECT_TRUE(form.Showing());
}

// Each case makes a fresh form and sets the border style, then the icons. Every wanted bit must be
// set and every unwanted bit clear, in both the style and the extended style.
TEST(ControlState, BorderStylesAndIconsGiveTheWindowStyles) {
    constexpr TBorderIcons all = biSystemMenu | biMinimize | biMaximize | biHelp;
    struct Case {
        TFormBorderStyle style;
        TBorderIcons icons;
        DWORD wanted, unwanted;     // window styles
        DWORD wantedEx, unwantedEx; // extended styles
    } cases[] = {
        {TFormBorderStyle::bsSizeable, all, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         WS_POPUP, 0, WS_EX_CONTEXTHELP | WS_EX_TOOLWINDOW},
        {TFormBorderStyle::bsSingle, biSystemMenu | biMinimize, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
         WS_THICKFRAME | WS_MAXIMIZEBOX, 0, WS_EX_CONTEXTHELP},
        {TFormBorderStyle::bsSingle, biSystemMenu | biHelp, WS_CAPTION | WS_SYSMENU,
         WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_CONTEXTHELP, 0},
        {TFormBorderStyle::bsDialog, all, WS_POPUP | WS_CAPTION | WS_SYSMENU,
         WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP, 0},
        {TFormBorderStyle::bsToolWindow, all, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX,
         WS_EX_TOOLWINDOW, 0},
        {TFormBorderStyle::bsSizeToolWin, biSystemMenu, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0,
         WS_EX_TOOLWINDOW, 0},
        {TFormBorderStyle::bsNone, all, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0,
         WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP},
        {TFormBorderStyle::bsSizeable, biMinimize | biMaximize, WS_CAPTION | WS_THICKFRAME,
         WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0}, // boxes need the system menu
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.style);
        form.SetBorderIcons(c.icons);
        const DWORD style = GetWindowLongW(form.Handle(), GWL_STYLE);
        const DWORD ex = GetWindowLongW(form.Handle(), GWL_EXSTYLE);
        // The case's position in the array, used in failure messages.
        const int index = int(&c - cases);
        EXPECT_EQ(style & c.wanted, c.wanted) << "case " << index;
        EXPECT_EQ(style & c.unwanted, 0u) << "case " << index;
        EXPECT_EQ(ex & c.wantedEx, c.wantedEx) << "case " << index;
        EXPECT_EQ(ex & c.unwantedEx, 0u) << "case " << index;
    }
}

// The bitmap is 20 pixels larger each way and filled blue first, and the form is painted at offset
// 10,10. Any pixel left blue was therefore not painted.
TEST(ControlState, PaintToDrawsTheControlAndItsChildrenAtAnOffset) {
    TDemoForm form(nullptr);
    form.SetColor(clLime);
    form.Show();
    Pump();
    TBitmap target(form.ClientWidth() + 20, form.ClientHeight() + 20);
    target.Canvas().Brush().SetColor(clBlue);
    target.Canvas().FillRect(Rect(0, 0, target.Width(), target.Height()));
    form.PaintTo(target.Canvas().Handle(), 10, 10);
    // GdiFlush makes queued GDI drawing finish before the pixels are read.
    GdiFlush();
    // Masks off the top byte so that only the 0x00RRGGBB colour bits are compared.
    auto pixel = [&](int x, int y) { return target.Image().Row32(y)[x] & 0x00FFFFFFu; };
    // (5,5) lies above and to the left of the offset, where nothing is painted.
    EXPECT_EQ(pixel(5, 5), 0x0000FFu) << "outside: untouched";
    EXPECT_EQ(pixel(12, 12 + 90), 0x00FF00u) << "the form's own background";
    // The edit (a child window) paints its white field at its place, shifted by the offset.
    const TRect edit = form.NameEdit->BoundsRect();
    // A point 6 pixels inside the edit's right edge, at half its height and shifted by the offset,
    // must be white.
    EXPECT_EQ(pixel(10 + edit.Left + edit.Width() - 6, 10 + edit.Top + edit.Height() / 2), 0xFFFFFFu);
    // The label (a graphic child) paints its text in the window-text colour.
    bool text = false;
    const TRect title = form.Title->BoundsRect();
    // Scans the left 40 pixels of each row of the label's rectangle for any pixel that is not the
    // lime background. The loops stop at the first one found.
    for (int y = title.Top; y < title.Bottom && !text; ++y)
        for (int x = title.Left; x < title.Left + 40 && !text; ++x)
            text = pixel(10 + x, 10 + y) != 0x00FF00u;
    EXPECT_TRUE(text) << "the label's caption";
}

} // namespace
