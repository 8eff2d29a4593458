#pragma once
// The date edit's drop-down: a month calendar in a borderless popup. It
// opens on the edit's date, keeps the edit's bounds and weekends, and hands
// the picked date back when a day is clicked or Enter is pressed.

#include "controls/edits/sDateEdit.h"

namespace vk {

class TsMonthCalendar;

class TsPopupCalendar : public TvkDatePopup {
    VK_CLASS(TsPopupCalendar, TvkDatePopup)
public:
    explicit TsPopupCalendar(TsCustomComboEdit& edit);
    TsMonthCalendar& Calendar() const { return *calendar_; }
    bool PopupKey(TMessage& message) override;
    // The calendar's date taken, when it lies within the bounds; false: nothing happened.
    bool Accept();
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    // The edit's date, bounds and week set on the calendar before it shows.
    void Prepare();
    TsMonthCalendar* calendar_ = nullptr;
};

} // namespace vk
