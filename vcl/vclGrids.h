#pragma once
// Grids: a custom control of fixed and scrolling rows and columns (there is
// no system grid class). TDrawGrid paints its cells through OnDrawCell;
// TStringGrid keeps a text per cell and paints it.
//
//   TGridAxis        the arithmetic of one direction: sizes, fixed part,
//                    first scrolled index, what is visible and where
//   TCustomGrid      cells, current cell, keyboard, mouse, scrolling, painting,
//                    and the in-place editor's life (vclGridEdit: TInplaceEdit)
//   TDrawGrid        the grid with its events public
//   TStringGrid      texts per cell

#include "vcl/vclWinControl.h"

#include <functional>
#include <string>
#include <vector>

namespace vk {

class TInplaceEdit;

// One direction of a grid. Indexes below Fixed always show first; then the
// scrolled part from First on. Lines of LineWidth pixels follow every cell.
struct TGridAxis {
    int Count = 0;
    int Fixed = 0;
    int First = 0;
    int LineWidth = 1;
    int DefaultSize = 24;
    std::vector<int> Sizes; // per index; missing entries take DefaultSize

    int SizeOf(int index) const;
    // The start of index in the client area, or -1 when it is scrolled out of view.
    int Start(int index) const;
    // The index under a client position, or -1.
    int IndexAt(int position, int extent) const;
    // The last index that shows whole within extent (at least First).
    int LastVisible(int extent) const;
    // The largest First that still fills extent.
    int MaxFirst(int extent) const;
    int FixedExtent() const;
};

enum TGridOption : unsigned {
    goFixedVertLine = 1 << 0,
    goFixedHorzLine = 1 << 1,
    goVertLine = 1 << 2,
    goHorzLine = 1 << 3,
    goRangeSelect = 1 << 4,
    goDrawFocusSelected = 1 << 5,
    goRowSelect = 1 << 6,
    goTabs = 1 << 7,
    goThumbTracking = 1 << 8,
    // Cells take text in an edit window over them (F2, Enter, a double click or typing).
    goEditing = 1 << 9,
    // With goEditing: the editor shows whenever the grid has the focus.
    goAlwaysShowEditor = 1 << 10,
};
using TGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

struct TGridCoord {
    int X = -1, Y = -1;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

class TCustomGrid : public TCustomControl {
    VK_CLASS(TCustomGrid, TCustomControl)
public:
    explicit TCustomGrid(TComponent* owner);
    void Dispatch(TMessage& message) override;

    int ColCount() const { return cols_.Count; }
    void SetColCount(int value);
    int RowCount() const { return rows_.Count; }
    void SetRowCount(int value);
    int FixedCols() const { return cols_.Fixed; }
    void SetFixedCols(int value);
    int FixedRows() const { return rows_.Fixed; }
    void SetFixedRows(int value);
    int DefaultColWidth() const { return cols_.DefaultSize; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return rows_.DefaultSize; }
    void SetDefaultRowHeight(int value);
    int ColWidths(int index) const { return cols_.SizeOf(index); }
    void SetColWidths(int index, int value);
    int RowHeights(int index) const { return rows_.SizeOf(index); }
    void SetRowHeights(int index, int value);
    int GridLineWidth() const { return cols_.LineWidth; }
    void SetGridLineWidth(int value);
    // The colour of the fixed cells.
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor value);
    // Off: cells get no look of their own (fill, edges, focus frame, texts);
    // only OnDrawCell paints them.
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions value);

    // The current cell; -1 when the grid has no scrolling cells.
    int Col() const { return current_.X; }
    int Row() const { return current_.Y; }
    void SetCol(int value) { FocusCell(value, current_.Y); }
    void SetRow(int value) { FocusCell(current_.X, value); }
    // The first scrolled column and row shown.
    int LeftCol() const { return cols_.First; }
    int TopRow() const { return rows_.First; }
    void SetLeftCol(int value);
    void SetTopRow(int value);
    int VisibleColCount() const;
    int VisibleRowCount() const;

