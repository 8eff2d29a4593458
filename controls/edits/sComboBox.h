#pragma once
// The skinned combo box: the closed box painted from the "COMBOBOX" section
// with the current item and the skin's combo button and arrow over it; the
// items of the drop-down list drawn here too (the box is always owner-drawn),
// selected ones in the "SELECTION" section. The inner edit of an editable box
// is kept from painting while the skin's image shows its text.

#include "controls/buttons/sPushButton.h"
#include "controls/edits/vkInnerWindowHook.h"
#include "framework/sBoundLabel.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclComboBox.h"
#include "windows/wrappers/vkMainWnd.h"

#include <functional>

namespace vk {

class TvkSkin;

// The closed face shared by the combo boxes: the button's place for a box
// of a width and height, and the button and arrow painted into a cache.
TRect ComboButtonRect(int width, int height, bool buttonShown, bool rightToLeft);
void PaintComboButton(TvkBitmap& cache, const TsCommonData& data, TRect button, int state);
// A list item skinned: the "SELECTION" section under a selected one, the
// text in the section's font colour.
TColor SkinnedItemInk(const TsCommonData& data, bool selected, bool focused);
void PaintSkinnedItem(TCanvas& canvas, const TsCommonData& data, const TRect& rect, const std::string& text,
                      bool selected, bool focused, int textLeft);

// What both combo boxes do once their base has handled a message: the bound
// label follows the enabled state, and what changes their look repaints
// them (changed). False for other messages.
bool FollowComboLook(const TMessage& message, TControl& box, TsBoundLabel& label, TsDisabledKinds kind,
                     const std::function<void()>& changed);

// The open list of a combo box takes the skin's scroll bars and border
// while the box is skinned: wraps it once (wrapper keeps it), frees the
// wrapper when the box is not skinned or the list is another window.
void WrapComboList(HWND combo, const TsCommonData& data, TvkWrapperPtr& wrapper);
// A skin command after which the list is wrapped anew (or not at all).
bool ChangesComboListSkin(const TMessage& message);

class TsCustomComboBox : public TsSkinned<TComboBox> {
    VK_CLASS(TsCustomComboBox, TsSkinned<TComboBox>)
public:
    explicit TsCustomComboBox(TComponent* owner);
    ~TsCustomComboBox() override;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    bool ShowButton() const { return showButton_; }
    void SetShowButton(bool value);
    TsBoundLabel& BoundLabel() { return boundLabel_; }
    TsDisabledKinds DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TsDisabledKinds value);
    // Opens the list when the box takes the focus.
    bool AutoDropDown = false;

    // The button's rectangle now (empty for a simple box or a hidden button).
    TRect ButtonRect() const;
    // 0 normal, 1 active, 2 dropped down.
    int ButtonState();
    // The inner edit is kept from painting now.
    bool InnerEditSuppressed();
    // The wrapper of the open list's scroll bars, or null.
    TvkMainWnd* ListWrapper() const { return listWrapper_.get(); }

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    int SkinState() const override;
    void PaintContent(TvkBitmap& cache, int state) override;
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
    // The text an item shows (the colour box names its colours).
    virtual std::string ItemText(int index);
    // What an item shows left of its text (a colour swatch, a font sample);
    // returns where the text starts.
    virtual int PaintItemPicture(TCanvas& canvas, int index, const TRect& rect);
    // The current item into the face's rectangle.
    virtual void PaintCurrentItem(TCanvas& canvas, const TRect& rect, TOwnerDrawState state);
    void Changed();

private:
    bool InnerEditMessage(TMessage& message, const std::function<void(TMessage&)>& inherited);
    bool SwallowsInput(UINT message, WPARAM key) const;

    std::unique_ptr<TvkInnerWindowHook> editHook_;
    TvkWrapperPtr listWrapper_;
    TsBoundLabel boundLabel_;
    TCanvas faceCanvas_;
    bool readOnly_ = false;
    bool showButton_ = true;
    bool droppedDown_ = false;
    bool paintingFace_ = false;
    TsDisabledKinds disabledKind_ = dkBlendedBit;
};

class TsComboBox : public TsCustomComboBox {
    VK_CLASS(TsComboBox, TsCustomComboBox)
public:
    explicit TsComboBox(TComponent* owner) : TsCustomComboBox(owner) {}
};

} // namespace vk
