// Dialogs: the message form and its plain callers, InputQuery, filter
// strings, and the common dialogs left from a timer.
#include "LaterAction.h"
#include "StdControlsFixture.h"

#include "vcl/vclDialogs.h"
#include "vcl/vclFindDialog.h"
#include "vcl/vclMessageDialogs.h"
#include "vcl/vclText.h"
#include "vcl/vclTimer.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::PressSystemDialog;
using vktest::Pump;
using vktest::ShowingSystemDialog;
using vktest::TLater;
using vktest::TStdForm;

// Collects the direct child controls that are TButton, in the form's control order, which the
// caption checks below rely on.
std::vector<TButton*> ButtonsOf(TWinControl& form) {
    std::vector<TButton*> buttons;
    for (int i = 0; i < form.ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(form.Controls(i)))
            buttons.push_back(b);
    return buttons;
}

// Maps the thread's active window back to the control behind it; nullptr when that window is not
// one of our custom forms.
TCustomForm* ActiveForm() { return dynamic_cast<TCustomForm*>(TWinControl::FindControl(GetActiveWindow())); }

// The active message form, or nullptr while it is not showing yet.
TCustomForm* ShowingMessageForm() {
    TCustomForm* form = ActiveForm();
    // Matching by class name lets the tests find the message form without its type; any other
    // active form counts as not showing.
    return form && std::string(form->ClassName()) == "TMessageForm" ? form : nullptr;
}

TEST(MessageDialog, TheFormHasItsIconTextAndButtons) {
    std::unique_ptr<TCustomForm> form(
        CreateMessageDialog("Save the changes?", TMsgDlgType::mtConfirmation, mbYesNoCancel | mbHelp));
    EXPECT_STREQ(form->ClassName(), "TMessageForm") << "skins find it by this name";
    EXPECT_EQ(form->Caption(), "Confirm");
    const auto buttons = ButtonsOf(*form);
    ASSERT_EQ(buttons.size(), 4u);
    std::vector<std::string> captions;
    for (auto* b : buttons)
        captions.push_back(b->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"&Yes", "&No", "Cancel", "&Help"}));
    // Yes, the first, is the default; Cancel, the third, answers Esc, and No does not.
    EXPECT_TRUE(buttons[0]->Default());
    EXPECT_TRUE(buttons[2]->Cancel());
    EXPECT_FALSE(buttons[1]->Cancel());
    for (auto* b : buttons)
        EXPECT_LE(b->Left() + b->Width(), form->ClientWidth());

    struct Case {
        TMsgDlgType type;
        const char* caption;
    } cases[] = {{TMsgDlgType::mtWarning, "Warning"}, {TMsgDlgType::mtError, "Error"},
                 {TMsgDlgType::mtInformation, "Information"}};
    for (const Case& c : cases) {
        // A button set of 0 still yields one button, and each type gives its own caption.
        std::unique_ptr<TCustomForm> other(CreateMessageDialog("", c.type, 0));
        EXPECT_EQ(other->Caption(), c.caption);
        EXPECT_EQ(ButtonsOf(*other).size(), 1u) << "no buttons asked: OK";
    }
}

TEST(MessageDialog, ButtonsAndKeysGiveTheirResults) {
    TStdForm owner;
    std::string seen;
    // Until the message form is active the lambda returns false without acting; once it is, it
    // clicks No through the button's own window.
    TLater pressNo([&] {
        TCustomForm* form = ShowingMessageForm();
        if (!form)
            return false;
        seen = form->ClassName();
        for (auto* b : ButtonsOf(*form))
            if (b->Caption() == "&No")
                SendMessageW(b->Handle(), BM_CLICK, 0, 0);
        return true;
    });
    EXPECT_EQ(MessageDlg("Continue?", TMsgDlgType::mtConfirmation, mbYes | mbNo), mrNo);
    EXPECT_EQ(seen, "TMessageForm");

    TLater escape([] {
        TCustomForm* form = ShowingMessageForm();
        // Perform's result is nonzero only when the form handled the key, so the lambda reports
        // true just after Esc was taken.
        return form && form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0);
    });
    EXPECT_EQ(MessageDlg("Continue?", TMsgDlgType::mtConfirmation, mbYes | mbNo), mrNo)
        << "without Cancel, Esc answers No";

    TLater enter([] {
        TCustomForm* form = ShowingMessageForm();
        return form && form->Perform(CM_DIALOGKEY, VK_RETURN, 0);
    });
    // ShowMessage gives no result; this line checks only that Enter closes it so the call returns.
    ShowMessage("Done"); // returns once Enter pressed OK
}

