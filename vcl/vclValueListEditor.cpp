/*
 * Shows a string list of name=value lines in a two-column string grid whose key and value cells
 * edit in place. strings_ is the only store: any change to it runs its OnChange, which rebuilds
 * every cell in RefreshGrid and then raises OnStringsChange. Grid rows map to list lines through
 * LineOfRow, which subtracts one while the title row shows. Key options decide in CanEditShow and
 * Dispatch what the user may edit, insert or delete, while keyUnique is checked in SetKeys and
 * InsertRow for code as well.
 */
#include "vcl/vclValueListEditor.h"

#include <algorithm>

namespace vk {

TValueListEditor::TValueListEditor(TComponent* owner) : TStringGrid(owner) {
    SetBounds(0, 0, 306, 300);
    SetColCount(2);
    SetFixedCols(0);
    SetDefaultColWidth(150);
    // Cells, not rows, are selected: the value under the cursor edits in place.
    SetOptions((Options() | goEditing | goThumbTracking) & ~TGridOptions(goRowSelect));
    titleCaptions_.Add("Key");
    titleCaptions_.Add("Value");
    // The grid is rebuilt before the user's handler runs, so the handler sees current cells.
    strings_.OnChange = [this](TObject*) {
        RefreshGrid();
        if (OnStringsChange)
            OnStringsChange(this);
    };
    titleCaptions_.OnChange = [this](TObject*) { RefreshGrid(); };
    RefreshGrid();
}

void TValueListEditor::RefreshGrid() {
    const int first = FirstDataRow();
    // An empty list still shows one empty row under the titles.
    SetRowCount(first + std::max(1, strings_.Count()));
    SetFixedRows(first);
    if (first) {
        SetCells(0, 0, titleCaptions_.Count() > 0 ? titleCaptions_[0] : "");
        SetCells(1, 0, titleCaptions_.Count() > 1 ? titleCaptions_[1] : "");
    }
    // Every data cell is rewritten from the lines, including the placeholder row of an empty list.
    for (int i = 0; i < std::max(1, strings_.Count()); ++i) {
        const bool line = i < strings_.Count();
        SetCells(0, first + i, line ? strings_.Names(i) : "");
        SetCells(1, first + i, line ? strings_.ValueFromIndex(i) : "");
    }
    if (displayOptions_ & doAutoColResize) {
        SetColWidths(0, std::max(1, ClientWidth() / 2 - GridLineWidth()));
        SetColWidths(1, std::max(1, ClientWidth() - ColWidths(0) - 2 * GridLineWidth()));
    }
    Invalidate();
}

std::string TValueListEditor::Keys(int row) const {
    const int line = LineOfRow(row);
    return line >= 0 && line < strings_.Count() ? strings_.Names(line) : std::string();
}

void TValueListEditor::SetKeys(int row, const std::string& key) {
    const int line = LineOfRow(row);
    if (line < 0 || line >= strings_.Count())
        return;
    int other = 0;
    // A match on the row being renamed isn't a duplicate, so a key may be set to its current text.
    if ((keyOptions_ & keyUnique) && FindRow(key, other) && other != row)
        throw EValueListError("Duplicate key: '" + key + "'");
    // The whole line is rewritten, keeping the line's value under the new key.
    strings_.Put(line, key + strings_.NameValueSeparator + strings_.ValueFromIndex(line));
}

void TValueListEditor::SetValues(const std::string& key, const std::string& value) {
    int row = 0;
    // An existing key is rewritten at its own line; an unknown key's pair goes to the end.
    if (FindRow(key, row))
        strings_.Put(LineOfRow(row), key + strings_.NameValueSeparator + value);
    else
        strings_.Add(key + strings_.NameValueSeparator + value);
}

void TValueListEditor::SetDisplayOptions(TDisplayOptions value) {
    if (value == displayOptions_)
        return;
    displayOptions_ = value;
    RefreshGrid();
}

void TValueListEditor::SetKeyOptions(TKeyOptions value) {
    // Keys a user adds are typed into the grid, so adding needs editing.
    if (value & keyAdd)
        value |= keyEdit;
    keyOptions_ = value;
}

int TValueListEditor::InsertRow(const std::string& key, const std::string& value, bool append) {
    int row = 0;
    if ((keyOptions_ & keyUnique) && FindRow(key, row))
        throw EValueListError("Duplicate key: '" + key + "'");
    const std::string line = key + strings_.NameValueSeparator + value;
    int at = strings_.Count();
    if (!append && strings_.Count() > 0)
        at = std::clamp(LineOfRow(Row()), 0, strings_.Count());
    strings_.Insert(at, line);
    // The result is a grid row, not a list index.
    return at + FirstDataRow();
}

void TValueListEditor::DeleteRow(int row) {
    const int line = LineOfRow(row);
    if (line >= 0 && line < strings_.Count())
        strings_.Delete(line);
}

bool TValueListEditor::FindRow(const std::string& key, int& row) const {
    const int line = strings_.IndexOfName(key);
    if (line < 0)
        return false;
    row = line + FirstDataRow();
    return true;
}

TItemProp& TValueListEditor::ItemProps(const std::string& key) {
    // The map owns one TItemProp per key; later calls return the same one.
    auto& slot = itemProps_[key];
    if (!slot)
        slot = std::make_unique<TItemProp>();
    return *slot;
}

void TValueListEditor::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    // With doKeyColFixed the keys keep the fixed cells' colour unless selected.
    if (col == 0 && DefaultDrawing() && !(state & (gdFixed | gdSelected)) && (displayOptions_ & doKeyColFixed)) {
        Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
        Canvas().Brush().SetColor(FixedColor());
        Canvas().FillRect(rect);
    }
    TStringGrid::DrawCell(col, row, rect, state);
}

