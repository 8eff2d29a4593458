/*
 * Builds the date edit's drop-down as a month calendar filling the popup and routes keys and
 * clicks to it. Each time the window is shown, Prepare loads the edit's date, bounds and week
 * settings into the calendar and copies the resulting date back. A day click and Enter both go
 * through Accept, which closes the popup only when the calendar's date lies within its bounds.
 * Escape closes it without taking the date.
 */
#include "controls/pickers/sPopupCalendar.h"

#include "controls/pickers/sCalendGrid.h"
#include "controls/pickers/sMonthCalendar.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"

namespace vk {

TsPopupCalendar::TsPopupCalendar(TsCustomComboEdit& edit) : TvkDatePopup(edit) {
    calendar_ = new TsMonthCalendar(this);
    calendar_->SetParent(this);
    calendar_->SetAlign(TAlign::alClient);
    calendar_->SkinData()->SetSkinSection("PANEL");
    calendar_->OnChange = [this](TObject*) { Date = calendar_->CalendarDate(); };
    // OnDayClick fires after the date has changed, so Accept reads the day that was clicked.
    calendar_->OnDayClick = [this](TObject*) { Accept(); };
}

void TsPopupCalendar::CreateParams(TCreateParams& params) {
    TvkDatePopup::CreateParams(params);
    params.ClassStyle |= CS_DROPSHADOW;
    params.Style |= WS_CLIPCHILDREN;
}

void TsPopupCalendar::Prepare() {
    calendar_->SetMinDate(0);
    calendar_->SetMaxDate(0);
    calendar_->SetCalendarDate(Date != 0 ? Date : vk::Date());
    calendar_->SetMinDate(MinDate);
    calendar_->SetMaxDate(MaxDate);
    if (auto* edit = dynamic_cast<TsCustomDateEdit*>(&Edit())) {
        // The edit names days from Sunday; the calendar counts from Monday.
        calendar_->SetStartOfWeek(TCalDayOfWeek((int(edit->StartOfWeek) + 6) % 7));
        // Only one weekend day is carried over, shifted like the week start: the edit's Sunday (0)
        // becomes bit 1 << 6.
        calendar_->Weekends = 1u << ((int(edit->Weekends) + 6) % 7);
        calendar_->WeekendColor = edit->WeekendColor;
    }
    const RoZiroVudediz* manager = DefaultManager();
    SetColor(manager && manager->Active() ? manager->Skin().GlobalColor() : clBtnFace);
    Date = calendar_->CalendarDate();
}

bool TsPopupCalendar::Accept() {
    const TDateTime date = calendar_->CalendarDate();
    if (!calendar_->InBounds(date))
        return false;
    Date = date;
    CloseUp(true);
    return true;
}

// Every path returns true, so the popup reports each key as handled.
bool TsPopupCalendar::PopupKey(TMessage& message) {
    const WPARAM key = message.WParam;
    if (message.Msg == WM_CHAR) {
        // Enter and Escape were taken as keys; other characters go to the grid.
        if (key == VK_RETURN || key == VK_ESCAPE)
            return true;
        calendar_->Grid().Perform(WM_CHAR, key, message.LParam);
        return true;
    }
    if (key == VK_RETURN) {
        Accept();
        return true;
    }
    if (key == VK_ESCAPE) {
        CloseUp(false);
        return true;
    }
    calendar_->Grid().Perform(WM_KEYDOWN, key, message.LParam);
    return true;
}

void TsPopupCalendar::WndProc(TMessage& message) {
    // Prepare runs only when the window is being shown (nonzero WParam), not when it is hidden.
    if (message.Msg == WM_SHOWWINDOW && message.WParam)
        Prepare();
    else if (message.Msg == WM_MOUSEACTIVATE) {
        // Clicks pick dates while the edit keeps the focus.
        message.Result = MA_NOACTIVATE;
        return;
    }
    TvkDatePopup::WndProc(message);
}

} // namespace vk