TEST(MessageDialog, InputQueryChangesTheValueOnlyOnOk) {
    TStdForm owner;
    std::string value = "old";
    TLater type([] {
        TCustomForm* form = ActiveForm();
        // The query's edit is found by its component name "Value"; it must show the caller's
        // current value.
        auto* edit = form ? dynamic_cast<TEdit*>(form->FindComponent("Value")) : nullptr;
        if (!edit)
            return false;
        EXPECT_EQ(edit->Text(), "old");
        edit->SetText("new");
        form->Perform(CM_DIALOGKEY, VK_RETURN, 0);
        return true;
    });
    // OK via Enter returns true and writes the edit's text back through the reference.
    EXPECT_TRUE(InputQuery("Name", "Your name:", value));
    EXPECT_EQ(value, "new");

    TLater cancel([] {
        TCustomForm* form = ActiveForm();
        auto* edit = form ? dynamic_cast<TEdit*>(form->FindComponent("Value")) : nullptr;
        if (!edit)
            return false;
        edit->SetText("ignored");
        form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0);
        return true;
    });
    // Esc returns false and leaves value as it was, although the edit held "ignored".
    EXPECT_FALSE(InputQuery("Name", "Your name:", value));
    EXPECT_EQ(value, "new");
}

TEST(CommonDialogs, FilterStrings) {
    using namespace std::string_literals;
    // Each case maps a |-separated filter to the system form: description and pattern as NUL-ended
    // strings with one more NUL at the end. The s suffix keeps the embedded NULs in the expected
    // strings. "A|*.a|B" keeps only the complete pair, and a filter with no complete pair becomes
    // a single NUL.
    struct Case {
        const char* filter;
        std::wstring expected;
    } cases[] = {
        {"", L"\0"s},
        {"Text files|*.txt|All files|*.*", L"Text files\0*.txt\0All files\0*.*\0\0"s},
        {"Lonely", L"\0"s},
        {"Broken|", L"\0"s},
        {"A|*.a|B", L"A\0*.a\0\0"s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemFilter(c.filter), c.expected) << c.filter;
}

TEST(CommonDialogs, ExecuteReportsAcceptAndCancel) {
    TStdForm owner;
    TColorDialog colour(nullptr);
    // Red is the starting colour; OK pressed at once must give it back unchanged.
    colour.Color = clRed;
    int shown = 0, closed = 0;
    colour.OnShow = [&](TObject*) { ++shown; };
    colour.OnClose = [&](TObject*) { ++closed; };
    {
        // Each TLater lives only in its own block, so the next Execute is answered by a new
        // action.
        TLater ok([] { return PressSystemDialog(IDOK); });
        EXPECT_TRUE(colour.Execute());
        EXPECT_EQ(colour.Color, clRed) << "accepted as it started";
    }
    {
        TLater cancel([] { return PressSystemDialog(IDCANCEL); });
        EXPECT_FALSE(colour.Execute());
    }
    // OnShow and OnClose fire once per Execute, for OK and Cancel alike.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(closed, 2);

    TOpenDialog open(nullptr);
    open.Filter = "All files|*.*";
    open.FileName = "unchanged.txt";
    {
        TLater cancel([] { return PressSystemDialog(IDCANCEL); });
        EXPECT_FALSE(open.Execute());
    }
    EXPECT_EQ(open.FileName, "unchanged.txt") << "a cancelled dialog changes nothing";
    EXPECT_EQ(open.Files().Count(), 0);
}


std::wstring ComboItem(HWND combo, int index) {
    // CB_GETLBTEXTLEN gives the length without the terminator, or a negative error for a bad
    // index; both that and zero give an empty string.
    const int length = int(SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(index), 0));
    if (length <= 0)
        return {};
    // One extra character holds the terminator CB_GETLBTEXT writes, and the resize then drops it:
    // "Bold" needs 5 wide characters and ends with size 4.
    std::wstring text(std::size_t(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, WPARAM(index), LPARAM(text.data()));
    text.resize(std::size_t(length));
    return text;
}

// Picks an item of a combo box of a dialog as the user would, with the notice the dialog acts on.
void PickComboItem(HWND dialog, int id, int index) {
    HWND combo = GetDlgItem(dialog, id);
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a
    // user's pick would cause is sent by hand.
    SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo));
}

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM faces) {
    // Keeps TrueType faces whose names do not start with '@'; returning 1 keeps the enumeration
    // going.
    if ((type & TRUETYPE_FONTTYPE) && font->lfFaceName[0] != L'@')
        reinterpret_cast<std::vector<std::string>*>(faces)->push_back(Narrow(font->lfFaceName));
    return 1;
}

