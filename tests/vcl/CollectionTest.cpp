// Pointer lists and collections: notifications, update brackets, item ids, Assign.
#include "vcl/vclClasses.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace vk;

// Keeps a text record of each Notify call. Each stored item is taken to point at a std::string,
// and the names table is indexed by the notification value.
class TLoggingList : public TList {
public:
    std::vector<std::string> log;

protected:
    void Notify(void* item, TListNotification action) override {
        static const char* names[] = {"added", "extracted", "deleted"};
        log.push_back(std::string(names[int(action)]) + " " + *static_cast<std::string*>(item));
    }
};

TEST(List, ChangesAreToldAndIndicesChecked) {
    std::string a = "a", b = "b", c = "c";
    TLoggingList list;
    // Log trace: Insert reports "added" like Add does. Put(0, &a) replaces b, giving "deleted b"
    // and then "added a". Clear reports the last entry, c, before a.
    list.Add(&a);
    list.Add(&b);
    list.Insert(0, &c);
    list.Add(nullptr); // null entries are kept but not told
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.IndexOf(&a), 1);
    // Pack removes the null entry, bringing the count from 4 to 3.
    list.Pack();
    EXPECT_EQ(list.Count(), 3);
    // Moving c from index 0 to 2 turns c, a, b into a, b, c.
    list.Move(0, 2);
    EXPECT_EQ(list[2], &c);
    EXPECT_EQ(list.Extract(&a), &a);
    // After the Extract, a is gone, so Remove finds nothing and returns -1.
    EXPECT_EQ(list.Remove(&a), -1);
    list.Put(0, &a); // b out, a in
    list.Clear();
    EXPECT_EQ(list.log, (std::vector<std::string>{"added a", "added b", "added c", "extracted a", "deleted b",
                                                  "added a", "deleted c", "deleted a"}));
    EXPECT_THROW(list.Get(0), EListError);
    EXPECT_THROW(list.Insert(1, &a), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
}

TEST(List, SortIsStable) {
    int v[] = {3, 1, 3, 2};
    TList list;
    for (int& x : v)
        list.Add(&x);
    // The comparator returns the difference of the two ints. Its sign gives the order.
    list.Sort([](void* a, void* b) { return *static_cast<int*>(a) - *static_cast<int*>(b); });
    EXPECT_EQ(list[0], &v[1]);
    EXPECT_EQ(list[1], &v[3]);
    // v[0] and v[2] are both 3, and a stable sort keeps v[0] ahead of v[2].
    EXPECT_EQ(list[2], &v[0]) << "equal items keep their order";
    EXPECT_EQ(list[3], &v[2]);
}

