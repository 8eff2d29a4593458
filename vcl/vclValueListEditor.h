#pragma once
// The value list editor: a string grid of two columns that shows a list of
// "name=value" lines, keys on the left and values on the right, under an
// optional title row. Rows are numbered as grid rows: the first line is
// row 1 while the titles show. Values edit in place; keys only with keyEdit.

#include "vcl/vclGrids.h"
#include "vcl/vclStrings.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace vk {

enum TDisplayOption : unsigned { doColumnTitles = 1u << 0, doAutoColResize = 1u << 1, doKeyColFixed = 1u << 2 };
using TDisplayOptions = unsigned;
// What the user may do to keys (code may always add and delete rows); keyUnique holds for code too.
enum TKeyOption : unsigned { keyEdit = 1u << 0, keyAdd = 1u << 1, keyDelete = 1u << 2, keyUnique = 1u << 3 };
using TKeyOptions = unsigned;
enum class TEditStyle { esSimple, esEllipsis, esPickList };

class EValueListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the value of one key is edited.
class TItemProp {
public:
    TEditStyle EditStyle = TEditStyle::esSimple;
    bool ReadOnly = false;
    int MaxLength = 0;
    // Values offered for the key; a pick list makes EditStyle esPickList.
    TStringList& PickList() { return pickList_; }
    bool HasPickList() const { return pickList_.Count() > 0; }

private:
    TStringList pickList_;
};

class TValueListEditor : public TStringGrid {
    VK_CLASS(TValueListEditor, TStringGrid)
public:
    explicit TValueListEditor(TComponent* owner);
    void Dispatch(TMessage& message) override;

    // The lines shown; changing them updates the grid.
    TStringList& Strings() { return strings_; }
    // The key of a grid row ("" for the title row or a row past the lines).
    std::string Keys(int row) const;
    void SetKeys(int row, const std::string& key);
    std::string Values(const std::string& key) const { return strings_.Values(key); }
    // Sets the value of a key, adding a line for a key not there yet.
    void SetValues(const std::string& key, const std::string& value);
    // "Key" and "Value" unless set.
    TStringList& TitleCaptions() { return titleCaptions_; }
    TDisplayOptions DisplayOptions() const { return displayOptions_; }
    void SetDisplayOptions(TDisplayOptions value);
    TKeyOptions KeyOptions() const { return keyOptions_; }
    void SetKeyOptions(TKeyOptions value);

    // Adds a line before the current row (or at the end with append) and
    // returns its row; a key already there with keyUnique is an EValueListError.
    int InsertRow(const std::string& key, const std::string& value, bool append);
    void DeleteRow(int row);
    // The row of a key.
    bool FindRow(const std::string& key, int& row) const;
    // The edit properties of a key, made on first use.
    TItemProp& ItemProps(const std::string& key);
    // The first row of lines: 1 while the titles show, else 0.
    int FirstDataRow() const { return (displayOptions_ & doColumnTitles) ? 1 : 0; }

    // The user (or code) changed the lines.
    TNotifyEvent OnStringsChange;

protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    // Keys edit with keyEdit only, values unless their key is read-only;
    // the empty row of an empty list takes a first line with keyAdd.
    bool CanEditShow() const override;
    // The committed text goes into the lines (and so into Values and Strings).
    void SetEditText(int col, int row, const std::string& value) override;

private:
    void RefreshGrid();
    int LineOfRow(int row) const { return row - FirstDataRow(); }

    TStringList strings_;
    TStringList titleCaptions_;
    std::map<std::string, std::unique_ptr<TItemProp>> itemProps_;
    TDisplayOptions displayOptions_ = doColumnTitles | doAutoColResize | doKeyColFixed;
    TKeyOptions keyOptions_ = 0;
};

} // namespace vk
