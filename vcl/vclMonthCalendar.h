#pragma once
// The month calendar: a superclass of the system's month calendar, which
// shows whole months and lets the user pick a day or a range of days.

#include "vcl/vclSystemTime.h"
#include "vcl/vclWinControl.h"

#include <cstdint>
#include <functional>

namespace vk {

enum class TCalDayOfWeek { dowMonday, dowTuesday, dowWednesday, dowThursday, dowFriday, dowSaturday, dowSunday,
                           dowLocaleDefault };

// Asked for the days of a month (1..12) to show in bold: bit n - 1 for day n.
using TOnGetMonthInfoEvent = std::function<void(TObject*, int month, std::uint32_t& boldDays)>;

class TMonthCalendar : public TWinControl {
    VK_CLASS(TMonthCalendar, TWinControl)
public:
    explicit TMonthCalendar(TComponent* owner);
    void Dispatch(TMessage& message) override;

    // The selected day (the first of a range); the window's when it has one.
    // A day outside MinDate..MaxDate is an EDateTimeError.
    TDateTime Date();
    void SetDate(TDateTime value);
    // The last day of the selected range; equals Date without MultiSelect.
    TDateTime EndDate();
    void SetEndDate(TDateTime value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    // The longest range the user can select, in days.
    int MaxSelectRange() const { return maxSelectRange_; }
    void SetMaxSelectRange(int value);
    // The first and last day the calendar offers; 0: no limit. A limit past
    // the other one is an EDateTimeError; a selection outside them moves inside.
    TDateTime MinDate() const { return minDate_; }
    void SetMinDate(TDateTime value);
    TDateTime MaxDate() const { return maxDate_; }
    void SetMaxDate(TDateTime value);
    bool WeekNumbers() const { return weekNumbers_; }
    void SetWeekNumbers(bool value);
    bool ShowToday() const { return showToday_; }
    void SetShowToday(bool value);
    bool ShowTodayCircle() const { return showTodayCircle_; }
    void SetShowTodayCircle(bool value);
    TCalDayOfWeek FirstDayOfWeek() const { return firstDayOfWeek_; }
    void SetFirstDayOfWeek(TCalDayOfWeek value);
    // The smallest size that shows one whole month (with the today line).
    TRect MinimumSize();

    // The user picked a day or a range.
    TNotifyEvent OnClick;
    // Set before the window is made: the calendar then asks it for bold days.
    TOnGetMonthInfoEvent OnGetMonthInfo;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    void SendSelection();
    void SendRange();
    void ReadSelection();
    // Bold days of count months from firstMonth on, asked of OnGetMonthInfo.
    void FillDayStates(int firstMonth, int count, DWORD* states);
    // Hands the bold days of every month on view to the window.
    void SendDayStates();

    TDateTime date_, endDate_;
    TDateTime minDate_ = 0, maxDate_ = 0;
    int maxSelectRange_ = 31;
    bool multiSelect_ = false;
    bool weekNumbers_ = false;
    bool showToday_ = true;
    bool showTodayCircle_ = true;
    TCalDayOfWeek firstDayOfWeek_ = TCalDayOfWeek::dowLocaleDefault;
};

} // namespace vk