class TPanelItem : public TCollectionItem {
    VK_CLASS(TPanelItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    std::string Text;
    int Width = 50;
    void SetWidth(int w) {
        Width = w;
        // Changed(false) tells the owning collection of this one item, which the log records as
        // "update <id>".
        Changed(false);
    }
    void Assign(const TPersistent* source) override {
        if (auto* other = dynamic_cast<const TPanelItem*>(source)) {
            Text = other->Text;
            Width = other->Width;
            // Copies both fields, then reports one change for the whole copy. Any other source
            // type is handled by the base Assign.
            Changed(false);
            return;
        }
        TCollectionItem::Assign(source);
    }
};

// The owner's view: what a status bar hears from its panels.
class TPanels : public TOwnedCollection {
public:
    explicit TPanels(TPersistent* owner) : TOwnedCollection(owner, ItemClass<TPanelItem>()) {}
    std::vector<std::string> log;
    TPanelItem* Panel(int i) const { return static_cast<TPanelItem*>(Items(i)); }

protected:
    void Update(TCollectionItem* item) override {
        // A null item means the whole collection changed, logged as "update all".
        log.push_back(item ? "update " + std::to_string(item->ID()) : "update all");
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        static const char* names[] = {"added", "extracting", "deleting"};
        // The item is complete when added: its own type is visible.
        const bool whole = dynamic_cast<TPanelItem*>(item) != nullptr;
        log.push_back(std::string(names[int(action)]) + " " + std::to_string(item->ID()) + (whole ? "" : " (base)"));
    }
};

TEST(Collection, OwnerHearsAdditionsChangesAndRemovals) {
    TPersistent owner;
    TPanels panels(&owner);
    EXPECT_EQ(panels.Owner(), &owner);
    panels.Add();
    panels.Add();
    panels.Panel(1)->SetWidth(80);
    // Delete(0) logs "deleting 0", then the item's destruction extracts it. Deleting an item
    // directly, as on the next line, gives only the extracting entry.
    panels.Delete(0);
    delete panels.Items(0);
    EXPECT_EQ(panels.log, (std::vector<std::string>{"added 0", "update all", "added 1", "update all", "update 1",
                                                    "deleting 0", "extracting 0 (base)", "update all",
                                                    "extracting 1 (base)", "update all"}));
    EXPECT_EQ(panels.Count(), 0);
}

TEST(Collection, UpdateBracketsFoldChangesIntoOne) {
    TPanels panels(nullptr);
    panels.BeginUpdate();
    panels.BeginUpdate();
    // Inside the brackets neither the additions nor SetWidth produce an update entry.
    panels.Add();
    panels.Add()->Assign(panels.Items(0));
    static_cast<TPanelItem*>(panels.Items(0))->SetWidth(1);
    panels.EndUpdate();
    // The inner EndUpdate only lowers the count, so no update has been logged yet.
    EXPECT_EQ(std::count(panels.log.begin(), panels.log.end(), "update all"), 0) << "still inside the outer bracket";
    panels.EndUpdate();
    // The outer EndUpdate produces exactly one "update all" for everything done inside.
    EXPECT_EQ(panels.log.back(), "update all");
    EXPECT_EQ(std::count_if(panels.log.begin(), panels.log.end(),
                            [](const std::string& s) { return s.rfind("update", 0) == 0; }),
              1);
    panels.EndUpdate(); // unbalanced: no effect
    EXPECT_EQ(panels.UpdateCount(), 0);
}

TEST(Collection, IdsStayUniqueAndFollowItemsThatMove) {
    TPanels panels(nullptr);
    for (int i = 0; i < 3; ++i)
        panels.Add();
    // Ids 0, 1 and 2 exist. After deleting 1, the next item gets 3, not 1.
    panels.Delete(1);
    TCollectionItem* added = panels.Add();
    EXPECT_EQ(added->ID(), 3) << "ids are never reused";
    // Id 2 now sits at index 1, because index follows position while the id stays with the item.
    EXPECT_EQ(panels.FindItemID(2), panels.Items(1));
    EXPECT_EQ(panels.FindItemID(1), nullptr);
    added->SetIndex(0);
    EXPECT_EQ(panels.Items(0)->ID(), 3);
    EXPECT_EQ(added->Index(), 0);
    TCollectionItem* inserted = panels.Insert(1);
    EXPECT_EQ(inserted->Index(), 1);
    EXPECT_EQ(inserted->ID(), 4);

    TPanels other(nullptr);
    // Moving the item to another collection takes it out of this one, leaving 3 items here. The
    // new collection gives it id 0, its own first id.
    added->SetCollection(&other);
    EXPECT_EQ(other.Count(), 1);
    EXPECT_EQ(panels.Count(), 3);
    EXPECT_EQ(added->ID(), 0) << "a new collection numbers its items itself";
}

TEST(Collection, AssignCopiesItemsThroughTheirAssign) {
    TPanels source(nullptr), dest(nullptr);
    for (const char* text : {"one", "two"}) {
        auto* p = static_cast<TPanelItem*>(source.Add());
        p->Text = text;
        // The width is ten times the text's length, so "two" gets 30.
        p->Width = int(std::string(text).size()) * 10;
    }
    dest.Add();
    dest.log.clear();
    // Assign replaces dest's existing item with copies of the source items, which are new objects,
    // not shared ones. The copy logs a single "update all".
    dest.Assign(&source);
    ASSERT_EQ(dest.Count(), 2);
    EXPECT_EQ(dest.Panel(1)->Text, "two");
    EXPECT_EQ(dest.Panel(1)->Width, 30);
    EXPECT_NE(dest.Panel(0), source.Panel(0));
    EXPECT_EQ(std::count(dest.log.begin(), dest.log.end(), "update all"), 1) << "one update for the whole copy";
    TPersistent unrelated;
    // A source that is not a collection cannot be copied, and Assign throws.
    EXPECT_ANY_THROW(dest.Assign(&unrelated));
}

} // namespace
