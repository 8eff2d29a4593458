/*
 * Tests the date edit's popup calendar, the month calendar's year menu and the calculator edit,
 * each on a 480 by 300 form from TEditFormTest. Every edit test opens its popup by pressing the
 * drop-down button, casts the popup to the expected type, then drives it with key and character
 * messages sent to the edit. Dates and values are read back from both the popup and the edit. This
 * shows what the popup shows and what the popup writes back on closing.
 */
#include "controls/edits/sCurrEdit.h"
#include "controls/edits/sDateEdit.h"
#include "controls/buttons/sSpeedButton.h"
#include "controls/panels/sDragBar.h"
#include "controls/panels/sPanel.h"
#include "controls/pickers/sCalcForm.h"
#include "controls/pickers/sCalendGrid.h"
#include "controls/pickers/sMonthCalendar.h"
#include "controls/pickers/sPopupCalendar.h"

#include "../edits/EditSkins.h"
#include "vcl/vclApplication.h"
#include "vcl/vclMenus.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

class PickersTest : public TEditFormTest {
protected:
    PickersTest() : TEditFormTest(480, 300) {}

    // Creates a T owned and parented by the form, with the height fixed at 21. HandleNeeded makes
    // the window before any test sends messages to Handle().
    template <class T>
    T* Make(int x, int y, int w) {
        auto* edit = new T(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(x, y, w, 21);
        edit->HandleNeeded();
        return edit;
    }
    // Presses and releases at (3, 3) in the button's own coordinates. Perform dispatches the
    // messages directly, so nothing waits on the message queue.
    static void Click(TsCustomComboEdit& edit) {
        TsEditButton& button = *edit.Button();
        button.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        button.Perform(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }
    // The key goes to the edit, not the popup; the tests expect the open popup to see these keys
    // through the edit.
    static void Key(TWinControl& edit, WPARAM key) { SendMessageW(edit.Handle(), WM_KEYDOWN, key, 0); }
    // Each char is cast through unsigned char so bytes above 127 are not sign-extended into a huge
    // WPARAM.
    static void Type(TWinControl& edit, const std::string& chars) {
        for (char c : chars)
            SendMessageW(edit.Handle(), WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 0);
    }
    // Gives nullptr when the popup is not a TsPopupCalendar, which the ASSERT_NE checks guard
    // against.
    static TsPopupCalendar* CalendarOf(TsDateEdit& edit) { return dynamic_cast<TsPopupCalendar*>(edit.Popup()); }
};

TEST_F(PickersTest, TheCalendarStepsByMonthAndYearAndWritesThePickedDate) {
    auto* edit = Make<TsDateEdit>(250, 20, 120);
    // The 31st is chosen so the month step below must be cut to February's 29 days in the leap
    // year 2024.
    edit->SetDate(EncodeDate(2024, 1, 31));
    Click(*edit);
    TsPopupCalendar* popup = CalendarOf(*edit);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(edit->PopupVisible());
    TsMonthCalendar& calendar = popup->Calendar();
    EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2024, 1, 31)) << "opens on the edit's date";
    EXPECT_EQ(calendar.StartOfWeek(), TCalDayOfWeek::dowMonday) << "the edit's first day";

