// The date-time picker and the month calendar over the system's classes:
// values read back from the windows, styles, limits and notices.
#include "StdControlsFixture.h"

#include "vcl/vclDateTimePicker.h"
#include "vcl/vclMonthCalendar.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

// Sends a message whose lParam is a SYSTEMTIME to fill. The struct starts zeroed, so a message
// that fills nothing returns all zeros. When result is given, it receives the send's return value,
// such as GDT_VALID or GDT_NONE for DTM_GETSYSTEMTIME.
SYSTEMTIME WindowTime(TWinControl& control, UINT message, LRESULT* result = nullptr) {
    SYSTEMTIME st{};
    const LRESULT r = SendMessageW(control.Handle(), message, 0, LPARAM(&st));
    if (result)
        *result = r;
    return st;
}

TEST(SystemTime, DatesAndTimesRoundTrip) {
    for (TDateTime value : {EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 250), EncodeDate(1899, 12, 30),
                            EncodeDate(1601, 1, 1) - EncodeTime(6, 0, 0, 0), EncodeDate(9999, 12, 31)}) {
        // The values are a leap day with milliseconds, day zero, a time of day before 1601, and
        // the last year. Each must convert to SYSTEMTIME and back to exactly the same number.
        const SYSTEMTIME st = ToSystemTime(value);
        EXPECT_DOUBLE_EQ(FromSystemTime(st), value);
    }
    const SYSTEMTIME st = ToSystemTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 250));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 29);
    // SYSTEMTIME counts wDayOfWeek from 0 for Sunday.
    EXPECT_EQ(st.wDayOfWeek, 4) << "a Thursday";
    EXPECT_EQ(st.wHour, 13);
    EXPECT_EQ(st.wMilliseconds, 250);
    SYSTEMTIME bad{};
    bad.wYear = 2023, bad.wMonth = 2, bad.wDay = 29;
    // 29 February 2023 does not exist, so the conversion gives 0 instead of a date.
    EXPECT_EQ(FromSystemTime(bad), 0) << "a day the month lacks";
}

TEST(DateTimePicker, ValuesStylesAndLimitsReachTheWindow) {
    TStdForm form;
    auto* picker = new TDateTimePicker(&form);
    picker->SetParent(&form);
    const TDateTime day = EncodeDate(2025, 3, 14);
    const TDateTime time = EncodeTime(9, 26, 53, 0);
    picker->SetDateTime(day + time);
    // Read from the native window, not from the control's fields.
    SYSTEMTIME st = WindowTime(*picker, DTM_GETSYSTEMTIME);
    EXPECT_EQ(st.wYear, 2025);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 14);
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(st.wSecond, 53);
    EXPECT_DOUBLE_EQ(picker->Date(), day);
    // Times are fractions of a day, so they are compared within a small tolerance rather than
    // exactly.
    EXPECT_NEAR(picker->Time(), time, 1e-9);

    // Date keeps the time of day, Time keeps the date.
    picker->SetDate(EncodeDate(2026, 1, 2) + 0.75);
    EXPECT_NEAR(picker->DateTime(), EncodeDate(2026, 1, 2) + time, 1e-9);
    picker->SetTime(EncodeTime(18, 0, 0, 0));
    EXPECT_NEAR(picker->DateTime(), EncodeDate(2026, 1, 2) + 0.75, 1e-9);

    // The user's value (the window's) is what reads back.
    st = ToSystemTime(EncodeDate(2020, 7, 4));
    // The value is put straight into the window, as a user would pick it, and Date must read it
    // from there.
    SendMessageW(picker->Handle(), DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st));
    EXPECT_DOUBLE_EQ(picker->Date(), EncodeDate(2020, 7, 4));

    // The cases run in order and build on each other, so "up-down" still expects the long format
    // and "time" expects it gone. After each change, the date put in through the window must still
    // read back.
    struct Case {
        const char* what;
        std::function<void()> change;
        DWORD on, off;
    } cases[] = {
        {"long format", [&] { picker->SetDateFormat(TDTDateFormat::dfLong); }, DTS_LONGDATEFORMAT, DTS_UPDOWN},
        {"up-down", [&] { picker->SetDateMode(TDTDateMode::dmUpDown); }, DTS_UPDOWN | DTS_LONGDATEFORMAT, 0},
        {"check box", [&] { picker->SetShowCheckbox(true); }, DTS_SHOWNONE, 0},
        {"time", [&] { picker->SetKind(TDateTimeKind::dtkTime); }, DTS_TIMEFORMAT, DTS_LONGDATEFORMAT},
    };
    for (const Case& c : cases) {
        c.change();
        const DWORD style = DWORD(GetWindowLongPtrW(picker->Handle(), GWL_STYLE));
        EXPECT_EQ(style & c.on, c.on) << c.what;
        EXPECT_EQ(style & c.off, 0u) << c.what;
        EXPECT_DOUBLE_EQ(picker->Date(), EncodeDate(2020, 7, 4)) << c.what << ": the value lives through a new window";
    }

    // Unchecked: the window holds no value, and the value is kept for when it is checked again.
    EXPECT_TRUE(picker->Checked());
    picker->SetChecked(false);
    LRESULT has = 0;
    WindowTime(*picker, DTM_GETSYSTEMTIME, &has);
    // With the box unchecked, DTM_GETSYSTEMTIME returns GDT_NONE: the window holds no date.
    EXPECT_EQ(has, GDT_NONE);
    EXPECT_FALSE(picker->Checked());
    picker->SetChecked(true);
    EXPECT_TRUE(picker->Checked());
    EXPECT_DOUBLE_EQ(picker->Date(), EncodeDate(2020, 7, 4));

    // A format of our own.
    picker->SetFormat("yyyy'/'MM'/'dd");
    wchar_t text[64]{};
    GetWindowTextW(picker->Handle(), text, 64);
    EXPECT_EQ(std::wstring(text), L"2020/07/04");
}

