/*
 * Cross-fades a skinned control from its old look to its new one. ChangeStateAnimated chooses
 * between a fade and a plain repaint. StartFade creates or reuses the control's TsFadeTimer: its
 * Prepare saves the cached image before the control is asked to rebuild its cache, and each tick
 * blends that saved image with the rebuilt cache into a reused frame until FadeLevel leaves the
 * range and the control is told to stop. TsAnimTimer runs the same blend for controls that supply
 * the starting image and show the result themselves. TvkThreadedTimer waits on a worker thread,
 * hands each tick to the user-interface thread through Synchronize, and restarts its worker
 * whenever a setting changes.
 */
#include "framework/sFade.h"

#include "framework/sCommonData.h"
#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"
#include "vcl/vclWinControl.h"

#include <chrono>
#include <vector>

#include <algorithm>

namespace vk {

namespace {

// A control counts as alive only while it exists, is not being destroyed and the application is
// not ending; the timers stop touching it otherwise.
bool ControlAlive(const TControl* host) {
    return host && !host->HasState(csDestroying) && !Application().Terminated();
}

std::uint8_t FadeWeight(int level, int iterations) {
    if (iterations <= 0)
        return 0;
    // The weight falls linearly as the level rises and is clamped to 0..255: with 10 iterations,
    // level 1 gives 255 - 25 = 230, level 5 gives 127, and level 10 gives 255 - 256 = -1, clamped
    // to 0.
    return std::uint8_t(std::clamp(255 - level * 256 / iterations, 0, 255));
}

void RefreshMagnifier(const TsCommonData& data) {
    // Asks the magnifier window, when one is registered and visible, to refresh so that it shows
    // the new frame too.
    HWND magnifier = ManagerLinks().Magnifier;
    if (magnifier && IsWindowVisible(magnifier))
        SendSkinCommand(magnifier, SkinCommand::RefreshSkin, LPARAM(data.SkinManager()));
}

// The frame straight onto the control's window (a graphic control's place
// in its parent's window), bypassing its painting.
void CopyFrameToScreen(TControl* host, TvkBitmap& frame) {
    // A windowed control is drawn at its own origin, and a graphic control at its Left and Top
    // inside its parent's window; without a window handle nothing is drawn.
    HWND window = nullptr;
    TPoint at{};
    if (auto* windowed = dynamic_cast<TWinControl*>(host)) {
        if (!windowed->HandleAllocated())
            return;
        window = windowed->Handle();
    } else if (host->Parent() && host->Parent()->HandleAllocated()) {
        window = host->Parent()->Handle();
        at = TPoint{host->Left(), host->Top()};
    }
    if (!window)
        return;
    TWindowDC dc(window);
    TSavedDC saved(dc.Get());
    TvkMemoryDC source(frame);
    BitBlt(dc.Get(), at.X, at.Y, frame.Width(), frame.Height(), source.Handle(), 0, 0, SRCCOPY);
}

} // namespace

bool AnimationAllowed(TvkAnimatEvent event, TvkAnimatEvents controlEvents, const RoZiroVudediz* manager) {
    // The control's own bit for the event decides first. Without it, only aeGlobalDef hands the
    // choice to the manager's button events, and with no manager at all the answer is false.
    // aeMouseUp, like any other event, maps to beMouseUp.
    if (controlEvents & AnimatEvent(event))
        return true;
    if (!(controlEvents & AnimatEvent(aeGlobalDef)))
        return false;
    if (!manager)
        manager = DefaultManager();
    if (!manager)
        return false;
    TvkBtnEvent button = beMouseUp;
    switch (event) {
    case aeMouseEnter: button = beMouseEnter; break;
    case aeMouseLeave: button = beMouseLeave; break;
    case aeMouseDown: button = beMouseDown; break;
    default: button = beMouseUp; break;
    }
    return (manager->AnimEffects.Buttons.Events & button) != 0;
}

// ---------------------------------------------------------------- fade timer

TsFadeTimer::TsFadeTimer(TsCommonData& data) : TTimer(nullptr), data_(data) {
    // Fade and animation timers alike are counted in LivingFadeTimers, and each destructor undoes
    // the count.
    ++LivingFadeTimers;
    SetEnabled(false);
    SetInterval(10);
    SetOnTimer([](TObject*) {}); // the steps are Timer's own
}

TsFadeTimer::~TsFadeTimer() { --LivingFadeTimers; }

void TsFadeTimer::Prepare() {
    const TsGeneralData* section = data_.Section();
    TControl* host = data_.HostControl;
    // from_ must hold the old look. When the background has changed and nothing is cached yet, the
    // control is asked to build its cache first, and only then is the cache cloned.
    if (host && data_.BackgroundChanged && (!data_.Cache() || data_.Cache()->Empty()))
        SendToControl(host, SkinCommand::PrepareCache);
    from_ = data_.Cache() ? data_.Cache()->Clone() : TvkBitmap{};
    SetInterval(10);
    const int count = section ? section->FadingIterations : 0;
    // With a section count of 10 and StepAmount 3, StepMode 1 gives 3 iterations, StepMode 2 gives
    // 7 and any other mode gives 10; without a section the count is 0.
    Iterations = StepMode == 1 ? StepAmount : StepMode == 2 ? count - StepAmount : count;
}

bool TsFadeTimer::Finished() {
    TControl* host = data_.HostControl;
    // A dead host clears Direction and returns false, so Timer goes on to its stopping branch.
    if (!ControlAlive(host)) {
        Direction = 0;
        return false;
    }
    // Levels run from 0 to Iterations inclusive; once outside that range, the fade is over.
    if (FadeLevel < 0 || FadeLevel > Iterations) {
        // The control ends the fade and frees this timer: nothing of it is touched after.
        SendToControl(host, SkinCommand::StopFade);
        return true;
    }
    return false;
}

void TsFadeTimer::Timer() {
    // While fades are suspended each tick is skipped, but the timer stays enabled, so the fade
    // resumes where it was.
    if (HasState(csDestroying) || FadesSuspended)
        return;
    if (Finished())
        return;
    TControl* host = data_.HostControl;
    TvkBitmap* cache = data_.Cache();
    const bool running = Direction == 1 || Direction == 2;
    // A frame is drawn only while the fade runs, with a live and enabled host and a cache the same
    // size as the saved image. Any other case, such as a resized control, ends the fade with a
    // plain repaint below.
    if (running && ControlAlive(host) && host->Enabled() && cache && !from_.Empty() &&
        cache->Width() == from_.Width() && cache->Height() == from_.Height()) {
        if (frame_.Width() != from_.Width() || frame_.Height() != from_.Height())
            frame_ = from_.Clone();
        else
            CopyPixels(frame_, Rect(0, 0, from_.Width(), from_.Height()), from_, TPoint{0, 0});
        CrossFade(frame_, *cache, FadeWeight(FadeLevel, Iterations));
        TMessage show = SkinMessage(SkinCommand::ShowFadeFrame, LPARAM(&frame_));
        // A result of 0 means the control did not show the frame itself, so it is copied straight
        // to the screen.
        if (SendToControl(host, show) == 0)
            CopyFrameToScreen(host, frame_);
        RefreshMagnifier(data_);
        ++FadeLevel;
        return;
    }
    // The timer is disabled with Iterations cleared but stays owned by the control; the repaint
    // shows the new look at once.
    SetEnabled(false);
    Iterations = 0;
    data_.RequestRepaint();
}

void StartFade(TsFadeTimerRef& timer, TsCommonData& data, bool half, int direction) {
    const TsGeneralData* section = data.Section();
    if (!section || !section->FadingEnabled || !data.HostControl)
        return;
    // A reused timer starts from the section's count and a new one from 1. The range check after
    // Prepare brings any level outside 1..Iterations-1 back to 1, so in the default mode a
    // restarted fade begins again at 1.
    if (timer) {
        timer->FadeLevel = section->FadingIterations;
    } else {
        timer = std::make_unique<TsFadeTimer>(data);
        timer->FadeLevel = 1;
    }
    timer->Prepare();
    // A half fade takes half the steps, for example 10 down to 5.
    if (half)
        timer->Iterations /= 2;
    if (timer->FadeLevel < 1 || timer->FadeLevel > timer->Iterations - 1)
        timer->FadeLevel = 1;
    // Prepare has already saved the old image; only now is the control asked to rebuild its cache
    // with the new look, which the ticks blend toward.
    SendToControl(data.HostControl, SkinCommand::PrepareCache);
    if (!timer)
        return; // the control ended the fade meanwhile
    timer->Direction = std::uint8_t(direction);
    // Direction 0 is stored without enabling the timer, so a timer that is already enabled stops
    // at its next tick.
    if (direction != 0) {
        if (timer->FadeLevel < 0)
            timer->FadeLevel = 1;
        timer->SetEnabled(true);
    }
}

void EndFade(TsFadeTimerRef& timer, TsCommonData&) {
    // A timer that is being destroyed is left alone; any other timer is stopped and then freed by
    // resetting the owning pointer.
    if (!timer || timer->HasState(csDestroying))
        return;
    timer->SetEnabled(false);
    timer->Direction = 0;
    timer.reset();
}

void ChangeStateAnimated(TsFadeTimerRef& timer, TsCommonData& data, bool half, int direction, bool allowFade) {
    if (!data.IsSkinnedNow())
        return;
    const TsGeneralData* section = data.Section();
    // A fade needs a non-empty cache holding the old look, which a pending background change would
    // make stale.
    const bool canFade = allowFade && !FadingDisabled && section && section->FadingEnabled && !FadesSuspended &&
                         data.Cache() && !data.Cache()->Empty() && !data.BackgroundChanged;
    // The flag is raised before the fade starts; while it stays set, later calls repaint instead
    // of fading.
    data.BackgroundChanged = true;
    if (canFade) {
        StartFade(timer, data, half, direction);
    } else {
        EndFade(timer, data);
        data.RequestRepaint();
        // A windowed control is painted at once rather than at its next paint message.
        if (auto* windowed = dynamic_cast<TWinControl*>(data.HostControl); windowed && windowed->HandleAllocated())
            UpdateWindow(windowed->Handle());
    }
    data.ShowGlow(false);
}

// ---------------------------------------------------------------- animation timer

TsAnimTimer::TsAnimTimer(TsCommonData& data) : TTimer(nullptr), data_(data) {
    ++LivingFadeTimers;
    SetEnabled(false);
    SetOnTimer([](TObject*) {});
}

TsAnimTimer::~TsAnimTimer() { --LivingFadeTimers; }

void TsAnimTimer::Prepare() {
    const TsGeneralData* section = data_.Section();
    SetInterval(10);
    Iterations = section ? section->FadingIterations : 0;
}

void TsAnimTimer::Timer() {
    TControl* host = data_.HostControl;
    if (!ControlAlive(host)) {
        SetEnabled(false);
        return;
    }
    if (FadeLevel < 0 || FadeLevel > Iterations) {
        SetEnabled(false);
        SendToControl(host, SkinCommand::StopFade);
        return;
    }
    TvkBitmap* cache = data_.Cache();
    // inProgress_ stops a tick that arrives while a frame is being built from blending again.
    // from_ is filled by the control through FromImage, and a size mismatch with the cache skips
    // the frame.
    if (!inProgress_ && Iterations != 0 && FadeLevel >= 0 && cache && cache->Width() == from_.Width() &&
        cache->Height() == from_.Height()) {
        inProgress_ = true;
        if (work_.Width() != from_.Width() || work_.Height() != from_.Height())
            work_ = from_.Clone();
        else
            CopyPixels(work_, Rect(0, 0, from_.Width(), from_.Height()), from_, TPoint{0, 0});
        CrossFade(work_, *cache, FadeWeight(FadeLevel, Iterations));
        // The control shows work_ itself: it is first told to update and then told that the frame
        // is ready.
        SendToControl(host, SkinCommand::SetUpdating, 0, 0);
        SendToControl(host, SkinCommand::AnimationDone);
        RefreshMagnifier(data_);
        inProgress_ = false;
    }
    // The level advances on every tick, even when no frame was built, so the animation still ends
    // after Iterations ticks.
    ++FadeLevel;
}

// ---------------------------------------------------------------- threaded timer

namespace {

// An auto-reset-free wake-up event, closed with its owner.
class TEventHandle {
public:
    // Manual reset and initially unsignalled: once a stop sets the event it stays set, so every
    // later wait returns at once.
    TEventHandle() : handle_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~TEventHandle() {
        if (handle_)
            CloseHandle(handle_);
    }
    TEventHandle(const TEventHandle&) = delete;
    TEventHandle& operator=(const TEventHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

class TvkThreadedTimer::TWorker : public TThread {
public:
    TWorker(TvkThreadedTimer& owner, unsigned interval, int priority)
        : owner_(owner), interval_(interval), priority_(priority) {}
    // Destroying a worker stops it and waits for its thread to end.
    ~TWorker() override { Stop(); }
    // Asks the worker to end without waiting: it ends at its next wake-up or
    // as soon as the tick it is handing over returns, and ticks no more.
    void RequestStop() {
        // stopping_ is read inside the synchronized call, so a tick already queued for the
        // user-interface thread is dropped.
        stopping_ = true;
        SetEvent(wake_.Get());
        Terminate();
    }
    void Stop() {
        RequestStop();
        WaitFor();
    }

protected:
    void Execute() override {
        ::SetThreadPriority(GetCurrentThread(), priority_);
        while (!Terminated()) {
            // Only a timeout means a tick is due; a signal or a failed wait ends the loop.
            if (WaitForSingleObject(wake_.Get(), interval_) != WAIT_TIMEOUT || Terminated())
                break;
            if (Application().Terminated())
                break;
            // This thread blocks until the user-interface thread has run the tick.
            Synchronize([this] {
                if (!stopping_)
                    owner_.RunTick();
            });
        }
    }

private:
    TvkThreadedTimer& owner_;
    unsigned interval_;
    int priority_;
    std::atomic<bool> stopping_{false};
    TEventHandle wake_;
};

namespace {

// Counts the timers that have a worker: it is raised in Update and lowered in StopWorker, even
// when the worker is only asked to stop.
std::atomic<int> runningThreadedTimers{0};
bool sessionEnding = false;

// Workers let go from inside their own tick: they cannot be waited for
// there, so they are kept until they have ended and joined then (or when
// the program ends).
class TRetiredWorkers {
public:
    // Destroying each remaining worker waits for its thread to end.
    ~TRetiredWorkers() { workers_.clear(); }
    // Finished workers are dropped on each addition, so the list keeps only workers that are still
    // running.
    void Add(std::unique_ptr<TThread> worker) {
        Reap();
        workers_.push_back(std::move(worker));
    }
    void Reap() {
        std::erase_if(workers_, [](const std::unique_ptr<TThread>& w) { return w->Finished(); });
    }

private:
    std::vector<std::unique_ptr<TThread>> workers_;
};

TRetiredWorkers& RetiredWorkers() {
    static TRetiredWorkers workers;
    return workers;
}

} // namespace

int RunningThreadedTimers() { return runningThreadedTimers; }

void SetSessionEnding(bool ending) { sessionEnding = ending; }
bool SessionEnding() { return sessionEnding; }

bool PumpWhileThreadedTimersRun(std::chrono::milliseconds bound) {
    // Messages and pending synchronized calls are handled so that each worker can deliver its tick
    // and see its stop; the function returns false as soon as the bound passes with timers still
    // running.
    const auto end = std::chrono::steady_clock::now() + bound;
    while (runningThreadedTimers > 0) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Application().ProcessMessages();
        CheckSynchronize();
        Sleep(1);
    }
    return true;
}

TvkThreadedTimer::TvkThreadedTimer(TComponent* owner) : TComponent(owner) {
    // A timer created while the application is ending starts disabled. No worker starts until a
    // setter calls Update.
    if (Application().Terminated())
        enabled_ = false;
}

TvkThreadedTimer::~TvkThreadedTimer() { StopWorker(); }

void TvkThreadedTimer::StopWorker() {
    // worker_ is emptied first, so Running reports false and a nested call finds nothing to stop.
    auto worker = std::move(worker_);
    if (!worker)
        return;
    --runningThreadedTimers;
    if (inHandler_) {
        // Inside the tick this worker waits to hand over: waiting for it here
        // would wait for ourselves.
        worker->RequestStop();
        RetiredWorkers().Add(std::move(worker));
        return;
    }
    // Outside a tick the worker can be joined at once, and retired workers that have since ended
    // are freed as well.
    worker->Stop();
    RetiredWorkers().Reap();
}

void TvkThreadedTimer::Update() {
    // Every setting change restarts the worker, so the next tick comes a full interval after the
    // change.
    StopWorker();
    // No worker runs without a non-zero interval, an enabled timer and a handler, or once the
    // application, the session or the timer itself is ending.
    if (interval_ == 0 || !enabled_ || !onTimer_ || Application().Terminated() || sessionEnding ||
        HasState(csDestroying))
        return;
    worker_ = std::make_unique<TWorker>(*this, interval_, priority_);
    worker_->Start();
    ++runningThreadedTimers;
}

void TvkThreadedTimer::SetEnabled(bool value) {
    enabled_ = value;
    Update();
}

void TvkThreadedTimer::SetInterval(unsigned milliseconds) {
    interval_ = milliseconds;
    Update();
}

void TvkThreadedTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Update();
}

void TvkThreadedTimer::SetThreadPriority(int priority) {
    priority_ = priority;
    Update();
}

void TvkThreadedTimer::RunTick() {
    // A tick that arrives while another is still running is dropped.
    if (inHandler_)
        return;
    // The handler may free the timer: nothing of it is touched afterwards then.
    const TFreeWatch watch(*this);
    inHandler_ = true;
    struct TReset {
        const TFreeWatch& watch;
        bool& flag;
        // The flag is cleared on every exit, exceptions included, but never on a timer that has
        // been freed.
        ~TReset() {
            if (!watch.Freed())
                flag = false;
        }
    } reset{watch, inHandler_};
    Tick();
}

void TvkThreadedTimer::Tick() {
    // The handler is copied first, so a call to SetOnTimer inside it leaves the running handler
    // intact.
    if (const TNotifyEvent handler = onTimer_)
        handler(this);
}

} // namespace vk
