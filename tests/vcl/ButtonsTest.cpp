// Buttons: glyph layout, bitmap and speed buttons, check boxes, radio
// buttons, group boxes and radio groups over their system classes.
#include "StdControlsFixture.h"

#include "vcl/vclApplication.h"
#include "vcl/vclBitBtn.h"
#include "vcl/vclCheckBox.h"
#include "vcl/vclGroupBox.h"
#include "vcl/vclRadioButton.h"
#include "vcl/vclRadioGroup.h"
#include "vcl/vclSpeedButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::ClickControl;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

// Reads the registered class name of a window into a 64-character buffer. The tests use it to see
// that controls run under their own class names.
std::wstring WindowClass(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

TEST(ButtonLayout, GlyphAndCaptionPlacement) {
    // `glyphPos` and `text_` are the expected glyph corner and caption rectangle inside a 100x30
    // face. A margin or spacing of -1 asks the layout to compute that gap itself.
    struct Case {
        TButtonLayout layout;
        int margin, spacing;
        TSize glyph, text;
        TPoint glyphPos;
        TRect text_;
    } cases[] = {
        // Face 100x30. Centred pair: (100 - (16 + 4 + 40) + 1) / 2 = 20.
        {TButtonLayout::blGlyphLeft, -1, 4, {16, 16}, {40, 13}, {20, 7}, Bounds(40, 9, 40, 13)},
        {TButtonLayout::blGlyphRight, -1, 4, {16, 16}, {40, 13}, {64, 7}, Bounds(20, 9, 40, 13)},
        // Both -1: the free 44 pixels in three equal parts.
        {TButtonLayout::blGlyphLeft, -1, -1, {16, 16}, {40, 13}, {14, 7}, Bounds(44, 9, 40, 13)},
        // Fixed margin, spacing -1: caption centred in what the glyph leaves.
        {TButtonLayout::blGlyphLeft, 2, -1, {16, 16}, {40, 13}, {2, 7}, Bounds(39, 9, 40, 13)},
        {TButtonLayout::blGlyphTop, 0, 2, {16, 16}, {40, 12}, {42, 0}, Bounds(30, 18, 40, 12)},
        {TButtonLayout::blGlyphBottom, 0, 2, {16, 16}, {40, 12}, {42, 14}, Bounds(30, 0, 40, 12)},
        // No caption: no spacing, the glyph alone in the middle.
        {TButtonLayout::blGlyphLeft, -1, 4, {16, 16}, {0, 0}, {42, 7}, Bounds(58, 15, 0, 0)},
        // No glyph: the caption alone in the middle.
        {TButtonLayout::blGlyphLeft, -1, 4, {0, 0}, {40, 13}, {30, 15}, Bounds(30, 9, 40, 13)},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Worked example for the fixed-margin row: the glyph ends at 2 + 16 = 18, leaving 82
        // pixels. The 40-pixel caption is centred in them at 18 + (82 - 40) / 2 = 39. With both
        // gaps at -1, the 44 free pixels split as 44 / 3 = 14 each, so the caption starts at 14 +
        // 16 + 14 = 44.
        const auto r = CalcButtonLayout(TSize{100, 30}, c.glyph, c.text, c.layout, c.margin, c.spacing);
        EXPECT_EQ(r.GlyphPos.X, c.glyphPos.X) << "case " << index;
        EXPECT_EQ(r.GlyphPos.Y, c.glyphPos.Y) << "case " << index;
        EXPECT_EQ(r.TextBounds, c.text_) << "case " << index;
        ++index;
    }
}

TEST(ButtonGlyph, StatesWithoutTheirOwnFrameShowTheUpFrame) {
    TButtonGlyph glyph;
    TBitmap strip;
    vktest::FillGlyph(strip, 8, {clRed, clGreen, clBlue});
    glyph.SetGlyph(&strip);
    // The frame count comes from a strip of square 8-pixel frames: a strip three frames wide gives
    // 3.
    EXPECT_EQ(glyph.NumGlyphs(), 3) << "a strip of square frames tells its count";
    EXPECT_EQ(glyph.FrameSize().cx, 8);
    // With three frames the down state has its own frame, index 2. The exclusive state has none
    // here, so it shows frame 0, the up frame.
    EXPECT_EQ(glyph.FrameIndex(TButtonState::bsDown), 2);
    EXPECT_EQ(glyph.FrameIndex(TButtonState::bsExclusive), 0);
    // Zero frames would make the frame width a division by zero, so the setter stores at least 1.
    // With one frame, every state, disabled included, shows frame 0.
    glyph.SetNumGlyphs(0);
    EXPECT_EQ(glyph.NumGlyphs(), 1) << "clamped, never a division by zero";
    EXPECT_EQ(glyph.FrameIndex(TButtonState::bsDisabled), 0);
    // Removing the bitmap leaves a frame width of zero rather than a stale one.
    glyph.SetGlyph(nullptr);
    EXPECT_EQ(glyph.FrameSize().cx, 0);
}

// Count trace: the first three setters repeat the defaults, so nothing fires. SetLayout(top) fires
// once. SetMargin(-7) clamps to -1, which equals the current margin, so no event fires and the
// count stays 1. SetSpacing(-3) becomes -1 (2), and SetMargin(2) makes 3.
TEST(ButtonGlyph, LayoutSettersClampAndTellOnlyOfChanges) {
    TButtonGlyph glyph;
    int changes = 0;
    glyph.OnChange = [&](TObject*) { ++changes; };
    glyph.SetLayout(TButtonLayout::blGlyphLeft); // the default already
    glyph.SetMargin(-1);
    glyph.SetSpacing(4);
    EXPECT_EQ(changes, 0);
    glyph.SetLayout(TButtonLayout::blGlyphTop);
    glyph.SetMargin(-7);
    EXPECT_EQ(glyph.Margin(), -1) << "below -1 means -1";
    EXPECT_EQ(changes, 1);
    glyph.SetSpacing(-3);
    EXPECT_EQ(glyph.Spacing(), -1);
    glyph.SetMargin(2);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(glyph.Layout(), TButtonLayout::blGlyphTop);
}

TEST(BitBtn, OwnerDrawnButtonPaintsGlyphAndCaption) {
    TStdForm form;
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 120, 32);
    button->SetCaption("Paint");
    TBitmap glyph;
    vktest::FillGlyph(glyph, 16, {clRed, clBlue});
    button->SetGlyph(&glyph);
    EXPECT_EQ(button->NumGlyphs(), 2);
    // The button runs under its own window class but with the owner-draw button style. Painting
    // therefore goes through WM_DRAWITEM, not the system's button drawing.
    EXPECT_EQ(WindowClass(button->Handle()), L"TBitBtn");
    EXPECT_EQ(GetWindowLongW(button->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    Pump();

    TSnapshot shot(*button);
    // LastTextRect is where the most recent paint put the caption. An empty rectangle means the
    // owner-draw paint never ran.
    const TRect text = button->LastTextRect();
    ASSERT_FALSE(text.IsEmpty()) << "the paint came through the reflected WM_DRAWITEM";
    // Glyph left of the caption, the up frame (red) only, its key pixel transparent.
    const TRect glyphArea = Rect(2, 2, text.Left, button->Height() - 2);
    // A 16x16 up frame has 256 pixels, and the one key pixel is left undrawn, hence 255 red
    // pixels.
    EXPECT_EQ(shot.Count(glyphArea, 0xFF0000u), 16 * 16 - 1);
    EXPECT_EQ(shot.Count(glyphArea, 0x0000FFu), 0) << "the down frame is not shown";
    EXPECT_EQ(shot.Count(glyphArea, 0xFF00FFu), 0) << "the transparent colour is not drawn";

    button->SetLayout(TButtonLayout::blGlyphRight);
    TSnapshot right(*button);
    // With the glyph on the right, the caption has to end left of the glyph. Its right edge is
    // expected to stay within 30 pixels right of the face's middle.
    EXPECT_LT(button->LastTextRect().Right, button->Width() / 2 + 30);
    // All 255 red pixels now lie right of the caption.
    EXPECT_EQ(right.Count(Rect(button->LastTextRect().Right, 0, button->Width(), button->Height()), 0xFF0000u),
              16 * 16 - 1);
}

// How many pixels of a frame of a glyph strip are not its transparent colour.
int InkedPixels(TBitmap& glyph, int frame, int size) {
    // A colour value stores red in its low byte, while a 32-bit image pixel keeps red in bits
    // 16-23. Swapping the red and blue bytes turns one into the other, so 0x00FF0080 becomes
    // 0x008000FF.
    const std::uint32_t key = std::uint32_t(ColorToRGB(glyph.TransparentColor()));
    const std::uint32_t keyPixel = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
    // GdiFlush makes GDI finish any drawing still batched, so the pixels read next are current.
    GdiFlush();
    int n = 0;
    for (int y = 0; y < size; ++y) {
        const std::uint32_t* row = glyph.Image().Row32(y);
        // Frame `frame` spans columns frame*size up to (frame+1)*size. The top byte of each pixel
        // is masked off so that only the colour is compared.
        for (int x = frame * size; x < (frame + 1) * size; ++x)
            n += (row[x] & 0xFFFFFFu) != keyPixel;
    }
    return n;
}

TEST(BitBtn, KindsGiveCaptionResultRoleAndGlyph) {
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault, isCancel;
    } cases[] = {
        {TBitBtnKind::bkOK, "OK", mrOk, true, false},         {TBitBtnKind::bkCancel, "Cancel", mrCancel, false, true},
        {TBitBtnKind::bkHelp, "&Help", mrNone, false, false}, {TBitBtnKind::bkYes, "&Yes", mrYes, true, false},
        {TBitBtnKind::bkNo, "&No", mrNo, false, true},        {TBitBtnKind::bkClose, "&Close", mrNone, false, false},
        {TBitBtnKind::bkAbort, "Abort", mrAbort, false, false}, {TBitBtnKind::bkRetry, "&Retry", mrRetry, false, false},
        {TBitBtnKind::bkIgnore, "&Ignore", mrIgnore, false, false}, {TBitBtnKind::bkAll, "&All", mrAll, false, false},
    };
    // Holds each kind's up-frame pixels, in table order, for the pairwise comparison at the end.
    std::vector<std::vector<std::uint32_t>> upFrames;
    for (const Case& c : cases) {
        TBitBtn button(nullptr);
        // Start from the opposite role so the kind has to set and clear both.
        button.SetDefault(!c.isDefault);
        button.SetCancel(!c.isCancel);
        button.SetKind(c.kind);
        EXPECT_EQ(button.Kind(), c.kind) << c.caption;
        EXPECT_EQ(button.Caption(), c.caption);
        EXPECT_EQ(button.ModalResult(), c.result) << c.caption;
        EXPECT_EQ(button.Default(), c.isDefault) << c.caption;
        EXPECT_EQ(button.Cancel(), c.isCancel) << c.caption;
        // Two frames (up, disabled) with a drawing on the key colour.
        TBitmap& glyph = button.Glyph();
        // Each kind glyph is a strip two frames wide, up then disabled, each kKindGlyphSize
        // square.
        ASSERT_EQ(glyph.Width(), 2 * kKindGlyphSize) << c.caption;
        ASSERT_EQ(glyph.Height(), kKindGlyphSize) << c.caption;
        EXPECT_EQ(button.NumGlyphs(), 2) << c.caption;
        EXPECT_EQ(ColorToRGB(glyph.TransparentColor()), clKeyColor) << c.caption;
        // More than 15 inked pixels means a drawing is there. Fewer than all but 15 means the
        // frame is a shape, not a block of one colour.
        const int up = InkedPixels(glyph, 0, kKindGlyphSize), disabled = InkedPixels(glyph, 1, kKindGlyphSize);
        EXPECT_GT(up, 15) << c.caption;
        EXPECT_LT(up, kKindGlyphSize * kKindGlyphSize - 15) << c.caption << ": a shape, not a filled square";
        EXPECT_GT(disabled, 15) << c.caption;
        std::vector<std::uint32_t> frame;
        // Copies only the first kKindGlyphSize pixels of each row, which is the up frame.
        for (int y = 0; y < kKindGlyphSize; ++y)
            frame.insert(frame.end(), glyph.Image().Row32(y), glyph.Image().Row32(y) + kKindGlyphSize);
        upFrames.push_back(frame);
    }
    // Yes shares OK's tick; every other kind has a drawing of its own.
    for (size_t i = 0; i < upFrames.size(); ++i)
        for (size_t j = i + 1; j < upFrames.size(); ++j) {
            // Only the pair OK and Yes should match. OK comes before Yes in the table, so checking
            // that one order is enough because j is always greater than i.
            const bool okAndYes = cases[i].kind == TBitBtnKind::bkOK && cases[j].kind == TBitBtnKind::bkYes;
            EXPECT_EQ(upFrames[i] == upFrames[j], okAndYes) << cases[i].caption << " / " << cases[j].caption;
        }

    TBitBtn custom(nullptr);
    custom.SetCaption("Mine");
    // The custom kind keeps a caption the user set and gives no glyph.
    custom.SetKind(TBitBtnKind::bkCustom);
    EXPECT_EQ(custom.Caption(), "Mine") << "bkCustom changes nothing";
    EXPECT_TRUE(custom.Glyph().Empty());
}

// Each row changes one thing after choosing bkOK. A new caption keeps the kind at bkOK, while a
// new glyph, result, default or cancel role turns it into bkCustom.
TEST(BitBtn, UserChangesAfterAKindKeepTheUsersValue) {
    TBitmap own;
    vktest::FillGlyph(own, 16, {clRed});
    struct Case {
        const char* change;
        std::function<void(TBitBtn&)> apply;
        TBitBtnKind kindAfter;
    } cases[] = {
        {"caption", [](TBitBtn& b) { b.SetCaption("Fine"); }, TBitBtnKind::bkOK},
        {"glyph", [&](TBitBtn& b) { b.SetGlyph(&own); }, TBitBtnKind::bkCustom},
        {"modal result", [](TBitBtn& b) { b.SetModalResult(mrYes); }, TBitBtnKind::bkCustom},
        {"default", [](TBitBtn& b) { b.SetDefault(false); }, TBitBtnKind::bkCustom},
        {"cancel", [](TBitBtn& b) { b.SetCancel(true); }, TBitBtnKind::bkCustom},
    };
    for (const Case& c : cases) {
        TBitBtn button(nullptr);
        button.SetKind(TBitBtnKind::bkOK);
        c.apply(button);
        EXPECT_EQ(button.Kind(), c.kindAfter) << c.change;
        // Whatever was not changed keeps the kind's value.
        const std::string change = c.change;
        EXPECT_EQ(button.Caption(), change == "caption" ? "Fine" : "OK") << c.change;
        EXPECT_EQ(button.ModalResult(), change == "modal result" ? mrYes : mrOk) << c.change;
        // The kind's own glyph is two frames wide, so its width is 2 * kKindGlyphSize, while the
        // user's one-frame glyph is 16 wide.
        EXPECT_EQ(button.Glyph().Width(), change == "glyph" ? 16 : 2 * kKindGlyphSize) << c.change;
    }

    // A caption set by the user survives while the kind stays; the own glyph
    // survives until a kind is chosen again, which brings the kind's glyph back.
    TBitBtn button(nullptr);
    button.SetKind(TBitBtnKind::bkOK);
    button.SetCaption("Fine");
    button.SetGlyph(&own);
    EXPECT_EQ(button.Caption(), "Fine");
    EXPECT_EQ(button.Glyph().Width(), 16);
    // Choosing the same kind again restores the kind's caption and glyph over the user's.
    button.SetKind(TBitBtnKind::bkOK);
    EXPECT_EQ(button.Kind(), TBitBtnKind::bkOK);
    EXPECT_EQ(button.Caption(), "OK");
    EXPECT_EQ(button.Glyph().Width(), 2 * kKindGlyphSize);

    // Switching kinds moves the roles: Cancel is no longer the default button.
    button.SetKind(TBitBtnKind::bkCancel);
    EXPECT_FALSE(button.Default());
    EXPECT_TRUE(button.Cancel());

    // Read from form data: the stored caption wins over the kind's.
    TForm form(nullptr);
    // While the form is loading, a caption set before the kind is kept. The kind still sets the
    // modal result.
    form.BeginLoading();
    auto* loaded = new TBitBtn(&form);
    loaded->SetCaption("Proceed");
    loaded->SetKind(TBitBtnKind::bkYes);
    form.EndLoading();
    EXPECT_EQ(loaded->Caption(), "Proceed");
    EXPECT_EQ(loaded->Kind(), TBitBtnKind::bkYes);
    EXPECT_EQ(loaded->ModalResult(), mrYes);
}

TEST(BitBtn, KindButtonsPressAndPaint) {
    TStdForm form;
    auto* ok = new TBitBtn(&form);
    ok->SetParent(&form);
    ok->SetBounds(10, 10, 90, 30);
    ok->SetKind(TBitBtnKind::bkOK);
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    // Enter goes to the form as a dialog key, and the form presses its default button, which OK
    // became through its kind. The press also gives the form OK's modal result.
    form.Perform(CM_DIALOGKEY, VK_RETURN, 0);
    EXPECT_EQ(clicks, 1) << "Enter presses the default bitmap button";
    EXPECT_EQ(form.ModalResult(), mrOk);

    // The tick is painted left of the caption, in its own green.
    Pump();
    TSnapshot shot(*ok);
    const TRect glyphArea = Rect(2, 2, ok->LastTextRect().Left, ok->Height() - 2);
    // The tick's pixels are 0x008000 in the snapshot's RGB order, and more than 15 of them must
    // appear left of the caption.
    EXPECT_GT(shot.Count(glyphArea, 0x008000u), 15);
    EXPECT_EQ(shot.Count(glyphArea, 0xFF00FFu), 0) << "the key colour is not drawn";

    // Close closes the form it is on.
    auto* close = new TBitBtn(&form);
    close->SetParent(&form);
    close->SetBounds(110, 10, 90, 30);
    close->SetKind(TBitBtnKind::bkClose);
    int closeClicks = 0;
    close->OnClick = [&](TObject*) { ++closeClicks; };
    // Checked first, so that the later invisible form proves the close kind hid it.
    ASSERT_TRUE(form.Visible());
    close->Click();
    EXPECT_EQ(closeClicks, 1);
    EXPECT_FALSE(form.Visible());
}

TEST(BitBtn, HelpAsksTheApplicationForTheButtonsTopic) {
    TStdForm form;
    auto* help = new TBitBtn(&form);
    help->SetParent(&form);
    help->SetKind(TBitBtnKind::bkHelp);
    std::vector<std::string> calls;
    help->OnClick = [&](TObject*) { calls.push_back("click"); };
    // The handler records HELP_CONTEXT requests with their topic number. Any other command is
    // logged as "other".
    Application().OnHelp = [&](unsigned command, std::intptr_t data, bool&) {
        calls.push_back(command == HELP_CONTEXT ? "context " + std::to_string(data) : "other");
        return true;
    };
    struct Case {
        TBitBtnKind kind;
        int context;
        std::vector<std::string> calls;
    } cases[] = {
        {TBitBtnKind::bkHelp, 42, {"click", "context 42"}},
        {TBitBtnKind::bkHelp, 0, {"click"}}, // no topic: nothing to show
        {TBitBtnKind::bkOK, 42, {"click"}},  // only the help kind asks
    };
    // The same button is reused across rows, changing its kind and help context before each click.
    for (const Case& c : cases) {
        calls.clear();
        help->SetKind(c.kind);
        help->SetHelpContext(c.context);
        help->Click();
        EXPECT_EQ(calls, c.calls) << int(c.kind) << " " << c.context;
        if (c.kind == TBitBtnKind::bkHelp) {
            EXPECT_EQ(form.ModalResult(), mrNone) << "help closes no form";
        }
    }
    // With no OnHelp handler, HelpContext reports false.
    Application().OnHelp = nullptr;
    EXPECT_FALSE(Application().HelpContext(42)) << "nobody to show it";
}

TEST(SpeedButton, GroupedButtonsReleaseEachOther) {
    TStdForm form;
    std::vector<TSpeedButton*> buttons;
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TSpeedButton(&form);
        b->SetParent(&form);
        b->SetBounds(10 + i * 30, 10, 25, 25);
        b->SetGroupIndex(1);
        b->OnClick = [&](TObject*) { ++clicks; };
        buttons.push_back(b);
    }
    // Encodes the down state of the three buttons as a string, one '1' or '0' per button, left to
    // right.
    auto downs = [&] {
        std::string s;
        for (auto* b : buttons)
            s += b->Down() ? '1' : '0';
        return s;
    };
    ClickControl(*buttons[1]);
    EXPECT_EQ(downs(), "010");
    EXPECT_EQ(buttons[1]->State(), TButtonState::bsExclusive);
    ClickControl(*buttons[2]);
    EXPECT_EQ(downs(), "001") << "pressing one releases the other";
    EXPECT_EQ(buttons[1]->State(), TButtonState::bsUp);
    // Clicking the only button down in a group without AllowAllUp leaves it down. It still fires
    // OnClick, which is why the count reaches 3.
    ClickControl(*buttons[2]);
    EXPECT_EQ(downs(), "001") << "without AllowAllUp the last one stays down";
    EXPECT_EQ(clicks, 3);

    buttons[0]->SetAllowAllUp(true);
    // AllowAllUp set on one button reaches every button with the same group index, so the last
    // down button can now rise.
    EXPECT_TRUE(buttons[2]->AllowAllUp()) << "the group shares AllowAllUp";
    ClickControl(*buttons[2]);
    EXPECT_EQ(downs(), "000");

    // Setting Down in code releases the others in the group just as a click does.
    buttons[0]->SetDown(true);
    EXPECT_EQ(downs(), "100") << "Down set in code";

    // A lone button does not stay down; a press it releases outside is no click.
    auto* lone = new TSpeedButton(&form);
    lone->SetParent(&form);
    lone->SetBounds(200, 10, 25, 25);
    // A button with no group index cannot stay down, so SetDown(true) leaves it up.
    lone->SetDown(true);
    EXPECT_FALSE(lone->Down());
    clicks = 0;
    lone->OnClick = [&](TObject*) { ++clicks; };
    // The mouse messages go to the form at form coordinates; (210, 20) lies inside the lone
    // button's 200..225 by 10..35 box.
    SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(210, 20));
    EXPECT_EQ(lone->State(), TButtonState::bsDown);
    // Moving to (300, 200), outside the button, raises it while the button is still held.
    // Releasing there gives no click.
    SendMessageW(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
    EXPECT_EQ(lone->State(), TButtonState::bsUp) << "dragged off, it rises";
    SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
    EXPECT_EQ(clicks, 0);
}

