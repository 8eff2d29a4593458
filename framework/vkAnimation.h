#pragma once
// Window animations: a form or dialog fading (or growing) in when shown and
// out when hidden, and a form or control blending from its old look to its
// new one. Each takes a picture of the window, shows it in a layered window
// of its own above the real one, changes that window's opacity (and, for
// atAero, its size) in 12 ms steps, then gives the screen back to the real
// window. Show and change animations run inside the caller's handler; hide
// animations run on the hide timer's ticks.

#include "framework/sVclUtils.h"
#include "paint/vkBitmap.h"
#include "skin/win32/vkManagerProps.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace vk {

class TControl;
class TCustomForm;

inline constexpr unsigned kAnimationStepMs = 12;

// What an animation needs of the object that skins a form.
class IvkAnimatedForm {
public:
    virtual ~IvkAnimatedForm() = default;
    virtual TCustomForm* AnimatedForm() const = 0;
    // The whole window's image in the current skin, rebuilt now; nullptr
    // when there is nothing to show.
    virtual const TvkBitmap* RebuildFrameImage() = 0;
    virtual TvkFormRenderInfo RenderInfo() const = 0;
    // Reads false once the object is gone: an animation that outlives it stops.
    virtual std::shared_ptr<bool> AliveToken() const = 0;
};

// Where animations report what they show, and how they wait between frames.
// Tests count frames here and skip the waits; by default nothing is reported
// and each wait sleeps.
struct TvkAnimationTrace {
    // window: the layered window updated; opacity: its constant alpha.
    std::function<void(HWND window, const TvkBitmap& picture, BYTE opacity)> OnFrame;
    std::function<void(unsigned milliseconds)> Wait;
};
TvkAnimationTrace& AnimationTrace();

// The platform's layered update of window with picture at opacity (picture
// alpha used); position nullptr keeps the window where it is. False without
// layered windows.
bool UpdateLayeredPicture(HWND window, const TvkBitmap& picture, BYTE opacity, const POINT* position = nullptr);
bool LayeredUpdatesAvailable();

// Shows the form (just shown by the caller with its drawing held back) by
// fading or growing it in over time ms to opacity finalOpacity.
void AnimateFormShow(IvkAnimatedForm& owner, unsigned time, BYTE finalOpacity, TvkAnimType mode);
// The form about to be hidden: its picture fades or shrinks away after it.
void AnimateFormHide(IvkAnimatedForm& owner, unsigned time, TvkAnimType mode);
// Takes window (a popup of the library's own, owned from now on) and its
// picture and fades them out on the hide timer.
void RunHideAnimation(std::unique_ptr<TCustomForm> window, TvkBitmap picture, unsigned time, TvkAnimType mode,
                      BYTE startOpacity);
// A hide animation's window still shows.
bool HideAnimationRunning();
// Ends a running hide animation now, its window freed.
void FinishHideAnimation();

// Before a control changes its look: the screen under it is kept and a
// cover window shows it.
void CaptureCover(TControl* control);
bool CoverShowing();
// After the change: the new look blends in over the old one. owner: the
// form's skinning object when control is a form with one (its frame image
// is part of the picture), else nullptr.
void AnimateChange(TControl* control, unsigned time, BYTE finalOpacity, TvkAnimType mode,
                   IvkAnimatedForm* owner = nullptr);

} // namespace vk
