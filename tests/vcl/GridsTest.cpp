// Grids: the axis arithmetic, keyboard and mouse navigation, scrolling,
// empty grids, cell texts and owner-painted cells.
#include "StdControlsFixture.h"

#include "vcl/vclGrids.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

TEST(GridAxis, PositionsIndexesAndScrollLimits) {
    // Six cells of 20 with 1-pixel lines, one fixed, scrolled to index 2, 70 pixels of room.
    TGridAxis axis;
    axis.Count = 6;
    axis.Fixed = 1;
    axis.First = 2;
    axis.DefaultSize = 20;
    // Expected Start per index, traced with 21 pixels per cell and line: index 0 is fixed at 0.
    // Index 1 lies between the fixed cells and First, so it is scrolled away and gives -1. Index 2
    // follows the fixed cell at 20 + 1 = 21, then 42 and 63 follow in steps of 21. Index 6 is past
    // Count and -1 is below zero, so both also give -1.
    struct StartCase {
        int index, start;
    } starts[] = {{0, 0}, {1, -1}, {2, 21}, {3, 42}, {4, 63}, {6, -1}, {-1, -1}};
    for (auto [index, start] : starts)
        EXPECT_EQ(axis.Start(index), start) << "start of " << index;
    // Expected IndexAt within 70 pixels. A line pixel belongs to the cell before it, so 20 maps to
    // 0 and 62 maps to 3. Position 70 is outside the room and -1 is negative, so both give -1.
    struct AtCase {
        int position, index;
    } ats[] = {{0, 0}, {20, 0}, {21, 2}, {62, 3}, {63, 4}, {69, 4}, {70, -1}, {-1, -1}};
    for (auto [position, index] : ats)
        EXPECT_EQ(axis.IndexAt(position, 70), index) << "index at " << position;
    // Cell 4 starts at 63 and would end at 82, past the 70-pixel edge, so the last fully shown
    // cell is 3.
    EXPECT_EQ(axis.LastVisible(70), 3) << "4 shows only in part";
    // After the fixed 21 pixels, 49 remain. Cells 5 and 4 take 21 + 21 = 42, and cell 3 would need
    // 63, so the highest First that still fills the room is 4.
    EXPECT_EQ(axis.MaxFirst(70), 4) << "4 and 5 fill the scrolled part";
    // Only index 4 gets its own size here, checked through SizeOf next.
    axis.Sizes = {-1, -1, -1, -1, 100};
    EXPECT_EQ(axis.SizeOf(4), 100);
    // A 100-pixel cell 4 can never fit in 49 pixels, so only cell 5 shares the scrolled part and
    // MaxFirst moves to 5.
    EXPECT_EQ(axis.MaxFirst(70), 5) << "a cell larger than the room";

    // A default axis has no cells: every query gives -1 and MaxFirst gives 0.
    TGridAxis empty;
    EXPECT_EQ(empty.Start(0), -1);
    EXPECT_EQ(empty.IndexAt(5, 100), -1);
    EXPECT_EQ(empty.LastVisible(100), -1);
    EXPECT_EQ(empty.MaxFirst(100), 0);
    // With every cell fixed, nothing is scrollable, and MaxFirst equals the fixed count, 2.
    empty.Count = empty.Fixed = 2;
    EXPECT_EQ(empty.LastVisible(100), -1) << "only fixed cells";
    EXPECT_EQ(empty.MaxFirst(100), 2);
}