    // Keys typed in the edit move the calendar's date.
    struct TStep {
        WPARAM key;
        int year, month, day;
    } steps[] = {
        {VK_NEXT, 2024, 2, 29},  // the 31st held to February's length
        {VK_RIGHT, 2024, 3, 1},  // across the month end
        {VK_LEFT, 2024, 2, 29},
        {VK_PRIOR, 2024, 1, 29},
        {VK_DOWN, 2024, 2, 5},   // a row down
        {VK_UP, 2024, 1, 29},
        {VK_ADD, 2024, 1, 30},
        {VK_SUBTRACT, 2024, 1, 29},
    };
    // The steps run in order, each starting from the date the previous step left: 29 January plus
    // a row is 5 February, then up a row gives 29 January back.
    for (const TStep& s : steps) {
        Key(*edit, s.key);
        EXPECT_EQ(calendar.CalendarDate(), EncodeDate(s.year, s.month, s.day)) << "key " << s.key;
    }
    // The title buttons step by year and month; 29 February a year on is the 28th.
    calendar.SetCalendarDate(EncodeDate(2024, 2, 29));
    // Button 3 moves forward a year (29 Feb 2024 to 28 Feb 2025). Button 0 then moves back a year
    // to 28 Feb 2024, and button 2 moves forward a month to 28 March.
    calendar.TitleButton(3).Click();
    EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2025, 2, 28));
    calendar.TitleButton(0).Click();
    calendar.TitleButton(2).Click();
    EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2024, 3, 28));
    calendar.TitleButton(1).Click();
    // After button 1 moves the date back a month to February 2024, the title is expected to read
    // the month name at index 1 of LongMonthNames, then the year.
    EXPECT_EQ(calendar.Title().Caption(), DefaultFormatSettings().LongMonthNames[1] + " 2024");
    // The grid's current cell follows the date.
    int col = 0, row = 0;
    // CellOf gives the column and row of day 28 in the calendar's layout, and the grid's current
    // cell is expected to match.
    calendar.Layout().CellOf(28, col, row);
    EXPECT_EQ(calendar.Grid().Col(), col);
    EXPECT_EQ(calendar.Grid().Row(), row);

    // Enter takes the date into the edit and closes.
    Key(*edit, VK_RETURN);
    // Enter is sent both as the key-down and as the character a real key press also produces.
    Type(*edit, "\r");
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->Date(), EncodeDate(2024, 2, 28));
}

TEST_F(PickersTest, WeekNumbersAndAClickedDayReachTheEdit) {
    auto* edit = Make<TsDateEdit>(250, 20, 120);
    edit->SetDate(EncodeDate(2024, 1, 10));
    Click(*edit);
    TsPopupCalendar* popup = CalendarOf(*edit);
    ASSERT_NE(popup, nullptr);
    TsMonthCalendar& calendar = popup->Calendar();
    // Turning week numbers on adds a column in front of the seven day columns, hence eight.
    calendar.SetShowWeeks(true);
    TsCalendGrid& grid = calendar.Grid();
    EXPECT_EQ(grid.ColCount(), 8);
    EXPECT_EQ(grid.CellText(0, 0), "\xE2\x84\x96/w") << "the week column's header";
    // January 2024 starts on a Monday, so rows 1 and 3 carry weeks 1 and 3.
    EXPECT_EQ(grid.CellText(0, 1), "1");
    EXPECT_EQ(grid.CellText(0, 3), "3");
    EXPECT_EQ(grid.CellText(1, 1), "1") << "1 January 2024, a Monday, right of the week column";
    EXPECT_EQ(grid.CellText(1, 0), DefaultFormatSettings().ShortDayNames[1]) << "Monday's name heads it";

    int c = 0, r = 0;
    calendar.Layout().CellOf(17, c, r);
    const TRect cell = grid.CellRect(c, r);
    // The click lands 2 pixels inside the day-17 cell so it is inside the cell on every side.
    grid.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.Left + 2, cell.Top + 2));
    grid.Perform(WM_LBUTTONUP, 0, MAKELPARAM(cell.Left + 2, cell.Top + 2));
    EXPECT_FALSE(edit->PopupVisible()) << "a picked day closes the popup";
    EXPECT_EQ(edit->Date(), EncodeDate(2024, 1, 17));
    // An empty cell picks nothing.
    Click(*edit);
    ASSERT_TRUE(edit->PopupVisible());
    // With Monday first, 31 January 2024 ends row 5, so row 6 of the last column holds no day.
    const TRect empty = grid.CellRect(7, 6);
    EXPECT_EQ(grid.CellText(7, 6), "");
    // Only the button-down is sent; the calendar keeps the 17th it opened on, and the popup stays
    // open.
    grid.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(empty.Left + 2, empty.Top + 2));
    EXPECT_TRUE(edit->PopupVisible());
    EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2024, 1, 17));
}

TEST_F(PickersTest, ADateBeyondTheEditsBoundsIsNotTaken) {
    auto* edit = Make<TsDateEdit>(250, 20, 120);
    const TDateTime today = vk::Date();
    // MaxDate is yesterday, so today lies outside the edit's bounds while today - 3 lies inside.
    edit->MaxDate = today - 1;
    edit->SetDate(today - 3);
    Click(*edit);
    TsPopupCalendar* popup = CalendarOf(*edit);
    ASSERT_NE(popup, nullptr);
    popup->Calendar().Today();
    Key(*edit, VK_RETURN);
    EXPECT_TRUE(edit->PopupVisible()) << "Enter on today does nothing";
    EXPECT_EQ(edit->Date(), today - 3);
    Key(*edit, VK_ESCAPE);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->Date(), today - 3);
}

