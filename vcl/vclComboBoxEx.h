#pragma once
// The extended combo box: a superclass of the system's combo box with
// images. Items carry a caption, image indexes and an indent; the inner
// combo's notifications arrive as the usual OnChange, OnSelect, OnDropDown
// and OnCloseUp.

#include "vcl/vclClasses.h"
#include "vcl/vclImageList.h"
#include "vcl/vclImageListSlot.h"
#include "vcl/vclWinControl.h"

#include <memory>
#include <vector>

namespace vk {

enum class TComboBoxExStyle { csExDropDown, csExSimple, csExDropDownList };

class TComboBoxEx;

// An item of an extended combo box: an item of the box's ItemsEx collection,
// so its Index, moves and removal come from the collection.
class TComboExItem : public TCollectionItem {
    VK_CLASS(TComboExItem, TCollectionItem)
public:
    explicit TComboExItem(TCollection* collection) : TCollectionItem(collection) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int SelectedImageIndex() const { return selectedImageIndex_; }
    void SetSelectedImageIndex(int value);
    int Indent() const { return indent_; }
    void SetIndent(int value);
    std::string DisplayName() const override { return caption_.empty() ? ClassName() : caption_; }

private:
    friend class TComboBoxEx;
    std::string caption_;
    int imageIndex_ = -1, selectedImageIndex_ = -1, indent_ = 0;
};

// The items of an extended combo box; a change reaches the box's window.
class TComboExItems : public TOwnedCollection {
    VK_CLASS(TComboExItems, TOwnedCollection)
public:
    explicit TComboExItems(TComboBoxEx* box);
    TComboExItem* Add() { return static_cast<TComboExItem*>(TCollection::Add()); }
    TComboExItem* Insert(int index) { return static_cast<TComboExItem*>(TCollection::Insert(index)); }
    TComboExItem* Items(int index) const { return static_cast<TComboExItem*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TComboBoxEx* box_;
};

class TComboBoxEx : public TWinControl {
    VK_CLASS(TComboBoxEx, TWinControl)
public:
    explicit TComboBoxEx(TComponent* owner);
    ~TComboBoxEx() override;
    void Dispatch(TMessage& message) override;

    int ItemCount() const { return items_.Count(); }
    TComboExItems& ItemsEx() { return items_; }
    TComboExItem& Items(int index) { return *items_.Items(index); }
    TComboExItem& AddItem(const std::string& caption, int imageIndex = -1);
    void DeleteItem(int index);
    void ClearItems();
    int ItemIndex();
    void SetItemIndex(int index);
    TComboBoxExStyle Style() const { return style_; }
    void SetStyle(TComboBoxExStyle value);
    TCustomImageList* Images() const { return images_.Get(); }
    void SetImages(TCustomImageList* list);
    // The inner combo box window.
    HWND ComboHandle();

    TNotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;

protected:
    friend class TComboExItem;
    friend class TComboExItems;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void UpdateItem(int index, bool insert);
    // The window's items made the same in number as ours, and rewritten.
    void SyncItems();

private:
    TComboExItems items_{this};
    TComboBoxExStyle style_ = TComboBoxExStyle::csExDropDown;
    TImageListSlot images_{*this, CBEM_SETIMAGELIST};
    int savedIndex_ = -1;
};

} // namespace vk
