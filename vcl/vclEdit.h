/*
 * Declares the edit class. Each setting is a private field with a getter and a setter, the setters
 * pushing values to a live window. The selection and modified calls query the window directly.
 */
#pragma once
// The single-line edit: a superclass of the system edit.

#include "vcl/vclWinControl.h"

namespace vk {

enum class TBorderStyle { bsNone, bsSingle };

class TEdit : public TWinControl {
    VK_CLASS(TEdit, TWinControl)
public:
    explicit TEdit(TComponent* owner);
    void Dispatch(TMessage& message) override;

    std::string Text() const { return GetText(); }
    void SetTextValue(const std::string& text) { SetText(text); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    wchar_t PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(wchar_t c);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    // When true, gaining focus without the left button down selects all the text.
    bool AutoSelect = true;

    int SelStart();
    int SelLength();
    void SetSelStart(int start);
    void SetSelLength(int length);
    void SelectAll();
    void Clear() { SetText(""); }
    bool Modified();
    void SetModified(bool value);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void Change();

private:
    // Zero leaves the system edit's default limit in force.
    int maxLength_ = 0;
    bool readOnly_ = false;
    // Zero means no masking, and CreateWnd then sends no password character.
    wchar_t passwordChar_ = 0;
    // bsSingle becomes WS_EX_CLIENTEDGE in CreateParams.
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

} // namespace vk
