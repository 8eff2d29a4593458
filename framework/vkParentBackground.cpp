/*
 * Works out what shows through a skinned control and answers that question for children. A
 * requester calls RequestControlBackground or RequestWindowBackground, which sends GetBackground
 * up to the parent with a TvkBackgroundInfo. A skinned container answers through AnswerBackground:
 * with its own cache bitmap, with a fill colour, or, when fully transparent, by asking its own
 * parent in turn and adding its position to the offsets. When no skinned parent answers, the
 * requester falls back to making the parent paint into the DC or to a plain colour. The colour
 * functions follow the same chain, mixing a section's colour with the parent's by the section's
 * transparency.
 */
#include "framework/vkParentBackground.h"

#include "framework/sCommonData.h"
#include "paint/vkColors.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vcl/vclWinControl.h"

namespace vk {

namespace {

TColor ButtonFace() { return ColorToRGB(clBtnFace); }

// The skin's global colour while the default manager is active, otherwise the button face; used
// wherever no parent can be asked.
TColor DefaultGlobalColor() {
    RoZiroVudediz* manager = DefaultManager();
    return manager && manager->Active() ? manager->Skin().GlobalColor() : ButtonFace();
}

// Where a DC-drawn background goes: the parent paints itself into the
// requester's context, moved so that the requester's rectangle lines up.
class TParentPaintScope {
public:
    // Saves the DC, then shifts the viewport back by the offset so that parent point (Offset_X,
    // Offset_Y) lands on the requester's origin. The clip rect is R moved into parent coordinates,
    // because clipping takes logical units. Example: offset (10,5) and R (0,0,20,20) give clip
    // (10,5,30,25), which is device (0,0,20,20).
    TParentPaintScope(const TvkBackgroundInfo& info) : dc_(info.DrawDC), saved_(SaveDC(dc_)) {
        POINT origin{};
        GetViewportOrgEx(dc_, &origin);
        SetViewportOrgEx(dc_, origin.x - info.Offset_X, origin.y - info.Offset_Y, nullptr);
        TRect r = info.R;
        r.Offset(info.Offset_X, info.Offset_Y);
        IntersectClipRect(dc_, r.Left, r.Top, r.Right, r.Bottom);
    }
    // Undoes the origin, the clip and whatever the parent's painting left selected, so the
    // requester gets its DC back unchanged.
    ~TParentPaintScope() { RestoreDC(dc_, saved_); }
    // A copy would restore the same saved state twice.
    TParentPaintScope(const TParentPaintScope&) = delete;
    TParentPaintScope& operator=(const TParentPaintScope&) = delete;

private:
    HDC dc_;
    int saved_;
};

// Host control colour first, then the provided form's colour, then the button face.
TColor HostColor(const TsCommonData& data) {
    if (data.HostControl)
        return ColorToRGB(data.HostControl->Color());
    if (TCustomForm* form = data.ProvidedForm())
        return ColorToRGB(form->Color());
    return ButtonFace();
}

// Copies R of the DC from the cache at R shifted by the offsets. Example: R (0,0,30,10) with
// offset (40,8) reads cache pixels (40,8)–(70,18).
void CopyCacheRect(TvkBitmap& cache, const TvkBackgroundInfo& info) {
    TvkMemoryDC source(cache);
    BitBlt(info.DrawDC, info.R.Left, info.R.Top, info.R.Width(), info.R.Height(), source.Handle(),
           info.R.Left + info.Offset_X, info.R.Top + info.Offset_Y, SRCCOPY);
}

} // namespace

bool RequestControlBackground(TvkBackgroundInfo& info, TControl* parent, bool drawInto) {
    // Resetting to btUnknown is how an ignored GetBackground is told apart from an answer.
    info.BgType = TvkBgKind::btUnknown;
    info.PleaseDraw = drawInto;
    if (!parent)
        return false;
    TMessage m = SkinMessage(SkinCommand::GetBackground, LPARAM(&info));
    DeliverToControl(parent, m);
    if (info.BgType != TvkBgKind::btUnknown)
        return true;
    // The parent paints itself through erase and paint messages carrying the DC. The result is
    // still false, because no answer was filled in.
    if (drawInto) {
        if (info.DrawDC) {
            TParentPaintScope scope(info);
            parent->Perform(WM_ERASEBKGND, WPARAM(info.DrawDC));
            parent->Perform(WM_PAINT, WPARAM(info.DrawDC));
        }
        return false;
    }
    // An answer of 0 means the parent knows no such command, so its Color property is used; either
    // way the result is btFill.
    TMessage colour = SkinMessage(SkinCommand::GetBackgroundColor, 0);
    const LRESULT answer = DeliverToControl(parent, colour);
    info.BgType = TvkBgKind::btFill;
    info.Color = answer != 0 ? ColorToRGB(TColor(answer)) : ColorToRGB(parent->Color());
    return false;
}

// Same protocol for a bare window handle. A window that gives no answer has no colour to ask for,
// so the fallback is the default global colour.
bool RequestWindowBackground(TvkBackgroundInfo& info, HWND parent, bool drawInto) {
    info.BgType = TvkBgKind::btUnknown;
    info.PleaseDraw = drawInto;
    if (!parent || !IsWindow(parent))
        return false;
    SendSkinCommand(parent, SkinCommand::GetBackground, LPARAM(&info));
    if (info.BgType != TvkBgKind::btUnknown)
        return true;
    if (drawInto) {
        if (info.DrawDC) {
            TParentPaintScope scope(info);
            SendMessageW(parent, WM_ERASEBKGND, WPARAM(info.DrawDC), 0);
            SendMessageW(parent, WM_PAINT, WPARAM(info.DrawDC), 0);
        }
        return false;
    }
    info.BgType = TvkBgKind::btFill;
    info.Color = DefaultGlobalColor();
    return false;
}

TCacheInfo InfoToCacheInfo(const TvkBackgroundInfo& info) {
    // Only a cache answer with a bitmap becomes bitmap cache info. Every other answer becomes a
    // fill colour, with the offsets carried along.
    if (info.BgType == TvkBgKind::btCache && info.Bmp)
        return MakeCacheInfo(*info.Bmp, info.Offset_X, info.Offset_Y);
    TCacheInfo ci;
    ci.X = info.Offset_X;
    ci.Y = info.Offset_Y;
    ci.FillColor = ColorToRGB(info.Color);
    return ci;
}

// Asks with drawInto false. This tries the VCL parent first, then the native parent of an
// allocated handle. Unskinned or orphaned hosts get their own state-0 background colour as a fill.
TCacheInfo ParentCacheInfo(const TsCommonData& data) {
    TControl* host = data.HostControl;
    if (host && data.IsSkinnedNow()) {
        TvkBackgroundInfo info;
        if (host->Parent()) {
            RequestControlBackground(info, host->Parent(), false);
            return InfoToCacheInfo(info);
        }
        if (auto* windowed = dynamic_cast<TWinControl*>(host); windowed && windowed->HandleAllocated()) {
            if (HWND parent = GetParent(windowed->Handle())) {
                RequestWindowBackground(info, parent, false);
                return InfoToCacheInfo(info);
            }
        }
    }
    TCacheInfo ci;
    ci.FillColor = BackgroundColor(data, 0);
    return ci;
}

// No window or no parent gives a default TCacheInfo.
TCacheInfo WindowParentCacheInfo(HWND window) {
    HWND parent = window ? GetParent(window) : nullptr;
    if (!parent)
        return TCacheInfo{};
    TvkBackgroundInfo info;
    RequestWindowBackground(info, parent, false);
    return InfoToCacheInfo(info);
}

void AnswerBackground(const TsCommonData& data, TvkBackgroundInfo& info, int state, HWND window) {
    const TsGeneralData* section = data.Section();
    // Without a skinned section, or with a custom colour, the host's own colour answers.
    if (!section || !data.IsSkinnedNow() || data.CustomColor()) {
        info.BgType = TvkBgKind::btFill;
        info.Color = HostColor(data);
        return;
    }
    // Any positive state selects the hot values, whatever the section's state count.
    const bool hot = state > 0;
    const int t = hot ? section->HotTransparency : section->Transparency;
    const int g = hot ? section->HotGradientPercent : section->GradientPercent;
    const int i = hot ? section->HotImagePercent : section->ImagePercent;
    TvkBitmap* cache = data.Cache();
    const bool haveImage = cache && !cache->Empty();
    // When drawing, copies from the cache at the incoming offsets. Otherwise it hands out its own
    // cache with offsets zeroed; each forwarding container above then adds its own position.
    auto ownImage = [&] {
        info.BgType = TvkBgKind::btCache;
        if (info.PleaseDraw && info.DrawDC) {
            CopyCacheRect(*cache, info);
        } else {
            info.Bmp = cache;
            info.Offset_X = info.Offset_Y = 0;
        }
    };
    // Fully transparent: the own cache is reused only when it is a full image and up to date.
    // Otherwise the question goes to the parent, and a cache answer is shifted by this host's
    // place in it. Example: parent answers offset (0,0), host at Left 12, Top 30 → offset (12,30).
    if (t >= 100) {
        if (!(data.SkinStateFlags & ssSimpleBackground) && haveImage && !data.BackgroundChanged) {
            ownImage();
            return;
        }
        TControl* asked = data.HostControl ? data.HostControl : data.ProvidedForm();
        if (asked && asked->Parent()) {
            RequestControlBackground(info, asked->Parent(), info.PleaseDraw);
            if (info.BgType == TvkBgKind::btCache) {
                info.Offset_X += asked->Left();
                info.Offset_Y += asked->Top();
            }
        } else if (window && GetParent(window)) {
            HWND parent = GetParent(window);
            RequestWindowBackground(info, parent, info.PleaseDraw);
            if (info.BgType == TvkBgKind::btCache) {
                RECT r{};
                GetWindowRect(window, &r);
                // Screen rectangle mapped into parent client coordinates, so r.left and r.top are
                // the window's position in the parent.
                MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
                info.Offset_X += r.left;
                info.Offset_Y += r.top;
            }
        } else {
            info.BgType = TvkBgKind::btFill;
            info.Color = DefaultGlobalColor();
        }
        return;
    }
    // Partly transparent hosts can only answer with their image; without one they answer
    // clKeyColor as the fill.
    if (t > 0) {
        if (!haveImage) {
            info.BgType = TvkBgKind::btFill;
            info.Color = clKeyColor;
            return;
        }
        ownImage();
        return;
    }
    // The global colour stays in Color alongside a cache answer; with no image it is replaced by
    // clKeyColor.
    if (g > 0 || i > 0) {
        info.Color = DefaultGlobalColor();
        if (haveImage) {
            ownImage();
        } else {
            info.BgType = TvkBgKind::btFill;
            info.Color = clKeyColor;
        }
        return;
    }
    // Plain opaque section: a fill with its state colour, painted directly when asked to draw.
    info.BgType = TvkBgKind::btFill;
    info.Bmp = cache;
    info.Color = BackgroundColor(data, state, window);
    if (info.PleaseDraw && info.DrawDC)
        FillWithColor(info.DrawDC, info.R, info.Color);
}

TColor FallbackColor(const TsCommonData& data) { return HostColor(data); }

TColor BackgroundColor(const TsCommonData& data, int state, HWND window) {
    const TsGeneralData* section = data.Section();
    if (!section || !data.IsSkinnedNow())
        return FallbackColor(data);
    // Index 1 is used only when the section has more than one state; state 2 on a two-state
    // section still uses the hot values.
    const int used = state >= 1 && section->States > 1 ? 1 : 0;
    const TColor c = ColorToRGB(used ? section->HotColor : section->Color);
    const int t = used ? section->HotTransparency : section->Transparency;
    // Opaque sections give their own colour, unless a custom colour overrides them.
    if (t <= 0)
        return data.CustomColor() ? FallbackColor(data) : c;
    TColor p = ButtonFace();
    if (data.HostControl) {
        if (data.HostControl->Parent())
            p = ControlBackgroundColor(data.HostControl->Parent());
    } else if (window && GetParent(window)) {
        p = WindowBackgroundColor(GetParent(window));
    }
    if (t >= 100)
        return p;
    // Example: t 40 → MixColors(p, c, 0.4).
    return MixColors(p, c, t / 100.0);
}

TColor AnswerBackgroundColor(const TsCommonData& data) {
    TControl* host = data.HostControl;
    const TsGeneralData* section = data.Section();
    // Only control hosts can answer; the normal state is always used.
    if (!host)
        return clKeyColor;
    if (!section || !data.IsSkinnedNow())
        return ColorToRGB(host->Color());
    const TColor c = ColorToRGB(section->Color);
    const int t = section->Transparency;
    if (t <= 0)
        return c;
    TColor p = ColorToRGB(host->Color());
    if (TWinControl* parent = host->Parent()) {
        TMessage m = SkinMessage(SkinCommand::GetBackgroundColor, LPARAM(clKeyColor));
        const LRESULT answer = DeliverToControl(parent, m);
        // 0 (no answer) or clKeyColor (no colour known) falls back to the parent's Color.
        p = answer == 0 || TColor(answer) == clKeyColor ? ColorToRGB(parent->Color()) : ColorToRGB(TColor(answer));
    }
    if (t >= 100)
        return p;
    TColor mixed = 0;
    // Mixes each of the three low bytes separately; the top byte stays 0. Example: c byte 200, p
    // byte 100, t 25 → 200 + (−100)·25/100 = 175.
    for (int shift = 0; shift < 24; shift += 8) {
        const int cv = int((c >> shift) & 0xFF), pv = int((p >> shift) & 0xFF);
        mixed |= TColor(cv + (pv - cv) * t / 100) << shift;
    }
    return mixed;
}

TColor ControlBackgroundColor(TControl* control) {
    if (!control)
        return clKeyColor;
    // Only controls that answer IsSkinned with exactly 1 are asked; the others give their Color
    // property.
    if (QueryControl(control, SkinCommand::IsSkinned) != 1)
        return ColorToRGB(control->Color());
    TMessage m = SkinMessage(SkinCommand::GetBackgroundColor, LPARAM(clKeyColor));
    return ColorToRGB(TColor(SendToControl(control, m)));
}

TColor WindowBackgroundColor(HWND window) {
    // A null or destroyed handle gives clKeyColor.
    if (!window || !IsWindow(window))
        return clKeyColor;
    const LRESULT answer = SendSkinCommand(window, SkinCommand::GetBackgroundColor, LPARAM(clKeyColor));
    // A window that knows no skin command answers 0: its colour is unknown,
    // and the dialog face is what such windows paint.
    if (answer == 0 && !IsSkinnedWindow(window))
        return ButtonFace();
    return ColorToRGB(TColor(answer));
}

} // namespace vk
