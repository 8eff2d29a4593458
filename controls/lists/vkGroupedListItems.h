#pragma once
// The three collections of the grouped list view: its groups, its columns
// and its items. An element tells the view of every change through its
// collection; what needs the view as a whole (one selection, one radio
// choice, one sorted column) is asked of the view that owns the collection.

#include "vcl/vclClasses.h"
#include "vcl/vclStrings.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vk {

class TvkListItem;
class TvkListView;

enum TGroupCheckBoxes { gcCheck, gcRadio, gcNone, gcInherit };
enum TvkSortMode { smAutomatic, smManual };
enum TvkSortKind { skASC, skDESC, skNone };
enum TvkSpaceKeyAction { skDoNothing, skDoSelectFocused, skDoInvertCheckFocused, skDoInvertCheckSelected };
enum TvkGridLines { glBoth, glHorizontal, glNone, glVertical };
enum TvkRegularBack { rbAll, rbEven, rbOdd, rbNone };
enum TvkItemWidth { iwClientWidth, iwColumnsWidth };
enum TvkListCheckBoxes { lcCheck, lcRadio, lcNone };

// What the three elements share: a caption and the view they belong to.
class TvkListElement : public TCollectionItem {
    VK_CLASS(TvkListElement, TCollectionItem)
public:
    // prefix: "Group ", "Column " or "Item ", followed by a number.
    TvkListElement(TCollection* collection, const char* prefix);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value) { Set(caption_, value); }
    std::string DisplayName() const override { return caption_; }
    // The view the element belongs to, or null.
    TvkListView* View() const;

protected:
    template <class V>
    void Set(V& field, const V& value) {
        if (field == value)
            return;
        field = value;
        Changed(false);
    }

private:
    std::string caption_;
};

class TvkListGroup : public TvkListElement {
    VK_CLASS(TvkListGroup, TvkListElement)
public:
    explicit TvkListGroup(TCollection* collection) : TvkListElement(collection, "Group ") {}

    std::string Hint, Footer, Description;
    bool ShowHint = false;
    std::intptr_t Tag = 0;

    bool Visible() const { return visible_; }
    void SetVisible(bool value) { Set(visible_, value); }
    TGroupCheckBoxes CheckBoxes() const { return checkBoxes_; }
    void SetCheckBoxes(TGroupCheckBoxes value) { Set(checkBoxes_, value); }
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool value) { Set(expanded_, value); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { Set(imageIndex_, value); }
    bool Selected() const { return selected_; }
    void SetSelected(bool value) { Set(selected_, value); }
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    // The group's first selected item, or null.
    TvkListItem* SelectedItem() const;

private:
    friend class TvkListView;
    bool visible_ = true, expanded_ = true, selected_ = false, checked_ = false;
    TGroupCheckBoxes checkBoxes_ = gcInherit;
    int imageIndex_ = -1;
};

class TvkListColumn : public TvkListElement {
    VK_CLASS(TvkListColumn, TvkListElement)
public:
    explicit TvkListColumn(TCollection* collection) : TvkListElement(collection, "Column ") {}

    int Width() const { return width_; }
    void SetWidth(int value) { Set(width_, value); }
    TvkSortMode SortMode = smAutomatic;
    TvkSortKind SortKind() const { return sortKind_; }
    // A sorting kind resets every other column and sorts the items.
    void SetSortKind(TvkSortKind value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { Set(imageIndex_, value); }
    // Scrolls the view so that the whole header shows.
    void MakeVisible();

private:
    friend class TvkListView;
    int width_ = 100;
    TvkSortKind sortKind_ = skNone;
    int imageIndex_ = -1;
};

class TvkListItem : public TvkListElement {
    VK_CLASS(TvkListItem, TvkListElement)
public:
    explicit TvkListItem(TCollection* collection);

    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { Set(imageIndex_, value); }
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int value) { Set(stateIndex_, value); }
    bool Selected() const { return selected_; }
    // Without MultiSelect the view's other items lose their selection.
    void SetSelected(bool value);
    bool ShowProgress() const { return showProgress_; }
    void SetShowProgress(bool value) { Set(showProgress_, value); }
    // Percent, kept within 0 .. 100.
    int ProgressPosition() const { return progress_; }
    void SetProgressPosition(int value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { Set(groupIndex_, value); }
    bool Checked() const { return checked_; }
    // A radio item unchecks the other radio items of its group.
    void SetChecked(bool value);
    // The texts of the columns after the first.
    TStringList& SubItems() { return subItems_; }
    const TStringList& SubItems() const { return subItems_; }
    // The text in a column: the caption in the first.
    std::string Text(int column) const;
    // Scrolls the view so that the item shows.
    void MakeVisible();

private:
    friend class TvkListView;
    int imageIndex_ = -1, stateIndex_ = -1, groupIndex_ = -1, progress_ = 0;
    bool selected_ = false, showProgress_ = false, checked_ = false;
    TStringList subItems_;
};

// A collection of one kind of element that tells its view of changes.
template <class T>
class TvkListCollection : public TOwnedCollection {
public:
    // changed(item or null for all, removed): the view's handler.
    using THandler = std::function<void(TCollectionItem* item, bool removed)>;
    TvkListCollection(TPersistent* owner, THandler handler)
        : TOwnedCollection(owner, ItemClass<T>()), handler_(std::move(handler)) {}
    ~TvkListCollection() override { handler_ = nullptr; }

    T* Add() { return static_cast<T*>(TCollection::Add()); }
    T* Items(int index) const { return static_cast<T*>(TCollection::Items(index)); }
    T* Find(int id) const { return static_cast<T*>(FindItemID(id)); }

protected:
    void Update(TCollectionItem* item) override {
        if (handler_)
            handler_(item, false);
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        if (action != TCollectionNotification::cnAdded && handler_)
            handler_(item, true);
    }

private:
    THandler handler_;
};

using TvkListGroups = TvkListCollection<TvkListGroup>;
using TvkListColumns = TvkListCollection<TvkListColumn>;
using TvkListItems = TvkListCollection<TvkListItem>;

} // namespace vk
