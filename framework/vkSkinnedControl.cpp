/*
 * Shares message handling and painting among skinned controls. SkinnedWndProc sends skin commands
 * to HandleSkinMessage and handles erase, paint and print itself while skinned; all else goes to
 * TsCommonData::HandleHostMessage. Painting goes through PaintSkinned, which rebuilds the cache
 * through the IvkSkinnedPainter when it is marked changed or was partly hidden, then copies it to
 * the DC. BackgroundChanged, PartlyHidden and Updating in the data carry state between paints.
 */
#include "framework/vkSkinnedControl.h"

#include "framework/sBoundLabel.h"
#include "framework/sFade.h"
#include "framework/sVclUtils.h"
#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGdi.h"

#include <optional>

namespace vk {

namespace {

TWinControl* AsWindowed(TControl& control) { return dynamic_cast<TWinControl*>(&control); }

// Skin-wide commands travel on through a skinned container to its children.
bool PassedToChildren(SkinCommand command) {
    switch (command) {
    case SkinCommand::SetNewSkin:
    case SkinCommand::RemoveSkin:
    case SkinCommand::RefreshSkin:
    case SkinCommand::StopFade:
    case SkinCommand::SectionChanged:
        return true;
    default:
        return false;
    }
}

bool FromServingManager(const TsCommonData& data, const TMessage& message) {
    // True when LParam is the same pointer as this host's manager.
    return reinterpret_cast<RoZiroVudediz*>(message.LParam) == data.SkinManager();
}

bool HandleSkinMessage(TControl& host, TsCommonData& data, IvkSkinnedPainter& painter, TMessage& message) {
    // Rejected commands count as handled, with result 0.
    if (!AcceptSkinCommand(message)) {
        message.Result = 0;
        return true;
    }
    const SkinCommand command = CommandOf(message);
    switch (command) {
    case SkinCommand::PrepareCache: // the target image of a fade
        // Answered here and not passed on.
        RebuildCache(data, painter);
        message.Result = 1;
        return true;
    case SkinCommand::GetDisabledKind:
        // Writes the painter's disabled look into the byte at LParam. Without a pointer or a look,
        // the host data answers instead.
        if (auto* kinds = reinterpret_cast<std::uint8_t*>(message.LParam); kinds && painter.DisabledLook()) {
            *kinds = std::uint8_t(*painter.DisabledLook());
            message.Result = 1;
            return true;
        }
        break;
    case SkinCommand::StopFade:
        // Ends a running fade, then still passes the command on.
        if (data.FadeTimer) {
            EndFade(data.FadeTimer, data);
            data.RequestRepaint();
        }
        break;
    default:
        break;
    }
    const bool answered = data.HandleHostMessage(message);
    // Whatever this host does with the command, the skin data of its
    // children follows it; their windows repaint with this host's.
    if (TWinControl* container = AsWindowed(host); container && PassedToChildren(command)) {
        // Broadcasting reuses the message, so the host's own result is saved and restored.
        const LRESULT result = message.Result;
        BroadcastToControls(container, message);
        message.Result = result;
    }
    // Repaints only for its own manager's commands, never while destroying.
    if ((command == SkinCommand::RefreshSkin || command == SkinCommand::RemoveSkin) &&
        FromServingManager(data, message) && !host.HasState(csDestroying))
        data.RequestRepaint();
    return answered;
}

// The part of the host that shows in dc differs from the whole host.
bool VisiblePartDiffers(TControl& host, HDC dc) {
    RECT clip{};
    // An empty clip counts as different. Example: host 100×40 with clip (0,0,100,30) → true.
    if (GetClipBox(dc, &clip) == NULLREGION)
        return true;
    return clip.left > 0 || clip.top > 0 || clip.right < host.Width() || clip.bottom < host.Height();
}

} // namespace

void RebuildCache(TsCommonData& data, IvkSkinnedPainter& painter) {
    // Background first, then content, then disabled overlays. With no cache the function returns
    // and BackgroundChanged stays set.
    data.PrepareCacheBitmap();
    TvkBitmap* cache = data.Cache();
    if (!cache || cache->Empty())
        return;
    const int state = painter.SkinState();
    painter.PaintBackground(*cache, state);
    painter.PaintContent(*cache, state);
    if (data.HostControl)
        PaintDisabledKinds(*cache, painter.DisabledLook().value_or(0), *data.HostControl, data);
    data.BackgroundChanged = false;
}

void PaintDisabledKinds(TvkBitmap& cache, TsDisabledKinds kinds, const TControl& host, const TsCommonData& data) {
    // Only disabled hosts with a blended or grayed bit are overlaid; with both, blended goes
    // first.
    if (host.Enabled() || !(kinds & (dkBlendedBit | dkGrayedBit)))
        return;
    const TCacheInfo parent = ParentCacheInfo(data);
    const TColor background = BackgroundColor(data, 0);
    // The host's place in its parent, matching the offsets ParentCacheInfo gives.
    const TPoint at{host.Left(), host.Top()};
    if (kinds & dkBlendedBit)
        PaintDisabledLook(cache, dkBlended, background, at, parent);
    if (kinds & dkGrayedBit)
        PaintDisabledLook(cache, dkGrayed, background, at, parent);
}

void PaintSectionOverParent(TControl& host, const TsCommonData& data, TvkBitmap& cache, int state) {
    PaintControlSection(data, ParentCacheInfo(data), cache, TPoint{host.Left(), host.Top()},
                        Rect(0, 0, cache.Width(), cache.Height()), state);
}

bool PaintSkinned(TControl& host, TsCommonData& data, IvkSkinnedPainter& painter, HDC dc) {
    // False only when no DC is given or the host is not skinned now; every other path reports the
    // paint as handled.
    if (!dc || !data.IsSkinnedNow())
        return false;
    // While a window animation pictures the screen, only its print target is painted.
    if (AnimationInProgress && dc != data.PrintTarget)
        return true;
    data.Updating = data.MustWait();
    if (data.Updating)
        return true;
    // Uses the previous PartlyHidden. The new value marks a partial paint so the next paint
    // rebuilds.
    const bool rebuild = data.PartlyHidden || data.BackgroundChanged;
    data.PartlyHidden = data.NeedsRepaintOnMove() && VisiblePartDiffers(host, dc);
    // Urgent paints reuse the old cache.
    if (rebuild && !data.UrgentPainting)
        RebuildCache(data, painter);
    if (!data.Cache() || data.Cache()->Empty())
        return true;
    const TRect all = Rect(0, 0, host.Width(), host.Height());
    CopyCacheToDC(&host, data, all, 0, 0, false, dc, all);
    if (TWinControl* container = AsWindowed(host))
        PaintGraphicChildren(dc, container, rebuild, true);
    return true;
}

bool InheritWithoutDrawing(TWinControl& host, const std::function<void(TMessage&)>& inherited,
                           TMessage& message) {
    // Redraw is off while the inherited handler runs.
    SendMessageW(host.Handle(), WM_SETREDRAW, FALSE, 0);
    const TFreeWatch watch(host);
    inherited(message);
    // If the host was freed, its handle is not touched again.
    if (watch.Freed())
        return false;
    SendMessageW(host.Handle(), WM_SETREDRAW, TRUE, 0);
    return true;
}

void NotifyBoundsChanged(TsCommonData& data, bool moved, bool sized, bool windowed) {
    // Windowed hosts only move their bound label; others get WM_MOVE and WM_SIZE passed to their
    // data.
    if (windowed) {
        if (data.BoundLabel)
            data.BoundLabel->UpdatePosition();
        return;
    }
    if (moved) {
        TMessage m{WM_MOVE, 0, 0, 0};
        data.HandleHostMessage(m);
    }
    if (sized) {
        TMessage m{WM_SIZE, 0, 0, 0};
        data.HandleHostMessage(m);
    }
}

bool SkinnedWndProc(TControl& host, TsCommonData& data, IvkSkinnedPainter& painter, TMessage& message) {
    if (IsSkinMessage(message))
        return HandleSkinMessage(host, data, painter, message);
    switch (message.Msg) {
    case WM_ERASEBKGND:
        if (data.IsSkinnedNow() && host.Showing()) {
            message.Result = 1; // the cached image covers everything
            return true;
        }
        break;
    case WM_PAINT: {
        if (!data.IsSkinnedNow() || !host.Showing())
            break;
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        TWinControl* windowed = AsWindowed(host);
        // No DC given: a windowed host opens its own paint scope.
        if (!dc && windowed && windowed->HandleAllocated()) {
            // During an animation the update region stays invalid, to be painted after it.
            if (AnimationInProgress && !data.PrintTarget)
                return true;
            TPaintScope scope(windowed->Handle());
            PaintSkinned(host, data, painter, scope.Dc());
        } else {
            PaintSkinned(host, data, painter, dc);
        }
        message.Result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
    case WM_PRINT:
        // Print requests force a rebuild; without a DC they go to the host data.
        if (data.IsSkinnedNow() && message.WParam) {
            data.BackgroundChanged = true;
            PaintSkinned(host, data, painter, reinterpret_cast<HDC>(message.WParam));
            message.Result = 0;
            return true;
        }
        break;
    default:
        break;
    }
    return data.HandleHostMessage(message);
}

} // namespace vk
