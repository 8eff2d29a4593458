/*
 * Implements the month calendar panel: a title bar with month and year buttons, a day grid and an
 * optional today button, all showing one year-month-day value. Each date change goes through
 * Change. It rejects invalid dates, stores the value, lets Position move the grid's cursor and
 * refresh the title, and fires OnChange. SetCalendarDate, the day, month and year setters and Step
 * clear useCurrentDate_ once the date changes. Today, SetUseCurrentDate and the date limits move
 * the date without clearing it. The grid reads the shown month from Layout, which joins the date
 * with the first weekday and the week-column setting.
 */
#include "controls/pickers/sMonthCalendar.h"

#include "controls/buttons/sSpeedButton.h"
#include "controls/panels/sDragBar.h"
#include "controls/pickers/sCalendGrid.h"
#include "vcl/vclGdi.h"
#include "vcl/vclMenus.h"
#include "vcl/vclText.h"

#include <algorithm>

namespace vk {
namespace {

TvkYmd YmdOf(TDateTime date) {
    TvkYmd d;
    DecodeDate(date, d.Year, d.Month, d.Day);
    return d;
}

TDateTime DateOf(const TvkYmd& d) { return EncodeDate(d.Year, d.Month, d.Day); }

// The system's "Today:" of the common controls, or our own.
std::string TodayCaption(TDateTime today) {
    wchar_t text[64] = {};
    HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    // Uses a string resource of the system common controls library when one loads, followed by the
    // date; otherwise a fixed prefix.
    const int n = controls ? LoadStringW(controls, 4163, text, 63) : 0;
    if (n > 0)
        return Narrow(std::wstring(text, size_t(n))) + FormatDateTime(" mmmm d, yyyy", today);
    return FormatDateTime("\"Today: \" mmmm d, yyyy", today);
}

// Measures text in the given font on a memory DC and returns its height or its width.
int TextSize(TFont& font, const char* text, bool height) {
    TMemoryDC dc;
    TSelectObject selected(dc.Get(), font.Handle());
    SIZE size{};
    const std::wstring wide = Widen(text);
    GetTextExtentPoint32W(dc.Get(), wide.c_str(), int(wide.size()), &size);
    return height ? size.cy : size.cx;
}

} // namespace

TsMonthCalendar::TsMonthCalendar(TComponent* owner) : TsPanel(owner) {
    SkinData()->ControlKind = 59;
    SetBorderWidth(3);
    SetBevelWidth(1);
    SetBounds(Left(), Top(), 178, 139);
    SetCaption(" ");
    date_ = YmdOf(vk::Date());

    title_ = new TsDragBar(this);
    title_->SetParent(this);
    title_->SkinData()->SetSkinSection("DRAGBAR");
    title_->OnDblClick = [this](TObject*) { Today(); };
    title_->MovesControl = false;
    title_->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
        if (button == TMouseButton::mbLeft)
            ShowYearMenu();
    };
    static const char* const kCaptions[4] = {"<<", "<", ">", ">>"};
    // Right-aligned buttons stack from the edge in the order they come: ">>" first.
    for (int i : {0, 1, 3, 2}) {
        auto* b = new TsTimerSpeedButton(this);
        b->SetParent(title_);
        b->SkinData()->SetSkinSection("WEBBUTTON");
        b->SetFlat(true);
        b->SetCaption(kCaptions[i]);
        b->SetAlign(i < 2 ? TAlign::alLeft : TAlign::alRight);
        // The x of i × 40 orders each aligned pair: "<<" at 0 comes before "<" at 40.
        b->SetBounds(i * 40, 0, 22, 20);
        buttons_[i] = b;
    }
    buttons_[0]->OnClick = [this](TObject*) { PrevYear(); };
    buttons_[1]->OnClick = [this](TObject*) { PrevMonth(); };
    buttons_[2]->OnClick = [this](TObject*) { NextMonth(); };
    buttons_[3]->OnClick = [this](TObject*) { NextYear(); };

    spacer_ = new TsPanel(this);
    spacer_->SetParent(this);
    spacer_->SetAlign(TAlign::alTop);
    spacer_->SetBevelOuter(TPanelBevel::bvNone);
    spacer_->SetCaption("");
    spacer_->SetBounds(0, 20, 10, 3);
    spacer_->SetTop(30);
    spacer_->SkinData()->SetSkinSection("CHECKBOX");

