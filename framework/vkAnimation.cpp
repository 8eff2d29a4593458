/*
 * Animates windows from a picture of their old or new look. For a skinned form with layered
 * windows, a temporary layered window placed above the form fades a picture built from the form's
 * frame image in steps, then the form is put back under it, redrawn, and the animation window is
 * dropped behind it. For other controls, CaptureCover copies the screen under a windowed control
 * into one process-wide snapshot and shows it in a cover window; AnimateChange then draws mixes of
 * that copy and a fresh rendering onto the cover, redraws the control and frees the cover.
 * CaptureCover is meant to run before the control changes, since BlendUnderCover otherwise
 * captures the screen as it is when called.
 */
#include "framework/vkAnimation.h"

#include "framework/sMessages.h"
#include "framework/vkAnimationWindow.h"
#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vcl/vclWinControl.h"

#include <algorithm>

namespace vk {

namespace {

// Invalidates and erases the whole window, its frame and all children; RDW_UPDATENOW also paints
// them before RedrawWindow returns.
constexpr UINT kRedrawAll = RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW;
// Only the z-order changes: no move, size, activation, owner reordering or redraw.
constexpr UINT kBehind = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOREDRAW;

// The form pictured as its skinning object shows it, opaque where the form
// has no extended border around it.
TvkBitmap PictureOfForm(IvkAnimatedForm& owner, TCustomForm* form) {
    // A null or empty frame image yields an empty bitmap, which callers take as nothing to
    // animate.
    const TvkBitmap* frame = owner.RebuildFrameImage();
    if (!frame || frame->Empty())
        return {};
    TvkBitmap picture = NewBitmap32(frame->Width(), frame->Height());
    const TvkFormRenderInfo info = owner.RenderInfo();
    RenderControlImage(picture, form, &info);
    // With extended borders the rendered alpha is left as it is, so the area around the form stays
    // translucent.
    if (!info.ExtendedBorders)
        SetZudevInRect(picture, Rect(0, 0, picture.Width(), picture.Height()), 255, false);
    return picture;
}

// The real form back on the screen after its animation window. A form that
// is being shown paints later: its children are not showing yet, and what
// they painted now would be lost.
void GiveBack(HWND real, HWND animation, TvkAnimationRun& run, bool paintNow) {
    SetWindowPos(real, animation, 0, 0, 0, 0, kBehind);
    SendMessageW(real, WM_SETREDRAW, TRUE, 0);
    run.End();
    RedrawWindow(real, nullptr, nullptr, paintNow ? kRedrawAll : kRedrawAll & ~UINT(RDW_UPDATENOW));
}

// The layered path of a form: a window over the form fades the new look in
// on top of the old one the screen still shows; the form, drawing held back
// meanwhile, is redrawn at the end.
void FadeInOverForm(IvkAnimatedForm& owner, TCustomForm* form, unsigned time, BYTE finalOpacity, TvkAnimType mode,
                    bool paintNow) {
    const HWND real = form->Handle();
    // The owner can be destroyed while frames run, so later checks read this token rather than
    // touching the owner.
    const auto alive = owner.AliveToken();
    TvkAnimationRun run;
    TvkBitmap picture = PictureOfForm(owner, form);
    if (picture.Empty() || !*alive || !IsWindow(real))
        return;
    // For example, time 150 gives 12 steps; any time under 12 ms gives 0 steps, and the first
    // frame is shown at finalOpacity at once.
    const int steps = int(time / kAnimationStepMs);
    TvkAnimationWindow window;
    const HWND shown = window.Handle();
    SetWindowLongPtrW(shown, GWL_EXSTYLE, GetWindowLongPtrW(shown, GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_NOACTIVATE);
    RECT r{};
    GetWindowRect(real, &r);
    const POINT at{r.left, r.top};
    PlaceAbove(shown, real, r);
    ShowAnimationFrame(shown, picture, steps < 1 ? finalOpacity : 0, &at);
    ShowWindow(shown, SW_SHOWNOACTIVATE);
    // Held-back drawing clears the form's visible style, so the component's
    // own flag tells whether it is still meant to show.
    const auto goOn = [&] { return !run.Cancelled() && *alive && IsWindow(real) && form->Visible(); };
    // Only when RunShowFrames returns true is the picture shown once more at finalOpacity before
    // the form is given back.
    const bool whole = RunShowFrames(shown, picture, steps, finalOpacity, mode, false, goOn);
    if (!*alive || !IsWindow(real) || !form->Visible())
        return; // the form went or was hidden during its own animation: only our window is left to free
    if (whole)
        ShowAnimationFrame(shown, picture, finalOpacity, &at);
    GiveBack(real, shown, run, paintNow);
    // The animation window is destroyed when it leaves scope.
    SetWindowPos(shown, real, 0, 0, 0, 0, kBehind);
}

// ------------------------------------------------------------------ the cover

// A window of the library's own showing the screen as it was before a
// control changed; it paints only when told to.
class TOutputWindow : public TCustomControl {
    VK_CLASS(TOutputWindow, TCustomControl)
public:
    TOutputWindow() : TCustomControl(nullptr) {
        SetTag(-98);
        SetText("vkOutputWindow");
        SetColor(clFuchsia);
        SetVisible(false);
    }
    // Erasing and non-client painting are swallowed, so the fuchsia background never shows; the
    // window shows only what DrawOnCover blits.
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_ERASEBKGND) {
            message.Result = 1;
            return;
        }
        if (message.Msg == WM_NCPAINT) {
            message.Result = 0;
            return;
        }
        TCustomControl::WndProc(message);
    }
    bool Popup = false;
    HWND OwnerWindow = nullptr;

protected:
    // These params are read when the handle is created, so Popup and OwnerWindow must be set
    // before that. A popup cover is a non-activating tool window owned by OwnerWindow, and topmost
    // if its owner is.
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        if (Popup) {
            params.Style = WS_POPUP;
            params.ExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
            if (OwnerWindow && (GetWindowLongPtrW(OwnerWindow, GWL_EXSTYLE) & WS_EX_TOPMOST))
                params.ExStyle |= WS_EX_TOPMOST;
            params.WndParent = OwnerWindow;
        }
    }
};

