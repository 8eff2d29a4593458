#pragma once
// The hot-key field: a superclass of the system's hot-key control, which
// shows the key combination the user presses. Its value is a shortcut
// (key code with scShift, scCtrl, scAlt).

#include "vcl/vclMenus.h"
#include "vcl/vclWinControl.h"

namespace vk {

// Combinations the control refuses; it then adds Modifiers to the key.
enum THKInvalidKey : unsigned {
    hcNone = 1u << 0, hcShift = 1u << 1, hcCtrl = 1u << 2, hcAlt = 1u << 3,
    hcShiftCtrl = 1u << 4, hcShiftAlt = 1u << 5, hcCtrlAlt = 1u << 6, hcShiftCtrlAlt = 1u << 7,
};
using THKInvalidKeys = unsigned;
enum THKModifier : unsigned { hkShift = 1u << 0, hkCtrl = 1u << 1, hkAlt = 1u << 2, hkExt = 1u << 3 };
using THKModifiers = unsigned;

class THotKey : public TWinControl {
    VK_CLASS(THotKey, TWinControl)
public:
    explicit THotKey(TComponent* owner);
    void Dispatch(TMessage& message) override;

    // What the control shows now (the user may have pressed another key).
    TShortCut HotKey();
    void SetHotKey(TShortCut value);
    THKInvalidKeys InvalidKeys() const { return invalidKeys_; }
    void SetInvalidKeys(THKInvalidKeys value);
    THKModifiers Modifiers() const { return modifiers_; }
    void SetModifiers(THKModifiers value);

    // The user changed the combination.
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    void SendRules();

    TShortCut hotKey_ = scAlt | 'A';
    THKInvalidKeys invalidKeys_ = hcNone | hcShift;
    THKModifiers modifiers_ = hkAlt;
};

} // namespace vk