// The screen's TrueType faces, sorted, each once.
std::vector<std::string> TrueTypeFaces() {
    std::vector<std::string> faces;
    HDC screen = GetDC(nullptr);
    LOGFONTW all{};
    // DEFAULT_CHARSET with an empty face name lists every face in every character set, so one face
    // can arrive several times; the sort and unique below leave one of each.
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(screen, &all, &CollectFace, LPARAM(&faces), 0);
    ReleaseDC(nullptr, screen);
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

constexpr int kFaceCombo = 0x470, kStyleCombo = 0x471, kSizeCombo = 0x472; // the font dialog's lists

TEST(FontDialog, TheFontChosenComesBackAndCancelKeepsIt) {
    TStdForm owner;
    // Start on an installed face the dialog would not show first: the last of them.
    const std::vector<std::string> installed = TrueTypeFaces();
    // At least two faces are needed: one to start on and another to pick.
    ASSERT_GE(installed.size(), 2u);
    // The last face in sorted order, so the dialog's starting selection shows it was really given
    // the font.
    const std::string givenFace = installed.back();
    TFontDialog dialog(nullptr);
    dialog.Font().SetName(givenFace);
    dialog.Font().SetSize(10);
    int shown = 0, closed = 0;
    dialog.OnShow = [&](TObject*) { ++shown; };
    dialog.OnClose = [&](TObject*) { ++closed; };

    std::string chosenFace, startFace;
    bool startedAsGiven = false;
    {
        TLater choose([&] {
            HWND box = ShowingSystemDialog();
            if (!box)
                return false;
            HWND faces = GetDlgItem(box, kFaceCombo);
            // The dialog starts on the font it was given.
            wchar_t current[LF_FACESIZE] = {};
            // The face combo's edit text is the face the dialog selected on opening.
            GetWindowTextW(faces, current, LF_FACESIZE);
            startedAsGiven = Narrow(current) == givenFace;
            startFace = Narrow(current);
            // Another face, 14 points, bold.
            const int count = int(SendMessageW(faces, CB_GETCOUNT, 0, 0));
            int pick = 0;
            // Walks from the top past the current face and any '@' face, stopping at the last item
            // at worst; with the current face at 0 and an ordinary face at 1, pick ends at 1.
            while (pick + 1 < count && (ComboItem(faces, pick) == current || ComboItem(faces, pick)[0] == L'@'))
                ++pick;
            chosenFace = Narrow(ComboItem(faces, pick));
            PickComboItem(box, kFaceCombo, pick);
            HWND sizes = GetDlgItem(box, kSizeCombo);
            // Index -1 searches the whole list; if no "14" entry exists, no size is picked and the
            // size check below fails.
            const int size14 = int(SendMessageW(sizes, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(L"14")));
            if (size14 >= 0)
                PickComboItem(box, kSizeCombo, size14);
            HWND styles = GetDlgItem(box, kStyleCombo);
            // Picks "Bold" only if the style list offers it under that exact name.
            for (int i = 0; i < int(SendMessageW(styles, CB_GETCOUNT, 0, 0)); ++i)
                if (ComboItem(styles, i) == L"Bold")
                    PickComboItem(box, kStyleCombo, i);
            // Posted rather than sent, so the dialog handles OK from its own message loop after
            // this lambda returns.
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(box, IDOK)));
            return true;
        });
        ASSERT_TRUE(dialog.Execute());
    }
    EXPECT_TRUE(startedAsGiven) << startFace;
    ASSERT_FALSE(chosenFace.empty());
    EXPECT_EQ(dialog.Font().Name(), chosenFace);
    EXPECT_EQ(dialog.Font().Size(), 14);
    EXPECT_EQ(dialog.Font().Style() & fsBold, fsBold);

    {
        TLater cancel([] { return PressSystemDialog(IDCANCEL); });
        EXPECT_FALSE(dialog.Execute());
    }
    EXPECT_EQ(dialog.Font().Name(), chosenFace) << "a cancelled dialog changes nothing";
    EXPECT_EQ(dialog.Font().Size(), 14);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(closed, 2);
}

// A path as the shell hands it back, for comparing: no trailing separator, one case.
std::string Comparable(std::string path) {
    // Strips every trailing backslash and lowercases byte by byte; the unsigned char cast keeps
    // tolower defined for bytes above 127, so "C:\Temp\" becomes "c:\temp".
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    std::transform(path.begin(), path.end(), path.begin(), [](char c) { return char(std::tolower((unsigned char)c)); });
    return path;
}