// One snapshot per process: Picture is the screen copy and Cover the window showing it, so only
// one change animation can use it at a time.
struct TChangeSnapshot {
    TvkBitmap Picture;
    std::unique_ptr<TOutputWindow> Cover;
};

TChangeSnapshot& Snapshot() {
    static TChangeSnapshot snapshot;
    return snapshot;
}

void DrawOnCover(const TvkBitmap& picture) {
    TOutputWindow* cover = Snapshot().Cover.get();
    if (!cover || !cover->HandleAllocated())
        return;
    TWindowDC dc(cover->Handle());
    TvkMemoryDC source(const_cast<TvkBitmap&>(picture));
    // The picture is as large as the captured window rect, so it fills the cover from its origin.
    BitBlt(dc.Get(), 0, 0, picture.Width(), picture.Height(), source.Handle(), 0, 0, SRCCOPY);
    if (const auto& report = AnimationTrace().OnFrame)
        report(cover->Handle(), picture, 255);
}

void FreeCover() {
    Snapshot().Cover.reset();
    Snapshot().Picture = TvkBitmap{};
}

// A visible magnifier is told to refresh after each frame, so it shows the current mix.
void RefreshMagnifier() {
    const HWND magnifier = ManagerLinks().Magnifier;
    if (magnifier && IsWindow(magnifier) && IsWindowVisible(magnifier))
        SendSkinCommand(magnifier, SkinCommand::RefreshSkin);
}

