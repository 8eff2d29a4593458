#pragma once
// The date-time picker: a superclass of the system's date and time picker,
// a field that edits a date (with a drop-down calendar or up-down buttons)
// or a time of day, optionally with a check box that leaves it empty.

#include "vcl/vclSystemTime.h"
#include "vcl/vclWinControl.h"

namespace vk {

enum class TDateTimeKind { dtkDate, dtkTime };
enum class TDTDateFormat { dfShort, dfLong };
enum class TDTDateMode { dmComboBox, dmUpDown };

class TDateTimePicker : public TWinControl {
    VK_CLASS(TDateTimePicker, TWinControl)
public:
    explicit TDateTimePicker(TComponent* owner);
    void Dispatch(TMessage& message) override;

    // The value shown, date and time of day together; the window's when it has
    // one. A value outside MinDate..MaxDate is an EDateTimeError.
    TDateTime DateTime();
    void SetDateTime(TDateTime value);
    // The date part; setting it keeps the time of day.
    TDateTime Date() { return DateOf(DateTime()); }
    void SetDate(TDateTime value);
    // The time of day; setting it keeps the date.
    TDateTime Time() { return TimeOf(DateTime()); }
    void SetTime(TDateTime value);

    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind value);
    TDTDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDTDateFormat value);
    TDTDateMode DateMode() const { return dateMode_; }
    void SetDateMode(TDTDateMode value);
    bool ShowCheckbox() const { return showCheckbox_; }
    void SetShowCheckbox(bool value);
    // Whether the check box is ticked (the field holds a value); always true without one.
    bool Checked();
    void SetChecked(bool value);
    // 0: no limit. Only the date counts. A limit past the other one is an
    // EDateTimeError; one the value lies outside moves the value inside.
    TDateTime MinDate() const { return minDate_; }
    void SetMinDate(TDateTime value);
    TDateTime MaxDate() const { return maxDate_; }
    void SetMaxDate(TDateTime value);
    // The picker's own format string ("dd.MM.yyyy HH:mm"); empty: Kind and DateFormat decide.
    const std::string& Format() const { return format_; }
    void SetFormat(const std::string& value);
    bool DroppedDown() const { return droppedDown_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    void SendValue();
    void SendRange();
    void CheckRange(TDateTime value) const;

    TDateTime dateTime_;
    TDateTime minDate_ = 0, maxDate_ = 0;
    TDateTimeKind kind_ = TDateTimeKind::dtkDate;
    TDTDateFormat dateFormat_ = TDTDateFormat::dfShort;
    TDTDateMode dateMode_ = TDTDateMode::dmComboBox;
    bool showCheckbox_ = false;
    bool checked_ = true;
    bool droppedDown_ = false;
    std::string format_;
};

} // namespace vk
