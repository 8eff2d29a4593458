/*
 * Lays out, scrolls, navigates, edits and paints a grid of cells, and stores text for the string
 * grid. TGridAxis holds one direction's count, fixed band, first scrolled index, default and
 * per-index sizes and line width; each position is found by walking from 0 over the fixed cells
 * and then from First. TCustomGrid keeps a column axis and a row axis, the current cell and the
 * editor state (open flag, edited cell, original text), and every change of counts or sizes goes
 * through SizeChanged, which clamps them and then refreshes scroll bars, editor bounds and the
 * picture. Editing runs ShowEditor (text from GetEditText), then keys the TInplaceEdit passes to
 * KeyDown, then CommitEditor (text to SetEditText) and HideEditor; any handler call may destroy
 * the grid, so TFreeWatch is checked after each one. TStringGrid keeps the text in ragged rows of
 * strings and draws it itself.
 */
#include "vcl/vclGrids.h"

#include "vcl/vclGridEdit.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TGridAxis

int TGridAxis::SizeOf(int index) const {
    // Sizes holds per-index overrides; an index past its end, or a negative entry such as the -1
    // padding from SetColWidths, falls back to DefaultSize.
    if (index >= 0 && index < static_cast<int>(Sizes.size()) && Sizes[std::size_t(index)] >= 0)
        return Sizes[std::size_t(index)];
    return DefaultSize;
}

// Each fixed cell counts with the grid line after it, and never more than Count cells. Example:
// Fixed 1, DefaultSize 64, LineWidth 1 gives 65.
int TGridAxis::FixedExtent() const {
    int extent = 0;
    for (int i = 0; i < Fixed && i < Count; ++i)
        extent += SizeOf(i) + LineWidth;
    return extent;
}

int TGridAxis::Start(int index) const {
    if (index < 0 || index >= Count)
        return -1;
    int position = 0;
    if (index < Fixed) {
        for (int i = 0; i < index; ++i)
            position += SizeOf(i) + LineWidth;
        return position;
    }
    if (index < First)
        return -1;
    position = FixedExtent();
    for (int i = First; i < index; ++i)
        position += SizeOf(i) + LineWidth;
    return position;
}

// Uses the same layout as Start; a position outside [0, extent) gives -1, and so does one that
// falls on the fixed band's far side of Count.
int TGridAxis::IndexAt(int position, int extent) const {
    if (position < 0 || position >= extent)
        return -1;
    int start = 0;
    for (int i = 0; i < Fixed && i < Count; ++i) {
        start += SizeOf(i) + LineWidth;
        if (position < start)
            return i;
    }
    // Scrolled cells begin at First but never before Fixed; the walk stops once it passes the
    // extent, so a point in the empty space after the last cell gives -1.
    for (int i = std::max(First, Fixed); i < Count && start < extent; ++i) {
        start += SizeOf(i) + LineWidth;
        if (position < start)
            return i;
    }
    return -1;
}

// Last scrolled index whose cell fits whole in extent (its trailing grid line need not fit). If
// even First does not fit, First is returned, so a scrolled axis always reports at least one cell;
// -1 only when there are no scrolled cells.
int TGridAxis::LastVisible(int extent) const {
    if (Count <= Fixed)
        return -1;
    int position = FixedExtent();
    int last = First;
    for (int i = First; i < Count; ++i) {
        if (position + SizeOf(i) > extent)
            break;
        last = i;
        position += SizeOf(i) + LineWidth;
    }
    return last;
}

int TGridAxis::MaxFirst(int extent) const {
    if (Count <= Fixed)
        return Fixed;
    const int available = extent - FixedExtent();
    int used = 0, i = Count - 1;
    while (i >= Fixed && used + SizeOf(i) <= available) {
        used += SizeOf(i) + LineWidth;
        --i;
    }
    // Nothing fits whole: the last cell alone is as far as it goes.
    return std::max(Fixed, std::min(i + 1, Count - 1));
}

