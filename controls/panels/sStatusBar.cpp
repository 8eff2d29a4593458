/*
 * The skinned status bar is painted into its cache. Panel backgrounds come from the section's
 * STATUSPANELMASK, or else dividers from the DIVIDER section are drawn between the panels. Each
 * panel's text or owner drawing follows, then a dotted size grip. Messages that change the text,
 * parts, simple mode, size or font mark the cache for rebuilding.
 */
#include "controls/panels/sStatusBar.h"

#include "controls/buttons/sPushButton.h"
#include "framework/sSkinText.h"
#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "skin/vkSkin.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

TsStatusBar::TsStatusBar(TComponent* owner) : TsSkinned<TStatusBar>(owner) { SkinData()->ControlKind = 151; }

TRect TsStatusBar::GripRect() const {
    if (!ShowsSizeGrip())
        return TRect{};
    // Example: Height 19 and a 17-pixel scroll bar width give a 17-pixel square in the
    // bottom-right corner; a lower bar gets a square of its own height.
    const int size = std::min(Height(), GetSystemMetrics(SM_CXVSCROLL));
    return Rect(Width() - size, Height() - size, Width(), Height());
}

void TsStatusBar::PaintContent(TvkBitmap& cache, int) {
    const TvkSkin* skin = SkinData()->Skin();
    const int section = SkinData()->SectionIndex;
    // Without a valid section nothing is drawn, grip included; PaintGrip relies on this check.
    if (!skin || !skin->IsValidSectionIndex(section))
        return;
    const std::string& name = skin->Sections[std::size_t(section)].SectionName;
    const int panelItem = skin->MaskIndexOf(section, name, "STATUSPANELMASK");
    const TCacheInfo under = MakeCacheInfo(cache);
    // Simple mode counts as no panels, so the whole bar is one text area.
    const int count = SimplePanel() ? 0 : PanelCount();
    auto shrink = [](TRect r) { return Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1); };
    if (skin->IsValidMaskIndex(panelItem)) {
        const TsMaskData& item = skin->Masks[std::size_t(panelItem)];
        if (count == 0)
            DrawSkinRect(cache, shrink(Rect(0, 0, cache.Width(), cache.Height())), under, item, 0, true);
        for (int i = 0; i < count; ++i)
            DrawSkinRect(cache, shrink(PanelRect(i)), under, item, 0, true);
    } else if (count > 1) {
        const int divider = skin->SectionIndexOf("DIVIDER");
        const int border = skin->IsValidSectionIndex(divider) ? skin->Sections[std::size_t(divider)].BorderItem : -1;
        if (skin->IsValidMaskIndex(border)) {
            const TsMaskData& item = skin->Masks[std::size_t(border)];
            // Example: WL 1 and WR 2 give w = 3, so a panel ending at 100 gets a divider from 99
            // to 102; the width never goes below 2.
            const int w = std::max(2, item.WL + item.WR);
            for (int i = 0; i + 1 < count; ++i) {
                const TRect p = PanelRect(i);
                DrawSkinRect(cache, Rect(p.Right - w / 2, 1, p.Right - w / 2 + w, std::max(2, cache.Height() - 1)), under,
                             item, 0, true);
            }
        }
    }
    if (count == 0)
        PaintPanel(cache, -1, Rect(0, 0, cache.Width(), cache.Height()));
    for (int i = 0; i < count; ++i)
        PaintPanel(cache, i, shrink(PanelRect(i)));
    PaintGrip(cache);
}

void TsStatusBar::PaintPanel(TvkBitmap& cache, int index, TRect rect) {
    const TFreeWatch watch(*this);
    // An owner-draw panel shows nothing when OnDrawPanel is unset; its text is never drawn.
    if (index >= 0 && Panels(index).Style() == TStatusPanelStyle::psOwnerDraw) {
        if (OnDrawPanel) {
            // The bar's canvas points into the cache while the panel draws.
            TBitmapScopeCanvas scope(Canvas(), cache, Font());
            OnDrawPanel(this, Panels(index), rect);
            GdiFlush();
        }
        return;
    }
    const std::string text = index < 0 ? SimpleText() : Panels(index).Text();
    if (text.empty())
        return;
    static constexpr unsigned kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    const TAlignment alignment = index < 0 ? TAlignment::taLeftJustify : Panels(index).Alignment();
    // Right-to-left reading comes from the window's style, so it stays off until a handle exists.
    const bool rtl = HandleAllocated() && (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING);
    // The text keeps 2 pixels from the panel's left, 4 from its right and 1 from its bottom.
    const TRect r = Rect(rect.Left + 2, rect.Top, rect.Right - 4, rect.Bottom - 1);
    TBitmapScopeCanvas scope(textCanvas_, cache, Font());
    WriteControlText(scope.Canvas(), text, Enabled(), false, *SkinData(),
                     DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | kAlign[int(alignment)] |
                         (rtl ? DT_RTLREADING : 0u),
                     r);
    GdiFlush();
}

void TsStatusBar::PaintGrip(TvkBitmap& cache) {
    const TRect grip = GripRect();
    if (grip.Width() <= 0)
        return;
    const TvkSkin* skin = SkinData()->Skin();
    const int section = SkinData()->SectionIndex;
    const TColor dot = skin->Sections[std::size_t(section)].FontColor[0];
    // Three diagonal rows of two-pixel dots toward the corner.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= row; ++i) {
            // Row r has r + 1 dots whose steps from the corner add up to r; e.g. row 0 has its one
            // dot at Right - 6, Bottom - 6.
            const int x = grip.Right - 4 - (row - i) * 4 - 2, y = grip.Bottom - 4 - i * 4 - 2;
            FillPixels(cache, Rect(x, y, x + 2, y + 2), dot);
        }
}

void TsStatusBar::WndProc(TMessage& message) {
    switch (message.Msg) {
    case SB_SETTEXTW:
    case SB_SETPARTS:
    case SB_SIMPLE:
    case WM_SIZE:
    case CM_FONTCHANGED:
        // Marked before the base handles the message, so the repaint that follows draws a fresh
        // cache.
        SkinData()->BackgroundChanged = true;
        break;
    default: break;
    }
    TsSkinned<TStatusBar>::WndProc(message);
}

} // namespace vk
