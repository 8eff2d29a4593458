// Spin, time and numeric edits: the bounds, characters and exit rules as
// tables, and the controls stepping by Increment from the buttons (the
// 400 ms / 100 ms repeat run step by step), the arrow keys and the wheel;
// typed characters through the window; the currency edit's formats.
#include "controls/edits/sCurrEdit.h"
#include "controls/edits/sSpinEdit.h"

#include "EditSkins.h"
#include "vcl/vclApplication.h"
#include "vcl/vclButton.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vk;
using namespace vk::test;

namespace {

// ------------------------------------------------------------------ the rules

TEST(SpinRules, ValuesAreHeldToTheBounds) {
    // Long long values so the same table can use bounds outside the int range.
    struct TCase {
        long long Value, Min, Max, Expected;
    };
    // In {3, 5, 0, 5} the MaxValue of 0 sets no upper bound, yet MinValue 5 still raises 3 to 5.
    const TCase cases[] = {
        {1000, 5, 0, 1000}, // a MaxValue of 0 sets no upper bound
        {3, 5, 0, 5},       {-7, 0, 0, -7}, // both 0: no bound at all
        {12, 0, 10, 10},    {-1, 0, 10, 0}, {7, 0, 10, 7}, {-20, -10, -5, -10}, {0, -10, -5, -5},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ClampSpinValue(c.Value, c.Min, c.Max), c.Expected) << c.Value << " in " << c.Min << ".." << c.Max;
    // The floating-point overload follows the same rule: 2.5 below a MinValue of 3 with MaxValue 0
    // becomes 3.
    EXPECT_DOUBLE_EQ(ClampSpinValue(2.5, 3.0, 0.0), 3.0);
}

TEST(SpinRules, TypedCharacters) {
    struct TCase {
        char C;
        const char* Text;
        int Caret;
        bool EditorEnabled, Negative;
        int Decimals;
        TCharVerdict Expected;
    };
    using V = TCharVerdict;
    // Each case is the character typed, the text before it, the caret position, whether the editor
    // is on, whether a minus is allowed, and the decimal places.
    const TCase cases[] = {
        {'5', "12", 2, true, true, 0, V::Accept},
        {'5', "12", 2, false, true, 0, V::Reject},   // the editor is off
        {'-', "12", 0, true, true, 0, V::Accept},
        {'-', "12", 1, true, true, 0, V::Reject},    // only at the start
        {'-', "-12", 0, true, true, 0, V::Reject},   // one sign
        {'-', "12", 0, true, false, 0, V::Reject},   // MinValue above 0
        {'a', "12", 2, true, true, 0, V::Reject},
        {'.', "12", 2, true, true, 0, V::Reject},    // no decimals in an integer
        {'.', "12", 2, true, true, 2, V::Accept},
        {',', "1.2", 3, true, true, 2, V::Reject},   // one separator
        {'\r', "12", 2, true, true, 0, V::Remove},   // Enter is removed
        {'\b', "12", 2, true, true, 0, V::Accept},   // control characters pass
        {'\x03', "12", 2, false, true, 0, V::Accept},
    };
    for (const TCase& c : cases) {
        const std::string text = c.Text;
        EXPECT_EQ(SpinCharVerdict(c.C, TSpinCharContext{text, c.Caret, c.EditorEnabled, c.Negative, c.Decimals}),
                  c.Expected)
            << "'" << c.C << "' into \"" << c.Text << "\" at " << c.Caret;
    }
}

TEST(SpinRules, TheTextIsTidiedOnExit) {
    struct TCase {
        const char* Text;
        long long Min, Max;
        const char* Expected;
    };
    // Text that reads as no number, such as "" or "abc", is left as it is; "150" in 0..100 becomes
    // "100" and "3" with MinValue 5 becomes "5".
    const TCase cases[] = {
        {"-0", 0, 0, "0"}, {"150", 0, 100, "100"}, {"-5", 0, 100, "0"}, {"42", 0, 100, "42"},
        {"", 0, 100, ""},  {"abc", 0, 100, "abc"}, {"3", 5, 0, "5"},   {"1000", 5, 0, "1000"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SpinTextOnExit(c.Text, c.Min, c.Max), c.Expected) << c.Text;
    // Twenty digits exceed the long long range of about 9.22e18, so no value is returned.
    EXPECT_FALSE(SpinNumberOf("99999999999999999999").has_value()) << "too long is no number";
    // Surrounding spaces are allowed around the number.
    EXPECT_EQ(SpinNumberOf(" 17 ").value_or(0), 17);
}

TEST(TimeRules, StepsCarryBorrowAndWrap) {
    struct TCase {
        TTimeParts From;
        TTimePart Part;
        int Delta;
        bool Use12;
        TTimeParts Expected;
    };
    using P = TTimePart;
    // Seconds and minutes carry into the next part and borrow from it; in 12-hour mode hours run 0
    // to 11, so 11 + 1 gives 0 and 0 - 1 gives 11.
    const TCase cases[] = {
        {{23, 59, 59}, P::tpSecond, +1, false, {0, 0, 0}},
        {{0, 0, 0}, P::tpSecond, -1, false, {23, 59, 59}},
        {{10, 59, 0}, P::tpMinute, +1, false, {11, 0, 0}},
        {{10, 0, 30}, P::tpMinute, -1, false, {9, 59, 30}},
        {{23, 0, 0}, P::tpHour, +1, false, {0, 0, 0}},
        {{11, 0, 0}, P::tpHour, +1, true, {0, 0, 0}},
        {{0, 0, 0}, P::tpHour, -1, true, {11, 0, 0}},
        {{5, 30, 15}, P::tpSecond, +1, false, {5, 30, 16}},
    };
    for (const TCase& c : cases) {
        const TTimeParts got = StepTime(c.From, c.Part, c.Delta, c.Use12);
        EXPECT_EQ(got, c.Expected) << TimeText(c.From, true) << " -> " << TimeText(got, true);
    }
    // Caret positions 0 to 2 of "HH:MM:SS" belong to the hours, 3 to the minutes and 6 to the
    // seconds.
    EXPECT_EQ(TimePartAt(0, true), P::tpHour);
    EXPECT_EQ(TimePartAt(2, true), P::tpHour);
    EXPECT_EQ(TimePartAt(3, true), P::tpMinute);
    EXPECT_EQ(TimePartAt(6, true), P::tpSecond);
    // Without seconds, position 7 still counts as the minutes.
    EXPECT_EQ(TimePartAt(7, false), P::tpMinute);
    EXPECT_EQ(TimeText({7, 5, 3}, true), "07:05:03");
    EXPECT_EQ(TimeText({7, 5, 3}, false), "07:05");
    EXPECT_EQ(TimeOfText("12:34:56"), (TTimeParts{12, 34, 56}));
    EXPECT_EQ(TimeOfText(""), (TTimeParts{0, 0, 0}));
    // Hours of 99 are held to 23 and the unreadable "x" reads as 0.
    EXPECT_EQ(TimeOfText("99:x:5"), (TTimeParts{23, 0, 5})) << "held to the day, unreadable parts 0";
}

TEST(NumberRules, CharactersFormatsAndBounds) {
    struct TCharCase {
        char C;
        const char* Text;
        int SelStart, SelLength, Decimals;
        bool Negative;
        TCharVerdict Expected;
    };
    using V = TCharVerdict;
    // '.' into "1234" at 1 would leave "234" after it, three decimals against a limit of 2, so it
    // is refused; at 2 only "34" follows and it passes.
    const TCharCase chars[] = {
        {'7', "12.3", 4, 0, 2, true, V::Accept},
        {'7', "12.34", 5, 0, 2, true, V::Reject},  // no third decimal
        {'7', "12.34", 4, 1, 2, true, V::Accept},  // replaces the selected one
        {'7', "12.34", 1, 0, 2, true, V::Accept},  // the integer part grows
        {'.', "1234", 1, 0, 2, true, V::Reject},   // would leave three decimals
        {'.', "1234", 2, 0, 2, true, V::Accept},
        {',', "12", 2, 0, 2, true, V::Accept},     // either separator types it
        {'.', "12", 2, 0, 0, true, V::Reject},     // no decimal places
        {'-', "12", 0, 0, 2, true, V::Accept},
        {'-', "12", 0, 0, 2, false, V::Reject},
        {'x', "12", 2, 0, 2, true, V::Reject},
        {'\r', "12", 2, 0, 2, true, V::Remove},
    };
    for (const TCharCase& c : chars) {
        const std::string text = c.Text;
        // The last argument is the decimal separator the text uses.
        EXPECT_EQ(NumCharVerdict(c.C, TNumCharContext{text, c.SelStart, c.SelLength, c.Decimals, c.Negative, '.'}),
                  c.Expected)
            << "'" << c.C << "' into \"" << c.Text << "\" at " << c.SelStart;
    }
    // Three sections, positive, negative and zero, with spaces between the digit groups.
    const std::string format = "### ### ##0.00;-### ### ##0.00;0";
    struct TFormatCase {
        double Value;
        const char* Format;
        int Decimals;
        const char* Expected;
    };
    // 0 takes the zero section "0"; 0.5 gives "0.50" because "##0" forces a digit before the
    // point; an empty format falls back to the decimal count, rounding 3.14159 to "3.142".
    const TFormatCase formats[] = {
        {1234567.891, format.c_str(), 2, "1 234 567.89"},
        {-1234.5, format.c_str(), 2, "-1 234.50"},
        {0, format.c_str(), 2, "0"},
        {0.5, format.c_str(), 2, "0.50"},
        {12.5, "#,##0.###", 2, "12.5"},
        {1234.5, "#,##0.00 $", 2, "1,234.50 $"},
        {3.14159, "", 3, "3.142"},
        {-2, "", 0, "-2"},
    };
    for (const TFormatCase& c : formats)
        EXPECT_EQ(FormatNumber(c.Value, c.Format, c.Decimals), c.Expected) << c.Value << " in " << c.Format;
    EXPECT_DOUBLE_EQ(NumberOf("-1 234.50").value_or(0), -1234.5);
    EXPECT_DOUBLE_EQ(NumberOf("3,5").value_or(0), 3.5);
    EXPECT_FALSE(NumberOf("1.2.3").has_value());
    EXPECT_FALSE(NumberOf("").has_value());
    EXPECT_DOUBLE_EQ(ClampNumber(150, 0, 100), 100);
    // Bounds of 0 and 0 hold nothing, so -150 passes through unchanged.
    EXPECT_DOUBLE_EQ(ClampNumber(-150, 0, 0), -150) << "equal bounds set none";
}

// ------------------------------------------------------------------ the controls

class SpinEditTest : public testing::Test {
protected:
    TEditSkins skins;
    std::unique_ptr<TForm> form;
    TButton* elsewhere = nullptr;

    // FadingDisabled is a global, set for each test and cleared in TearDown.
    void SetUp() override {
        FadingDisabled = true;
        // The unique_ptr deletes the form even though the application is its owner.
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 400, 240);
        elsewhere = new TButton(form.get());
        elsewhere->SetParent(form.get());
        elsewhere->SetBounds(300, 180, 80, 26);
        // The form is shown so the controls can take focus and receive keyboard messages.
        form->Show();
    }
    void TearDown() override {
        // The form and its controls go before FadingDisabled is cleared, so they are destroyed
        // while fading is still off.
        form.reset();
        FadingDisabled = false;
    }
    template <class T>
    T* Make() {
        auto* edit = new T(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(20, 20, 120, 24);
        // Creates the window at once, so messages sent straight to Handle() reach a real control.
        edit->HandleNeeded();
        return edit;
    }
    static void Type(TWinControl& edit, const std::string& keys) {
        for (char c : keys)
            SendMessageW(edit.Handle(), WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 0);
    }
    // Sends only WM_KEYDOWN, which is what the steps below react to; no WM_KEYUP follows.
    static void Key(TWinControl& edit, WPARAM key) { SendMessageW(edit.Handle(), WM_KEYDOWN, key, 0); }
    static void Wheel(TWinControl& edit, int delta) {
        // The wheel delta goes into the high word of wParam as a signed short, with no key flags
        // in the low word.
        SendMessageW(edit.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(delta))), 0);
    }
};