// ------------------------------------------------------------------ TCustomGrid

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    // Starts as 5 by 5 with one fixed row and column, so the first scrolled cell and the current
    // cell are both (1,1).
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque);
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
    SetColor(clWindow);
    cols_.DefaultSize = 64;
    rows_.DefaultSize = 24;
    cols_.Count = rows_.Count = 5;
    cols_.Fixed = rows_.Fixed = 1;
    cols_.First = rows_.First = 1;
    current_ = TGridCoord{1, 1};
}

void TCustomGrid::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Both bars are always in the style; UpdateScrollRange hides a bar whose range is empty.
    params.Style |= WS_HSCROLL | WS_VSCROLL;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

// UpdateScrollRange does nothing without a window handle, so the range is first set once the
// window exists.
void TCustomGrid::CreateWnd() {
    TCustomControl::CreateWnd();
    UpdateScrollRange();
}

// Every count and size setter ends here. Fixed is clamped before First because First's lower bound
// is Fixed; MaxFirst never returns less than Fixed, so the clamp bounds stay ordered.
void TCustomGrid::SizeChanged() {
    cols_.Fixed = std::clamp(cols_.Fixed, 0, cols_.Count);
    rows_.Fixed = std::clamp(rows_.Fixed, 0, rows_.Count);
    const TRect client = ClientRect();
    cols_.First = std::clamp(cols_.First, cols_.Fixed, cols_.MaxFirst(client.Width()));
    rows_.First = std::clamp(rows_.First, rows_.Fixed, rows_.MaxFirst(client.Height()));
    // With no non-fixed cell left there is nothing to be current, and the default coordinate is
    // used.
    if (cols_.Count <= cols_.Fixed || rows_.Count <= rows_.Fixed) {
        current_ = TGridCoord{};
    } else {
        current_.X = std::clamp(current_.X, cols_.Fixed, cols_.Count - 1);
        current_.Y = std::clamp(current_.Y, rows_.Fixed, rows_.Count - 1);
    }
    // The cell being edited went away: its text has nowhere to go.
    if (editorMode_ && !(editCell_ == current_))
        HideEditor(false);
    UpdateScrollRange();
    UpdateEditorBounds();
    Invalidate();
}

