#pragma once
// Blend on moving: while a skinned form is dragged by its title it turns
// translucent (the manager's BlendOnMoving effect), stepping its opacity
// down on a 12 ms timer, and is opaque again when the move ends.

#include "framework/sFade.h"

#include <windows.h>

#include <functional>

namespace vk {

class TsSkinProvider;

// Steps a layered window's opacity from one value to another.
class TvkMoveTimer : public TvkThreadedTimer {
    VK_CLASS(TvkMoveTimer, TvkThreadedTimer)
public:
    TvkMoveTimer(HWND window, BYTE from, BYTE to, int step);
    BYTE Opacity() const { return opacity_; }
    // The window's opacity set at once (the timer stops).
    void SetOpacity(BYTE value);

private:
    void Step();
    HWND window_;
    BYTE opacity_, target_;
    int step_;
};

// The opacity step per tick for a fade from 255 to blendValue over time ms.
int MoveBlendStep(BYTE blendValue, unsigned time);

// The move of the form by its title, with the blend when the effect is on;
// false when it does not apply (the caller moves the form as usual).
bool MoveWithBlend(TsSkinProvider& provider, LPARAM cursor);

// Called while a blended move runs, with the form's current opacity (tests
// look in here).
std::function<void(HWND form, BYTE opacity)>& MoveBlendProbe();

} // namespace vk