TEST(CheckBox, ClicksCycleTheStateAndTheWindowFollows) {
    TStdForm form;
    auto* box = new TCheckBox(&form);
    box->SetParent(&form);
    box->SetCaption("&Check");
    box->SetAllowGrayed(true);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(WindowClass(box->Handle()), L"TCheckBox");
    // With AllowGrayed the state goes unchecked, grayed, checked and back to unchecked, one step
    // per click.
    const TCheckBoxState cycle[] = {TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked, TCheckBoxState::cbUnchecked};
    for (TCheckBoxState expected : cycle) {
        SendMessageW(box->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(box->State(), expected);
        // The control's state and the window's own check state are compared as numbers, so the two
        // must agree after every click.
        EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), LRESULT(expected));
    }
    EXPECT_EQ(clicks, 3);
    box->SetAllowGrayed(false);
    // From unchecked, a single click goes straight to checked once grey is not allowed.
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(box->State(), TCheckBoxState::cbChecked) << "without AllowGrayed grey is skipped";

    box->SetChecked(true);
    // The state was already checked, so SetChecked(true) fires no OnClick and the count stays at
    // the 4 from the clicks above.
    EXPECT_EQ(clicks, 4) << "no change, no click";
    box->SetAlignment(TAlignment::taLeftJustify);
    // The alignment shows up as the BS_LEFTTEXT style bit on the window.
    EXPECT_TRUE(GetWindowLongW(box->Handle(), GWL_STYLE) & BS_LEFTTEXT);
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED) << "the state survives a new window";
    box->SetWordWrap(true);
    EXPECT_TRUE(GetWindowLongW(box->Handle(), GWL_STYLE) & BS_MULTILINE);

    box->SetState(TCheckBoxState::cbUnchecked);
    // Lower-case 'c' matches the 'C' after the '&' in "&Check".
    form.Perform(CM_DIALOGCHAR, 'c', 0);
    EXPECT_TRUE(box->Checked()) << "the accelerator toggles the box";
}

