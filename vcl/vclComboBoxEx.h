#pragma once
// The extended combo box: a superclass of the system's combo box with
// images. Items carry a caption, image indexes and an indent; the inner
// combo's notifications arrive as the usual OnChange, OnSelect, OnDropDown
// and OnCloseUp.

#include "vcl/vclImageList.h"
#include "vcl/vclImageListSlot.h"
#include "vcl/vclWinControl.h"

#include <memory>
#include <vector>

namespace vk {

enum class TComboBoxExStyle { csExDropDown, csExSimple, csExDropDownList };

class TComboBoxEx;

class TComboExItem {
public:
    explicit TComboExItem(TComboBoxEx& box) : box_(box) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int SelectedImageIndex() const { return selectedImageIndex_; }
    void SetSelectedImageIndex(int value);
    int Indent() const { return indent_; }
    void SetIndent(int value);
    int Index() const;

private:
    friend class TComboBoxEx;
    TComboBoxEx& box_;
    std::string caption_;
    int imageIndex_ = -1, selectedImageIndex_ = -1, indent_ = 0;
};

class TComboBoxEx : public TWinControl {
    VK_CLASS(TComboBoxEx, TWinControl)
public:
    explicit TComboBoxEx(TComponent* owner);
    ~TComboBoxEx() override;
    void Dispatch(TMessage& message) override;

    int ItemCount() const { return static_cast<int>(items_.size()); }
    TComboExItem& Items(int index) { return *items_.at(std::size_t(index)); }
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
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void UpdateItem(int index, bool insert);

private:
    std::vector<std::unique_ptr<TComboExItem>> items_;
    TComboBoxExStyle style_ = TComboBoxExStyle::csExDropDown;
    TImageListSlot images_{*this, CBEM_SETIMAGELIST};
    int savedIndex_ = -1;
};

} // namespace vk
