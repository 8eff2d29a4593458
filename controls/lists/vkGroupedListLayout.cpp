/*
 * Turns counts, heights and group flags into a top-to-bottom list of rows for the grouped list
 * view, then answers which row lies at a height, which row shows a given item or group, and which
 * items show. Build must run before any query: it fills rows_ in order of rising Top, and fills
 * itemRows_ and groupRows_, which map each item and group index to its row. TvkColumnStrip does
 * the same for columns from left to right, turning widths into running left and right edges. The
 * two static helpers keep a scroll position in range and move it just far enough to bring a span
 * into view.
 */
#include "controls/lists/vkGroupedListLayout.h"

#include <algorithm>

namespace vk {

namespace {

// Negative values become 0 and large ones become limit, so no single height can push a sum past an
// int.
int Bounded(int value, int limit) { return std::clamp(value, 0, limit); }

} // namespace

void TvkGroupedLayout::Build(const TvkGroupedShape& shape) {
    rows_.clear();
    const int groupHeight = Bounded(shape.GroupHeight, kMaxHeight);
    const int itemHeight = Bounded(shape.ItemHeight, kMaxHeight);
    headerHeight_ = shape.ShowHeaders ? Bounded(shape.ColumnHeight, kMaxHeight) : 0;
    const int groups = int(shape.Groups.size());
    const int items = int(shape.ItemGroups.size());
    // Each slot starts at -1, so a hidden group and the items of a hidden or collapsed group
    // report no row.
    itemRows_.assign(std::size_t(items), -1);
    groupRows_.assign(std::size_t(groups), -1);
    // 64 bits: a million rows of the highest height still add up.
    long long top = 0;
    int band = 0;
    const auto add = [&](TvkRowKind kind, int index, int height) {
        TvkGroupedRow row;
        row.Kind = kind;
        row.Index = index;
        // The sum keeps counting in 64 bits, but the stored Top is capped so that it still fits an
        // int.
        row.Top = int(std::min<long long>(top, 0x3FFFFFFF));
        row.Height = height;
        if (kind == TvkRowKind::rkItem) {
            // Only item rows count, so a group header does not shift the banding: items after a
            // header carry on with bands 3, 4 and so on.
            row.Band = band++;
            itemRows_[std::size_t(index)] = int(rows_.size());
        } else {
            groupRows_[std::size_t(index)] = int(rows_.size());
        }
        rows_.push_back(row);
        top += height;
    };
    if (!shape.ShowGroups) {
        for (int i = 0; i < items; ++i)
            add(TvkRowKind::rkItem, i, itemHeight);
    } else {
        // Items of no group (or of one that does not exist) come first, so
        // that none of them is lost from sight.
        std::vector<std::vector<int>> members(static_cast<std::size_t>(groups));
        for (int i = 0; i < items; ++i) {
            const int g = shape.ItemGroups[std::size_t(i)];
            // For example, with 2 groups an item of group 5 or -1 gets its row at once, above the
            // first group header.
            if (g >= 0 && g < groups)
                members[std::size_t(g)].push_back(i);
            else
                add(TvkRowKind::rkItem, i, itemHeight);
        }
        for (int g = 0; g < groups; ++g) {
            const TvkGroupedShape::TGroup& group = shape.Groups[std::size_t(g)];
            if (!group.Visible)
                continue;
            add(TvkRowKind::rkGroup, g, groupHeight);
            if (group.Expanded)
                for (int i : members[std::size_t(g)])
                    add(TvkRowKind::rkItem, i, itemHeight);
        }
    }
    contentHeight_ = int(std::min<long long>(top, 0x3FFFFFFF));
}

int TvkGroupedLayout::FirstRowBelow(int y) const {
    // Rows are stacked in order, so their bottoms (Top + Height) never decrease. The search finds
    // the first bottom beyond y: with rows 0..20 and 20..40, y = 19 gives row 0 and y = 20 gives
    // row 1.
    const auto it = std::upper_bound(rows_.begin(), rows_.end(), y,
                                     [](int value, const TvkGroupedRow& row) { return value < row.Top + row.Height; });
    return int(it - rows_.begin());
}

int TvkGroupedLayout::RowAt(int y) const {
    if (y < 0)
        return -1;
    const int row = FirstRowBelow(y);
    // A y past the last row's bottom falls through to -1.
    if (row >= int(rows_.size()) || rows_[std::size_t(row)].Top > y)
        return -1;
    return row;
}

int TvkGroupedLayout::RowOfItem(int item) const {
    return item >= 0 && item < int(itemRows_.size()) ? itemRows_[std::size_t(item)] : -1;
}

int TvkGroupedLayout::RowOfGroup(int group) const {
    return group >= 0 && group < int(groupRows_.size()) ? groupRows_[std::size_t(group)] : -1;
}

std::vector<int> TvkGroupedLayout::ShownItems() const {
    std::vector<int> shown;
    for (const TvkGroupedRow& row : rows_)
        if (row.Kind == TvkRowKind::rkItem)
            shown.push_back(row.Index);
    return shown;
}

int TvkGroupedLayout::ClampScroll(int position, int content, int page) {
    // For example, content 500 and page 200 keep the position within 0..300; a page at least as
    // tall as the content gives 0.
    return std::clamp(position, 0, std::max(0, content - std::max(page, 0)));
}

int TvkGroupedLayout::ScrollToShow(int position, int page, int top, int height) {
    page = std::max(page, 0);
    if (top < position)
        return top;
    // A row taller than the page shows its top.
    if (top + height > position + page)
        return std::min(top, top + height - page);
    return position;
}

TvkColumnStrip::TvkColumnStrip(const std::vector<int>& widths) {
    // The widths {100, -5, 50} give lefts 0, 100, 100, rights 100, 100, 150 and a total of 150.
    // The zero-width column is never matched by ColumnAt.
    long long x = 0;
    for (int w : widths) {
        lefts_.push_back(int(x));
        x = std::min<long long>(x + Bounded(w, kMaxWidth), 0x3FFFFFFF);
        rights_.push_back(int(x));
    }
    total_ = int(x);
}

int TvkColumnStrip::Left(int column) const {
    // An index out of range gives the strip's right edge, as Right does too.
    return column >= 0 && column < Count() ? lefts_[std::size_t(column)] : total_;
}

int TvkColumnStrip::Right(int column) const {
    return column >= 0 && column < Count() ? rights_[std::size_t(column)] : total_;
}

int TvkColumnStrip::ColumnAt(int x) const {
    for (int c = 0; c < Count(); ++c)
        if (x >= lefts_[std::size_t(c)] && x < rights_[std::size_t(c)])
            return c;
    return -1;
}

} // namespace vk