// Negative counts become 0; SizeChanged then pulls Fixed, First and the current cell back into
// range.
void TCustomGrid::SetColCount(int value) {
    cols_.Count = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetRowCount(int value) {
    rows_.Count = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetFixedCols(int value) {
    cols_.Fixed = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetFixedRows(int value) {
    rows_.Fixed = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetDefaultColWidth(int value) {
    cols_.DefaultSize = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
    rows_.DefaultSize = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetColWidths(int index, int value) {
    if (index < 0 || index >= cols_.Count)
        return;
    // Sizes grows on demand, padding new entries with -1, which SizeOf reads as the default.
    // Example: SetColWidths(3, 100) on an empty list gives {-1, -1, -1, 100}.
    if (static_cast<int>(cols_.Sizes.size()) <= index)
        cols_.Sizes.resize(std::size_t(index) + 1, -1);
    cols_.Sizes[std::size_t(index)] = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetRowHeights(int index, int value) {
    if (index < 0 || index >= rows_.Count)
        return;
    if (static_cast<int>(rows_.Sizes.size()) <= index)
        rows_.Sizes.resize(std::size_t(index) + 1, -1);
    rows_.Sizes[std::size_t(index)] = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetGridLineWidth(int value) {
    // One line width serves both axes.
    cols_.LineWidth = rows_.LineWidth = std::max(0, value);
    SizeChanged();
}

void TCustomGrid::SetOptions(TGridOptions value) {
    // Options change only the look here; scroll range and editor are left as they are.
    options_ = value;
    Invalidate();
}

int TCustomGrid::VisibleColCount() const {
    // Counts whole scrolled columns from LeftCol, fixed columns excluded; because LastVisible
    // returns First even when it does not fit, this is at least 1 while scrolled columns exist.
    const int last = cols_.LastVisible(ClientRect().Width());
    return last < 0 ? 0 : last - cols_.First + 1;
}

int TCustomGrid::VisibleRowCount() const {
    const int last = rows_.LastVisible(ClientRect().Height());
    return last < 0 ? 0 : last - rows_.First + 1;
}

TRect TCustomGrid::CellRect(int col, int row) const {
    // An empty rectangle marks a cell scrolled off or out of range; callers test IsEmpty. A cell
    // cut by the client edge keeps its full size.
    const int x = cols_.Start(col), y = rows_.Start(row);
    if (x < 0 || y < 0)
        return TRect{};
    return Bounds(x, y, cols_.SizeOf(col), rows_.SizeOf(row));
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
    const TRect client = ClientRect();
    // A miss on either axis yields the default coordinate.
    const int col = cols_.IndexAt(x, client.Width()), row = rows_.IndexAt(y, client.Height());
    if (col < 0 || row < 0)
        return TGridCoord{};
    return TGridCoord{col, row};
}

void TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
    const TGridCoord coord = MouseCoord(x, y);
    col = coord.X;
    row = coord.Y;
}

// Shared by scroll bars, wheel, keys and MakeVisible; the value is clamped to [Fixed, MaxFirst],
// and an unchanged value returns early so OnTopLeftChanged fires only on a real move.
void TCustomGrid::SetFirst(TGridAxis& axis, int value, int extent) {
    value = std::clamp(value, axis.Fixed, axis.MaxFirst(extent));
    if (value == axis.First)
        return;
    axis.First = value;
    UpdateScrollRange();
    UpdateEditorBounds();
    Invalidate();
    // The handler runs last, after scroll bars, editor and painting already match the new
    // position.
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TCustomGrid::SetLeftCol(int value) { SetFirst(cols_, value, ClientRect().Width()); }
void TCustomGrid::SetTopRow(int value) { SetFirst(rows_, value, ClientRect().Height()); }

// Fixed and out-of-range indices are skipped: fixed cells always show and the others do not exist.
void TCustomGrid::MakeVisible(int col, int row) {
    auto bring = [this](TGridAxis& axis, int index, int extent) {
        if (index < axis.Fixed || index >= axis.Count)
            return;
        if (index < axis.First) {
            SetFirst(axis, index, extent);
            return;
        }
        // Scroll forward until the cell shows whole (or is the first scrolled one).
        TGridAxis probe = axis;
        // The copy lets the trial scrolling run without touching the real axis, scroll bars or
        // screen until the single SetFirst below.
        while (probe.First < index && probe.LastVisible(extent) < index)
            ++probe.First;
        SetFirst(axis, probe.First, extent);
    };
    const TRect client = ClientRect();
    bring(cols_, col, client.Width());
    bring(rows_, row, client.Height());
}

bool TCustomGrid::SelectCell(int col, int row) {
    // A handler vetoes the move by clearing canSelect; without one every cell may be selected.
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

// Returns false only when the grid was freed or the editor could not commit, close or reopen; an
// OnSelectCell veto still returns true. Targets are clamped into the non-fixed area, so a key past
// the edge stops there. Example: at (1,1), Up asks for row 0, which clamps back to 1, so only
// MakeVisible runs.
bool TCustomGrid::FocusCell(int col, int row) {
    // No non-fixed cell exists to move to.
    if (cols_.Count <= cols_.Fixed || rows_.Count <= rows_.Fixed)
        return true;
    col = std::clamp(col, cols_.Fixed, cols_.Count - 1);
    row = std::clamp(row, rows_.Fixed, rows_.Count - 1);
    if (TGridCoord{col, row} == current_) {
        MakeVisible(col, row);
        return true;
    }
    const TFreeWatch self(*this);
    // The text typed so far belongs to the cell being left, whatever OnSelectCell decides.
    if (editorMode_ && !CommitEditor())
        return false;
    const bool allowed = SelectCell(col, row);
    if (self.Freed())
        return false;
    if (!allowed)
        return true;
    // Taken before HideEditor clears editorMode_, to know whether to reopen the editor at the new
    // cell.
    const bool reopen = editorMode_ && AlwaysShowEditor();
    if (editorMode_ && !HideEditor(false))
        return false;
    // current_ changes only after the editor is closed, so editCell_ and current_ agree whenever
    // the editor is open.
    current_ = TGridCoord{col, row};
    MakeVisible(col, row);
    Invalidate();
    if (reopen && !ShowEditor())
        return false;
    // Click runs after the move, so its handlers see the new current cell.
    Click();
    return !self.Freed();
}

void TCustomGrid::KeyDown(WORD key, TShiftState shift) {
    const bool ctrl = (shift & ssCtrl) != 0;
    // Page size is the count of whole rows showing, at least 1 so Page Up and Page Down always
    // move.
    const int page = std::max(1, VisibleRowCount());
    int col = current_.X, row = current_.Y;
    switch (key) {
    case VK_LEFT: --col; break;
    case VK_RIGHT: ++col; break;
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_PRIOR: row -= page; break;
    case VK_NEXT: row += page; break;
    case VK_HOME:
        col = cols_.Fixed;
        if (ctrl)
            row = rows_.Fixed;
        break;
    case VK_END:
        col = cols_.Count - 1;
        if (ctrl)
            row = rows_.Count - 1;
        break;
    case VK_F2:
        ShowEditor();
        return;
    case VK_RETURN:
        // Enter opens the editor, or commits it (and keeps it open with goAlwaysShowEditor).
        if (editorMode_) {
            const TFreeWatch self(*this);
            if (!CommitEditor() || self.Freed())
                return;
            // With the editor kept open, the committed text is selected so the next typing
            // replaces it.
            if (AlwaysShowEditor())
                SendMessageW(editor_->Handle(), EM_SETSEL, 0, -1);
            else
                HideEditor(false);
        } else {
            ShowEditor();
        }
        return;
    // Example with ColCount 5, Fixed 1: Tab at column 4 goes to column 1 of the next row; on the
    // last row the row runs past Count and FocusCell clamps it back.
    case VK_TAB:
        if (!(options_ & goTabs))
            return;
        // Tab walks the row and wraps to the next (Shift+Tab backwards).
        if (shift & ssShift) {
            if (--col < cols_.Fixed) {
                col = cols_.Count - 1;
                --row;
            }
        } else if (++col >= cols_.Count) {
            col = cols_.Fixed;
            ++row;
        }
        break;
    default: return;
    }
    FocusCell(col, row);
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const TFreeWatch self(*this);
    // The editor that this double click opened keeps the focus.
    if (editorMode_ && (shift & ssDouble)) {
        TCustomControl::MouseDown(button, shift, x, y);
        return;
    }
    // A click anywhere on the grid ends the edit first.
    if (editorMode_ && !HideEditor(true))
        return;
    // Focusing can run WM_SETFOCUS handling and user handlers, which may free the grid; checked
    // next.
    if (CanFocus() && !Focused())
        SetFocus();
    if (self.Freed())
        return;
    const TGridCoord cell = MouseCoord(x, y);
    // Only left clicks on non-fixed cells move the current cell.
    if (button == TMouseButton::mbLeft && cell.X >= cols_.Fixed && cell.Y >= rows_.Fixed)
        if (!FocusCell(cell.X, cell.Y))
            return;
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::DblClick() {
    // dblClickCell_ was recorded in Dispatch before this double click reached the base handler.
    const TFreeWatch self(*this);
    TCustomControl::DblClick();
    if (self.Freed())
        return;
    // The first click of the pair made the cell under the mouse current;
    // a double click on a fixed cell edits nothing.
    if ((options_ & goEditing) && dblClickCell_ == current_)
        ShowEditor();
}

void TCustomGrid::KeyPress(wchar_t key, LPARAM keyData) {
    // Control characters (Enter, Escape, Tab, Backspace) start nothing.
    if (key < L' ' || key == 0x7F)
        return;
    // Typed ahead of the focus: the open editor takes it.
    if (editorMode_ && editor_) {
        SendMessageW(editor_->Handle(), WM_CHAR, WPARAM(key), keyData);
        return;
    }
    // Covers editing off, row selection, and a current cell outside the editable area.
    if (!CanEditShow())
        return;
    // ShowEditor returns true even when a handler turned editing off and nothing opened, hence the
    // extra editorMode_ test.
    if (!ShowEditor() || !editorMode_)
        return;
    // The editor opened with its text selected: the character replaces it.
    SendMessageW(editor_->Handle(), WM_CHAR, WPARAM(key), keyData);
}

// ------------------------------------------------------------------ editing

std::string TCustomGrid::GetEditText(int col, int row) {
    // The base grid asks only the handler; with none the text is empty.
    std::string value;
    if (OnGetEditText)
        OnGetEditText(this, col, row, value);
    return value;
}

void TCustomGrid::SetEditText(int col, int row, const std::string& value) {
    if (OnSetEditText)
        OnSetEditText(this, col, row, value);
}

// Both flags are masked together so goRowSelect alone rules editing out even with goEditing set.
bool TCustomGrid::CanEditShow() const {
    // A selected row is one thing: no single cell of it takes text.
    return (options_ & (goEditing | goRowSelect)) == goEditing && current_.X >= cols_.Fixed &&
           current_.Y >= rows_.Fixed && current_.X < cols_.Count && current_.Y < rows_.Count;
}

void TCustomGrid::SetEditorMode(bool value) {
    // Closing through this setter keeps the typed text.
    if (value)
        ShowEditor();
    else
        HideEditor(true);
}

// Returns false only when the grid was freed; true otherwise, even when no editor opened.
bool TCustomGrid::ShowEditor() {
    if (!CanEditShow())
        return true;
    const TFreeWatch self(*this);
    const std::string text = GetEditText(current_.X, current_.Y);
    if (self.Freed())
        return false;
    // The handler may have moved the cell or turned editing off.
    if (!CanEditShow())
        return true;
    // The editor is made once and reused; the grid is its owner and parent.
    if (!editor_)
        editor_ = new TInplaceEdit(*this);
    // Commits go to editCell_, so text reaches the cell it was typed in even if current_ later
    // moves.
    editCell_ = current_;
    // The text Escape brings back.
    editOriginal_ = text;
    editorMode_ = true;
    editor_->SetText(text);
    UpdateEditorBounds();
    const HWND edit = editor_->Handle();
    // Selecting all lets the first typed character replace the text; the modify flag starts clear.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    // Focus moves to the edit only when the grid has it, so opening from code does not take focus
    // from another control.
    if (Focused())
        ::SetFocus(edit);
    InvalidateRect(Handle(), nullptr, FALSE);
    return true;
}

// Returns false only when the SetEditText handler freed the grid. editOriginal_ follows each
// commit, so a later Escape returns to the last committed text.
bool TCustomGrid::CommitEditor() {
    if (!editorMode_ || !editor_)
        return true;
    const std::string text = editor_->Text();
    const TFreeWatch self(*this);
    SetEditText(editCell_.X, editCell_.Y, text);
    if (self.Freed())
        return false;
    editOriginal_ = text;
    return true;
}

bool TCustomGrid::HideEditor(bool commit) {
    if (!editorMode_)
        return true;
    // A failed commit leaves the editor open and the mode set.
    if (commit && !CommitEditor())
        return false;
    editorMode_ = false;
    if (!editor_ || !editor_->HandleAllocated())
        return true;
    // Focus goes back to the grid only when the editor held it; WM_SETFOCUS sees it came from the
    // editor and does not reopen it.
    const bool hadFocus = editor_->Focused();
    editor_->SetVisible(false);
    if (hadFocus && HandleAllocated())
        ::SetFocus(Handle());
    Invalidate();
    return true;
}

void TCustomGrid::CancelEditor() {
    if (!editorMode_ || !editor_)
        return;
    // The restored text stays selected in an always-shown editor; otherwise the editor closes
    // without writing anything.
    editor_->SetText(editOriginal_);
    if (AlwaysShowEditor())
        SendMessageW(editor_->Handle(), EM_SETSEL, 0, -1);
    else
        HideEditor(false);
}

// TInplaceEdit calls this when focus leaves it for anything but the grid.
void TCustomGrid::EditorExit() {
    // Focus went elsewhere: keep what was typed, close unless the editor always shows.
    if (!editorMode_)
        return;
    const TFreeWatch self(*this);
    if (!CommitEditor() || self.Freed())
        return;
    if (!AlwaysShowEditor())
        HideEditor(false);
}

void TCustomGrid::UpdateEditorBounds() {
    if (!editorMode_ || !editor_ || !HandleAllocated())
        return;
    // A cell scrolled off hides the edit but leaves editorMode_ set, so scrolling back shows it
    // again. Example: a 64 by 24 cell at (65, 25) gives the edit (66, 26) and 62 by 22.
    const TRect cell = CellRect(editCell_.X, editCell_.Y);
    if (cell.IsEmpty()) {
        editor_->SetVisible(false);
        return;
    }
    // Inside the cell, clear of the grid lines and the focus frame.
    editor_->SetBounds(cell.Left + 1, cell.Top + 1, std::max(1, cell.Width() - 2), std::max(1, cell.Height() - 2));
    editor_->SetVisible(true);
}

void TCustomGrid::UpdateScrollRange() {
    if (!HandleAllocated())
        return;
    // Twice: a bar that appears narrows the other direction.
    for (int pass = 0; pass < 2; ++pass) {
        const TRect client = ClientRect();
        struct {
            TGridAxis& axis;
            int bar, extent;
        } bars[] = {{cols_, SB_HORZ, client.Width()}, {rows_, SB_VERT, client.Height()}};
        for (auto& b : bars) {
            // One scroll position per cell: range runs from 0 to MaxFirst minus Fixed. Example:
            // MaxFirst 3, Fixed 1 gives positions 0 to 2.
            const int range = b.axis.MaxFirst(b.extent) - b.axis.Fixed;
            if (range <= 0) {
                ShowScrollBar(Handle(), b.bar, FALSE);
                continue;
            }
            ShowScrollBar(Handle(), b.bar, TRUE);
            // Field order is size, mask, min, max, page, position, track position; the page of 1
            // matches one cell per step.
            SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS | SIF_PAGE, 0, range, 1, b.axis.First - b.axis.Fixed, 0};
            SetScrollInfo(Handle(), b.bar, &info, TRUE);
        }
    }
}

void TCustomGrid::ScrollMessage(TGridAxis& axis, WPARAM code, int extent) {
    // A page is the count of whole cells showing, at least 1.
    const int page = std::max(1, axis.LastVisible(extent) - axis.First + 1);
    int first = axis.First;
    switch (LOWORD(code)) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // Without goThumbTracking the grid moves only when the thumb is released.
        if (LOWORD(code) == SB_THUMBTRACK && !(options_ & goThumbTracking))
            return;
        SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(Handle(), &axis == &cols_ ? SB_HORZ : SB_VERT, &info);
        first = axis.Fixed + info.nTrackPos;
        break;
    }
    case SB_TOP: first = axis.Fixed; break;
    // Count is past any valid First; SetFirst clamps it to MaxFirst.
    case SB_BOTTOM: first = axis.Count; break;
    default: return;
    }
    SetFirst(axis, first, extent);
}

void TCustomGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    // The base draws nothing of the cell's content; only the handler does.
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}

void TCustomGrid::SetFixedColor(TColor value) {
    if (value == fixedColor_)
        return;
    fixedColor_ = value;
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool value) {
    if (value == defaultDrawing_)
        return;
    defaultDrawing_ = value;
    Invalidate();
}

// The background is filled first; then each shown cell gets the default look, DrawCell on top, the
// focus frame and its grid lines, row by row.
void TCustomGrid::Paint() {
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.FillRect(client);
    HDC dc = canvas.Handle();
    const bool focused = Focused();
    // One past the last whole cell, so a cell cut by the client edge is painted too; never less
    // than First + 1.
    const int lastCol = std::max(cols_.LastVisible(client.Width()) + 1, cols_.First + 1);
    const int lastRow = std::max(rows_.LastVisible(client.Height()) + 1, rows_.First + 1);
    // Fixed indices first, then scrolled ones from First up to last.
    auto visible = [](const TGridAxis& axis, int last) {
        std::vector<int> list;
        for (int i = 0; i < axis.Fixed && i < axis.Count; ++i)
            list.push_back(i);
        for (int i = axis.First; i < axis.Count && i <= last; ++i)
            list.push_back(i);
        return list;
    };
    const std::vector<int> cols = visible(cols_, lastCol), rows = visible(rows_, lastRow);
    for (int row : rows)
        for (int col : cols) {
            const TRect r = CellRect(col, row);
            if (r.IsEmpty())
                continue;
            const bool fixed = col < cols_.Fixed || row < rows_.Fixed;
            TGridDrawState state = fixed ? TGridDrawState(gdFixed) : 0;
            const bool current = col == current_.X && row == current_.Y;
            // With goRowSelect the whole current row is drawn selected; fixed cells never are.
            if (!fixed && (current || ((options_ & goRowSelect) && row == current_.Y))) {
                state |= gdSelected;
                if (current && focused)
                    state |= gdFocused;
            }
            // The default look first; the cell's own painting goes on top.
            canvas.Brush().SetStyle(TBrushStyle::bsSolid);
            if (!defaultDrawing_) {
                // Only the cell's own painting.
            } else if (fixed) {
                canvas.Brush().SetColor(fixedColor_);
                canvas.FillRect(r);
                RECT edge{r.Left, r.Top, r.Right, r.Bottom};
                DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
            } else {
                // The focused current cell keeps the normal background and shows only a focus
                // frame, unless goDrawFocusSelected or goRowSelect asks for the highlight; an
                // unfocused grid highlights its current cell.
                const bool highlight = (state & gdSelected) && (!(state & gdFocused) || (options_ & goDrawFocusSelected) ||
                                                                (options_ & goRowSelect));
                canvas.Brush().SetColor(highlight ? clHighlight : Color());
                canvas.FillRect(r);
            }
            // The font is reset from the control for each cell, so a DrawCell handler's font
            // changes do not carry into the next cell.
            canvas.Font().Assign(&Font());
            if (state & gdSelected)
                canvas.Font().SetColor(clHighlightText);
            DrawCell(col, row, r, state);
            if (defaultDrawing_ && (state & gdFocused) && !(options_ & goRowSelect)) {
                RECT focus{r.Left, r.Top, r.Right, r.Bottom};
                ::DrawFocusRect(dc, &focus);
            }
            // Grid lines right of and below the cell.
            if (cols_.LineWidth > 0) {
                // Lines are drawn after the cell's painting, over anything it spilled; each strip
                // reaches past the cell to cover the corner where the two lines meet.
                const bool line = fixed ? (options_ & goFixedVertLine) : (options_ & goVertLine);
                if (line) {
                    canvas.Brush().SetColor(fixed ? clBtnShadow : clSilver);
                    canvas.FillRect(Rect(r.Right, r.Top, r.Right + cols_.LineWidth, r.Bottom + rows_.LineWidth));
                }
                const bool hline = fixed ? (options_ & goFixedHorzLine) : (options_ & goHorzLine);
                if (hline) {
                    canvas.Brush().SetColor(fixed ? clBtnShadow : clSilver);
                    canvas.FillRect(Rect(r.Left, r.Bottom, r.Right + cols_.LineWidth, r.Bottom + rows_.LineWidth));
                }
            }
        }
}

void TCustomGrid::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case WM_GETDLGCODE:
        message.Result = DLGC_WANTARROWS | ((options_ & goTabs) ? LRESULT(DLGC_WANTTAB) : 0) |
                         ((options_ & goEditing) ? LRESULT(DLGC_WANTCHARS) : 0);
        return;
    // Reporting 1 keeps Enter for the grid while it can open the editor.
    case CM_WANTSPECIALKEY:
        // Enter opens the editor instead of pressing the form's default button.
        message.Result = message.WParam == VK_RETURN && CanEditShow() ? 1 : 0;
        return;
    case WM_KEYDOWN:
        if (!DoKeyDown(message))
            KeyDown(WORD(message.WParam), KeyDataToShiftState(message.LParam));
        return;
    // Recorded before the base handler, which leads to DblClick, so DblClick can compare it with
    // the current cell.
    case WM_LBUTTONDBLCLK:
        dblClickCell_ = MouseCoord(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        break;
    case WM_CHAR:
        if (!DoKeyPress(message))
            KeyPress(wchar_t(message.WParam), message.LParam);
        return;
    case WM_HSCROLL:
        // A zero lParam means the window's own scroll bar sent it; messages from scroll bar
        // controls go to the base.
        if (message.LParam == 0) {
            ScrollMessage(cols_, message.WParam, ClientRect().Width());
            return;
        }
        break;
    case WM_VSCROLL:
        if (message.LParam == 0) {
            ScrollMessage(rows_, message.WParam, ClientRect().Height());
            return;
        }
        break;
    case WM_MOUSEWHEEL: {
        // Three rows per notch; a positive delta moves toward the top. Example: delta 240 gives 2
        // notches, TopRow minus 6. A delta under WHEEL_DELTA divides to 0 and moves nothing.
        const int notches = GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA;
        SetTopRow(TopRow() - notches * 3);
        message.Result = 0;
        return;
    }
    case WM_SIZE:
        // The base runs first so ClientRect already has the new size.
        TCustomControl::Dispatch(message);
        SizeChanged();
        return;
    case WM_SETFOCUS: {
        const TFreeWatch self(*this);
        TCustomControl::Dispatch(message);
        if (self.Freed())
            return;
        Invalidate(); // the focused cell changes its look
        // Focus coming back from the editor as it closes does not reopen it.
        const bool fromEditor = editor_ && editor_->HandleAllocated() &&
                                reinterpret_cast<HWND>(message.WParam) == editor_->Handle();
        // An always-shown editor reopens on focus unless focus came back from the editor closing.
        if (AlwaysShowEditor() && !fromEditor)
            ShowEditor();
        else if (editorMode_ && editor_ && editor_->Visible() && editor_->HandleAllocated())
            ::SetFocus(editor_->Handle()); // the open editor keeps the keys
        return;
    }
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(message);
        Invalidate();
        return;
    default: break;
    }
    TCustomControl::Dispatch(message);
}

// ------------------------------------------------------------------ TStringGrid

std::string TStringGrid::Cells(int col, int row) const {
    // Out-of-range cells and cells never set read as empty.
    if (row < 0 || col < 0 || row >= static_cast<int>(cells_.size()))
        return {};
    const auto& line = cells_[std::size_t(row)];
    return col < static_cast<int>(line.size()) ? line[std::size_t(col)] : std::string();
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    // Writes only inside ColCount by RowCount; rows and their columns grow on demand.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    if (static_cast<int>(cells_.size()) <= row)
        cells_.resize(std::size_t(row) + 1);
    auto& line = cells_[std::size_t(row)];
    if (static_cast<int>(line.size()) <= col)
        line.resize(std::size_t(col) + 1);
    line[std::size_t(col)] = text;
    const TRect r = CellRect(col, row);
    // Only the cell's own rectangle is repainted, and only while it is on screen.
    if (HandleAllocated() && !r.IsEmpty()) {
        RECT rect{r.Left, r.Top, r.Right, r.Bottom};
        InvalidateRect(Handle(), &rect, FALSE);
    }
}

std::string TStringGrid::GetEditText(int col, int row) {
    // The stored text is the starting value; the handler may replace it.
    std::string value = Cells(col, row);
    if (OnGetEditText)
        OnGetEditText(this, col, row, value);
    return value;
}

void TStringGrid::SetEditText(int col, int row, const std::string& value) {
    // Stored first, so the base handler runs with the cell already holding the new text.
    SetCells(col, row, value);
    TDrawGrid::SetEditText(col, row, value);
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    // A handler or default drawing turned off leaves the cell to the base grid and its handler.
    if (OnDrawCell || !DefaultDrawing()) {
        TDrawGrid::DrawCell(col, row, rect, state);
        return;
    }
    const std::string text = Cells(col, row);
    if (text.empty())
        return;
    // Text sits 2 pixels in from each side, on one line, centred vertically, cut with an ellipsis
    // and with & shown literally; the clear brush keeps the background Paint already filled.
    TRect inner = Rect(rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom);
    Canvas().Brush().SetStyle(TBrushStyle::bsClear);
    Canvas().TextRect(inner, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace vk