TEST_F(SpinEditTest, TheButtonsLieAtTheRightAndTheTextBeforeThem) {
    auto* edit = Make<TsSpinEdit>();
    TsSpinButton* pair = edit->Button();
    // The button pair ends 4 pixels inside the right edge: 120 - 18 - 4 = 98, and it is 24 - 4 =
    // 20 high, split into two halves of 10.
    EXPECT_EQ(pair->Left(), 120 - 18 - 4);
    EXPECT_EQ(pair->Top(), 0);
    EXPECT_EQ(pair->Width(), 18);
    EXPECT_EQ(pair->Height(), 24 - 4);
    EXPECT_EQ(pair->UpButton()->Height(), 10) << "the upper half";
    EXPECT_EQ(pair->DownButton()->Top(), 10);
    EXPECT_EQ(pair->DownButton()->Height(), 10);
    RECT text{};
    SendMessageW(edit->Handle(), EM_GETRECT, 0, LPARAM(&text));
    // The formatting rectangle's right edge stays at or before 99, so typed text stops short of
    // the buttons.
    EXPECT_LE(text.right, 120 - 18 - 3);
    EXPECT_EQ(pair->UpButton()->SkinData()->SkinSection(), "SPEEDBUTTON_SMALL");
}

TEST_F(SpinEditTest, StepsByIncrementFromButtonsKeysAndWheel) {
    auto* edit = Make<TsSpinEdit>();
    edit->Increment = 5;
    edit->MinValue = 0;
    edit->MaxValue = 100;
    edit->SetValue(50);
    edit->SetFocus();
    Key(*edit, VK_UP);
    EXPECT_EQ(edit->Value(), 55);
    Key(*edit, VK_DOWN);
    Key(*edit, VK_DOWN);
    EXPECT_EQ(edit->Value(), 45);
    // Two notches give two increments: 45 + 2 × 5 = 55.
    Wheel(*edit, 2 * WHEEL_DELTA);
    EXPECT_EQ(edit->Value(), 55) << "two notches, two increments";
    Wheel(*edit, -WHEEL_DELTA);
    EXPECT_EQ(edit->Value(), 50);
    edit->SetValue(98);
    Key(*edit, VK_UP);
    // 98 + 5 = 103 is held to 100.
    EXPECT_EQ(edit->Value(), 100) << "held to MaxValue";

    // A held up button: a step on release, and repeats that wait 400 ms, then 100 ms.
    edit->SetValue(10);
    spin::TsTimerSpeedButton& up = *edit->Button()->UpButton();
    // Pressing starts the repeat timer at its first, longer interval without stepping yet.
    up.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ASSERT_TRUE(up.Repeating());
    EXPECT_EQ(up.RepeatInterval(), TsRepeatingSpeedButton::kFirstRepeat);
    EXPECT_EQ(edit->Value(), 10) << "nothing before the first repeat";
    // Fires the repeat step at once instead of waiting for the timer.
    up.RepeatNow();
    EXPECT_EQ(edit->Value(), 15);
    EXPECT_EQ(up.RepeatInterval(), TsRepeatingSpeedButton::kNextRepeat);
    up.RepeatNow();
    EXPECT_EQ(edit->Value(), 20);
    up.Perform(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_FALSE(up.Repeating());
    // Releasing adds one more step, 20 + 5 = 25, and stops the timer.
    EXPECT_EQ(edit->Value(), 25) << "and the release's click";
    up.RepeatNow();
    EXPECT_EQ(edit->Value(), 25) << "released: no more repeats";

    // The handlers replace the step; read-only steps nothing.
    int ups = 0;
    // With a handler set the up key calls it in place of the step, so the value stays at 25.
    edit->OnUpClick = [&](TObject*) { ++ups; };
    Key(*edit, VK_UP);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(edit->Value(), 25);
    edit->OnUpClick = nullptr;
    edit->SetReadOnly(true);
    Key(*edit, VK_UP);
    Wheel(*edit, WHEEL_DELTA);
    EXPECT_EQ(edit->Value(), 25);
}

TEST_F(SpinEditTest, TypedTextFollowsTheCharacterAndExitRules) {
    struct TCase {
        const char* Name;
        long long Min, Max;
        bool EditorEnabled;
        const char* Typed;
        const char* Shown;    // while typing
        const char* AfterExit;
    };
    // A refused minus leaves "3" on the screen, and exit then raises it to MinValue 5; with the
    // editor off nothing typed shows at all.
    const TCase cases[] = {
        {"digits", 0, 100, true, "42", "42", "42"},
        {"letters are refused", 0, 100, true, "4a2", "42", "42"},
        {"above the bound is held on exit", 0, 100, true, "250", "250", "100"},
        {"a minus first", -50, 50, true, "-7", "-7", "-7"},
        {"no minus when MinValue is above 0", 5, 0, true, "-3", "3", "5"},
        {"-0 becomes 0", -5, 5, true, "-0", "-0", "0"},
        {"Enter is removed", 0, 0, true, "1\r2", "12", "12"},
        {"the editor off", 0, 100, false, "42", "", ""},
        {"no upper bound with MaxValue 0", 5, 0, true, "1000", "1000", "1000"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* edit = Make<TsSpinEdit>();
        edit->MinValue = c.Min;
        edit->MaxValue = c.Max;
        edit->EditorEnabled = c.EditorEnabled;
        edit->SetFocus();
        // Emptied first so each case types into blank text.
        edit->SetTextValue("");
        Type(*edit, c.Typed);
        EXPECT_EQ(edit->Text(), c.Shown);
        // Moving focus away runs the exit tidying; ProcessMessages lets messages posted by the
        // focus change arrive.
        elsewhere->SetFocus();
        Application().ProcessMessages();
        EXPECT_EQ(edit->Text(), c.AfterExit);
        delete edit;
    }
    // Paste passes only with the editor on and writable.
    auto* edit = Make<TsSpinEdit>();
    edit->EditorEnabled = false;
    edit->SetTextValue("1");
    SendMessageW(edit->Handle(), WM_SETTEXT, 0, LPARAM(L"1")); // a known state
    OpenClipboard(nullptr);
    EmptyClipboard();
    // Eight bytes allocated; six are copied, "99" and its terminator as UTF-16.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 8);
    std::memcpy(GlobalLock(memory), L"99", 6);
    GlobalUnlock(memory);
    // On success the clipboard takes over the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), "1");
    edit->EditorEnabled = true;
    // Selecting everything makes the paste replace the "1" rather than insert beside it.
    SendMessageW(edit->Handle(), EM_SETSEL, 0, -1);
    SendMessageW(edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), "99");
}

TEST_F(SpinEditTest, DecimalSpinStepsInItsDecimals) {
    auto* edit = Make<TsDecimalSpinEdit>();
    edit->Increment = 0.25;
    edit->SetValue(1);
    // The decimal spin shows two decimal places.
    EXPECT_EQ(edit->Text(), "1.00");
    edit->SetFocus();
    Key(*edit, VK_UP);
    EXPECT_EQ(edit->Text(), "1.25");
    edit->MinValue = 0;
    edit->MaxValue = 1.3;
    Key(*edit, VK_UP);
    // 1.25 + 0.25 = 1.5 is held to MaxValue 1.3, shown with two decimals.
    EXPECT_EQ(edit->Text(), "1.30") << "held to MaxValue";
    edit->SetTextValue("");
    Type(*edit, "2.5.7x");
    // The second '.' and the 'x' are refused, leaving "2.57".
    EXPECT_EQ(edit->Text(), "2.57") << "one separator, no letters";
}

TEST_F(SpinEditTest, TheTimePickerStepsThePartUnderTheCaret) {
    auto* time = Make<TsTimePicker>();
    time->SetTime(EncodeTime(23, 59, 59, 0));
    EXPECT_EQ(time->Text(), "23:59:59");
    time->SetFocus();
    struct TCase {
        int Caret;
        WPARAM Key;
        const char* Expected;
        int SelStart;
    };
    // Cases run in order, each from the previous text: the caret picks the part, and after the
    // step that part, two characters long, is selected.
    const TCase cases[] = {
        {7, VK_UP, "00:00:00", 6},   // the seconds carry through the day
        {1, VK_DOWN, "23:00:00", 0}, // hours wrap below 0
        {4, VK_DOWN, "22:59:00", 3}, // minutes borrow from the hours
        {4, VK_UP, "23:00:00", 3},
    };
    for (const TCase& c : cases) {
        SendMessageW(time->Handle(), EM_SETSEL, c.Caret, c.Caret);
        Key(*time, c.Key);
        EXPECT_EQ(time->Text(), c.Expected);
        EXPECT_EQ(time->SelStart(), c.SelStart);
        EXPECT_EQ(time->SelLength(), 2) << "the changed part selected";
    }
    time->SetShowSeconds(false);
    // Hiding the seconds drops them from the text.
    EXPECT_EQ(time->Text(), "23:00");
    time->SetTextValue("");
    Type(*time, "1a2:3");
    EXPECT_EQ(time->Text(), "12:3");
    elsewhere->SetFocus();
    Application().ProcessMessages();
    // Exit pads the one-digit minutes to two.
    EXPECT_EQ(time->Text(), "12:03") << "tidied on exit";
    time->SetReadOnly(true);
    time->SetFocus();
    Key(*time, VK_UP);
    EXPECT_EQ(time->Text(), "12:03");
}

TEST_F(SpinEditTest, TheCurrencyEditTypesPlainlyAndShowsItsFormat) {
    auto* money = Make<TsCurrencyEdit>();
    money->SetValue(-98765.25);
    // Unfocused, the value uses the display format with space-separated groups.
    EXPECT_EQ(money->Text(), "-98 765.25") << "the display format while unfocused";
    money->SetFocus();
    Application().ProcessMessages();
    EXPECT_EQ(money->Text(), "-98765.25") << "plain while typed";
    SendMessageW(money->Handle(), EM_SETSEL, 0, -1);
    // 'x' is refused, the comma types the separator, and the third decimal '6' is refused, giving
    // "123.45".
    Type(*money, "12x3,456");
    EXPECT_EQ(money->Text(), "123.45") << "letters refused, two decimals";
    money->MinValue = 0;
    money->MaxValue = 100;
    // With CheckOnExit set, leaving clamps 123.45 to MaxValue 100, shown as "100.00".
    money->CheckOnExit = true;
    elsewhere->SetFocus();
    Application().ProcessMessages();
    EXPECT_DOUBLE_EQ(money->Value(), 100);
    EXPECT_EQ(money->Text(), "100.00");
    EXPECT_EQ(money->ButtonWidth(), 0) << "no button";
}

} // namespace