TEST(DateTimePicker, LimitsRefuseCodeAndHoldTheValue) {
    TStdForm form;
    auto* picker = new TDateTimePicker(&form);
    picker->SetParent(&form);
    picker->SetDateTime(EncodeDate(2024, 6, 15) + 0.5);
    picker->SetMinDate(EncodeDate(2024, 6, 20));
    // Setting a minimum above the value moves the value up to that day and keeps its time of day,
    // 0.5.
    EXPECT_NEAR(picker->DateTime(), EncodeDate(2024, 6, 20) + 0.5, 1e-9) << "moved inside, time kept";
    picker->SetMaxDate(EncodeDate(2024, 6, 30) + 0.9); // only the day counts
    EXPECT_DOUBLE_EQ(picker->MaxDate(), EncodeDate(2024, 6, 30));
    EXPECT_THROW(picker->SetDateTime(EncodeDate(2024, 7, 1)), EDateTimeError);
    EXPECT_THROW(picker->SetDate(EncodeDate(2024, 6, 19)), EDateTimeError);
    // The maximum covers its whole day, so 0.99 of a day (23:45:36) on the 30th is accepted.
    EXPECT_NO_THROW(picker->SetDateTime(EncodeDate(2024, 6, 30) + 0.99)) << "the whole last day";
    // A minimum after the maximum and a maximum before the minimum are both refused.
    EXPECT_THROW(picker->SetMinDate(EncodeDate(2024, 7, 2)), EDateTimeError);
    EXPECT_THROW(picker->SetMaxDate(EncodeDate(2024, 6, 1)), EDateTimeError);

    SYSTEMTIME range[2]{};
    // DTM_GETRANGE fills the minimum, then the maximum, and returns flags saying which of them are
    // set.
    const LRESULT which = SendMessageW(picker->Handle(), DTM_GETRANGE, 0, LPARAM(range));
    EXPECT_EQ(which, GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(range[0].wDay, 20);
    EXPECT_EQ(range[1].wDay, 30);
    // A limit of 0 removes it, so the range is reported empty and a date far below the old minimum
    // is accepted.
    picker->SetMinDate(0);
    picker->SetMaxDate(0);
    EXPECT_EQ(SendMessageW(picker->Handle(), DTM_GETRANGE, 0, LPARAM(range)), 0);
    EXPECT_NO_THROW(picker->SetDate(EncodeDate(1990, 1, 1)));
}

// Notices are built the way the window would send them and delivered to the form, the parent,
// which must route them to the picker's events.
TEST(DateTimePicker, NoticesFromTheWindowReachTheEvents) {
    TStdForm form;
    auto* picker = new TDateTimePicker(&form);
    picker->SetParent(&form);
    picker->SetDate(EncodeDate(2024, 1, 1));
    std::vector<std::string> log;
    picker->OnChange = [&](TObject*) { log.push_back("change " + DateToStr(picker->Date())); };
    picker->OnDropDown = [&](TObject*) { log.push_back("drop down"); };
    picker->OnCloseUp = [&](TObject*) { log.push_back("close up"); };
    // The notices as the window sends them to its parent.
    auto notify = [&](UINT code, NMHDR& header) {
        header.hwndFrom = picker->Handle();
        // idFrom is the control's dialog id, which is also passed as wParam, as WM_NOTIFY expects.
        header.idFrom = UINT_PTR(GetDlgCtrlID(picker->Handle()));
        header.code = code;
        SendMessageW(form.Handle(), WM_NOTIFY, header.idFrom, LPARAM(&header));
    };
    NMHDR plain{};
    notify(DTN_DROPDOWN, plain);
    EXPECT_TRUE(picker->DroppedDown());
    NMDATETIMECHANGE change{};
    change.dwFlags = GDT_VALID;
    change.st = ToSystemTime(EncodeDate(2024, 2, 3));
    // The window gets the new date first, because the change handler logs Date(), which reads the
    // window. That is why the log shows 03.02.2024.
    SendMessageW(picker->Handle(), DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&change.st));
    notify(DTN_DATETIMECHANGE, change.nmhdr);
    notify(DTN_CLOSEUP, plain);
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(log, (std::vector<std::string>{"drop down", "change 03.02.2024", "close up"}));

    // A key in the field changes the day through the window's own path.
    log.clear();
    picker->SetFocus();
    // VK_UP then raises the picked field, and Pump lets any posted messages run before the checks.
    SendMessageW(picker->Handle(), WM_KEYDOWN, VK_RIGHT, 0); // picks a field
    SendMessageW(picker->Handle(), WM_KEYDOWN, VK_UP, 0);
    Pump();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(picker->Date(), EncodeDate(2024, 2, 3));
}

