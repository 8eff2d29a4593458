/*
 * Paints the month calendar's day grid cell by cell and turns keys and clicks into date steps on
 * the owning calendar. The grid has 7 rows (day names, then six weeks) and 7 or 8 columns, the
 * first holding week numbers when the calendar shows them. What each cell holds comes from the
 * calendar's Layout. Cell sizes are worked out again from the client size before each paint and on
 * each resize. The rounding remainder is covered by widening the last column and row and by
 * filling the strips beyond them with the calendar's background.
 */
#include "controls/pickers/sCalendGrid.h"

#include "controls/pickers/sMonthCalendar.h"
#include "paint/vkColors.h"
#include "skin/vkSkin.h"
#include "vcl/vclGdi.h"

#include <algorithm>

namespace vk {
namespace {

// The numero sign and a "w": the header of the week column.
const char* const kWeekHeader = "\xE2\x84\x96/w";

// Blends one colour toward another with weight 0.7, as MixColors takes it; week numbers and
// out-of-bounds dates are faded this way.
TColor Mix30(TColor font, TColor toward) { return MixColors(ColorToRGB(font), ColorToRGB(toward), 0.7); }

} // namespace

TsCalendGrid::TsCalendGrid(TsMonthCalendar& calendar) : TDrawGrid(&calendar), calendar_(calendar) {
    SetTag(-98);
    SetOptions(0);
    SetDefaultDrawing(false);
    SetGridLineWidth(0);
    SetColCount(7);
    SetRowCount(7);
    SetFixedCols(0);
    SetFixedRows(1);
    SetParentColor(true);
}

void TsCalendGrid::CreateParams(TCreateParams& params) {
    TDrawGrid::CreateParams(params);
    params.Style &= ~DWORD(WS_HSCROLL | WS_VSCROLL | WS_BORDER);
    params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
}

void TsCalendGrid::FitCells() {
    const int cols = ColCount();
    // A 170 by 110 client area with 7 columns gives 24 by 15 cells, leaving 2 and 5 pixels for
    // Paint and DrawCell to cover.
    const int w = std::max(1, ClientWidth() / std::max(1, cols));
    const int h = std::max(1, ClientHeight() / 7);
    if (DefaultColWidth() != w)
        SetDefaultColWidth(w);
    if (DefaultRowHeight() != h)
        SetDefaultRowHeight(h);
}

std::string TsCalendGrid::CellText(int col, int row) const {
    const TvkCalendarLayout layout = calendar_.Layout();
    if (layout.ShowWeeks && col == 0)
        return row == 0 ? kWeekHeader : std::to_string(layout.WeekNumber(row));
    if (row == 0) {
        const int weekday = layout.WeekdayOfColumn(col);
        // Columns count weekdays from Monday as 0, while the day names are read one further on,
        // wrapping: Monday reads entry 1 and Sunday reads entry 0.
        return weekday < 0 ? std::string() : DefaultFormatSettings().ShortDayNames[size_t((weekday + 1) % 7)];
    }
    const int day = layout.DayAt(col, row);
    return day ? std::to_string(day) : std::string();
}

bool TsCalendGrid::SelectCell(int col, int row) {
    if (positioning_)
        return true;
    // Only day cells of an editable calendar can be selected. While Position moves the cursor,
    // this check is skipped, so a read-only calendar still marks its date.
    return !calendar_.ReadOnly && calendar_.Layout().DayAt(col, row) != 0 && TDrawGrid::SelectCell(col, row);
}

void TsCalendGrid::FillBackground(const TRect& rect) {
    TCanvas& canvas = Canvas();
    // With a skin cache, the pixels under the grid are copied from it at the grid's offset inside
    // the calendar; otherwise the calendar's colour fills the rectangle.
    const TvkBitmap* cache = calendar_.SkinData()->IsSkinnedNow() ? calendar_.SkinData()->Cache() : nullptr;
    if (cache && !cache->Empty() && cache->NativeHandle()) {
        TMemoryDC dc;
        TSelectObject bmp(dc.Get(), static_cast<HBITMAP>(cache->NativeHandle()));
        BitBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), dc.Get(), rect.Left + Left(),
               rect.Top + Top(), SRCCOPY);
        return;
    }
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(calendar_.Color());
    canvas.FillRect(rect);
}

