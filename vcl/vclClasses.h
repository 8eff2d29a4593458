#pragma once
// Lists of pointers (TList) and collections of owned items (TCollection).

#include "vcl/vclComponent.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

class EListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

// A list of pointers it does not own; Notify tells subclasses of every change.
class TList : public TObject {
    VK_CLASS(TList, TObject)
public:
    ~TList() override = default;

    int Count() const { return static_cast<int>(items_.size()); }
    void* Get(int index) const;
    void Put(int index, void* item);
    void* operator[](int index) const { return Get(index); }
    int Add(void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    // Removes the first occurrence; its former index, or -1.
    int Remove(void* item);
    // Removes the first occurrence without it counting as deleted.
    void* Extract(void* item);
    int IndexOf(const void* item) const;
    void Exchange(int a, int b);
    void Move(int from, int to);
    void Clear();
    // Drops the null entries.
    void Pack();
    void Sort(const std::function<int(void*, void*)>& compare);
    void* First() const { return Get(0); }
    void* Last() const { return Get(Count() - 1); }

protected:
    virtual void Notify(void* item, TListNotification action) { (void)item; (void)action; }

private:
    void CheckIndex(int index, int limit) const;
    std::vector<void*> items_;
};

class TCollection;

// An item of a collection: it enters the collection it is made for and
// leaves it when freed.
class TCollectionItem : public TPersistent {
    VK_CLASS(TCollectionItem, TPersistent)
public:
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return collection_; }
    // Moves the item to another collection (or out of any with nullptr).
    void SetCollection(TCollection* collection);
    // A number unique in the collection for its whole life, kept when items move.
    int ID() const { return id_; }
    int Index() const;
    void SetIndex(int index);
    virtual std::string DisplayName() const { return ClassName(); }

protected:
    // Tells the collection this item (or, with allItems, every item) changed.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// Owns its items. Subclasses (or the owner through them) hear of changes in
// Update (nullptr: every item) and of additions and removals in Notify.
// cnDeleting comes while the item is whole; cnExtracting, from its base
// destructor when it is being freed, sees only a TCollectionItem.
class TCollection : public TPersistent {
    VK_CLASS(TCollection, TPersistent)
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;
    template <class T>
    static TItemFactory ItemClass() {
        return [](TCollection* collection) -> TCollectionItem* { return new T(collection); };
    }

    explicit TCollection(TItemFactory itemClass, TPersistent* owner = nullptr);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    TPersistent* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem* Items(int index) const;
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;
    // Replaces the items with new ones assigned from the source's items.
    void Assign(const TPersistent* source) override;

    // Changes made between these reach Update once, at the end, for all items.
    virtual void BeginUpdate() { ++updateCount_; }
    virtual void EndUpdate();
    int UpdateCount() const { return updateCount_; }

protected:
    virtual void Update(TCollectionItem* item) { (void)item; }
    virtual void Notify(TCollectionItem* item, TCollectionNotification action) { (void)item; (void)action; }
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void ItemChanged(TCollectionItem* item);

    TItemFactory itemClass_;
    TPersistent* owner_;
    std::vector<TCollectionItem*> items_;
    int nextId_ = 0;
    int updateCount_ = 0;
    int constructing_ = 0;
};

// A collection that names the component holding it.
class TOwnedCollection : public TCollection {
    VK_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* owner, TItemFactory itemClass) : TCollection(std::move(itemClass), owner) {}
};

} // namespace vk
