#pragma once
// The skinned month calendar: a title bar with the month and year and the
// buttons that step by month and year, the day grid, and a today button.

#include "controls/panels/sPanel.h"
#include "controls/pickers/vkCalendarMath.h"
#include "vcl/vclDateUtils.h"
#include "vcl/vclMonthCalendar.h"

#include <functional>

namespace vk {

class TPopupMenu;
class TsCalendGrid;
class TsDragBar;
class TsSpeedButton;
class TsTimerSpeedButton;

// A day's font and background colour (0xFF00FF: the cell's own) before it is drawn.
using TGetCellParams = std::function<void(TObject* sender, TFont& font, TColor& background, TDateTime date)>;

class TsMonthCalendar : public TsPanel {
    VK_CLASS(TsMonthCalendar, TsPanel)
public:
    explicit TsMonthCalendar(TComponent* owner);

    TDateTime CalendarDate() const;
    void SetCalendarDate(TDateTime value);
    int Day() const { return date_.Day; }
    int Month() const { return date_.Month; }
    int Year() const { return date_.Year; }
    void SetDay(int value);
    void SetMonth(int value);
    void SetYear(int value);
    bool UseCurrentDate() const { return useCurrentDate_; }
    void SetUseCurrentDate(bool value);

    TCalDayOfWeek StartOfWeek() const { return startOfWeek_; }
    void SetStartOfWeek(TCalDayOfWeek value);
    // The first column's weekday, Monday = 0.
    int FirstDay() const;
    // Weekend days, bit (1 << weekday), Monday = 0.
    unsigned Weekends = 1u << 6;
    TColor WeekendColor = clRed;
    bool ReadOnly = false;
    bool ShowCurrentDate = true;
    bool ShowSelectAlways = true;
    bool ShowTitle() const;
    void SetShowTitle(bool value);
    bool ShowTodayBtn() const;
    void SetShowTodayBtn(bool value);
    bool ShowWeeks() const { return showWeeks_; }
    void SetShowWeeks(bool value);
    void SetShowYearBtns(bool value);
    void SetShowMonthBtns(bool value);
    // 0: no bound. A bound beyond the date moves the date to it.
    TDateTime MinDate() const { return minDate_; }
    TDateTime MaxDate() const { return maxDate_; }
    void SetMinDate(TDateTime value);
    void SetMaxDate(TDateTime value);
    bool InBounds(TDateTime date) const;

    TNotifyEvent OnChange;
    TGetCellParams OnGetCellParams;
    // A click on the today button or a day, after the date changed.
    TNotifyEvent OnDayClick;

    void PrevMonth() { Step(AddCalendarMonths(date_, -1)); }
    void NextMonth() { Step(AddCalendarMonths(date_, 1)); }
    void PrevYear() { Step(AddCalendarYears(date_, -1)); }
    void NextYear() { Step(AddCalendarYears(date_, 1)); }
    void Today();

    TvkCalendarLayout Layout() const;
    TsCalendGrid& Grid() const { return *grid_; }
    TsDragBar& Title() const { return *title_; }
    TsSpeedButton& TodayButton() const { return *today_; }
    // "<<", "<", ">", ">>".
    TsTimerSpeedButton& TitleButton(int index) const { return *buttons_[index]; }
    std::string TitleText() const;
    // The menu a press on the title opens, made once around the year shown
    // then: decades, the ten years nearest with their months, decades.
    TPopupMenu& YearMenu();
    void ShowYearMenu();

    void WndProc(TMessage& message) override;

private:
    friend class TsCalendGrid;
    void Step(TvkYmd date);
    // Sets the date and shows it; false when it is not valid.
    bool Change(TvkYmd date, bool byUser = true);
    void Position(bool onlyDay);
    void FontChanged();

    TvkYmd date_{};
    bool useCurrentDate_ = true;
    TCalDayOfWeek startOfWeek_ = TCalDayOfWeek::dowLocaleDefault;
    bool showWeeks_ = false;
    TDateTime minDate_ = 0, maxDate_ = 0;
    TsDragBar* title_ = nullptr;
    TsTimerSpeedButton* buttons_[4] = {};
    TsPanel* spacer_ = nullptr;
    TsCalendGrid* grid_ = nullptr;
    TsSpeedButton* today_ = nullptr;
    TPopupMenu* yearMenu_ = nullptr;
};

} // namespace vk
