// Combo edits: the button inside the edit and its glyph, the text area that
// ends where the button starts, the popup placed by the edit and its result
// written back (date and calculator edits with test popups), read-only and
// direct-input rules, the click key, the file and folder dialogs, and the
// date check on leaving.
#include "controls/edits/sComboEdit.h"
#include "controls/edits/sCurrEdit.h"
#include "controls/pickers/sCalcForm.h"
#include "controls/edits/sDateEdit.h"
#include "controls/edits/sFileDirEdit.h"
#include "controls/dialogs/sPathDialog.h"
#include "controls/buttons/sBitBtn.h"

#include "../../vcl/LaterAction.h"
#include "EditSkins.h"
#include "vcl/vclApplication.h"
#include "vcl/vclButton.h"
#include "vcl/vclText.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;
using vktest::ShowingSystemDialog;
using vktest::TLater;

namespace {

// The date edit with a stand-in for the calendar.
class TTestDateEdit : public TsDateEdit {
public:
    using TsDateEdit::TsDateEdit;
    // This counts how often MakeCalendar runs, so the test can show that the popup is built once
    // and then reused.
    int Made = 0;

protected:
    // The override returns a TvkDatePopup bound to this edit, whose Date the test can set
    // directly, and counts each call.
    TvkDatePopup* MakeCalendar() override {
        ++Made;
        return new TvkDatePopup(*this);
    }
};

class TTestCalcEdit : public TsCalcEdit {
public:
    using TsCalcEdit::TsCalcEdit;

protected:
    // The override returns a TvkCalcPopup bound to this edit, so the test sets Value and calls
    // CloseUp itself.
    TvkCalcPopup* MakeCalculator() override { return new TvkCalcPopup(*this); }
};

class ComboEditTest : public TEditFormTest {
protected:
    // The fixture's form is 480 x 300.
    ComboEditTest() : TEditFormTest(480, 300) {}

