#pragma once
// The plain hint window: a borderless pop-up in the system's tooltip colours
// that shows a control's hint below the mouse. The application makes it
// through a factory, so a richer hint window can take its place.

#include "vcl/vclWinControl.h"

#include <string>

namespace vk {

class THintWindow : public TCustomControl {
    VK_CLASS(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* owner);

    // The size the text needs, at most maxWidth wide, at the origin.
    virtual TRect CalcHintRect(int maxWidth, const std::string& hint);
    // Shows hint in rect (screen coordinates) without taking the focus.
    virtual void ActivateHint(const TRect& rect, const std::string& hint);
    // Hides the window; it is made again on the next hint.
    virtual void ReleaseHandle();
    bool Active() const { return active_; }
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    // For windows that show themselves in their own way.
    void SetActive(bool on) { active_ = on; }

private:
    bool active_ = false;
};

// The part of a hint before "|" is shown in the hint window; the part after it
// goes to status lines.
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

} // namespace vk