TEST_F(PickersTest, TheCalculatorComputesTypedKeysAndWritesTheResultBack) {
    auto* edit = Make<TsCalcEdit>(20, 20, 140);
    edit->SetValue(7);
    Click(*edit);
    auto* calc = dynamic_cast<TsCalcForm*>(edit->Popup());
    ASSERT_NE(calc, nullptr);
    ASSERT_TRUE(edit->PopupVisible());
    // Turned off so that the division by zero below does not sound a beep during the test.
    calc->BeepOnError = false;
    EXPECT_EQ(calc->Display().Caption(), "7 ") << "opens on the edit's value";
    // 10% of the operand 50 is 5, which is added at once: 55.
    Type(*edit, "50+10%");
    EXPECT_EQ(calc->Display().Caption(), "55 ");
    // Buttons do what their keys do.
    calc->Press("C");
    calc->Press("0");
    // Pressing "1/%" on 0 is expected to give "Error".
    calc->Press("1/%");
    EXPECT_EQ(calc->Display().Caption(), "Error ");
    calc->Press("5");
    EXPECT_EQ(calc->Display().Caption(), "Error ") << "only C leaves the error";
    calc->Press("C");
    // 9 sqrt gives 3 and MS stores it; then 3 * 4 is pending, so "=" yields 12.
    for (const char* b : {"9", "sqrt", "MS", "*", "4"})
        calc->Press(b);
    EXPECT_EQ(calc->MemoryPanel().Caption(), "M") << "3 kept in the memory";
    Type(*edit, "=");
    EXPECT_FALSE(edit->PopupVisible()) << "\"=\" writes back and closes";
    EXPECT_DOUBLE_EQ(edit->Value(), 12);
    // Escape on 0 leaves without writing.
    Click(*edit);
    ASSERT_TRUE(edit->PopupVisible());
    // C clears the display to 0, and Escape on 0 closes without writing, so the 12 from before
    // stays.
    Type(*edit, "C");
    Key(*edit, VK_ESCAPE);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_DOUBLE_EQ(edit->Value(), 12);
}

} // namespace

namespace {

TEST_F(PickersTest, TheYearMenuOffersDecadesYearsAndMonths) {
    auto* calendar = new TsMonthCalendar(form.get());
    calendar->SetParent(form.get());
    calendar->SetCalendarDate(EncodeDate(2024, 5, 20));
    TMenuItem& items = calendar->YearMenu().Items();
    // Five decades before the current one, the ten years of 2020..2029, then four decades after.
    ASSERT_EQ(items.Count(), 5 + 10 + 4);
    EXPECT_EQ(items.Items(0)->Caption(), "1970..1979");
    EXPECT_EQ(items.Items(4)->Caption(), "2010..2019");
    EXPECT_EQ(items.Items(5)->Caption(), "  2020");
    EXPECT_EQ(items.Items(14)->Caption(), "  2029");
    EXPECT_EQ(items.Items(15)->Caption(), "2030..2039");
    EXPECT_EQ(items.Items(18)->Caption(), "2060..2069");
    // Index 9 is 2024: five decade items, then 2020 at 5, so 2024 sits at 5 + 4.
    TMenuItem& current = *items.Items(9);
    EXPECT_TRUE(current.Checked());
    EXPECT_TRUE(current.Default()) << "bold";
    ASSERT_EQ(current.Count(), 12);
    // The year item's twelve month items count from January at 0, so May is index 4.
    EXPECT_TRUE(current.Items(4)->Checked()) << "May";
    EXPECT_FALSE(current.Items(5)->Checked());
    // A month of another year sets both.
    items.Items(6)->Items(1)->Click();
    EXPECT_EQ(calendar->CalendarDate(), EncodeDate(2021, 2, 20));
    items.Items(0)->Click();
    EXPECT_EQ(calendar->Year(), 1970);
}

} // namespace