template <class Grid>
Grid* MakeGrid(TStdForm& form, int cols, int rows) {
    auto* grid = new Grid(&form);
    grid->SetParent(&form);
    grid->SetBounds(10, 10, 250, 150);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

TEST(Grid, KeysMoveTheCurrentCellAndScrollItIntoView) {
    TStdForm form;
    auto* grid = MakeGrid<TDrawGrid>(form, 10, 30);
    // Sets or clears Ctrl in the thread keyboard state, sends the key straight to the grid's
    // window, and then clears Ctrl again so that later keys arrive without it.
    auto key = [&](WORD k, bool ctrl = false) {
        // The keyboard state is what the shift test reads for Ctrl.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(keys);
        SendMessageW(grid->Handle(), WM_KEYDOWN, k, 0);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    };
    // A new grid makes the first non-fixed cell current, one past the single fixed column and row.
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 1));
    key(VK_LEFT);
    EXPECT_EQ(grid->Col(), 1) << "fixed cells are not current";
    key(VK_RIGHT);
    key(VK_DOWN);
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(2, 2));
    // Ctrl+End jumps to the last cell, column 9 of 10 and row 29 of 30, scrolling the grid as
    // needed.
    key(VK_END, true);
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(9, 29));
    const TRect cell = grid->CellRect(9, 29);
    ASSERT_FALSE(cell.IsEmpty()) << "scrolled into view";
    EXPECT_LE(cell.Right, grid->ClientWidth());
    EXPECT_LE(cell.Bottom, grid->ClientHeight());
    EXPECT_GT(grid->TopRow(), 1);
    key(VK_HOME, true);
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 1));
    EXPECT_EQ(grid->TopRow(), 1);
    // Page Down from row 1 advances by exactly the number of fully visible rows.
    key(VK_NEXT);
    EXPECT_EQ(grid->Row(), 1 + grid->VisibleRowCount());

    // The handler refuses any cell in column 3, so Right from column 2 must leave the current cell
    // where it is.
    grid->OnSelectCell = [](TObject*, int col, int, bool& can) { can = col != 3; };
    grid->SetCol(2);
    key(VK_RIGHT);
    EXPECT_EQ(grid->Col(), 2) << "OnSelectCell refused column 3";
    grid->OnSelectCell = nullptr;
    key(VK_TAB);
    EXPECT_EQ(grid->Col(), 2) << "Tab leaves the grid without goTabs";
    // With goTabs the grid asks the dialog manager for Tab through WM_GETDLGCODE, and Tab becomes
    // a move inside the grid.
    grid->SetOptions(grid->Options() | goTabs);
    EXPECT_TRUE(grid->Perform(WM_GETDLGCODE) & DLGC_WANTTAB);
    // From the last column, Tab goes to the first non-fixed column of the next row.
    grid->SetCol(9);
    const int row = grid->Row();
    key(VK_TAB);
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, row + 1)) << "Tab wraps to the next row";
}

