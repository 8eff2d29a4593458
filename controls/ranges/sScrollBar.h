#pragma once
// The skinned scroll-bar control. Skinned when its window is made, it is a
// plain window of its own class that paints the same parts as the scroll
// bars of wrapped windows and handles every press, repeat and drag itself,
// sending itself the scroll messages the platform's bar would; without a
// skin it stays the platform's scroll bar.

#include "controls/buttons/sPushButton.h"
#include "framework/vkSkinnedControl.h"
#include "paint/vkRangeGeometry.h"
#include "vcl/vclScrollBar.h"

namespace vk {

class TsScrollBar : public TsSkinned<TScrollBar> {
    VK_CLASS(TsScrollBar, TsSkinned<TScrollBar>)
public:
    explicit TsScrollBar(TComponent* owner);
    ~TsScrollBar() override;

    TsDisabledKinds DisabledKind = dkBlendedBit;

    // The window is the control's own (skinned at creation), not the platform's.
    bool OwnWindow() const { return ownWindow_; }
    // The parts along the bar now.
    TvkBarGeometry Geometry() const;
    // The part at a client point (bpNone outside), and each part's state.
    int PartAt(TPoint p) const;
    int PartState(int part) const;
    // The arrow buttons' length along the bar (the system's arrow size).
    int ArrowSize() const;

    // The repeat and drag timers' work, one tick.
    void TimerTick();

    void WndProc(TMessage& message) override;

protected:
    std::optional<TsDisabledKinds> DisabledLook() const override { return DisabledKind; }
    void CreateParams(TCreateParams& params) override;
    void PaintContent(TvkBitmap& cache, int state) override;
    void ParamsApplied() override;

private:
    bool Horizontal() const { return Kind() == TScrollBarKind::sbHorizontal; }
    TvkScrollRange Range() const;
    int Along(TPoint p) const { return Horizontal() ? p.X : p.Y; }
    void Press(TPoint p);
    void Release();
    void Hover(int part);
    void Step(int part);
    void TrackTo(TPoint p);
    // The scroll message to the control's own window (position for the thumb codes).
    void SendScroll(int code, int position = 0);
    void OnOwnScroll(TMessage& message);
    void StartTimer(UINT milliseconds);
    void StopTimer();
    void Repaint();
    void PaintClassic();
    TPoint CursorPoint() const;

    bool ownWindow_ = false;
    int pressedPart_ = bpNone;
    int hotPart_ = bpNone;
    int grab_ = 0;
    int trackPosition_ = 0;
    bool firstRepeat_ = false;
    bool timerOn_ = false;
    bool hintsWere_ = true;
};

} // namespace vk
