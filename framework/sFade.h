#pragma once
// State changes shown as short cross-fades: the fade timer a control owns
// while a fade runs, the animation timer of controls that paint their own
// frames, the rule whether an event animates, and a timer whose waits run
// on a worker thread while its ticks run on the user-interface thread.

#include "paint/vkBitmap.h"
#include "vcl/vclThread.h"
#include "vcl/vclTimer.h"

#include <windows.h>

#include <chrono>
#include <memory>

namespace vk {

class RoZiroVudediz;
class TsCommonData;

// Fade and animation timers alive in the process.
inline int LivingFadeTimers = 0;
// Every fade waits while this is set (window animations set it).
inline bool FadesSuspended = false;
// Fading switched off for the whole application.
inline bool FadingDisabled = false;

enum TvkAnimatEvent : unsigned { aeMouseEnter, aeMouseLeave, aeMouseDown, aeMouseUp, aeGlobalDef };
using TvkAnimatEvents = unsigned; // bit (1 << event)
constexpr TvkAnimatEvents AnimatEvent(TvkAnimatEvent e) { return 1u << e; }

// The event animates for a control with these events: its own choice, or
// with aeGlobalDef the manager's button events (default manager when none).
bool AnimationAllowed(TvkAnimatEvent event, TvkAnimatEvents controlEvents, const RoZiroVudediz* manager = nullptr);

class TsFadeTimer : public TTimer {
    VK_CLASS(TsFadeTimer, TTimer)
public:
    explicit TsFadeTimer(TsCommonData& data);
    ~TsFadeTimer() override;

    void Prepare();
    // One step of the fade (the timer calls it every 10 ms).
    void Step() { Timer(); }

    int FadeLevel = 1;
    int Iterations = 0;
    std::uint8_t Direction = 0; // 0 stopped, 1 or 2 running
    std::uint8_t StepMode = 0;  // 0 the section's count, 1 StepAmount steps, 2 the count less StepAmount
    int StepAmount = 0;
    const TvkBitmap& FromImage() const { return from_; }

protected:
    void Timer() override;

private:
    bool Finished();
    TsCommonData& data_;
    TvkBitmap from_;
    // Each frame is built here: a new bitmap per frame costs far more than
    // the frame itself.
    TvkBitmap frame_;
};

class TsAnimTimer : public TTimer {
    VK_CLASS(TsAnimTimer, TTimer)
public:
    explicit TsAnimTimer(TsCommonData& data);
    ~TsAnimTimer() override;

    void Prepare();
    void Step() { Timer(); }
    // The image before the change; the frame the control shows meanwhile.
    TvkBitmap& FromImage() { return from_; }
    const TvkBitmap& WorkImage() const { return work_; }
    int FadeLevel = 0;
    int Iterations = 0;

protected:
    void Timer() override;

private:
    TsCommonData& data_;
    TvkBitmap from_, work_;
    bool inProgress_ = false;
};

using TsFadeTimerRef = std::unique_ptr<TsFadeTimer>;

// A skinned control's state changed: fade to the new look, or repaint.
void ChangeStateAnimated(TsFadeTimerRef& timer, TsCommonData& data, bool half, int direction, bool allowFade = true);
void StartFade(TsFadeTimerRef& timer, TsCommonData& data, bool half, int direction);
void EndFade(TsFadeTimerRef& timer, TsCommonData& data);

// A timer whose waits run on a worker thread; ticks run on the
// user-interface thread, so handlers need no locking.
class TvkThreadedTimer : public TComponent {
    VK_CLASS(TvkThreadedTimer, TComponent)
public:
    explicit TvkThreadedTimer(TComponent* owner);
    ~TvkThreadedTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned milliseconds);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);
    int ThreadPriority() const { return priority_; }
    void SetThreadPriority(int priority);
    // A worker is waiting for the next tick.
    bool Running() const { return worker_ != nullptr; }

protected:
    // The tick on the user-interface thread; subclasses react here. The
    // timer may be freed or stopped from inside it.
    virtual void Tick();

private:
    class TWorker;
    void RunTick();
    void Update();
    void StopWorker();

    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
    int priority_ = THREAD_PRIORITY_NORMAL;
    bool inHandler_ = false;
    std::unique_ptr<TWorker> worker_;
};

// Threaded timers with a worker waiting to tick.
int RunningThreadedTimers();
// Handles messages (so that waiting ticks are handed over) while threaded
// timers run, but never longer than bound: a handler that never returns
// cannot hold up the end of a session. True when none runs any more.
bool PumpWhileThreadedTimersRun(std::chrono::milliseconds bound);
// The session is ending: no threaded timer starts waiting for a tick until
// the end is called off.
void SetSessionEnding(bool ending);
bool SessionEnding();

} // namespace vk
