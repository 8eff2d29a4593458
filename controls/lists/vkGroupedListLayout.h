#pragma once
// Where the rows and columns of the grouped list view lie: the column
// headers on top, then per visible group its header and, when it is open,
// its items. Plain arithmetic over counts and heights, so that it holds for
// any numbers a program or a skin gives (negative heights count as none,
// nothing is divided).

#include <vector>

namespace vk {

enum class TvkRowKind { rkGroup, rkItem };

struct TvkGroupedRow {
    TvkRowKind Kind = TvkRowKind::rkItem;
    // The group's or the item's index in its collection.
    int Index = 0;
    // In content coordinates: 0 is the first row under the column headers.
    int Top = 0;
    int Height = 0;
    // An item row's place among the item rows (what even and odd count).
    int Band = 0;
};

struct TvkGroupedShape {
    bool ShowHeaders = true;
    bool ShowGroups = true;
    int ColumnHeight = 20, GroupHeight = 20, ItemHeight = 20;
    struct TGroup {
        bool Visible = true;
        bool Expanded = true;
    };
    std::vector<TGroup> Groups;
    // The group of each item: an index into Groups, anything else for none.
    std::vector<int> ItemGroups;
};

class TvkGroupedLayout {
public:
    // The heights are bounded so that no sum of them overflows.
    static constexpr int kMaxHeight = 4096;

    void Build(const TvkGroupedShape& shape);

    int HeaderHeight() const { return headerHeight_; }
    int ContentHeight() const { return contentHeight_; }
    const std::vector<TvkGroupedRow>& Rows() const { return rows_; }
    // The row at y in content coordinates, or -1.
    int RowAt(int y) const;
    // The first row that reaches below y (rows.size() when none).
    int FirstRowBelow(int y) const;
    int RowOfItem(int item) const;
    int RowOfGroup(int group) const;
    // The items shown, top to bottom.
    std::vector<int> ShownItems() const;

    // The scroll position kept inside 0 .. content - page.
    static int ClampScroll(int position, int content, int page);
    // The smallest change of position that shows [top, top + height) in a page.
    static int ScrollToShow(int position, int page, int top, int height);

private:
    std::vector<TvkGroupedRow> rows_;
    std::vector<int> itemRows_, groupRows_;
    int headerHeight_ = 0;
    int contentHeight_ = 0;
};

// The columns side by side; widths below zero count as zero.
class TvkColumnStrip {
public:
    static constexpr int kMaxWidth = 16384;
    explicit TvkColumnStrip(const std::vector<int>& widths);
    int Count() const { return int(lefts_.size()); }
    int Left(int column) const;
    int Right(int column) const;
    int Total() const { return total_; }
    // The column at x, or -1.
    int ColumnAt(int x) const;

private:
    std::vector<int> lefts_, rights_;
    int total_ = 0;
};

} // namespace vk
