/*
 * Makes a cross-fade over a control. A cover window, placed over the control in the same parent,
 * shows a frame bitmap, which starts as the control's picture taken at construction. Start
 * pictures the control again, and Step, driven by a timer, mixes the old and new pictures into the
 * frame with a falling weight. Finish copies the new picture into the frame, shows it, drops the
 * cover and repaints the control with its children. A control whose size changed before Start is
 * finished at once.
 */
#include "controls/tabs/vkPageBlend.h"

#include "framework/sVclUtils.h"
#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclTimer.h"
#include "vcl/vclWinControl.h"

#include <algorithm>

namespace vk {

// A window of the library's own over the control: it shows the blend's
// current picture and nothing else.
class TvkPageBlend::TCover : public TCustomControl {
    VK_CLASS(TCover, TCustomControl)
public:
    TCover(TWinControl& control, const TvkBitmap& picture) : TCustomControl(nullptr), picture_(picture) {
        SetTag(-98);
        SetBoundsRect(control.BoundsRect());
        SetParent(control.Parent());
        HandleNeeded(); // it shows the old picture from the start
        BringToFront();
    }
    void WndProc(TMessage& message) override {
        // Erasing is skipped so nothing but the frame is drawn on the cover.
        if (message.Msg == WM_ERASEBKGND) {
            message.Result = 1;
            return;
        }
        TCustomControl::WndProc(message);
    }

protected:
    void Paint() override {
        if (picture_.Empty())
            return;
        TvkMemoryDC source(const_cast<TvkBitmap&>(picture_));
        BitBlt(Canvas().Handle(), 0, 0, picture_.Width(), picture_.Height(), source.Handle(), 0, 0, SRCCOPY);
    }

private:
    // Refers to the blend's frame_, so each Show paints the latest mix; the cover is freed before
    // the frame, in Finish or by member order.
    const TvkBitmap& picture_;
};

TvkPageBlend::TvkPageBlend(TWinControl& control) : control_(control) {
    const int w = control.Width(), h = control.Height();
    // An empty size, no parent or no handle leaves the blend without a cover; Start and Show then
    // do nothing.
    if (w <= 0 || h <= 0 || !control.Parent() || !control.HandleAllocated())
        return;
    old_ = NewBitmap32(w, h);
    RenderControlImage(old_, &control);
    frame_ = NewBitmap32(w, h);
    CopyPixels(frame_, Rect(0, 0, w, h), old_, TPoint{0, 0});
    cover_ = std::make_unique<TCover>(control, frame_);
    Show();
}

TvkPageBlend::~TvkPageBlend() {
    if (timer_)
        timer_->SetEnabled(false);
}

void TvkPageBlend::Show() {
    if (!cover_ || !cover_->HandleAllocated())
        return;
    RedrawWindow(cover_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ++shown_;
}

void TvkPageBlend::Start(unsigned time, bool atOnce) {
    if (!cover_)
        return;
    const int w = old_.Width(), h = old_.Height();
    // Mixing needs both pictures at the old size, so a resized control ends the blend at once.
    if (control_.Width() != w || control_.Height() != h) {
        Finish();
        return;
    }
    new_ = NewBitmap32(w, h);
    RenderControlImage(new_, &control_);
    // For example, 200 ms gives 16 steps; anything under 12 ms gives 0 and finishes at once.
    steps_ = int(time / kStepMilliseconds);
    index_ = 0;
    if (atOnce || steps_ <= 0) {
        Finish();
        return;
    }
    running_ = true;
    if (!timer_) {
        timer_ = std::make_unique<TTimer>(nullptr);
        timer_->SetOnTimer([this](TObject*) { Step(); });
    }
    timer_->SetInterval(kStepMilliseconds);
    // The first frame shows at once; the timer runs only if that step did not end the blend.
    Step();
    if (running_)
        timer_->SetEnabled(true);
}

void TvkPageBlend::Step() {
    if (!running_)
        return;
    if (index_ > steps_) {
        Finish();
        return;
    }
    // Frames 0 to steps: from the old picture's full weight down by 255 div steps a frame.
    const int weight = std::max(0, 255 - (255 / steps_) * index_);
    // With 16 steps the drop is 15 a frame, so weights go 255, 240 and on down to 15 at frame 16;
    // the next tick finishes on the new picture itself.
    MixBitmaps(frame_, old_, new_, std::uint8_t(weight));
    ++index_;
    Show();
}

void TvkPageBlend::Finish() {
    running_ = false;
    if (timer_)
        timer_->SetEnabled(false); // the timer may be in its own tick: it goes with the blend
    if (!new_.Empty())
        CopyPixels(frame_, Rect(0, 0, frame_.Width(), frame_.Height()), new_, TPoint{0, 0});
    Show();
    // The cover goes only after the final frame is shown, then the control repaints beneath it.
    cover_.reset();
    if (control_.HandleAllocated())
        RedrawWindow(control_.Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

} // namespace vk
