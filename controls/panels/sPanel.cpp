/*
 * The skinned panel paints its caption and then OnPaint into the skin cache, and marks that cache
 * for rebuilding when its caption, font or enabled state changes.
 */
#include "controls/panels/sPanel.h"

#include "controls/buttons/sPushButton.h"
#include "framework/sSkinText.h"
#include "framework/sVclUtils.h"
#include "vcl/vclGdi.h"

namespace vk {

TsPanel::TsPanel(TComponent* owner) : TsSkinned<TPanel>(owner) { SkinData()->ControlKind = 51; }

void TsPanel::Changed() {
    SkinData()->BackgroundChanged = true;
    Invalidate();
}

void TsPanel::Paint() {
    TPanel::Paint();
    if (OnPaint)
        OnPaint(this);
}

void TsPanel::PaintContent(TvkBitmap& cache, int) {
    const std::string caption = Caption();
    if (ShowCaption() && !caption.empty()) {
        static constexpr unsigned kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
        static constexpr unsigned kLayout[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
        // Example: BorderWidth 2 and BevelWidth 1 keep the caption 3 pixels in from each edge of
        // the cache.
        const int frame = BorderWidth() + BevelWidth();
        const TRect r = Rect(frame, frame, cache.Width() - frame, cache.Height() - frame);
        TBitmapScopeCanvas scope(textCanvas_, cache, Font());
        WriteControlText(scope.Canvas(), caption, Enabled(), false, *SkinData(),
                         DT_SINGLELINE | DT_EXPANDTABS | kAlign[int(Alignment())] | kLayout[int(VerticalAlignment())], r);
        GdiFlush();
    }
    if (OnPaint) {
        // OnPaint draws with the panel's Canvas pointed at the cache, after the caption, so it can
        // draw over it.
        TBitmapScopeCanvas scope(Canvas(), cache, Font());
        OnPaint(this);
        GdiFlush();
    }
}

void TsPanel::WndProc(TMessage& message) {
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
        // Marked before the base handler runs, so that the repaint it causes draws a new cache.
        SkinData()->BackgroundChanged = true;
        break;
    default: break;
    }
    TsSkinned<TPanel>::WndProc(message);
    // Children that painted while the panel was out of date waited for it.
    if (message.Msg == WM_PAINT && Skinned() && !HasState(csDestroying))
        DistributeFinishUpdate(this);
}

} // namespace vk