void BlendUnderCover(TControl* control, unsigned time, TvkAnimationRun& run) {
    if (!Snapshot().Cover)
        CaptureCover(control);
    TChangeSnapshot& snap = Snapshot();
    // When the capture failed, any partial state is freed and the control is left as it is.
    if (!snap.Cover || snap.Picture.Empty())
        return FreeCover();
    const int w = snap.Picture.Width(), h = snap.Picture.Height();
    TvkBitmap fresh = NewBitmap32(w, h);
    RenderControlImage(fresh, control);
    TvkBitmap work = NewBitmap32(w, h);
    const int steps = int(time / kAnimationStepMs);
    if (steps > 0) {
        int weight = 255;
        // The weight starts at 255 and drops by 255/steps each frame; with steps 10 it goes 255,
        // 230, …, 5, and the fresh picture is drawn after the loop.
        for (int i = 0; i <= steps && !run.Cancelled(); ++i) {
            MixBitmaps(work, snap.Picture, fresh, std::uint8_t(std::max(0, weight)));
            DrawOnCover(work);
            RefreshMagnifier();
            weight -= 255 / steps;
            // No wait follows the last frame.
            if (i < steps)
                WaitAnimationStep();
        }
    }
    DrawOnCover(fresh);
    RefreshMagnifier();
    run.End();
    // Only windowed controls with a handle that are still visible get drawing re-enabled and a
    // full redraw.
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed && windowed->HandleAllocated() && control->Visible()) {
        SendMessageW(windowed->Handle(), WM_SETREDRAW, TRUE, 0);
        RedrawWindow(windowed->Handle(), nullptr, nullptr, kRedrawAll);
    }
    // The cover is freed only after the control has repainted beneath it.
    FreeCover();
}

} // namespace

void AnimateFormShow(IvkAnimatedForm& owner, unsigned time, BYTE finalOpacity, TvkAnimType mode) {
    TCustomForm* form = owner.AnimatedForm();
    // Without a handle or layered updates, nothing happens and the form shows as the caller left
    // it.
    if (!form || !form->HandleAllocated() || !LayeredUpdatesAvailable())
        return;
    FadeInOverForm(owner, form, time, finalOpacity, mode, false);
}

void CaptureCover(TControl* control) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed || !windowed->HandleAllocated() || control->Width() <= 0 || control->Height() <= 0)
        return;
    TChangeSnapshot& snap = Snapshot();
    RECT r{};
    GetWindowRect(windowed->Handle(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The picture is reused when the size is unchanged.
    if (snap.Picture.Width() != w || snap.Picture.Height() != h)
        snap.Picture = NewBitmap32(w, h);
    {
        TvkMemoryDC dc(snap.Picture);
        // A null window gives the screen DC; the window rect is in screen coordinates, so it is
        // the source origin.
        TWindowDC screen(nullptr);
        BitBlt(dc.Handle(), 0, 0, w, h, screen.Get(), r.left, r.top, SRCCOPY);
    }
    // The cover is created once and keeps its Popup and owner until FreeCover, even if a later
    // capture is for another control.
    if (!snap.Cover) {
        snap.Cover = std::make_unique<TOutputWindow>();
        snap.Cover->Popup = control->Parent() == nullptr;
        snap.Cover->OwnerWindow = snap.Cover->Popup ? windowed->Handle() : nullptr;
    }
    TOutputWindow& cover = *snap.Cover;
    // A child cover takes the control's bounds in parent coordinates and is raised to the top of
    // its siblings.
    if (control->Parent()) {
        cover.SetParent(control->Parent());
        PlaceAfterSibling(&cover, control);
        cover.SetBoundsRect(control->BoundsRect());
        cover.HandleNeeded();
        SetWindowPos(cover.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowWindow(cover.Handle(), SW_SHOWNOACTIVATE);
    } else {
        // A top-level cover is placed at the control's screen rect and shown in one call.
        cover.HandleNeeded();
        SetWindowPos(cover.Handle(), nullptr, r.left, r.top, w, h,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    }
    DrawOnCover(snap.Picture);
}

bool CoverShowing() { return Snapshot().Cover != nullptr; }

void AnimateChange(TControl* control, unsigned time, BYTE finalOpacity, TvkAnimType mode, IvkAnimatedForm* owner) {
    // A null control only drops any cover that is showing.
    if (!control)
        return FreeCover();
    auto* form = dynamic_cast<TCustomForm*>(control);
    // A form with a skinning object uses the layered fade instead, and any cover from an earlier
    // capture is discarded first.
    if (form && owner && form->HandleAllocated() && LayeredUpdatesAvailable()) {
        FreeCover();
        FadeInOverForm(*owner, form, time, finalOpacity, mode, true);
        return;
    }
    TvkAnimationRun run;
    BlendUnderCover(control, time, run);
}

} // namespace vk
