#pragma once
// The combo box: a superclass of the system combo box in all its styles.
// OnChange follows the text, OnSelect a pick from the list, OnDropDown and
// OnCloseUp the list's opening and closing; owner-drawn styles paint items
// through OnDrawItem like the list box.

#include "vcl/vclListBox.h"

namespace vk {

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
    VK_CLASS(TComboBox, TWinControl)
public:
    explicit TComboBox(TComponent* owner);
    void Dispatch(TMessage& message) override;

    TStrings& Items() { return *items_; }
    int ItemIndex();
    void SetItemIndex(int index);
    std::string Text() const { return GetText(); }
    void SetTextValue(const std::string& text) { SetText(text); }
    bool DroppedDown();
    void SetDroppedDown(bool value);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    void Clear();
    // The edit window inside csDropDown and csSimple boxes, or nullptr.
    HWND EditHandle();
    // The drop-down list window, or nullptr.
    HWND ListHandle();

    TControlCanvas& Canvas() { return canvas_; }
    TNotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    virtual void Change();
    virtual void Select();
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    void AdjustDropDown();

private:
    bool HasEdit() const { return style_ == TComboBoxStyle::csDropDown || style_ == TComboBoxStyle::csSimple; }

    std::unique_ptr<TListControlItems> items_;
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    int dropDownCount_ = 8;
    int maxLength_ = 0;
    bool sorted_ = false;
    int itemHeight_ = 16;
    int savedIndex_ = -1;
    TControlCanvas canvas_;
};

} // namespace vk