TEST(MonthCalendar, SelectionStylesAndLimitsReachTheWindow) {
    TStdForm form;
    auto* calendar = new TMonthCalendar(&form);
    calendar->SetParent(&form);
    calendar->SetDate(EncodeDate(2025, 5, 17));
    // MCM_GETCURSEL reads the selected day from the window.
    SYSTEMTIME st = WindowTime(*calendar, MCM_GETCURSEL);
    EXPECT_EQ(st.wYear, 2025);
    EXPECT_EQ(st.wMonth, 5);
    EXPECT_EQ(st.wDay, 17);
    EXPECT_DOUBLE_EQ(calendar->EndDate(), calendar->Date()) << "one day without MultiSelect";
    st = ToSystemTime(EncodeDate(2025, 5, 3));
    // The selection is changed in the window, and Date must follow it.
    SendMessageW(calendar->Handle(), MCM_SETCURSEL, 0, LPARAM(&st));
    EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2025, 5, 3));

    // A range: its end follows the start and the longest range.
    calendar->SetMultiSelect(true);
    calendar->SetMaxSelectRange(7);
    EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2025, 5, 3)) << "kept through the new window";
    calendar->SetEndDate(EncodeDate(2025, 5, 6));
    SYSTEMTIME range[2]{};
    SendMessageW(calendar->Handle(), MCM_GETSELRANGE, 0, LPARAM(range));
    EXPECT_EQ(range[0].wDay, 3);
    EXPECT_EQ(range[1].wDay, 6);
    // Counted inclusively, seven days from the 3rd end on the 9th, so the 30th that was asked for
    // is cut to 9 May. An end before the start is set to the start.
    calendar->SetEndDate(EncodeDate(2025, 5, 30));
    EXPECT_DOUBLE_EQ(calendar->EndDate(), EncodeDate(2025, 5, 9)) << "seven days at most";
    calendar->SetEndDate(EncodeDate(2025, 4, 1));
    EXPECT_DOUBLE_EQ(calendar->EndDate(), EncodeDate(2025, 5, 3)) << "never before the start";

    // The cases run in order on the same calendar. "week numbers" also checks that MultiSelect is
    // still on from before, and "single" turns it off again; the date must survive each change.
    struct Case {
        const char* what;
        std::function<void()> change;
        DWORD on, off;
    } cases[] = {
        {"week numbers", [&] { calendar->SetWeekNumbers(true); }, MCS_WEEKNUMBERS | MCS_MULTISELECT, 0},
        {"no today", [&] { calendar->SetShowToday(false); }, MCS_NOTODAY, 0},
        {"no circle", [&] { calendar->SetShowTodayCircle(false); }, MCS_NOTODAYCIRCLE, 0},
        {"single", [&] { calendar->SetMultiSelect(false); }, 0, MCS_MULTISELECT},
    };
    for (const Case& c : cases) {
        c.change();
        const DWORD style = DWORD(GetWindowLongPtrW(calendar->Handle(), GWL_STYLE));
        EXPECT_EQ(style & c.on, c.on) << c.what;
        EXPECT_EQ(style & c.off, 0u) << c.what;
        EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2025, 5, 3)) << c.what;
    }

    calendar->SetFirstDayOfWeek(TCalDayOfWeek::dowSunday);
    // The window numbers days from 0 for Monday, so Sunday comes back as 6 in the low word.
    EXPECT_EQ(LOWORD(SendMessageW(calendar->Handle(), MCM_GETFIRSTDAYOFWEEK, 0, 0)), 6);

    calendar->SetMinDate(EncodeDate(2025, 5, 10));
    // A minimum above the selected day moves the selection up to it.
    EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2025, 5, 10)) << "moved inside";
    calendar->SetMaxDate(EncodeDate(2025, 6, 10));
    EXPECT_THROW(calendar->SetDate(EncodeDate(2026, 1, 1)), EDateTimeError);
    EXPECT_THROW(calendar->SetDate(EncodeDate(2025, 5, 9)), EDateTimeError);
    EXPECT_THROW(calendar->SetMaxDate(EncodeDate(2025, 5, 1)), EDateTimeError);
    // Each refused call throws and leaves the date as it was.
    EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2025, 5, 10)) << "refused dates change nothing";
    calendar->SetDate(EncodeDate(2025, 6, 10));
    EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2025, 6, 10));
    SYSTEMTIME limits[2]{};
    // With both limits set, MCM_GETRANGE returns both flags and fills the minimum, then the
    // maximum.
    EXPECT_EQ(SendMessageW(calendar->Handle(), MCM_GETRANGE, 0, LPARAM(limits)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(limits[0].wDay, 10);
    EXPECT_EQ(limits[1].wMonth, 6);

    const TRect least = calendar->MinimumSize();
    EXPECT_GT(least.Width(), 100);
    EXPECT_GT(least.Height(), 100);
}

TEST(MonthCalendar, AClickOnADayAndBoldDays) {
    TStdForm form;
    auto* calendar = new TMonthCalendar(&form);
    std::vector<int> asked;
    // Set before SetParent, so the handler is in place when the window is made. The window then
    // carries MCS_DAYSTATE, and bit n-1 of the mask marks day n as bold.
    calendar->OnGetMonthInfo = [&](TObject*, int month, std::uint32_t& bold) {
        asked.push_back(month);
        bold = 1u << 14; // the 15th
    };
    calendar->SetParent(&form);
    calendar->SetBounds(10, 10, 250, 200);
    calendar->SetDate(EncodeDate(2025, 5, 1));
    EXPECT_TRUE(GetWindowLongPtrW(calendar->Handle(), GWL_STYLE) & MCS_DAYSTATE);
    Pump();
    int clicks = 0;
    calendar->OnClick = [&](TObject*) { ++clicks; };
    // The day cell of the 15th, found by the window's own hit test.
    MCHITTESTINFO hit{};
    hit.cbSize = sizeof hit;
    bool found = false;
    // Scans the calendar on a 2-pixel grid with MCM_HITTEST until a cell for 15 May answers. The
    // loops stop there, so hit.pt keeps that point.
    for (int y = 0; y < calendar->Height() && !found; y += 2)
        for (int x = 0; x < calendar->Width() && !found; x += 2) {
            hit.pt = {x, y};
            if (SendMessageW(calendar->Handle(), MCM_HITTEST, 0, LPARAM(&hit)) == MCHT_CALENDARDATE &&
                hit.st.wMonth == 5 && hit.st.wDay == 15)
                found = true;
        }
    ASSERT_TRUE(found);
    // A real click, followed by Pump, must raise OnClick exactly once and select the 15th.
    vktest::ClickAt(*calendar, hit.pt.x, hit.pt.y);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2025, 5, 15));
    EXPECT_FALSE(asked.empty()) << "the calendar asked for bold days";
    // Every month the calendar asked about must be numbered 1 to 12.
    for (int month : asked) {
        EXPECT_GE(month, 1);
        EXPECT_LE(month, 12);
    }
}

} // namespace