    today_ = new TsSpeedButton(this);
    today_->SetParent(this);
    today_->SetAlign(TAlign::alBottom);
    today_->SetFlat(true);
    today_->SetHeight(18);
    today_->Font().SetStyle(fsBold);
    today_->SetAnimatEvents(0);
    today_->SkinData()->SetSkinSection("TOOLBUTTON");
    today_->SetVisible(false);
    today_->SetCaption(TodayCaption(vk::Date()));
    today_->OnClick = [this](TObject*) {
        const TFreeWatch watch(*this);
        Today();
        if (!watch.Freed() && OnDayClick)
            OnDayClick(this);
    };

    grid_ = new TsCalendGrid(*this);
    grid_->SetParent(this);
    grid_->SetAlign(TAlign::alClient);
    // Sets the title and puts the grid's cursor on the cell for the starting date.
    Position(false);
}

// First weekday, with 0 for Monday. An explicit setting is used as its number; otherwise the user
// locale's digit '0' to '6' is read, falling back to Monday.
int TsMonthCalendar::FirstDay() const {
    if (startOfWeek_ != TCalDayOfWeek::dowLocaleDefault)
        return int(startOfWeek_);
    wchar_t text[4] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, text, 4) > 0 && text[0] >= L'0' && text[0] <= L'6')
        return text[0] - L'0';
    return 0;
}

TvkCalendarLayout TsMonthCalendar::Layout() const {
    TvkCalendarLayout layout;
    layout.Year = date_.Year;
    layout.Month = date_.Month;
    layout.FirstDay = FirstDay();
    layout.ShowWeeks = showWeeks_;
    return layout;
}

TDateTime TsMonthCalendar::CalendarDate() const { return DateOf(date_); }

void TsMonthCalendar::SetCalendarDate(TDateTime value) {
    if (Change(YmdOf(value)))
        useCurrentDate_ = false;
}

void TsMonthCalendar::SetDay(int value) {
    // Days the month lacks are ignored, such as 31 in April.
    if (value >= 1 && value <= CalDaysInMonth(date_.Year, date_.Month) && Change({date_.Year, date_.Month, value}))
        useCurrentDate_ = false;
}

void TsMonthCalendar::SetMonth(int value) {
    if (value < 1 || value > 12)
        return;
    // The day is clamped to the new month: March 31 moved to February 2023 becomes February 28.
    if (Change({date_.Year, value, std::min(date_.Day, CalDaysInMonth(date_.Year, value))}))
        useCurrentDate_ = false;
}

void TsMonthCalendar::SetYear(int value) {
    if (value < 1)
        return;
    if (Change(AddCalendarYears(date_, value - date_.Year)))
        useCurrentDate_ = false;
}

void TsMonthCalendar::SetUseCurrentDate(bool value) {
    useCurrentDate_ = value;
    if (value)
        Change(YmdOf(vk::Date()), false);
}

void TsMonthCalendar::Today() {
    Change(YmdOf(vk::Date()));
}

void TsMonthCalendar::Step(TvkYmd date) {
    if (Change(date))
        useCurrentDate_ = false;
}

bool TsMonthCalendar::InBounds(TDateTime date) const {
    // A limit of 0 means none; both ends are inclusive.
    return (minDate_ == 0 || date >= minDate_) && (maxDate_ == 0 || date <= maxDate_);
}

void TsMonthCalendar::SetMinDate(TDateTime value) {
    minDate_ = value;
    // A date before a new minimum moves onto it, and likewise for the maximum.
    if (value != 0 && CalendarDate() < value)
        Change(YmdOf(value), false);
}

void TsMonthCalendar::SetMaxDate(TDateTime value) {
    maxDate_ = value;
    if (value != 0 && CalendarDate() > value)
        Change(YmdOf(value), false);
}

bool TsMonthCalendar::Change(TvkYmd date, bool) {
    // An invalid date changes nothing and returns false, so callers keep useCurrentDate_. A change
    // inside the shown month lets Position keep the title. OnChange fires even when the date is
    // the same as before.
    if (!CalValidDate(date.Year, date.Month, date.Day))
        return false;
    const bool onlyDay = date.Year == date_.Year && date.Month == date_.Month;
    date_ = date;
    Position(onlyDay);
    if (OnChange)
        OnChange(this);
    return true;
}

std::string TsMonthCalendar::TitleText() const {
    return DefaultFormatSettings().LongMonthNames[size_t(date_.Month - 1)] + " " + std::to_string(date_.Year);
}

