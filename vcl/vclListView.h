#pragma once
// The list view: a superclass of the system list view in its four views.
// Columns and items are objects of ours that the window mirrors, so a new
// window gets them back; with OwnerData the window holds only a count and
// asks OnData for what it shows.

#include "vcl/vclImageList.h"
#include "vcl/vclLabel.h"
#include "vcl/vclStrings.h"
#include "vcl/vclWinControl.h"

#include <functional>
#include <memory>
#include <vector>

namespace vk {

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

class TListView;

class TListColumn {
public:
    explicit TListColumn(TListView& view) : view_(view) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    int Width() const { return width_; }
    void SetWidth(int value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    int Index() const;

private:
    friend class TListView;
    TListView& view_;
    std::string caption_;
    int width_ = 50;
    TAlignment alignment_ = TAlignment::taLeftJustify;
};

class TListItem {
public:
    explicit TListItem(TListView* view);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    TStrings& SubItems() { return *subItems_; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    void* Data = nullptr;
    // The place in the list (-1 for OnData's scratch item).
    int Index() const;
    bool Selected() const;
    void SetSelected(bool value);
    bool Checked() const;
    void SetChecked(bool value);
    TRect DisplayRect() const;
    void Delete();

private:
    friend class TListView;
    void Update();
    TListView* view_;
    std::string caption_;
    std::unique_ptr<TStringList> subItems_;
    int imageIndex_ = -1;
    bool checked_ = false;
};

class TListView : public TWinControl {
    VK_CLASS(TListView, TWinControl)
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;
    void Dispatch(TMessage& message) override;

    // ---- columns
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TListColumn& Columns(int index) { return *columns_.at(std::size_t(index)); }
    TListColumn& AddColumn(const std::string& caption, int width);
    void DeleteColumn(int index);

    // ---- items (with OwnerData: a count, and OnData)
    int ItemCount() const;
    void SetItemCount(int count);
    TListItem& Items(int index);
    TListItem& AddItem(const std::string& caption);
    TListItem& InsertItem(int index, const std::string& caption);
    void DeleteItem(int index);
    void ClearItems();
    int ItemIndex();
    void SetItemIndex(int index);
    TListItem* Selected();
    int SelCount();
    // The item at a client point, or -1.
    int GetItemAt(int x, int y);

    // ---- appearance
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle value);
    bool OwnerData() const { return ownerData_; }
    void SetOwnerData(bool value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool value);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool value);
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool value);
    TCustomImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(TCustomImageList* list);
    TCustomImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(TCustomImageList* list);

    std::function<void(TObject*, TListItem& item)> OnData;
    std::function<void(TObject*, TListItem* item, bool selected)> OnSelectItem;
    std::function<void(TObject*, TListColumn& column)> OnColumnClick;
    std::function<void(TObject*, TListItem& item)> OnItemChecked;

protected:
    friend class TListItem;
    friend class TListColumn;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void UpdateColumn(int index);
    void UpdateItem(int index);
    void ApplyExtendedStyle();
    int IndexOf(const TListItem* item) const;

private:
    void HandleNotify(TMessage& message);
    void SetImageList(TCustomImageList*& slot, TCustomImageList* list, int kind);

    std::vector<std::unique_ptr<TListColumn>> columns_;
    std::vector<std::unique_ptr<TListItem>> items_;
    int ownerCount_ = 0;
    TListItem scratch_{nullptr};
    std::wstring scratchText_;
    TViewStyle viewStyle_ = TViewStyle::vsIcon;
    bool ownerData_ = false, multiSelect_ = false, readOnly_ = false, rowSelect_ = false, gridLines_ = false,
         checkboxes_ = false;
    TCustomImageList* largeImages_ = nullptr;
    TCustomImageList* smallImages_ = nullptr;
    bool filling_ = false;
};

} // namespace vk