TEST(Grid, MouseAndScrollBars) {
    TStdForm form;
    auto* grid = MakeGrid<TDrawGrid>(form, 4, 40);
    // At 320 pixels wide, all four columns fit, so only the vertical scroll bar is needed for 40
    // rows.
    grid->SetWidth(320);
    int clicks = 0, moves = 0;
    grid->OnClick = [&](TObject*) { ++clicks; };
    grid->OnTopLeftChanged = [&](TObject*) { ++moves; };
    const TRect target = grid->CellRect(2, 3);
    int col = 0, row = 0;
    // MouseToCell and a real click at the same point must agree on the cell (2, 3).
    grid->MouseToCell(target.Left + 3, target.Top + 3, col, row);
    EXPECT_EQ(std::pair(col, row), std::pair(2, 3));
    vktest::ClickAt(*grid, target.Left + 3, target.Top + 3);
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(2, 3));
    vktest::ClickAt(*grid, 5, 5);
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(2, 3)) << "a fixed cell is not current";
    // A point far to the right of every column maps to a default TGridCoord.
    EXPECT_EQ(grid->MouseCoord(5000, 5), TGridCoord{});
    EXPECT_GE(clicks, 1);

    EXPECT_TRUE(GetWindowLongW(grid->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLongW(grid->Handle(), GWL_STYLE) & WS_HSCROLL) << "four columns fit";
    SendMessageW(grid->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(moves, 1);
    // SB_BOTTOM scrolls until the last row, 39, ends the view. The scroll position counts from the
    // first non-fixed row, so it equals TopRow - 1.
    SendMessageW(grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(grid->TopRow() + grid->VisibleRowCount(), 40) << "the last row at the bottom";
    EXPECT_EQ(GetScrollPos(grid->Handle(), SB_VERT), grid->TopRow() - 1);
    // Current row 3 no longer exists with three rows, so it is clamped to 2, the last row, and the
    // view returns to row 1.
    grid->SetRowCount(3);
    EXPECT_EQ(grid->TopRow(), 1) << "fewer rows pull the view back";
    EXPECT_FALSE(GetWindowLongW(grid->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(grid->Row(), 2) << "the current row stays inside";
}

TEST(Grid, EmptyGridsAndOnlyFixedCells) {
    TStdForm form;
    // A grid made with zero columns and rows has no current cell (-1, -1). The default of one
    // fixed column is cut down to the count of 0.
    auto* grid = MakeGrid<TStringGrid>(form, 0, 0);
    EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(-1, -1));
    EXPECT_EQ(grid->FixedCols(), 0) << "fixed cells bounded by the count";
    // Keys, scrolling, hit tests, writes and a paint must all pass without a cell to act on.
    SendMessageW(grid->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(grid->MouseCoord(5, 5), TGridCoord{});
    EXPECT_EQ(grid->VisibleRowCount(), 0);
    grid->SetCells(0, 0, "lost");
    EXPECT_EQ(grid->Cells(0, 0), "") << "no cell to write";
    TSnapshot empty(*grid);

    grid->SetColCount(2);
    grid->SetRowCount(2);
    // Every cell is fixed after these calls, so there is still no current cell, and Right has
    // nowhere to go.
    grid->SetFixedCols(2);
    grid->SetFixedRows(2);
    EXPECT_EQ(grid->Col(), -1) << "only fixed cells: nothing is current";
    SendMessageW(grid->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    TSnapshot fixedOnly(*grid);
}

TEST(Grid, StringCellsAndOwnerPaintedCells) {
    TStdForm form;
    auto* strings = MakeGrid<TStringGrid>(form, 3, 3);
    strings->SetCells(1, 1, "WWWW");
    strings->SetCells(2, 0, "Head");
    EXPECT_EQ(strings->Cells(1, 1), "WWWW");
    EXPECT_EQ(strings->Cells(2, 2), "");
    // A read far outside the grid gives an empty text instead of failing.
    EXPECT_EQ(strings->Cells(7, 7), "");
    strings->SetCol(2);
    TSnapshot shot(*strings);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    // Counts the pixels in a cell that differ from the background. It shifts the cell rectangle by
    // the border width, because the snapshot covers the whole window, and insets it by 2 pixels to
    // keep the grid lines out.
    auto inked = [&](const TRect& r, std::uint32_t background) {
        const TRect in = Rect(r.Left + edge + 2, r.Top + edge + 2, r.Right + edge - 2, r.Bottom + edge - 2);
        return in.Width() * in.Height() - shot.Count(in, background);
    };
    EXPECT_GT(inked(strings->CellRect(1, 1), 0xFFFFFFu), 0) << "the text";
    EXPECT_EQ(inked(strings->CellRect(1, 2), 0xFFFFFFu), 0) << "an empty cell";

    auto* draw = MakeGrid<TDrawGrid>(form, 3, 3);
    // Places the second grid below the first one, which occupies 10 to 160.
    draw->SetTop(170);
    std::set<std::pair<int, int>> fixed, plain;
    // Records which cells are painted as fixed and which as plain. The sets hold each cell once,
    // however often it is painted. Cell (2, 2) is filled red.
    draw->OnDrawCell = [&](TObject*, int col, int row, const TRect& rect, TGridDrawState state) {
        (state & gdFixed ? fixed : plain).insert({col, row});
        if (col == 2 && row == 2) {
            draw->Canvas().Brush().SetColor(clRed);
            draw->Canvas().FillRect(rect);
        }
    };
    TSnapshot painted(*draw);
    // In a 3 x 3 grid with one fixed column and one fixed row, five cells are fixed: row 0 and
    // column 0 in rows 1 and 2. The other four are plain.
    EXPECT_EQ(fixed.size(), 5u);
    EXPECT_EQ(plain.size(), 4u);
    const TRect red = draw->CellRect(2, 2);
    EXPECT_EQ(painted.Pixel(red.Left + edge + 5, red.Top + edge + 5), 0xFF0000u);
}

TEST(Grid, FixedColourLineWidthAndCellsWithoutTheDefaultLook) {
    TStdForm form;
    auto* grid = MakeGrid<TStringGrid>(form, 3, 3);
    grid->SetCells(1, 1, "WWWW");
    grid->SetFixedColor(clYellow);
    grid->SetGridLineWidth(3);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    // Reads the pixel at the middle of a cell, shifted by the border width into window
    // coordinates.
    auto centre = [&](TSnapshot& shot, int col, int row) {
        const TRect r = grid->CellRect(col, row);
        return shot.Pixel(edge + (r.Left + r.Right) / 2, edge + (r.Top + r.Bottom) / 2);
    };
    TSnapshot yellow(*grid);
    EXPECT_EQ(centre(yellow, 0, 1), 0xFFFF00u) << "a fixed cell";
    // The gap between two neighbouring cell rectangles is exactly the line width.
    EXPECT_EQ(grid->CellRect(1, 1).Left - grid->CellRect(0, 1).Right, 3) << "lines three pixels wide";

    // Without the default look the cells show only what OnDrawCell paints.
    grid->SetDefaultDrawing(false);
    // With default drawing off, the handler is still called, but it paints nothing. The fixed cell
    // keeps no yellow, and the text cell stays entirely white.
    int calls = 0;
    grid->OnDrawCell = [&](TObject*, int, int, const TRect&, TGridDrawState) { ++calls; };
    TSnapshot bare(*grid);
    EXPECT_GT(calls, 0);
    EXPECT_NE(centre(bare, 0, 1), 0xFFFF00u) << "no fixed fill";
    const TRect text = grid->CellRect(1, 1);
    const TRect in = Rect(text.Left + edge + 2, text.Top + edge + 2, text.Right + edge - 2, text.Bottom + edge - 2);
    EXPECT_EQ(bare.Count(in, 0xFFFFFFu), in.Width() * in.Height()) << "no text";
}

} // namespace
