// The library's dialogs: message boxes with each button set, icon, caption
// and place; the colour dialog's pickers, edits and palettes and its result;
// the folder dialog's choice, Cancel and new folders; the string table.
#include "controls/dialogs/sColorDialog.h"
#include "controls/dialogs/sFileDialogs.h"
#include "controls/dialogs/sMessageDialogs.h"
#include "controls/dialogs/sPathDialog.h"
#include "controls/dialogs/vkDialogStrings.h"
#include "controls/buttons/sBitBtn.h"
#include "controls/edits/sCurrEdit.h"
#include "controls/edits/sMaskEdit.h"
#include "controls/panels/sColorsPanel.h"
#include "controls/shell/sShellTreeView.h"
#include "paint/vkColors.h"
#include "skin/win32/sSkinManager.h"

#include "../shell/ShellFixture.h"

using namespace vk;
using namespace vktest;

namespace {

// What a message box shows, read from inside its loop, and the button pressed.
struct TBoxSeen {
    // The box's title bar text and its message text.
    std::string Caption, Text;
    // Stays null when the box has no icon static or the static holds no icon.
    HICON Icon = nullptr;
    // Ids of the visible buttons, in the probe order used by Read rather than screen order.
    std::vector<int> Buttons;
};

// Snapshots a showing system message box.
TBoxSeen Read(HWND box) {
    TBoxSeen seen;
    seen.Caption = WindowCaption(box);
    seen.Text = BoxText(box);
    // The platform's message box keeps its icon in a static control of id 0x440.
    HWND icon = GetDlgItem(box, 0x440);
    seen.Icon = icon ? reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) : nullptr;
    // This order fixes the order of Buttons. That is why the expected rows list Cancel before Yes
    // and Retry.
    for (const int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDHELP})
        if (HWND button = GetDlgItem(box, id); button && IsWindowVisible(button))
            seen.Buttons.push_back(id);
    return seen;
}

// Arms a deferred callback, then calls show, which blocks in the box's modal loop. The callback
// returns false while no system dialog is up; otherwise it reads the box and returns the result of
// pressing the chosen button.
int AnswerBox(const std::function<int()>& show, int press, TBoxSeen& seen) {
    // Created before show runs, so it is armed during the modal loop and ends when AnswerBox
    // returns.
    TLater answer([&] {
        HWND box = ShowingSystemDialog();
        if (!box)
            return false;
        seen = Read(box);
        return PressSystemDialog(press);
    });
    return show();
}