TEST(RadioButton, CheckingOneUnchecksItsSiblingsOnly) {
    TStdForm form;
    auto* group = new TGroupBox(&form);
    group->SetParent(&form);
    auto make = [&](TWinControl* parent, int top) {
        auto* r = new TRadioButton(&form);
        r->SetParent(parent);
        r->SetTop(top);
        return r;
    };
    // a and b share the form as parent. inGroup sits in the group box, a different parent, so it
    // forms a group of its own.
    TRadioButton* a = make(&form, 150);
    TRadioButton* b = make(&form, 170);
    TRadioButton* inGroup = make(group, 30);
    inGroup->SetChecked(true);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    a->SetChecked(true);
    // Clicking b checks it and clears a, in the control and in a's window check state.
    SendMessageW(b->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(SendMessageW(a->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(inGroup->Checked()) << "another parent is another group";
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->TabStop());
    // Only the checked radio button of a group is a tab stop.
    EXPECT_FALSE(a->TabStop()) << "only the checked one is a tab stop";
}

TEST(GroupBox, ChildrenStartBelowTheCaption) {
    TStdForm form;
    auto* group = new TGroupBox(&form);
    group->SetParent(&form);
    group->SetCaption("Group");
    group->SetBounds(10, 10, 200, 120);
    auto* inner = new TCheckBox(&form);
    inner->SetParent(group);
    // Filling the client area puts the check box where the group box's client area starts, below
    // the caption. Hence its top lies between 8 and 30 and its bottom lies inside the box.
    inner->SetAlign(TAlign::alClient);
    EXPECT_GT(inner->Top(), 8);
    EXPECT_LT(inner->Top(), 30);
    EXPECT_LT(inner->Top() + inner->Height(), group->Height());

    // A 20-point caption is taller, so the client area, and the aligned child with it, starts
    // further down.
    group->Font().SetSize(20);
    EXPECT_GT(inner->Top(), 25) << "a larger caption moves the client area down";
    TSnapshot shot(*group);
    // No 0xFF00FF pixel may remain anywhere in the box.
    EXPECT_EQ(shot.Count(Rect(0, 0, group->Width(), group->Height()), 0xFF00FFu), 0) << "the box paints all of itself";
}

TEST(RadioGroup, ItemsColumnsAndIndex) {
    TStdForm form;
    auto* group = new TRadioGroup(&form);
    group->SetParent(&form);
    group->SetBounds(10, 10, 240, 140);
    // Zero columns would leave nothing to divide the items by, so the group stores at least 1.
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 1) << "zero columns become one";
    group->SetItemIndex(0);
    EXPECT_EQ(group->ItemIndex(), -1) << "no items, no index";

    for (const char* s : {"One", "Two", "Three", "Four", "Five"})
        group->Items().Add(s);
    group->SetColumns(2);
    ASSERT_EQ(group->ButtonCount(), 5);
    EXPECT_EQ(group->Buttons(2)->Caption(), "Three");
    // Five items in two columns: three rows, filled top to bottom.
    EXPECT_EQ(group->Buttons(3)->Top(), group->Buttons(0)->Top());
    EXPECT_GT(group->Buttons(3)->Left(), group->Buttons(2)->Left());
    EXPECT_GT(group->Buttons(2)->Top(), group->Buttons(1)->Top());

    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    SendMessageW(group->Buttons(3)->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(group->ItemIndex(), 3);
    EXPECT_EQ(clicks, 1);
    // The handler refuses only index 1, so that click leaves both the index and the window check
    // states as they were.
    group->OnChanging = [](TObject*, int newIndex, bool& allow) { allow = newIndex != 1; };
    SendMessageW(group->Buttons(1)->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(group->ItemIndex(), 3) << "a refused change keeps the index";
    EXPECT_EQ(SendMessageW(group->Buttons(1)->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(group->Buttons(3)->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);

    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), -1) << "out of range means none";
    // With index 4 selected, deleting item 4 leaves four items. The index is expected to become 3,
    // the new last item.
    group->SetItemIndex(4);
    group->Items().Delete(4);
    EXPECT_EQ(group->ItemIndex(), 3) << "the index follows a shrinking list";
    group->Items().Clear();
    EXPECT_EQ(group->ButtonCount(), 0);
    EXPECT_EQ(group->ItemIndex(), -1);
    // Laying out a zero-sized group with no items must not fail on an empty arrangement.
    group->SetBounds(10, 10, 0, 0); // nothing to arrange, nothing to divide
}

} // namespace
