#pragma once
// What every skinned push button does alike, whatever it shows: the state
// (normal, hot, pressed) from the mouse, the keyboard, the focus, Down and
// the default-button status; the fades between states and the short pressed
// look of a quick click; the window region cut from the skin's rounded
// corners; the disabled look. A button owns one and hands it every message;
// what it shows over its section comes from its face.

#include "framework/sFade.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclButton.h"
#include "vcl/vclGdi.h"

#include <functional>

namespace vk {

// What a push button shows over its section.
class IvkPushButtonFace {
public:
    virtual ~IvkPushButtonFace() = default;
    // Image and caption on a canvas the size of the button; skinned: over the
    // section in the cached image.
    virtual void PaintFace(TCanvas& canvas, int state, bool skinned) = 0;
    // The whole button without a skin, into the context the system gives.
    virtual void PaintUnskinned(const DRAWITEMSTRUCT& item) = 0;
};

class TsPushButtonLogic {
public:
    using TInherited = std::function<void(TMessage&)>;
    TsPushButtonLogic(TButton& host, TsCtrlSkinData& data, IvkPushButtonFace& face, TInherited inherited);
    ~TsPushButtonLogic();
    TsPushButtonLogic(const TsPushButtonLogic&) = delete;
    TsPushButtonLogic& operator=(const TsPushButtonLogic&) = delete;

    TvkAnimatEvents AnimatEvents = AnimatEvent(aeGlobalDef);
    int FocusMargin = 1;
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value) { SetLook(showFocus_, value); }
    TsDisabledKinds DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TsDisabledKinds value) { SetLook(disabledKind_, value); }
    bool Down() const { return down_; }
    void SetDown(bool value) { SetLook(down_, value); }
    // Set for one paint: the pressed look whatever the window says.
    bool PressedPaintForced = false;

    // 0 normal, 1 hot, 2 pressed.
    int ButtonState() const;
    // The state painted: ButtonState within the section's states.
    int SkinState() const;
    bool Skinned() const { return data_.IsSkinnedNow(); }
    bool Focused() const;
    // The cached image's content over the section: region, face, disabled look.
    void PaintContent(TvkBitmap& cache, int state);
    // Rebuilds and repaints after a change of what the button shows.
    void Invalidate();
    void WndProc(TMessage& message);

private:
    template <class T>
    void SetLook(T& field, T value) {
        if (field == value)
            return;
        field = value;
        Invalidate();
    }
    bool PressedNow() const;
    void Animate(TvkAnimatEvent event, bool half);
    void StopFade();
    void RepaintNow();
    void BuildRegion();
    void ApplyRegion();
    bool SameAsWindowRegion(HRGN region) const;
    void MouseDown();
    void MouseUp(TMessage& message);
    void FocusChange(TMessage& message);
    void SkinCommandMessage(TMessage& message);

    TButton& host_;
    TsCtrlSkinData& data_;
    TCanvas faceCanvas_;
    // Made with the button, so that its handles stay flat from the start.
    TMemoryDC faceDC_;
    IvkPushButtonFace& face_;
    TInherited inherited_;
    bool showFocus_ = true;
    TsDisabledKinds disabledKind_ = dkBlendedBit;
    bool down_ = false;
    bool pressedOnButton_ = false;
    bool inMouseHandling_ = false; // the system's own redraws then wait for ours
    int paintedState_ = -1;
    // The window's shape follows the skin's corners.
    bool regionChanged_ = true;
    bool regionBuilt_ = false;
    HRGN pendingRegion_ = nullptr; // built with the image, applied after the paint
    bool regionApplied_ = false;
    TRect regionBounds_{};
};

// A canvas of the caller's over a bitmap for the length of a scope, with the
// given font. The canvas outlives the scope so that its font handle is made
// again only when the font changes: making a font costs more than the text.
// The memory context is the caller's too when given (kept for the control's
// life: making one costs more than a caption), its state saved and restored
// so that each scope starts from a fresh context's state; else one is made
// for the scope.
class TBitmapScopeCanvas {
public:
    TBitmapScopeCanvas(TCanvas& canvas, TvkBitmap& bitmap, const TFont& font);
    TBitmapScopeCanvas(TCanvas& canvas, HDC kept, TvkBitmap& bitmap, const TFont& font);
    ~TBitmapScopeCanvas();
    TBitmapScopeCanvas(const TBitmapScopeCanvas&) = delete;
    TBitmapScopeCanvas& operator=(const TBitmapScopeCanvas&) = delete;
    TCanvas& Canvas() { return canvas_; }

private:
    TCanvas& canvas_;
    bool owned_;
    HDC dc_;
    int saved_ = 0;
    HGDIOBJ previous_;
};

} // namespace vk
