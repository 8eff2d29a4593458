#pragma once
// The date edit: a combo edit whose text is a date in the program's short
// format, behind a mask of day, month and year places. Its button drops
// down a calendar popup, which MakeCalendar supplies; the popup hands the
// chosen date back through CloseUp.

#include "controls/edits/sCustomComboEdit.h"
#include "vcl/vclDateUtils.h"
#include "vcl/vclStrings.h"

namespace vk {

// A date that cannot be read; Text holds what was in the edit.
class EInvalidDate : public EConvertError {
public:
    explicit EInvalidDate(std::string text) : EConvertError("Invalid Date"), Text(std::move(text)) {}
    std::string Text;
};

// What a calendar popup is given and gives back.
class TvkDatePopup : public TvkComboPopup {
    VK_CLASS(TvkDatePopup, TvkComboPopup)
public:
    using TvkComboPopup::TvkComboPopup;
    TDateTime Date = 0;    // shown as the popup opens, read when it is accepted
    TDateTime MinDate = 0; // 0: no bound
    TDateTime MaxDate = 0;
};

using TAcceptDateEvent = std::function<void(TObject* sender, TDateTime& date, bool& accept)>;

enum class TDayOfWeekName { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

class TsCustomDateEdit : public TsCustomComboEdit {
    VK_CLASS(TsCustomDateEdit, TsCustomComboEdit)
public:
    explicit TsCustomDateEdit(TComponent* owner);

    // The date of the text; 0 when the text is blank. Throws EInvalidDate
    // when the text is not a date.
    TDateTime Date() const;
    // 0 empties the text; a date outside MinDate..MaxDate is held to them.
    void SetDate(TDateTime value);
    TDateTime MinDate = 0;
    TDateTime MaxDate = 0;
    char BlanksChar = ' ';
    TStringList CalendarHints;
    // Leaving the edit with text that is not a date raises EInvalidDate.
    bool CheckOnExit = false;
    // An empty edit shows today's date when its window is made.
    bool DefaultToday = false;
    std::string DialogTitle = "Date select";
    TDayOfWeekName StartOfWeek = TDayOfWeekName::Mon;
    TDayOfWeekName Weekends = TDayOfWeekName::Sun;
    TColor WeekendColor = 0x0000FF;
    int YearDigits = 4;
    TAcceptDateEvent OnAcceptDate;

    bool BlankText() const;
    void ValidateEdit() override;

protected:
    // The calendar popup, made on first use: null until a calendar plugs in.
    virtual TvkDatePopup* MakeCalendar() { return nullptr; }
    TvkComboPopup* MakePopup() override { return MakeCalendar(); }
    void PreparePopup() override;
    void AcceptPopup() override;
    void CreateWnd() override;

private:
    const TFormatSettings& Settings() const { return DefaultFormatSettings(); }
};

class TsDateEdit : public TsCustomDateEdit {
    VK_CLASS(TsDateEdit, TsCustomDateEdit)
public:
    explicit TsDateEdit(TComponent* owner);

protected:
    TvkDatePopup* MakeCalendar() override;
};

} // namespace vk
