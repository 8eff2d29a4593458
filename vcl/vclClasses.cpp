/*
 * TList keeps a vector of raw pointers it does not own and reports each pointer that enters or
 * leaves through the virtual Notify, after the vector has changed; bad indexes throw EListError.
 * TCollection owns heap-made TCollectionItems, and the two classes keep membership in step: an
 * item's constructor and destructor go through SetCollection, which calls the collection's private
 * InsertItem and RemoveItem, and only those set the item's collection_ and ID. Each structural
 * change ends in Changed, which reaches the virtual Update only while updateCount_ is zero, so a
 * BeginUpdate/EndUpdate pair folds a batch into one Update(nullptr).
 */
#include "vcl/vclClasses.h"

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TList

void TList::CheckIndex(int index, int limit) const {
    // limit is Count() for reading or replacing and Count()+1 for Insert, where index Count()
    // appends; with 3 items, Get(3) throws but Insert(3, p) is allowed.
    if (index < 0 || index >= limit)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void* TList::Get(int index) const {
    CheckIndex(index, Count());
    return items_[static_cast<std::size_t>(index)];
}

void TList::Put(int index, void* item) {
    CheckIndex(index, Count());
    void*& slot = items_[static_cast<std::size_t>(index)];
    // Storing the same pointer again reports nothing; otherwise the old value is reported deleted
    // before the new one is reported added, and null values are never reported.
    if (slot == item)
        return;
    void* old = slot;
    slot = item;
    if (old)
        Notify(old, TListNotification::lnDeleted);
    if (item)
        Notify(item, TListNotification::lnAdded);
}

int TList::Add(void* item) {
    Insert(Count(), item);
    // Insert placed the item at the old Count(), which is now the last index.
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    CheckIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, item);
    if (item)
        Notify(item, TListNotification::lnAdded);
}

void TList::Delete(int index) {
    CheckIndex(index, Count());
    void* item = items_[static_cast<std::size_t>(index)];
    // The pointer leaves the vector before Notify runs, so a handler already sees the list without
    // it.
    items_.erase(items_.begin() + index);
    if (item)
        Notify(item, TListNotification::lnDeleted);
}

int TList::Remove(void* item) {
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void* TList::Extract(void* item) {
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    // Unlike Remove, this reports lnExtracted rather than lnDeleted, and an absent pointer gives
    // nullptr.
    items_.erase(items_.begin() + index);
    Notify(item, TListNotification::lnExtracted);
    return item;
}

int TList::IndexOf(const void* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Exchange(int a, int b) {
    CheckIndex(a, Count());
    CheckIndex(b, Count());
    std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
}

void TList::Move(int from, int to) {
    if (from == to)
        return;
    CheckIndex(from, Count());
    // to is checked against the current Count and the item is erased first, so with A B C D,
    // Move(0, 2) gives B C A D.
    CheckIndex(to, Count());
    void* item = items_[static_cast<std::size_t>(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
}

void TList::Clear() {
    // Each removal is told, last first, as Delete would.
    while (!items_.empty())
        Delete(Count() - 1);
}

// Pack and Sort rearrange without calling Notify; Sort keeps equal items in their order and takes
// a negative compare result as "comes before".
void TList::Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }

void TList::Sort(const std::function<int(void*, void*)>& compare) {
    std::stable_sort(items_.begin(), items_.end(), [&](void* a, void* b) { return compare(a, b) < 0; });
}

// ------------------------------------------------------------------ TCollectionItem

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

// collection_ is not written here: RemoveItem clears it and InsertItem sets it, together with a
// fresh ID.
void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == collection_)
        return;
    if (collection_)
        collection_->RemoveItem(this);
    if (collection)
        collection->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (!collection_)
        return -1;
    const auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    const int current = Index();
    if (current < 0 || index < 0 || index == current)
        return;
    auto& items = collection_->items_;
    // An index past the end is clamped to the last place: with 4 items, SetIndex(9) moves the item
    // to index 3. The move is reported as a change to every item.
    index = std::min(index, static_cast<int>(items.size()) - 1);
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    Changed(true);
}

void TCollectionItem::Changed(bool allItems) {
    if (collection_)
        collection_->ItemChanged(allItems ? nullptr : this);
}

// ------------------------------------------------------------------ TCollection

TCollection::TCollection(TItemFactory itemClass, TPersistent* owner)
    : itemClass_(std::move(itemClass)), owner_(owner) {}

TCollection::~TCollection() {
    // No Update for a collection going away: its owner may be half gone too.
    ++updateCount_;
    // Deleting the last item runs its destructor, whose SetCollection(nullptr) erases it from
    // items_ through RemoveItem, so each pass shrinks the vector by one; the raised updateCount_
    // keeps Changed from calling Update.
    while (!items_.empty())
        delete items_.back();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    // The item enters from its base constructor; listeners hear of it only
    // once it is complete, so they can see its own type and fields.
    ++constructing_;
    TCollectionItem* item = nullptr;
    try {
        item = itemClass_(this);
    } catch (...) {
        // The counter must come back down even when the factory throws, or later items would never
        // be announced.
        --constructing_;
        throw;
    }
    --constructing_;
    // An item made for this collection was already placed by InsertItem, which stayed silent while
    // constructing_ was raised, so it is announced here; an item made for no collection or another
    // one is moved in through SetCollection, which now announces it itself.
    if (item->collection_ != this) {
        item->SetCollection(this); // a factory that did not pass the collection on
    } else {
        Notify(item, TCollectionNotification::cnAdded);
        Changed();
    }
    return item;
}

TCollectionItem* TCollection::Insert(int index) {
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index) {
    TCollectionItem* item = Items(index);
    // cnDeleting comes while the item is still whole; the delete then brings cnExtracting and
    // Changed through RemoveItem.
    Notify(item, TCollectionNotification::cnDeleting);
    delete item;
}

void TCollection::Clear() {
    if (items_.empty())
        return;
    // The batch gives one Update(nullptr) at EndUpdate instead of one per item.
    BeginUpdate();
    while (!items_.empty())
        Delete(Count() - 1);
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
    // IDs come from nextId_, which only grows, so one collection never gives out an ID twice, even
    // after removals.
    for (TCollectionItem* item : items_)
        if (item->id_ == id)
            return item;
    return nullptr;
}

void TCollection::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning from itself returns early, since Clear would otherwise empty the source as well.
    if (other == this)
        return;
    // The outer BeginUpdate also spans Clear's own nested pair, so the count never reaches zero
    // midway and the copy ends in a single Update; on an exception EndUpdate still runs before the
    // exception goes on.
    BeginUpdate();
    try {
        Clear();
        for (const TCollectionItem* item : other->items_)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::EndUpdate() {
    // An EndUpdate with the count already zero does nothing rather than going negative.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0)
        Update(nullptr);
}

void TCollection::ItemChanged(TCollectionItem* item) {
    if (updateCount_ == 0)
        Update(item);
}

void TCollection::InsertItem(TCollectionItem* item) {
    items_.push_back(item);
    item->collection_ = this;
    item->id_ = nextId_++;
    // Add raises constructing_ while the factory runs, so here the item is still only a
    // TCollectionItem; Add announces it once it is complete.
    if (constructing_ > 0)
        return;
    Notify(item, TCollectionNotification::cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    Notify(item, TCollectionNotification::cnExtracting);
    // The item must be in items_: SetCollection calls this only for the collection held in
    // collection_.
    items_.erase(std::find(items_.begin(), items_.end(), item));
    item->collection_ = nullptr;
    Changed();
}

} // namespace vk
