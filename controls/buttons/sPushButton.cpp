/*
 * Drives a skinned push button for its host. TsPushButtonLogic filters the host's window messages,
 * tracks the pressed, hot and down state, starts fades, and shapes the window region from the
 * corners of the skin's border mask. Messages it does not consume go to the inherited callback.
 * Painting goes through the face interface: PaintContent binds the cached bitmap to a canvas with
 * TBitmapScopeCanvas and calls PaintFace, and unskinned owner-draw requests go to PaintUnskinned.
 * Sizing, focus, key and mouse messages set regionChanged_. A skinned paint then builds the
 * region, and it is applied after the inherited WM_PAINT returns.
 */
#include "controls/buttons/sPushButton.h"

#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <algorithm>

namespace vk {

namespace {

// The six attributes are compared, so an equal font is not assigned again on every paint.
bool SameFont(TFont& a, const TFont& b) {
    return a.Name() == b.Name() && a.Height() == b.Height() && a.Style() == b.Style() && a.Color() == b.Color() &&
           a.Charset() == b.Charset() && a.Pitch() == b.Pitch();
}

} // namespace

TBitmapScopeCanvas::TBitmapScopeCanvas(TCanvas& canvas, TvkBitmap& bitmap, const TFont& font)
    : TBitmapScopeCanvas(canvas, nullptr, bitmap, font) {}

// With a kept context, its state is saved here and restored on destruction. Otherwise a memory
// context is created and later deleted. previous_ holds the object the bitmap replaced, and stays
// null without a context or without a native bitmap.
TBitmapScopeCanvas::TBitmapScopeCanvas(TCanvas& canvas, HDC kept, TvkBitmap& bitmap, const TFont& font)
    : canvas_(canvas), owned_(!kept), dc_(kept ? kept : CreateCompatibleDC(nullptr)),
      saved_(kept ? SaveDC(kept) : 0),
      previous_(dc_ && bitmap.NativeHandle() ? SelectObject(dc_, static_cast<HBITMAP>(bitmap.NativeHandle())) : nullptr) {
    canvas_.SetHandle(dc_);
    if (!SameFont(canvas_.Font(), font))
        canvas_.Font().Assign(&font);
}

TBitmapScopeCanvas::~TBitmapScopeCanvas() {
    canvas_.SetHandle(nullptr);
    if (!dc_)
        return;
    // The bitmap leaves the context: it may be selected into another one next.
    if (previous_)
        SelectObject(dc_, previous_);
    // A kept context belongs to the caller, so it is restored to its saved state rather than
    // deleted.
    if (!owned_) {
        if (saved_)
            RestoreDC(dc_, saved_);
        return;
    }
    DeleteDC(dc_);
}

TsPushButtonLogic::TsPushButtonLogic(TButton& host, TsCtrlSkinData& data, IvkPushButtonFace& face,
                                     TInherited inherited)
    : host_(host), data_(data), face_(face), inherited_(std::move(inherited)) {}

// A region still pending was never handed to the window, so it is deleted here. Once SetWindowRgn
// has taken one, the window owns it.
TsPushButtonLogic::~TsPushButtonLogic() {
    StopFade();
    if (pendingRegion_)
        DeleteObject(pendingRegion_);
}

void TsPushButtonLogic::Invalidate() {
    data_.BackgroundChanged = true;
    data_.RequestRepaint();
}

// ------------------------------------------------------------------ state

bool TsPushButtonLogic::PressedNow() const {
    if (!host_.HandleAllocated())
        return false;
    // The system button's own pushed bit is used, so presses by mouse and by the space key both
    // count.
    return (SendMessageW(host_.Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

bool TsPushButtonLogic::Focused() const { return host_.HandleAllocated() && data_.HoldsFocus(); }

int TsPushButtonLogic::ButtonState() const {
    // A press shows as pressed only while the mouse is over the button, or when the press did not
    // start with the mouse, as with the space key. A press dragged off the button falls back to 1
    // or 0. Down always gives 2.
    if (((PressedNow() || PressedPaintForced) && (data_.MouseOver || !pressedOnButton_)) || down_)
        return 2;
    if (host_.Active() || host_.Default() || data_.IsActive())
        return 1;
    return 0;
}

int TsPushButtonLogic::SkinState() const {
    const TsGeneralData* section = data_.Section();
    // The state is clamped to the section's state count. A two-state section shows a press as 1.
    // With no section, three states are assumed.
    const int states = section ? std::max(1, int(section->States)) : 3;
    return std::min(ButtonState(), states - 1);
}

void TsPushButtonLogic::PaintContent(TvkBitmap& cache, int state) {
    // CN_DRAWITEM compares this with SkinState to notice state changes the system redrew by
    // itself.
    paintedState_ = state;
    // The region is not rebuilt during a fade or while printing.
    if (regionChanged_ && !data_.FadeTimer && !data_.PrintTarget)
        BuildRegion();
    {
        // The scope ends before PaintDisabledKinds, so the bitmap is out of the context when the
        // disabled look is drawn on the cache.
        TBitmapScopeCanvas canvas(faceCanvas_, faceDC_.Get(), cache, host_.Font());
        face_.PaintFace(canvas.Canvas(), state, true);
    }
    PaintDisabledKinds(cache, disabledKind_, host_, data_);
}

// ------------------------------------------------------------------ region

void TsPushButtonLogic::BuildRegion() {
    if (pendingRegion_)
        DeleteObject(std::exchange(pendingRegion_, nullptr));
    // regionBuilt_ is set even when no region results. ApplyRegion then passes a null region,
    // which means the whole rectangle.
    regionBuilt_ = true;
    const TvkSkin* skin = data_.Skin();
    if (!skin || !skin->IsValidMaskIndex(data_.BorderMaskIndex))
        return;
    const TsMaskData& mask = skin->Masks[std::size_t(data_.BorderMaskIndex)];
    const int width = host_.Width(), height = host_.Height();
    std::vector<TRect> cut;
    CollectCornerKeyRuns(cut, width, mask, false, 0);
    // The top corner runs start at row 0, and the bottom ones at the height minus the mask's WB.
    CollectCornerKeyRuns(cut, width, mask, true, height - std::max(0, int(mask.WB)));
    if (cut.empty())
        return;
    // The full rectangle is the start, and each corner piece is cut out of it.
    HRGN region = CreateRectRgn(0, 0, width, height);
    for (const TRect& r : cut) {
        HRGN piece = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        CombineRgn(region, region, piece, RGN_DIFF);
        DeleteObject(piece);
    }
    pendingRegion_ = region;
}

bool TsPushButtonLogic::SameAsWindowRegion(HRGN region) const {
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    if (!current)
        return false;
    const int kind = GetWindowRgn(host_.Handle(), current);
    // With a null region, the two match when the window has no region, which GetWindowRgn reports
    // as ERROR.
    const bool same = region ? kind != ERROR && EqualRgn(region, current) : kind == ERROR;
    DeleteObject(current);
    return same;
}

void TsPushButtonLogic::ApplyRegion() {
    // The region is applied only after BuildRegion has run during a paint, and only with a handle.
    if (!regionBuilt_ || !host_.HandleAllocated())
        return;
    regionBuilt_ = false;
    regionChanged_ = false;
    const TRect bounds = host_.BoundsRect();
    TWinControl* parent = host_.Parent();
    // Shrunk: the parent repaints where the old border stood.
    if (parent && parent->HandleAllocated() && regionApplied_ &&
        (bounds.Width() < regionBounds_.Width() || bounds.Height() < regionBounds_.Height())) {
        const TRect old = regionBounds_;
        // Strips 8 pixels wide inside the new edge are repainted on the parent. A width going from
        // 100 to 90 at left 0 repaints x 82 to 100.
        const RECT right{std::min(bounds.Right, old.Right) - 8, old.Top, old.Right, old.Bottom};
        const RECT bottom{old.Left, std::min(bounds.Bottom, old.Bottom) - 8, old.Right, old.Bottom};
        InvalidateRect(parent->Handle(), &right, TRUE);
        InvalidateRect(parent->Handle(), &bottom, TRUE);
    }
    // The same shape again (a skin of the same corners, a repaint after a
    // focus change): setting it would only cost the window system a round trip.
    if (regionApplied_ && regionBounds_.Width() == bounds.Width() && regionBounds_.Height() == bounds.Height() &&
        SameAsWindowRegion(pendingRegion_)) {
        if (pendingRegion_)
            DeleteObject(std::exchange(pendingRegion_, nullptr));
        regionBounds_ = bounds;
        return;
    }
    // The window owns the region from here on; no region: the whole rectangle.
    SetWindowRgn(host_.Handle(), std::exchange(pendingRegion_, nullptr), regionApplied_ ? FALSE : TRUE);
    regionApplied_ = true;
    regionBounds_ = bounds;
}

// ------------------------------------------------------------------ input

void TsPushButtonLogic::StopFade() {
    if (data_.FadeTimer)
        EndFade(data_.FadeTimer, data_);
}

void TsPushButtonLogic::RepaintNow() {
    if (host_.HandleAllocated())
        RedrawWindow(host_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TsPushButtonLogic::Animate(TvkAnimatEvent event, bool half) {
    // When the event may animate, a half fade starts. Otherwise the button is repainted at once.
    if (AnimationAllowed(event, AnimatEvents, data_.SkinManager())) {
        ChangeStateAnimated(data_.FadeTimer, data_, half, 1);
        return;
    }
    data_.BackgroundChanged = true;
    RepaintNow();
}

void TsPushButtonLogic::MouseDown() {
    // A hint on show goes as the button is pressed.
    if (Application().ShowHint()) {
        Application().SetShowHint(false);
        Application().SetShowHint(true);
    }
    pressedOnButton_ = true;
    // A down button already shows as pressed, so a mouse press does not animate it.
    if (down_)
        return;
    regionChanged_ = true;
    Animate(aeMouseDown, true);
}

void TsPushButtonLogic::MouseUp(TMessage& message) {
    // Whether the press began here is taken before the flag is cleared, because the forced paint
    // below sets the flag again.
    const bool pressed = pressedOnButton_;
    pressedOnButton_ = false;
    const bool skinned = Skinned() && host_.Enabled();
    if (skinned && pressed && data_.FadeTimer) {
        // A quick click still shows the pressed look for a moment.
        EndFade(data_.FadeTimer, data_);
        data_.BackgroundChanged = true;
        // With both flags set, ButtonState gives 2 for this synchronous repaint even if the system
        // has already released the button. The 30 ms sleep keeps that look on screen.
        PressedPaintForced = true;
        pressedOnButton_ = true;
        RepaintNow();
        pressedOnButton_ = false;
        PressedPaintForced = false;
        Sleep(30);
    }
    // The inherited handling can run code that frees the button; when it has, nothing of this
    // object is touched.
    const TFreeWatch watch(host_);
    inMouseHandling_ = true;
    inherited_(message);
    if (watch.Freed())
        return;
    inMouseHandling_ = false;
    if (!skinned || !pressed)
        return;
    regionChanged_ = true;
    Animate(aeMouseUp, true);
}

void TsPushButtonLogic::FocusChange(TMessage& message) {
    const bool gained = message.Msg == WM_SETFOCUS;
    // Losing focus ends any fade before the inherited handling runs.
    if (!gained)
        StopFade();
    if (!InheritWithoutDrawing(host_, inherited_, message))
        return;
    data_.BackgroundChanged = true;
    if (!gained) {
        data_.HasFocus = false;
        regionChanged_ = true;
        data_.HideGlow();
    }
    // A running fade does its own repaints. Otherwise the button is invalidated without erasing.
    if (!data_.FadeTimer)
        InvalidateRect(host_.Handle(), nullptr, FALSE);
}

void TsPushButtonLogic::SkinCommandMessage(TMessage& message) {
    const SkinCommand command = CommandOf(message);
    // Skin commands count only when their LParam names this control's skin manager.
    const bool ours = reinterpret_cast<RoZiroVudediz*>(message.LParam) == data_.SkinManager();
    if ((command == SkinCommand::SetNewSkin || command == SkinCommand::RefreshSkin) && ours) {
        regionChanged_ = true;
        StopFade();
    } else if (command == SkinCommand::RemoveSkin && ours) {
        StopFade();
        inherited_(message);
        // Removing the skin drops the window region with a redraw and resets the region state, so
        // a later skin builds its region afresh.
        if (host_.HandleAllocated() && regionApplied_)
            SetWindowRgn(host_.Handle(), nullptr, TRUE);
        regionApplied_ = false;
        regionChanged_ = true;
        RepaintNow();
        return;
    } else if (command == SkinCommand::ShowFadeFrame && pendingRegion_) {
        // A pending region is dropped unapplied, and regionBuilt_ is cleared so ApplyRegion skips
        // it.
        DeleteObject(std::exchange(pendingRegion_, nullptr));
        regionBuilt_ = false;
    }
    inherited_(message);
}

void TsPushButtonLogic::WndProc(TMessage& message) {
    // While the control is being destroyed, every message goes straight to the inherited handling.
    if (host_.HasState(csDestroying)) {
        inherited_(message);
        return;
    }
    if (IsSkinMessage(message)) {
        SkinCommandMessage(message);
        return;
    }
    const bool skinned = Skinned();
    switch (message.Msg) {
    case CN_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        if (!skinned && item)
            face_.PaintUnskinned(*item);
        else if (item && !data_.FadeTimer && !inMouseHandling_ && host_.HandleAllocated() &&
                 SkinState() != paintedState_) {
            // The system redraws on its own state changes (a press dragged out and back).
            data_.BackgroundChanged = true;
            InvalidateRect(host_.Handle(), nullptr, FALSE);
        }
        // Every owner-draw request is reported as handled. A skinned button paints from its cache,
        // not here.
        message.Result = 1;
        return;
    }
    case WM_PAINT:
        if (skinned && regionChanged_)
            data_.BackgroundChanged = true;
        inherited_(message);
        if (skinned && regionBuilt_)
            ApplyRegion();
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const TFreeWatch watch(host_);
        // inMouseHandling_ keeps CN_DRAWITEM messages raised inside the inherited handling from
        // invalidating again.
        inMouseHandling_ = true;
        inherited_(message);
        if (watch.Freed())
            return;
        inMouseHandling_ = false;
        if (Skinned() && host_.Enabled())
            MouseDown();
        return;
    }
    case WM_LBUTTONUP:
        MouseUp(message);
        return;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        // Only the space key gets the extra handling, since it presses the button as a click does.
        if (!skinned || message.WParam != VK_SPACE) {
            inherited_(message);
            return;
        }
        const TFreeWatch watch(host_);
        if (message.Msg == WM_KEYDOWN)
            StopFade();
        inherited_(message);
        if (watch.Freed())
            return;
        regionChanged_ = true;
        data_.BackgroundChanged = true;
        if (message.Msg == WM_KEYDOWN)
            data_.HideGlow();
        RepaintNow();
        return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        const bool entering = message.Msg == CM_MOUSEENTER;
        const bool wasAbove = data_.MouseOver;
        const TFreeWatch watch(host_);
        inherited_(message);
        if (watch.Freed())
            return;
        // Entering while the mouse is already over the button does not start a second fade.
        if (skinned && host_.Enabled() && (!entering || !wasAbove))
            Animate(entering ? aeMouseEnter : aeMouseLeave, false);
        else if (!skinned)
            host_.Invalidate();
        return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (skinned && host_.HandleAllocated()) {
            FocusChange(message);
            return;
        }
        break;
    case WM_SIZE:
        regionChanged_ = true;
        break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
        // Setting the region itself comes through here without a move or a
        // size: that must not ask for the region again.
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(message.LParam);
        const bool sized = !pos || !(pos->flags & SWP_NOSIZE);
        const bool moved = !pos || !(pos->flags & SWP_NOMOVE);
        if (message.Msg == WM_WINDOWPOSCHANGING && sized)
            regionChanged_ = true;
        if (message.Msg == WM_WINDOWPOSCHANGED && (sized || moved))
            data_.BackgroundChanged = true;
        break;
    }
    case WM_ENABLE:
        if (skinned) {
            // A skinned button swallows WM_ENABLE; CM_ENABLEDCHANGED below does the repaint for
            // the new state.
            message.Result = 0;
            return;
        }
        break;
    case CM_ENABLEDCHANGED:
    case WM_SETFONT: {
        inherited_(message);
        if (message.Msg == CM_ENABLEDCHANGED && !host_.Enabled())
            StopFade();
        // Updating is cleared and the background marked changed, so the invalidated button
        // repaints for its new font or enabled state.
        data_.Updating = false;
        data_.BackgroundChanged = true;
        host_.Invalidate();
        return;
    }
    default:
        break;
    }
    inherited_(message);
}

} // namespace vk
