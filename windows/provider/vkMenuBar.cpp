/*
 * Paints the skinned menu bar into the frame image and places the maximized MDI child's three
 * buttons at its right end. PaintMenuBarImage fills the band, draws the child icon and captions,
 * copies the band into barStrip, then paints the buttons; RepaintMDIChildButtons later puts that
 * strip back and repaints only the buttons, at the rectangles LayOutMDIChildButtons set.
 */
#include "windows/provider/vkMenuBar.h"

#include "paint/sGraphUtils.h"
#include "paint/vkColors.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "vcl/vclText.h"
#include "windows/menus/vkMenuItemPaint.h"
#include "windows/provider/vkFormPainter.h"
#include "windows/provider/vkFrameMetrics.h"

#include <algorithm>

namespace vk {

namespace {

const TsMaskData* MaskAt(const TvkSkin* skin, int index) {
    return skin && skin->IsValidMaskIndex(index) ? &skin->Masks[std::size_t(index)] : nullptr;
}

// Expects bar.Section to be a valid section; PaintMenuBarImage checks it before calling.
void PaintItems(TvkBitmap& image, const TvkFrameScene& s) {
    const TvkMenuBarScene& bar = s.Menu;
    const TsGeneralData& section = s.Skin->Sections[std::size_t(bar.Section)];
    // A state above 0 gives every item the hot colours.
    const bool hot = SectionState(s.Skin, bar.Section, s.Active) > 0;
    const TColor text = hot ? section.HotFontColor[0] : section.FontColor[0];
    // A disabled item: its text half way to the bar's colour.
    const TColor faded = MixColors(text, hot ? section.HotColor : section.Color, 0.5);
    TvkFont font = NonClientFont(&NONCLIENTMETRICSW::lfMenuFont);
    const unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX;
    for (const TvkMenuBarItem& item : bar.Items) {
        const TRect r = item.Rect;
        // An item only partly inside the band is still drawn at its whole rectangle.
        if (r.IsEmpty() || r.Right <= bar.Band.Left || r.Left >= bar.Band.Right)
            continue;
        // The bar shows no accelerator underlines: "&File" is "File", "&&" one "&".
        const std::string caption = MenuCaptionWithoutAccelerators(item.Caption);
        if (item.Enabled)
            ContouredTextOnBitmap32(s.Skin, bar.Section, hot, false, image, caption, r, font, flags);
        else
            TextOnBitmap32(image, caption, r, font, flags, faded);
    }
}

} // namespace

// Small SICON masks come first; a missing close switches close and min to BICONCLOSE and BICONMIN
// together, restore falls back to BICONNORM, and a min still missing takes the main title's.
TvkTitleImages LookUpMDIChildImages(const TvkSkin& skin, const TvkTitleImages& main) {
    const auto item = [&](const char* name) { return skin.MaskIndexExact("GLOBALINFO", name); };
    TvkTitleImages im;
    im.Close = item("SICONCLOSE");
    im.Min = item("SICONMIN");
    im.Restore = item("SICONNORM");
    if (im.Restore < 0)
        im.Restore = item("BICONNORM");
    if (im.Close < 0) {
        im.Close = item("BICONCLOSE");
        im.Min = item("BICONMIN");
    }
    if (im.Min < 0)
        im.Min = main.Min;
    return im;
}

void LayOutMDIChildButtons(TvkMenuBarScene& bar, const TvkSkin* skin, int imageWidth, int frameWidth) {
    if (!bar.ChildButtons)
        return;
    auto& b = *bar.ChildButtons;
    const TsMaskData* close = MaskAt(skin, bar.ChildImages.Close);
    // All three buttons take the close image's frame size, 16x16 without one.
    const int w = close ? MaskFrameWidth(*close) : 16, h = close ? MaskFrameHeight(*close) : 16;
    const int top = bar.Band.Top + (bar.LineHeight - h) / 2 + (std::max(1, bar.Lines) - 1) * bar.LineHeight;
    const int right = imageWidth - frameWidth;
    const int images[3] = {bar.ChildImages.Close, bar.ChildImages.Restore, bar.ChildImages.Min};
    for (int i = 0; i < 3; ++i) {
        TitleBarButton& button = b[std::size_t(i)];
        // Right to left from the inner frame edge with 1-pixel gaps: slot 0 (close) ends at right
        // - 1, slot 2 (min) starts at right - 3(w + 1).
        const int left = right - (i + 1) * (w + 1);
        button.Rect = Rect(left, top, left + w, top + h);
        button.ImageIndex = MaskAt(skin, images[i]) ? images[i] : -1;
        if (button.State < 0)
            button.State = 0;
    }
}

namespace {

void PaintChildButtons(TvkBitmap& image, const TvkFrameScene& s) {
    const TvkMenuBarScene& bar = s.Menu;
    if (!bar.ChildButtons)
        return;
    const auto& b = *bar.ChildButtons;
    PaintTitleButton(image, s, b[mbMin], bar.ChildEnabledMin);
    PaintTitleButton(image, s, b[mbRestore], bar.ChildEnabledRestore);
    PaintTitleButton(image, s, b[mbClose], true);
}

} // namespace

void RepaintMDIChildButtons(TvkBitmap& image, const TvkBitmap& barStrip, const TvkFrameScene& s) {
    const TRect band = s.Menu.Band;
    // A strip of another size than the band leaves the image untouched.
    if (barStrip.Empty() || barStrip.Width() != band.Width() || barStrip.Height() != band.Height())
        return;
    CopyPixels(image, band, barStrip, TPoint{0, 0});
    PaintChildButtons(image, s);
}

void PaintMenuBarImage(TvkBitmap& image, const TvkFrameScene& s, TvkBitmap* barStrip) {
    const TvkMenuBarScene& bar = s.Menu;
    if (!s.Skin || !s.Skin->IsValidSectionIndex(bar.Section) || bar.Band.IsEmpty())
        return;
    TvkSectionPaint p;
    p.Skin = s.Skin;
    p.Section = bar.Section;
    p.Target = &image;
    p.Rect = bar.Band;
    p.State = SectionState(s.Skin, bar.Section, s.Active);
    p.TakeParent = false;
    PaintSection(p);
    if (bar.ChildIcon) {
        // A square two pixels smaller than a line, 1 pixel in from the frame and from the band's
        // top.
        const int size = std::max(1, bar.LineHeight - 2);
        TvkMemoryDC dc(image);
        DrawIconEx(dc.Handle(), s.Metrics.FrameWidth + 1, bar.Band.Top + 1, bar.ChildIcon, size, size, 0, nullptr,
                   DI_NORMAL);
    }
    PaintItems(image, s);
    // Taken after the items and before the buttons, so the strip is the clean background
    // RepaintMDIChildButtons restores under them.
    if (barStrip) {
        barStrip->SetSize(bar.Band.Width(), bar.Band.Height());
        CopyPixels(*barStrip, Rect(0, 0, bar.Band.Width(), bar.Band.Height()), image,
                   TPoint{bar.Band.Left, bar.Band.Top});
    }
    PaintChildButtons(image, s);
}

} // namespace vk
