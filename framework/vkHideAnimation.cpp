// The hide animation: after a form or dialog has gone, its picture fades
// (or shrinks) away in a window of its own, one step per tick of a
// process-wide threaded timer.

#include "framework/vkAnimation.h"

#include "framework/sFade.h"
#include "framework/vkAnimationWindow.h"
#include "paint/sZudevGraph.h"
#include "paint/vkResample.h"
#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclApplication.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vk {

namespace {

// The interval given to the timer while it is parked and disabled.
constexpr unsigned kParked = 65535;

class TvkHideTimer;
// The one hide timer of the process, kept for reuse once made.
TvkHideTimer* theHideTimer = nullptr;

class TvkHideTimer : public TvkThreadedTimer {
    VK_CLASS(TvkHideTimer, TvkThreadedTimer)
public:
    // A new timer starts parked: disabled, with no handler and no window.
    explicit TvkHideTimer(TComponent* owner) : TvkThreadedTimer(owner) { Park(); }
    ~TvkHideTimer() override {
        Park();
        if (theHideTimer == this)
            theHideTimer = nullptr;
    }

    bool Showing() const { return window_ != nullptr; }

    // Any earlier window is dropped first; the timer then owns window and picture until the next
    // Park.
    void Start(std::unique_ptr<TCustomForm> window, TvkBitmap picture, int steps, TvkAnimType mode, BYTE start) {
        Park();
        window_ = std::move(window);
        source_ = std::move(picture);
        steps_ = steps;
        counter_ = 0;
        mode_ = mode;
        const int w = source_.Width(), h = source_.Height();
        work_ = NewBitmap32(w, h);
        opacity_ = start;
        // Opacity falls by start / steps per frame: 255 over 10 steps drops 25.5 a tick, reaching
        // 0 on the eleventh frame, and the Step after that parks.
        step_ = double(start) / steps;
        l_ = t_ = 0, r_ = w, b_ = h;
        dx_ = dy_ = 0;
        // In aero mode dx and dy are negative, so each side moves in by w / (8 * steps) per frame
        // and ends an eighth inside.
        if (mode == atAero)
            dx_ = -w / (8.0 * steps), dy_ = -h / (8.0 * steps);
        const HWND shown = window_->Handle();
        SetWindowLongPtrW(shown, GWL_EXSTYLE, GetWindowLongPtrW(shown, GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_NOACTIVATE);
        // The first frame is set before the window is shown, because a layered window shows
        // nothing until its first layered update.
        ShowAnimationFrame(shown, source_, start);
        ShowWindow(shown, SW_SHOWNOACTIVATE);
        SetWindowPos(shown, HWND_TOPMOST, 0, 0, w, h,
                     SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOREDRAW);
        if (Application().Terminated()) {
            // No ticks come at the end of the session: the steps run here.
            while (window_) {
                Step();
                if (window_)
                    WaitAnimationStep();
            }
            return;
        }
        SetInterval(kAnimationStepMs);
        SetOnTimer([this](TObject*) { Step(); });
        // The first step runs at once, and the timer is enabled only if that step has not already
        // parked it.
        Step();
        if (window_)
            SetEnabled(true);
    }

    // The last window and pictures freed, the timer idle.
    void Park() {
        SetEnabled(false);
        SetOnTimer(nullptr);
        SetInterval(kParked);
        window_.reset();
        source_ = TvkBitmap{};
        work_ = TvkBitmap{};
    }

private:
    void Step() {
        // Past the last step, or with the window or its handle gone, the step parks instead of
        // drawing.
        if (counter_ > unsigned(steps_) || !window_ || !window_->HandleAllocated())
            return Park();
        opacity_ = std::max(0.0, opacity_ - step_);
        const int w = source_.Width(), h = source_.Height();
        if (mode_ != atAero) {
            if (counter_ == 0)
                CopyPixels(work_, Rect(0, 0, w, h), source_, TPoint{0, 0});
        } else if (l_ >= 0 && t_ >= 0) {
            // The shrinking picture is drawn on a cleared bitmap each frame; otherwise the edges
            // of the previous, larger frame would stay visible.
            for (int y = 0; y < h; ++y)
                std::memset(work_.ScanLine(y), 0, std::size_t(w) * 4);
            StretchColorOnColor(work_, Rect(int(std::lround(l_)), int(std::lround(t_)), int(std::lround(r_)),
                                            int(std::lround(b_))),
                                source_, Rect(0, 0, w, h));
        } else {
            CopyPixels(work_, Rect(0, 0, w, h), source_, TPoint{0, 0});
        }
        ShowAnimationFrame(window_->Handle(), work_, RoundOpacity(opacity_));
        l_ -= dx_, t_ -= dy_, r_ += dx_, b_ += dy_;
        ++counter_;
    }

    std::unique_ptr<TCustomForm> window_;
    TvkBitmap source_, work_;
    int steps_ = 0;
    unsigned counter_ = 0;
    TvkAnimType mode_ = atFading;
    double opacity_ = 0, step_ = 0, l_ = 0, t_ = 0, r_ = 0, b_ = 0, dx_ = 0, dy_ = 0;
};

TvkHideTimer* HideTimer(bool create) {
    if (!theHideTimer && create)
        theHideTimer = new TvkHideTimer(&Application()); // the application frees it
    return theHideTimer;
}

} // namespace

void RunHideAnimation(std::unique_ptr<TCustomForm> window, TvkBitmap picture, unsigned time, TvkAnimType mode,
                      BYTE startOpacity) {
    // Only one hide animation runs at a time: a running one is parked, freeing its window, before
    // the new one starts.
    if (TvkHideTimer* running = HideTimer(false))
        running->Park();
    // Only whole steps count: a time shorter than one kAnimationStepMs gives 0 steps and no
    // animation.
    const int steps = int(time / kAnimationStepMs);
    if (steps == 0 || !window || picture.Empty())
        return; // both freed here
    HideTimer(true)->Start(std::move(window), std::move(picture), steps, mode, startOpacity);
}

bool HideAnimationRunning() {
    TvkHideTimer* timer = HideTimer(false);
    return timer && timer->Showing();
}

void FinishHideAnimation() {
    if (TvkHideTimer* timer = HideTimer(false))
        timer->Park();
}

void AnimateFormHide(IvkAnimatedForm& owner, unsigned time, TvkAnimType mode) {
    TCustomForm* form = owner.AnimatedForm();
    // Nothing animates for a form without a handle, for an MDI child, or when layered updates are
    // unavailable.
    if (!form || !form->HandleAllocated() || form->FormStyle() == TFormStyle::fsMDIChild || !LayeredUpdatesAvailable())
        return;
    if (IvkGlowWindows* glows = ManagerLinks().Glows)
        glows->ClearGlows();
    TvkBitmap picture;
    {
        // AnimationInProgress is raised only while the frame image is rebuilt and the picture
        // rendered; the run ends before the hide window is created.
        TvkAnimationRun run;
        const TvkBitmap* frame = owner.RebuildFrameImage();
        if (!frame || frame->Empty())
            return;
        picture = NewBitmap32(frame->Width(), frame->Height());
        const TvkFormRenderInfo info = owner.RenderInfo();
        RenderControlImage(picture, form, &info);
        if (!info.ExtendedBorders)
            SetZudevInRect(picture, Rect(0, 0, picture.Width(), picture.Height()), 255, false);
    }
    auto window = std::make_unique<TvkAnimationWindow>();
    RECT r{};
    GetWindowRect(form->Handle(), &r);
    // The hide window covers the form's screen rectangle just above it in z-order, and the
    // animation starts fully opaque.
    PlaceAbove(window->Handle(), form->Handle(), r);
    RunHideAnimation(std::move(window), std::move(picture), time, mode, 255);
}

} // namespace vk
