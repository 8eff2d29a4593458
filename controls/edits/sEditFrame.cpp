/*
 * Carries the skinned behaviour every edit shares, routing each message either to skinned_ (the
 * shared skinned protocol) or to plain_ (the standard edit's own handling). While the edit is
 * enabled, the system paints its client and text, and the frame paints only the border strip from
 * the cached image in WM_NCPAINT. While it is disabled, updating or printing, the frame paints the
 * client from that cache as well. RepaintFrame marks the background changed, so the next paint
 * rebuilds the cache through the painter, whose PaintContent adds the text and the disabled look.
 */
#include "controls/edits/sEditFrame.h"

#include "framework/sSkinText.h"
#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "paint/vkTextRaster.h"
#include "skin/vkSkin.h"
#include "windows/wrappers/vkScrollBar.h"
#include "windows/wrappers/vkWrappers.h"

#include <algorithm>
#include <optional>

namespace vk {

TsEditFrame::TsEditFrame(TEdit& host, TsCtrlSkinData& data, IvkSkinnedPainter& painter, IvkEditHost& edit,
                         THandler skinned, THandler plain)
    : host_(host), data_(data), painter_(painter), edit_(edit), skinned_(std::move(skinned)),
      plain_(std::move(plain)) {}

void TsEditFrame::SetDisabledKind(TsDisabledKinds value) {
    if (value == disabledKind_)
        return;
    disabledKind_ = value;
    FollowEnabled();
    // The disabled kind shows only while the edit is disabled, so an enabled edit needs no repaint
    // now.
    if (!host_.Enabled())
        RepaintFrame();
}

int TsEditFrame::FrameWidth() const {
    // The system's client edge is two pixels; the component layer's edits
    // have no bevels of their own.
    return host_.BorderStyle() == TBorderStyle::bsSingle ? 2 : 0;
}

int TsEditFrame::SkinState() const {
    const TsGeneralData* section = data_.Section();
    // A section with fewer than two states always paints state 0, whatever the focus or hover.
    if (!section || section->States < 2)
        return 0;
    return data_.IsActive() ? 1 : 0;
}

void TsEditFrame::PaintContent(TvkBitmap& cache, int state) {
    const int fw = FrameWidth();
    const std::string text = edit_.ShownText();
    if (!text.empty()) {
        TBitmapScopeCanvas canvas(textCanvas_, cache, host_.Font());
        // The text starts one pixel inside the frame strip: with a single border fw is 2, so the
        // text begins at (3, 3).
        const TRect rect = Rect(fw + 1, fw + 1, cache.Width() - fw, cache.Height() - fw);
        const unsigned flags = edit_.MultiLine() ? unsigned(tfWordBreak | tfNoPrefix) : unsigned(tfSingleLine | tfNoPrefix);
        // Written as enabled: a disabled edit is blended as a whole below.
        WriteControlText(canvas.Canvas(), text, true, state > 0, data_, flags, rect);
    }
    PaintDisabledKinds(cache, disabledKind_, host_, data_);
}

void TsEditFrame::RepaintFrame() {
    data_.BackgroundChanged = true;
    if (!host_.HandleAllocated())
        return;
    // Enabled, the client is left unerased because the system edit paints it; disabled, an erase
    // is requested too, and WndProc answers WM_ERASEBKGND with 1 without drawing.
    if (host_.Enabled())
        RedrawWindow(host_.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE);
    else
        RedrawWindow(host_.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void TsEditFrame::FollowEnabled() {
    // The label fades with its edit only when the edit is blended.
    if (TCustomLabel* label = data_.BoundLabel ? data_.BoundLabel->Label() : nullptr)
        label->SetEnabled(host_.Enabled() || !(disabledKind_ & dkBlendedBit));
}

// ------------------------------------------------------------------ painting

void TsEditFrame::CopyFrame(HDC dc) {
    const TvkBitmap* cache = data_.Cache();
    const int fw = FrameWidth();
    if (!cache || cache->Empty() || fw <= 0)
        return;
    const int w = host_.Width(), h = host_.Height();
    TSavedDC saved(dc);
    // Only the strip: the system edit keeps its client, scroll bars included.
    ExcludeClipRect(dc, fw, fw, w - fw, h - fw);
    // The whole cached image is copied at window coordinates, and the clip keeps only the outer fw
    // pixels: on a 100x24 single-bordered edit, the ring outside (2,2)-(98,22).
    CopyCacheToDC(nullptr, data_, Rect(0, 0, w, h), 0, 0, false, dc, Rect(0, 0, w, h));
}

void TsEditFrame::AttachScrollBars() {
    if (bars_ || !host_.HandleAllocated())
        return;
    bars_ = WrapScrollBars(ParamsSpeakingFor(host_.Handle(), data_));
}

TvkScrollWnd* TsEditFrame::ScrollBars() const { return dynamic_cast<TvkScrollWnd*>(bars_.get()); }

void TsEditFrame::NcPaint(TMessage& message) {
    const DWORD style = DWORD(GetWindowLongPtrW(host_.Handle(), GWL_STYLE));
    // Scroll bars are the system's (or their wrapper's): painted first, the frame over them.
    if (style & (WS_VSCROLL | WS_HSCROLL))
        plain_(message);
    if (data_.SkinStateFlags & ssPrinting)
        return;
    // The flag is stored for Paint and WM_ERASEBKGND, which stop painting while the skin data must
    // wait.
    data_.Updating = data_.MustWait();
    if (data_.Updating)
        return;
    if (data_.BackgroundChanged)
        RebuildCache(data_, painter_);
    RefreshCorners(data_, SkinState());
    HDC dc = GetWindowDC(host_.Handle());
    if (!dc)
        return;
    CopyFrame(dc);
    ReleaseDC(host_.Handle(), dc);
    message.Result = 0;
}

void TsEditFrame::Paint(TMessage& message) {
    const bool printing = (data_.SkinStateFlags & ssPrinting) != 0;
    if (host_.Enabled() && !data_.Updating && !printing) {
        // The graphic children (a combo edit's button) paint over this
        // control's image: it must be ready, or they wait for it.
        if (data_.BackgroundChanged && host_.ControlCount() > 0)
            RebuildCache(data_, painter_);
        plain_(message);
        return;
    }
    HDC given = reinterpret_cast<HDC>(message.WParam);
    if (data_.Updating || printing) {
        // With no DC given, the update region is validated; otherwise Windows would keep sending
        // WM_PAINT while nothing is painted.
        if (!given)
            ValidateRect(host_.Handle(), nullptr);
        message.Result = 0;
        return;
    }
    // Disabled: the whole control from the cached image.
    std::optional<TPaintScope> scope;
    if (!given) {
        scope.emplace(host_.Handle());
        given = scope->Dc();
    }
    if (data_.BackgroundChanged)
        RebuildCache(data_, painter_);
    const int fw = FrameWidth();
    // The cache holds the whole window, so the client part starts at (fw, fw): on a 100x24
    // single-bordered edit, the source starts at (2,2) and the destination is 96x20.
    CopyCacheToDC(nullptr, data_, Rect(fw, fw, host_.Width(), host_.Height()), 0, 0, false, given,
                  Rect(0, 0, host_.Width() - 2 * fw, host_.Height() - 2 * fw));
    edit_.PaintChildren(given);
    message.Result = 0;
}

void TsEditFrame::Print(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    // Updating is cleared and the cache rebuilt unconditionally, so a print gets a full, fresh
    // image even in the middle of an update.
    data_.Updating = false;
    RebuildCache(data_, painter_);
    const int fw = FrameWidth();
    const int w = host_.Width(), h = host_.Height();
    CopyFrame(dc);
    CopyCacheToDC(nullptr, data_, Rect(fw, fw, w, h), 0, 0, false, dc, Rect(fw, fw, w - fw, h - fw));
    if (host_.Enabled()) {
        TSavedDC saved(dc);
        // The system edit's WM_PRINTCLIENT then draws its text over the cached client, with the
        // origin moved to the client's corner and clipped to it, as on screen.
        OffsetViewportOrgEx(dc, fw, fw, nullptr);
        IntersectClipRect(dc, 0, 0, w - 2 * fw, h - 2 * fw);
        TMessage client{WM_PRINTCLIENT, message.WParam, PRF_CLIENT | PRF_CHILDREN, 0};
        plain_(client);
    }
    message.Result = 0;
}

// ------------------------------------------------------------------ messages

bool TsEditFrame::SkinCommandMessage(TMessage& message) {
    const SkinCommand command = CommandOf(message);
    switch (command) {
    case SkinCommand::GetBackgroundColor:
        if (!Skinned() && AcceptSkinCommand(message)) {
            message.Result = LRESULT(ColorToRGB(host_.Color()));
            return true;
        }
        return false;
    case SkinCommand::QueryTransparent:
        message.LParam = 0;
        return false;
    case SkinCommand::FinishUpdate: {
        const bool was = data_.Updating;
        skinned_(message);
        // The frame repaints only when an update was in progress as the message came, since only
        // then was painting held back.
        if (was && !host_.HasState(csDestroying))
            RepaintFrame();
        return true;
    }
    case SkinCommand::RefreshSkin:
    case SkinCommand::SetNewSkin:
    case SkinCommand::RemoveSkin:
        skinned_(message);
        if (!host_.HasState(csDestroying) && host_.HandleAllocated() &&
            reinterpret_cast<RoZiroVudediz*>(message.LParam) == data_.SkinManager()) {
            if (data_.BoundLabel)
                data_.BoundLabel->ApplySkinColor();
            RepaintFrame();
            if (!host_.Enabled())
                host_.Invalidate();
        }
        return true;
    default:
        return false;
    }
}

// Runs after skinned_ has handled the message, so the new size, focus, enabled state or text is
// already in place when the frame repaints.
void TsEditFrame::AfterInherited(const TMessage& message) {
    switch (message.Msg) {
    case WM_SIZE:
        RepaintFrame();
        break;
    case WM_KILLFOCUS:
        data_.HasFocus = false;
        data_.MouseOver = false;
        if (host_.Visible())
            RepaintFrame();
        break;
    case CM_ENABLEDCHANGED:
        FollowEnabled();
        RepaintFrame();
        host_.Invalidate();
        break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_VISIBLECHANGED:
        RepaintFrame();
        if (!host_.Enabled())
            host_.Invalidate();
        break;
    case CM_BIDIMODECHANGED:
        if (data_.BoundLabel)
            data_.BoundLabel->UpdatePosition();
        break;
    case CM_COLORCHANGED:
        if (data_.CustomColor())
            data_.BackgroundChanged = true;
        break;
    default:
        break;
    }
}

void TsEditFrame::WndProc(TMessage& message) {
    if (host_.HasState(csDestroying)) {
        skinned_(message);
        return;
    }
    if (IsSkinMessage(message)) {
        if (!SkinCommandMessage(message))
            skinned_(message);
        return;
    }
    if (!Skinned()) {
        skinned_(message);
        if (message.Msg == CM_ENABLEDCHANGED && !host_.HasState(csDestroying))
            FollowEnabled();
        return;
    }
    switch (message.Msg) {
    case WM_NCPAINT:
        NcPaint(message);
        return;
    case WM_PAINT:
        Paint(message);
        return;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        if (host_.Enabled() && !data_.Updating)
            plain_(message);
        else
            message.Result = 1;
        return;
    case WM_PRINT:
        if (message.WParam) {
            Print(message);
            return;
        }
        break;
    default:
        break;
    }
    const TFreeWatch watch(host_);
    skinned_(message);
    // The watch keeps AfterInherited off a control that the handling freed.
    if (!watch.Freed() && !host_.HasState(csDestroying))
        AfterInherited(message);
}

} // namespace vk