TEST(MessageDialogs, EachButtonSetGivesItsRowAndReturnsThePressedButton) {
    // Each row gives the requested buttons, the ids expected to be visible, and the one to press.
    // Sets without an exact box fall to another: Ignore alone shows Abort, Retry and Ignore, and
    // Cancel alone shows only OK.
    const struct {
        TMsgDlgButtons buttons;
        std::vector<int> shown;
        int press;
    } cases[] = {
        {mbOK, {IDOK}, IDOK},
        {mbOK | mbCancel, {IDOK, IDCANCEL}, IDCANCEL},
        {mbYes | mbNo, {IDYES, IDNO}, IDNO},
        {mbYes | mbNo | mbCancel | mbHelp, {IDCANCEL, IDYES, IDNO, IDHELP}, IDYES},
        {mbAbort | mbRetry | mbIgnore, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {mbIgnore, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY},
        {mbRetry | mbCancel, {IDCANCEL, IDRETRY}, IDRETRY},
        {mbCancel, {IDOK}, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        TBoxSeen seen;
        const int result = AnswerBox(
            [&] { return sTypedMessage("Title", "Question?", TMsgDlgType::mtConfirmation, c.buttons, 0); }, c.press,
            seen);
        // The function returns the id of the button pressed.
        EXPECT_EQ(result, c.press);
        EXPECT_EQ(seen.Buttons, c.shown);
        EXPECT_EQ(seen.Caption, "Title");
        EXPECT_EQ(seen.Text, "Question?");
    }
}

TEST(MessageDialogs, KindsShowTheirIconAndDefaultCaption) {
    const struct {
        TMsgDlgType kind;
        // A stock system icon id; it is null for the custom kind, which shows no icon.
        LPCWSTR icon;
        const char* caption;
    } cases[] = {
        {TMsgDlgType::mtWarning, IDI_EXCLAMATION, "Warning"},   {TMsgDlgType::mtError, IDI_HAND, "Error"},
        {TMsgDlgType::mtInformation, IDI_ASTERISK, "Information"}, {TMsgDlgType::mtConfirmation, IDI_QUESTION, "Confirm"},
        {TMsgDlgType::mtCustom, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        TBoxSeen seen;
        AnswerBox([&] { return sTypedMessage("", "text", c.kind, mbOK, 0); }, IDOK, seen);
        EXPECT_EQ(seen.Caption, c.caption);
        // Presence is compared first so the custom case needs no handle.
        EXPECT_EQ(seen.Icon != nullptr, c.icon != nullptr);
        if (c.icon) {
            // LoadIconW with a null instance returns the shared system icon, so the handles
            // compare equal.
            EXPECT_EQ(seen.Icon, LoadIconW(nullptr, c.icon));
        }
    }
    TBoxSeen seen;
    // These helpers return nothing, so the lambda returns 0 for AnswerBox.
    AnswerBox([] { ShowErrorMessage("broken"); return 0; }, IDOK, seen);
    EXPECT_EQ(seen.Caption, "Error");
    EXPECT_EQ(seen.Icon, LoadIconW(nullptr, IDI_HAND));
    AnswerBox([] { ShowWarningMessage("careful"); return 0; }, IDOK, seen);
    EXPECT_EQ(seen.Caption, "Warning");
    // A plain message has an empty caption, no icon and only OK.
    AnswerBox([] { sShowMessage("plain"); return 0; }, IDOK, seen);
    EXPECT_EQ(seen.Caption, "");
    EXPECT_EQ(seen.Icon, nullptr);
    EXPECT_EQ(seen.Buttons, std::vector<int>{IDOK});
    // A translated table entry is what shows.
    SetDialogString(TvkDialogString::dsError, "Fehler");
    AnswerBox([] { ShowErrorMessage("kaputt"); return 0; }, IDOK, seen);
    // The table is restored before the check so later tests see the defaults even if the check
    // fails.
    RestoreDialogStrings();
    EXPECT_EQ(seen.Caption, "Fehler");
}

TEST(MessageDialogs, ABoxAskedForAPlaceShowsThereAndThePlaceIsForgottenAfter) {
    RECT rect{};
    TvkDialogPosition during;
    {
        // Scoped so the deferred callback ends before the assertions run.
        TLater answer([&] {
            HWND box = ShowingSystemDialog();
            if (!box)
                return false;
            GetWindowRect(box, &rect);
            // The requested position is read while the box is still showing.
            during = RequestedDialogPosition();
            return PressSystemDialog(IDOK);
        });
        sShowMessageAt("here", 70, 90);
    }
    EXPECT_EQ(rect.left, 70);
    EXPECT_EQ(rect.top, 90);
    EXPECT_EQ(during.X, 70);
    EXPECT_EQ(during.Y, 90);
    // Once the call returns, the request reads -1, -1 again.
    EXPECT_EQ(RequestedDialogPosition().X, -1);
    EXPECT_EQ(RequestedDialogPosition().Y, -1);
}

// ---- the colour dialog

class ColorDialogTest : public testing::Test {
protected:
    // A default manager makes Execute show the skinned form; without one the platform dialog runs,
    // as ColorDialogPlatform shows.
    ColorDialogTest() { manager.SetIsDefault(true); }
    // Declared before the dialog, so the manager exists when the dialog is built.
    RoZiroVudediz manager{nullptr};
    TsColorDialog dialog{nullptr};

    // Runs the dialog; act works the form once it shows and returns the button to press.
    bool Run(const std::function<TModalResult(TsColorDialogForm&)>& act) {
        // Filled in by OnFormShow. The deferred callback waits until this form is visible before
        // acting.
        TsColorDialogForm* shown = nullptr;
        dialog.OnFormShow = [&](TsColorDialogForm& form) { shown = &form; };
        TLater answer([&] {
            if (!shown || !shown->Visible())
                return false;
            // The act's answer becomes the modal result, which ends Execute.
            shown->SetModalResult(act(*shown));
            return true;
        });
        return dialog.Execute();
    }
};

TEST_F(ColorDialogTest, ReturnsThePickedColourOnOkAndNothingOnCancel) {
    // TColor is 0x00BBGGRR, so this is red 0x30, green 0x20, blue 0x10.
    dialog.Color = 0x102030;
    int width = 0;
    bool defineEnabled = true;
    EXPECT_TRUE(Run([&](TsColorDialogForm& form) {
        width = form.Width();
        defineEnabled = form.sBitBtn4->Enabled();
        EXPECT_EQ(form.SelectedColor(), 0x102030) << "starts at Color";
        // The hex edit shows red, green and blue in that order.
        EXPECT_EQ(form.sEditHex->Text(), "302010");
        // Typing 12AB34 gives red 0x12, green 0xAB and blue 0x34, which is TColor 0x34AB12.
        form.sEditHex->SetText("12AB34");
        EXPECT_EQ(form.SelectedColor(), 0x34AB12);
        EXPECT_EQ(form.sREdit->Value(), 0x12);
        EXPECT_EQ(form.sGEdit->Value(), 0xAB);
        EXPECT_EQ(form.sBEdit->Value(), 0x34);
        // The decimal edit holds the TColor value itself.
        EXPECT_EQ(form.sEditDecimal->Value(), double(0x34AB12));
        return mrOk;
    }));
    // With default Options the form opens full, 545 wide, and Define colors is disabled.
    EXPECT_EQ(width, 545) << "full open by default";
    EXPECT_FALSE(defineEnabled);
    EXPECT_EQ(dialog.Color, 0x34AB12);

    // Cancel makes Execute return false and leaves Color as it was.
    EXPECT_FALSE(Run([](TsColorDialogForm& form) {
        form.sREdit->SetValue(255);
        return mrCancel;
    }));
    EXPECT_EQ(dialog.Color, 0x34AB12) << "unchanged by Cancel";
}

TEST_F(ColorDialogTest, HueAndSaturationRoundTrip) {
    Run([](TsColorDialogForm& form) {
        // Picked on the field (200 x 190): hue across, saturation down; the
        // colour taken back gives the same hue and saturation.
        const struct {
            int x, y;
        } cases[] = {{111, 76}, {0, 0}, {199, 142}, {67, 0}, {25, 38}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.x);
            form.PickGradientRow(0);
            form.PickInField(c.x, c.y);
            const double hue = form.Hue(), saturation = form.Saturation();
            EXPECT_NEAR(hue, c.x * 360.0 / 200, 1.0);
            EXPECT_NEAR(saturation, 1.0 - c.y / 190.0, 0.001);
            // Row 95 of 190 is the gradient's middle. There the colour is compared with
            // HsvToColor(1.0, saturation, hue) channel by channel, within 2.
            form.PickGradientRow(95);
            const TColor color = form.SelectedColor(), expected = HsvToColor(1.0, saturation, hue);
            // Shifts of 0, 8 and 16 take the red, green and blue bytes.
            for (const int shift : {0, 8, 16})
                EXPECT_NEAR((color >> shift) & 0xFF, (expected >> shift) & 0xFF, 2) << "the base colour at the middle";
            // Going through 0 forces hue and saturation to be recomputed from the colour alone.
            form.SetSelectedColor(0);
            form.SetSelectedColor(color);
            EXPECT_NEAR(form.Hue(), hue, 1.0);
            EXPECT_NEAR(form.Saturation(), saturation, 0.01);
            EXPECT_NEAR(form.sHEdit->Value(), hue, 1.0);
            EXPECT_NEAR(form.sSEdit->Value(), saturation * 100, 1.0);
            // The marker's x is 200 × hue / 360, truncated; a hue of 199.8 gives 111.
            EXPECT_EQ(form.FieldMarker().X, int(200 * form.Hue() / 360.0));
        }
        form.PickGradientRow(0);
        EXPECT_EQ(form.SelectedColor(), 0xFFFFFF) << "the gradient's top";
        form.PickGradientRow(189);
        // At the bottom row the low byte, red, is at most 3.
        EXPECT_LE(form.SelectedColor() & 0xFF, 3) << "its bottom";
        return mrCancel;
    });
}

TEST_F(ColorDialogTest, TypedValuesSetTheColour) {
    // Keys as the user types them into a focused edit, its text selected first.
    const auto type = [](TWinControl& edit, const std::string& text) {
        edit.SetFocus();
        SendMessageW(edit.Handle(), EM_SETSEL, 0, -1);
        for (const char c : text)
            SendMessageW(edit.Handle(), WM_CHAR, WPARAM(c), 0);
    };
    dialog.Color = 0;
    EXPECT_TRUE(Run([&](TsColorDialogForm& form) {
        // Red 128 alone gives 0x000080.
        type(*form.sREdit, "128");
        EXPECT_EQ(form.SelectedColor(), 0x000080);
        // Adding blue 255 gives 0xFF0080.
        type(*form.sBEdit, "255");
        EXPECT_EQ(form.SelectedColor(), 0xFF0080);
        // Hue 120 with full saturation and value is pure green, which is 0x00FF00 in either byte
        // order.
        type(*form.sHEdit, "120");
        type(*form.sSEdit, "100");
        type(*form.sVEdit, "100");
        EXPECT_EQ(form.SelectedColor(), 0x00FF00);
        EXPECT_EQ(form.sEditHex->Text(), "00FF00");
        return mrOk;
    }));
    EXPECT_EQ(dialog.Color, 0x00FF00);
}

TEST_F(ColorDialogTest, CustomColorsFillTheAdditionalPaletteAndComeBack) {
    // White marks an empty custom slot.
    dialog.CustomColors.fill(0xFFFFFF);
    dialog.CustomColors[1] = 0x0000FF;
    // Without options the form opens small, 235 wide, with Define colors enabled.
    dialog.Options = 0;
    int width = 0;
    EXPECT_TRUE(Run([&](TsColorDialogForm& form) {
        width = form.Width();
        EXPECT_TRUE(form.sBitBtn4->Enabled()) << "Define colors while not full open";
        EXPECT_EQ(form.AddPal->ItemColor(1), 0x0000FF);
        // An empty (white) custom slot changes nothing.
        form.SetSelectedColor(0x405060);
        // Slot 3 is still white, so selecting it keeps the current colour.
        form.AddPal->SetItemIndex(3);
        EXPECT_EQ(form.SelectedColor(), 0x405060);
        form.AddPal->SetItemIndex(1);
        EXPECT_EQ(form.SelectedColor(), 0x0000FF);
        // Added to the next free slot while none is selected.
        form.SetSelectedColor(0x00FF00);
        form.AddToCustomColors();
        // Main palette item 8 holds red.
        form.MainPal->SetItemIndex(8);
        EXPECT_EQ(form.SelectedColor(), 0x0000FF) << "the main palette's red";
        return mrOk;
    }));
    EXPECT_EQ(width, 235);
    EXPECT_EQ(dialog.CustomColors[1], COLORREF(0x00FF00)) << "the slot the selection left";
    EXPECT_EQ(dialog.Color, 0x0000FF);
}

TEST(ColorDialogPlatform, WithoutASkinManagerThePlatformDialogRuns) {
    // Requires that no default manager is left over from the skinned dialog tests.
    ASSERT_EQ(DefaultManager(), nullptr);
    TsColorDialog dialog(nullptr);
    dialog.Color = 0x123456;
    bool platform = false;
    // Records whether a system dialog appeared, then presses Cancel on it.
    TLater answer([&] {
        platform = ShowingSystemDialog() != nullptr;
        return PressSystemDialog(IDCANCEL);
    });
    // Cancel makes Execute return false and leaves Color untouched.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(platform);
    EXPECT_EQ(dialog.Color, 0x123456);
}

// ---- the folder dialog

class PathDialogTest : public testing::Test {
protected:
    // The shell tree in the folder dialog needs COM initialised on this thread.
    TComApartment com;
    TTempFolderTree folders;
    TsPathDialog dialog{nullptr};

    // Here the act presses the form's buttons itself instead of returning a result.
    bool Run(const std::function<void(TPathDialogForm&)>& act) {
        TPathDialogForm* shown = nullptr;
        dialog.OnFormShow = [&](TPathDialogForm& form) { shown = &form; };
        TLater answer([&] {
            if (!shown || !shown->Visible())
                return false;
            act(*shown);
            return true;
        });
        return dialog.Execute();
    }
};

TEST_F(PathDialogTest, ReturnsTheChosenFolderAndCancelReturnsNothing) {
    // Root keeps the tree inside the temporary folders.
    dialog.Root = folders.Root();
    dialog.Directory = folders.Path(L"alpha");
    dialog.NoChangeDir = true;
    std::string caption;
    EXPECT_TRUE(Run([&](TPathDialogForm& form) {
        caption = WindowCaption(form.Handle());
        EXPECT_EQ(form.ShellTree->Path(), folders.Path(L"alpha")) << "the start folder is selected";
        EXPECT_TRUE(form.OkButton->Enabled());
        form.ShellTree->SetPath(folders.Path(L"alpha\\inner"));
        // OK closes the dialog with the tree's current path as the result.
        form.OkButton->Click();
    }));
    EXPECT_EQ(caption, "Select directory");
    EXPECT_EQ(dialog.Directory, folders.Path(L"alpha\\inner"));

    dialog.Directory = folders.Path(L"beta");
    EXPECT_FALSE(Run([](TPathDialogForm& form) { form.CancelButton->Click(); }));
    EXPECT_EQ(dialog.Directory, folders.Path(L"beta")) << "Cancel returns nothing";
}

TEST_F(PathDialogTest, CreateMakesTheFirstFreeNewFolderAndStartsNamingIt) {
    dialog.Root = folders.Root();
    dialog.Directory = folders.Path(L"beta");
    // With "New folder1" already present, the first free name is "New folder2".
    CreateDirectoryW(Widen(folders.Path(L"beta\\New folder1")).c_str(), nullptr);
    bool editing = false, staysOpen = false;
    EXPECT_TRUE(Run([&](TPathDialogForm& form) {
        EXPECT_TRUE(form.CreateButton->Visible());
        // CreateFolder makes the folder, selects it and starts in-place naming.
        EXPECT_TRUE(form.CreateFolder());
        EXPECT_EQ(form.ShellTree->Path(), folders.Path(L"beta\\New folder2"));
        editing = form.ShellTree->IsEditing();
        // OK while naming ends the naming and keeps the dialog.
        form.OkButton->Click();
        // The first OK only ends the naming: the modal result stays mrNone.
        staysOpen = form.ModalResult() == mrNone && !form.ShellTree->IsEditing();
        // The second OK closes the dialog with the new folder chosen.
        form.OkButton->Click();
    }));
    EXPECT_TRUE(folders.Exists(L"beta\\New folder2"));
    EXPECT_TRUE(editing);
    EXPECT_TRUE(staysOpen);
    EXPECT_EQ(dialog.Directory, folders.Path(L"beta\\New folder2"));
}

} // namespace
