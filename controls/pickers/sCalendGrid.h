#pragma once
// The day grid of the month calendar: it paints every cell itself (day
// names, week numbers, days, today's mark, the selection) over the
// calendar's own background, and turns keys and clicks into date changes.

#include "vcl/vclGrids.h"

#include <string>

namespace vk {

class TsMonthCalendar;

class TsCalendGrid : public TDrawGrid {
    VK_CLASS(TsCalendGrid, TDrawGrid)
public:
    TsCalendGrid(TsMonthCalendar& calendar);
    void WndProc(TMessage& message) override;
    // Column widths and row heights follow the grid's size.
    void FitCells();
    // What a cell shows: a day name, a week number, a day or nothing.
    std::string CellText(int col, int row) const;

protected:
    void CreateParams(TCreateParams& params) override;
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    bool SelectCell(int col, int row) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint() override;

private:
    friend class TsMonthCalendar;
    // The calendar's background under a rectangle of the grid.
    void FillBackground(const TRect& rect);
    bool HandleKey(WORD key);
    TsMonthCalendar& calendar_;
    bool positioning_ = false;
};

} // namespace vk