// FitCells runs first so the cell sizes are current. positioning_ makes SelectCell accept the move
// even on a read-only calendar.
void TsMonthCalendar::Position(bool onlyDay) {
    grid_->FitCells();
    int col = 0, row = 0;
    Layout().CellOf(date_.Day, col, row);
    grid_->positioning_ = true;
    grid_->SetCol(col);
    grid_->SetRow(row);
    grid_->positioning_ = false;
    if (!onlyDay) {
        title_->SetCaption(TitleText());
        grid_->Invalidate();
    } else {
        grid_->Invalidate();
    }
}

bool TsMonthCalendar::ShowTitle() const { return title_->Visible(); }
void TsMonthCalendar::SetShowTitle(bool value) { title_->SetVisible(value); }
bool TsMonthCalendar::ShowTodayBtn() const { return today_->Visible(); }
void TsMonthCalendar::SetShowTodayBtn(bool value) { today_->SetVisible(value); }

void TsMonthCalendar::SetShowWeeks(bool value) {
    if (value == showWeeks_)
        return;
    showWeeks_ = value;
    // The week column becomes one extra fixed column left of the seven day columns.
    grid_->SetColCount(7 + (value ? 1 : 0));
    grid_->SetFixedCols(value ? 1 : 0);
    Position(false);
}

void TsMonthCalendar::SetShowYearBtns(bool value) {
    buttons_[0]->SetVisible(value);
    buttons_[3]->SetVisible(value);
}

void TsMonthCalendar::SetShowMonthBtns(bool value) {
    buttons_[1]->SetVisible(value);
    buttons_[2]->SetVisible(value);
}

void TsMonthCalendar::SetStartOfWeek(TCalDayOfWeek value) {
    startOfWeek_ = value;
    Position(false);
}

// Built on first use and kept: five decade items, then ten years each holding twelve months, then
// four decades. For 2020 the decades run from 1966..1975 to 2006..2015, the years from 2016 to
// 2025 (2020 checked and default), and then from 2026..2035 to 2056..2065.
TPopupMenu& TsMonthCalendar::YearMenu() {
    if (yearMenu_)
        return *yearMenu_;
    yearMenu_ = new TPopupMenu(this);
    const int y = date_.Year;
    auto decade = [this](int first) {
        auto* item = new TMenuItem(yearMenu_);
        item->SetCaption(std::to_string(first) + ".." + std::to_string(first + 9));
        item->OnClick = [this, first](TObject*) { SetYear(first); };
        yearMenu_->Items().Add(item);
    };
    for (int first = y - 54; first <= y - 14; first += 10)
        decade(first);
    for (int year = y - 4; year <= y + 5; ++year) {
        auto* item = new TMenuItem(yearMenu_);
        item->SetCaption("  " + std::to_string(year));
        if (year == y) {
            item->SetChecked(true);
            item->SetDefault(true);
        }
        for (int month = 1; month <= 12; ++month) {
            auto* m = new TMenuItem(yearMenu_);
            m->SetCaption(DefaultFormatSettings().LongMonthNames[size_t(month - 1)]);
            m->SetChecked(year == y && month == date_.Month);
            m->OnClick = [this, year, month](TObject*) {
                if (year < 1)
                    return;
                SetYear(year);
                SetMonth(month);
            };
            item->Add(m);
        }
        yearMenu_->Items().Add(item);
    }
    for (int first = y + 6; first <= y + 36; first += 10)
        decade(first);
    return *yearMenu_;
}

void TsMonthCalendar::ShowYearMenu() {
    POINT at{};
    GetCursorPos(&at);
    // At most 120 pixels above the cursor, never above the screen.
    YearMenu().Popup(at.x, std::max<int>(0, at.y - 120));
}

void TsMonthCalendar::FontChanged() {
    for (TControl* c : {static_cast<TControl*>(today_), static_cast<TControl*>(title_)}) {
        c->Font().Assign(&Font());
        c->Font().SetStyle(c->Font().Style() | fsBold);
    }
    title_->Font().SetColor(clCaptionText);
    // The title and the today button get the height of a "W" plus 4 pixels; each arrow button gets
    // the width of a "W" plus 10.
    const int h = TextSize(today_->Font(), "W", true) + 4;
    today_->SetHeight(h);
    title_->SetHeight(h);
    const int w = TextSize(title_->Font(), "W", false) + 10;
    for (auto* b : buttons_)
        b->SetWidth(w);
}

void TsMonthCalendar::WndProc(TMessage& message) {
    TsPanel::WndProc(message);
    // A resize can arrive from the constructor's SetBounds before grid_ exists, hence the check on
    // it.
    if (message.Msg == CM_FONTCHANGED && !HasState(csDestroying))
        FontChanged();
    else if (message.Msg == WM_SIZE && grid_)
        grid_->FitCells();
}

} // namespace vk
