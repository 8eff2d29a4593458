#pragma once
// What skinned check boxes and radio buttons do alike: the states (hot,
// pressed, read-only) from the mouse, Space and the focus, the fades between
// them, the toggle on release while the system's own button handling is
// kept out, and the size that follows glyph and caption. What the control
// shows is its face's. A control owns one and hands it every message.

#include "controls/checks/sCheckFace.h"
#include "framework/sFade.h"
#include "framework/vkSkinnedControl.h"

#include <functional>

namespace vk {

class TsCheckLogic {
public:
    using TInherited = std::function<void(TMessage&)>;
    TsCheckLogic(TButtonControl& host, TsCtrlSkinData& data, IvkCheckHost& checks, TInherited inherited);
    ~TsCheckLogic();
    TsCheckLogic(const TsCheckLogic&) = delete;
    TsCheckLogic& operator=(const TsCheckLogic&) = delete;

    TsCheckFace& Face() { return face_; }
    const TsCheckFace& Face() const { return face_; }
    TvkAnimatEvents AnimatEvents = AnimatEvent(aeGlobalDef);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);

    // A left press or Space held on the control.
    bool Pressed() const { return pressed_; }
    bool Skinned() const { return data_.IsSkinnedNow(); }
    // The section state shown: 1 while active and not read-only.
    int SkinState() const;
    // The glyph's frame (or skin item state): 2 pressed, 1 active, else 0.
    int GlyphFrame() const;

    void PaintContent(TvkBitmap& cache, int state);
    // Size from glyph and caption when AutoSize.
    void AdjustSize();
    void Invalidate();
    void WndProc(TMessage& message);

private:
    void Animate(TvkAnimatEvent event, bool half);
    void StopFade();
    void RepaintNow();
    void Press();
    void Release(TMessage& message, bool byKey);
    void FocusChange(TMessage& message);
    void SkinCommandMessage(TMessage& message);
    void UnskinnedMessage(TMessage& message);

    TButtonControl& host_;
    TsCtrlSkinData& data_;
    IvkCheckHost& checks_;
    TInherited inherited_;
    TsCheckFace face_;
    bool autoSize_ = true;
    bool readOnly_ = false;
    bool pressed_ = false;
    bool adjusting_ = false;
};

} // namespace vk