bool TValueListEditor::CanEditShow() const {
    if (!TStringGrid::CanEditShow())
        return false;
    const int line = LineOfRow(Row());
    // line equal to Count can only be the placeholder row, which shows only when the list is
    // empty.
    if (line < 0 || line > strings_.Count())
        return false;
    if (line == strings_.Count())
        return (keyOptions_ & keyAdd) != 0;
    if (Col() == 0)
        return (keyOptions_ & keyEdit) != 0;
    // Values edit unless their key has item props marked ReadOnly; keys with no props stay
    // editable.
    const auto prop = itemProps_.find(strings_.Names(line));
    return prop == itemProps_.end() || !prop->second->ReadOnly;
}

void TValueListEditor::SetEditText(int col, int row, const std::string& value) {
    const int line = LineOfRow(row);
    // The watch tells whether a handler run by the change freed this editor.
    const TFreeWatch self(*this);
    if (line >= 0 && line < strings_.Count()) {
        if (col == 0)
            SetKeys(row, value);
        else if (strings_.ValueFromIndex(line) != value)
            strings_.Put(line, strings_.Names(line) + strings_.NameValueSeparator + value);
    } else if (line == strings_.Count() && !value.empty()) {
        // The empty row under an empty list becomes its first line.
        strings_.Add(col == 0 ? value + strings_.NameValueSeparator : strings_.NameValueSeparator + value);
    }
    // OnStringsChange may have freed the editor.
    if (self.Freed())
        return;
    // The lines refreshed the cells; only the event is left.
    TCustomGrid::SetEditText(col, row, value);
}

void TValueListEditor::Dispatch(TMessage& message) {
    // Insert adds an empty line, Ctrl+Delete removes the current one, as KeyOptions allow.
    if (message.Msg == WM_KEYDOWN) {
        // GetKeyState is negative while Control is held down.
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (message.WParam == VK_INSERT && (keyOptions_ & keyAdd)) {
            // With keyUnique a second empty key would throw in InsertRow, so Insert does nothing
            // while an empty key exists.
            if (!(keyOptions_ & keyUnique) || strings_.IndexOfName("") < 0)
                SetRow(InsertRow("", "", false));
            message.Result = 0;
            return;
        }
        if (message.WParam == VK_DELETE && ctrl && (keyOptions_ & keyDelete)) {
            DeleteRow(Row());
            message.Result = 0;
            return;
        }
    }
    if (message.Msg == WM_SIZE && (displayOptions_ & doAutoColResize)) {
        // The grid handles the resize first, so RefreshGrid sizes the columns to the new
        // ClientWidth.
        TStringGrid::Dispatch(message);
        RefreshGrid();
        return;
    }
    TStringGrid::Dispatch(message);
}

} // namespace vk
