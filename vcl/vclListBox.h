#pragma once
// The list box: a superclass of the system list box. Items live in the
// window; owner-drawn styles paint through OnDrawItem (and size variable
// items through OnMeasureItem), reflected from the parent.

#include "vcl/vclEdit.h"
#include "vcl/vclListItems.h"

#include <memory>

namespace vk {

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

enum TOwnerDrawStateFlag : unsigned {
    odSelected = 1, odGrayed = 2, odDisabled = 4, odChecked = 8, odFocused = 16, odDefault = 32, odComboBoxEdit = 64,
};
using TOwnerDrawState = unsigned;
TOwnerDrawState OwnerDrawState(UINT itemState);

// One item the system asks an owner-drawn list to paint: for the scope's life
// the canvas draws on the item's DC, with the control's font, in the colours of
// the item's state (highlight when selected).
class TOwnerDrawScope {
public:
    TOwnerDrawScope(TCanvas& canvas, const DRAWITEMSTRUCT& draw, const TFont& font, TColor background);
    TOwnerDrawScope(const TOwnerDrawScope&) = delete;
    TOwnerDrawScope& operator=(const TOwnerDrawScope&) = delete;

    int Index() const { return int(draw_.itemID); }
    TRect ItemRect() const;
    TOwnerDrawState State() const { return state_; }
    // The dotted frame of the focused item, over what was drawn.
    void DrawFocusFrame() const;

private:
    TCanvasPaintScope paint_;
    const DRAWITEMSTRUCT& draw_;
    TOwnerDrawState state_;
};

class TListBox;
using TDrawItemEvent = std::function<void(TWinControl*, int index, const TRect& rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TWinControl*, int index, int& height)>;

class TListBox : public TWinControl {
    VK_CLASS(TListBox, TWinControl)
public:
    explicit TListBox(TComponent* owner);
    void Dispatch(TMessage& message) override;

    TStrings& Items() { return *items_; }
    int Count() const { return items_->Count(); }
    // -1 when nothing is selected (or the list is empty).
    int ItemIndex();
    void SetItemIndex(int index);
    bool Selected(int index);
    void SetSelected(int index, bool value);
    int SelCount();
    int TopIndex();
    void SetTopIndex(int index);
    // The item under a client point, or -1.
    int ItemAtPos(TPoint point, bool existing);
    TRect ItemRect(int index);
    void Clear() { items_->Clear(); }

    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool value);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    int Columns() const { return columns_; }
    void SetColumns(int value);
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    TControlCanvas& Canvas() { return canvas_; }
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    // Paints one item: OnDrawItem when set, else the text on the selection colours.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);
    void Recreate();

    std::unique_ptr<TListControlItems> items_;

private:
    TListBoxStyle style_ = TListBoxStyle::lbStandard;
    int itemHeight_ = 16;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    bool sorted_ = false;
    int columns_ = 0;
    bool integralHeight_ = false;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    int savedIndex_ = -1;
    TControlCanvas canvas_;
};

} // namespace vk
