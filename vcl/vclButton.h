#pragma once
// The push button: a superclass of the system button. It follows the focus
// to show which button Enter presses, and answers Enter (default) and Esc
// (cancel) as dialog keys. It also comes as a command link (a caption with a
// second line of hint) and a split button (a drop-down arrow at its right),
// with images per state; where the system's button class knows these, the
// system draws them, and the properties and events work either way.

#include "vcl/vclForm.h"

#include <memory>

namespace vk {

class TCustomImageList;
class TImageList;
class TPopupMenu;

enum class TButtonStyle { bsPushButton, bsCommandLink, bsSplitButton };
enum class TImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };

// Room around a button's image; each change tells OnChange.
class TImageMargins : public TPersistent {
    VK_CLASS(TImageMargins, TPersistent)
public:
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    void SetLeft(int value) { Set(left_, value); }
    void SetTop(int value) { Set(top_, value); }
    void SetRight(int value) { Set(right_, value); }
    void SetBottom(int value) { Set(bottom_, value); }
    void Assign(const TPersistent* source) override;
    TNotifyEvent OnChange;

private:
    void Set(int& field, int value);
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// The states a button shows an image for, in the order of the system's
// button image list (normal, hot, pressed, disabled, defaulted, stylus hot).
enum class TButtonImageState { Normal, Hot, Pressed, Disabled, Focused, StylusHot };

class TButton : public TWinControl {
    VK_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* owner);
    ~TButton() override;
    void Dispatch(TMessage& message) override;
    void Click() override;

    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // True while Enter presses this button: it has the focus, or it is the
    // default button and no other button has the focus.
    bool Active() const { return active_; }

    // ---- modern styles
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle value);
    // The second line of a command link.
    const std::string& CommandLinkHint() const { return commandLinkHint_; }
    void SetCommandLinkHint(const std::string& value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // The menu a split button's arrow drops down, below the button.
    TPopupMenu* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(TPopupMenu* menu);
    // Fired when the arrow of a split button is pressed, before the menu drops down.
    TNotifyEvent OnDropDownClick;
    // Drops the split part down as a press on the arrow does.
    void DropDown();
    // The width of the arrow part of a split button, where the system does not draw one.
    static constexpr int kSplitArrowWidth = 16;

    // ---- images
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* list);
    int ImageIndex() const { return imageIndex_[0]; }
    void SetImageIndex(int value) { SetStateImage(TButtonImageState::Normal, value); }
    int HotImageIndex() const { return imageIndex_[1]; }
    void SetHotImageIndex(int value) { SetStateImage(TButtonImageState::Hot, value); }
    int PressedImageIndex() const { return imageIndex_[2]; }
    void SetPressedImageIndex(int value) { SetStateImage(TButtonImageState::Pressed, value); }
    int DisabledImageIndex() const { return imageIndex_[3]; }
    void SetDisabledImageIndex(int value) { SetStateImage(TButtonImageState::Disabled, value); }
    int SelectedImageIndex() const { return imageIndex_[4]; }
    void SetSelectedImageIndex(int value) { SetStateImage(TButtonImageState::Focused, value); }
    TImageAlignment ImageAlignment() const { return imageAlignment_; }
    void SetImageAlignment(TImageAlignment value);
    TImageMargins& ImageMargins() { return imageMargins_; }
    // The picture of Images a state shows: its own index when that is in
    // the list, else ImageIndex when that is, else -1 (no picture).
    int ImageForState(TButtonImageState state) const;
    // Whether the system's button class draws this button's style itself
    // (the split part, the command link's hint).
    bool SystemDrawsStyle() const { return systemStyle_; }
    // Whether this control, not the system, draws and hit-tests the split part:
    // a split button whose system class knows no split buttons. Owner-drawn
    // buttons have no split part.
    bool OwnSplitPart() const { return ownSplitPart_; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SetButtonStyle(bool asDefault);

private:
    void SetStateImage(TButtonImageState state, int value);
    // Hands images, margins and alignment to the window.
    void ApplyImages();
    void ApplyHint();
    bool OnSplitArrow(int x) const;
    void PaintSplitArrow();

    bool default_ = false;
    bool cancel_ = false;
    bool active_ = false;
    TModalResult modalResult_ = mrNone;
    TButtonStyle style_ = TButtonStyle::bsPushButton;
    std::string commandLinkHint_;
    bool wordWrap_ = false;
    bool systemStyle_ = true;
    bool ownSplitPart_ = false;
    TPopupMenu* dropDownMenu_ = nullptr;
    TCustomImageList* images_ = nullptr;
    int imageIndex_[5] = {-1, -1, -1, -1, -1};
    TImageAlignment imageAlignment_ = TImageAlignment::iaLeft;
    TImageMargins imageMargins_;
    // The images per state as the system's button takes them.
    std::unique_ptr<TImageList> stateImages_;
};

} // namespace vk
