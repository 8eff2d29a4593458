#pragma once
// The windows animations draw in, and what every animation step shares:
// the layered update with its report to the trace, the wait between frames,
// and the mark that an animation runs.

#include "framework/vkAnimation.h"
#include "vcl/vclForm.h"

#include <memory>

namespace vk {

// A borderless popup of the library's own (never skinned, never activated)
// that shows an animation's picture through layered updates.
class TvkAnimationWindow : public TForm {
    VK_CLASS(TvkAnimationWindow, TForm)
public:
    TvkAnimationWindow();
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
};

// Shows picture in window at opacity and tells the trace.
void ShowAnimationFrame(HWND window, const TvkBitmap& picture, BYTE opacity, const POINT* position = nullptr);
// The pause between two frames (the trace may replace it).
void WaitAnimationStep();
// Opacity in 0..255, rounded.
BYTE RoundOpacity(double opacity);
// The window put just above owner (topmost when owner is), without
// activation or redraw, at rect.
void PlaceAbove(HWND window, HWND owner, const RECT& rect);

// AnimationInProgress for the scope of one show or change animation. A new
// run cancels the one before it (an animation started from inside another
// one's drawing ends the outer one at its next frame).
class TvkAnimationRun {
public:
    TvkAnimationRun();
    ~TvkAnimationRun();
    TvkAnimationRun(const TvkAnimationRun&) = delete;
    TvkAnimationRun& operator=(const TvkAnimationRun&) = delete;
    bool Cancelled() const { return *cancelled_; }
    // The flag lowered before the real window is redrawn.
    void End();

private:
    std::shared_ptr<bool> cancelled_;
    std::shared_ptr<bool> previous_;
    bool ended_ = false;
};

// Fading or growing in (the frames of a show or change animation): n + 1
// frames from opacity 0 to finalOpacity. perFrame runs after each frame
// with its opacity; goOn is asked after each wait. False when it said no.
bool RunShowFrames(HWND window, const TvkBitmap& picture, int steps, BYTE finalOpacity, TvkAnimType mode,
                   bool dialog, const std::function<bool()>& goOn,
                   const std::function<void(double)>& perFrame = {});

} // namespace vk