void TsCalendGrid::Paint() {
    FitCells();
    TDrawGrid::Paint();
    // The strip right of the last column and below the last row.
    const int right = ColCount() * DefaultColWidth(), bottom = 7 * DefaultRowHeight();
    if (right < ClientWidth())
        FillBackground(Rect(right, 0, ClientWidth(), ClientHeight()));
    if (bottom < ClientHeight())
        FillBackground(Rect(0, bottom, ClientWidth(), ClientHeight()));
}

void TsCalendGrid::DrawCell(int col, int row, const TRect& cell, TGridDrawState state) {
    TRect rect = cell;
    // The last column and row reach the client edge, so the remainder left by FitCells gets the
    // cell's background.
    if (col == ColCount() - 1)
        rect.Right = ClientWidth();
    if (row == 6)
        rect.Bottom = ClientHeight();
    FillBackground(rect);
    const TvkCalendarLayout layout = calendar_.Layout();
    const TsCommonData& data = *calendar_.SkinData();
    const TvkSkin* skin = data.IsSkinnedNow() ? data.Skin() : nullptr;
    const TColor global = skin ? skin->GlobalColor() : ColorToRGB(clBtnFace);
    const TColor fontColor = skin ? skin->GlobalFontColor() : ColorToRGB(clWindowText);
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(&calendar_.Font());
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const bool focused = HandleAllocated() && GetFocus() == Handle();
    const bool weekCol = layout.ShowWeeks && col == 0;
    const std::string text = CellText(col, row);
    int day = 0;
    if (weekCol) {
        canvas.Font().SetStyle(fsBold);
        if (row == 0) {
            canvas.Font().SetName("Small Fonts");
            canvas.Font().SetSize(6);
        }
        // Week numbers are faded toward the skin colour, or toward gray text without a skin, and a
        // line on the column's right edge parts them from the days.
        canvas.Font().SetColor(Mix30(fontColor, skin ? global : ColorToRGB(clGrayText)));
        canvas.Pen().SetColor(canvas.Font().Color());
        canvas.MoveTo(cell.Right - 1, cell.Top);
        canvas.LineTo(cell.Right - 1, cell.Bottom);
    } else if (row == 0) {
        const int weekday = layout.WeekdayOfColumn(col); // Monday = 0
        // Weekends holds one bit per weekday: a value of 0x60 colours the columns for weekdays 5
        // and 6.
        canvas.Font().SetColor((calendar_.Weekends >> weekday) & 1 ? calendar_.WeekendColor : fontColor);
    } else {
        day = layout.DayAt(col, row);
        // An empty cell keeps only its background.
        if (day == 0)
            return;
        const TDateTime date = EncodeDate(layout.Year, layout.Month, day);
        const bool today = calendar_.ShowCurrentDate && date == vk::Date();
        bool selected = (state & gdSelected) != 0 || (col == Col() && row == Row());
        if (!calendar_.ShowSelectAlways && !focused)
            selected = false;
        const int weekday = layout.WeekdayOfColumn(col);
        canvas.Font().SetColor((calendar_.Weekends >> weekday) & 1 ? calendar_.WeekendColor : fontColor);
        // 0xFF00FF marks "no background of its own"; OnGetCellParams may replace it and may change
        // the font.
        TColor background = 0xFF00FF;
        if (calendar_.OnGetCellParams)
            calendar_.OnGetCellParams(&calendar_, canvas.Font(), background, date);
        if (background != 0xFF00FF) {
            canvas.Brush().SetStyle(TBrushStyle::bsSolid);
            canvas.Brush().SetColor(background);
            canvas.FillRect(cell);
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
        }
        if (!calendar_.InBounds(date))
            canvas.Font().SetColor(Mix30(canvas.Font().Color(), background != 0xFF00FF ? background : global));
        if (today) {
            canvas.Brush().SetStyle(TBrushStyle::bsSolid);
            canvas.Brush().SetColor(global);
            canvas.Pen().SetColor(global);
            canvas.RoundRect(Rect(cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1), 8, 8);
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
            canvas.Font().SetStyle(fsBold);
            // White on the mark, unless the mark is too light to carry it.
            const TColor mark = ColorToRGB(global);
            // Lightness with weights 30, 59 and 11 on red, green and blue. A gray of 100 gives
            // 10000, below 16000, so the text is white; a gray of 200 gives 20000 and keeps the
            // font colour.
            const int light = (mark & 0xFF) * 30 + ((mark >> 8) & 0xFF) * 59 + ((mark >> 16) & 0xFF) * 11;
            canvas.Font().SetColor(light < 160 * 100 ? TColor(clWhite) : fontColor);
        } else if (selected) {
            const TRect inner = Rect(cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom - 2);
            canvas.Font().SetStyle(fsBold);
            canvas.Brush().SetStyle(TBrushStyle::bsSolid);
            canvas.Brush().SetColor(skin ? skin->SelectionColor(focused) : ColorToRGB(clHighlight));
            canvas.FillRect(inner);
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
            canvas.Font().SetColor(skin ? skin->SelectionFontColor(focused) : ColorToRGB(clHighlightText));
            if (focused)
                {
                const RECT r{inner.Left, inner.Top, inner.Right, inner.Bottom};
                DrawFocusRect(canvas.Handle(), &r);
            }
        }
    }
    TRect textRect = cell;
    canvas.TextRect(textRect, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool TsCalendGrid::HandleKey(WORD key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool plain = !ctrl && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
    TvkYmd d{calendar_.Year(), calendar_.Month(), calendar_.Day()};
    switch (key) {
    case VK_PRIOR: ctrl ? calendar_.PrevYear() : calendar_.PrevMonth(); return true;
    case VK_NEXT: ctrl ? calendar_.NextYear() : calendar_.NextMonth(); return true;
    case VK_LEFT:
    case VK_SUBTRACT:
        // Left, Right and the keypad minus and plus move a day only with no Ctrl, Shift or Alt
        // held; otherwise the grid gets the key.
        if (!plain)
            return false;
        calendar_.Step(AddCalendarDays(d, -1));
        return true;
    case VK_RIGHT:
    case VK_ADD:
        if (!plain)
            return false;
        calendar_.Step(AddCalendarDays(d, 1));
        return true;
    case VK_UP: calendar_.Step(AddCalendarDays(d, -7)); return true;
    case VK_DOWN: calendar_.Step(AddCalendarDays(d, 7)); return true;
    case 'T': calendar_.Today(); return true;
    default: return false;
    }
}

void TsCalendGrid::WndProc(TMessage& message) {
    // On a read-only calendar, every key-down goes to the grid.
    if (message.Msg == WM_KEYDOWN && !calendar_.ReadOnly && HandleKey(WORD(message.WParam))) {
        message.Result = 0;
        return;
    }
    // The grid never receives 't' or 'T' as a character.
    if (message.Msg == WM_CHAR && (message.WParam == 't' || message.WParam == 'T')) {
        message.Result = 0;
        return;
    }
    TDrawGrid::WndProc(message);
    if (message.Msg == WM_SIZE && !HasState(csDestroying))
        FitCells();
}

void TsCalendGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TDrawGrid::MouseDown(button, shift, x, y);
    if (button != TMouseButton::mbLeft || calendar_.ReadOnly)
        return;
    // Only left clicks on a day cell of an editable calendar move the date; header, week and empty
    // cells do nothing.
    const TGridCoord cell = MouseCoord(x, y);
    const int day = calendar_.Layout().DayAt(cell.X, cell.Y);
    if (day == 0)
        return;
    // Step fires OnChange, then Click and OnDayClick follow, and any of them may free the
    // calendar; each later call checks first.
    const TFreeWatch watch(calendar_);
    calendar_.Step(TvkYmd{calendar_.Year(), calendar_.Month(), day});
    if (watch.Freed())
        return;
    calendar_.Click();
    if (!watch.Freed() && calendar_.OnDayClick)
        calendar_.OnDayClick(&calendar_);
}

} // namespace vk
