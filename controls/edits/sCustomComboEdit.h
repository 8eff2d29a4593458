#pragma once
// The combo edit: a skinned edit with a small button inside at its right
// edge that opens a popup window (a calendar, a calculator, a dialog) or
// just fires OnButtonClick. The button's picture comes from the glyph mode:
// the control's own image list, else the built-in glyphs.

#include "controls/buttons/sSpeedButton.h"
#include "controls/edits/sMaskEdit.h"
#include "controls/edits/vkEditRules.h"
#include "framework/sGlyphMode.h"
#include "vcl/vclForm.h"

#include <memory>

namespace vk {

class TsCustomComboEdit;

// Alt+Down, the default key that clicks the button.
inline constexpr WORD kAltDown = 0x8000 | VK_DOWN;

// A window a combo edit drops down: a borderless form of the library's own
// (Tag -98) owned by the edit's form, shown without taking the activation.
// The popup calls CloseUp when the user chose (accepted) or left it.
class TvkComboPopup : public TForm {
    VK_CLASS(TvkComboPopup, TForm)
public:
    explicit TvkComboPopup(TsCustomComboEdit& edit);
    TsCustomComboEdit& Edit() const { return edit_; }
    // Hands the result to the edit, which writes it and hides the popup.
    void CloseUp(bool accepted);
    // A key (WM_KEYDOWN or WM_CHAR) typed in the edit while the popup
    // shows; true when the popup took it.
    virtual bool PopupKey(TMessage&) { return false; }

protected:
    void CreateParams(TCreateParams& params) override;
    int ShowCommand() const override { return SW_SHOWNOACTIVATE; }

private:
    TsCustomComboEdit& edit_;
};

class TsCustomComboEdit : public TsMaskEdit, private IvkGlyphModeOwner {
    VK_CLASS(TsCustomComboEdit, TsMaskEdit)
public:
    explicit TsCustomComboEdit(TComponent* owner);
    ~TsCustomComboEdit() override;

    bool ShowButton() const { return showButton_; }
    void SetShowButton(bool value);
    WORD ClickKey = kAltDown;
    // False: no typing, while the button still works.
    bool DirectInput() const { return directInput_; }
    void SetDirectInput(bool value);
    // No typing and no button action.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    TsGlyphMode& GlyphMode() { return glyphMode_; }
    TsEditButton* Button() const { return button_; }
    int ButtonWidth() const;
    TNotifyEvent OnButtonClick;

    TPopupWindowAlign PopupAlign = TPopupWindowAlign::pwaRight;
    int PopupWidth = 197;
    int PopupHeight = 166;
    // The popup window the descendant supplies, or null.
    TvkComboPopup* Popup() const { return popup_; }
    bool PopupVisible() const;
    // Where the popup goes on the screen now.
    TRect PopupPlace() const;

    // What a click on the button does: OnButtonClick, then the popup hidden
    // when it shows, else shown. Nothing while read-only.
    virtual void ButtonClick();
    virtual void ShowPopup();
    virtual void HidePopup();
    // The popup closed by its user; accepted: its result is taken.
    virtual void PopupCloseUp(bool accepted);

    void WndProc(TMessage& message) override;
    bool DoKeyPress(TMessage& message) override;

protected:
    // The built-in glyph the control shows (-1: none).
    int DefaultGlyph = -1;
    // The popup, made on first use (owned by this control); null: none.
    virtual TvkComboPopup* MakePopup() { return nullptr; }
    void SetPopup(TvkComboPopup* popup);
    // Before the popup shows: the descendant hands it the current value.
    virtual void PreparePopup() {}
    // The popup's result written into the edit.
    virtual void AcceptPopup() {}
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The text area ends where the button starts.
    void UpdateFormatRect();

private:
    // IvkGlyphModeOwner
    IvkGlyphButton* GlyphButton() override;
    bool ShowsNoGlyph() const override { return DefaultGlyph < 0 && !glyphMode_.UsesOwnImages(); }
    // The glyph mode's view of the button.
    class TGlyphLink : public IvkGlyphButton {
    public:
        explicit TGlyphLink(TsCustomComboEdit& edit) : edit_(edit) {}
        int Blend() const override;
        void SetBlend(int value) override;
        bool Grayed() const override;
        void SetGrayed(bool value) override;
        std::string Hint() const override;
        void SetHint(const std::string& value) override;
        void SetButtonWidth(int value) override;
        void SetGlyphCount(int value) override { edit_.glyphCount_ = value; }
        void Redraw() override { edit_.MakeGlyph(); }

    private:
        TsCustomComboEdit& edit_;
    };
    // The button's picture for its three states, from the glyph mode.
    void MakeGlyph();

    void ApplyReadOnly();
    bool KeyClicksButton(const TMessage& message) const;
    bool OwnsWindow(HWND window) const;

    TsEditButton* button_ = nullptr; // a child component
    TGlyphLink link_{*this};
    TsGlyphMode glyphMode_{*this};
    TvkComboPopup* popup_ = nullptr; // a child component, or null
    bool showButton_ = true;
    bool directInput_ = true;
    bool readOnly_ = false;
    int glyphCount_ = 1;
    int buttonWidth_ = 22;
};

} // namespace vk