    template <class T>
    T* Make(int x = 20, int y = 20, int w = 160, int h = 21) {
        auto* edit = new T(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(x, y, w, h);
        edit->HandleNeeded();
        return edit;
    }
    // A press and release at (3, 3) go to the button through Perform, so no real mouse or window
    // position is involved.
    static void Click(TsCustomComboEdit& edit) {
        TsEditButton& button = *edit.Button();
        button.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        button.Perform(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }
};

TEST_F(ComboEditTest, TheButtonSitsRightAndTheTextEndsBeforeIt) {
    struct TCase {
        const char* Name;
        TsCustomComboEdit* Edit;
        int Glyph; // the built-in glyph's width + 2; 0: none shown
    };
    // Each edit sits on its own row, 30 pixels apart. Every kind except the currency edit shows
    // the 18-pixel built-in button.
    const TCase cases[] = {
        {"combo", Make<TsComboEdit>(20, 20), 18},
        {"file", Make<TsFilenameEdit>(20, 50), 18},
        {"folder", Make<TsDirectoryEdit>(20, 80), 18},
        {"date", Make<TsDateEdit>(20, 110), 18},
        {"calculator", Make<TsCalcEdit>(20, 140), 18},
        {"currency", Make<TsCurrencyEdit>(20, 170), 0},
    };
    int textRight = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TsCustomComboEdit& edit = *c.Edit;
        EXPECT_EQ(edit.ButtonWidth(), c.Glyph);
        RECT client{}, text{};
        GetClientRect(edit.Handle(), &client);
        SendMessageW(edit.Handle(), EM_GETRECT, 0, LPARAM(&text));
        // EM_GETRECT returns the edit's formatting rectangle, which must end at or before the
        // button's left edge.
        EXPECT_LE(text.right, client.right - c.Glyph) << "the text stops at the button";
        // The first case's text right edge is kept so it can be compared after the combo edit's
        // button is hidden.
        if (!textRight)
            textRight = text.right;
        if (c.Glyph) {
            EXPECT_EQ(edit.Button()->Left() + edit.Button()->Width(), client.right) << "at the right edge";
            EXPECT_EQ(edit.Button()->Glyph().Width(), 48) << "three 16 x 16 frames of the built-in glyph";
            EXPECT_EQ(edit.Button()->NumGlyphs(), 3);
        }
    }
    // Hidden: no width, no text area lost.
    TsComboEdit& edit = *static_cast<TsComboEdit*>(cases[0].Edit);
    // Hiding the button sets its width to 0, detaches it from the edit and gives its 18 pixels
    // back to the text area.
    edit.SetShowButton(false);
    RECT client{}, text{};
    GetClientRect(edit.Handle(), &client);
    SendMessageW(edit.Handle(), EM_GETRECT, 0, LPARAM(&text));
    EXPECT_EQ(edit.ButtonWidth(), 0);
    EXPECT_EQ(text.right, textRight + 18) << "the button's room goes back to the text";
    EXPECT_EQ(edit.Button()->Parent(), nullptr);
}

TEST_F(ComboEditTest, AClickFiresTheEventUnlessReadOnlyAndTheClickKeyClicks) {
    auto* edit = Make<TsComboEdit>();
    int clicks = 0;
    edit->OnButtonClick = [&](TObject*) { ++clicks; };
    Click(*edit);
    EXPECT_EQ(clicks, 1);
    // A read-only edit ignores the button, so the count stays at 1.
    edit->SetReadOnly(true);
    Click(*edit);
    EXPECT_EQ(clicks, 1) << "read-only: no button action";
    edit->SetReadOnly(false);
    edit->SetFocus();
    // Alt+Down arrives as a system key.
    SendMessageW(edit->Handle(), WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    EXPECT_EQ(clicks, 2) << "the click key";
    SendMessageW(edit->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(clicks, 2) << "Down alone is no click";

    // No direct input: typing is refused, the button still works.
    edit->SetDirectInput(false);
    // Turning direct input off sets ES_READONLY on the window style, yet the button still fires
    // (count 3).
    const LONG_PTR style = GetWindowLongPtrW(edit->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY);
    Click(*edit);
    EXPECT_EQ(clicks, 3);
    // Enter is swallowed rather than breaking the line.
    edit->SetDirectInput(true);
    edit->SetTextValue("one");
    // Enter sent as a character must leave the text unchanged at "one".
    SendMessageW(edit->Handle(), WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(edit->Text(), "one");
}

TEST_F(ComboEditTest, TheDateButtonOpensTheCalendarAndWritesTheChosenDateBack) {
    // Far enough from the screen's left that the right edges can meet.
    auto* edit = Make<TTestDateEdit>(250, 20, 120, 21);
    // The test expects day.month.year with leading zeros, so 5 March 2024 shows as "05.03.2024".
    edit->SetDate(EncodeDate(2024, 3, 5));
    EXPECT_EQ(edit->EditText(), "05.03.2024");
    Click(*edit);
    ASSERT_EQ(edit->Made, 1);
    auto* calendar = dynamic_cast<TvkDatePopup*>(edit->Popup());
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(edit->PopupVisible());
    EXPECT_EQ(calendar->Date, EncodeDate(2024, 3, 5)) << "given the edit's date";
    EXPECT_EQ(calendar->Tag(), -98) << "a window of the library's own";
    RECT where{}, field{};
    GetWindowRect(calendar->Handle(), &where);
    GetWindowRect(edit->Handle(), &field);
    // The calendar opens directly under the edit with the right edges aligned, and measures 197 x
    // 166.
    EXPECT_EQ(where.top, field.bottom) << "under the edit";
    EXPECT_EQ(where.right, field.right) << "right edges together";
    EXPECT_EQ(where.right - where.left, 197);
    EXPECT_EQ(where.bottom - where.top, 166);

    int accepted = 0;
    // The accept event refuses 1 January 2000 and counts each call.
    edit->OnAcceptDate = [&](TObject*, TDateTime& date, bool& accept) {
        ++accepted;
        accept = date != EncodeDate(2000, 1, 1);
    };
    // Setting the calendar's date and calling CloseUp(true) acts as a user's choice. The value is
    // written back only after the accept event allows it.
    calendar->Date = EncodeDate(2025, 12, 31);
    calendar->CloseUp(true);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->Date(), EncodeDate(2025, 12, 31)) << "written back";
    EXPECT_EQ(accepted, 1);

    // A second click hides what the first showed; a refused date changes nothing.
    Click(*edit);
    EXPECT_TRUE(edit->PopupVisible());
    // The second click hides the same popup. Made stays 1 because the calendar is reused, not
    // rebuilt.
    Click(*edit);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->Made, 1) << "made once";
    Click(*edit);
    // 1 January 2000 is refused, so the date stays at 31 December 2025.
    calendar->Date = EncodeDate(2000, 1, 1);
    calendar->CloseUp(true);
    EXPECT_EQ(edit->Date(), EncodeDate(2025, 12, 31));
    // Escape leaves it open no more and keeps the date.
    Click(*edit);
    calendar->Date = EncodeDate(1999, 9, 9);
    // Escape sent to the edit closes the popup without writing 9 September 1999.
    SendMessageW(edit->Handle(), WM_CHAR, VK_ESCAPE, 0);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->Date(), EncodeDate(2025, 12, 31));
    // Today when the edit is empty.
    edit->SetDate(0);
    Click(*edit);
    EXPECT_EQ(calendar->Date, vk::Date());
    calendar->CloseUp(false);

    // Read-only: nothing opens.
    edit->SetReadOnly(true);
    // A read-only edit opens nothing on a click.
    Click(*edit);
    EXPECT_FALSE(edit->PopupVisible());
}

TEST_F(ComboEditTest, TheCalculatorPopupWritesItsValueBack) {
    auto* edit = Make<TTestCalcEdit>();
    edit->SetValue(12.5);
    Click(*edit);
    auto* calculator = dynamic_cast<TvkCalcPopup*>(edit->Popup());
    ASSERT_NE(calculator, nullptr);
    // The calculator starts from the edit's value.
    EXPECT_DOUBLE_EQ(calculator->Value, 12.5);
    calculator->Value = 1234.75;
    calculator->CloseUp(true);
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.75);
    // After CloseUp(true) the focus returns to the edit, which shows the plain value while
    // focused. Once the focus moves away, it shows its display format, here with a space as
    // thousands separator.
    EXPECT_EQ(GetFocus(), edit->Handle()) << "back in the edit";
    EXPECT_EQ(edit->Text(), "1234.75") << "plain while it has the focus";
    elsewhere->SetFocus();
    EXPECT_EQ(edit->Text(), "1 234.75") << "then in its display format";
    // The plain calculator edit drops down the skinned calculator.
    auto* plain = Make<TsCalcEdit>(20, 60);
    Click(*plain);
    // Without the override, the calculator edit drops down a TsCalcForm.
    EXPECT_NE(dynamic_cast<TsCalcForm*>(plain->Popup()), nullptr);
    EXPECT_TRUE(plain->PopupVisible());
}

TEST_F(ComboEditTest, ThePopupGoesWhereTheScreenLeavesRoom) {
    // A fixed 1024 x 768 desktop and a 197 x 166 popup make the placement checks independent of
    // the real screen.
    const TRect desktop = Rect(0, 0, 1024, 768);
    const TSize popup{197, 166};
    struct TCase {
        const char* Name;
        TRect Edit;
        TPopupWindowAlign Align;
        TPoint Expected;
    };
    // First case: left = 420 - 197 = 223 and top = edit bottom = 121. Third case: the edit's
    // bottom is 768, leaving no room below, so top = 747 - 166 = 581 and left = 1024 - 197 = 827.
    // Fourth case: right alignment would give 100 - 197 = -97, so the left edges meet at 10. Fifth
    // case: 900 + 197 = 1097 passes 1024, so left = 1000 - 197 = 803. Last case: left -50 is
    // clamped to 0.
    const TCase cases[] = {
        {"room below, right edges meet", Rect(300, 100, 420, 121), TPopupWindowAlign::pwaRight, {420 - 197, 121}},
        {"room below, left edges meet", Rect(300, 100, 420, 121), TPopupWindowAlign::pwaLeft, {300, 121}},
        {"bottom-right corner: above, right-aligned", Rect(900, 747, 1024, 768), TPopupWindowAlign::pwaRight,
         {1024 - 197, 747 - 166}},
        {"right alignment passes the left edge: left edges", Rect(10, 100, 100, 121), TPopupWindowAlign::pwaRight,
         {10, 121}},
        {"left alignment passes the right edge: right edges", Rect(900, 100, 1000, 121), TPopupWindowAlign::pwaLeft,
         {1000 - 197, 121}},
        {"held inside across", Rect(-50, 100, 100, 121), TPopupWindowAlign::pwaLeft, {0, 121}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRect placed = PlacePopup(c.Edit, popup, desktop, c.Align);
        EXPECT_EQ(placed.Left, c.Expected.X);
        EXPECT_EQ(placed.Top, c.Expected.Y);
        EXPECT_EQ(placed.Width(), 197);
        EXPECT_EQ(placed.Height(), 166);
    }
    // A real edit at the bottom-right corner of the screen.
    const TRect screen = Screen().DesktopRect();
    // The form sits in the real screen's bottom-right corner with the edit at the client's
    // bottom-right, leaving no room below. The right edge is checked against the smaller of the
    // edit's and the screen's right, in case the edit reaches past the screen.
    form->SetBounds(screen.Right - 200, screen.Bottom - 80, 200, 80);
    auto* edit = Make<TTestDateEdit>(0, 0, 120, 21);
    RECT client{};
    GetClientRect(form->Handle(), &client);
    edit->SetBounds(client.right - 120, client.bottom - 21, 120, 21);
    Click(*edit);
    RECT where{}, field{};
    GetWindowRect(edit->Popup()->Handle(), &where);
    GetWindowRect(edit->Handle(), &field);
    EXPECT_EQ(where.bottom, field.top) << "above the edit";
    EXPECT_EQ(where.right, std::min<LONG>(field.right, screen.Right)) << "right-aligned";
}

TEST_F(ComboEditTest, LeavingWithABadDateReportsItAndComesBack) {
    auto* edit = Make<TsDateEdit>();
    // CheckOnExit validates the date when the edit loses focus. The application's exception
    // handler captures the message instead of showing it, and it is cleared again afterwards.
    edit->CheckOnExit = true;
    std::string reported;
    Application().OnException = [&](TObject*, const std::exception* e) { reported = e ? e->what() : ""; };
    edit->SetFocus();
    // 31 February 2024 does not exist. Leaving the edit reports "Invalid Date", the focus comes
    // back to the edit, and reading the date throws EInvalidDate.
    edit->SetTextValue("31.02.2024");
    elsewhere->SetFocus();
    Application().ProcessMessages();
    Application().OnException = nullptr;
    EXPECT_EQ(reported, "Invalid Date");
    EXPECT_EQ(GetFocus(), edit->Handle()) << "the edit takes the focus again";
    EXPECT_THROW(edit->Date(), EInvalidDate);
    // A blank date is no error.
    edit->SetDate(0);
    EXPECT_EQ(edit->Date(), 0);
    // A blank date passes ValidateEdit; the call must simply not throw.
    edit->ValidateEdit();
}

TEST_F(ComboEditTest, AFileNameTheSystemRejectsIsRefused) {
    auto* edit = Make<TsFilenameEdit>();
    edit->SetFileName("C:\\skins\\Walnut.vkz");
    EXPECT_EQ(edit->FileName(), "C:\\skins\\Walnut.vkz");
    // Each name contains a character the system rejects (a pipe, a question mark, a colon after
    // the drive part, a tab). Each must throw and leave the previous file name in place.
    for (const char* bad : {"a|b.txt", "what?.txt", "C:\\x\\y:z", "tab\there"})
        EXPECT_THROW(edit->SetFileName(bad), EInvalidFileName) << bad;
    EXPECT_EQ(edit->FileName(), "C:\\skins\\Walnut.vkz") << "unchanged";
}

// The open dialog's file name field (the explorer-style dialog's combo box).
constexpr int kFileNameField = 1148;

TEST_F(ComboEditTest, TheFileButtonOpensTheDialogPresetFromTheText) {
    auto* edit = Make<TsFilenameEdit>();
    edit->SetTextValue("C:\\windows\\win.ini");
    int before = 0, after = 0;
    edit->OnBeforeDialog = [&](TObject*) { ++before; };
    edit->OnAfterDialog = [&](TObject*) { ++after; };
    std::string preset;
    {
        // The action records the dialog's preset name, which is the file name part of the edit's
        // text, replaces it with system.ini and confirms with OK.
        TLater choose([&] {
            HWND dialog = ShowingSystemDialog();
            if (!dialog)
                return false;
            wchar_t name[MAX_PATH] = {};
            GetDlgItemTextW(dialog, kFileNameField, name, MAX_PATH);
            preset = Narrow(name);
            SetDlgItemTextW(dialog, kFileNameField, L"C:\\windows\\system.ini");
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        Click(*edit);
    }
    EXPECT_EQ(preset, "win.ini") << "the name of the text";
    EXPECT_EQ(edit->FileName(), "C:\\windows\\system.ini");
    // An accepted dialog adds one history entry and fires the before and after events once each.
    EXPECT_EQ(edit->HistoryList().Count(), 1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    {
        // Cancelling the dialog leaves the file name unchanged.
        TLater cancel([] { return vktest::PressSystemDialog(IDCANCEL); });
        Click(*edit);
    }
    EXPECT_EQ(edit->FileName(), "C:\\windows\\system.ini") << "cancelled: unchanged";
}

// A folder dialog that notes where it was asked to start and answers at once.
class TAnsweringFolderDialog : public TFolderDialog {
public:
    // preset_ refers to the edit's Preset field, so the edit must outlive the dialog. MakeDialog
    // only hands the dialog to the edit that holds that field.
    TAnsweringFolderDialog(std::string& preset, std::string answer)
        : TFolderDialog(nullptr), preset_(preset), answer_(std::move(answer)) {}
    // Execute records the directory the edit preset and returns the answer in its place. An empty
    // answer returns false and acts as Cancel.
    bool Execute() override {
        preset_ = Directory;
        Directory = answer_;
        return !answer_.empty();
    }

private:
    std::string& preset_;
    std::string answer_;
};

class TAnsweredFolderEdit : public TsDirectoryEdit {
public:
    using TsDirectoryEdit::TsDirectoryEdit;
    // Preset receives the folder the dialog was started with, and Answer is what the dialog
    // returns.
    std::string Preset, Answer;

protected:
    std::unique_ptr<TFolderDialog> MakeDialog() override {
        return std::make_unique<TAnsweringFolderDialog>(Preset, Answer);
    }
};

TEST_F(ComboEditTest, TheFolderButtonOpensTheFolderDialogPresetFromTheText) {
    // The library's folder dialog, left with Cancel.
    auto* real = Make<TsDirectoryEdit>();
    real->SetTextValue("C:\\windows");
    {
        // The action looks among the screen's forms for a visible TPathDialogForm and presses its
        // Cancel button. It returns false until such a form is showing.
        TLater cancel([] {
            for (int i = 0; i < Screen().FormCount(); ++i)
                if (auto* shown = dynamic_cast<TPathDialogForm*>(Screen().Forms(i)); shown && shown->Visible()) {
                    shown->CancelButton->Click();
                    return true;
                }
            return false;
        });
        Click(*real);
    }
    EXPECT_EQ(real->Text(), "C:\\windows") << "cancelled: unchanged";

    struct TCase {
        const char* Name;
        bool Multiple;
        const char* Text;
        const char* Answer;
        const char* Preset;
        const char* Result;
    };
    // Empty text presets InitialDir. In a list, the last folder presets the dialog and the answer
    // is appended after a ';' unless it is already listed. An empty answer cancels and changes
    // nothing.
    const TCase cases[] = {
        {"one folder", false, "C:\\a", "C:\\b", "C:\\a", "C:\\b"},
        {"empty text: the initial folder", false, "", "C:\\b", "C:\\start", "C:\\b"},
        {"a list: the last one presets, the answer is added", true, "C:\\a;C:\\b", "C:\\c", "C:\\b",
         "C:\\a;C:\\b;C:\\c"},
        {"a list keeps a folder once", true, "C:\\a;C:\\b", "C:\\a", "C:\\b", "C:\\a;C:\\b"},
        {"cancelled", false, "C:\\a", "", "C:\\a", "C:\\a"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* edit = Make<TAnsweredFolderEdit>();
        edit->InitialDir = "C:\\start";
        edit->MultipleDirs = c.Multiple;
        edit->SetTextValue(c.Text);
        edit->Answer = c.Answer;
        Click(*edit);
        EXPECT_EQ(edit->Preset, c.Preset);
        EXPECT_EQ(edit->Text(), c.Result);
        // Each edit is deleted so the next case starts on a form without it.
        delete edit;
    }
}

// Names dropped on a folder edit that keeps several folders.
class TDropTarget : public TsDirectoryEdit {
public:
    using TsDirectoryEdit::TsDirectoryEdit;
    // This exposes the protected TakeDroppedNames, so the test can drop names without real drag
    // and drop.
    void Drop(const std::vector<std::string>& names) { TakeDroppedNames(names); }
};

TEST_F(ComboEditTest, SeveralFoldersAreKeptOnceEach) {
    auto* edit = Make<TDropTarget>();
    edit->MultipleDirs = true;
    // With several folders kept, dropped names are appended with ';' and duplicates are skipped:
    // "C:\a" and then {"C:\b", "C:\a"} give "C:\a;C:\b". With a single folder, a drop replaces the
    // text.
    edit->Drop({"C:\\a"});
    edit->Drop({"C:\\b", "C:\\a"});
    EXPECT_EQ(edit->Text(), "C:\\a;C:\\b");
    edit->MultipleDirs = false;
    edit->Drop({"C:\\c"});
    EXPECT_EQ(edit->Text(), "C:\\c");
}

} // namespace