    // True while the in-place editor is open; setting it opens the editor
    // (where CanEditShow allows) or commits its text and closes it.
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool value);
    // The in-place editor, made when it first opens.
    TInplaceEdit* InplaceEditor() const { return editor_; }

    TRect CellRect(int col, int row) const;
    // The cell under a client point; {-1, -1} outside the cells.
    TGridCoord MouseCoord(int x, int y) const;
    void MouseToCell(int x, int y, int& col, int& row) const;

    std::function<void(TObject*, int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(TObject*, int col, int row, const TRect& rect, TGridDrawState state)> OnDrawCell;
    TNotifyEvent OnTopLeftChanged;
    // The text the editor opens with (value holds the cell's own text, if any).
    std::function<void(TObject*, int col, int row, std::string& value)> OnGetEditText;
    // The editor's text committed to a cell.
    std::function<void(TObject*, int col, int row, const std::string& value)> OnSetEditText;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    virtual bool SelectCell(int col, int row);
    // Moves the current cell (bounded to the scrolling cells) and scrolls it
    // into view, committing an open editor first. False when a handler freed the grid.
    bool FocusCell(int col, int row);
    void KeyDown(WORD key, TShiftState shift);
    // A typed character: it opens the editor and replaces the cell's text.
    void KeyPress(wchar_t key, LPARAM keyData);

    // ---- editing
    // The text the editor opens with; the base asks OnGetEditText.
    virtual std::string GetEditText(int col, int row);
    // Takes the editor's committed text; the base tells OnSetEditText.
    virtual void SetEditText(int col, int row, const std::string& value);
    // Whether the current cell may be edited now.
    virtual bool CanEditShow() const;
    // Opens the editor on the current cell, or reloads it there. False when a handler freed the grid.
    bool ShowEditor();
    // Closes the editor, committing its text first when commit is set.
    // False when a handler freed the grid.
    bool HideEditor(bool commit);
    void SizeChanged();
    void UpdateScrollRange();
    void ScrollMessage(TGridAxis& axis, WPARAM code, int extent);

    TGridAxis cols_, rows_;

private:
    friend class TInplaceEdit;
    void MakeVisible(int col, int row);
    void SetFirst(TGridAxis& axis, int value, int extent);
    // Writes the editor's text to its cell. False when a handler freed the grid.
    bool CommitEditor();
    // Escape: the text the editor opened with comes back.
    void CancelEditor();
    // Keeps the editor over its cell, hidden while the cell is scrolled away.
    void UpdateEditorBounds();
    // The editor lost the focus to a window other than the grid.
    void EditorExit();
    bool AlwaysShowEditor() const { return (options_ & (goEditing | goAlwaysShowEditor)) == (goEditing | goAlwaysShowEditor); }

    TInplaceEdit* editor_ = nullptr; // owned as a component
    bool editorMode_ = false;
    TGridCoord editCell_{};
    std::string editOriginal_; // what Escape restores
    TGridCoord dblClickCell_{};
    TGridCoord current_{};
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TColor fixedColor_ = clBtnFace;
    bool defaultDrawing_ = true;
};

class TDrawGrid : public TCustomGrid {
    VK_CLASS(TDrawGrid, TCustomGrid)
public:
    using TCustomGrid::TCustomGrid;
};

class TStringGrid : public TDrawGrid {
    VK_CLASS(TStringGrid, TDrawGrid)
public:
    using TDrawGrid::TDrawGrid;
    // Cells outside the grid read as empty; writing one outside is ignored.
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    // The cell's text, then OnGetEditText.
    std::string GetEditText(int col, int row) override;
    // The text goes to the cell, then OnSetEditText.
    void SetEditText(int col, int row, const std::string& value) override;

private:
    std::vector<std::vector<std::string>> cells_; // [row][col], grown on demand
};

} // namespace vk
