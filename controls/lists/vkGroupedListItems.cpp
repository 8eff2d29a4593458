/*
 * Defines the elements of the grouped list view: groups, columns and items. Setters for selection,
 * checking and sort order go through the owning view whenever the element's collection belongs to
 * one, so the view applies its own rules. Otherwise the field is set directly. A new element's
 * caption is its prefix followed by its ID plus one.
 */
#include "controls/lists/vkGroupedListItems.h"

#include "controls/lists/vkGroupedListView.h"

#include <algorithm>

namespace vk {

TvkListElement::TvkListElement(TCollection* collection, const char* prefix)
    : TCollectionItem(collection), caption_(prefix + std::to_string(ID() + 1)) {}

TvkListView* TvkListElement::View() const {
    // Null when the element has no collection or the collection's owner is not a list view.
    return Collection() ? dynamic_cast<TvkListView*>(Collection()->Owner()) : nullptr;
}

void TvkListGroup::SetChecked(bool value) {
    if (TvkListView* view = View())
        view->GroupChecking(*this, value);
    else
        Set(checked_, value);
}

// Returns the first selected item in the view's items whose group index equals this group's index,
// or null.
TvkListItem* TvkListGroup::SelectedItem() const {
    TvkListView* view = View();
    if (!view)
        return nullptr;
    const int index = Index();
    for (int i = 0; i < view->Items().Count(); ++i) {
        TvkListItem* item = view->Items().Items(i);
        if (item->GroupIndex() == index && item->Selected())
            return item;
    }
    return nullptr;
}

void TvkListColumn::SetSortKind(TvkSortKind value) {
    if (TvkListView* view = View())
        view->ColumnSorting(*this, value);
    else
        Set(sortKind_, value);
}

void TvkListColumn::MakeVisible() {
    if (TvkListView* view = View())
        view->ShowColumn(Index());
}

TvkListItem::TvkListItem(TCollection* collection) : TvkListElement(collection, "Item ") {
    // Any change to the sub-items marks the item changed.
    subItems_.OnChange = [this](TObject*) { Changed(false); };
}

void TvkListItem::SetSelected(bool value) {
    if (TvkListView* view = View())
        view->ItemSelecting(*this, value);
    else
        Set(selected_, value);
}

void TvkListItem::SetChecked(bool value) {
    if (TvkListView* view = View())
        view->ItemChecking(*this, value);
    else
        Set(checked_, value);
}

// The progress is kept within 0..100: 150 is stored as 100 and -5 as 0.
void TvkListItem::SetProgressPosition(int value) { Set(progress_, std::clamp(value, 0, 100)); }

// Column 0 is the caption and column n is sub-item n-1; a column out of range gives an empty
// string.
std::string TvkListItem::Text(int column) const {
    if (column == 0)
        return Caption();
    return column > 0 && column - 1 < subItems_.Count() ? subItems_.Get(column - 1) : std::string();
}

void TvkListItem::MakeVisible() {
    if (TvkListView* view = View())
        view->ShowItem(Index());
}

} // namespace vk