TEST(FolderDialog, StartsInDirectoryAndReturnsTheFolderChosen) {
    TStdForm owner;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::string base = Comparable(Narrow(temp));
    // base has no trailing backslash after Comparable, so exactly one separator is added here.
    const std::string child = base + "\\vk_folder_choice";
    // The result is not checked, so a folder left from an earlier run is used as it is.
    CreateDirectoryW(Widen(child).c_str(), nullptr);

    TFolderDialog dialog(nullptr);
    dialog.Directory = base;
    {
        // OK at once: the folder it started in.
        TLater ok([] { return PressSystemDialog(IDOK); });
        ASSERT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(Comparable(dialog.Directory), base);
    {
        TLater choose([&] {
            HWND box = ShowingSystemDialog();
            if (!box)
                return false;
            // TRUE tells the browse dialog that lParam is a path; the temporary wide string lives
            // until the synchronous send returns.
            SendMessageW(box, BFFM_SETSELECTIONW, TRUE, LPARAM(Widen(child).c_str()));
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(box, IDOK)));
            return true;
        });
        ASSERT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(Comparable(dialog.Directory), child);
    {
        TLater cancel([] { return PressSystemDialog(IDCANCEL); });
        EXPECT_FALSE(dialog.Execute());
    }
    EXPECT_EQ(Comparable(dialog.Directory), child) << "a cancelled dialog changes nothing";
    RemoveDirectoryW(Widen(child).c_str());
}

} // namespace

namespace {

using namespace vk;

// The replace dialog is modeless: Execute returns as soon as it shows, and the window stays open
// for the commands sent below.
TEST(FindDialog, FindNextReplaceAndCloseReachTheEvents) {
    vktest::TStdForm owner;
    TReplaceDialog dialog(nullptr);
    dialog.FindText = "old";
    std::vector<std::string> log;
    dialog.OnFind = [&](TObject*) { log.push_back("find " + dialog.FindText); };
    dialog.OnReplace = [&](TObject*) {
        log.push_back(std::string(dialog.Options & frReplaceAll ? "replace all " : "replace ") + dialog.ReplaceText);
    };
    dialog.OnClose = [&](TObject*) { log.push_back("close"); };
    ASSERT_TRUE(dialog.Execute());
    HWND window = dialog.Handle();
    ASSERT_TRUE(IsWindowVisible(window));
    wchar_t text[32] = {};
    GetDlgItemTextW(window, 0x480, text, 32);
    EXPECT_EQ(std::wstring(text), L"old") << "the dialog starts with FindText";
    // Sets the find and replace fields before the commands; the expected log shows the events read
    // them back through FindText and ReplaceText.
    SetDlgItemTextW(window, 0x480, L"needle");
    SetDlgItemTextW(window, 0x481, L"pin");
    // Commands go in the order the expected log lists: find, replace, replace all.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(0x400, BN_CLICKED), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(0x401, BN_CLICKED), 0);
    EXPECT_TRUE(dialog.Execute()) << "a second Execute only brings it forward";
    EXPECT_EQ(dialog.Handle(), window);
    // Cancel closes the dialog, which logs "close" and leaves no handle.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"find needle", "replace pin", "replace all pin", "close"}));
    EXPECT_EQ(dialog.Handle(), nullptr);
}

} // namespace

namespace {

using namespace vk;

// Posts Cancel to every visible standard dialog box (class "#32770") of the thread; returning TRUE
// continues the enumeration over all its windows.
BOOL CALLBACK CancelSystemDialogs(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window))
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
}

TEST(PrintDialog, ACancelledDialogLeavesTheSettings) {
    vktest::TStdForm owner;
    // Runs once with a plain print dialog and once with a printer setup dialog, both held as
    // TPrintDialog.
    for (bool setup : {false, true}) {
        std::unique_ptr<TPrintDialog> dialog(setup ? new TPrinterSetupDialog(nullptr) : new TPrintDialog(nullptr));
        dialog->Copies = 3;
        dialog->FromPage = 2;
        int closed = 0;
        dialog->OnClose = [&](TObject*) { ++closed; };
        // Whatever the system shows (the dialog, or word that there is no
        // printer) is cancelled; the timer goes with this scope.
        TTimer cancel(nullptr);
        // Every 60 ms while Execute waits, the timer cancels any dialog box on the thread,
        // whichever one the system chose to show.
        cancel.SetInterval(60);
        cancel.SetOnTimer([](TObject*) { EnumThreadWindows(GetCurrentThreadId(), &CancelSystemDialogs, 0); });
        cancel.SetEnabled(true);
        EXPECT_FALSE(dialog->Execute()) << setup;
        // One OnClose per Execute, and Copies and FromPage keep the values set before it.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(dialog->Copies, 3);
        EXPECT_EQ(dialog->FromPage, 2);
    }
}

} // namespace
