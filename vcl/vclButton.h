#pragma once
// The push button: a superclass of the system button. It follows the focus
// to show which button Enter presses, and answers Enter (default) and Esc
// (cancel) as dialog keys.

#include "vcl/vclForm.h"

namespace vk {

class TButton : public TWinControl {
    VK_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* owner);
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

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void SetButtonStyle(bool asDefault);

private:
    bool default_ = false;
    bool cancel_ = false;
    bool active_ = false;
    TModalResult modalResult_ = mrNone;
};

} // namespace vk
